#include "model/omstructure.h"

#include "archive/vekozip.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/omkeys.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

static void freeAll(QList<omObject *> &objects, QList<omOperation *> &operations)
{
    for (omObject *object : qAsConst(objects))
        qDeleteAll(object->fields);
    qDeleteAll(objects);
    qDeleteAll(operations);
    objects.clear();
    operations.clear();
}

static void logLine(const QString &text)
{
    if (logger *log = logger::instance())
        log->write(text);
}

omStructure::~omStructure()
{
    clear();
}

void omStructure::clear()
{
    freeAll(objects, operations);
}

// An entry without an id would become object 1, and a repeated id would share
// another object's table: both are left out, with a line in the log.
static bool acceptObjectEntry(const QJsonObject &entry, int index, QSet<int> &seen)
{
    const QString name = entry.value(QLatin1String("n")).toString();
    if (!entry.contains(QLatin1String("id"))) {
        logLine(QStringLiteral("Structure: object entry %1 \"%2\" has no id, skipped")
                    .arg(index).arg(name));
        return false;
    }
    const int id = omKeys::toInt(entry.value(QLatin1String("id")));
    if (seen.contains(id)) {
        logLine(QStringLiteral("Structure: object entry %1 \"%2\" repeats id %3, skipped")
                    .arg(index).arg(name).arg(id));
        return false;
    }
    seen.insert(id);
    return true;
}

static bool isListOrMissing(const QJsonObject &json, const QString &group, const QString &list)
{
    const QJsonValue outer = json.value(group);
    if (outer.isUndefined())
        return true;
    if (!outer.isObject())
        return false;
    const QJsonValue inner = outer.toObject().value(list);
    return inner.isUndefined() || inner.isArray();
}

bool omStructure::readStructure(const QJsonObject &document)
{
    if (!isListOrMissing(document, QStringLiteral("OO"), QStringLiteral("OL"))
        || !isListOrMissing(document, QStringLiteral("MM"), QStringLiteral("ML"))) {
        lastError = Str::dataReadError();
        return false;
    }

    QList<omObject *> readObjects;
    QList<omOperation *> readOperations;
    QSet<int> seen;
    const QJsonArray objectList =
        document.value(QLatin1String("OO")).toObject().value(QLatin1String("OL")).toArray();
    for (int i = 0; i < objectList.size(); ++i) {
        const QJsonObject entry = objectList.at(i).toObject();
        if (!acceptObjectEntry(entry, i, seen))
            continue;
        auto *object = new omObject(-1, QString(), -1);
        object->fromJson(entry);
        readObjects.append(object);
    }
    const QJsonArray operationList =
        document.value(QLatin1String("MM")).toObject().value(QLatin1String("ML")).toArray();
    for (const QJsonValue &value : operationList) {
        const QJsonObject entry = value.toObject();
        if (!entry.contains(QLatin1String("t")))
            continue;
        const int type = omKeys::toInt(entry.value(QLatin1String("t")));
        omOperation *operation = omOperation::create(type);
        if (!operation)
            continue;
        operation->fromJson(entry);
        readOperations.append(operation);
    }

    clear();
    objects = readObjects;
    operations = readOperations;
    return true;
}

bool omStructure::writeStructure(QJsonObject &document)
{
    QJsonArray objectList;
    for (omObject *object : qAsConst(objects)) {
        const QJsonObject json = object->toJson();
        const QJsonArray fieldList = json.value(QLatin1String("FF")).toObject()
                                         .value(QLatin1String("FL")).toArray();
        // A field that writes nothing would be missing from the saved file.
        for (const QJsonValue &f : fieldList) {
            if (f.toObject().isEmpty()) {
                lastError = Str::errorSaveStructure();
                return false;
            }
        }
        objectList.append(json);
    }
    QJsonArray operationList;
    for (const omOperation *operation : qAsConst(operations)) {
        const QJsonObject json = operation->toJson();
        if (json.isEmpty()) {
            lastError = Str::errorSaveStructure();
            return false;
        }
        operationList.append(json);
    }
    document.insert(QLatin1String("OO"), QJsonObject{{QLatin1String("OL"), objectList}});
    document.insert(QLatin1String("MM"), QJsonObject{{QLatin1String("ML"), operationList}});
    return true;
}

bool omStructure::parseDocument(const QByteArray &bytes, QJsonObject &document, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) {
        const QString why = parseError.error != QJsonParseError::NoError
                                ? parseError.errorString()
                                : trText(QStringLiteral("not a structure"));
        if (error)
            *error = Str::dataReadError() + QLatin1String(": ") + why;
        return false;
    }
    document = json.object();
    return true;
}

bool omStructure::readFile(const QString &path, QJsonObject *document)
{
    vekoZip::removeSaveTemporaries(path);
    QString error;
    const QByteArray bytes = vekoZip::readCompressedFile(path, &error);
    if (!error.isEmpty()) {
        lastError = error;
        return false;
    }
    QJsonObject read;
    if (!parseDocument(bytes, read, &lastError) || !readStructure(read))
        return false;
    if (document)
        *document = read;
    return true;
}

bool omStructure::writeFile(const QString &path, QJsonObject document)
{
    if (!writeStructure(document))
        return false;
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Compact);
    if (MainHost *host = MainHost::instance(); host && host->debugLog())
        logLine(QStringLiteral("SAVE structure"));
    return vekoZip::writeCompressedFile(path, QString::fromUtf8(text), &lastError);
}
