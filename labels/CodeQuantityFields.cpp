/*
 * Filters the key and focus events of a label screen's code field and quantity spin box, acting on
 * some at once and turning others into signals. The constructor installs this object as filter on
 * both widgets, and it is a child of the dialog, so it goes away with it. Focus moves caused by
 * window activation or popups are ignored. Signals for focus changes are posted through the event
 * queue, so the screen handles them after the focus has finished moving.
 */
#include "CodeQuantityFields.h"

#include "LabelEntry.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using label_entry::isEnter;

// A focus change made by the user or the screen, not by another window coming and going.
bool ownFocusChange(const QEvent *event)
{
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A key that types a character into a field (not an arrow, Tab, Backspace or Delete).
bool typesCharacter(const QKeyEvent *event)
{
    const int key = event->key();
    return !event->text().isEmpty() && key != Qt::Key_Backspace && key != Qt::Key_Delete && key != Qt::Key_Tab
        && key != Qt::Key_Backtab;
}

} // namespace

CodeQuantityFields::CodeQuantityFields(QLineEdit *code, QSpinBox *quantity, QPushButton *exit, QDialog *screen,
                                       std::function<bool(QChar)> acceptsCharacter)
    : QObject(screen)
    , m_code(code)
    , m_quantity(quantity)
    , m_exit(exit)
    , m_screen(screen)
    , m_acceptsCharacter(std::move(acceptsCharacter))
{
    m_code->installEventFilter(this);
    m_quantity->installEventFilter(this);
}

void CodeQuantityFields::startCode()
{
    m_code->setText(QStringLiteral("0"));
    m_code->selectAll();
    m_code->setFocus();
}

void CodeQuantityFields::finishQuantity(bool taken)
{
    if (taken)
        m_code->clear();
    else
        m_quantity->setValue(0);
    m_code->setFocus();
}

// Queued, so the signal is emitted from the event loop once the current focus change has
// completed, not from inside the filter.
void CodeQuantityFields::later(void (CodeQuantityFields::*signal)())
{
    QMetaObject::invokeMethod(this, signal, Qt::QueuedConnection);
}

bool CodeQuantityFields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_code && watched != m_quantity)
        return QObject::eventFilter(watched, event);
    const bool focusIn = event->type() == QEvent::FocusIn && ownFocusChange(event);
    const bool focusOut = event->type() == QEvent::FocusOut && ownFocusChange(event);
    // A mouse click leaves the cursor where the user clicked; keyboard and programmatic focus
    // select the whole text.
    if (focusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        watched == m_code ? m_code->selectAll() : m_quantity->selectAll();
    if (watched == m_code) {
        if (event->type() == QEvent::KeyPress)
            return codeKeyPress(static_cast<QKeyEvent *>(event));
        // Leaving towards the exit button reports nothing, so the screen can be closed without
        // reacting to the code field being left.
        if (focusOut && QApplication::focusWidget() != m_exit)
            later(&CodeQuantityFields::codeLeft);
        return false;
    }
    // Enter is consumed here, so the key goes no further than this filter.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        m_exit->setFocus();
        return true;
    }
    if (focusIn)
        later(&CodeQuantityFields::quantityEntered);
    if (focusOut)
        later(&CodeQuantityFields::quantityLeft);
    return false;
}

bool CodeQuantityFields::codeKeyPress(const QKeyEvent *event)
{
    // Returning true drops the key before the line edit sees it.
    if (event->key() == Qt::Key_Escape) {
        m_screen->reject();
        return true;
    }
    // Enter is reported and consumed, so it never reaches the line edit or the dialog.
    if (isEnter(event)) {
        emit codeReturnPressed();
        return true;
    }
    // Keys that type nothing (arrows, Tab, Delete) keep their use.
    return m_acceptsCharacter && typesCharacter(event) && !m_acceptsCharacter(event->text().front());
}
