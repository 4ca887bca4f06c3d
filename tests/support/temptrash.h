#pragma once

#include "tests/support/tempenvfolder.h"

#include <QStringList>

// A temporary home and data folder (HOME and XDG_DATA_HOME), so that files
// moved to the trash land in "<folder>/Trash" while the object lives.
class TempTrash
{
public:
    TempTrash();
    bool isValid() const { return data.isValid(); }
    // Names in the trash's "files" folder, sorted.
    QStringList trashedNames() const;
    // The path of a name inside the trash's "files" folder.
    QString trashedPath(const QString &name) const;
    // The original path recorded for a trashed name.
    QString originalPath(const QString &trashedName) const;

private:
    TempEnvFolder data{"XDG_DATA_HOME"};
    TempEnvFolder home{"HOME"};
};
