#pragma once

#include <QString>

// Where a project keeps its attached files.
struct storageInfo
{
    QString name;     // "n": the name a project's properties refer to
    int kind = 1;     // "t": 1 the server's file store, 2 a cloud disk (WebDAV)
    QString user;     // "yu": cloud disk user (kind 2 only)
    QString password; // "ya": cloud disk password (kind 2 only)
    QString folder;   // "yd": folder on the cloud disk (kind 2 only)
};
