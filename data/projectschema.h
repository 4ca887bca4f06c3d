#pragma once

#include <QByteArray>
#include <QString>

// The functions that read and shape a local project's stored structure and
// tables. They keep no state between calls.
namespace projectSchema
{
// The uncompressed structure file "Veko6_0.vst" of a project (a folder inside
// the program's "Project" folder). Empty when the project name is not a plain
// folder name, the folder or file is missing, or the file is damaged; the
// error text then says why.
QByteArray readStructureFile(const QString &projectName, QString *error = nullptr);
}
