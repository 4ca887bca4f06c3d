/*
 * Shows the link records between a form's object and another object as table rows, and emits
 * signals to have them created, edited, deleted or opened. The constructor fixes the columns,
 * colour conditions, files and goto links first, because fillList later reads the cells of each
 * row purely by position from those lists. Each fill drops the old rows and their cached values,
 * builds the new rows and then settles the current record. currentRecId connects the selection,
 * the file panel and the signals, and records.filling marks the time in which the rows are being
 * replaced.
 */
#include "runtime/sublists/avsublistequal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listsortpart.h"
#include "model/linkends.h"
#include "runtime/sublists/sublistforms.h"
#include "runtime/sublists/sublistsection.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

// A free function, because it runs in the initialiser list before the members of the list are set.
// A null host gives a list without a parent.
QWidget *parentOf(MainHost *host)
{
    return host ? host->mainWidget() : nullptr;
}

} // namespace

avSublistEqual::avSublistEqual(MainHost *host, omForm *ownForm, int objId, int gotoTarget, bool editable)
    : avSublist(parentOf(host), 2), mainWindow(host), form(ownForm), gotoId(gotoTarget),
      records(this, host), background(QStringLiteral("#66ffffff"))
{
    ui = new Ui::avSublistEqual;
    ui->setupUi(this);
    records.setTable(ui->tbl_List, &currentRecId);
    ui->btn_Prev->setText(trText(QStringLiteral("Backward")));
    ui->btn_Next->setText(trText(QStringLiteral("Forward")));
    // The rows are records of the link object, not of objId itself: rowObjId names the link object
    // and childObjId the far one. Without a form or a link object rowObjId is -1.
    linkObject = form ? linkEnds::linkObjectBetween(mainWindow, form->objId, objId) : nullptr;
    rowObjId = linkObject ? linkObject->id : -1;
    childObjId = objId;
    currentRecId = -1;
    exportHelper = std::make_unique<ExportHelper>(mainWindow);

    makeButtons();
    styleButtons();
    ui->btn_Prev->hide();
    ui->btn_Next->hide();

    // Both flags must be set before wire and fillList, which take a different path for a list of
    // single files.
    singleFileOnly = omObject::hasSingleFileFieldOnly(linkObject);
    mixedFiles = omObject::hasMixedFileFields(linkObject);
    // The file panel serves only link objects with files.
    ui->listFiles->setVisible(singleFileOnly || mixedFiles);
    prepareFilePanel();

    if (form && (form->type == Enums::Form_Link || form->type == Enums::Form_Sms))
        buildColumns();
    colours = equalPaint::build(mainWindow, *exportHelper, linkObject);
    paintFields = colours.paintFields;
    paintConditions = colours.paintConditions;
    conditionColumns = colours.conditionColumns;
    // The host builds its request from conditionKeys and conditionRefs, and fillRow expects one
    // cell per key in this same order.
    conditionKeys = colours.conditionColumns;
    conditionRefs = colours.conditionRefs;
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    buildFileColumns();
    buildHeaders();

    // Without requested columns the setup ends here: no goto link, context menu, signal
    // connections or file menu is made.
    if (columnFieldIds.isEmpty()) {
        ui->modalTop->hide();
        return;
    }
    // Goto fields and the menu have to exist before wire, which adds one menu entry for each goto
    // field.
    prepareGoto();
    if (editable)
        listMenu = new ContextMenu(this);
    const bool sms = form && form->type == Enums::Form_Sms;
    if (sms)
        prepareSms();
    wire(editable);
    if (sms)
        btnEdit->hide(); // recipients are edited by a double click only
    makeFileMenu();
}

avSublistEqual::~avSublistEqual()
{
    // The form object is held by a raw pointer and is no QObject child, so it has to be deleted
    // here.
    delete ui;
}

// --- construction

void avSublistEqual::makeButtons()
{
    auto make = [this](const QString &text, const QString &icon, const QString &name) {
        QToolButton *button = listCore::recordButton(ui->modalTop, text, icon, name);
        button->setToolButtonStyle(Qt::ToolButtonStyle(uiPrefs::iconStyle));
        return button;
    };
    btnCreate = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"), QStringLiteral("btnCreate"));
    btnEdit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"), QStringLiteral("btnEdit"));
    ui->hl_ControlButtons->addWidget(btnCreate);
    ui->hl_ControlButtons->addWidget(btnEdit);
    ui->hl_ControlButtons->addStretch();
    // Both buttons grow equally up to the wider of their two size hints. The trailing spacer has
    // stretch 0 and takes the width left over once both have reached that cap.
    const int widest = qMax(btnCreate->sizeHint().width(), btnEdit->sizeHint().width());
    btnCreate->setMaximumWidth(widest);
    btnEdit->setMaximumWidth(widest);
    ui->hl_ControlButtons->setStretch(0, 1);
    ui->hl_ControlButtons->setStretch(1, 1);
    ui->hl_ControlButtons->setStretch(2, 0);
}

void avSublistEqual::styleButtons()
{
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(QList<QToolButton *>{btnCreate, btnEdit, ui->btn_Prev, ui->btn_Next}, false);
}

void avSublistEqual::buildColumns()
{
    const int mainObjId = form ? form->objId : -1;
    omObject *far = mainWindow ? mainWindow->objById(childObjId) : nullptr;
    // In the result, fields, owners and cells run in parallel, one entry per visible column. A
    // column's cells entry is its place among the requested ids, or negative when it requests
    // nothing, so ids can be shorter than fields.
    columns = equalColumns::build(mainWindow, linkObject, mainObjId, far, childObjId);
    columnFields = columns.fields;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    columnWidths = columns.widths;
    imageColumns = columns.images;
}

void avSublistEqual::buildHeaders()
{
    listCore::setColumnTitles(ui->tbl_List, columns.headers);
}

void avSublistEqual::prepareGoto()
{
    if (gotoId == -1 || !mainWindow)
        return;
    int targetObjId = gotoId;
    // gotoId may name a form or an object. A form is tried first and leads to its object, since
    // the link field is searched by object id.
    gotoForm = mainWindow->formById(gotoId);
    if (gotoForm)
        targetObjId = gotoForm->objId;
    else
        gotoObject = mainWindow->objById(gotoId);
    omField *field = omObject::inLinkFieldTo(linkObject, targetObjId);
    // Without a link field to the target gotoFieldIds stays empty, so the menu gets no goto entry
    // and the rows carry no goto cell.
    if (!field)
        return;
    gotoFieldIds << field->id;
    gotoRefs << equalColumns::throughLink(mainWindow->columnRef(linkObject, field, QString()), QString());
}

void avSublistEqual::wire(bool editable)
{
    if (editable) {
        btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
        connect(btnCreate, &QToolButton::clicked, this, &avSublistEqual::btnAddClicked);
        // With two fields or fewer, editing is off altogether: the button is hidden, and neither
        // it nor a double click is connected.
        if (linkObject->fields.size() <= 2) {
            btnEdit->hide();
        } else {
            connect(btnEdit, &QToolButton::clicked, this, &avSublistEqual::btnEditEqualClicked);
            records.followDoubleClicks();
            connect(&records, &recordTable::DoubleClick, this, &avSublistEqual::btnEditEqualClicked);
        }
        for (int fieldId : qAsConst(gotoFieldIds)) {
            QString icon;
            QString name;
            if (gotoForm) {
                const auto *link = dynamic_cast<const omFormLink *>(gotoForm);
                icon = Str::formIcon(gotoForm->type, link && link->view == 2);
                name = gotoForm->name;
            } else if (gotoObject) {
                icon = Str::objectIcon(gotoObject->type);
                name = gotoObject->name;
            }
            auto *entry = new QAction(QIcon(icon), name, listMenu);
            entry->setObjectName(QStringLiteral("actionGoto"));
            // The field id and gotoId travel in the action's data; gotoActionTriggered splits them
            // again and uses the field id to look up the record.
            entry->setData(Str::fmtPair().arg(Str::colon(), QString::number(fieldId), QString::number(gotoId)));
            connect(entry, &QAction::triggered, this, &avSublistEqual::gotoActionTriggered);
            listMenu->addAction(entry);
        }
        auto *remove = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                   trText(QStringLiteral("Delete")), listMenu);
        remove->setObjectName(QStringLiteral("actionDelete"));
        remove->setShortcut(QKeySequence::Delete);
        // The key works on the table as well as in the menu.
        remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui->tbl_List->addAction(remove);
        connect(remove, &QAction::triggered, this, &avSublistEqual::deleteOne);
        listMenu->addAction(remove);
    } else {
        // The buttons are connected only in an editable list, so the bar that holds them is hidden
        // here.
        ui->modalTop->hide();
    }
    // A list of single files is filled by fillSingleFileList, so it gets neither the row menu nor
    // the row selection handler.
    if (!singleFileOnly) {
        records.popUp(listMenu);
        connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &avSublistEqual::listSelectionChanged);
    }
    records.shareEvents();
}

// --- operations

void avSublistEqual::showHint(int code, QString text)
{
    Q_UNUSED(text)
    if (code == Enums::RC_Hint && mainWindow)
        mainWindow->hideProgress();
}

bool avSublistEqual::isEmpty()
{
    return records.isEmpty();
}

void avSublistEqual::clearList()
{
    records.clearRows();
    records.showLongCount(ui->framePaging, ui->labelRecCount);
    ui->listFiles->clear();
}

void avSublistEqual::setButtonsEnabled(bool enabled)
{
    btnCreate->setEnabled(enabled);
    btnEdit->setEnabled(enabled);
}

QString avSublistEqual::currentRowText()
{
    return records.currentRowText();
}

QString avSublistEqual::sortOrder()
{
    return listSort::sortPart(linkObject, mainWindow);
}


// --- filling

int avSublistEqual::expectedCells() const
{
    // The leading 1 is the record id. With 3 columns, 2 condition keys, 1 goto field, 1 file
    // column and no SMS keys, a row must have 8 cells. fillRow rejects any other number, so a new
    // group of requested columns has to be counted here too.
    return 1 + columnFieldIds.size() + conditionKeys.size() + gotoFieldIds.size() + fileColumns.size()
        + smsKeys.size();
}

void avSublistEqual::fillList(QString section, int recIdToSelect)
{
    sublistSection::answerRows rows;
    // Nothing has been cleared yet, so a section that can't be read leaves the present rows as
    // they are.
    if (!rows.read(section))
        return;

    styleButtons();
    // Removing rows can change the selection; listSelectionChanged passes this flag on, so that
    // such a change can be told from a user's.
    records.filling = true;
    ui->tbl_List->setUpdatesEnabled(false);
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    ui->tbl_List->setUpdatesEnabled(true);
    ui->listFiles->clear();
    // fillRow appends to rowRecIds and conditionValues, so entries left from the last answer would
    // stand before those of the new rows.
    rowRecIds.clear();
    conditionValues.clear();
    gotoTargets.clear();
    recordFiles.clear();
    fileRecordOrder.clear();
    smsValues.clear();
    records.filling = false;
    // The table has been emptied by now, and the single-file path does the rest of the fill
    // itself, including the record to select.
    if (singleFileOnly) {
        fillSingleFileList(rows, recIdToSelect);
        return;
    }

    ui->tbl_List->verticalHeader()->setDefaultSectionSize(records.rowHeight());
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->setRowCount(rows.size());
    btnEdit->setEnabled(rows.size() > 0);
    if (rows.size() == 0) {
        // An empty answer still emits the signal, with -1, so that listeners let go of the record
        // shown before.
        currentRecId = -1;
        records.showLongCount(ui->framePaging, ui->labelRecCount);
        records.showEmpty();
        emit SelRecordChanged(currentRecId);
        return;
    }

    records.filling = true;
    listCore::beginFill(ui->tbl_List);
    records.showLongCount(ui->framePaging, ui->labelRecCount);
    records.pictures.load(mainWindow);

    // Alignments are looked up once per fill, since they depend on the column and not on the row.
    alignments.clear();
    for (int column = 0; column < columns.fields.size(); ++column)
        alignments << (mainWindow ? int(mainWindow->fieldAlignment(columns.owners.at(column), columns.fields.at(column)))
                                  : int(Qt::AlignLeft | Qt::AlignVCenter));
    conditionFields.clear();
    for (const QPair<int, int> &key : qAsConst(conditionKeys)) {
        omObject *owner = mainWindow ? mainWindow->objById(key.first) : nullptr;
        // An unknown object or field is stored as null, and fillRow then uses the raw cell text.
        // The entry is added either way, because fillRow reads this list by the index of the key.
        conditionFields << qMakePair(owner, owner ? owner->field(key.second) : nullptr);
    }
    int firstFilled = -1;
    bool selected = false;
    {
        // The guard lives only to the end of this block, so the columns are finished after the
        // quiet fill is over.
        listCells::quietFill quiet(ui->tbl_List);
        for (int row = 0; row < rows.size(); ++row) {
            // A rejected row keeps its blank place in the table and a -1 in rowRecIds, so row
            // numbers still match the answer.
            if (!fillRow(row, rows.cells(row), recIdToSelect))
                continue;
            if (firstFilled < 0)
                firstFilled = row;
            selected = selected || rowRecIds.last() == recIdToSelect;
        }
    }

    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    listCore::showFilled(ui->tbl_List);
    // When the wanted record is not in the answer, the first valid row is chosen: if row 0 was
    // rejected and row 1 filled, row 1 becomes current.
    if (!selected && firstFilled >= 0) {
        ui->tbl_List->setCurrentItem(ui->tbl_List->item(firstFilled, 0));
        ui->tbl_List->selectRow(firstFilled);
    }
    records.filling = false;
    // The current record is read back from the table and not taken from recIdToSelect, which may
    // be missing from the answer. Files and listeners follow once, after all rows are in place.
    const QList<QTableWidgetItem *> chosen = ui->tbl_List->selectedItems();
    currentRecId = chosen.isEmpty() ? -1 : chosen.first()->data(Qt::UserRole).toInt();
    loadRecordFiles(currentRecId, false);
    emit SelRecordChanged(currentRecId);
}

bool avSublistEqual::fillRow(int row, const QStringList &cells, int recIdToSelect)
{
    bool ok = false;
    // The id is parsed only when the number of cells is right, so ok stays false both for a wrong
    // length and for an id that is no number.
    const int recId = cells.size() == expectedCells() ? cells.first().toInt(&ok) : -1;
    if (!ok) {
        rowRecIds << -1;
        return false;
    }
    rowRecIds << recId;
    const int visible = columnFieldIds.size();
    // The row's colour is known from its own condition cells, so every item
    // gets its final background before it joins the table.
    int index = 1 + visible;
    QStringList values;
    values.reserve(conditionKeys.size());
    for (int i = 0; i < conditionKeys.size(); ++i) {
        const QPair<int, int> &key = conditionKeys.at(i);
        omObject *owner = conditionFields.at(i).first;
        omField *field = conditionFields.at(i).second;
        const QString &raw = cells.at(index++);
        const QString value = field && mainWindow ? mainWindow->displayValue(raw, owner, field, false, false) : raw;
        // The same value is kept twice: by key across all rows, and in key order for this row,
        // which is what rowColour takes.
        conditionValues[key] << value;
        values << value;
    }
    const QString colour = colours.rules.isEmpty() || values.isEmpty() ? QString()
                                                                       : equalPaint::rowColour(colours, values);
    const QTableWidgetItem shared = listCells::rowItem(recId, colour.isEmpty() ? background : colour);
    for (int column = 0; column < columns.fields.size(); ++column) {
        // The 1 added below skips the record id, so a column whose entry is 2 reads cells.at(3). A
        // negative entry gives an empty text.
        const int cell = columns.cells.at(column);
        QTableWidgetItem *item = cellItem(column, cell < 0 ? QString() : cells.at(1 + cell), shared);
        // The item has to be in the table before setSelected, which does nothing for an item that
        // belongs to no table.
        ui->tbl_List->setItem(row, column, item);
        if (recId == recIdToSelect)
            item->setSelected(true);
    }
    if (recId == recIdToSelect)
        ui->tbl_List->setCurrentItem(ui->tbl_List->item(row, 0));

    readRecordCells(recId, cells);
    return true;
}

void avSublistEqual::readRecordCells(int recId, const QStringList &cells)
{
    collectFiles(recId, cells, false);
    // File cells lie between the condition values and the goto cells. The result of readGotoCells
    // tells collectSms where its own cells start, so the two can't be swapped.
    const int index = 1 + columnFieldIds.size() + conditionKeys.size() + fileColumns.size();
    collectSms(recId, cells, listCore::readGotoCells(cells, index, gotoFieldIds, recId, gotoTargets));
}

QTableWidgetItem *avSublistEqual::cellItem(int column, const QString &cell, const QTableWidgetItem &row,
                                           bool singleRow)
{
    omField *field = columns.fields.at(column);
    omObject *owner = columns.owners.at(column);
    // A copy shares the row's roles until its own text is added.
    auto *item = new QTableWidgetItem(row);
    if (columns.cells.at(column) < 0)
        return item; // a hint column requests nothing
    // The delegate's own alignment needs no entry in every item.
    if (alignments.at(column) != int(Qt::AlignLeft | Qt::AlignVCenter))
        item->setTextAlignment(alignments.at(column));

    if (childObjId == 0 && omField::isInLink(field)) {
        // A project item: an object or a form by its id.
        bool number = false;
        // The id is looked up among the objects first and then among the forms; one found in
        // neither is shown as deleted. A cell that holds no number leaves the item blank.
        const int id = cell.toInt(&number);
        if (!number)
            return item;
        if (omObject *object = mainWindow ? mainWindow->objById(id) : nullptr) {
            item->setText(object->fullName());
            item->setIcon(QIcon(Str::objectIcon(object->type)));
        } else if (omForm *target = mainWindow ? mainWindow->formById(id) : nullptr) {
            const auto *link = dynamic_cast<const omFormLink *>(target);
            item->setText(target->fullName());
            item->setIcon(QIcon(Str::formIcon(target->type, link && link->view == 2)));
        } else {
            item->setText(trText(QStringLiteral("(deleted)")));
        }
        return item;
    }

    QString shown = mainWindow ? mainWindow->displayValue(cell, owner, field, true, false) : cell;
    // Long texts are put on one line only for the table; a single-row item keeps its line breaks.
    if (!singleRow && (field->type == Enums::FT_Text || field->type == Enums::FT_Execute))
        shown = listCells::oneLine(shown);
    if (imageColumns.contains(column) && !shown.isEmpty()) {
        const QPixmap picture = records.pictures.forValue(shown, records.rowHeight());
        // The image cell shows no text, so the tooltip carries the value. A single-row item
        // without a picture stays blank and gets no tooltip.
        if (singleRow && picture.isNull())
            return item;
        item->setData(Qt::DecorationRole, picture);
        item->setToolTip(shown);
        return item;
    }
    item->setText(shown);
    return item;
}

// --- user actions

void avSublistEqual::listSelectionChanged()
{
    // The files are loaded again only when followSelection reports true, while the signal goes out
    // in both cases.
    if (listCore::followSelection(ui->tbl_List, records.filling, currentRecId, nullptr))
        loadRecordFiles(currentRecId, false);
    emit SelRecordChanged(currentRecId);
}

void avSublistEqual::btnAddClicked()
{
    // Creating names the far object with record -1, while editing names the link object and its
    // current record.
    emit OpenModalEqual(childObjId, -1);
}

void avSublistEqual::btnEditEqualClicked()
{
    // A double click or the button can come while no record is current, and -1 sent on would look
    // like the call for creating.
    if (currentRecId == -1)
        return;
    emit OpenModalEqual(rowObjId, currentRecId);
}

void avSublistEqual::deleteOne()
{
    // Without a current row the host would be asked to delete record -1.
    if (currentRecId == -1)
        return;
    emit DeleteRecord(rowObjId, currentRecId);
}

void avSublistEqual::gotoActionTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QStringList parts = action->data().toString().split(Str::colon(), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    // Targets are stored by field id and then by record id: if record 7 points to 30 through field
    // 12, this emits 30. A record without a stored target emits -1.
    emit Goto(gotoId, gotoTargets.value(parts.first().toInt()).value(currentRecId, -1));
}
