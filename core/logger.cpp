#include "core/logger.h"

#include "core/programfolder.h"
#include "core/settings.h"

#include <QFile>

logger::logger(QObject *parent)
    : QObject(parent),
      logPath(programPath(QStringLiteral("vlog.txt"))),
      adminLogPath(programPath(QStringLiteral("admin_log.txt"))),
      now([] { return QDateTime::currentDateTime(); })
{
    QByteArray user = qgetenv("USERNAME");
    if (user.isEmpty())
        user = qgetenv("USER");
    userName = QString::fromLocal8Bit(user);
}

void logger::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker locker(&mutex);
    now = std::move(clock);
}

void logger::write(const QString &text)
{
    QMutexLocker locker(&mutex);
    const QString stamp = now().toString(QStringLiteral("dd.MM HH:mm:ss:zzz"));
    append(logPath, generalLimit, stamp + QLatin1String("  ") + text);
}

void logger::writeAdmin(const QString &text)
{
    QMutexLocker locker(&mutex);
    const QString stamp = now().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss"));
    append(adminLogPath, adminLimit,
           stamp + QLatin1String("  ") + userName + QLatin1String("  ") + text);
}

void logger::append(const QString &path, qint64 limit, const QString &line)
{
    QFile file(path);
    const QIODevice::OpenMode mode = file.size() > limit
        ? QIODevice::WriteOnly | QIODevice::Truncate
        : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode))
        return; // a log that cannot be written swallows the line
    file.write((line + QLatin1String("\r\n")).toUtf8());
}

void logger::adminLogByIni(const QString &iniPath, const QString &text)
{
    if (instance() && Settings::readIniValue(iniPath, QStringLiteral("logUser")).toInt() == 1)
        instance()->writeAdmin(text);
}
