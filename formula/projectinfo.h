#pragma once

#include <QString>

// The description of a project being exported or imported.
struct projectInfo
{
    QString name;
    QString path;
    QString version;
    QString remark;
};
