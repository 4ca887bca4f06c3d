#pragma once

#include "bench/benchhost.h"
#include "bench/shelltimer.h"

#include <cstdio>

// Times one request of the engine and its recorded statements in the shell,
// turn by turn, and prints "case ours_ms reference_ms ratio" (medians), then
// the statements when asked. False when a run failed.
inline bool sideBySide(BenchHost &host, shellTimer::Session &shell, const char *name,
                       Enums::RCode code, const QByteArray &payload,
                       const QStringList &reference, int repeats, bool showStatements,
                       int statementWidth = -1)
{
    QList<double> ours;
    QList<double> theirs;
    for (int r = 0; r < repeats; ++r) {
        ours << host.timedRequest(code, payload);
        theirs << shell.run(reference);
    }
    if (ours.contains(-1) || theirs.contains(-1)) {
        std::fprintf(stderr, "%s: a run failed (%s)\n", name, qPrintable(shell.lastError()));
        return false;
    }
    const double mine = shellTimer::median(ours);
    const double shellMs = shellTimer::median(theirs);
    std::printf("%-18s %10.1f %14.1f %7.2f\n", name, mine, shellMs,
                shellMs > 0 ? mine / shellMs : 0.0);
    if (showStatements)
        for (const QString &statement : reference)
            std::printf("    %s\n", qPrintable(statement.left(statementWidth)));
    return true;
}
