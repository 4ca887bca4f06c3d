/*
 * Turns the XML tree of a project's structure into definitions in memory and writes them out as
 * one compressed JSON file. The folder overload of readImport fetches the tree and hands it to the
 * other, which empties the members, fills them from the tree and ends in writeStructure. The
 * definitions stay in the members until clear() runs, at the next import or on destruction.
 * moveTemplateFiles uses none of that state and only moves files.
 */
#include "data/transfer/dbimporter.h"

#include "formula/usefulfunctions.h"

#include "archive/vekozip.h"
#include "data/schema/projectschema.h"
#include "data/transfer/importedstructure.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QDir>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

DBImporter::DBImporter(QObject *parent)
    : QObject(parent)
{
}

DBImporter::~DBImporter()
{
    clear();
}

void DBImporter::clear()
{
    lastError.clear();
    for (omObject *object : qAsConst(objects)) {
        qDeleteAll(object->fields); // objects do not own their fields
        delete object;
    }
    qDeleteAll(forms);
    objects.clear();
    forms.clear();
    order.clear();
    constants.clear();
}

// Text that is no number, or one too large for an int, reads as 0: "3,x,7" gives 3, 0, 7.
static int decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

bool DBImporter::readOrder(const QDomElement &list)
{
    if (!list.hasAttribute(QStringLiteral("nid")) || !list.hasAttribute(QStringLiteral("seq")))
        return false;
    nextObjectId = decimal(list.attribute(QStringLiteral("nid")));
    // An empty `seq` is accepted and leaves the order empty; readImport then builds it from the
    // definitions.
    const QStringList ids = list.attribute(QStringLiteral("seq")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &id : ids)
        order << decimal(id);
    return true;
}

// Reads the list's elements in turn, each let go once read: the tree and
// the definitions read from it are never held whole side by side.
template <typename Read>
static void readEach(QDomElement list, Read read)
{
    // A null list has no first child, so a list missing from the tree reads as an empty one.
    for (QDomElement entry = list.firstChildElement(); !entry.isNull();) {
        // Taken before the removal, after which the entry no longer has a sibling.
        const QDomElement next = entry.nextSiblingElement();
        read(entry);
        list.removeChild(entry);
        entry = next;
    }
}

bool DBImporter::readImport(const QString &folderName, const projectInfo &info)
{
    QList<QByteArray> passwords;
    for (const QString &password : qAsConst(legacyPasswords))
        passwords << password.toUtf8();
    QString error;
    projectSchema::importedStructure structure = projectSchema::readImportedStructure(folderName, passwords, &error);
    const bool converted = readImport(structure.document, folderName, info);
    // Set only now, because the other overload clears lastError when it starts; a message from
    // writeStructure takes precedence over the reader's.
    if (lastError.isEmpty())
        lastError = error;
    return converted;
}

bool DBImporter::readImport(QDomDocument &document, const QString &folderName, const projectInfo &info)
{
    clear();
    const QDomElement root = document.documentElement();
    // A missing version reads as 0 and is accepted; 6.0 passes, 6.1 does not.
    if (root.isNull() || root.attribute(QStringLiteral("ver")).toDouble() > 6.0)
        return false;

    const QDomElement objectList = root.firstChildElement(QStringLiteral("OO"));
    if (!objectList.isNull()) {
        if (!readOrder(objectList))
            return false;
        readEach(objectList, [this](const QDomElement &entry) {
            omObject *object = new omObject(-1, QString(), -1);
            object->fromXml(entry);
            objects.append(object);
        });
    }
    readEach(root.firstChildElement(QStringLiteral("CC")), [this](const QDomElement &entry) {
        // A constant without a name is left out; of two with the same name the later one holds.
        if (entry.hasAttribute(QStringLiteral("n")))
            constants.insert(entry.attribute(QStringLiteral("n")), entry.attribute(QStringLiteral("v")));
    });
    readEach(root.firstChildElement(QStringLiteral("VF")), [this](const QDomElement &entry) {
        // A form that gives null is left out. If the order read above lists it, the counts in
        // writeStructure no longer agree and the import fails.
        if (omForm *form = omForm::loadXml(entry))
            forms.append(form);
    });
    document.clear();

    // Objects 0, 3 and 5 and form 7 give the order 3, 5, 7: three entries for four definitions,
    // which is the difference of one that writeStructure asks for.
    if (order.isEmpty()) {
        for (const omObject *object : qAsConst(objects)) {
            if (object->id != 0)
                order << object->id;
        }
        for (const omForm *form : qAsConst(forms))
            order << form->id;
    }
    return writeStructure(folderName, info);
}

// A definition that writes nothing fails the whole structure.
template <typename Definition>
static bool appendJson(QJsonArray &list, const QList<Definition *> &definitions)
{
    for (Definition *definition : definitions) {
        const QJsonObject json = definition->toJson();
        if (json.isEmpty())
            return false;
        list.append(json);
    }
    return true;
}

bool DBImporter::writeStructure(const QString &folderName, const projectInfo &info)
{
    // The file is written in the last statement only, after every check, so a refusal on the way
    // does not replace it.
    const QString folder = projectSchema::importFolder(folderName);
    // The object with id 0 is the one not listed in the order.
    if (folder.isEmpty() || objects.size() + forms.size() != order.size() + 1)
        return false;

    QJsonObject structure;
    usefulFunctions::writeProjectInfo(structure, info);
    if (!constants.isEmpty()) {
        QJsonArray list;
        for (auto it = constants.cbegin(); it != constants.cend(); ++it)
            list.append(QJsonObject {{QStringLiteral("n"), it.key()}, {QStringLiteral("v"), it.value()}});
        structure.insert(QStringLiteral("CC"), list);
    }

    // The same comma-separated form that readOrder splits, such as "3,5,7".
    QStringList ids;
    for (int id : qAsConst(order))
        ids << QString::number(id);
    QJsonArray objectList;
    QJsonArray formList;
    if (!appendJson(objectList, objects) || !appendJson(formList, forms))
        return false;
    structure.insert(QStringLiteral("OO"), QJsonObject {{QStringLiteral("nid"), nextObjectId},
                                                        {QStringLiteral("seq"), ids.join(QLatin1Char(','))},
                                                        {QStringLiteral("OL"), objectList}});
    structure.insert(QStringLiteral("VF"), formList);

    const QByteArray bytes = QJsonDocument(structure).toJson(QJsonDocument::Compact);
    // JSON escapes some characters the XML held as one byte.
    if (bytes.size() > omStructure::maxFileText) {
        // The one refusal here that gives a reason; the others leave lastError as it was.
        lastError = vekoZip::pastLimitMessage(omStructure::maxFileText);
        return false;
    }
    return vekoZip::writeCompressedBytes(QDir(folder).filePath(QStringLiteral("Veko6_0.vst")), bytes);
}

bool DBImporter::moveTemplateFiles(const QString &projectName)
{
    const QString folder = projectSchema::importFolder(projectName);
    if (folder.isEmpty())
        return true;
    // Direct subfolders only. Links are left out, here and for `.template` itself, so that nothing
    // is moved in a folder that a link leads to.
    const QStringList subFolders = QDir(folder).entryList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : subFolders) {
        QDir sub(QDir(folder).filePath(name));
        const QString inner = sub.filePath(QStringLiteral(".template"));
        if (!QFileInfo(inner).isDir() || QFileInfo(inner).isSymLink())
            continue;
        // The names are listed in full before the first rename, as each rename changes the folder
        // they come from.
        const QStringList entries = QDir(inner).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            // exists() follows links and answers false for one whose target is gone; the second
            // test still counts that name as taken.
            if (!QFileInfo::exists(sub.filePath(entry)) && !QFileInfo(sub.filePath(entry)).isSymLink())
                sub.rename(QStringLiteral(".template/") + entry, entry);
        }
        sub.rmdir(QStringLiteral(".template")); // only when it is empty
    }
    return true;
}
