#pragma once

#include "CodificaBarras.h"

#include <QColor>
#include <QWidget>

// A barcode drawn on a screen: each module `Largura` pixels wide over the whole height of
// the control, which takes the width of its bars (or 30 pixels for a rejected code).
class TABarra : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Digito READ Digito)
    Q_PROPERTY(QColor CorBarra READ CorBarra WRITE setCorBarra)
    Q_PROPERTY(QColor CorEspaco READ CorEspaco WRITE setCorEspaco)
    Q_PROPERTY(TTipo Tipo READ Tipo WRITE setTipo)
    Q_PROPERTY(QString Codigo READ Codigo WRITE setCodigo)
    Q_PROPERTY(int Largura READ Largura WRITE setLargura)

public:
    explicit TABarra(QWidget *parent = nullptr);

    // The check digit of the last encoding; fresh as soon as the code or type is set.
    QString Digito() const { return m_digito; }
    QColor CorBarra() const { return m_corBarra; }
    QColor CorEspaco() const { return m_corEspaco; }
    TTipo Tipo() const { return m_tipo; }
    QString Codigo() const { return m_codigo; }
    int Largura() const { return m_largura; }

    void setCorBarra(const QColor &color);
    void setCorEspaco(const QColor &color);
    void setTipo(TTipo tipo);
    void setCodigo(const QString &codigo);
    void setLargura(int largura);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Encodes, takes the check digit and the width the bars need.
    QString encode();
    void changed();

    QString m_digito = QStringLiteral(" ");
    QColor m_corBarra = Qt::black;
    QColor m_corEspaco = Qt::white;
    TTipo m_tipo = TTipo::cdEAN13;
    QString m_codigo = QStringLiteral("123456789123");
    int m_largura = 1;
};
