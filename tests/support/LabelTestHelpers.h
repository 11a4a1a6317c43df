#pragma once

#include "labels/LabelLayout.h"
#include "support/LabelStreamReader.h"

#include <QFile>
#include <QStringList>

// A layout written "Key=value;Key=value".
inline LabelLayout layoutOf(const QString &pairs)
{
    LabelLayout layout;
    for (const QString &pair : pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        layout.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return layout;
}

// What a printer stand-in file received; empty when there is no such file.
inline QByteArray receivedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The elements read back, one line each.
inline QStringList described(const QList<ReadElement> &elements)
{
    QStringList lines;
    for (const ReadElement &element : elements)
        lines.append(element.describe());
    return lines;
}

// Every column key of the Elgin and Bematech gondola tables set.
inline const QString kMakerColumnKeys = QStringLiteral(
    "LinhaDes=20;ColunaDes=15;FonteDes=3;LinhaPre=60;ColunaPre=200;FontePre=4;LinhaUn=60;ColunaUn=380;FonteUn=2;"
    "LinhaEmp=5;ColunaEmp=250;FonteEmp=1;LinhaBar=100;ColunaBar=30;FonteBar=5;LarguraBar=3;TamanhoBar=50;"
    "LinhaCodProduto=170;ColunaCodProduto=15;FonteCodProduto=1;"
    "LinhaDescPrecoCheio=190;ColunaDescPrecoCheio=15;FonteDescPrecoCheio=1;EtiquetaLargura=60;EtiquetaAltura=40");

// Every row key of the Argox gondola table set.
inline const QString kArgoxRowKeys = QStringLiteral(
    "LinhaCodProduto=10;ColunaCodProduto=20;FonteCodProduto=2;LinhaDes=35;ColunaDes=15;FonteDes=3;"
    "LinhaUnidade=40;ColunaUnidade=300;FonteUnidade=2;LinhaPre=60;ColunaPre=200;FontePre=4;"
    "LinhaBar=100;ColunaBar=30;FonteBar=50;LinhaDescPrecoCheio=80;ColunaDescPrecoCheio=15;FonteDescPrecoCheio=1;"
    "LinhaTextoPromocao=95;ColunaTextoPromocao=15;FonteTextoPromocao=1");
