/*
 * Every setter stores its value, then re-encodes, which resizes the control, and schedules a
 * repaint. paintEvent encodes again and fills one rectangle per module.
 */
#include "TABarra.h"

#include <QPainter>

namespace {
constexpr int kRejectedWidth = 30;
}

TABarra::TABarra(QWidget *parent)
    : QWidget(parent)
{
    setGeometry(20, 20, 100, 100);
}

void TABarra::setCorBarra(const QColor &color)
{
    m_corBarra = color;
    changed();
}

void TABarra::setCorEspaco(const QColor &color)
{
    m_corEspaco = color;
    changed();
}

void TABarra::setTipo(TTipo tipo)
{
    m_tipo = tipo;
    changed();
}

void TABarra::setCodigo(const QString &codigo)
{
    m_codigo = codigo;
    changed();
}

void TABarra::setLargura(int largura)
{
    m_largura = largura;
    changed();
}

void TABarra::changed()
{
    encode();
    update();
}

QString TABarra::encode()
{
    const QString modules = CodificaBarras(m_tipo, m_codigo);
    m_digito = UltimoDigito();
    // Clamps the stored width, so a width of 0 or less given to setLargura reads back as 1
    // afterwards.
    m_largura = std::max(m_largura, 1);
    // The extra pixel leaves room after the last module: 95 EAN-13 modules at width 2 take 191
    // pixels.
    setFixedWidth(modules == kCodigoRejeitado ? kRejectedWidth : static_cast<int>(modules.size()) * m_largura + 1);
    return modules;
}

void TABarra::paintEvent(QPaintEvent *)
{
    const QString modules = encode();
    QPainter painter(this);
    if (modules == kCodigoRejeitado) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, modules);
        return;
    }
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const QColor &color = modules.at(i) == u'1' ? m_corBarra : m_corEspaco;
        painter.fillRect(static_cast<int>(i) * m_largura, 0, m_largura, height(), color);
    }
}
