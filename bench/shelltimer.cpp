#include "bench/shelltimer.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace shellTimer
{
QList<double> runs(const QString &file, const QStringList &sql, int repeats)
{
    QString script = QStringLiteral(".output /dev/null\n.timer on\n");
    for (int r = 0; r < repeats; ++r)
        script += sql.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-bail"), file});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    QList<double> times;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).globalMatch(out);
    while (it.hasNext())
        times << it.next().captured(1).toDouble() * 1000.0;
    QList<double> result;
    if (times.size() != repeats * sql.size()) {
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
        return result;
    }
    for (int r = 0; r < repeats; ++r) {
        double sum = 0;
        for (int s = 0; s < sql.size(); ++s)
            sum += times.at(r * sql.size() + s);
        result << sum;
    }
    return result;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double best(const QList<double> &values)
{
    return values.isEmpty() ? -1 : *std::min_element(values.begin(), values.end());
}
}
