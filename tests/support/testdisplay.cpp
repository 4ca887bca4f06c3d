#include "tests/support/testdisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace {
// A loaded machine may take long to bring the server up; it says when it has.
constexpr int serverStartMs = 120000;
constexpr int serverEndMs = 10000;
}

TestDisplay::TestDisplay()
{
    // The server picks a free display and writes its number once it takes
    // connections. It never resets: a server resets when its last client
    // leaves, and a client connecting meanwhile finds no display. An office
    // starting on a new profile restarts itself once, so its second process
    // would connect just as the first one's leaving reset the server.
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1024x768x24")});
    const QDeadlineTimer deadline(serverStartMs);
    server.start();
    if (!server.waitForStarted(int(deadline.remainingTime())))
        return;
    QByteArray line;
    while (!line.contains('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
        server.waitForReadyRead(500);
        line += server.readAllStandardOutput();
    }
    bool ok = false;
    const int number = line.trimmed().toInt(&ok);
    if (ok && line.contains('\n'))
        name = ':' + QByteArray::number(number);
}

TestDisplay::~TestDisplay()
{
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(serverEndMs)) {
        server.kill();
        server.waitForFinished(serverEndMs);
    }
}

bool TestDisplay::installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}
