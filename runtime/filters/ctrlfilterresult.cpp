/*
 * Builds the filter panel of a result form and reads its date editors; collecting, checking and
 * applying the filter rows is inherited from filterPanelCore. The constructor works in a fixed
 * order: buttons, date rows with an optional separator, one row per matching form entry, then a
 * first build of the filter items. Rows are keyed by the id of the form's own entry, even when a
 * field link leads to another object's field. The date editors stay outside the row registry, so
 * dateText, periodRequestText and periodTexts read them directly.
 */
#include "runtime/filters/ctrlfilterresult.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/filters/ctrlfilterstringtags.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QComboBox>
#include <QLineEdit>

namespace {

filterPanelOptions resultOptions()
{
    filterPanelOptions options;
    options.swallowWheel = true;
    return options;
}

// Points into the entry, so the result is valid as long as the form keeps that entry. Null for
// other entry types, and createPlainEditor then makes no number editor.
const omFormLinkNumberFilter *numberFilter(omFormResField *entry)
{
    if (auto *number = dynamic_cast<omFormResNumberField *>(entry))
        return &number->numbers.numberFilter;
    if (auto *calc = dynamic_cast<omFormResCalcField *>(entry))
        return &calc->numbers.numberFilter;
    return nullptr;
}

// The entry that decides a row: a field link's inner entry; null without one.
omFormResField *rowEntryOf(omFormResField *entry)
{
    if (entry && entry->type == Enums::FT_FieldLink) {
        auto *flink = dynamic_cast<omFormResFLinkField *>(entry);
        return flink ? flink->inner().data() : nullptr;
    }
    return entry;
}

} // namespace

// A null host or form gives the base a null object and the panel no filter rows. setupUi has to
// run before rows are added, because rowsLayout() hands out ui.scrollLayout.
ctrlFilterResult::ctrlFilterResult(MainHost *mainWindow, omFormRes *form, int placement, bool showHidden)
    : filterPanelCore(mainWindow, mainWindow && form ? mainWindow->objById(form->objId) : nullptr, resultOptions())
    , form(form)
    , placement(placement)
    , showHidden(showHidden)
{
    ui.setupUi(this);
    setupButtons(ui.btn_Apply, ui.btn_Clear);

    if (placement == 1 && form)
        addDateRows(separatorWanted());
    if (form && object) {
        for (const omFormResField::Ptr &entry : qAsConst(form->fields)) {
            omField *field = entry ? object->field(entry->id) : nullptr;
            if (!field)
                continue;
            // For a field link the inner entry decides placement, type and preset and the target
            // field shapes the editor, while the row keeps the outer entry's id and the outer
            // field's name.
            omFormResField *rowEntry = entry.data();
            omField *rowField = field;
            if (entry->type == Enums::FT_FieldLink) {
                rowEntry = rowEntryOf(entry.data());
                omField *target = rowEntry && mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
                if (!target)
                    continue;
                // Must be noted before addFilterRow: createStringEditor looks the id up to find
                // the object that owns a linked tag field.
                fieldLinkIds << entry->id;
                rowField = target;
            }
            // With placement 1 and showHidden, entries with filter 1 and 2 qualify and one with
            // filter 3 does not; addRow then hides the rows of 2.
            if (rowEntry->filter == placement || (showHidden && rowEntry->filter == 2))
                addFilterRow(entry->id, rowEntry, rowField, field->name);
        }
    }
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->guardWheel(ui.scrollLayout);
    // Presets of object links still lack their record ids, which setLists delivers, so a panel
    // with such presets does not build its items here.
    if (linkInitItems.isEmpty())
        apply(false);

    // Counts rows, not widgets; the date rows are not in editors and do not count.
    settleScrollArea(ui.scrollArea, ui.scrollWidgetContents, editors.uniqueKeys().size() == 1);
}

ctrlFilterResult::~ctrlFilterResult() = default;

// Runs before the filter rows exist, so it looks ahead for an entry of this placement. Hidden rows
// taken in through showHidden do not count, as the line would then separate nothing visible. A
// non-null object implies a non-null form, since the constructor finds the object through the
// form.
bool ctrlFilterResult::separatorWanted() const
{
    if (!object)
        return false;
    for (const omFormResField::Ptr &entry : qAsConst(form->fields)) {
        if (!entry || !object->field(entry->id))
            continue;
        const omFormResField *rowEntry = rowEntryOf(entry.data());
        if (rowEntry && rowEntry->filter == placement)
            return true;
    }
    return false;
}

void ctrlFilterResult::addDateRows(bool separator)
{
    QFormLayout *layout = ui.scrollLayout;
    const auto dateRow = [this, layout](const QString &caption, QDateEdit *edit) {
        // Taken once: setting the label adds the row, so a second rowCount() would put the editor
        // one row lower.
        const int at = layout->rowCount();
        layout->setWidget(at, QFormLayout::LabelRole, createLabel(caption));
        layout->setWidget(at, QFormLayout::FieldRole, edit);
    };
    if (form->resultType == 2) {
        dateEdit = createDateEditor();
        dateRow(trText(QStringLiteral("Date")), dateEdit);
    } else if (form->resultType == 3) {
        startEdit = createDateEditor();
        endEdit = createDateEditor();
        dateRow(trText(QStringLiteral("Start")), startEdit);
        dateRow(trText(QStringLiteral("End")), endEdit);
    } else {
        return;
    }
    if (separator)
        layout->setWidget(layout->rowCount(), QFormLayout::SpanningRole, createLabel(QStringLiteral("---")));
}

QDateEdit *ctrlFilterResult::createDateEditor()
{
    auto *edit = new QDateEdit(QDate::currentDate(), this);
    edit->setDisplayFormat(uiPrefs::dateFormat);
    edit->setCalendarPopup(true);
    if (QCalendarWidget *calendar = edit->calendarWidget()) {
        calendar->setLocale(Enums::interfaceLocale());
        // Comes after setLocale, because a locale change sets the calendar's first day to that of
        // the locale.
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(true);
    }
    if (mainWindow)
        edit->setFixedWidth(mainWindow->dateEditWidth(true));
    edit->setSizePolicy(QSizePolicy::Fixed, edit->sizePolicy().verticalPolicy());
    edit->setStyleSheet(QStringLiteral("QDateEdit::drop-down {  border-right: 1px solid #66666666;   }"));
    // Lets the inherited eventFilter apply on Enter and swallow the wheel, which would otherwise
    // step the date.
    edit->installEventFilter(this);
    return edit;
}

QWidget *ctrlFilterResult::createLabel(const QString &text)
{
    if (text == QLatin1String("---")) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("sep"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    auto *label = new QLabel(text, this);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

// The entry's type picks the editor; for object and combi entries the field's type is checked too,
// as the field is cast to match. An early return registers nothing, so the row is absent from both
// the layout and the items.
void ctrlFilterResult::addFilterRow(int rowId, omFormResField *entry, omField *field, const QString &label)
{
    Row row{entry->filter, entry->type};
    QWidget *editor = nullptr;
    switch (entry->type) {
    case Enums::FT_Composite:
        editor = createLineEdit(QString());
        break;
    case Enums::FT_Radio: {
        auto *radio = dynamic_cast<omFormResRadioField *>(entry);
        editor = createRadioCombo(field, radio ? radio->filterInitial : QString());
        break;
    }
    case Enums::FT_Object: {
        if (field->type != Enums::FT_Object || !mainWindow
            || !mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId))
            return;
        auto *link = dynamic_cast<omFormResObjField *>(entry);
        editor = createLinkEditor(rowId, field, link ? link->filterInitial : QString(), true);
        break;
    }
    case Enums::FT_Combi: {
        auto *combi = dynamic_cast<omFormResCombiField *>(entry);
        if (field->type != Enums::FT_Combi)
            return;
        // Kept in the row as well, because itemText puts it in front of the combination in
        // requests.
        row.logic = static_cast<omCombiField *>(field)->logic;
        editor = createCombiEditor(rowId, field, combi ? combi->filterInitial : QString(), row.logic);
        break;
    }
    default: // String, Number and Calculated, as every form has them
        // A handled type can still come back without an editor, as password fields do, so both
        // results are tested.
        if (!createPlainEditor(rowId, entry->type, field, numberFilter(entry), &editor) || !editor)
            return;
        break;
    }
    formEntries.insert(rowId, entry);
    addRow(rowId, field, editor, label, row);
}

// As a day number, 1 January 2000 gives "2451545".
QString ctrlFilterResult::dateText(bool asDayNumber) const
{
    if (!dateEdit)
        return QString();
    const QDate date = dateEdit->date();
    return asDayNumber ? QString::number(date.toJulianDay()) : date.toString(uiPrefs::dateFormat);
}

// The period from 1 to 31 January 2000 gives "2451545:2451575".
QString ctrlFilterResult::periodRequestText() const
{
    if (!startEdit || !endEdit)
        return QString();
    return QStringLiteral("%1:%2").arg(startEdit->date().toJulianDay()).arg(endEdit->date().toJulianDay());
}

QPair<QString, QString> ctrlFilterResult::periodTexts() const
{
    if (!startEdit || !endEdit)
        return qMakePair(QString(), QString());
    return qMakePair(startEdit->date().toString(uiPrefs::dateFormat), endEdit->date().toString(uiPrefs::dateFormat));
}

void ctrlFilterResult::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int rowHeight = uiPrefs::rowHeight;
    // Raises the panel's minimum height by the date rows: with a row height of 24, a single date
    // adds 26 and a period 52.
    int dateRows = 0;
    if (dateEdit)
        dateRows += rowHeight + 2;
    if (startEdit && endEdit)
        dateRows += 2 * rowHeight + 4;
    fitHeights(ui.modalTop, ui.scrollArea, ui.scrollWidgetContents, dateRows);
}
