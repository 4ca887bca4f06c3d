#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The reference side of the engine benchmarks: statements run by the plain
// sqlite3 shell on the same file, timed with the shell's ".timer on".
namespace shellTimer
{
// Each of `repeats` runs of the statements, in ms, summed from the shell's
// "Run Time: real" lines; empty when the shell failed.
QList<double> runs(const QString &file, const QStringList &sql, int repeats);
double median(QList<double> values);
// The least of the values: on a shared machine the others carry others' load.
double best(const QList<double> &values);
}
