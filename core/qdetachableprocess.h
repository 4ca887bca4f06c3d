#pragma once

#include <QProcess>

// A process that keeps running after this object is gone: start it, then
// call detach().
class QDetachableProcess : public QProcess
{
public:
    explicit QDetachableProcess(QObject *parent = nullptr);

    // Waits until the process runs (at most 30 seconds), then lets it go:
    // destroying the object neither waits for the process nor ends it.
    void detach();
};
