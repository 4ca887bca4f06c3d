#pragma once

#include <QHash>
#include <QString>

class MainHost;

namespace projectImages {

// The "_resource" folder of the host's current project; empty without a host
// or without a current project folder (never the projects' own root).
QString resourceFolder(MainHost *host);

// The image files of a project's "_resource" folder by key: the file name
// without its last extension, one leading "~" dropped, in lower case. Files
// are taken in name order and the first one wins, so "red.png" beats the
// downloaded copy "~red.jpg".
QHash<QString, QString> imageFiles(const QString &resourceDir);

// The key a value or an object name is looked up under.
QString key(const QString &name);

} // namespace projectImages
