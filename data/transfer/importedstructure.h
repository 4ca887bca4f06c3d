#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>

namespace projectSchema
{
// A project folder's structure as the import finds it: the tree of an XML
// structure, or the text of one that is no XML (a current, JSON structure).
struct importedStructure {
    QDomDocument document;
    QByteArray text;
    bool isEmpty() const { return document.isNull() && text.isEmpty(); }
};

// The structure of the project folder `projectName` (inside "Project"), read
// and parsed once: the compressed structure file as it is written, else the
// older structure file "Veko6_0.vst", zip-packed (read with the passwords) or
// plain, as UTF-8 text with its HTML entities decoded. An XML text within
// XmlBounds::maxStructureNodes is handed back as its tree. Empty on failure;
// a file that cannot be opened is reported in an error box. A text past
// omStructure::maxFileText, in any form, is refused before it is read whole:
// `error` then gets vekoZip::pastLimitMessage.
importedStructure readImportedStructure(const QString &projectName,
                                        const QList<QByteArray> &passwords = QList<QByteArray>(),
                                        QString *error = nullptr);

// The folder of a project inside "Project"; empty when there is no such
// folder or the name is not a plain folder name.
QString importFolder(const QString &projectName);
}
