#include "LabelEntry.h"

#include "core/TfmCons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace label_entry {

bool ownFocusChange(const QEvent *event)
{
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

bool typesCharacter(const QKeyEvent *event)
{
    const int key = event->key();
    return !event->text().isEmpty() && key != Qt::Key_Backspace && key != Qt::Key_Delete && key != Qt::Key_Tab
        && key != Qt::Key_Backtab;
}

void simulateEnter()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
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
    b->setAutoDefault(false);
    return b;
}

void pickProduct(TDMSqls &dm, const QString &source, QPushButton *seek, QLineEdit *code, QWidget *parent)
{
    const QPoint anchor = PosicaoPopup(seek);
    const int chosen = MostraConsulta(dm, source, QStringLiteral("Descricao"), QStringLiteral("cod_prod"),
                                      QStringLiteral("Descricao"), anchor.y(), anchor.x(), parent);
    if (chosen > 0)
        code->setText(QString::number(chosen));
    code->setFocus();
}

} // namespace label_entry
