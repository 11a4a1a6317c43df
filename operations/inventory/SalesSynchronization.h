#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class QThread;
class QTimer;
class TDMSqls;

// Carries the checkout sales into the inventory journal: every sale item of a participating
// department becomes an exit, every cancelled one also an entry that reverses it, and the
// items carried are marked. One run is one transaction: it carries everything it found or
// nothing, and two terminals running at once never carry an item twice.
bool runSalesSynchronization(TDMSqls &dm, QString *error);

// The main screen's timer tmInv drives the runs. A run started by the timer works on a
// connection of its own on another thread, so that the terminal keeps answering scans.
class SalesSynchronization final : public QObject {
    Q_OBJECT

public:
    // Lives as long as the timer (its parent).
    SalesSynchronization(TDMSqls &dm, QTimer &tmInv);
    ~SalesSynchronization() override;

    // The direct call of the inventory screen's opening: waits for a run of the timer still
    // working, runs at once on the data module's connection and switches the timer on.
    bool tmInvTimer(QString *error);

signals:
    // The start of every run, for the inventory screen's label while it is open.
    void runStarted(const QDateTime &moment);

private:
    void timerFired();
    void waitForWorker();

    TDMSqls &m_dm;
    QTimer &m_tmInv;
    QThread *m_worker = nullptr;
    std::shared_ptr<QString> m_workerError;
};
