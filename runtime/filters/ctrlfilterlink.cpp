/*
 * Builds the filter rows of link forms and e-mail notification forms, which keep their entries in
 * different classes. buildRows gathers the entries of either form into one list, follows field
 * links to the field they lead to and drops the entries of other placements. addEntryRow then
 * makes the editor with its presets and files the entry under its row id, in formEntries or
 * emailEntries. The first silent apply runs in the constructor, once all rows stand.
 */
#include "runtime/filters/ctrlfilterlink.h"

#include "core/mainhost.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/filters/ctrlfilterstringtags.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QScrollBar>

namespace {

filterPanelOptions linkOptions()
{
    filterPanelOptions options;
    options.swallowWheel = false;
    options.listsNonNumberAsZero = true;
    options.userNeedsRemoteKey = true;
    return options;
}

// Today moved by a number of days, in the program's date format; empty without an offset.
QString presetDay(const QString &days)
{
    // "0" gives today and "-7" the day a week ago. An empty text or one that is no whole number
    // fails toInt, and the date then starts empty.
    bool ok = false;
    const int offset = days.trimmed().toInt(&ok);
    return ok ? QDate::currentDate().addDays(offset).toString(uiPrefs::dateFormat) : QString();
}

// The result points into the entry, so it is valid only as long as the entry lives. Null means the
// entry has no number conditions, as with a String entry.
const omFormLinkNumberFilter *numberFilter(omFormLinkField *entry)
{
    if (auto *number = dynamic_cast<omFormLinkNumberField *>(entry))
        return &number->numberFilter;
    if (auto *calc = dynamic_cast<omFormLinkCalcField *>(entry))
        return &calc->numberFilter;
    return nullptr;
}

} // namespace

ctrlFilterLink::ctrlFilterLink(MainHost *mainWindow, omForm *form, int placement, bool scrollable, bool showHidden)
    : filterPanelCore(mainWindow, mainWindow && form ? mainWindow->objById(form->objId) : nullptr, linkOptions())
    , form(form)
    , placement(placement)
    , scrollable(scrollable)
    , showHidden(showHidden)
{
    ui.setupUi(this);
    setupButtons(ui.btn_Apply, ui.btn_Clear);
    setUpFrame(ui.vl_Main, placement, scrollable, ui.scrollArea, ui.scrollWidgetContents);

    buildRows();
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->guardWheel(ui.scrollLayout);
    // No first apply while a link's text still waits for its record id, or when the preset dates
    // fail their check.
    if (linkInitItems.isEmpty() && validateDates())
        apply(false);

    settleScrollArea(ui.scrollArea, ui.scrollWidgetContents, rowOrder.size() == 1);
}

ctrlFilterLink::~ctrlFilterLink() = default;

void ctrlFilterLink::buildRows()
{
    if (!form || !object)
        return;
    QList<omFormLinkField *> entries;
    // The form's type decides the casts below: 1 is a link form, 6 an e-mail notification. A form
    // of another type yields no entries and so no rows.
    const bool email = form->type == 6;
    if (form->type == 1) {
        for (const omFormLinkField::Ptr &entry : static_cast<omFormLink *>(form)->fields)
            entries << entry.data();
    } else if (email) {
        for (const omFormEmailField::Ptr &entry : static_cast<omFormEmailNotify *>(form)->fields)
            entries << entry.data();
    }
    for (omFormLinkField *entry : qAsConst(entries)) {
        omField *field = entry ? object->field(entry->id) : nullptr;
        if (!field)
            continue;
        omFormLinkField *rowEntry = entry;
        omField *rowField = field;
        // For a field link the inner entry sets type, placement and presets, and the field at the
        // end of the path gives the data. The row id stays that of the outer entry, so two links
        // to the same target field keep separate rows.
        if (entry->type == Enums::FT_FieldLink) {
            auto *flink = dynamic_cast<omFormLinkFLinkField *>(entry);
            const omFormLinkField::Ptr inner = flink ? flink->inner() : omFormLinkField::Ptr();
            omField *target = inner && mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
            // Reached without an inner entry, without a main window or with a path that leads to
            // no field; there is nothing to filter by.
            if (!target)
                continue;
            // Noted before the placement test, so the list also holds links that get no row in
            // this panel.
            fieldLinkIds << entry->id;
            rowEntry = inner.data();
            rowField = target;
        }
        // With placement 1, an entry with filter 1 is taken, one with filter 2 only when
        // showHidden is set, and others are left out. For a field link the inner entry's filter
        // counts.
        if (rowEntry->filter != placement && !(showHidden && rowEntry->filter == 2))
            continue;
        addEntryRow(entry->id, rowEntry, rowField, field->name, email);
    }
}

// A case either sets an editor and falls out to the shared end, or returns without a row; only the
// date case adds its row itself. The maps keep bare pointers and do not own the entries.
void ctrlFilterLink::addEntryRow(int rowId, omFormLinkField *entry, omField *field, const QString &label,
                                 bool email)
{
    Row row{entry->filter, entry->type};
    QWidget *editor = nullptr;
    switch (entry->type) {
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        editor = createLineEdit(QString());
        break;
    case Enums::FT_Date: {
        // An e-mail entry gives no day offsets, so both its dates start empty.
        auto *date = email ? nullptr : dynamic_cast<omFormLinkDateField *>(entry);
        (email ? emailEntries : formEntries).insert(rowId, entry);
        addDateRow(rowId, field, field->name, row, presetDay(date ? date->lowerDays : QString()),
                   presetDay(date ? date->upperDays : QString()));
        // addDateRow has already entered the row, and the entry was filed above, so the shared end
        // must be skipped.
        return;
    }
    case Enums::FT_Radio: {
        QString initial;
        // The radio entries of the two form kinds are separate classes, each with its own initial
        // text, hence the two casts.
        if (auto *radio = dynamic_cast<omFormLinkRadioField *>(entry))
            initial = radio->filterInitial;
        else if (auto *emailRadio = dynamic_cast<omFormEmailRadioField *>(entry))
            initial = emailRadio->filterInitial;
        QComboBox *combo = createRadioCombo(field, initial);
        combo->setMinimumContentsLength(10);
        editor = combo;
        break;
    }
    case Enums::FT_Object: {
        // The field's type is tested before the cast, as entry and field may disagree. Linked
        // object id -1 gives no row.
        if (field->type != Enums::FT_Object || static_cast<omObjLinkField *>(field)->linkedObjectId == -1)
            return;
        QString initial;
        bool withEmpty = false;
        if (auto *link = dynamic_cast<omFormLinkObjField *>(entry)) {
            initial = link->filterInitial;
            withEmpty = link->filterEmpty;
        } else if (auto *emailLink = dynamic_cast<omFormEmailObjField *>(entry)) {
            initial = emailLink->filterInitial;
        }
        editor = createLinkEditor(rowId, field, initial, withEmpty && !email);
        break;
    }
    case Enums::FT_Combi: {
        auto *combi = email ? nullptr : dynamic_cast<omFormLinkCombiField *>(entry);
        // Only link forms have combination rows; an e-mail entry of this type is left out.
        if (!combi)
            return;
        // The same logic goes to the row and to the editor, so both start from one value.
        row.logic = combi->logicAnd;
        editor = createCombiEditor(rowId, field, combi->filterInitial, combi->logicAnd);
        break;
    }
    default: // String, Number and Calculated, as every form has them
        // Without an editor neither the row nor the map entry is made, which keeps the two in
        // step.
        if (!createPlainEditor(rowId, entry->type, field, email ? nullptr : numberFilter(entry), &editor) || !editor)
            return;
        break;
    }
    (email ? emailEntries : formEntries).insert(rowId, entry);
    addRow(rowId, field, editor, label, row);
}

void ctrlFilterLink::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitHeights(ui.modalTop, ui.scrollArea, ui.scrollWidgetContents);
}
