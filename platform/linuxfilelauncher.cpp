#include "platform/linuxfilelauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

fileLauncher *fileLauncher::system()
{
    static linuxFileLauncher launcher;
    return &launcher;
}

bool linuxFileLauncher::openDefault(const QString &path)
{
    // fromLocalFile keeps "#", "?" and "%" as part of the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool linuxFileLauncher::openFolder(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QList<fileLauncher::application> linuxFileLauncher::applicationsFor(const QString &path)
{
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("applications"));
    return entriesFor(folders, mime, path);
}

bool linuxFileLauncher::start(const application &app)
{
    if (app.program.isEmpty())
        return false;
    return QProcess::startDetached(app.program, app.arguments);
}

namespace {
// Splits an Exec line into its arguments; false on an open quote.
bool splitExec(const QString &exec, QStringList &parts)
{
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            started = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (started)
                parts << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (inQuotes)
        return false;
    if (started)
        parts << current;
    return true;
}
} // namespace

QStringList linuxFileLauncher::execArguments(const QString &exec, const QString &path)
{
    QStringList parts;
    if (!splitExec(exec.trimmed(), parts) || parts.isEmpty())
        return QStringList();
    QStringList result;
    bool named = false;
    for (const QString &part : qAsConst(parts)) {
        QString out;
        bool dropped = false;
        for (int i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            if (c != QLatin1Char('%') || i + 1 >= part.size()) {
                out += c;
                continue;
            }
            const QChar code = part.at(++i);
            if (code == QLatin1Char('%')) {
                out += code;
            } else if (QStringLiteral("fFuU").contains(code)) {
                out += path;
                named = true;
            } else if (part.size() == 2) {
                dropped = true; // a code standing alone, e.g. "%i"
            }
        }
        if (!dropped)
            result << out;
    }
    if (result.isEmpty())
        return QStringList();
    if (!named)
        result << path;
    return result;
}

QList<fileLauncher::application> linuxFileLauncher::entriesFor(const QStringList &folders,
                                                                const QString &mimeType, const QString &path)
{
    QList<application> apps;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            // An entry of an earlier folder hides one of the same name later.
            if (seen.contains(name))
                continue;
            seen.insert(name);
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            in.setCodec("UTF-8");
            bool inEntry = false;
            QString shown, exec, type;
            QStringList mimes;
            bool hidden = false;
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (line.startsWith(QLatin1Char('['))) {
                    inEntry = line == QLatin1String("[Desktop Entry]");
                    continue;
                }
                const int eq = line.indexOf(QLatin1Char('='));
                if (!inEntry || eq <= 0 || line.startsWith(QLatin1Char('#')))
                    continue;
                const QString key = line.left(eq).trimmed();
                const QString value = line.mid(eq + 1).trimmed();
                if (key == QLatin1String("Name"))
                    shown = value;
                else if (key == QLatin1String("Exec"))
                    exec = value;
                else if (key == QLatin1String("Type"))
                    type = value;
                else if (key == QLatin1String("MimeType"))
                    mimes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                else if ((key == QLatin1String("NoDisplay") || key == QLatin1String("Hidden"))
                         && value == QLatin1String("true"))
                    hidden = true;
            }
            if (hidden || type != QLatin1String("Application") || !mimes.contains(mimeType))
                continue;
            QStringList arguments = execArguments(exec, path);
            if (arguments.isEmpty())
                continue;
            application app;
            app.name = shown.isEmpty() ? name : shown;
            app.program = arguments.takeFirst();
            app.arguments = arguments;
            apps << app;
        }
    }
    std::stable_sort(apps.begin(), apps.end(), [](const application &a, const application &b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return apps;
}
