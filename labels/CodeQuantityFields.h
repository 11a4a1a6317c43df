#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The code field and the quantity field of a label entry screen. Entering either by keyboard
// selects its text, so that a scan or a typed quantity replaces it; Esc in the code field
// closes the screen; Enter in the quantity moves to the exit button. What Enter in the code
// field does, and what leaving the code field, entering and leaving the quantity do, belong
// to the screen: those are reported once the focus has settled, as the user would see it.
class CodeQuantityFields : public QObject {
    Q_OBJECT

public:
    // Without `acceptsCharacter` every key reaches the code field; with it, a typed
    // character it refuses is dropped.
    CodeQuantityFields(QLineEdit *code, QSpinBox *quantity, QPushButton *exit, QDialog *screen,
                       std::function<bool(QChar)> acceptsCharacter = {});

    // The code field set to "0", selected and focused, ready for the first product.
    void startCode();
    // After the quantity was left: taken, the code field is emptied for the next product;
    // refused, the quantity becomes 0. Either way the code field gets the focus.
    void finishQuantity(bool taken);

signals:
    void codeReturnPressed();
    // The code field lost the focus, not towards the exit button.
    void codeLeft();
    void quantityEntered();
    void quantityLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool codeKeyPress(const QKeyEvent *event);
    void later(void (CodeQuantityFields::*signal)());

    QLineEdit *const m_code;
    QSpinBox *const m_quantity;
    QPushButton *const m_exit;
    QDialog *const m_screen;
    const std::function<bool(QChar)> m_acceptsCharacter;
};
