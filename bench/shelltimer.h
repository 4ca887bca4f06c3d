#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The reference side of the engine benchmarks: statements run by the plain
// sqlite3 shell on the same file, timed with the shell's ".timer on".
namespace shellTimer
{
double median(QList<double> values);

// The engine's statements as the shell can run them: the shell has no
// "LOCALE" collation, so those sorts use "NOCASE" (with an index of their own).
QStringList forShell(QStringList sql);

// One sqlite3 shell kept open on the file, so that its runs can alternate
// with the engine's in the same minutes of machine load and its page cache
// stays warm as the engine's does.
class Session
{
public:
    ~Session();
    bool open(const QString &file);
    // One run of the statements in ms (the sum of their "Run Time: real"
    // figures); -1 when the shell failed.
    double run(const QStringList &sql);
    QString lastError() const { return error; }

private:
    QProcess shell;
    QString error;
};
}
