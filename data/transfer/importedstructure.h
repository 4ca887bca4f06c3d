#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace projectSchema
{
// The older XML structure file "Veko6_0.vst" of a project folder, zip-packed
// (read with the passwords) or plain, as UTF-8 text with its HTML entities
// decoded. Empty on failure; a file that cannot be opened is reported in an
// error box. A text past omStructure::maxFileText, in either form or
// compressed, is refused before it is read whole: `error` then gets
// vekoZip::pastLimitMessage.
QByteArray readImportedStructure(const QString &projectName,
                                 const QList<QByteArray> &passwords = QList<QByteArray>(),
                                 QString *error = nullptr);

// The folder of a project inside "Project"; empty when there is no such
// folder or the name is not a plain folder name.
QString importFolder(const QString &projectName);
}
