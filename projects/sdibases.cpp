#include "projects/sdibases.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "formula/usefulfunctions.h"

#include <QDir>
#include <QFileInfo>

sdiBases::sdiBases(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("sdiBases"));
}

void sdiBases::importVeko(const QString &path)
{
    importedArchives.append(path);
}

bool sdiBases::noProjects() const
{
    const QDir root(programPath(QStringLiteral("Project")));
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders)
        if (QFileInfo::exists(root.filePath(folder + QLatin1Char('/') + Enums::iniFileName())))
            return false;
    return true;
}

void sdiBases::styleButtons()
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(this, false);
}
