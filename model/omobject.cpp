/*
 * Loads one object definition, with its fields and initial records, from JSON or the older XML,
 * and writes it as JSON. Both loaders read the object's own keys first, then the "FF" block with
 * the next field id and the fields, and last the records in "IR"; a missing or broken field block
 * ends the load before the records. Fields are built by omField::create and appended to the fields
 * list, which the writer walks in the same order. The remaining methods derive the display name,
 * the table name and the tab names from the loaded members.
 */
#include "model/omobject.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omkeys.h"

#include <QDomElement>
#include <QJsonArray>

// For both ids -1 means "not given" and becomes 1.
omObject::omObject(int id, const QString &name, int nextFieldId)
    : QObject(nullptr),
      id(id == -1 ? 1 : id),
      name(name),
      nextFieldId(nextFieldId == -1 ? 1 : nextFieldId)
{
}

// A QObject cannot be copied, so the copy is a new one without a parent, filled by assignment.
omObject::omObject(const omObject &other)
    : QObject(nullptr)
{
    *this = other;
}

omObject &omObject::operator=(const omObject &other)
{
    id = other.id;
    name = other.name;
    type = other.type;
    // The list holds pointers, so both objects refer to the same field objects afterwards, and a
    // change to a field shows in both.
    fields = other.fields;
    loadedFieldIds = other.loadedFieldIds;
    nextFieldId = other.nextFieldId;
    sortField = other.sortField;
    sortField2 = other.sortField2;
    sortAscending = other.sortAscending;
    sortAscending2 = other.sortAscending2;
    inMenu = other.inMenu;
    prefix = other.prefix;
    menuGroup = other.menuGroup;
    tabTitles = other.tabTitles;
    initialRecords = other.initialRecords;
    return *this;
}

omObject::~omObject() = default;

// Older files kept text fields as string fields of subtype 2.
static int fieldTypeOf(int type, int subtype)
{
    // Subtype 2 matters only for FT_String; any other type passes through whatever its subtype.
    // The cast gives both branches the type int.
    return type == Enums::FT_String && subtype == 2 ? int(Enums::FT_Text) : type;
}

void omObject::fromJson(const QJsonObject &json)
{
    // Keys read through omKeys keep the old member when absent, while the name and the other texts
    // below become empty.
    omKeys::read(json, QStringLiteral("id"), id);
    name = json.value(QLatin1String("n")).toString();
    omKeys::read(json, QStringLiteral("t"), type);
    omKeys::read(json, QStringLiteral("sf"), sortField);
    omKeys::read(json, QStringLiteral("sf2"), sortField2);
    // The presence of the key is the flag and its value is not looked at; toJson leaves the key
    // out for false.
    sortAscending = json.contains(QLatin1String("s"));
    sortAscending2 = json.contains(QLatin1String("s2"));
    if (json.contains(QLatin1String("lp")))
        inMenu = json.value(QLatin1String("lp")).toBool(false);
    tabTitles = json.value(QLatin1String("t_d")).toString();
    prefix = json.value(QLatin1String("pr")).toString();
    menuGroup = json.value(QLatin1String("g")).toString();

    const QJsonObject ff = json.value(QLatin1String("FF")).toObject();
    // Without "nid" neither fields nor records are read, and nextFieldId stays as it was.
    if (ff.isEmpty() || !ff.contains(QLatin1String("nid")))
        return;
    nextFieldId = omKeys::toInt(ff.value(QLatin1String("nid")));
    const QJsonArray entries = ff.value(QLatin1String("FL")).toArray();
    // Records refer to fields by id, so with an empty field list they are not read either.
    if (entries.isEmpty())
        return;
    readFieldsJson(entries);
    readRecordsJson(json.value(QLatin1String("IR")).toArray());
}

void omObject::readFieldsJson(const QJsonArray &entries)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // An entry without an id is skipped and reading goes on, whereas the XML reader stops at
        // such an entry.
        if (!entry.contains(QLatin1String("id")))
            continue;
        const int fieldType = fieldTypeOf(omKeys::toInt(entry.value(QLatin1String("t"))),
                                          omKeys::toInt(entry.value(QLatin1String("sub"))));
        const int fieldId = omKeys::toInt(entry.value(QLatin1String("id")));
        omField *created =
            omField::create(fieldType, fieldId, entry.value(QLatin1String("n")).toString());
        // A field that create does not build is left out, and the rest of the list is still read.
        if (!created)
            continue;
        omField::readCommonJson(created, entry);
        created->fromJson(entry);
        fields.append(created);
        loadedFieldIds.append(created->id);
    }
}

// Each record is an array of pairs: [{"fid":3,"val":"A"}] becomes a record with "A" under field 3.
void omObject::readRecordsJson(const QJsonArray &records)
{
    for (const QJsonValue &value : records) {
        Record record;
        for (const QJsonValue &pair : value.toArray()) {
            const QJsonObject item = pair.toObject();
            // A missing "fid", or one that is no whole number, reads as -1, and the pair is
            // dropped.
            const int fieldId = item.value(QLatin1String("fid")).toInt(-1);
            if (fieldId != -1)
                record.insert(fieldId, item.value(QLatin1String("val")).toString());
        }
        // A record whose pairs were all dropped is still added as an empty one, so the number of
        // records is kept.
        initialRecords.append(record);
    }
}

QJsonObject omObject::toJson()
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("lp"), inMenu);
    omKeys::putText(json, QStringLiteral("t_d"), tabTitles);
    omKeys::putText(json, QStringLiteral("pr"), prefix);
    omKeys::putText(json, QStringLiteral("g"), menuGroup);
    // The sort keys are nested: a direction is written only with its field, and the second field
    // only with the first. Sort field 4, ascending, with no second field gives "sf":4 and
    // "s":true.
    if (sortField != -1) {
        json.insert(QLatin1String("sf"), sortField);
        if (sortAscending)
            json.insert(QLatin1String("s"), true);
        if (sortField2 != -1) {
            json.insert(QLatin1String("sf2"), sortField2);
            if (sortAscending2)
                json.insert(QLatin1String("s2"), true);
        }
    }

    // Writing changes the object: the first value field, if there is one, gets display 1. This has
    // to happen before the loop below so that the stored field carries it.
    if (omField *main = firstValueField(this))
        main->display = 1;
    QJsonArray list;
    for (omField *f : qAsConst(fields))
        list.append(f->toJson());
    json.insert(QLatin1String("FF"), QJsonObject{{QLatin1String("nid"), nextFieldId},
                                                 {QLatin1String("FL"), list}});

    // "IR" is written only when there are records; the reader takes a missing key as an empty
    // array.
    if (!initialRecords.isEmpty()) {
        QJsonArray records;
        for (const Record &record : qAsConst(initialRecords)) {
            QJsonArray pairs;
            for (auto it = record.constBegin(); it != record.constEnd(); ++it)
                pairs.append(QJsonObject{{QLatin1String("fid"), it.key()},
                                         {QLatin1String("val"), it.value()}});
            records.append(pairs);
        }
        json.insert(QLatin1String("IR"), records);
    }
    return json;
}

// Unlike in fromJson, a missing name or other text attribute leaves its member unchanged.
void omObject::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    omKeys::read(element, QStringLiteral("id"), id);
    omKeys::read(element, QStringLiteral("n"), name);
    omKeys::read(element, QStringLiteral("sf"), sortField);
    omKeys::read(element, QStringLiteral("sf2"), sortField2);
    omKeys::read(element, QStringLiteral("t_d"), tabTitles);
    omKeys::read(element, QStringLiteral("pr"), prefix);
    omKeys::read(element, QStringLiteral("g"), menuGroup);
    // The menu flag is a number here, so "0" means false, while for "s" and "s2" below presence
    // alone counts.
    if (element.hasAttribute(QLatin1String("lp")))
        inMenu = omKeys::xmlInt(element.attribute(QLatin1String("lp"))) != 0;
    sortAscending = element.hasAttribute(QLatin1String("s"));
    sortAscending2 = element.hasAttribute(QLatin1String("s2"));
    // Without "t" the type follows from "eq_link": present gives 2, the type that tableName names
    // after two linked objects, and absent gives 1.
    if (element.hasAttribute(QLatin1String("t")))
        type = omKeys::xmlInt(element.attribute(QLatin1String("t")));
    else
        type = element.hasAttribute(QLatin1String("eq_link")) ? 2 : 1;

    const QDomElement list = element.firstChildElement(QStringLiteral("FF"));
    if (list.isNull() || !list.hasAttribute(QLatin1String("nid")))
        return;
    nextFieldId = omKeys::xmlInt(list.attribute(QLatin1String("nid")));
    // An empty field list still counts as read to its end, so its records are read here, while
    // fromJson stops at an empty list.
    if (readFieldsXml(list))
        readRecordsXml(element.firstChildElement(QStringLiteral("IR")));
}

// False when a field node without "id" ended the list: older files were cut
// there, and their records are not read either.
bool omObject::readFieldsXml(const QDomElement &list)
{
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement entry = child.toElement();
        // Also passes over comments and text between the elements, since these convert to null
        // elements without attributes.
        if (!entry.hasAttribute(QLatin1String("t")))
            continue;
        if (!entry.hasAttribute(QLatin1String("id")))
            return false;
        const int fieldType = fieldTypeOf(omKeys::xmlInt(entry.attribute(QLatin1String("t"))),
                                          omKeys::xmlInt(entry.attribute(QLatin1String("sub"))));
        const int fieldId = omKeys::xmlInt(entry.attribute(QLatin1String("id")));
        omField *created =
            omField::create(fieldType, fieldId, entry.attribute(QLatin1String("n")));
        if (!created)
            continue;
        omField::readCommonXml(created, entry);
        created->fromXml(entry);
        fields.append(created);
    }
    return true;
}

void omObject::readRecordsXml(const QDomElement &list)
{
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement entry = child.toElement();
        if (!entry.hasAttribute(QLatin1String("v")))
            continue;
        // Decoding comes first because the separators are looked for in the decoded text.
        const QString text = Enums::decodeIfBase64(entry.attribute(QLatin1String("v")));
        Record record;
        for (const QString &part : text.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
            // Only the first colon separates id and value, so a value may hold colons:
            // "3:10:30;;4:A" gives "10:30" for field 3 and "A" for field 4.
            const int colon = part.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            bool ok = false;
            const int fieldId = part.left(colon).toInt(&ok, 10);
            // A part whose id is no decimal integer is dropped, like one without a colon.
            if (ok)
                record.insert(fieldId, part.mid(colon + 1));
        }
        initialRecords.append(record);
    }
}

QString omObject::fullName() const
{
    return prefix + name;
}

QString omObject::tableName() const
{
    // Types other than 2 are named by their own id: object 12 gives "t12".
    if (type != 2)
        return QStringLiteral("t%1").arg(id);
    const QList<omField *> links = inLinkFields(this);
    // A table name needs exactly two links, both with a target set; otherwise the result is empty,
    // and callers have to expect that.
    if (links.size() != 2)
        return QString();
    // The cast relies on inLinkFields returning only omObjLinkField objects.
    int first = static_cast<const omObjLinkField *>(links.at(0))->linkedObjectId;
    int second = static_cast<const omObjLinkField *>(links.at(1))->linkedObjectId;
    if (first == -1 || second == -1)
        return QString();
    // The smaller id goes first, so the name does not depend on the order of the fields: links to
    // 7 and 3 give "t3_7", as do links to 3 and 7.
    if (second < first)
        std::swap(first, second);
    return QStringLiteral("t%1_%2").arg(first).arg(second);
}

QStringList omObject::tabNames() const
{
    QStringList names;
    // Checked apart because splitting an empty text would give one empty name instead of none.
    if (tabTitles.trimmed().isEmpty())
        return names;
    // Empty parts are kept so that each name stays at its position: "Main, ,Notes" gives three
    // names, the second one empty.
    for (const QString &part : tabTitles.split(QLatin1Char(',')))
        names.append(part.trimmed());
    return names;
}

omField *omObject::field(int fieldId) const
{
    return fieldById(this, fieldId);
}
