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
    const QString program = officeProgram();
    const QFileInfo source(path);
    if (program.isEmpty() || !source.isFile() || folder.isEmpty())
        return QString();
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("profile")) || !dir.mkpath(QStringLiteral("out")))
        return QString();
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess office;
    // Nothing reads its output, so none may fill a pipe.
    office.setStandardInputFile(QProcess::nullDevice());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    office.start(program, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=")
                               + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), out,
                           source.absoluteFilePath()});
    if (!office.waitForStarted())
        return QString();
    if (!office.waitForFinished(timeoutMs)) {
        office.kill();
        office.waitForFinished(5000);
        return QString();
    }
    const QString converted = QDir(out).filePath(source.completeBaseName() + QLatin1Char('.') + format);
    if (office.exitStatus() != QProcess::NormalExit || !QFileInfo(converted).isFile())
        return QString();
    return converted;
}
}
