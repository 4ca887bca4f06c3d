/*
 * Builds the request texts of a pane with a list, a card and two filter panels, and cuts the
 * answers apart again. Texts are nested by separators: sections hold parts, and a part may hold a
 * list of items. Nothing is kept here between calls; the panels, list, card and host come in as
 * arguments. A filter change first brings the other panel up to date, then resets the list's
 * paging and the card, after which a new request can be built. Answers are split into sections,
 * whose leading tag tells what they carry.
 */
#include "runtime/pane/panerequests.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/filters/filterpanelcore.h"
#include "runtime/lists/arealist.h"

#include <QMessageBox>

#include <cstring>

namespace paneRequests {

namespace {
// A key with several values gives one item for each of them, with the key repeated.
void addItems(QStringList &items, const QMultiMap<QString, QString> &table)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        items << it.key() + Str::sepPair() + it.value();
}

// The subtype is read only when both the type code and the class say string field, so a failed
// cast is never followed.
bool isPassword(const omField *field)
{
    auto *text = dynamic_cast<const omStringField *>(field);
    return field->type == Enums::FT_String && text && text->subtype == 6;
}
} // namespace

// The lower panel's items come first, then the tab's. A record to select adds one more item: for 7
// it has the key 100 and the value 7 and -1 joined by the reference separator. With -1 and two
// empty maps the result is an empty string.
QString filterPart(const QMultiMap<QString, QString> &below, const QMultiMap<QString, QString> &onTab,
                   int rIdToSel)
{
    QStringList items;
    addItems(items, below);
    addItems(items, onTab);
    if (rIdToSel != -1)
        items << QStringLiteral("100") + Str::sepPair() + QString::number(rIdToSel) + Str::sepRef()
                     + QStringLiteral("-1");
    return items.join(Str::sepList());
}


// Cuts at each "|||" and copies the pieces, so they outlive the data. For "a|b|||c" the lone bar
// is passed over and the pieces are "a|b" and "c". Of four bars in a row the first three cut and
// the fourth begins the next piece. Empty data gives one empty piece.
QList<QByteArray> sectionBytes(const QByteArray &data)
{
    // "|||" is ASCII, which no multi-byte UTF-8 character contains; the
    // scan stops at each '|' of the answer's many separators.
    QList<QByteArray> out;
    const char *begin = data.constData();
    const char *end = begin + data.size();
    const char *from = begin;
    const char *at = begin;
    // At least three bytes must be left, or reading at[1] and at[2] would run past the end.
    while ((at = static_cast<const char *>(std::memchr(at, '|', size_t(end - at)))) && end - at >= 3) {
        if (at[1] != '|') {
            at += 2;
        } else if (at[2] != '|') {
            at += 1;
        } else {
            out << QByteArray(from, int(at - from));
            at += 3;
            from = at;
        }
    }
    out << QByteArray(from, int(end - from));
    return out;
}

QStringList sections(const QByteArray &data)
{
    QStringList out;
    for (const QByteArray &section : sectionBytes(data))
        out << QString::fromUtf8(section);
    return out;
}

// A section without a parts separator has no tag and gives an empty array, which eachSection takes
// as a reason to skip it.
QByteArray sectionTag(const QByteArray &section)
{
    const int end = section.indexOf(Str::sepPartsBytes());
    return end < 0 ? QByteArray() : section.left(end);
}

// Returns the second part only: whatever follows another separator is left out. Without a further
// separator the length -1 makes mid() read to the end.
QByteArray detailValues(const QByteArray &section)
{
    const QByteArray separator = Str::sepPartsBytes();
    const int tagEnd = section.indexOf(separator);
    if (tagEnd < 0)
        return QByteArray();
    const int from = tagEnd + separator.size();
    const int end = section.indexOf(separator, from);
    return section.mid(from, end < 0 ? -1 : end - from);
}

// A panel with nothing to ask is left out, so the text has no empty section; it is empty when
// neither panel asks.
QString lookupText(const ctrlFilter &below, const ctrlFilter &onTab)
{
    QStringList texts;
    for (const ctrlFilter *panel : {&below, &onTab}) {
        const QString text = panel->filterText();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(Str::sepSections());
}

// Each section is offered to both panels, since nothing here decides whose it is. The lower panel
// is applied only after the last list is in, so it does not work with half of them.
void takeLookupAnswer(const QByteArray &data, ctrlFilter *below, ctrlFilter *onTab)
{
    for (const QString &section : sections(data)) {
        below->setLists(section.toUtf8());
        onTab->setLists(section.toUtf8());
    }
    below->apply(true);
}

// The panel that did not report is applied as well. Its items are copied first, because apply()
// may change them in place and the comparison would then find no difference.
bool applyOther(const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab)
{
    ctrlFilter *other = from == onTab ? below : onTab;
    const QMultiMap<QString, QString> before = other->filterItems;
    other->apply(false);
    return other->filterItems != before;
}

// The other panel is applied before the early return, so its own changes count even when the
// reporting panel has none. On false the list and the card are left as they were.
bool filterApplied(const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab, bool changed, bool force,
                   areaList &list, areaDetail &card)
{
    const bool otherChanged = applyOther(from, below, onTab);
    if (!changed && !otherChanged && !force)
        return false;
    // A filter used on the tab leaves the user there; one used elsewhere brings the first tab
    // forward.
    if (from != onTab)
        list.activateFirstTab();
    // The page reached under the old filter may not exist among the newly filtered rows.
    list.resetPaging();
    card.clearCard();
    return true;
}

// The record id may be empty, as in listAndCardRequest. The columns keep a fixed order: values,
// link ids, then conditions.
QString detailSection(const areaDetail &card, const QString &recId)
{
    QStringList columns = card.valueColumns.values();
    columns << card.linkIdColumns.values() << card.conditionColumns;
    return QStringList{QString::number(card.objId), QStringLiteral("D"), recId, columns.join(Str::sepList())}.join(
        Str::sepParts());
}

// Lists the link fields that have a backlink. Field 12 linking to object 5 with backlink field 30
// gives "5:30:12", or "5:30:12:1" for several records; items are joined by semicolons.
QString deleteLinkItems(const omObject *object, bool severalRecords)
{
    QStringList items;
    if (!object)
        return QString();
    for (const omField *field : object->fields) {
        auto *link = field->type == Enums::FT_Object ? dynamic_cast<const omObjLinkField *>(field) : nullptr;
        if (!link || link->backlinkFieldId == -1)
            continue;
        QString item = QStringLiteral("%1:%2:%3").arg(link->linkedObjectId).arg(link->backlinkFieldId).arg(link->id);
        if (severalRecords)
            item += QStringLiteral(":1");
        items << item;
    }
    return items.join(QLatin1Char(';'));
}

// Walks the same fields as deleteLinkItems but puts -1 in the place of the link's own id, as in
// "5:30:-1".
QString backLinkItems(const omObject *object)
{
    QStringList items;
    if (!object)
        return QString();
    for (const omField *field : object->fields) {
        auto *link = field->type == Enums::FT_Object ? dynamic_cast<const omObjLinkField *>(field) : nullptr;
        if (link && link->backlinkFieldId != -1)
            items << QStringLiteral("%1:%2:-1").arg(link->linkedObjectId).arg(link->backlinkFieldId);
    }
    return items.join(QLatin1Char(';'));
}

QString referencesWarning(const QString &question)
{
    return trText(QStringLiteral("Warning: all references on deleted record from other objects will be lost."))
           + QStringLiteral("\n") + question;
}

bool confirmRecordDeletion(MainHost *host, bool yesFirst)
{
    const QString text = referencesWarning(trText(QStringLiteral("Delete record?")));
    return host->askYesNo(trText(QStringLiteral("Record deletion")), text, yesFirst) == QMessageBox::Yes;
}

// With other than two parts the outputs stay untouched. A bad number still writes both, with 0 as
// the id, so callers may use them only on true.
bool hintOf(const QByteArray &data, int *objId, QString *text)
{
    const QStringList parts = QString::fromUtf8(data).split(Str::sepParts());
    if (parts.size() != 2)
        return false;
    bool ok = false;
    *objId = parts.first().toInt(&ok);
    *text = parts.at(1);
    return ok;
}

// An empty answer or the bare request code means the values were accepted; any other bytes are the
// refusal to show.
QString valuesRefusal(const QByteArray &data)
{
    if (data.isEmpty() || data == QByteArray::number(Enums::RC_SaveValues))
        return QString();
    return QString::fromUtf8(data);
}

// True means that a message was shown. A null host gives false even for a refusal.
bool showValuesRefusal(MainHost *host, const QByteArray &data, QWidget *parent)
{
    const QString refusal = valuesRefusal(data);
    if (refusal.isEmpty() || !host)
        return false;
    host->messageBox(refusal, 0, parent);
    return true;
}

// The wait ends first and whether or not there are panels. Either panel may be null, the host may
// not.
void takeTags(MainHost *host, const QByteArray &data, filterPanelCore *below, filterPanelCore *onTab)
{
    host->endWait();
    for (filterPanelCore *panel : {below, onTab})
        if (panel)
            panel->setTags(data);
}

// The empty last part keeps the sixth place, so the payload ends with a separator.
QByteArray deletePayload(int objId, const QString &tableName, const QString &recIds, const QString &linkItems,
                         const QString &rowText)
{
    return QStringList{QString::number(objId), tableName, recIds, linkItems, rowText, QString()}
        .join(Str::sepParts())
        .toUtf8();
}

// Password fields add no column names, so a formula that names one is reported by
// compositeWarnings as having an unknown field.
void addTemplateColumns(ExportHelper &helper, omObject *object)
{
    for (omField *column : object->fields)
        if (!isPassword(column))
            helper.columns(object->id, object->fullName(), column, QString(), QString(), -1, true, false);
}

QStringList compositeWarnings(MainHost *host, omObject *object)
{
    QStringList warnings;
    if (!host || !object)
        return warnings;
    ExportHelper helper(host);
    const QMap<QString, QString> constants = host->stringConstants();
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_Composite)) {
        // The limit is checked between fields, not between markers. A field begun with three
        // warnings still adds one for each of its unknown markers, so the list can grow well past
        // four.
        if (warnings.size() > 3)
            break;
        auto *composite = dynamic_cast<omCompositeField *>(field);
        if (!composite)
            continue;
        const QStringList markers = usefulFunctions::applyTextFunctions(composite->formula, false);
        // The helper serves each field in turn; without clearing, the column names would pile up.
        helper.clear();
        addTemplateColumns(helper, object);
        QSet<QString> names;
        for (const QString &name : qAsConst(helper.colNames))
            names.insert(name);
        for (const QString &marker : markers) {
            if (marker.isEmpty() || marker == QLatin1String("~today") || constants.contains(marker)
                || names.contains(marker))
                continue;
            // Rich text: the names are shown as written.
            warnings << trText(QStringLiteral("Composite field \"%1\" formula contains an unknown field <b>\"%2\"</b>"))
                            .arg(field->fullName().toHtmlEscaped(), marker.toHtmlEscaped());
        }
    }
    return warnings;
}

// Up to ten warnings fit the plain message box; from eleven on they go to the long message.
void showCompositeWarnings(MainHost *host, omObject *object, QWidget *parent)
{
    const QStringList warnings = compositeWarnings(host, object);
    if (warnings.isEmpty())
        return;
    const QString text = warnings.join(QStringLiteral("<br/>"));
    if (warnings.size() <= 10)
        host->messageBox(text, 1, parent);
    else
        host->longMessage(trText(QStringLiteral("Warning")), text, true, parent);
}

// The caller owns the flag. It is set even when the panels have nothing to ask, so an empty result
// can mean either that or a repeated call.
QString lookupsOnce(bool *done, const ctrlFilter &below, const ctrlFilter &onTab)
{
    if (*done)
        return QString();
    *done = true;
    return lookupText(below, onTab);
}

QString listAndCardRequest(areaList &list, const QString &table, const QString &filter, const areaDetail &card)
{
    // The columns must be prepared before the list section is built from them.
    list.prepareColumns();
    return listSection(list, table, filter) + Str::sepSections() + detailSection(card, QString());
}

// When nothing changed no request follows whose answer would end the progress display, so it is
// hidden here.
bool filterApplied(MainHost *host, const ctrlFilter *from, ctrlFilter *below, ctrlFilter *onTab, bool changed,
                   bool force, areaList &list, areaDetail &card)
{
    if (filterApplied(from, below, onTab, changed, force, list, card))
        return true;
    host->hideProgress();
    return false;
}

// Sections are taken in the order of the answer. The callback gets the section with its tag still
// in front, the form detailValues expects; the references hold only during the call.
void eachSection(const QByteArray &data,
                 const std::function<void(const QByteArray &tag, const QByteArray &section)> &take)
{
    for (const QByteArray &section : sectionBytes(data)) {
        const QByteArray tag = sectionTag(section);
        if (!tag.isEmpty())
            take(tag, section);
    }
}

} // namespace paneRequests
