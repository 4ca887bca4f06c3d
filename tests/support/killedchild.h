#pragma once

#include <QString>
#include <QStringList>

// The running test program started again as a child with other arguments (its
// main runs the child's work for them) and killed with SIGKILL at a chosen
// moment, to see what an interrupted operation leaves behind.
class killedChild
{
public:
    // Starts the child, waits for its line "ready" and kills it the given time
    // after that line, unless it has ended by then; a negative time lets it end.
    static killedChild run(const QStringList &arguments, qint64 delayMicroseconds);
    // The child's side: tells the parent that the work starts now.
    static void sayReady();
    // Starts a helper program (tests/support/crashstep) and kills it at its
    // line "point ...", or lets it end; `ready` tells that it reached the point.
    static killedChild atPoint(const QString &program, const QStringList &arguments);

    bool ready = false;     // the child started and said so
    bool finished = false;  // it ended on its own with exit code 0 before the kill
    qint64 microseconds = 0; // from its line "ready" to its end
    QString errors;          // what it wrote to stderr
    QString line;            // the point's line, or the last line of one that ended
};
