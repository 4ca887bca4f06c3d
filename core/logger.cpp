#include "core/logger.h"

#include "core/programfolder.h"
#include "core/settings.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The general log names the manager's addresses and ports: it is its
// owner's alone from its first line on, and so is one an older run left
// readable.
bool openOwnerOnly(QFile &file, bool truncate)
{
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND), 0600);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0)
        ::fchmod(fd, status.st_mode & 0700);
    return file.open(fd, QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append),
                     QFileDevice::AutoCloseHandle);
}
}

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
    append(logPath, generalLimit, stamp + QLatin1String("  ") + text, true);
}

void logger::writeAdmin(const QString &text)
{
    QMutexLocker locker(&mutex);
    const QString stamp = now().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss"));
    append(adminLogPath, adminLimit,
           stamp + QLatin1String("  ") + userName + QLatin1String("  ") + text, false);
}

void logger::append(const QString &path, qint64 limit, const QString &line, bool ownerOnly)
{
    QFile file(path);
    const bool truncate = file.size() > limit;
    const bool opened = ownerOnly ? openOwnerOnly(file, truncate)
                                  : file.open(QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append));
    if (!opened)
        return; // a log that cannot be written swallows the line
    file.write((line + QLatin1String("\r\n")).toUtf8());
}

void logger::adminLogByIni(const QString &iniPath, const QString &text)
{
    if (instance() && Settings::readIniValue(iniPath, QStringLiteral("logUser")).toInt() == 1)
        instance()->writeAdmin(text);
}
