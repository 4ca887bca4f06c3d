/*
 * Runs the office program as a child process and hands back the paths of the files it wrote. The
 * single-file forms go through the list form, which checks the inputs, prepares "profile" and
 * "out" under the caller's folder and blocks until the program ends or its time is up. A list is
 * returned whole or empty, never in part.
 */
#include "data/transfer/workbookconversion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace workbookConversion
{
QString officeProgram()
{
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return program;
    }
    return QString();
}

QString toXlsx(const QString &path, const QString &folder, int timeoutMs)
{
    return convert(path, folder, QStringLiteral("xlsx"), timeoutMs);
}

QString convert(const QString &path, const QString &folder, const QString &format, int timeoutMs)
{
    // value(0) turns the empty list of a failed run into an empty string.
    return convert(QStringList{path}, folder, format, timeoutMs).value(0);
}

QStringList convert(const QStringList &paths, const QString &folder, const QString &format, int timeoutMs)
{
    const QString program = officeProgram();
    if (program.isEmpty() || paths.isEmpty() || folder.isEmpty())
        return {};
    QStringList sources;
    for (const QString &path : paths) {
        const QFileInfo source(path);
        if (!source.isFile())
            return {};
        // Absolute, so that a source's path holds whatever directory the program resolves it from.
        sources << source.absoluteFilePath();
    }
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("profile")) || !dir.mkpath(QStringLiteral("out")))
        return {};
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess office;
    // Nothing reads its output, so none may fill a pipe.
    office.setStandardInputFile(QProcess::nullDevice());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    office.start(program, QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                      QStringLiteral("-env:UserInstallation=")
                                          + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                                      QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), out}
                              + sources);
    if (!office.waitForStarted())
        return {};
    // A negative timeoutMs waits without limit.
    if (!office.waitForFinished(timeoutMs)) {
        office.kill();
        // kill() does not wait for the process to end; this gives it up to five seconds to be gone
        // before the caller gets its folder back.
        office.waitForFinished(5000);
        return {};
    }
    if (office.exitStatus() != QProcess::NormalExit)
        return {};
    QStringList converted;
    for (const QString &source : qAsConst(sources)) {
        // Only the last suffix is replaced: "sales.2024.xls" is looked for as "sales.2024.xlsx".
        // The exit code is not consulted; the file being there decides.
        const QString file = QDir(out).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format);
        if (!QFileInfo(file).isFile())
            return {};
        converted << file;
    }
    return converted;
}
}
