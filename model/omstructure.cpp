/*
 * Reads a whole project definition from a file, a JSON document or a remote text, and writes it
 * back. Each read empties the structure, checks the document and then loads objects, forms and
 * macros in that order, repairing the id orders and counters a local document brings. Writing
 * first builds the complete document and only then hands it over. Replaced definitions are not
 * deleted but kept in the retired lists until the structure itself is destroyed.
 */
#include "model/omstructure.h"

#include "archive/vekozip.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/fields/ompaintfield.h"
#include "model/forms/omform.h"
#include "model/omkeys.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

#include <climits>

namespace {

// Every saved document carries this text, and readDocument accepts no other.
const QString formatVersion = QStringLiteral("6.0");

// Without a logger the line is dropped.
void logLine(const QString &text)
{
    if (logger *log = logger::instance())
        log->write(text);
}

// An entry without an id would become object 1, and a repeated id would share
// another object's table: both are left out, with a line in the log.
bool acceptObjectEntry(const QJsonObject &entry, int index, QSet<int> &seen)
{
    const QString name = entry.value(QLatin1String("n")).toString();
    if (!entry.contains(QLatin1String("id"))) {
        logLine(QStringLiteral("Structure: object entry %1 \"%2\" has no id, skipped")
                    .arg(index).arg(name));
        return false;
    }
    const int id = omKeys::toInt(entry.value(QLatin1String("id")));
    // The first entry with an id wins, and an entry turned away does not mark its id as seen.
    if (seen.contains(id)) {
        logLine(QStringLiteral("Structure: object entry %1 \"%2\" repeats id %3, skipped")
                    .arg(index).arg(name).arg(id));
        return false;
    }
    seen.insert(id);
    return true;
}

// A key that is absent passes, but one that is present with a JSON null does not: null is a type
// of its own.
bool isMissingOr(const QJsonValue &value, QJsonValue::Type type)
{
    return value.isUndefined() || value.type() == type;
}

// A part of the wrong kind would read as empty and the next save would lose
// what the file holds, so such a document is refused.
bool partsWellFormed(const QJsonObject &document)
{
    const QJsonValue oo = document.value(QLatin1String("OO"));
    const QJsonValue mm = document.value(QLatin1String("MM"));
    // An absent "OO" or "MM" turns into an empty object here, so its inner list counts as missing
    // and passes as well.
    return isMissingOr(oo, QJsonValue::Object) && isMissingOr(mm, QJsonValue::Object)
        && isMissingOr(oo.toObject().value(QLatin1String("OL")), QJsonValue::Array)
        && isMissingOr(mm.toObject().value(QLatin1String("ML")), QJsonValue::Array)
        && isMissingOr(document.value(QLatin1String("VF")), QJsonValue::Array)
        && isMissingOr(document.value(QLatin1String("CC")), QJsonValue::Array);
}

// The reverse of parseIds: the ids 3, 1, 2 become "3,1,2".
QString idsText(const QList<int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Everything is collected before the first delete, because fields are reached only through their
// objects. The set makes sure that a field shared by object copies, or a definition listed twice,
// is deleted once.
omStructure::~omStructure()
{
    QSet<QObject *> all;
    for (const QList<omObject *> *list : {&objects, &retiredObjects}) {
        for (omObject *object : *list) {
            all.insert(object);
            for (omField *field : qAsConst(object->fields))
                all.insert(field);
        }
    }
    for (omForm *form : qAsConst(forms))
        all.insert(form);
    for (omOperation *macro : qAsConst(macros))
        all.insert(macro);
    for (QObject *other : qAsConst(retiredOthers))
        all.insert(other);
    all.remove(nullptr);
    qDeleteAll(all);
}

// Definitions move to the retired lists instead of being deleted, so pointers held elsewhere stay
// valid until the destructor runs; the price is memory that grows with each load. lastError is
// left alone, since readers call this after a failure and the message must survive.
void omStructure::clear()
{
    retiredObjects += objects;
    for (omForm *form : qAsConst(forms))
        retiredOthers.append(form);
    for (omOperation *macro : qAsConst(macros))
        retiredOthers.append(macro);
    objects.clear();
    forms.clear();
    macros.clear();
    projectName.clear();
    version.clear();
    remark.clear();
    constants.clear();
    objSeq.clear();
    macroSeq.clear();
    templateIds.clear();
    nextObjId = 1;
    nextMacroId = 1;
}

// Objects go to a list of their own because the destructor has to reach their fields. The
// definition is not taken out of the live lists here.
void omStructure::retire(QObject *definition)
{
    if (!definition)
        return;
    if (auto *object = dynamic_cast<omObject *>(definition))
        retiredObjects.append(object);
    else
        retiredOthers.append(definition);
}

// Parts that are empty or no number are dropped without a word: "3,,x,5" gives 3 and 5. Repeats
// and order are kept.
QList<int> omStructure::parseIds(const QString &text)
{
    QList<int> ids;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QString omStructure::laterVersionMessage()
{
    return trText(QStringLiteral("Project was created in a later version - opening is impossible."));
}

QString omStructure::brokenMessage()
{
    return trText(QStringLiteral("Structure contains errors"));
}

QString omStructure::upgradeMessage(const QString &projectName, const QString &version)
{
    // Both values go in with one arg call, so a project name that happens to contain "%2" is not
    // filled with the version.
    return QStringList{
        trText(QStringLiteral("Project %1 version %2")).arg(projectName, version),
        trText(QStringLiteral("To bring the data structure to version %1 follow:")).arg(formatVersion),
        trText(QStringLiteral("1. in the program of %1 version - export to .vpr archive")).arg(version),
        trText(QStringLiteral("2. in current program - import from .vpr archive"))}
        .join(QLatin1Char('\n'));
}

// Equality is tested on the text and order on the number, so "6.1" is later and "5.2" older, but
// "6" is older too, since it differs from "6.0" without being greater. Text that is no number
// counts as 0 and thus as older.
omStructure::ReadStatus omStructure::checkVersion(const QJsonObject &document, QString *version)
{
    const QJsonValue value = document.value(QLatin1String("ver"));
    // An explicit null counts as the current version, while an absent key gives an empty text and
    // so an older one.
    const QString text = value.isNull() ? formatVersion : value.toString();
    // The "3" is only reported to the caller; the comparison below still uses the empty text.
    if (version)
        *version = text.isEmpty() ? QStringLiteral("3") : text;
    if (text == formatVersion)
        return ReadStatus::Ok;
    if (text.toDouble() > formatVersion.toDouble())
        return ReadStatus::LaterVersion;
    return ReadStatus::OlderVersion;
}

// A result other than Ok leaves the structure empty. OlderVersion and Failed come without a
// message of their own, which readFile adds.
omStructure::ReadStatus omStructure::readDocument(const QJsonObject &document)
{
    clear();
    lastError.clear();
    if (document.isEmpty()) {
        lastError = brokenMessage();
        return ReadStatus::Broken;
    }
    // The version is judged before the parts, so a document of a later version with another layout
    // is reported as later and not as broken.
    const ReadStatus status = checkVersion(document);
    if (status == ReadStatus::LaterVersion)
        lastError = laterVersionMessage();
    if (status != ReadStatus::Ok)
        return status;
    if (!partsWellFormed(document)) {
        lastError = brokenMessage();
        return ReadStatus::Broken;
    }
    // A failed read may have loaded some objects already; the second clear removes them from the
    // live lists.
    if (!readContent(document, Origin::Local, QList<int>())) {
        clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

// Like readDocument but without the version check, for a caller that needs just yes or no.
bool omStructure::readStructure(const QJsonObject &document)
{
    clear();
    lastError.clear();
    if (!partsWellFormed(document)) {
        lastError = brokenMessage();
        return false;
    }
    if (!readContent(document, Origin::Local, QList<int>())) {
        clear();
        return false;
    }
    return true;
}

bool omStructure::readRemote(const QString &structureText, const QString &allowedIds,
                             const QString &templateIdsText)
{
    clear();
    lastError.clear();
    if (structureText.isEmpty())
        return false;
    // Its UTF-8 bytes are never fewer than its UTF-16 units.
    QByteArray text;
    // A text that is too long is not converted at all and stays empty, so the test below catches
    // it together with one that outgrows the limit in UTF-8.
    if (structureText.size() <= maxFileText)
        text = structureText.toUtf8();
    if (text.isEmpty() || text.size() > maxFileText) {
        lastError = vekoZip::pastLimitMessage(maxFileText);
        return false;
    }
    const QList<int> allowed = parseIds(allowedIds);
    // This has to come after the clear above, which empties templateIds; the clear on failure
    // drops them again.
    templateIds = parseIds(templateIdsText);
    QJsonObject document;
    // Text that is no JSON object would open as an empty project.
    if (!parseDocument(text, document, &lastError) || !partsWellFormed(document)
        || !readContent(document, Origin::Remote, allowed)) {
        clear();
        return false;
    }
    return true;
}

// The order of the steps matters: the object order needs the ids of objects and forms, and the
// counters need everything loaded. On false the structure may be half filled, and the callers
// clear it.
bool omStructure::readContent(const QJsonObject &document, Origin origin,
                              const QList<int> &allowedIds)
{
    projectName = document.value(QLatin1String("pname")).toString();
    version = document.value(QLatin1String("ver")).toString();
    remark = document.value(QLatin1String("prem")).toString();

    const QJsonArray constantList = document.value(QLatin1String("CC")).toArray();
    for (const QJsonValue &value : constantList) {
        const QJsonObject entry = value.toObject();
        constants.insert(entry.value(QLatin1String("n")).toString(),
                         entry.value(QLatin1String("v")).toString());
    }

    if (!readObjects(document.value(QLatin1String("OO")).toObject(), origin, allowedIds))
        return false;
    updatePaintConditions();
    readForms(document.value(QLatin1String("VF")).toArray());

    // A remote structure keeps the order narrowed to the allowed ids; completing it would bring
    // the others back.
    if (origin == Origin::Local)
        completeObjectOrder();

    // A document without "MM" simply has no macros; one that has it must pass the checks of
    // readMacros.
    const QJsonValue mm = document.value(QLatin1String("MM"));
    if (!mm.isUndefined() && !readMacros(mm.toObject(), origin == Origin::Local))
        return false;
    if (origin == Origin::Local && macroSeq.isEmpty())
        for (const omOperation *macro : qAsConst(macros))
            macroSeq.append(macro->id);

    fixCounters();
    return true;
}

bool omStructure::readObjects(const QJsonObject &oo, Origin origin, const QList<int> &allowedIds)
{
    const QJsonValue nid = oo.value(QLatin1String("nid"));
    const QJsonValue seq = oo.value(QLatin1String("seq"));
    // Only an explicit null fails. An absent key is undefined, not null, and goes on as an empty
    // order and a counter that fixCounters raises.
    if (nid.isNull() || seq.isNull())
        return false;
    nextObjId = omKeys::toInt(nid);
    // A remote read narrows the order alone: "4,7,9" with 7 and 9 allowed gives 7, 9, yet object 4
    // is still loaded into the list below.
    for (int id : parseIds(seq.toString()))
        if (origin == Origin::Local || allowedIds.contains(id))
            objSeq.append(id);

    QSet<int> seen;
    const QJsonArray list = oo.value(QLatin1String("OL")).toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        if (!acceptObjectEntry(entry, i, seen))
            continue;
        // The object joins the list before it is read, so it has an owner from the start.
        auto *object = new omObject(-1, QString(), -1);
        objects.append(object);
        object->fromJson(entry);
    }
    return true;
}

void omStructure::readForms(const QJsonArray &list)
{
    for (const QJsonValue &value : list) {
        // The loader drops entries without kind, id or name and unknown kinds.
        if (omForm *form = omForm::load(value.toObject()))
            forms.append(form);
    }
}

// Entries without a kind, or for which create gives nothing, are left out, so fewer macros may be
// loaded than the list holds.
bool omStructure::readMacros(const QJsonObject &mm, bool rebuildOrder)
{
    const QJsonValue nid = mm.value(QLatin1String("nid"));
    const QJsonValue seq = mm.value(QLatin1String("seq"));
    if (nid.isNull() || seq.isNull())
        return false;
    nextMacroId = omKeys::toInt(nid);
    macroSeq = parseIds(seq.toString());

    const QJsonArray list = mm.value(QLatin1String("ML")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        if (!entry.contains(QLatin1String("t")))
            continue;
        omOperation *macro = omOperation::create(omKeys::toInt(entry.value(QLatin1String("t"))));
        if (!macro)
            continue;
        macros.append(macro);
        macro->fromJson(entry);
    }
    // Skipped entries make the lengths differ, and a local read then takes the order of the list:
    // "3,1,8" with macro 8 left out is rebuilt from the two that remain.
    if (rebuildOrder && macroSeq.size() != macros.size()) {
        macroSeq.clear();
        for (const omOperation *macro : qAsConst(macros))
            macroSeq.append(macro->id);
    }
    return true;
}

// The id after `id`; the largest int has none and stays.
static int idAfter(int id)
{
    // Adding 1 to the largest int would overflow, which is undefined for signed numbers.
    return id == INT_MAX ? id : id + 1;
}

// New ids must never meet one in use, whatever "nid" the file gave; id 0
// belongs to the built-in object.
void omStructure::fixCounters()
{
    // A "nid" of 5 beside an object with id 9 becomes 10; one that is already higher stays.
    nextObjId = qMax(nextObjId, 1);
    nextMacroId = qMax(nextMacroId, 1);
    for (const omObject *object : qAsConst(objects))
        nextObjId = qMax(nextObjId, idAfter(object->id));
    // Forms draw their ids from the same counter as objects, while macros have their own.
    for (const omForm *form : qAsConst(forms))
        nextObjId = qMax(nextObjId, idAfter(form->id));
    for (const omOperation *macro : qAsConst(macros))
        nextMacroId = qMax(nextMacroId, idAfter(macro->id));
}

// Rebuilds the formula text from its stored parts, so that it carries the field's present name: a
// field "Price", the operator ">" and the value "10" give "[Price]>10".
void omStructure::updatePaintConditions()
{
    for (omObject *object : qAsConst(objects)) {
        for (omField *field : qAsConst(object->fields)) {
            auto *paint = dynamic_cast<omPaintField *>(field);
            // Without a condition field there is nothing to build from, and the formula stays as
            // it was read.
            if (!paint || paint->type != Enums::FT_Paint || paint->conditionField == -1)
                continue;
            // The condition field is looked up in the paint field's own object; if it is not
            // there, the formula stays unchanged.
            const omField *source = object->field(paint->conditionField);
            if (!source)
                continue;
            paint->formula = QLatin1Char('[') + source->fullName() + QLatin1Char(']')
                           + Enums::compareOpText(paint->conditionOp) + paint->conditionValue;
        }
    }
}

// The order names every object but object 0 and every form once: a stale or
// repeated id would make every later save fail, a missing one would hide an
// object from the designer's tree.
void omStructure::completeObjectOrder()
{
    // With objects 0, 2, 3 and form 5, the order "5,2,5,9" becomes 5, 2, 3: the second 5 and the
    // unknown 9 go, and the missing 3 is added at the end.
    QList<int> known;
    for (const omObject *object : qAsConst(objects))
        if (object->id != 0)
            known.append(object->id);
    for (const omForm *form : qAsConst(forms))
        known.append(form->id);
    const QSet<int> knownIds(known.cbegin(), known.cend());
    QSet<int> placed;
    QList<int> order;
    for (int id : qAsConst(objSeq))
        if (knownIds.contains(id) && !placed.contains(id)) {
            placed.insert(id);
            order.append(id);
        }
    // Ids the order lacks follow in list order, objects before forms.
    for (int id : qAsConst(known))
        if (!placed.contains(id)) {
            placed.insert(id);
            order.append(id);
        }
    objSeq = order;
}

// writeStructure counts on object 0 being there, so it is made on the first save if no file
// brought it. It gets one string field with id 1, which moves its field counter to 2.
void omStructure::ensureObjectZero()
{
    for (const omObject *object : qAsConst(objects))
        if (object->id == 0)
            return;
    auto *zero = new omObject(0, Str::objectsAndForms(), 1);
    zero->tabTitles = trText(QStringLiteral("Detail"));
    zero->fields.append(omField::create(Enums::FT_String, zero->nextFieldId, trText(QStringLiteral("Name2"))));
    ++zero->nextFieldId;
    objects.prepend(zero);
}

// A field that writes nothing would be missing from the saved file.
static bool objectJsonComplete(const QJsonObject &json)
{
    if (json.isEmpty())
        return false;
    // An object without a field list passes, as the missing keys read as an empty array.
    const QJsonArray fieldList =
        json.value(QLatin1String("FF")).toObject().value(QLatin1String("FL")).toArray();
    for (const QJsonValue &field : fieldList)
        if (field.toObject().isEmpty())
            return false;
    return true;
}

// Builds everything in local values and sets `document` only at the end, so a failure leaves the
// caller's document untouched. Object 0 stays added even when the save then fails.
bool omStructure::writeStructure(QJsonObject &document)
{
    ensureObjectZero();
    // The order leaves out object 0, hence the 1 taken off: three objects including it and two
    // forms need four ids. Code that adds or removes an object or form must keep objSeq in step,
    // or saving is refused.
    if (objSeq.size() != objects.size() + forms.size() - 1) {
        lastError = Str::errorSaveStructure();
        return false;
    }

    QJsonArray objectList;
    // toJson is not const and may change the object, so saving is not a pure read of the
    // structure.
    for (omObject *object : qAsConst(objects)) {
        const QJsonObject json = object->toJson();
        if (!objectJsonComplete(json)) {
            lastError = Str::errorSaveStructure();
            return false;
        }
        objectList.append(json);
    }
    QJsonArray formList;
    for (omForm *form : qAsConst(forms)) {
        const QJsonObject json = form->toJson();
        // One form or macro that writes nothing stops the whole save, as leaving it out would lose
        // it from the file.
        if (json.isEmpty()) {
            lastError = Str::errorSaveStructure();
            return false;
        }
        formList.append(json);
    }
    QJsonArray macroList;
    for (const omOperation *macro : qAsConst(macros)) {
        const QJsonObject json = macro->toJson();
        if (json.isEmpty()) {
            lastError = Str::errorSaveStructure();
            return false;
        }
        macroList.append(json);
    }

    QJsonObject out;
    out.insert(QLatin1String("ver"), formatVersion);
    out.insert(QLatin1String("pname"), projectName);
    out.insert(QLatin1String("prem"), remark);
    // Without constants the key is left out, which partsWellFormed accepts on reading.
    if (!constants.isEmpty()) {
        QJsonArray constantList;
        for (auto it = constants.cbegin(); it != constants.cend(); ++it)
            constantList.append(QJsonObject{{QLatin1String("n"), it.key()}, {QLatin1String("v"), it.value()}});
        out.insert(QLatin1String("CC"), constantList);
    }
    // The layout must match what readObjects and readMacros look for: the counter, the order as
    // text and the list itself.
    out.insert(QLatin1String("OO"), QJsonObject{{QLatin1String("nid"), nextObjId},
                                                {QLatin1String("seq"), idsText(objSeq)},
                                                {QLatin1String("OL"), objectList}});
    out.insert(QLatin1String("VF"), formList);
    out.insert(QLatin1String("MM"), QJsonObject{{QLatin1String("nid"), nextMacroId},
                                                {QLatin1String("seq"), idsText(macroSeq)},
                                                {QLatin1String("ML"), macroList}});
    document = out;
    return true;
}

// Valid JSON whose top level is, say, an array fails too, with its own wording. `document` is set
// only on success, and `error` may be null.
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

bool omStructure::readFile(const QString &path)
{
    // This comes before the file is touched, so a file that cannot be read leaves an empty
    // structure, not the previous project.
    clear();
    vekoZip::removeSaveTemporaries(path);
    QString error;
    const QByteArray bytes = vekoZip::readCompressedFile(path, &error, maxFileText);
    // Failure is told by the error text, not by empty bytes.
    if (!error.isEmpty()) {
        lastError = error;
        return false;
    }
    QJsonObject document;
    if (!parseDocument(bytes, document, &lastError))
        return false;
    const ReadStatus status = readDocument(document);
    // readDocument has cleared the project name by now, so the message takes it from the document.
    // The second version check is only there to get the version as it should be shown.
    if (status == ReadStatus::OlderVersion) {
        QString shown;
        checkVersion(document, &shown);
        lastError = upgradeMessage(document.value(QLatin1String("pname")).toString(), shown);
    } else if (status == ReadStatus::Failed) {
        // A failed read gives no reason, so a general message is set here.
        lastError = Str::dataReadError();
    }
    return status == ReadStatus::Ok;
}

bool omStructure::writeFile(const QString &path)
{
    QJsonObject document;
    if (!writeStructure(document))
        return false;
    // The limit applies to the text before compression, the same measure readFile passes on when
    // it unpacks.
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Compact);
    // Never a file that could not be read again; the one there stays.
    if (text.size() > maxFileText) {
        lastError = vekoZip::pastLimitMessage(maxFileText);
        return false;
    }
    // The line is logged before the write, so its presence does not show that the save succeeded.
    if (MainHost *host = MainHost::instance(); host && host->debugLog())
        logLine(QStringLiteral("SAVE structure"));
    return vekoZip::writeCompressedBytes(path, text, &lastError);
}
