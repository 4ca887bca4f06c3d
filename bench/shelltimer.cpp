/*
 * Runs SQL statements through one long-lived sqlite3 shell process and returns the time the shell
 * itself reports for them. forShell first swaps the collation name in the statements;
 * Session::open then starts the process, and each run writes the statements to its input and reads
 * timer lines until one per statement has come. open must succeed before run, since both work on
 * the same process, and a failure in either leaves its text in error.
 */
#include "bench/shelltimer.h"

#include <QRegularExpression>

#include <algorithm>

namespace shellTimer
{
namespace
{
const QRegularExpression &runTime()
{
    static const QRegularExpression pattern(QStringLiteral("Run Time: real ([0-9.]+)"));
    return pattern;
}

QString script(const QStringList &sql)
{
    QString text;
    for (const QString &statement : sql)
        text += statement + QStringLiteral(";\n");
    return text;
}
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QStringList forShell(QStringList sql)
{
    for (QString &statement : sql)
        statement.replace(QStringLiteral("COLLATE LOCALE"), QStringLiteral("COLLATE NOCASE"));
    return sql;
}

Session::~Session()
{
    // Closing the input lets the shell finish by itself. After 10 seconds it is killed, and the
    // last wait collects the process before QProcess is destroyed.
    if (shell.state() != QProcess::NotRunning) {
        shell.closeWriteChannel();
        if (!shell.waitForFinished(10000))
            shell.kill();
        shell.waitForFinished(-1);
    }
}

bool Session::open(const QString &file)
{
    // Line-buffered: the timer lines of a run have to reach the pipe before the next run.
    shell.start(QStringLiteral("/usr/bin/stdbuf"),
                {QStringLiteral("-oL"), QStringLiteral("/usr/bin/sqlite3"), QStringLiteral("-bail"), file});
    if (!shell.waitForStarted(-1)) {
        error = shell.errorString();
        return false;
    }
    shell.write(".output /dev/null\n.timer on\n");
    return true;
}

double Session::run(const QStringList &sql)
{
    shell.write(script(sql).toUtf8());
    QString out;
    double sum = 0;
    int seen = 0;
    // Each list entry must yield one timer line, or this loop's count is off. An empty list
    // returns 0 at once.
    while (seen < sql.size()) {
        if (!shell.waitForReadyRead(-1)) {
            error = QString::fromUtf8(shell.readAllStandardError());
            return -1;
        }
        out += QString::fromUtf8(shell.readAllStandardOutput());
        // whole lines only: a figure may arrive in two reads
        const int end = out.lastIndexOf(QLatin1Char('\n'));
        if (end < 0)
            continue;
        QRegularExpressionMatchIterator it = runTime().globalMatch(out.left(end));
        while (it.hasNext()) {
            // The shell prints seconds: 0.012 adds 12 ms.
            sum += it.next().captured(1).toDouble() * 1000.0;
            ++seen;
        }
        out.remove(0, end + 1);
    }
    return sum;
}
}
