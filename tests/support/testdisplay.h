#pragma once

#include <QByteArray>
#include <QProcess>

// An X server of the test's own on a free display, for an office with
// windows; stopped when the object goes.
class TestDisplay
{
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay &) = delete;
    TestDisplay &operator=(const TestDisplay &) = delete;

    // Whether Xvfb is on PATH.
    static bool installed();

    QByteArray name; // ":<number>"; empty when no server runs
    qint64 processId() const { return server.processId(); }

private:
    QProcess server;
};
