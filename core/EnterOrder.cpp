/*
 * Filters each listed widget except the last one, turning Return or Enter there into a focus move
 * to the widget after it. The last widget's Enter reaches it unchanged.
 */
#include "EnterOrder.h"

#include <QKeyEvent>

EnterOrder::EnterOrder(const QList<QWidget *> &order, QObject *parent)
    : QObject(parent)
{
    for (QWidget *widget : order) {
        m_order.append(widget);
        if (widget != order.last())
            widget->installEventFilter(this);
    }
}

bool EnterOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (qsizetype i = 0; i + 1 < m_order.size(); ++i) {
                // A next widget that has already been destroyed reads as null here, so the key
                // then goes on to the watched widget as usual.
                if (m_order.at(i) == watched && m_order.at(i + 1)) {
                    m_order.at(i + 1)->setFocus();
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
