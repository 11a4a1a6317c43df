#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Enter in a widget of the list moves the focus to the next one, as the terminal's screens
// do. The last one keeps its own Enter (a button clicks).
class EnterOrder : public QObject {
    Q_OBJECT

public:
    EnterOrder(const QList<QWidget *> &order, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_order;
};
