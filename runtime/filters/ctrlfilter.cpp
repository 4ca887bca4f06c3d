/*
 * Builds one filter row per matching field of an object and reports to the host when the user
 * applies the filter. The constructor prepares the frame, adds the rows and ends with a silent
 * apply, so the items exist before any signal is sent. Radio and link rows start from a matching
 * host parameter, else from the field's own initial text. A click on Apply must pass the date
 * check before the items are rebuilt and ApplyClicked goes out. A click on a link chooser opens an
 * object chooser or a record picker, depending on the linked object.
 */
#include "runtime/filters/ctrlfilter.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "runtime/filters/filterdialogs.h"
#include "runtime/lists/projectimages.h"
#include "runtime/payloadtext.h"
#include "widgets/selectobjform.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

filterPanelOptions objectListOptions()
{
    filterPanelOptions options;
    // Its editors guard the wheel themselves.
    options.swallowWheel = false;
    options.applyOnEnterPress = true;
    options.dateDayMonthParts = false;
    options.namedPicker = true;
    return options;
}

} // namespace

ctrlFilter::ctrlFilter(MainHost *mainWindow, omObject *object, int placement, bool scrollable,
                       const QList<filterParameter> &parameters)
    : filterPanelCore(mainWindow, object, objectListOptions())
    , parameters(parameters)
{
    ui.setupUi(this);
    setupButtons(ui.btn_Apply, ui.btn_Clear);

    setUpFrame(ui.vl_Main, placement, scrollable, ui.scrollArea, ui.scrollWidgetContents);

    // Counts the rows added: the first one gets the focus, and a count of exactly 1 is passed on
    // when the scroll area is settled.
    int taken = 0;
    if (object) {
        for (omField *field : qAsConst(object->fields)) {
            if (!field || field->filter != placement)
                continue;
            // Filtering by a password would reveal it by probing.
            if (stringSubtype(field) == Enums::SS_Password)
                continue;
            // A link with linked object id -1 gets no row and does not count, so the next field
            // can still be the first.
            if (field->type == Enums::FT_Object && static_cast<omObjLinkField *>(field)->linkedObjectId == -1)
                continue;
            addRow(field, taken == 0);
            ++taken;
        }
    }
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->guardWheel(ui.scrollLayout);
    // Silent, because no host can have connected to the signals while the constructor runs.
    apply(false);

    settleScrollArea(ui.scrollArea, ui.scrollWidgetContents, taken == 1);
}

ctrlFilter::~ctrlFilter() = default;

QFormLayout *ctrlFilter::rowsLayout() const
{
    return ui.scrollLayout;
}

// The loop does not stop at a match, so the last one wins: with "a" given as "1" and later as "2",
// both of an accepted type, the result is "2". A match with an empty value also replaces the
// fallback. Names are compared with case.
QString ctrlFilter::parameterValue(const QString &name, const QList<int> &types, const QString &fallback) const
{
    QString value = fallback;
    // Without this test a parameter with an empty name would match each field that takes none.
    if (name.isEmpty())
        return value;
    for (const filterParameter &parameter : parameters) {
        if (parameter.name == name && types.contains(parameter.type))
            value = parameter.value;
    }
    return value;
}

QWidget *ctrlFilter::radioBox(omField *field)
{
    auto *radio = static_cast<omRadioField *>(field);
    return createRadioCombo(field, parameterValue(radio->paramIn, {Enums::FT_Radio, Enums::FT_Object},
                                                  radio->filterInitial));
}

QWidget *ctrlFilter::linkChooser(omField *field)
{
    auto *link = static_cast<omObjLinkField *>(field);
    omObject *linked = mainWindow ? mainWindow->objById(link->linkedObjectId) : nullptr;
    // The row still needs a widget, so an unknown object (or no main window) gives a blank one
    // that cannot be clicked.
    if (!linked)
        return new QWidget(this);
    auto *chooser = new ctrlObjSet(this, field->id, true);
    connect(chooser, &ctrlObjSet::Click, this, &ctrlFilter::objFilterClicked);
    setLinkInitial(field, chooser, linked);
    return chooser;
}

// Shows the initial text and finds its record id: directly for linked object 0, otherwise by
// queuing an item in linkInitItems. Field 12 linked to object 40, whose first value field is 3,
// with text "Ann" queues "12;40;3;Ann". mainWindow must not be null here; linkChooser returns
// earlier without one.
void ctrlFilter::setLinkInitial(omField *field, ctrlObjSet *chooser, omObject *linked)
{
    auto *link = static_cast<omObjLinkField *>(field);
    QString text = parameterValue(link->paramIn, {Enums::FT_Radio, Enums::FT_Object, Enums::FT_FieldLink},
                                  link->filterInitial);
    if (text.isEmpty())
        return;
    chooser->setValue(text);
    // Object 0 links to objects and forms themselves, so the name is looked up here and nothing is
    // queued. A form is tried only when no object has that name.
    if (linked->id == 0) {
        if (omObject *named = mainWindow->objByName(text, false)) {
            if (named->id != -1)
                chooser->recordId = named->id;
        } else if (omForm *form = mainWindow->formByName(text, false)) {
            if (form->id != -1)
                chooser->recordId = form->id;
        }
        return;
    }
    if (text.contains(Str::currentUser(), Qt::CaseInsensitive)) {
        // A local host has its user reference dropped: the chooser ends empty and nothing is
        // queued.
        if (mainWindow->isLocal()) {
            chooser->Clear();
            return;
        }
        bool referenced = false;
        const QHash<QString, QString> user = mainWindow->userData();
        for (auto it = user.constBegin(); it != user.constEnd(); ++it) {
            // Each known key is replaced, whatever its case: for a user entry "name" with value
            // "Ann", the bracketed reference ending in ".name" becomes "Ann". The loop goes on, as
            // a text may hold several references.
            const QString reference = QStringLiteral("[%1.%2]").arg(Str::currentUser(), it.key());
            if (text.contains(reference, Qt::CaseInsensitive)) {
                text.replace(reference, it.value(), Qt::CaseInsensitive);
                referenced = true;
            }
        }
        // No known key in the text: the chooser keeps showing it as written, but no record is
        // asked for.
        if (!referenced)
            return;
        chooser->setValue(text);
    }
    // The item's positions are joined by ";" with no escape: a text holding
    // one would make the whole request unreadable, for every panel.
    text = payloadText::clean(text);
    if (text.contains(QLatin1Char(';')))
        return;
    // The engine binds the text as given, so its quotes stay single.
    linkInitItems << QStringList{QString::number(field->id), QString::number(linked->id),
                                 QString::number(omObject::firstValueFieldId(linked)),
                                 text}
                         .join(QLatin1Char(';'));
}

// Picks the editor by field type and leaves entering the row to the core's addRow. A type outside
// the switch goes there with a null editor.
void ctrlFilter::addRow(omField *field, bool focus)
{
    QWidget *editor = nullptr;
    bool entered = false;
    Row row;
    row.entryType = field->type;
    switch (field->type) {
    case Enums::FT_String:
        editor = createStringEditor(field->id, field, QString());
        break;
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        editor = createLineEdit(QString());
        break;
    case Enums::FT_Date:
        editor = addDateRow(field->id, field, field->name, row);
        // addDateRow has entered the row itself; without this flag it would be added a second time
        // below.
        entered = true;
        break;
    case Enums::FT_Radio:
        editor = radioBox(field);
        break;
    case Enums::FT_Object:
        editor = linkChooser(field);
        break;
    case Enums::FT_Combi:
        // The chooser offers both ways; the field's own logic joins the values.
        editor = createCombiEditor(field->id, field, QString(), true);
        row.logic = static_cast<omCombiField *>(field)->logic;
        break;
    default:
        break;
    }

    if (focus && editor) {
        // A date row's editors are kept under the field id, and Qt lists the last one inserted
        // first; the returned widget is the fallback.
        QWidget *target = entered ? editors.values(field->id).value(0, editor) : editor;
        // The timer dies with the panel, its context object, but an editor can be deleted alone
        // within the 100 ms, so the pointer is guarded.
        QPointer<QWidget> guarded(target);
        QTimer::singleShot(100, this, [guarded] {
            if (guarded)
                guarded->setFocus();
        });
    }
    if (!entered)
        filterPanelCore::addRow(field->id, field, editor, field->name, row);
}

QString ctrlFilter::itemText(int fieldId) const
{
    return filterPanelCore::itemText(fieldId, object, fields.value(fieldId), true, QString());
}

void ctrlFilter::apply(bool emitSignals)
{
    const bool changed = buildItems();
    if (!emitSignals)
        return;
    // Sent even when nothing changed; the flag lets the host tell the two cases apart.
    emit ApplyClicked(changed);
    // Needs both an unchanged filter and an enterCount above 1, so an apply that changed something
    // never sends it.
    if (!changed && enterCount > 1)
        emit DblEnter();
}

void ctrlFilter::btnApplyClicked()
{
    // On a failed date check the items stay as the last apply left them and no signal is sent.
    if (!validateDates())
        return;
    apply(true);
}

void ctrlFilter::objFilterClicked()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing.
    auto *chooser = qobject_cast<ctrlObjSet *>(sender());
    if (!chooser || !mainWindow)
        return;
    const int sn = chooser->sn;
    const omField *field = fields.value(sn);
    if (!field || field->type != Enums::FT_Object)
        return;
    const int linkedId = static_cast<const omObjLinkField *>(field)->linkedObjectId;
    omObject *linked = mainWindow->objById(linkedId);
    if (!linked)
        return;

    if (linkedId == 0) {
        // The chooser deletes itself when it closes.
        auto *chooserDialog = new selectObjForm(mainWindow, sn, this);
        // The chooser reports a multiple choice; the first chosen is the link's value.
        connect(chooserDialog, &selectObjForm::SelectMulti, this,
                [this](int key, const QList<int> &orderedIds, const QHash<int, QString> &ofIds) {
                    // An empty choice leaves the link as it was.
                    if (!orderedIds.isEmpty())
                        linkObjSelect(key, orderedIds.first(), ofIds.value(orderedIds.first()));
                });
        // Do not use chooserDialog after this call, as it may already be deleted.
        chooserDialog->styledExec();
        return;
    }

    openRecordPicker(chooser);
}

void ctrlFilter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on each show, so the heights are fitted again when a hidden panel comes back.
    fitHeights(ui.modalTop, ui.scrollArea, ui.scrollWidgetContents);
}
