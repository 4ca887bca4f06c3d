#pragma once

#include "formula/projectinfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;
class omForm;
class omObject;

// Converts the XML structure of a project made by an older version into the
// structure file of this one. It owns the definitions it read until the next
// import.
class DBImporter : public QObject
{
    Q_OBJECT
public:
    explicit DBImporter(QObject *parent = nullptr);
    ~DBImporter() override;

    // Reads the older structure of the project folder `folderName` (inside
    // "Project") and writes the current structure file in its place; false,
    // with the file left as it was, when the structure cannot be read, comes
    // from a later version or does not add up.
    bool readImport(const QString &folderName, const projectInfo &info);
    // The same for the structure's tree, read already by
    // projectSchema::readImportedStructure; the tree is emptied as it is read.
    bool readImport(QDomDocument &document, const QString &folderName, const projectInfo &info);
    // False, writing nothing, also when the structure's text would pass
    // omStructure::maxFileText: no road reads such a file again. lastError
    // then gives the structure file's message.
    bool writeStructure(const QString &folderName, const projectInfo &info);
    // Moves the content of every ".template" folder of a template folder one
    // level up; entries whose name is taken stay. Always true.
    bool moveTemplateFiles(const QString &projectName);

    int nextObjectId = -1;
    QList<omObject *> objects;
    QList<omForm *> forms;
    QList<int> order;
    QMap<QString, QString> constants;
    // The passwords of zip-packed older structure files, as the program
    // setting "ZipPw" holds them (Settings::legacyZipPasswords, empty by
    // default); none set, only unencrypted ones are read.
    QStringList legacyPasswords;
    // Why the last import failed, when it was the structure's size; empty
    // otherwise.
    QString lastError;

private:
    void clear();
    bool readOrder(const QDomElement &list);
};
