/*
 * Lists what a record template can use: the object's fields, the constants, and sample calls of
 * the number and date functions. The field list is gathered recursively through object links, and
 * visitedObjects holds the chain of objects being walked at that moment. The same content then
 * goes out either as running text or as rows of two cells, the latter through a writer that hides
 * which spreadsheet program is behind it.
 */
#include "documents/templates/templaterecordsection.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "documents/templates/templatecells.h"
#include "documents/templates/templatemarkers.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

namespace {

QString shownName(const QString &entry)
{
    return entry.left(entry.size() - 1);
}

// The first field of the type, the example of the function lines; calculated
// fields never count.
const omField *exampleField(const omObject *object, int type)
{
    const QList<omField *> fields = omObject::fieldsOfType(object, type);
    return fields.isEmpty() ? nullptr : fields.first();
}

} // namespace

templateRecordSection::templateRecordSection(MainHost *mainHost, omObject *obj) : host(mainHost), object(obj) {}

// Entries keep their opening parenthesis, which shownName() cuts off before writing. Names
// differing only in case, such as "NumW(" and "numW(", are separate entries and both are written.
QStringList templateRecordSection::numberFunctions()
{
    return {QStringLiteral("NumW("),   QStringLiteral("numW("),   QStringLiteral("NumW2("), QStringLiteral("numW2("),
            QStringLiteral("Group("),  QStringLiteral("Money("),  QStringLiteral("MoneyW("), QStringLiteral("moneyW("),
            QStringLiteral("MoneyW2("), QStringLiteral("moneyW2(")};
}

QStringList templateRecordSection::textDateFunctions()
{
    return {QStringLiteral("Date("),  QStringLiteral("DateW2("), QStringLiteral("Day("),
            QStringLiteral("Month("), QStringLiteral("Year("), QStringLiteral("MonthW("), QStringLiteral("monthW2(")};
}

// The text list without "DateW2(".
QStringList templateRecordSection::cellDateFunctions()
{
    return {QStringLiteral("Date("), QStringLiteral("Day("),    QStringLiteral("Month("),
            QStringLiteral("Year("), QStringLiteral("MonthW("), QStringLiteral("monthW2(")};
}

// Does nothing but end the host's progress; the writing loops call it repeatedly, and without a
// host it has no effect.
void templateRecordSection::processEvents() const
{
    if (host)
        host->endProgress();
}

QStringList templateRecordSection::constantNames() const
{
    return host ? host->stringConstants().keys() : QStringList();
}

// Returns caption and marker pairs, captions built from plain names and markers from full names. A
// parent id of -1 means the outermost call; the recursion passes the id of the object that holds
// the link.
QList<templateRecordSection::placeholder> templateRecordSection::objectFieldPlaceholders(omObject *listed,
                                                                                         int parentObjectId)
{
    QList<placeholder> pairs;
    if (!listed)
        return pairs;
    // Only the outermost call starts a new chain, so nothing is carried over from an earlier
    // listing. Resetting it deeper down would lose the ancestors and let circular links recurse
    // without end.
    if (parentObjectId == -1)
        visitedObjects = QStringList{listed->fullName()};
    for (const omField *field : qAsConst(listed->fields)) {
        if (!omField::isExportable(field->type))
            continue;
        // Field links are listed for the outermost object only, not for objects reached through a
        // link.
        if (field->type == Enums::FT_FieldLink && parentObjectId != -1)
            continue;
        if (field->type != Enums::FT_Object) {
            pairs.append({field->name, field->fullName()});
            continue;
        }
        const auto *link = static_cast<const omObjLinkField *>(field);
        omObject *target = host ? host->objById(link->linkedObjectId) : nullptr;
        // A link whose target is missing or has no value field is left out entirely, including the
        // target's other fields.
        if (!target || omObject::firstValueFieldId(target) == -1)
            continue;
        // A link back into the chain (or to the object itself) is skipped
        // and the listing goes on with the next field.
        if (visitedObjects.contains(target->fullName()))
            continue;
        // Added before the recursion and removed right after it, so the list holds the current
        // chain and not everything seen so far. If Buyer and Seller both link to Person, Person's
        // fields appear under each, while a link from Person back to the starting object is
        // skipped.
        visitedObjects.append(target->fullName());
        const QList<placeholder> inner = objectFieldPlaceholders(target, listed->id);
        visitedObjects.removeLast();
        // Each level puts its own link name in front, so a path grows from the inside out: "Name"
        // becomes "City.Name", then "Buyer.City.Name".
        for (const placeholder &pair : inner)
            pairs.append({field->name + QLatin1Char('.') + pair.caption,
                          field->fullName() + QLatin1Char('.') + pair.marker});
    }
    return pairs;
}

// Every line begins with its line break, so the text can be appended directly to what precedes it,
// and it is empty when there is nothing to list.
QString templateRecordSection::constantsAndFunctionsText(bool withFunctions)
{
    QString text;
    for (const placeholder &pair : objectFieldPlaceholders(object, -1))
        text += QStringLiteral("\n%1 - [%2]").arg(pair.caption, pair.marker);
    const QStringList constants = constantNames();
    if (!constants.isEmpty()) {
        text += templateMarkers::textHeading(QStringLiteral("Constants"));
        for (const QString &name : constants)
            text += QStringLiteral("\n%1: [%1]").arg(name);
    }
    if (!withFunctions || !object)
        return text;
    const struct {
        int type;
        const char *heading;
        QStringList entries;
    } sections[] = {{Enums::FT_Number, "Functions for number", numberFunctions()},
                    {Enums::FT_Date, "Functions for date", textDateFunctions()}};
    // An object without a field of the type gets neither the heading nor the lines, since there is
    // no field to show the functions with.
    for (const auto &section : sections) {
        const omField *example = exampleField(object, section.type);
        if (!example)
            continue;
        processEvents();
        text += templateMarkers::textHeading(QString::fromLatin1(section.heading));
        // The example names its field by the full name, as every marker does.
        const QString argument = QStringLiteral("(%1)").arg(example->fullName());
        // With a number field Price, the entry "NumW(" gives "NumW - [NumW(Price)]".
        for (const QString &entry : section.entries)
            text += QStringLiteral("\n%1 - [%1%2]").arg(shownName(entry), argument);
    }
    return text;
}

// Captions go to column 1 and markers to column 2. The returned row is the first one after the
// last row written, or firstRow itself when nothing was written.
int templateRecordSection::writeCells(const templateCells::writer &write, int firstRow)
{
    int row = firstRow;
    for (const placeholder &pair : objectFieldPlaceholders(object, -1)) {
        processEvents();
        write(row, 1, pair.caption);
        write(row, 2, templateMarkers::value(pair.marker));
        ++row;
    }
    const QStringList constants = constantNames();
    if (!constants.isEmpty()) {
        processEvents();
        // Leaves one row blank before the heading. With firstRow 3 and two fields, rows 3 and 4
        // are filled, 5 stays blank, the heading stands in 6 and the first constant in 7.
        write(row + 1, 1, trText(QStringLiteral("Constants")));
        row += 2;
        for (const QString &name : constants) {
            write(row, 1, name);
            write(row, 2, templateMarkers::value(name));
            ++row;
        }
    }
    if (!object)
        return row;
    const struct {
        int type;
        const char *heading;
        QStringList entries;
    } sections[] = {{Enums::FT_Number, "Functions for number", numberFunctions()},
                    {Enums::FT_Date, "Functions for date", cellDateFunctions()}};
    for (const auto &section : sections) {
        const omField *example = exampleField(object, section.type);
        if (!example)
            continue;
        processEvents();
        // Same spacing as for the constants: two of them in rows 7 and 8 put this heading in 10
        // and its first function in 11. A skipped section leaves the row unchanged, so no gap
        // appears.
        write(row + 1, 1, trText(QString::fromLatin1(section.heading)));
        row += 2;
        for (const QString &entry : section.entries) {
            write(row, 1, shownName(entry));
            write(row, 2, QStringLiteral("[%1(%2)]").arg(shownName(entry), example->fullName()));
            ++row;
        }
    }
    return row;
}

int templateRecordSection::writeExcelRecordSection(const officeObject &sheet, int firstRow)
{
    // Only the writer differs between the two programs; the layout and the returned row come from
    // writeCells(), so a change there affects both.
    return writeCells(templateCells::excel(sheet), firstRow);
}

int templateRecordSection::writeCalcRecordSection(UnoCalc *calc, int firstRow)
{
    return writeCells(templateCells::calc(calc), firstRow);
}
