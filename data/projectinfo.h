#pragma once

#include <QString>

// The description of a project being exported or imported.
struct projectInfo {
    QString name;    // written as "pname"
    QString path;    // the archive
    QString version; // read from "ver"
    QString remark;  // written as "prem"
};
