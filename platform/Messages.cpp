/*
 * Sends every message and question to an installed presenter, or else to a built-in presenter
 * using QMessageBox. Each one is logged to standard error, questions together with their answer.
 * Timed messages go through a separately registered function; if none is registered, they are only
 * logged. Both the presenter and the function are file-level pointers, neither owned.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>

namespace platform {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Boxes are parented to the active window, if any, and block until closed.
class MessageBoxPresenter final : public MessagePresenter {
public:
    void show(const QString &caption, const QString &text, MessageIcon icon) override
    {
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool askYesNo(const QString &caption, const QString &text, MessageIcon icon) override
    {
        return ask(caption, text, icon, QMessageBox::Yes);
    }
    bool askYesNoDefaultNo(const QString &caption, const QString &text, MessageIcon icon) override
    {
        return ask(caption, text, icon, QMessageBox::No);
    }
    void showTimed(const QString &text, int milliseconds) override;

private:
    // Offers Yes and No, with the given button as the default, and gives true only for Yes.
    static bool ask(const QString &caption, const QString &text, MessageIcon icon, QMessageBox::StandardButton byDefault)
    {
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(byDefault);
        return box.exec() == QMessageBox::Yes;
    }
};

MessagePresenter *installed = nullptr;
TimedMessageDisplay timedDisplay = nullptr;

void MessageBoxPresenter::showTimed(const QString &text, int milliseconds)
{
    if (timedDisplay)
        timedDisplay(text, milliseconds);
}

// The built-in presenter is created on first use and serves whenever none is installed.
MessagePresenter &presenter()
{
    static MessageBoxPresenter boxes;
    return installed ? *installed : boxes;
}

// Newlines become spaces so that each message is one line, such as "Caption: text -> Sim"; the
// flush makes it appear at once.
void logLine(const QString &caption, const QString &text, const QString &answer = {})
{
    QString line = caption + QStringLiteral(": ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!answer.isEmpty())
        line += QStringLiteral(" -> ") + answer;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

void setMessagePresenter(MessagePresenter *p) { installed = p; }
void setTimedMessageDisplay(TimedMessageDisplay display) { timedDisplay = display; }

QString defaultCaption()
{
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Terminal de Consulta") : title;
}

// Logged before showing, so the line is there even while the box is still open.
void showMessage(const QString &text, MessageIcon icon, const QString &caption)
{
    logLine(caption, text);
    presenter().show(caption, text, icon);
}

// A question is logged only after the answer, as Sim or Não.
bool askYesNo(const QString &text, const QString &caption, MessageIcon icon, DefaultButton defaultButton)
{
    const bool yes = defaultButton == DefaultButton::No ? presenter().askYesNoDefaultNo(caption, text, icon)
                                                        : presenter().askYesNo(caption, text, icon);
    logLine(caption, text, yes ? QStringLiteral("Sim") : QStringLiteral("Não"));
    return yes;
}

void showTimedMessage(const QString &text, int milliseconds)
{
    logLine(defaultCaption(), text);
    presenter().showTimed(text, milliseconds);
}

} // namespace platform
