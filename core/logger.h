#pragma once

#include "core/usingleton.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <functional>

// Writes the general log "vlog.txt" and the administrator log "admin_log.txt".
// Every line is one open-append-close of the file.
class logger : public QObject, public uSingleton<logger>
{
public:
    explicit logger(QObject *parent = nullptr);

    void write(const QString &text);
    void writeAdmin(const QString &text);
    // Writes `text` to the administrator log when the program ini at `iniPath`
    // turns it on ("logUser" 1); read each time, since the options may change it.
    static void adminLogByIni(const QString &iniPath, const QString &text);

    // Tests replace the clock to pin time stamps.
    void setClock(std::function<QDateTime()> clock);

    static constexpr qint64 generalLimit = 1048576;
    static constexpr qint64 adminLimit = 10485760;

    QString logPath;
    QString adminLogPath;
    QString userName;

private:
    void append(const QString &path, qint64 limit, const QString &line, bool ownerOnly);

    std::function<QDateTime()> now;
    QMutex mutex; // the network thread writes too
};
