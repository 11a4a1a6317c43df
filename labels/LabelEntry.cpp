/*
 * Helpers the label screens share: key tests for their code fields, a synthetic Return like a
 * barcode reader's, preset buttons and quantity field, and the product lookup popup that fills a
 * code field.
 */
#include "LabelEntry.h"

#include "core/TfmCons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace label_entry {

// Return on the main keyboard and Enter on the keypad both count.
bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The unicode() < 128 test keeps out digits of other scripts, which isDigit also accepts. Only a
// lowercase m passes.
bool isGondolaCodeCharacter(QChar typed) { return (typed.isDigit() && typed.unicode() < 128) || typed == u'm'; }

void simulateEnter()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    // Both a press and a release are sent, with the text "\r", so a widget that reacts to either
    // event or to the text sees a Return.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(focused, &press);
    QApplication::sendEvent(focused, &release);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // With autoDefault on, a dialog button could become the default and be clicked by an Enter
    // pressed in a field.
    b->setAutoDefault(false);
    return b;
}

QSpinBox *quantityField(QWidget *parent)
{
    auto *quantity = new QSpinBox(parent);
    quantity->setObjectName(QStringLiteral("edQtd"));
    quantity->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The upper limit is far above what the list accepts, so a scanned barcode keeps its value and
    // is refused by the list rather than clipped here.
    quantity->setRange(0, 99999999);
    quantity->setValue(1);
    return quantity;
}

void pickProduct(TDMSqls &dm, const QString &source, QPushButton *seek, QLineEdit *code, QWidget *parent)
{
    const QPoint anchor = PosicaoPopup(seek);
    const int chosen = MostraConsulta(dm, source, QStringLiteral("Descricao"), QStringLiteral("cod_prod"),
                                      QStringLiteral("Descricao"), anchor.y(), anchor.x(), parent);
    // A result of 0 or below leaves the field as it was, and the field gets the focus in every
    // case.
    if (chosen > 0)
        code->setText(QString::number(chosen));
    code->setFocus();
}

} // namespace label_entry
