/*
 * Appends time-stamped lines to the general and the administrator log, both through append(),
 * which opens the file anew for each line. write() holds back repeated lines as a count, which
 * writeRepeats() puts out before the next different line or at destruction. The public writers
 * take the mutex; the private helpers take none and rely on the caller holding it.
 */
#include "core/logger.h"

#include "core/programfolder.h"
#include "core/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace {
// The general log names the manager's addresses and ports: it is its
// owner's alone from its first line on, and so is one an older run left
// readable.
bool openOwnerOnly(QFile &file, bool truncate)
{
    // The mode 0600 applies only when this call creates the file.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND), 0600);
    if (fd < 0)
        return false;
    // A file that already existed keeps its mode on opening, so the group and other bits are
    // dropped here: 0644 becomes 0600.
    struct stat status;
    if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0)
        ::fchmod(fd, status.st_mode & 0700);
    // QFile did not open this descriptor itself; AutoCloseHandle makes it close it along with the
    // file.
    return file.open(fd, QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append),
                     QFileDevice::AutoCloseHandle);
}

QString generalStamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd.MM HH:mm:ss:zzz"));
}

// The full log keeps its owner-only mode where it goes; false when it could
// not be moved.
bool moveAside(const QString &path, const QString &aside)
{
    const QByteArray from = QFile::encodeName(path);
    ::chmod(from.constData(), 0600);
    // rename() replaces a file already at the target, so only one older log is kept.
    return ::rename(from.constData(), QFile::encodeName(aside).constData()) == 0;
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

logger::~logger()
{
    // Repeats still being counted would otherwise be lost.
    QMutexLocker locker(&mutex);
    writeRepeats();
}

// Only the last suffix is split off: "a.b.txt" becomes "a.b.1.txt", and a name without a suffix
// just gains ".1".
QString logger::asidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + QStringLiteral(".1");
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".1.") + suffix;
}

void logger::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker locker(&mutex);
    now = std::move(clock);
}

void logger::write(const QString &text)
{
    QMutexLocker locker(&mutex);
    const QDateTime at = now();
    // The path is compared too, since logPath is public and may change between lines. At the
    // largest int the count stops, and the line is written out in full again.
    if (repeats < std::numeric_limits<int>::max() && text == lastText && logPath == lastPath) {
        ++repeats;
        repeatedAt = at;
        return;
    }
    // Must run before lastPath changes, as the count belongs in the file that holds the repeated
    // line.
    writeRepeats();
    lastText = text;
    lastPath = logPath;
    append(logPath, generalLimit, generalStamp(at) + QLatin1String("  ") + text, true);
}

// A line sent four times in a row appears once, followed by "last line repeated 3 times". The
// stamp is that of the last repeat, not of the moment of writing.
void logger::writeRepeats()
{
    if (repeats == 0)
        return;
    const QString count = repeats == 1 ? QStringLiteral("once")
                                       : QLocale(QLocale::English, QLocale::UnitedStates).toString(repeats)
                                             + QStringLiteral(" times");
    append(lastPath, generalLimit,
           generalStamp(repeatedAt) + QStringLiteral("  last line repeated ") + count, true);
    repeats = 0;
}

void logger::writeAdmin(const QString &text)
{
    QMutexLocker locker(&mutex);
    const QString stamp = now().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss"));
    append(adminLogPath, adminLimit,
           stamp + QLatin1String("  ") + userName + QLatin1String("  ") + text, false);
}

void logger::append(const QString &path, qint64 limit, const QString &line, bool general)
{
    QFile file(path);
    // The size is checked before writing, so a file may pass its limit by the last line written.
    bool truncate = file.size() > limit;
    // Once moved aside, the path is free and a new file begins. If the move fails, the general log
    // is emptied instead, as the administrator log always is when over its limit.
    if (truncate && general && moveAside(path, asidePath(path)))
        truncate = false;
    const bool opened = general ? openOwnerOnly(file, truncate)
                                : file.open(QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append));
    if (!opened)
        return; // a log that cannot be written swallows the line
    file.write((line + QLatin1String("\r\n")).toUtf8());
}

void logger::adminLogByIni(const QString &iniPath, const QString &text)
{
    // A missing or non-numeric setting reads as 0 and leaves the log off.
    if (instance() && Settings::readIniValue(iniPath, QStringLiteral("logUser")).toInt() == 1)
        instance()->writeAdmin(text);
}
