#pragma once

#include "core/usingleton.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <functional>

// Writes the general log "vlog.txt" and the administrator log "admin_log.txt".
// Every line is one open-append-close of the file. A general line that only
// repeats the one before is counted, and the count written before the next
// other line: a peer flooding the client with junk would otherwise fill the
// log within a second. A full general log is moved aside once ("vlog.txt" to
// "vlog.1.txt"), so the session's earlier lines are kept.
class logger : public QObject, public uSingleton<logger>
{
public:
    explicit logger(QObject *parent = nullptr);
    ~logger() override;

    void write(const QString &text);
    void writeAdmin(const QString &text);
    // Writes `text` to the administrator log when the program ini at `iniPath`
    // turns it on ("logUser" 1); read each time, since the options may change it.
    static void adminLogByIni(const QString &iniPath, const QString &text);

    // Tests replace the clock to pin time stamps.
    void setClock(std::function<QDateTime()> clock);

    static constexpr qint64 generalLimit = 1048576;
    static constexpr qint64 adminLimit = 10485760;

    // Where a full general log at `path` is moved: "vlog.txt" to "vlog.1.txt".
    static QString asidePath(const QString &path);

    QString logPath;
    QString adminLogPath;
    QString userName;

private:
    void append(const QString &path, qint64 limit, const QString &line, bool general);
    // Writes the count of the lines that repeated the last one, if any.
    void writeRepeats();

    std::function<QDateTime()> now;
    QMutex mutex; // the network thread writes too
    // The last general line's text and file, and how often it came again
    // since, the last time at `repeatedAt`.
    QString lastText;
    QString lastPath;
    int repeats = 0;
    QDateTime repeatedAt;
};
