/*
 * Tests CodeQuantityFields on a bare dialog holding a code field, the quantity field from
 * label_entry, another line edit and an exit button. A fresh Screen is built before each test, and
 * startCode must leave the focus on the code field. The tests cover four things. Typing replaces
 * what a field held, and refocusing the window selects nothing and reports no leaving. The code
 * field's character filter, Return and Escape behave as the screen needs. The leaving and entering
 * signals fire only after the event loop has run, and leaving towards exit reports nothing for the
 * code field. finishQuantity resets one field or the other.
 */
#include "labels/CodeQuantityFields.h"
#include "labels/LabelEntry.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A bare screen with the two fields, another control and the exit button.
struct Screen {
    // Adds the four widgets to a layout in order, then shows and activates the dialog so focus can
    // move between them.
    Screen()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{code, quantity, other, exit})
            layout->addWidget(w);
        dialog.show();
        dialog.activateWindow();
    }

    // Declared first so the widgets below, initialised in declaration order, can take it as
    // parent. It is destroyed last and deletes them.
    QDialog dialog;
    QLineEdit *code = new QLineEdit(QStringLiteral("0"), &dialog);
    QSpinBox *quantity = label_entry::quantityField(&dialog);
    QLineEdit *other = new QLineEdit(&dialog);
    QPushButton *exit = new QPushButton(QStringLiteral("Sair"), &dialog);
    // Built last because it needs the three widgets it works with.
    CodeQuantityFields *fields = new CodeQuantityFields(code, quantity, exit, &dialog, label_entry::isGondolaCodeCharacter);
};

} // namespace

class TestCodeQuantityFields : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_screen = std::make_unique<Screen>();
        // Focus arrives through events, so the test waits until the window is active and retries
        // the focus check.
        QVERIFY(QTest::qWaitForWindowActive(&m_screen->dialog));
        m_screen->fields->startCode();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_screen->code));
    }
    // Destroys the dialog and everything parented to it.
    void cleanup() { m_screen.reset(); }

    // The code field starts holding "0". Typing "123" leaves "123", so entry replaces the old text
    // rather than appending to it.
    void enteringByKeyboardReplacesWhatTheFieldHeld()
    {
        Screen &s = *m_screen;
        QTest::keyClicks(s.code, QStringLiteral("123"));
        QCOMPARE(s.code->text(), QStringLiteral("123"));
        s.quantity->setFocus();
        QTest::keyClicks(s.quantity, QStringLiteral("3"));
        QCOMPARE(s.quantity->value(), 3);
        s.code->setFocus();
        QTest::keyClicks(s.code, QStringLiteral("45"));
        QCOMPARE(s.code->text(), QStringLiteral("45"));
    }

    void aWindowComingBackKeepsTheCaretWhereItWas()
    {
        Screen &s = *m_screen;
        QSignalSpy left(s.fields, &CodeQuantityFields::codeLeft);
        s.code->setText(QStringLiteral("12"));
        s.code->setCursorPosition(2);
        // Simulates the window losing and regaining activation rather than the user moving between
        // fields.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(s.code, &out);
        QApplication::sendEvent(s.code, &in);
        QApplication::processEvents();
        QVERIFY(!s.code->hasSelectedText());
        QCOMPARE(left.count(), 0);
    }

    void keysOfTheCodeField()
    {
        Screen &s = *m_screen;
        QSignalSpy returned(s.fields, &CodeQuantityFields::codeReturnPressed);
        // The filter drops 'a', '.', 'b', '-', the space and 'X' but keeps 'm', so "12a.b-m3 X"
        // leaves "12m3".
        QTest::keyClicks(s.code, QStringLiteral("12a.b-m3 X"));
        QCOMPARE(s.code->text(), QStringLiteral("12m3"));
        QTest::keyClick(s.code, Qt::Key_Backspace);
        QCOMPARE(s.code->text(), QStringLiteral("12m"));
        QTest::keyClick(s.code, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        QVERIFY(s.dialog.isVisible());
        // Escape closes the dialog as Rejected.
        QTest::keyClick(s.code, Qt::Key_Escape);
        QVERIFY(!s.dialog.isVisible());
        QCOMPARE(s.dialog.result(), int(QDialog::Rejected));
    }

    void leavingTheCodeIsReportedOnceTheFocusSettled_data()
    {
        QTest::addColumn<bool>("towardsExit");
        QTest::newRow("towards another field") << false;
        QTest::newRow("towards the exit button") << true;
    }
    void leavingTheCodeIsReportedOnceTheFocusSettled()
    {
        QFETCH(bool, towardsExit);
        Screen &s = *m_screen;
        QSignalSpy left(s.fields, &CodeQuantityFields::codeLeft);
        towardsExit ? s.exit->setFocus() : s.other->setFocus();
        // The signal is not emitted while the focus is still changing.
        QCOMPARE(left.count(), 0);
        QApplication::processEvents();
        // Once events run, leaving towards another field is reported, but leaving towards exit is
        // not.
        QCOMPARE(left.count(), towardsExit ? 0 : 1);
    }

    void enterInTheQuantityGoesToTheExitButton()
    {
        Screen &s = *m_screen;
        QSignalSpy entered(s.fields, &CodeQuantityFields::quantityEntered);
        QSignalSpy left(s.fields, &CodeQuantityFields::quantityLeft);
        s.quantity->setFocus();
        QCOMPARE(entered.count(), 0);
        QApplication::processEvents();
        QCOMPARE(entered.count(), 1);
        // Return moves the focus to exit at once. quantityLeft still waits for the event loop, and
        // unlike codeLeft it is reported even though the focus went to exit.
        QTest::keyClick(s.quantity, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.exit));
        QCOMPARE(left.count(), 0);
        QApplication::processEvents();
        QCOMPARE(left.count(), 1);
        QVERIFY(s.dialog.isVisible());
    }

    void finishingTheQuantity()
    {
        Screen &s = *m_screen;
        s.code->setText(QStringLiteral("123"));
        s.quantity->setValue(4);
        s.exit->setFocus();
        // false zeroes the quantity and keeps the code, and true keeps the quantity and clears the
        // code. Either way the focus returns to the code field.
        s.fields->finishQuantity(false);
        QCOMPARE(s.quantity->value(), 0);
        QCOMPARE(s.code->text(), QStringLiteral("123"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.code));

        s.quantity->setValue(4);
        s.exit->setFocus();
        s.fields->finishQuantity(true);
        QCOMPARE(s.quantity->value(), 4);
        QCOMPARE(s.code->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.code));
    }

private:
    std::unique_ptr<Screen> m_screen;
};

QTEST_MAIN(TestCodeQuantityFields)
#include "tst_code_quantity_fields.moc"
