/*
 * Creates the editors of a filter panel, turns their contents into filter items and handles the
 * Apply, Clear and Enter actions. Derived panels call the create functions and addRow, which file
 * each row under its id in fields, rowInfo, rowOrder and editors. Applying checks the dates, lets
 * buildItems ask itemText for each row's request text, and then emits the signals. Rows behind
 * field links go through chainText, which describes the path to the final field. Object presets
 * need one more round: filterText lists the lookups and setLists stores the record ids.
 */
#include "runtime/filters/filterpanelcore.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/linkentries/omformlinknumberfilter.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "runtime/filters/filterdialogs.h"
#include "runtime/lists/projectimages.h"
#include "runtime/payloadtext.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// A chooser showing this text filters with "-1", which is different from a chooser without a
// choice.
const QString EmptyLink = QStringLiteral("« »");
// Only a rough guard while typing: it lets in "1.2.2024" and "1 Jan 2024", but also "31.02.2024",
// so validateDates still has to find out whether the day exists.
const QString DatePattern = QStringLiteral("\\d{1,4}[ /.,-]{0,1}([\\da-zA-Z]{1,3})[ /.,-]{0,1}\\d{1,4}$");
// Stands between the hops of a field-link chain; HopPieceSep stands between the pieces of one hop.
const QString HopSep = QStringLiteral("||*");
const QString HopPieceSep = QStringLiteral("||^");
// A chain longer than this has looped through its own links.
const int MaxHops = 32;

// Doubles as the validity test: an empty result means that the text is no date in the program's
// format.
QString dayNumber(const QString &text)
{
    const QDate date = QDate::fromString(text, uiPrefs::dateFormat);
    return date.isValid() ? QString::number(date.toJulianDay()) : QString();
}

} // namespace

// Adds no rows, since rowsLayout() is answered by the derived class and a virtual call from here
// would not reach it.
filterPanelCore::filterPanelCore(MainHost *mainWindow, omObject *object, const filterPanelOptions &options)
    : QWidget(mainWindow ? mainWindow->mainWidget() : nullptr)
    , mainWindow(mainWindow)
    , object(object)
    , options(options)
{
}

filterPanelCore::~filterPanelCore() = default;

// Tag fields get a key of their own, type and subtype joined, so their items stay apart from those
// of plain strings. The field must not be null.
QString filterPanelCore::itemKey(const omField *field)
{
    if (stringSubtype(field) == Enums::SS_Tags)
        return QString::number(Enums::FT_String) + Str::sepRef() + QString::number(Enums::SS_Tags);
    return QString::number(field->type);
}

// Registering an id again replaces its field and row data but keeps its place in the order.
void filterPanelCore::registerRow(int rowId, omField *field, const Row &row)
{
    fields.insert(rowId, field);
    rowInfo.insert(rowId, row);
    if (!rowOrder.contains(rowId))
        rowOrder << rowId;
}

// Pass false for fileEditor when the caller has already filed the real editors and the widget is
// just their frame, as addDateRow does; the frame would otherwise be read as an editor.
void filterPanelCore::addRow(int rowId, omField *field, QWidget *editor, const QString &label, const Row &row,
                             bool fileEditor)
{
    registerRow(rowId, field, row);
    if (fileEditor)
        editors.insert(rowId, editor);
    auto *caption = new QLabel(label, this);
    QFormLayout *layout = rowsLayout();
    // Taken before the caption goes in, because setting the caption already raises the row count.
    const int at = layout->rowCount();
    layout->setWidget(at, QFormLayout::LabelRole, caption);
    if (editor)
        layout->setWidget(at, QFormLayout::FieldRole, editor);
    // Hiding affects the display alone: the editor stays filed, so the row's preset still reaches
    // the filter items.
    if (row.placement == 2) {
        caption->hide();
        if (editor)
            editor->hide();
    }
}

QLineEdit *filterPanelCore::createLineEdit(const QString &text)
{
    auto *edit = new QLineEdit(this);
    edit->setClearButtonEnabled(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setText(text);
    // Needed for Enter to apply the filter and for the wheel option, both handled in eventFilter.
    edit->installEventFilter(this);
    return edit;
}

// Files two editors under one row id. Their object names tell them apart and lead back to the row:
// row 7 has "begin_7" and "end_7". validateDates, dateTextEdited and itemText depend on this form,
// not on the order in which editors returns them.
QWidget *filterPanelCore::addDateRow(int rowId, omField *field, const QString &label, const Row &row,
                                     const QString &begin, const QString &end)
{
    auto *frame = new QFrame(this);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto dateLine = [this, frame](const QString &name, const QString &text) {
        QLineEdit *edit = createLineEdit(text);
        edit->setParent(frame);
        edit->setObjectName(name);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(DatePattern), edit));
        // textEdited reports the user's typing and not setText, so the rewriting in validateDates
        // does not come back here.
        connect(edit, &QLineEdit::textEdited, this, &filterPanelCore::dateTextEdited);
        return edit;
    };
    QLineEdit *first = dateLine(QStringLiteral("begin_%1").arg(rowId), begin);
    auto *dash = new QLabel(QStringLiteral("-"), frame);
    dash->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    QLineEdit *last = dateLine(QStringLiteral("end_%1").arg(rowId), end);
    layout->addWidget(first);
    layout->addWidget(dash);
    layout->addWidget(last);
    layout->addStretch();
    editors.insert(rowId, first);
    editors.insert(rowId, last);
    addRow(rowId, field, frame, label, row, false);
    return frame;
}

// Rewrites each filled date in its normalized form and stops at the first problem, marking the
// editors concerned. Rows before the failing one keep their rewritten texts. An empty side is
// allowed and leaves the range open.
bool filterPanelCore::validateDates()
{
    usefulFunctions *useful = usefulFunctions::instance();
    for (int rowId : qAsConst(rowOrder)) {
        if (rowInfo.value(rowId).entryType != Enums::FT_Date)
            continue;
        QLineEdit *begin = nullptr;
        QLineEdit *end = nullptr;
        for (QWidget *widget : editors.values(rowId)) {
            auto *edit = qobject_cast<QLineEdit *>(widget);
            if (!edit)
                continue;
            if (edit->objectName().startsWith(QLatin1String("begin")))
                begin = edit;
            else
                end = edit;
            if (edit->text().isEmpty())
                continue;
            // Without the helper the text is taken as typed and has to be in the program's format
            // already.
            const QString normal = useful ? useful->normalizeDateText(edit->text()) : edit->text();
            if (dayNumber(normal).isEmpty()) {
                usefulFunctions::markInvalid(edit, true);
                return false;
            }
            edit->setText(normal);
        }
        // Both texts have passed the check above, so the day numbers are real here. From 5 January
        // 2000 (2451549) to 1 January 2000 (2451545) fails; equal days pass.
        if (begin && end && !begin->text().isEmpty() && !end->text().isEmpty()
            && dayNumber(end->text()).toLongLong() < dayNumber(begin->text()).toLongLong()) {
            usefulFunctions::markInvalid(begin, true);
            usefulFunctions::markInvalid(end, true);
            return false;
        }
    }
    return true;
}

void filterPanelCore::dateTextEdited()
{
    // The row id follows the underscore, so "end_7" gives 7. Both editors of the row are unmarked,
    // because a reversed range marks both and editing either one may cure it.
    const int rowId = sender() ? sender()->objectName().section(QLatin1Char('_'), 1, 1).toInt() : -1;
    for (QWidget *editor : editors.values(rowId))
        usefulFunctions::markInvalid(editor, false);
}

ctrlFilterStringTags *filterPanelCore::createTagEditor(omField *field, const QByteArray &requestKey)
{
    auto *tags = new ctrlFilterStringTags(mainWindow, field->name, requestKey, this);
    // The key and wheel handling has to watch the inner line edit, as that is where the user
    // types.
    tags->ui.lineEdit->installEventFilter(this);
    connect(tags, &ctrlFilterStringTags::RequestData, this, &filterPanelCore::RequestData);
    return tags;
}

// Gives 0 for null and for fields that are not strings, so it can be asked before the type is
// known.
int filterPanelCore::stringSubtype(const omField *field)
{
    return field && field->type == Enums::FT_String ? static_cast<const omStringField *>(field)->subtype : 0;
}

// Null for password fields, which get no filter; callers have to expect that.
QWidget *filterPanelCore::createStringEditor(int rowId, omField *field, const QString &text)
{
    const int subtype = stringSubtype(field);
    if (subtype == Enums::SS_Password)
        return nullptr;
    if (subtype != Enums::SS_Tags)
        return createLineEdit(text);
    // The request names the object that owns the tag field. Row 12 on the panel's object 5 gives
    // "12;5;12"; if row 12 is a field link ending at field 8 of object 9, it gives "12;9;8".
    omObject *owner = object;
    if (fieldLinkIds.contains(rowId) && object)
        finalField(object, object->field(rowId), &owner);
    return createTagEditor(
        field, QStringLiteral("%1;%2;%3").arg(rowId).arg(owner ? owner->id : -1).arg(field->id).toUtf8());
}

QComboBox *filterPanelCore::createRadioCombo(omField *field, const QString &initial)
{
    auto *radio = static_cast<omRadioField *>(field);
    auto *combo = new QComboBox(this);
    combo->setAccessibleName(QStringLiteral("combo"));
    combo->setMaxVisibleItems(50);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The empty first entry means no filter, and btnClearClicked relies on it being at index 0.
    combo->addItem(QString());
    if (radio->style == 1 && mainWindow) {
        // The icons follow the program font: a line spacing of 20 gives a side of 16 pixels.
        const int side = int(0.8 * mainWindow->programFontMetrics().lineSpacing());
        combo->setIconSize(QSize(side, side));
        const QHash<QString, QString> images = projectImages::imageFiles(projectImages::resourceFolder(mainWindow));
        for (const QString &value : qAsConst(radio->variants)) {
            const QString file = images.value(projectImages::key(value));
            // A value without an image gets the empty icon, so its text lines up with the others.
            combo->addItem(QIcon(file.isEmpty() ? QStringLiteral(":/img/img/empty16.png") : file), value);
        }
    } else {
        combo->addItems(radio->variants);
    }
    if (!initial.isEmpty()) {
        // A preset that is not among the variants leaves the empty entry selected.
        const int index = combo->findText(initial, Qt::MatchExactly);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    combo->adjustSize();
    return combo;
}

// Replaces a placeholder of the form "[U.key]", where U is Str::currentUser(), by that key's value
// from the user data. In "[U.name]" the opening part is 3 characters long and the bracket closes
// at 7, so the key is the 4 characters "name". False means that nothing was replaced and the text
// is unchanged. With userNeedsRemoteKey a local host or an unknown key also gives false; without
// it an unknown key is replaced by nothing.
bool filterPanelCore::resolveUser(QString *text) const
{
    if (options.userNeedsRemoteKey && (!mainWindow || mainWindow->isLocal()))
        return false;
    const QString open = QStringLiteral("[%1.").arg(Str::currentUser());
    const int start = text->indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return false;
    const int end = text->indexOf(QLatin1Char(']'), start + open.size());
    if (end < 0)
        return false;
    const QString key = text->mid(start + open.size(), end - start - open.size());
    const QHash<QString, QString> user = mainWindow ? mainWindow->userData() : QHash<QString, QString>();
    if (options.userNeedsRemoteKey && !user.contains(key))
        return false;
    text->replace(QStringLiteral("[%1.%2]").arg(Str::currentUser(), key), user.value(key), Qt::CaseInsensitive);
    return true;
}

// A preset is a display text, while the filter needs a record id. The chooser therefore shows the
// text at once, and a lookup item goes into linkInitItems; setLists later stores the id. Without a
// linked object the chooser stays unconnected, since there would be nothing to pick from.
ctrlObjSet *filterPanelCore::createLinkEditor(int rowId, omField *field, const QString &initial, bool withEmpty)
{
    auto *link = static_cast<omObjLinkField *>(field);
    omObject *linked = mainWindow ? mainWindow->objById(link->linkedObjectId) : nullptr;
    auto *chooser = new ctrlObjSet(this, rowId, withEmpty);
    if (!linked)
        return chooser;
    connect(chooser, &ctrlObjSet::Click, this, &filterPanelCore::objFilterClicked);
    QString text = initial;
    if (text.isEmpty())
        return chooser;
    // A preset meant for the current user is dropped when it cannot be resolved, rather than shown
    // as a raw placeholder.
    if (text.contains(Str::currentUser(), Qt::CaseInsensitive) && !resolveUser(&text))
        return chooser;
    chooser->setValue(text);
    // The item's positions are joined by ";" with no escape: a text holding
    // one would make the whole request unreadable, for every panel.
    text = payloadText::clean(text);
    if (text.isEmpty() || text.contains(QLatin1Char(';')))
        return chooser;
    // Row id, linked object, its first value field and the text: "12;4;31;Oslo" asks for the
    // record of object 4 whose field 31 holds Oslo, on behalf of row 12.
    linkInitItems << QStringList{QString::number(rowId), QString::number(linked->id),
                                 QString::number(omObject::firstValueFieldId(linked)), text}
                         .join(QLatin1Char(';'));
    return chooser;
}

// The preset is a comma-separated list; "a, b,,c" sets a, b and c, and a list of blanks sets
// nothing.
ctrlCombi *filterPanelCore::createCombiEditor(int rowId, omField *field, const QString &initial, bool logic)
{
    auto *combi = new ctrlCombi(this, rowId, static_cast<omCombiField *>(field)->variants, logic);
    QStringList values;
    for (const QString &piece : initial.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString value = piece.trimmed();
        if (!value.isEmpty())
            values << value;
    }
    if (!values.isEmpty())
        combi->SetCombination(values);
    return combi;
}

// The return value says whether the type is handled here, not whether there is an editor: password
// strings and numbers without a preset give true with a null editor. On false, *editor is left
// untouched.
bool filterPanelCore::createPlainEditor(int rowId, int type, omField *field, const omFormLinkNumberFilter *preset,
                                        QWidget **editor)
{
    switch (type) {
    case Enums::FT_String:
        *editor = createStringEditor(rowId, field, QString());
        return true;
    case Enums::FT_Number:
    case Enums::FT_Calc:
        *editor = preset ? createNumberEditor(rowId, preset->firstSign, preset->firstValue, preset->secondSign,
                                              preset->secondValue)
                         : nullptr;
        return true;
    default:
        return false;
    }
}

ctrlFilterNumber *filterPanelCore::createNumberEditor(int rowId, int firstCode, int firstNumber, int secondCode,
                                                      int secondNumber)
{
    auto *number = new ctrlFilterNumber(this, rowId, mainWindow);
    number->setConditions(firstCode, firstNumber, secondCode, secondNumber);
    return number;
}

// Follows field links until a field of another type turns up. Each hop goes through an object
// field of the current object to the linked object and then to the field shown there. finalObject
// is written on success alone, so a caller's default survives a broken or endless chain. A field
// that is no link to begin with gives null.
omField *filterPanelCore::finalField(omObject *current, omField *fieldLink, omObject **finalObject) const
{
    for (int hop = 0; hop < MaxHops && current && fieldLink && fieldLink->type == Enums::FT_FieldLink; ++hop) {
        auto *flink = static_cast<omFieldLinkField *>(fieldLink);
        omField *link = current->field(flink->linkFieldId);
        if (!link || link->type != Enums::FT_Object || !mainWindow)
            return nullptr;
        current = mainWindow->objById(static_cast<omObjLinkField *>(link)->linkedObjectId);
        fieldLink = current ? current->field(flink->shownFieldId) : nullptr;
        if (fieldLink && fieldLink->type != Enums::FT_FieldLink) {
            if (finalObject)
                *finalObject = current;
            return fieldLink;
        }
    }
    return nullptr;
}

// Writes each hop as five pieces: link field, linked object, shown field, that field's type and a
// text. For a link through field 5 to field 8 of object 3 they are 5, 3, 8, the type and the
// filter text. Hops that lead to a further link leave the text empty and recurse; the last hop
// carries it. If it is empty, the whole chain is empty and the row does not filter.
QString filterPanelCore::chainText(int rowId, omObject *current, omField *fieldLink, const QString &chain) const
{
    // The chain carries the hops so far, so counting its separators ends the recursion when links
    // lead back to each other.
    if (!current || !mainWindow || chain.count(HopSep) >= MaxHops)
        return QString();
    auto *flink = static_cast<omFieldLinkField *>(fieldLink);
    omField *link = current->field(flink->linkFieldId);
    if (!link || link->type != Enums::FT_Object)
        return QString();
    omObject *linked = mainWindow->objById(static_cast<omObjLinkField *>(link)->linkedObjectId);
    omField *target = linked ? linked->field(flink->shownFieldId) : nullptr;
    if (!target)
        return QString();
    const QString start = chain.isEmpty() ? QString() : chain + HopSep;
    QStringList hop{QString::number(link->id), QString::number(linked->id), QString::number(target->id),
                    QString::number(target->type)};
    if (target->type == Enums::FT_FieldLink) {
        hop << QString();
        return chainText(rowId, linked, target, start + hop.join(HopPieceSep));
    }
    // Reads the same row's editor, now by the type of the final field.
    const QString text = itemText(rowId, linked, target, true, QString());
    if (text.isEmpty())
        return QString();
    hop << text;
    return start + hop.join(HopPieceSep);
}

// The field's type, not the row's entry type, picks the branch. A link field in request form goes
// to chainText, which calls back here with the final field. An empty result in request form means
// that the row has no condition, and buildItems leaves it out. The text form is meant for
// filterValues and mostly keeps what the user sees.
QString filterPanelCore::itemText(int rowId, omObject *current, omField *field, bool requestForm,
                                  const QString &chain) const
{
    const QList<QWidget *> widgets = editors.values(rowId);
    QWidget *editor = widgets.value(0);
    if (!field || !editor)
        return QString();
    const auto typed = [requestForm](const QString &text) {
        return requestForm ? payloadText::clean(text) : text;
    };
    switch (field->type) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(editor))
            return typed(tags->tagsText().toUpper());
        // Requests carry the text in upper case and the text form keeps the typed case; tags are
        // in upper case in both forms.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            return requestForm ? payloadText::clean(edit->text().toUpper()) : edit->text();
        return QString();
    case Enums::FT_Number:
    case Enums::FT_Calc:
        if (auto *number = qobject_cast<ctrlFilterNumber *>(editor)) {
            const QString first = number->firstCondition(requestForm);
            const QString second = number->secondCondition(requestForm);
            if (first.isEmpty() && second.isEmpty())
                return QString();
            // The separator stays even with one condition, so the position tells which it is:
            // ">=10;<20" has both, ";<20" just the second.
            return first + QLatin1Char(';') + second;
        }
        return QString();
    case Enums::FT_Date: {
        QString begin;
        QString end;
        for (QWidget *widget : widgets) {
            auto *edit = qobject_cast<QLineEdit *>(widget);
            if (!edit)
                continue;
            // A text that is no date becomes empty in a request; btnApplyClicked has validated the
            // texts before it gets this far.
            const QString value = requestForm ? dayNumber(edit->text()) : edit->text();
            if (edit->objectName().startsWith(QLatin1String("begin")))
                begin = value;
            else if (edit->objectName().startsWith(QLatin1String("end")))
                end = value;
        }
        // A range with one open end still filters: from 1 January 2000 on gives "2451545;", or
        // "2451545;;;" with the day and month positions.
        if (requestForm && begin.isEmpty() && end.isEmpty())
            return QString();
        // The day and month positions stay empty: the panels have no such editors.
        if (options.dateDayMonthParts)
            return QStringList{begin, end, QString(), QString()}.join(QLatin1Char(';'));
        return begin + QLatin1Char(';') + end;
    }
    case Enums::FT_Radio:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            return typed(combo->currentText());
        return QString();
    case Enums::FT_Object:
        if (auto *chooser = qobject_cast<ctrlObjSet *>(editor)) {
            // Behind a field link the text form gives the displayed name; a direct link gives the
            // record id in both forms.
            if (!requestForm && fieldLinkIds.contains(rowId))
                return chooser->text;
            // Comes before the id test, so that asking for records without a link gives "-1",
            // while a chooser with nothing chosen gives an empty text.
            if (chooser->text == EmptyLink)
                return QStringLiteral("-1");
            if (chooser->recordId != -1)
                return QString::number(chooser->recordId);
        }
        return QString();
    case Enums::FT_Combi:
        if (auto *combi = qobject_cast<ctrlCombi *>(editor)) {
            if (!requestForm)
                return combi->displayText();
            const QString value = payloadText::clean(combi->value());
            if (value.isEmpty())
                return QString();
            // The leading 1 or 0 is the field's logic setting, which addFilterRow stored in the
            // row.
            return QString::number(rowInfo.value(rowId).logic ? 1 : 0) + Str::sepSub() + value;
        }
        return QString();
    case Enums::FT_FieldLink:
        return requestForm ? chainText(rowId, current, field, chain) : QString();
    default:
        return QString();
    }
}

// Rebuilds all items from the editors and reports whether they differ from the previous set. Rows
// without a condition are left out.
bool filterPanelCore::buildItems()
{
    const QMultiMap<QString, QString> previous = filterItems;
    filterItems.clear();
    for (int rowId : qAsConst(rowOrder)) {
        if (!editors.contains(rowId))
            continue;
        // For a linked row the link field itself is needed, so that itemText writes the chain;
        // fields holds the final field instead.
        omField *field = fieldLinkIds.contains(rowId) && object ? object->field(rowId) : fields.value(rowId);
        if (!field)
            continue;
        const QString text = itemText(rowId, object, field, true, QString());
        if (text.isEmpty())
            continue;
        // One arg() call fills all the places together, so a "%1" typed by the user stays as it
        // is.
        filterItems.insert(itemKey(field), Str::fmtPair().arg(Str::sepRef(), QString::number(rowId), text));
    }
    return filterItems != previous;
}

// The items are built first, so receivers of either signal find them up to date. emitChanged alone
// decides on FilterChanged; the comparison made by buildItems plays no part.
void filterPanelCore::apply(bool emitChanged)
{
    buildItems();
    if (emitChanged)
        emit FilterChanged();
    emit ApplyClicked();
}

// Includes rows with nothing entered, unlike buildItems, and uses the final field of linked rows,
// so a value comes without its chain.
QMap<int, QString> filterPanelCore::filterValues() const
{
    QMap<int, QString> values;
    for (int rowId : rowOrder) {
        if (editors.contains(rowId))
            values.insert(rowId, itemText(rowId, object, fields.value(rowId), false, QString()));
    }
    return values;
}

// Gives the pending lookups of link presets collected by createLinkEditor, not the filter items.
QString filterPanelCore::filterText() const
{
    return linkInitItems.join(Str::sepParts());
}

// Each piece pairs a row id with a record id: "12||:345" gives the chooser of row 12 the record
// 345. A malformed piece is skipped and the others still count. The filter items are not rebuilt
// here, so the caller has to apply afterwards.
void filterPanelCore::setLists(const QByteArray &answer)
{
    for (const QByteArray &piece : usefulFunctions::splitBytes(answer, Str::sepParts().toUtf8())) {
        const QStringList parts = QString::fromUtf8(piece).split(Str::sepList(), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        bool idOk = false;
        bool recOk = false;
        const int rowId = parts.at(0).toInt(&idOk);
        int recId = parts.at(1).toInt(&recOk);
        if (!idOk)
            continue;
        // Depending on the option, a record id that is no number either counts as 0 or leaves the
        // chooser as it was.
        if (!recOk) {
            if (!options.listsNonNumberAsZero)
                continue;
            recId = 0;
        }
        if (!editors.contains(rowId) || rowInfo.value(rowId).entryType != Enums::FT_Object)
            continue;
        if (auto *chooser = qobject_cast<ctrlObjSet *>(editors.value(rowId)))
            chooser->recordId = recId;
    }
}

// Expects exactly two pieces, the row id and the tag list; the list is passed on unsplit, as the
// editor splits it. Other answers are ignored.
void filterPanelCore::setTags(const QByteArray &answer)
{
    const QList<QByteArray> pieces = usefulFunctions::splitBytes(answer, Str::sepParts().toUtf8());
    if (pieces.size() != 2)
        return;
    bool ok = false;
    const int rowId = pieces.at(0).toInt(&ok);
    if (!ok)
        return;
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(editors.value(rowId)))
        tags->setTags(QString::fromUtf8(pieces.at(1)));
}

// The two modes can differ: a panel with nothing but hidden rows has editors yet is empty by
// layout, and widgets outside the registry count by layout alone.
bool filterPanelCore::isEmpty(bool byLayout) const
{
    if (!byLayout)
        return editors.isEmpty();
    const QFormLayout *layout = rowsLayout();
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // isHidden, not isVisible: before the panel is shown its children are all invisible,
        // though not hidden.
        if (item && item->widget() && !item->widget()->isHidden())
            return false;
    }
    return true;
}

// A date that fails validation stops the apply, so the previous filter items stay in force.
void filterPanelCore::btnApplyClicked()
{
    if (!validateDates())
        return;
    apply(true);
}

// Empties the editors without applying; the filter items change at the next apply.
void filterPanelCore::btnClearClicked()
{
    for (int rowId : qAsConst(rowOrder)) {
        // Hidden rows filter with their presets for the panel's whole life.
        if (rowInfo.value(rowId).placement == 2)
            continue;
        // Goes through all editors of the row, as a date row has two.
        for (QWidget *editor : editors.values(rowId)) {
            if (auto *tags = qobject_cast<ctrlFilterStringTags *>(editor))
                tags->clear();
            else if (auto *edit = qobject_cast<QLineEdit *>(editor))
                edit->clear();
            else if (auto *combo = qobject_cast<QComboBox *>(editor))
                combo->setCurrentIndex(0);
            else if (auto *chooser = qobject_cast<ctrlObjSet *>(editor))
                chooser->Clear();
            else if (auto *combi = qobject_cast<ctrlCombi *>(editor))
                combi->clear();
            else if (auto *number = qobject_cast<ctrlFilterNumber *>(editor))
                number->clear();
        }
    }
}

void filterPanelCore::objFilterClicked()
{
    auto *chooser = qobject_cast<ctrlObjSet *>(sender());
    if (!chooser || !mainWindow)
        return;
    const int sn = chooser->sn;
    const omField *field = fields.value(sn);
    if (!editors.contains(sn) || !field || field->type != Enums::FT_Object)
        return;
    openRecordPicker(chooser);
}

// Runs the picker over the linked object for one chooser. fields holds the final field, so a row
// behind a field link picks from the object at the end of the link. Without a maker or a linked
// object nothing happens.
void filterPanelCore::openRecordPicker(ctrlObjSet *chooser)
{
    const int sn = chooser->sn;
    const omField *field = fields.value(sn);
    if (!mainWindow || !field || field->type != Enums::FT_Object)
        return;
    omObject *linked = mainWindow->objById(static_cast<const omObjLinkField *>(field)->linkedObjectId);
    if (!linked)
        return;
    const auto &make = filterDialogs::current().makePicker;
    filterRecordPicker *picker = make ? make(mainWindow, sn, linked, chooser->recordId, this) : nullptr;
    if (!picker)
        return;
    const QString name = QStringLiteral("formSelect_%1").arg(linked->id);
    if (options.namedPicker)
        picker->setObjectName(name);
    if (QDialog *dialog = picker->dialog()) {
        if (options.namedPicker)
            dialog->setObjectName(name);
        mainWindow->trackDialog(dialog);
    }
    // Connected before loadData, as a request emitted while loading would otherwise be lost.
    connect(picker, &filterRecordPicker::RequestData, this, &filterPanelCore::RequestData);
    connect(picker, &filterRecordPicker::SelectOne, this, &filterPanelCore::linkObjSelect);
    picker->loadData(chooser->recordId);
    picker->run();
    picker->deleteLater();
}

void filterPanelCore::linkObjSelect(int sn, int recId, const QString &displayName)
{
    if (!editors.contains(sn))
        return;
    // Sets the id for the request together with the name for display; the filter itself waits for
    // the next apply.
    if (auto *chooser = qobject_cast<ctrlObjSet *>(editors.value(sn))) {
        chooser->recordId = recId;
        chooser->setValue(displayName);
    }
}

void filterPanelCore::setupButtons(QToolButton *apply, QToolButton *clear)
{
    applyButton = apply;
    clearButton = clear;
    apply->setText(trText(QStringLiteral("Apply")));
    clear->setText(trText(QStringLiteral("Clear")));
    apply->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/ok.png"));
    clear->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    styleButtons();
    connect(apply, &QToolButton::clicked, this, &filterPanelCore::btnApplyClicked);
    connect(clear, &QToolButton::clicked, this, &filterPanelCore::btnClearClicked);
}

// Can be called again later, and does nothing until setupButtons has stored both buttons.
void filterPanelCore::styleButtons()
{
    usefulFunctions *useful = usefulFunctions::instance();
    if (useful && applyButton && clearButton)
        useful->styleToolButtons(QList<QToolButton *>{applyButton, clearButton}, false);
}

// For panels that are to show everything: without scroll bars the area takes its size from its
// contents.
void filterPanelCore::fixScrollArea(QScrollArea *area, QWidget *contents)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    area->setWidgetResizable(true);
    contents->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void filterPanelCore::setUpFrame(QLayout *main, int placement, bool scrollable, QScrollArea *area, QWidget *contents)
{
    if (placement == 3)
        main->setContentsMargins(9, 9, 9, 9);
    if (!scrollable)
        fixScrollArea(area, contents);
}

// A single row needs no scrolling, so the area follows its contents and is not remembered.
// Otherwise it is stored and watched, which switches on the width correction in eventFilter.
void filterPanelCore::settleScrollArea(QScrollArea *area, QWidget *contents, bool singleRow)
{
    if (singleRow) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        return;
    }
    scrollArea = area;
    scrollContents = contents;
    area->installEventFilter(this);
}

void filterPanelCore::fitHeights(QWidget *buttonBar, QScrollArea *area, QWidget *contents, int extraMinimum)
{
    const int rowHeight = uiPrefs::rowHeight;
    if (applyButton)
        buttonBar->setFixedHeight(applyButton->height());
    contents->setMinimumHeight(rowHeight);
    area->setMinimumHeight(rowHeight);
    contents->adjustSize();
    // With a button bar of 24, contents of 120, a row height of 24 and 26 extra, the panel may be
    // at most 153 high and at least 74.
    setMaximumHeight(buttonBar->height() + 9 + contents->height());
    setMinimumHeight(buttonBar->height() + rowHeight + extraMinimum);
    // Setting the same size would send no resize event; growing by one pixel and going back does,
    // so the layout and the width correction run again.
    const QSize size = area->size();
    area->resize(size.width() + 1, size.height() + 1);
    area->resize(size);
}

// Enter applies either on the press or on the release, depending on applyOnEnterPress. In press
// mode the key is consumed.
bool filterPanelCore::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (options.applyOnEnterPress && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The counter stops at 255 instead of running on.
            if (enterCount < 255)
                ++enterCount;
            btnApplyClicked();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // In press mode the filter was already applied, so the release must not apply it a second
        // time.
        if (options.applyOnEnterPress)
            break;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // Applied on the release; the key still reaches the editor. A release
        // the editor ignored climbs to the scroll area: one apply is enough.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !keyEvent->isAutoRepeat() && watched != scrollArea)
            btnApplyClicked();
        break;
    }
    case QEvent::Wheel:
        // Consumed here, so turning the wheel over a date editor cannot change its value
        // unnoticed.
        if (options.swallowWheel && (qobject_cast<QLineEdit *>(watched) || qobject_cast<QDateEdit *>(watched)))
            return true;
        break;
    case QEvent::Resize:
        // Waits 10 ms, because the scroll bar's visibility can still change while the resize is
        // being handled.
        if (scrollArea && watched == scrollArea)
            QTimer::singleShot(10, this, &filterPanelCore::fixScrollContentsWidth);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Fits the contents beside the scroll bar: an area 300 wide with a visible bar of 16 gives 282,
// without a bar the full 300.
void filterPanelCore::fixScrollContentsWidth()
{
    if (!scrollArea || !scrollContents)
        return;
    QScrollBar *bar = scrollArea->verticalScrollBar();
    const int less = bar && bar->isVisible() ? bar->width() + 2 : 0;
    scrollContents->setFixedWidth(scrollArea->width() - less);
}
