#pragma once

#include <QString>

#include <functional>

class QWidget;
class TDMSqls;

// Runs `work` on a data module of its own on another thread and returns when it is done.
// Meanwhile a progress window that cannot be closed keeps the user from starting anything
// else on `parent`, while the screen goes on painting.
void runWithProgress(TDMSqls &dm, QWidget *parent, const QString &text, std::function<void(TDMSqls &)> work);
