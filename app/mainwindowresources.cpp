// The project's images in the folder "_resource".
#include "app/mainwindow.h"

#include <QFileInfo>

QString MainWindow::resourceFile(const QString &name, bool &own) const
{
    own = false;
    const QString folder = currentProjectDir(true);
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QDir resources(folder);
    resources.mkpath(QStringLiteral("_resource"));
    resources.cd(QStringLiteral("_resource"));
    // The base name must equal the name itself, so wildcards in a name from a
    // template match nothing more.
    const QFileInfoList files = resources.entryInfoList({name + QStringLiteral(".*")}, QDir::Files);
    for (const QFileInfo &file : files) {
        if (file.completeBaseName() == name) {
            own = true;
            return file.fileName();
        }
    }
    const QString copy = QLatin1Char('~') + name;
    const QFileInfoList copies = resources.entryInfoList({copy + QStringLiteral(".*")}, QDir::Files);
    for (const QFileInfo &file : copies)
        if (file.completeBaseName() == copy)
            return file.fileName().mid(1);
    return QString();
}
