#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TDMSqls;

// Small pieces the label screens share around their code and quantity fields.
namespace label_entry {

bool isEnter(const QKeyEvent *event);
// What the gondola screens' code field takes: ASCII digits and the letter m.
bool isGondolaCodeCharacter(QChar typed);
// What a barcode reader's Enter would do: a Return key press on the focused widget.
void simulateEnter();
// A button of a label screen: named, with its hint, never pressed by Enter elsewhere.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {});
// The quantity field `edQtd`: whole numbers, preset 1, wide enough for any count the list
// may refuse.
QSpinBox *quantityField(QWidget *parent);
// The quick product popup under `seek` over `source`; the chosen code goes into `code`,
// which takes the focus.
void pickProduct(TDMSqls &dm, const QString &source, QPushButton *seek, QLineEdit *code, QWidget *parent);

} // namespace label_entry
