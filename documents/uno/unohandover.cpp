/*
 * Passes a finished document from the office to the desktop by way of a file in a folder made for
 * this run. toDesktop() gets an unused name, stores, closes and only then launches. A failure up
 * to the storing returns false with the document still open.
 */
#include "documents/uno/unohandover.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "platform/filelauncher.h"
#include "platform/sessionfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Folders are made and cleared by this prefix; after a change, those made under the old one would
// no longer be found.
const QString prefix = QStringLiteral("veko-documents");
}

QString unoHandOver::folder()
{
    // Kept after the run, the program that shows a document may outlive it;
    // the next start removes it.
    static const sessionFolder made(prefix);
    return made.path();
}

int unoHandOver::removeLeftovers()
{
    return sessionFolder::removeLeftovers(prefix);
}

QString unoHandOver::fileFor(const QString &templatePath, const QString &suffix)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return QString();
    const QString base = QFileInfo(templatePath).completeBaseName() + QLatin1Char('_')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(dir).filePath(base + QLatin1Char('.') + suffix);
    // Two documents in one second keep apart.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(suffix));
    return path;
}

bool unoHandOver::toDesktop(MainHost *host, const QString &templatePath, const QString &suffix,
                            const std::function<bool(const QString &path)> &store, const std::function<void()> &close)
{
    const QString path = fileFor(templatePath, suffix);
    // A true from `store` is not enough: the file must be there before the document is closed.
    if (path.isEmpty() || !store(path) || !QFileInfo(path).isFile())
        return false;
    close();
    fileLauncher *launcher = fileLauncher::current();
    // The result stays true when no program opens the file, since the document is stored and
    // already closed.
    if ((!launcher || !launcher->openDefault(QDir::toNativeSeparators(path))) && host)
        host->messageBox(trText(QStringLiteral("The document was saved as %1.")).arg(QDir::toNativeSeparators(path)),
                         2);
    return true;
}
