#pragma once

#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class TDMSqls;

// What the label screens' code and quantity fields share.
namespace label_entry {

// A focus change made by the user or the screen, not by another window coming and going.
bool ownFocusChange(const QEvent *event);
bool isEnter(const QKeyEvent *event);
// A key that types a character into a field (not an arrow, Tab, Backspace or Delete).
bool typesCharacter(const QKeyEvent *event);
// What a barcode reader's Enter would do: a Return key press on the focused widget.
void simulateEnter();
// A button of a label screen: named, with its hint, never pressed by Enter elsewhere.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {});
// The quick product popup under `seek` over `source`; the chosen code goes into `code`,
// which takes the focus.
void pickProduct(TDMSqls &dm, const QString &source, QPushButton *seek, QLineEdit *code, QWidget *parent);

} // namespace label_entry
