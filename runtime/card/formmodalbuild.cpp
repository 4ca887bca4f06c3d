// Card building: the mode, one page per kept tab with rows of captions and
// editors, and the tables of hidden, read-only and wide fields.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "runtime/controls/ctrldatestring.h"
#include "ui_formmodal.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTimer>

namespace {
// Upper bound for a zero-based tab index; layoutName() tests against it.
const int tabCount = 8;

// Turns a zero-based tab index into the one-based name of a designed layout. Index 2 with
// "tabLayout_%1" gives "tabLayout_3", while -1 or 8 falls outside the range and gives
// "tabLayout_1".
QString layoutName(const char *pattern, int tabIndex)
{
    const int number = tabIndex >= 0 && tabIndex < tabCount ? tabIndex + 1 : 1;
    return QString::fromLatin1(pattern).arg(number);
}

// Both the class and the stored type must match; a null field gives false because the cast yields
// null. buildColumnNames() uses this to choose what its last pass leaves out.
bool isPassword(const omField *field)
{
    auto *string = dynamic_cast<const omStringField *>(field);
    return string && field->type == Enums::FT_String && string->subtype == 6;
}
} // namespace

// Finds the layout by object name among the children, so the result is null when the card has no
// such layout. buildPage() checks for that.
QVBoxLayout *formModal::tabContentsLayout(int tabIndex) const
{
    return findChild<QVBoxLayout *>(layoutName("scrollContentsLayout%1", tabIndex));
}

QVBoxLayout *formModal::tabLayout(int tabIndex) const
{
    return findChild<QVBoxLayout *>(layoutName("tabLayout_%1", tabIndex));
}

// Without a host window the width is computed from a default font instead.
int formModal::dateWidth(bool withButton) const
{
    return mainWindow ? mainWindow->dateEditWidth(withButton) : uiPrefs::dateEditWidth(QFont(), withButton);
}

// Keeps the fields in the order of their first change, with no duplicates.
void formModal::addChanged(int fid)
{
    if (!changedFields.contains(fid))
        changedFields.append(fid);
    // What an operation of opening wrote is its change, not the record as loaded.
    if (operationDepth > 0 && !loadedValuesKept && !openingWrites.contains(fid))
        openingWrites.append(fid);
}

// The order of steps matters: read-only marks come before the pages, the hidden tables before the
// column names, and sizing comes last, when the rows exist. A copy flag outranks recId, and recId
// -1 without it means a new record.
void formModal::Init(int recId, bool copy, bool showSelfLinks, bool applyInitial, QHash<int, QString> fieldValues)
{
    QElapsedTimer clock;
    clock.start();

    if (copy) {
        mode = ModeCopy;
        setWindowIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/copy.png")));
    } else if (recId == -1) {
        mode = ModeAdd;
        setWindowIcon(QIcon(QStringLiteral(":/tool/img/tool/add.png")));
    } else {
        mode = ModeEdit;
        setWindowIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/edit.png")));
    }
    // A copy has no record of its own yet, so the source id is kept apart. Init(17, true, ...)
    // leaves copySourceRecId 17 and recId -1; Init(17, false, ...) leaves -1 and 17.
    copySourceRecId = copy ? recId : -1;
    this->recId = copy ? -1 : recId;

    // Mode, icon and ids are already set at this point, but no page, table or size is prepared.
    if (!object || object->fields.isEmpty())
        return;

    // Must run before buildPage(), which reads readOnlyFids when it creates the editors.
    markChildTotals();
    // buildPage() only ever raises these two flags, so they are cleared once before the loop over
    // the tabs.
    hasFileField = false;
    hasAutoHeightRow = false;
    for (int tabIndex : qAsConst(visibleTabs))
        buildPage(tabIndex, showSelfLinks);

    const QSize remembered = mainWindow ? mainWindow->dialogSize(objectName()) : QSize(0, 0);
    // A remembered size counts only when both sides are positive; 0 x 0 stands for none.
    rememberedSize = remembered.width() > 0 && remembered.height() > 0;
    setupSize(remembered, 2);
    recordRemovedTabFields();

    // The folder for files is created only if a page really shows a file field. mkpath() also
    // succeeds when the folder already exists.
    if (hasFileField && mainWindow) {
        const QString folder = mainWindow->projectDir(mainWindow->currentProject(), false);
        if (!folder.isEmpty())
            QDir(folder).mkpath(QStringLiteral("_files"));
    }
    // Reads hiddenFields, so it has to follow both buildPage() and recordRemovedTabFields().
    buildColumnNames();
    prepareTables();

    // Initial values and fieldValues apply to a new record; an edited or copied one skips them.
    if (mode == ModeAdd && applyInitial)
        applyInitialValues(false, fieldValues);
    // A remote record takes no edit from the moment the card shows.
    if (mode != ModeAdd && mainWindow && !mainWindow->isLocal())
        setRecordPending(true);
    // Laid out once, before the card is shown: its size and one caption
    // width per tab, which later edits keep.
    fitToContent();
    alignCaptions();

    const qint64 spent = clock.elapsed();
    if (spent > 500 && mainWindow && mainWindow->debugLog())
        if (logger *log = logger::instance())
            log->write(QStringLiteral("  fm::Init %1: %2").arg(objId).arg(spent));
}

// Number entries of a link form that total a child object's field are
// read-only, and so are the calculated fields that use them.
void formModal::markChildTotals()
{
    // Stays null unless the form is a link form, and then there is nothing to mark.
    auto *link = form && form->type == Enums::Form_Link ? dynamic_cast<omFormLink *>(form) : nullptr;
    if (!link || !mainWindow)
        return;
    QStringList totalNames;
    for (const omFormLinkField::Ptr &entry : omFormLink::fieldsOfType(link, Enums::FT_Number)) {
        auto *number = dynamic_cast<omFormLinkNumberField *>(entry.data());
        // A childObjId of -1 means the entry does not total a child object.
        if (!number || number->childObjId == -1)
            continue;
        omObject *child = mainWindow->objById(number->childObjId);
        omField *own = omObject::fieldById(object, number->id);
        // The child object, its totalled field and the card's own field must all still resolve;
        // otherwise the entry is ignored.
        if (!child || !omObject::fieldById(child, number->childFieldId) || !own)
            continue;
        if (!readOnlyFids.contains(own->id))
            readOnlyFids.append(own->id);
        // Full names are collected because the formula references below are compared by name, not
        // by id.
        totalNames.append(own->fullName());
    }
    if (totalNames.isEmpty())
        return;
    // Calculated fields go to calcOnTotals and not to readOnlyFids. One matching reference is
    // enough, so the inner loop stops at the first and the id is added once.
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_Calc)) {
        auto *calc = dynamic_cast<omCalcField *>(field);
        if (!calc || calcOnTotals.contains(field->id))
            continue;
        const QStringList refs = calc->formulaRefs();
        for (const QString &name : totalNames)
            if (refs.contains(name)) {
                calcOnTotals.append(field->id);
                break;
            }
    }
}

// Enters the field in both tables, or in neither if its type holds no value of its own.
// recordRemovedTabFields() adds some field links to hiddenFields alone, so the two tables can
// differ.
void formModal::recordHidden(omField *field)
{
    if (!omField::isOwnValueType(field->type))
        return;
    hiddenValueFields.insert(field->id, field->fullName());
    hiddenFields.insert(field->id, field->fullName());
}

// A field link takes the width of what it shows; a radio target spans the row.
bool formModal::fieldLinkIsWide(omField *field, bool *resolved, bool *autoHeight)
{
    omField *target = mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
    *resolved = target != nullptr;
    *autoHeight = omField::hasAutoLineCount(target);
    // With an unresolved target the link field's own type decides the width.
    if (!target)
        return omField::isWideControl(field, true);
    return target->type == Enums::FT_Radio || omField::isWideControl(target, true);
}

// Walks the tab's fields in order and opens a row for each one that does not ask to share a line.
// With A, B (sameLine) and C, A opens RowWidget_0, B joins it, and C closes that row with two
// entries and opens RowWidget_1.
void formModal::buildPage(int tabIndex, bool showSelfLinks)
{
    // fieldsByTab, pages and the page's object name count tabs from 1; visibleTabs and the layout
    // lookups count from 0.
    const int tabNumber = tabIndex + 1;
    QVBoxLayout *contents = tabContentsLayout(tabIndex);
    // Without a contents layout the page becomes a child of the card and is entered neither in
    // pages nor in a layout.
    auto *page = new formModalPage(contents ? contents->parentWidget() : this);
    page->setObjectName(QStringLiteral("page_%1").arg(tabNumber));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (contents)
        pages.insert(tabNumber, page);

    QWidget *row = nullptr;
    int rowCount = 0;
    bool autoHeightPage = false;
    QList<int> rowTypes;
    QList<bool> rowWide;

    for (omField *field : fieldsByTab.value(tabNumber)) {
        if (!omField::isShownInCard(field->type) || field->type == Enums::FT_Sms)
            continue;
        // A field with display 3 gets no widget; its name is kept in the hidden tables. Because
        // this test comes first, a hidden file field does not set hasFileField.
        if (field->display == 3) {
            recordHidden(field);
            continue;
        }
        if (field->type == Enums::FT_File)
            hasFileField = true;
        bool readOnly = readOnlyFids.contains(field->id);
        if (omField::isInLink(field)) {
            const int linked = static_cast<omObjLinkField *>(field)->linkedObjectId;
            // Leaves out a link to the parent object, and a link to the card's own object unless
            // showSelfLinks is set. The static_cast relies on isInLink() accepting object link
            // fields only.
            if (linked == parentObjId || (!showSelfLinks && linked == objId))
                continue;
        }

        bool wide = omField::isWideControl(field, true);
        bool autoHeight = omField::hasAutoLineCount(field);
        if (field->type == Enums::FT_FieldLink) {
            bool resolved = false;
            wide = fieldLinkIsWide(field, &resolved, &autoHeight);
            // A field link shows a value reached through its path, so it is read-only whatever
            // readOnlyFids says.
            readOnly = true;
        } else if (field->type == Enums::FT_Number) {
            auto *number = dynamic_cast<omNumberField *>(field);
            if (number && number->initialKind == 1)
                readOnly = true;
        }
        if (autoHeight) {
            hasAutoHeightRow = true;
            autoHeightPage = true;
        }

        // The first shown field opens a row even if it has sameLine set, since there is no row to
        // join yet.
        if (!row || !field->sameLine) {
            // The previous row must be finished before the lists are cleared, as they describe its
            // containers.
            if (row)
                page->finishLastRow(rowTypes, rowWide);
            rowTypes.clear();
            rowWide.clear();
            row = new QWidget(page);
            row->setObjectName(QStringLiteral("RowWidget_%1").arg(rowCount++));
            page->addWidget(row);
            addFieldToRow(row, field, tabIndex, readOnly, true);
        } else {
            addFieldToRow(row, field, tabIndex, readOnly, false);
        }
        // Only fields that put a container into the row count for its stretches.
        auto *layout = qobject_cast<QBoxLayout *>(row->layout());
        // The layout count exceeds the list size only if addFieldToRow() really added a container.
        // After a field it dropped, both are equal and nothing is appended, which keeps rowTypes
        // and rowWide in step with the layout.
        if (layout && layout->count() > rowTypes.size()) {
            rowTypes.append(field->type);
            rowWide.append(wide);
        }
    }
    // The loop closes a row when the next one starts, so the last row is closed here.
    if (row)
        page->finishLastRow(rowTypes, rowWide);
    // On a page without auto-height rows the spacer expands and takes the spare height below the
    // rows. With such a row it does not expand, leaving the height to the row.
    page->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum,
                                  autoHeightPage ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    if (contents)
        contents->addWidget(page);
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->guardWheel(page->layout());
}

// Builds one container with caption and editor and registers the field in the card's tables. The
// container joins the row layout as a last step, so a field given up earlier leaves the layout
// count unchanged, which buildPage() relies on.
void formModal::addFieldToRow(QWidget *row, omField *field, int tabIndex, bool readOnly, bool newRow)
{
    // The first field of a row creates the layout; later ones on the same line find it here.
    auto *rowLayout = qobject_cast<QBoxLayout *>(row->layout());
    if (!rowLayout) {
        rowLayout = new QHBoxLayout(row);
        rowLayout->setSpacing(0);
        rowLayout->setContentsMargins(0, 0, 0, 0);
    }
    auto *container = new QWidget(row);
    container->setObjectName(QStringLiteral("FieldWidget_%1").arg(field->id));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    // A label has no separate caption and no entry in controls. It stretches over the free width,
    // and its name is still registered as a card variable.
    if (field->type == Enums::FT_Label) {
        auto *label = dynamic_cast<omLabelField *>(field);
        QWidget *widget = createLabelWidget(field->id, field->name, label ? label->color : QString());
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(widget, 1);
        rowLayout->addWidget(container, 1);
        container->setMinimumWidth(10);
        cardFieldVariables.insert(field->id, field->fullName());
        return;
    }

    if (field->type == Enums::FT_Object) {
        const int linked = static_cast<omObjLinkField *>(field)->linkedObjectId;
        // A link to an object the host does not know gets no editor and is not entered in
        // linkFids.
        if (!mainWindow || !mainWindow->objById(linked)) {
            delete container;
            return;
        }
        linkFids.append(field->id);
    } else if (field->type == Enums::FT_FieldLink) {
        clearedWithLink.append(field->id);
    } else {
        valueFids.append(field->id);
        if (field->type == Enums::FT_Period)
            periodFids.append(field->id);
    }
    cardFieldVariables.insert(field->id, field->fullName());

    QWidget *editor = createEditor(field, readOnly);
    if (!editor) {
        delete container;
        return;
    }
    watchEditor(editor);
    auto *caption = new QLabel(field->name, container);
    caption->setObjectName(QStringLiteral("QLabel__%1__%2").arg(field->type).arg(field->id));
    if (QObject *escape = mainWindow ? mainWindow->escapeFilter() : nullptr)
        caption->installEventFilter(escape);
    // Qt calls the filter installed last first, so the card sees caption events before the escape
    // filter does.
    caption->installEventFilter(this);
    layout->addWidget(caption);
    editor->setToolTip(field->tip);
    controls.insert(field->id, editor);
    // Records the caption that starts a row; captions further along the line are not entered.
    if (newRow)
        rowLabelsByTab.insert(tabIndex, caption);
    editor->setParent(container);
    layout->addWidget(editor);
    rowLayout->addWidget(container);

    // Takes the value as the fresh editor shows it, before Init() applies initial values.
    if (omField::isOwnValueType(field->type))
        recordValues.insert(field->id, readControl(field, editor, ReadFlags()));

    // The first editable field of a simple type, in build order over the tabs, gets the focus.
    // Once focusWidget is set no second timer starts. The timer is bound to the card, so it does
    // not fire after the card is destroyed.
    if (!readOnly && omField::isSimpleType(field->type) && !focusWidget) {
        focusWidget = editor;
        const bool local = mainWindow && mainWindow->isLocal();
        QTimer::singleShot(local ? 50 : 500, this, &formModal::setFocusDelayed);
    }
}

void formModal::setFocusDelayed()
{
    if (!focusWidget)
        return;
    // The date controls are given the focus through focusEditor(), not through setFocus() on the
    // control itself.
    if (auto *calendar = qobject_cast<ctrlDateCalendar *>(focusWidget)) {
        calendar->focusEditor();
        return;
    }
    if (auto *date = qobject_cast<ctrlDateString *>(focusWidget)) {
        date->focusEditor();
        return;
    }
    focusWidget->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(focusWidget))
        line->selectAll();
}

// Own-value fields of tabs the card does not show keep their values only in
// the record; so do field links whose target holds a value of its own.
void formModal::recordRemovedTabFields()
{
    for (auto it = fieldsByTab.cbegin(); it != fieldsByTab.cend(); ++it) {
        // Keys count from 1 and visibleTabs from 0: key 3 is shown if visibleTabs contains 2.
        if (it.value().isEmpty() || visibleTabs.contains(it.key() - 1))
            continue;
        for (omField *field : it.value()) {
            if (omField::isOwnValueType(field->type)) {
                recordHidden(field);
            } else if (field->type == Enums::FT_FieldLink) {
                omField *target = mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
                // The link goes into hiddenFields only, since the value belongs to its target.
                if (target && omField::isOwnValueType(target->type))
                    hiddenFields.insert(field->id, field->fullName());
            }
        }
    }
}

void formModal::buildColumnNames()
{
    if (!exportHelper)
        return;
    const QString objectName = object->fullName();
    for (omField *field : qAsConst(object->fields)) {
        const bool shown = visibleTabs.contains(field->tab - 1);
        // A field on a tab not shown still gets a column name if it is an outgoing object link
        // listed in hiddenFields.
        const bool hiddenLink = !shown && field->type == Enums::FT_Object && !omField::isInLink(field)
                                && hiddenFields.contains(field->id);
        if (!shown && !hiddenLink)
            continue;
        // Cleared per field, so that colNames holds the columns of this field alone.
        exportHelper->clear();
        exportHelper->columns(objId, objectName, field, QString(), QString(), -1, true, false);
        if (exportHelper->colNames.isEmpty())
            continue;
        // One field may yield several columns; the lowest key names it. With keys 4, 2 and 3 the
        // name under 2 is taken. The scan does not depend on the order of iteration.
        int first = exportHelper->colNames.constBegin().key();
        for (auto it = exportHelper->colNames.cbegin(); it != exportHelper->colNames.cend(); ++it)
            first = qMin(first, it.key());
        fieldColumnNames.insert(field->id, exportHelper->colNames.value(first));
    }
    // Every field for the text functions, password strings left out.
    exportHelper->clear();
    // There is no clear between these calls, so exportHelper keeps the result of the whole pass
    // for later use.
    for (omField *field : qAsConst(object->fields))
        if (!isPassword(field))
            exportHelper->columns(objId, objectName, field, QString(), QString(), -1, true, false);
}
