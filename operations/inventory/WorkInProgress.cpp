#include "WorkInProgress.h"

#include "core/TDMSqls.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <memory>

namespace {

// Neither Esc nor the title bar closes it: the work cannot be stopped halfway.
class UnclosableProgress final : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override {}
};

} // namespace

void runWithProgress(TDMSqls &dm, QWidget *parent, const QString &text, std::function<void(TDMSqls &)> work)
{
    UnclosableProgress progress(text, QString(), 0, 0, parent); // no cancel button; a busy bar
    if (parent)
        progress.setWindowTitle(parent->window()->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const std::unique_ptr<QThread> worker(dm.workerThread(std::move(work)));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    progress.show();
    loop.exec();
    worker->wait();
    progress.hide();
    // Back to the screen the user was working on, whatever the window system chose meanwhile.
    if (parent)
        parent->window()->activateWindow();
}
