/*
 * Shows one page of a result form's records as a table, with total lines below it and, where the
 * form asks for them, an added totals row. The constructor fixes the layout once: it collects the
 * shown fields, paint rules, links and result columns, and builds the request names in the order
 * in which the cells are later read. fillList then takes each answer apart: counts first, then
 * rows, colours and totals, so these steps share the column lists and the values collected while
 * rows are filled. User actions leave as signals such as OpenModal, DeleteRecord, Goto and
 * RequestData, and the answers to them come back through methods like setDocuments.
 */
#include "runtime/results/avlistresult.h"

#include "ui_avlistresult.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/ompaintfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "runtime/controls/ctrltotal.h"
#include "runtime/linklists/linklistparts.h"
#include "runtime/linklists/linktotalwidth.h"
#include "runtime/linklists/totallines.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/flowlayout.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

// The entry's total setting decides where a sum is shown: 1 gives a line below the table, 2 a cell
// in the added totals row. An entry of another class has no such setting and yields 0, so
// walkEntries adds nothing for it.
int totalKind(const omFormResField *entry)
{
    if (auto *number = qobject_cast<const omFormResNumberField *>(entry))
        return number->numbers.total;
    if (auto *calc = qobject_cast<const omFormResCalcField *>(entry))
        return calc->numbers.total;
    return 0;
}

// Text in Qt's #AARRGGBB form: alpha 0x66 is 102 of 255, so this is white at 40 percent. paintRows
// overwrites the same role with a rule's colour, also as text.
const QString cellBackground = QStringLiteral("#66ffffff");

} // namespace

using listCells::isPassword;

// The order of the calls matters. walkEntries fills the link lists that makeMenu and the request
// names read, preparePaint must run before paintRefPairs is walked, and addResultColumns needs the
// titles that addColumns collected.
avListResult::avListResult(MainHost *host, omFormRes *resultForm, omObject *obj)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avListResult>())
    , mainWindow(host)
    , form(resultForm)
    , object(obj)
    , records(this, host)
{
    ui->setupUi(this);
    // The object's own id comes first, then the one the form names; -1 stands for neither.
    objId = object ? object->id : (form ? form->objId : -1);
    // The table helper gets the address of curRecId, so the selected record is state shared with
    // it and not a copy to be kept in step.
    records.setTable(ui->tbl_List, &curRecId);
    records.paging.bind(&pageNum, &pageCount, &pageOffset, &recCount2);
    totalsLayout = totalLines::addFlow(ui->layoutTab);
    // These stay hidden until there is an answer: fillList shows Refresh and Journal for a project
    // that is not local, and updateRecCount decides on the paging parts.
    for (QWidget *widget : {static_cast<QWidget *>(ui->btn_Refresh), static_cast<QWidget *>(ui->btn_Journal),
                            static_cast<QWidget *>(ui->btn_Prev), static_cast<QWidget *>(ui->btn_Next),
                            static_cast<QWidget *>(ui->framePaging)})
        widget->hide();

    setTabTitleAndIcon();
    ui->btn_Create->setProperty("iconSource", QStringLiteral(":/tool/img/tool/add.png"));
    ui->btn_Edit->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    ui->btn_Documents->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/print.png"));
    styleButtons();

    QStringList titles;
    // The names go out in the order fillRow counts cells: this one for cell 0, then shown fields,
    // paint conditions, link fields and calculation references. Moving one group without changing
    // cellCount and fillRow would put values under the wrong headers.
    requestNames << QStringLiteral("f0");
    // walkEntries runs first, as the argument, and besides returning the candidates it registers
    // totals and links.
    addColumns(walkEntries(), &titles);
    preparePaint();
    for (const Pair &pair : qAsConst(paintRefPairs))
        requestNames << QString::number(pair.second);
    for (int id : qAsConst(gotoFieldIds))
        requestNames << QString::number(id);
    addCalcRefs();
    wireButtons();
    makeMenu();
    requestNames << calcRefNames;
    // The names follow the request columns, whose condition columns stand
    // before the result fields' columns.
    addConditionRefs();
    addResultColumns(&titles);
    noteColumnLooks();

    // Widths are set by code only. The minimum of 1 lets fillList shrink the empty last column to
    // a single pixel.
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);

    connect(ui->btn_Documents, &QToolButton::clicked, this, &avListResult::btnDocumentsClicked);
    ui->btn_Documents->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));
    connect(ui->tbl_List, &QTableWidget::customContextMenuRequested, this, &avListResult::listContextMenu);
    // The added totals row carries no record: selecting it leaves none.
    records.followSelection();
    records.wirePaging(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    // Refresh and Journal go off while the data is fetched. This class never switches them on
    // again itself, so whoever handles RefreshData has to call setRefreshEnabled(true).
    records.wireRefresh(ui->btn_Refresh, [this] {
        setRefreshEnabled(false);
        emit RefreshData(curRecId);
    });
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListResult::btnJournalClicked);
    records.shareEvents();
}

// Defined here and not in the header because the unique_ptr can only delete Ui::avListResult where
// that type is complete.
avListResult::~avListResult() = default;

// --- construction

void avListResult::setTabTitleAndIcon()
{
    const QString name = form ? form->name : QString();
    ui->tab_List->setTabText(0, name);
    for (QToolButton *button : {ui->btn_Create, ui->btn_Edit, ui->btn_Documents, ui->btn_Refresh, ui->btn_Journal,
                                ui->btn_Prev, ui->btn_Next})
        button->setText(trText(button->text()));
    ui->tab_List->setTabIcon(0, listCore::tabIcon(mainWindow, this, name, QIcon(Str::formIcon(2, false))));
}

// Runs after the constructor has set the iconSource properties and again at the start of each
// fillList; without a usefulFunctions instance the buttons keep their look.
void avListResult::styleButtons()
{
    const QList<QToolButton *> buttons{ui->btn_Create, ui->btn_Edit,  ui->btn_Documents, ui->btn_Refresh,
                                       ui->btn_Journal, ui->btn_Prev, ui->btn_Next};
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(buttons, false);
}

// Totals and goto targets of the entries; returns the candidate columns.
QList<omField *> avListResult::walkEntries()
{
    QList<omField *> candidates;
    if (!form || !object)
        return candidates;
    for (const omFormResField::Ptr &entry : qAsConst(form->fields)) {
        // An entry may name a field the object no longer has; it is skipped and brings no column,
        // total or link.
        omField *field = entry ? object->field(entry->id) : nullptr;
        if (!field)
            continue;
        // Entry and field must agree on the type, 2 with 2 or 24 with 24, before a total is taken.
        // Neither totals nor links depend on inList, so a field without a column can still have
        // both.
        if ((entry->type == 2 && field->type == 2) || (entry->type == 24 && field->type == 24)) {
            const int kind = totalKind(entry.data());
            if (kind == 1)
                totalLines::addLine(mainWindow, field, listCells::decimalsOf(field), ui->tabList, totalsLayout, bottomTotals);
            else if (kind == 2)
                rowTotals.insert(field->fullName(), qMakePair(field->id, listCells::decimalsOf(field)));
        } else if (entry->type == 10 && field->type == 10) {
            if (auto *link = qobject_cast<omFormResObjField *>(entry.data()))
                addGotoLink(field, link->gotoTarget);
        }
        if (entry->inList)
            candidates << field;
    }
    return candidates;
}

void avListResult::addGotoLink(omField *field, int target)
{
    // The order of gotoFieldIds is also the order of the link cells in a row, so it must not
    // change once the request names are built.
    linkListParts::addGoto(field->id, target, mainWindow ? mainWindow->columnRef(object, field, QString()) : QString(),
                           gotoFieldIds, gotoRefs, gotoTargets);
}

void avListResult::addColumns(const QList<omField *> &candidates, QStringList *titles)
{
    // Titles and the three shownField lists grow together, so one index means the same column in
    // all of them. A field without a title is left out of the request as well.
    for (omField *field : candidates) {
        QString title;
        if (!listCore::formColumnTitle(mainWindow, object, field, title))
            continue;
        titles->append(title);
        requestNames << field->fullName();
        shownFields << field;
        shownFieldIds << field->id;
        // Without a host an empty reference is stored so that the lists keep equal length.
        shownFieldRefs << (mainWindow ? mainWindow->columnRef(object, field, QString()) : QString());
    }
}

// Object rules come from the shared preparation; a paint field whose
// conditions name a column the object does not know reads result values.
void avListResult::preparePaint()
{
    if (!object || !mainWindow)
        return;
    paintColumns &paint = records.paint;
    // Everything is prepared inside records.paint, and this class then keeps its own copies for
    // the request names and for paintRows.
    paint.prepare(mainWindow, object);
    paintRules = paint.rules;
    paintPairs = paint.pairs;
    paintRefPairs = paint.refPairs;
    paintRefs = paint.refs;
    paintColumnPairs = paint.columnPairs;

    ExportHelper columns(mainWindow);
    for (omField *field : object->fields) {
        if (field && omField::isNumericValued(field))
            columns.columns(object->id, object->fullName(), field, QString(), QString());
    }
    // The helper's map is turned round to look fields up by name. Password fields are left out, so
    // a condition on one counts as naming an unknown column; of two equal names the one walked
    // last stays.
    QHash<QString, omField *> known;
    for (auto it = columns.colNames.constBegin(); it != columns.colNames.constEnd(); ++it) {
        if (!isPassword(columns.colFields.value(it.key())))
            known.insert(it.value(), columns.colFields.value(it.key()));
    }
    for (omField *field : omObject::fieldsOfType(object, 23)) {
        const auto *paintField = static_cast<const omPaintField *>(field);
        if (paintField->formula.isEmpty())
            continue;
        const QStringList texts = omObject::splitConditions(paintField->formula);
        bool resultRule = false;
        // The first condition that settles the matter ends the walk. An unknown column on the left
        // makes this a result rule; a text that does not split into three, or a numeric column
        // compared with neither a known column nor a neutral number, ends it without one. So a
        // malformed first condition keeps the field out even if the second names an unknown
        // column.
        for (const QString &text : texts) {
            const QStringList parsed = omObject::parseCondition(text, true);
            if (parsed.size() != 3)
                break;
            if (!known.contains(parsed.at(0))) {
                resultRule = true;
                break;
            }
            omField *column = known.value(parsed.at(0));
            const bool numeric = column && (column->type == 2 || column->type == 24);
            if (numeric && !known.contains(parsed.at(2)) && !paintRules::isNeutralNumber(parsed.at(2)))
                break;
        }
        if (!resultRule)
            continue;
        resultListParts::ResultRule rule;
        rule.fieldId = paintField->id;
        rule.colour = paintField->color;
        // The conditions are parsed a second time because the walk above may have stopped early,
        // while the rule needs all of them.
        for (const QString &text : texts) {
            const QStringList parsed = omObject::parseCondition(text, true);
            resultListParts::ResultCondition condition;
            if (parsed.size() == 3) {
                condition.name = parsed.at(0);
                condition.op = Enums::conditionOperator(parsed.at(1));
                condition.value = parsed.at(2);
            }
            // Appended even when the text did not parse, as a default condition, so the rule has
            // as many conditions as the formula has texts.
            rule.conditions << condition;
        }
        resPaintRules << rule;
    }
    // Without rules the table keeps its standard delegate. The new one is owned by the table
    // through its parent, since setItemDelegate takes no ownership.
    if (!paintRules.isEmpty() || !resPaintRules.isEmpty())
        ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
}

// The reference of a column behind one of the object's links: the link's
// raw id step, then the target field's reference in the linked object.
QString avListResult::linkedRef(const QString &name, const Pair &pair) const
{
    // Uses mainWindow unchecked: addCalcRefs, which calls this, returns early without a host or an
    // object.
    for (omField *link : omObject::fieldsOfType(object, 10)) {
        // The dot belongs to the test: without it a link called Client would also match the name
        // Client2.Price.
        if (!name.startsWith(link->fullName() + QLatin1Char('.')))
            continue;
        omObject *linked = mainWindow->objById(pair.first);
        omField *target = linked ? linked->field(pair.second) : nullptr;
        // The first link that matches decides. An empty result tells addCalcRefs to leave the name
        // out.
        if (!target)
            return QString();
        QStringList steps = mainWindow->columnRef(object, link, QString()).split(Str::sepPair());
        // The link's last step is replaced by the target's steps: a link reference of steps a, b
        // and a target reference of steps c, d give a, c, d.
        if (!steps.isEmpty())
            steps.removeLast();
        steps << mainWindow->columnRef(linked, target, QString()).split(Str::sepPair());
        return steps.join(Str::sepPair());
    }
    return QString();
}

// Object fields the post-calculation formulas name that no shown column
// already brings.
void avListResult::addCalcRefs()
{
    if (!form || !object || !mainWindow || form->postCalcs.isEmpty())
        return;
    ExportHelper columns(mainWindow);
    for (omField *field : object->fields) {
        if (field && (omField::isNumericValued(field) || field->type == 2 || field->type == 10 || field->type == 24))
            columns.columns(object->id, object->fullName(), field, QString(), QString());
    }
    QHash<QString, Pair> pairOf;
    for (auto it = columns.colNames.constBegin(); it != columns.colNames.constEnd(); ++it) {
        // Here the first of two equal names stays, unlike in preparePaint, where the later one
        // replaces it.
        if (!pairOf.contains(it.value()))
            pairOf.insert(it.value(), columns.colIds.value(it.key()));
    }
    for (const omFormResPostCalc::Ptr &calc : qAsConst(form->postCalcs)) {
        for (const QString &name : calc->formulaRefs()) {
            // Names that are no object column are passed over, and a name used by several formulas
            // is requested once.
            if (!pairOf.contains(name) || calcRefNames.contains(name))
                continue;
            const Pair pair = pairOf.value(name);
            QString ref;
            // The pair is object id and field id. A field of this object is referenced directly,
            // one of another object through the link that leads there.
            if (pair.first == object->id) {
                const omFormResField::Ptr entry = form->fieldById(pair.second);
                omField *field = object->field(pair.second);
                // An entry in the list already comes with its own column, so requesting it again
                // would only add a cell.
                if (!field || (entry && entry->inList))
                    continue;
                ref = mainWindow->columnRef(object, field, QString());
            } else {
                ref = linkedRef(name, pair);
                if (ref.isEmpty())
                    continue;
            }
            // Names and references are appended together; cellCount counts the names and fillRow
            // steps over as many cells, so both lists must keep the same length and order.
            calcRefNames << name;
            calcRefs << ref;
        }
    }
}

void avListResult::addResultColumns(QStringList *titles)
{
    if (!form)
        return;
    // Starts with the shown fields, so their table columns equal their index in shownFields and
    // the result columns follow from shownFields.size() on.
    QList<QPair<QString, QString>> headers; // title, full name
    for (int column = 0; column < shownFields.size(); ++column)
        headers << qMakePair(titles->at(column), shownFields.at(column)->fullName());
    auto addTotal = [this](const QString &fullName, const QString &name, int id, int kind, int decimals,
                           QList<ctrlTotal *> &lines, QMap<QString, RowTotal> &rows) {
        // Only kinds 1 and 2 leave a trace. The line widget belongs to the tab page through its
        // parent; the list merely points to it, in form order.
        if (kind == 1) {
            auto *line = new ctrlTotal(fullName, name, QString(), decimals,
                                       linkTotalWidth::valueWidth(mainWindow, QString()), ui->tabList);
            line->setObjectName(QStringLiteral("total_") + fullName);
            lines << line;
            totalsLayout->addWidget(line);
        } else if (kind == 2) {
            rows.insert(fullName, qMakePair(id, decimals));
        }
    };
    // Each result field is requested and may have a total, but only one with inList gets a column.
    // resultColumnNames and resultColumnDecimals leave the others out, and cellCount and fillRow
    // rely on that.
    for (const omFormResResField::Ptr &field : qAsConst(form->resultFields)) {
        requestNames << field->fullName();
        if (field->inList) {
            headers << qMakePair(field->name, field->fullName());
            shownResFields << field.data();
            resultColumnNames << field->fullName();
            resultColumnDecimals << field->decimals;
        }
        addTotal(field->fullName(), field->name, field->id, field->total, field->decimals, resBottomTotals,
                 resRowTotals);
    }
    // Post-calculations have no inList test: each one gets a column, after those of the result
    // fields.
    for (const omFormResPostCalc::Ptr &calc : qAsConst(form->postCalcs)) {
        requestNames << calc->fullName();
        headers << qMakePair(calc->name, calc->fullName());
        resultColumnNames << calc->fullName();
        resultColumnDecimals << calc->decimals;
        addTotal(calc->fullName(), calc->name, calc->id, calc->total, calc->decimals, postBottomTotals,
                 postRowTotals);
    }
    // One column more than there are headers: 3 shown fields, 2 result fields and 1
    // post-calculation give 7 columns, the last one empty as a filler.
    ui->tbl_List->setColumnCount(headers.size() + 1);
    for (int column = 0; column < headers.size(); ++column) {
        auto *item = new QTableWidgetItem(headers.at(column).first);
        // The full name travels in the header item, since titles need not be unique; fillTotalsRow
        // searches for it.
        item->setData(Qt::UserRole, headers.at(column).second);
        ui->tbl_List->setHorizontalHeaderItem(column, item);
    }
    ui->tbl_List->setHorizontalHeaderItem(headers.size(), new QTableWidgetItem(QString()));
}

// Object number fields that the post-calculation condition compares a
// result field with.
void avListResult::addConditionRefs()
{
    if (!form || !object || !mainWindow || form->condition.isEmpty())
        return;
    ExportHelper columns(mainWindow);
    for (omField *field : object->fields) {
        if (field && (field->type == 2 || field->type == 24))
            columns.columns(object->id, object->fullName(), field, QString(), QString());
    }
    for (const QString &text : form->splitConditions()) {
        const QStringList parsed = omFormRes::parseCondition(text);
        // Only a condition with a result field of this form on its left side is of interest; the
        // others bring no name.
        if (parsed.size() != 3 || !omFormRes::resultFieldByFullName(form, parsed.at(0)))
            continue;
        const QString value = parsed.at(2).trimmed();
        // The right side must be a bracketed name. "[Price]" has 7 characters and yields the 5
        // from index 1, "Price"; "[]" is too short and a plain number has no brackets, so both are
        // skipped.
        if (value.size() < 3 || !value.startsWith(QLatin1Char('[')) || !value.endsWith(QLatin1Char(']')))
            continue;
        const QString name = value.mid(1, value.size() - 2);
        // The map is keyed the other way round, so the name is searched among the values and the
        // first match ends the search.
        for (auto it = columns.colNames.constBegin(); it != columns.colNames.constEnd(); ++it) {
            if (it.value() != name)
                continue;
            omField *field = object->field(columns.colIds.value(it.key()).second);
            if (!field)
                break;
            // cellCount does not count these names, so fillRow expects no cell for them in a row.
            condRefNames << name;
            requestNames << name;
            condRefs << mainWindow->columnRef(object, field, QString());
            break;
        }
    }
}

void avListResult::noteColumnLooks()
{
    // Works on shownFields, so it has to run after addColumns. The widths and image columns it
    // notes are looked up by column index in fillRow.
    listCore::noteColumnLooks(mainWindow, object, shownFields, columnWidths, imageColumns);
}

bool avListResult::isEditable() const
{
    return form && listCore::editsAnyField(form->editTabs, object);
}

void avListResult::wireButtons()
{
    // False without a form, which is what keeps the two lines below from reading form->buttons
    // through a null pointer.
    const bool editable = isEditable();
    // In the form's button list 1 stands for Create and 3 for Edit; makeMenu tests 4 for Delete. A
    // listed Create or Edit still stays hidden when the form edits no field.
    const bool create = editable && form->buttons.contains(1);
    const bool edit = editable && form->buttons.contains(3);
    ui->btn_Create->setVisible(create);
    ui->btn_Edit->setVisible(edit);
    if (create) {
        ui->btn_Create->setShortcut(QKeySequence(Qt::Key_Insert));
        records.wireRecordButtons(ui->btn_Create, nullptr, nullptr);
        connect(&records, &recordTable::OpenCard, this, [this](int recId) { emit OpenModal(recId, 1); });
    }
    if (edit) {
        ui->btn_Edit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        records.wireRecordButtons(nullptr, ui->btn_Edit, nullptr);
        connect(&records, &recordTable::EditRecord, this, [this](int recId) {
            // -1 means that no record is selected, so there is nothing to open.
            if (recId != -1)
                emit OpenModal(recId, 1);
        });
        // Double clicks are followed only where Edit is allowed, so a form without that button
        // cannot be opened for editing this way.
        records.followDoubleClicks([this] { return form != nullptr; });
        connect(&records, &recordTable::DoubleClick, this, [this](int recId) {
            // first() on an empty list is undefined, so a form without edit tabs ignores the
            // double click.
            if (recId != -1 && !form->editTabs.isEmpty())
                emit OpenModal(recId, form->editTabs.first());
        });
    }
}

void avListResult::makeMenu()
{
    menu = new ContextMenu(this);
    menu->setObjectName(QStringLiteral("menu"));
    // Needs the link lists from walkEntries. A link for which no action can be made is left out,
    // and if the menu ends up empty listContextMenu never opens it.
    for (int fieldId : qAsConst(gotoFieldIds)) {
        QAction *action = listCore::gotoAction(mainWindow, fieldId, gotoTargets.value(fieldId), menu);
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, &avListResult::gotoActionTriggered);
        menu->addAction(action);
    }
    // Delete depends on the form's button list alone, not on isEditable.
    if (form && form->buttons.contains(4)) {
        auto *remove = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                   trText(QStringLiteral("Delete")), menu);
        remove->setObjectName(QStringLiteral("actionDelete"));
        connect(remove, &QAction::triggered, this, &avListResult::deleteOne);
        menu->addAction(remove);
    }
}

// --- request parts

QString avListResult::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

QString avListResult::totalsRequest() const
{
    // Lines come first, then the totals of the added row, and readTotals splits the answer in the
    // same order. With 2 lines and 1 row total, items 0 and 1 belong to the lines and item 2 to
    // the row.
    QList<QPair<int, int>> items = totalLines::requestItems(bottomTotals);
    for (const RowTotal &total : rowTotals)
        items << total;
    return linkListParts::totalsPart(items);
}

Enums::RCode avListResult::requestCode() const
{
    // A condition on result values needs the other request code; the names it compares with were
    // added by addConditionRefs.
    return form && !form->condition.isEmpty() ? Enums::RC_ResultDataPost : Enums::RC_ResultData;
}

// --- filling

int avListResult::cellCount() const
{
    // The leading 1 is the cell before the shown fields. With 3 shown fields, 1 paint condition, 1
    // link, no calculation reference and 2 result columns a row must have 8 cells.
    return 1 + shownFields.size() + paintRefPairs.size() + gotoFieldIds.size() + calcRefNames.size()
           + resultColumnNames.size();
}

bool avListResult::isTotalsRow(int row) const
{
    // Only the last row can be the totals row, and only while the flag is set; the flag therefore
    // has to match the current row count.
    return hasTotalsRow && row == ui->tbl_List->rowCount() - 1;
}

void avListResult::fillList(const QByteArray &answer, int rIdToSel, bool warn)
{
    styleButtons();
    if (mainWindow) {
        ui->btn_Documents->setVisible(form && mainWindow->formsWithTemplates().contains(form->id));
        const bool remote = !mainWindow->isLocal();
        ui->btn_Refresh->setVisible(remote);
        ui->btn_Journal->setVisible(remote);
    }
    // No row is left, so no record is: Edit and Delete must not reach the
    // record of an earlier page.
    records.emptyTable();
    curRecId = -1;
    // Values collected for the previous page must go, or paintRows would give the new rows the old
    // page's colours.
    records.paintValues.clear();
    resultValues.clear();

    const QString text = QString::fromUtf8(answer);
    const QStringList parts = text.split(Str::sepParts());
    // An answer without separators is a message for the user and not data. An empty answer also
    // splits into one part, and then nothing is shown.
    if (parts.size() == 1) {
        if (!text.isEmpty() && mainWindow)
            mainWindow->messageBox(text, 0, this);
        return;
    }
    // The engine answers a report without records with six parts: three
    // counts and three empty parts.
    const bool zeroAnswer =
        parts.size() == 6 && parts.at(3).isEmpty() && parts.at(4).isEmpty() && parts.at(5).isEmpty();
    // A full answer has seven parts: three counts, the rows, and the totals of form fields, result
    // fields and post-calculations. With another number the table stays empty.
    if (parts.size() != 7 && !zeroAnswer)
        return;
    if (!readCounts(parts))
        return;
    const int size = listPaging::effectivePageSize(listCore::pageSize(mainWindow));

    const QStringList rows =
        zeroAnswer ? QStringList()
                   : resultListParts::pageRows(parts.at(3).split(Str::sepList(), Qt::SkipEmptyParts), pageOffset,
                                               size);
    if (rows.isEmpty()) {
        showEmptyPage(rIdToSel, warn);
        return;
    }

    // One row serves all three kinds of row totals. The flag is set before the rows are filled
    // because the row count, updateRecCount and fillTotalsRow depend on it.
    hasTotalsRow = !rowTotals.isEmpty() || !resRowTotals.isEmpty() || !postRowTotals.isEmpty();
    ui->tbl_List->setRowCount(rows.size() + (hasTotalsRow ? 1 : 0));
    // The helper splits each row and calls fillRow for those it accepts. The fourth argument, 1 +
    // shownFields.size(), is the index of the first paint condition cell.
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, cellCount(),
        1 + shownFields.size(), rIdToSel, -1, [this](int row, int recId, const QStringList &cells) { fillRow(row, recId, cells); });
    records.filling = false;
    // Only the rows that were really filled are passed on, since the collected values have no
    // entry for a skipped one.
    paintRows(page.rows);
    updateRecCount();
    listCore::showFilled(ui->tbl_List);

    // readTotals puts the texts into rowTotalTexts and fillTotalsRow turns them into cells, so
    // their order is fixed.
    readTotals(parts);
    fillTotalsRow();
    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    ui->tbl_List->setColumnWidth(ui->tbl_List->columnCount() - 1, 1);

    // When the wanted record is not on this page and nothing else is selected, the first cell is
    // taken so that the list has a current row.
    if (!page.selected && ui->tbl_List->selectedItems().isEmpty()) {
        if (QTableWidgetItem *item = ui->tbl_List->item(0, 0)) {
            ui->tbl_List->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    listCore::followSelection(ui->tbl_List, false, curRecId, nullptr);
    if (!page.selected)
        listCore::warnOutOfRange(mainWindow, rIdToSel, warn);
}

// The counts and page of an answer; pages read from it are at least 1.
bool avListResult::readCounts(const QStringList &parts)
{
    bool okCount = false;
    bool okCount2 = false;
    bool okPage = false;
    // All three numbers are parsed before a member is written, so a malformed answer leaves the
    // old counters untouched.
    const qint64 count = parts.at(0).toLongLong(&okCount);
    const qint64 count2 = parts.at(1).toLongLong(&okCount2);
    const int page = parts.at(2).toInt(&okPage);
    if (!okCount || !okCount2 || !okPage)
        return false;
    const int size = listPaging::effectivePageSize(listCore::pageSize(mainWindow));
    // Two counts are kept apart: the first feeds the label and pageCount, the second pageCount2,
    // which limits the Next button.
    recCount = count;
    recCount2 = count2;
    pageNum = qMax(1, page);
    pageCount = resultListParts::pageCount(count, size);
    pageCount2 = resultListParts::pageCount(count2, size);
    return true;
}

void avListResult::showEmptyPage(int rIdToSel, bool warn)
{
    ui->tbl_List->setRowCount(0);
    // Reset before updateRecCount, which would otherwise subtract a totals row that is gone.
    hasTotalsRow = false;
    rowTotalTexts.clear();
    // readTotals is not reached for an empty page, so the lines are cleared here or they would go
    // on showing the previous sums.
    for (const auto &total : qAsConst(bottomTotals))
        total.second->clear();
    for (ctrlTotal *line : resBottomTotals + postBottomTotals)
        line->clear();
    records.showEmpty();
    updateRecCount();
    listCore::warnOutOfRange(mainWindow, rIdToSel, warn);
}

void avListResult::fillRow(int row, int recId, const QStringList &cells)
{
    QTableWidget *table = ui->tbl_List;
    // Runs through the row's cells in request order; cell 0 is skipped because the record id
    // arrives as an argument.
    int cell = 1;
    for (int column = 0; column < shownFields.size(); ++column) {
        omField *field = shownFields.at(column);
        QString shown = mainWindow ? mainWindow->displayValue(cells.at(cell++), object, field, true, false)
                                   : cells.at(cell - 1);
        // Values of these two types are brought to one line before they go into a table cell.
        if (field->type == 4 || field->type == 28)
            shown = listCells::oneLine(shown);
        auto *item = new QTableWidgetItem;
        // Each cell carries the record id, so it can be found from whichever column is clicked.
        item->setData(Qt::UserRole, recId);
        item->setData(Qt::BackgroundRole, cellBackground);
        if (mainWindow)
            item->setTextAlignment(int(mainWindow->fieldAlignment(object, field)));
        // An image column shows the picture in place of its text, and the text moves to the
        // tooltip.
        if (imageColumns.contains(column)) {
            item->setData(Qt::DecorationRole, records.pictures.forValue(shown, records.rowHeight()));
            item->setToolTip(shown);
        } else {
            item->setText(shown);
            // The tooltip is set only when the text is wider than the column's noted width, that
            // is when it would be cut off.
            if (columnWidths.contains(column) && mainWindow
                && mainWindow->programFontMetrics().horizontalAdvance(shown) > columnWidths.value(column))
                item->setToolTip(shown);
        }
        table->setItem(row, column, item);
    }
    // The condition cells are read with the row colours.
    cell = listCore::readGotoCells(cells, cell + paintRefPairs.size(), gotoFieldIds, recId, gotoRecIds);
    // The calculation references have cells in the row but no columns, so they are stepped over.
    cell += calcRefNames.size();
    for (int k = 0; k < resultColumnNames.size(); ++k) {
        const int column = shownFields.size() + k;
        const QString shown = resultListParts::valueText(cells.at(cell++), resultColumnDecimals.at(k));
        // Collected per column in row order for paintRows. It is the formatted text, so result
        // rules compare the rounded value the user sees.
        resultValues[resultColumnNames.at(k)] << shown;
        auto *item = new QTableWidgetItem(shown);
        item->setData(Qt::UserRole, recId);
        item->setData(Qt::BackgroundRole, cellBackground);
        item->setTextAlignment(int(Qt::AlignRight | Qt::AlignVCenter));
        table->setItem(row, column, item);
    }
}

// The filled rows take the collected values in turn, so a row skipped for
// its cell count takes no other row's colour.
void avListResult::paintRows(const QList<int> &filledRows)
{
    if (paintPairs.isEmpty() && resPaintRules.isEmpty())
        return;
    // Working copies: the loop uses the lists up from the front, while the members keep the page's
    // values.
    QMap<Pair, QStringList> objectValues = records.paintValues;
    QHash<QString, QStringList> values = resultValues;
    QTableWidget *table = ui->tbl_List;
    for (int row : filledRows) {
        QHash<QString, QString> named;
        for (auto it = paintColumnPairs.constBegin(); it != paintColumnPairs.constEnd(); ++it) {
            const QStringList list = objectValues.value(it.value());
            if (!list.isEmpty())
                named.insert(it.key(), list.first());
        }
        // Removing is a separate pass after reading because two names may refer to the same pair,
        // and lists that no name asks for have to advance as well. Each row thus finds its own
        // values at the front.
        for (auto it = objectValues.begin(); it != objectValues.end(); ++it) {
            if (!it.value().isEmpty())
                it.value().removeFirst();
        }
        QHash<QString, QString> resultRow;
        for (const QString &name : qAsConst(resultColumnNames)) {
            QStringList &list = values[name];
            if (list.isEmpty())
                continue;
            const QString text = list.takeFirst();
            // An empty result counts as 0, so that a numeric condition has something to compare.
            resultRow.insert(name, text.isEmpty() ? QStringLiteral("0") : text);
        }
        QString colour;
        const int rule = paintRules::firstHoldingRule(paintRules, named);
        if (rule >= 0)
            colour = paintRules.at(rule).colour;
        const int resultRule = resultListParts::firstHoldingResultRule(resPaintRules, resultRow);
        // A result rule overrides an object rule: yellow from the object and red from the result
        // give red. A result rule without a colour leaves the yellow.
        if (resultRule >= 0 && !resPaintRules.at(resultRule).colour.isEmpty())
            colour = resPaintRules.at(resultRule).colour;
        if (colour.isEmpty())
            continue;
        for (int column = 0; column < table->columnCount(); ++column) {
            // Columns without an item, such as the empty last one, are left alone.
            if (QTableWidgetItem *item = table->item(row, column))
                item->setData(Qt::BackgroundRole, colour);
        }
    }
}

void avListResult::readTotals(const QStringList &parts)
{
    rowTotalTexts.clear();
    if (parts.size() != 7)
        return;
    auto setLines = [this](const QList<ctrlTotal *> &lines, const QStringList &values) {
        totalLines::show(mainWindow, lines, values);
    };

    // Form fields: the lines in their order, then the added row by full name.
    QStringList items;
    // The expected number is what totalsRequest asked for; when the part does not yield it, lines
    // and row texts of the form fields are not set.
    if (resultListParts::totalsItems(parts.at(4), bottomTotals.size() + rowTotals.size(), &items)) {
        const QList<ctrlTotal *> lines = totalLines::linesOf(bottomTotals);
        setLines(lines, items.mid(0, lines.size()));
        // The row totals start right behind the lines and are walked in the same container order
        // as in totalsRequest, which is what pairs each text with its field.
        int at = lines.size();
        for (auto it = rowTotals.constBegin(); it != rowTotals.constEnd(); ++it)
            rowTotalTexts.insert(it.key(), resultListParts::rowTotalText(items.at(at++), it.value().second));
    }

    // Result fields and post-calculations: one item per entry with a total,
    // in form order.
    auto readKind = [&](const QString &part, const QList<QPair<QString, int>> &entries,
                        const QList<ctrlTotal *> &kindLines, const QMap<QString, RowTotal> &kindRows) {
        QStringList values;
        if (!resultListParts::totalsItems(part, entries.size(), &values))
            return;
        QList<ctrlTotal *> lines;
        QStringList lineValues;
        // Lines and row totals are mixed here, so each value is sent on by its kind. With A of
        // kind 1, B of kind 2 and C of kind 1 and the values 10, 20, 30, the lines A and C show 10
        // and 30 and B's cell gets 20.
        for (int i = 0; i < entries.size(); ++i) {
            const QString &name = entries.at(i).first;
            if (entries.at(i).second == 2) {
                rowTotalTexts.insert(name, resultListParts::rowTotalText(values.at(i), kindRows.value(name).second));
                continue;
            }
            for (ctrlTotal *line : kindLines) {
                if (line->key == name) {
                    lines << line;
                    lineValues << values.at(i);
                    break;
                }
            }
        }
        setLines(lines, lineValues);
    };
    if (!form)
        return;
    QList<QPair<QString, int>> resultEntries;
    for (const omFormResResField::Ptr &field : qAsConst(form->resultFields)) {
        // The same two kinds that addTotal accepts; counting others would make the number of
        // entries differ from the number of totals.
        if (field->total == 1 || field->total == 2)
            resultEntries << qMakePair(field->fullName(), field->total);
    }
    QList<QPair<QString, int>> postEntries;
    for (const omFormResPostCalc::Ptr &calc : qAsConst(form->postCalcs)) {
        if (calc->total == 1 || calc->total == 2)
            postEntries << qMakePair(calc->fullName(), calc->total);
    }
    readKind(parts.at(5), resultEntries, resBottomTotals, resRowTotals);
    readKind(parts.at(6), postEntries, postBottomTotals, postRowTotals);
}

void avListResult::fillTotalsRow()
{
    if (!hasTotalsRow)
        return;
    QTableWidget *table = ui->tbl_List;
    const int row = table->rowCount() - 1;
    QFont bold = table->font();
    bold.setBold(true);
    for (auto it = rowTotalTexts.constBegin(); it != rowTotalTexts.constEnd(); ++it) {
        // A total whose field has no column of its own ends up in column 0.
        int column = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem *header = table->horizontalHeaderItem(c);
            if (header && header->data(Qt::UserRole).toString() == it.key()) {
                column = c;
                break;
            }
        }
        auto *item = new QTableWidgetItem(it.value());
        item->setFont(bold);
        item->setTextAlignment(int(Qt::AlignRight | Qt::AlignVCenter));
        // -1 instead of a record id marks the cell as belonging to no record.
        item->setData(Qt::UserRole, -1);
        table->setItem(row, column, item);
    }
}

void avListResult::updateRecCount()
{
    const bool hideCount = form && form->hideRecordCount;
    // The totals row is no record: 21 table rows including it, with a recCount of 57, read "20 of
    // 57".
    const int rows = ui->tbl_List->rowCount() - (hasTotalsRow ? 1 : 0);
    if (!hideCount)
        ui->labelRecCount->setText(trText(QStringLiteral("%1 of %2")).arg(qMax(0, rows)).arg(recCount));
    // Next is limited by pageCount2 while the general need for paging is judged by pageCount, so
    // the two must not be merged.
    records.paging.showButtons({pageNum > 1, pageNum < pageCount2, pageCount > 1});
    // The frame goes only when there is neither a second page to reach nor a count to show.
    ui->framePaging->setVisible(!(pageCount <= 1 && hideCount));
}

void avListResult::clearList()
{
    records.clearRows();
    curRecId = -1;
    // Has to precede updateRecCount, which takes one row off while the flag is set.
    hasTotalsRow = false;
    updateRecCount();
}

QHash<QString, QString> avListResult::totalsSpec() const
{
    QHash<QString, QString> markers;
    totalLines::addMarkers(markers, totalLines::linesOf(bottomTotals) + resBottomTotals);
    // rowTotalTexts holds the row totals of all three kinds; the key Sale.Sum becomes the marker
    // "[total.Sale.Sum]".
    for (auto it = rowTotalTexts.constBegin(); it != rowTotalTexts.constEnd(); ++it)
        markers.insert(QStringLiteral("[total.%1]").arg(it.key()), it.value());
    return markers;
}

bool avListResult::isEmpty() const
{
    // A table holding nothing but the totals row counts as empty: 1 row less 1 gives 0.
    return ui->tbl_List->rowCount() - (hasTotalsRow ? 1 : 0) <= 0;
}

void avListResult::setRefreshEnabled(bool enabled)
{
    ui->btn_Refresh->setEnabled(enabled);
    ui->btn_Journal->setEnabled(enabled);
}

void avListResult::setDocumentsVisible(bool visible)
{
    ui->btn_Documents->setVisible(visible);
}

// --- tabs, selection and record actions

void avListResult::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void avListResult::addFilterTab(QWidget *panel)
{
    listCore::addFilterTab(ui->tab_List, panel, this);
}

void avListResult::deleteOne()
{
    // Without a record the host would be asked to delete record -1.
    if (curRecId == -1)
        return;
    emit DeleteRecord(objId, curRecId);
}

void avListResult::listContextMenu(QPoint pos)
{
    if (!menu || menu->actions().isEmpty())
        return;
    QTableWidgetItem *item = ui->tbl_List->itemAt(pos);
    // The menu's actions work on a record, so a click beside the rows or on the totals row opens
    // none.
    if (!item || isTotalsRow(item->row()))
        return;
    menu->popup(ui->tbl_List->viewport()->mapToGlobal(pos));
}

void avListResult::gotoActionTriggered()
{
    int fieldId = -1;
    int target = -1;
    // sender() names the action only while this slot runs from its signal. The linked record is
    // looked up by field and then by the selected record, with -1 when there is none.
    if (listCore::gotoTarget(qobject_cast<QAction *>(sender()), fieldId, target))
        emit Goto(target, gotoRecIds.value(fieldId).value(curRecId, -1));
}

// --- documents, refresh and journal

void avListResult::btnDocumentsClicked()
{
    // The dialog is made on first use and kept, so its export signal is connected once and not
    // again on every click.
    if (!docDialog) {
        const auto &maker = listDialogs::current().makeResultDocuments;
        // Without a registered maker the button does nothing.
        if (!maker)
            return;
        docDialog = maker(mainWindow, object, form, this);
        if (!docDialog)
            return;
        connect(docDialog, &listDocumentsDialog::ExportToOffice, this, &avListResult::ExportToOffice);
    }
    // The dialog may need the template list first. It is then requested with the form's id as
    // text, "-1" without a form, and the answer arrives in setDocuments, which shares docDialog
    // and templatesAnswered with this call.
    listActions::runDocuments(docDialog, mainWindow, templatesAnswered,
                              [this] { emit RequestData(Enums::RC_TemplateList, QString::number(form ? form->id : -1).toUtf8()); });
}

void avListResult::setDocuments(const QByteArray &answer)
{
    listActions::takeTemplates(docDialog, templatesAnswered, answer);
}

