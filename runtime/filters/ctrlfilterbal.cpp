/*
 * Builds the filter rows of a balance form by pairing each filter entry of the form with the
 * object's field of the same id. The entry decides placement, editor type and initial text, while
 * the field supplies the label and the data behind the editor. The constructor adds the rows first
 * and then applies silently, unless link values still wait for their record ids.
 */
#include "runtime/filters/ctrlfilterbal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilterstringtags.h"

#include <QLineEdit>
#include <QComboBox>

namespace {

filterPanelOptions balanceOptions()
{
    filterPanelOptions options;
    options.swallowWheel = false;
    return options;
}

// The entry's initial text; the kinds differ only in their type.
QString initialOf(omFormBalField *entry)
{
    // The type decides the static_cast, so an entry's type must agree with its class. Other types
    // give an empty text and get no row later.
    switch (entry->type) {
    case Enums::FT_String:
        return static_cast<omFormBalStringField *>(entry)->filterInitial;
    case Enums::FT_Radio:
        return static_cast<omFormBalRadioField *>(entry)->filterInitial;
    case Enums::FT_Composite:
        return static_cast<omFormBalCompositeField *>(entry)->filterInitial;
    case Enums::FT_Object:
        return static_cast<omFormBalObjField *>(entry)->filterInitial;
    default:
        return QString();
    }
}

} // namespace

ctrlFilterBal::ctrlFilterBal(MainHost *mainWindow, omFormBal *form, int placement, bool showHidden)
    : filterPanelCore(mainWindow, mainWindow && form ? mainWindow->objById(form->objId) : nullptr, balanceOptions())
    , form(form)
    , placement(placement)
    , showHidden(showHidden)
{
    ui.setupUi(this);
    setupButtons(ui.btn_Apply, ui.btn_Clear);

    // object is null when the window or the form is missing or the form's object is unknown; the
    // panel then has no rows.
    if (form && object) {
        for (const omFormBalField::Ptr &entry : qAsConst(form->filterFields)) {
            omField *field = entry ? object->field(entry->id) : nullptr;
            // A panel of placement 1 takes entries with filter 1, and with showHidden also those
            // with filter 2.
            if (field && (entry->filter == placement || (showHidden && entry->filter == 2)))
                addFilterRow(entry.data(), field);
        }
    }
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->guardWheel(ui.filterLayout);
    // While a link's text waits in linkInitItems for its record id, the items would be built
    // without it, so no first apply is made here.
    if (linkInitItems.isEmpty())
        apply(false);
}

ctrlFilterBal::~ctrlFilterBal() = default;

// Each early return comes before the insert into formEntries, so the map holds only entries that
// were given a row.
void ctrlFilterBal::addFilterRow(omFormBalField *entry, omField *field)
{
    Row row;
    row.placement = entry->filter;
    row.entryType = entry->type;
    const QString initial = initialOf(entry);
    QWidget *editor = nullptr;
    switch (entry->type) {
    case Enums::FT_String:
    case Enums::FT_Composite: {
        QString text = initial;
        // A user reference that cannot be resolved is cleared, or the row would filter by the
        // placeholder itself.
        if (text.contains(Str::currentUser(), Qt::CaseInsensitive) && !resolveUser(&text))
            text.clear();
        editor = createStringEditor(field->id, field, text);
        if (!editor)
            return;
        break;
    }
    case Enums::FT_Radio:
        editor = createRadioCombo(field, initial);
        break;
    case Enums::FT_Object:
        // The entry may say Object while the field is of another type, so the field is tested
        // before the cast. A link to an unknown object gets no row.
        if (field->type != Enums::FT_Object || !mainWindow
            || !mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId))
            return;
        editor = createLinkEditor(field->id, field, initial, true);
        break;
    default:
        return;
    }
    formEntries.insert(field->id, entry);
    addRow(field->id, field, editor, field->name, row);
}
