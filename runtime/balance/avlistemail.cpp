#include "runtime/balance/avlistemail.h"

#include "ui_avlistemail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/linklists/totallines.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/flowlayout.h"
#include "widgets/hintwidget.h"
#include "widgets/menus/smartcontextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QToolButton>

avListEmail::avListEmail(MainHost *host, omFormEmailNotify *emailForm, omObject *obj, const QString &iconPath)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avListEmail>())
    , mainWindow(host)
    , form(emailForm)
    , object(obj)
    , records(this, host)
{
    ui->setupUi(this);
    objId = object ? object->id : (form ? form->objId : -1);
    records.setTable(ui->tbl_List, &curRecId, &prevRecId);
    records.paging.attach(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    records.makeHints(objId);
    totalsLayout = totalLines::addFlow(ui->layoutTab);

    setTabTitleAndIcon(iconPath);
    makeRecordButtons();
    styleButtons();

    buildColumns();
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->horizontalHeader()->setHighlightSections(false);
    records.paint.prepare(mainWindow, object);
    takeConditions(records.paint);

    if (columnFieldIds.isEmpty()) {
        btnCreate->setEnabled(false);
        ui->btn_Next->setEnabled(false);
        return;
    }
    wireRecordButtons();
    makeMenu();
    wire();
}

avListEmail::~avListEmail() = default;

// --- construction

void avListEmail::setTabTitleAndIcon(const QString &iconPath)
{
    ui->tab_List->setTabText(0, form ? form->name : QString());
    const QSize iconSize = uiPrefs::iconSize;
    const int height = iconSize.height() > 0 ? iconSize.height() : fontMetrics().height() + 6;
    QIcon icon(Str::formIcon(6, false));
    const QPixmap image(iconPath);
    if (!iconPath.isEmpty() && !image.isNull())
        icon = QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
    ui->tab_List->setTabIcon(0, icon);
    if (iconSize.isValid())
        ui->tab_List->setIconSize(iconSize);
}

void avListEmail::makeRecordButtons()
{
    auto make = [this](const QString &text, const QString &icon) {
        QToolButton *button = listCore::recordButton(ui->modalTop, text, icon, QStringLiteral("btn_") + text);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return button;
    };
    btnCreate = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"));
    btnEdit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnCopy = make(QStringLiteral("Copy"), QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    for (QToolButton *button : {btnCreate, btnEdit, btnCopy})
        ui->hl_ControlButtonsList->addWidget(button, 1);
    ui->hl_ControlButtonsList->addStretch(0);

    for (QToolButton *button : {ui->btn_Refresh, ui->btn_Journal, ui->btn_Prev, ui->btn_Next})
        button->setText(trText(button->text()));
    listActions::limitButtonWidths(this, {btnCreate, btnEdit, btnCopy},
                                   {qMakePair(ui->btn_Refresh, ui->btn_Journal), qMakePair(ui->btn_Prev, ui->btn_Next)});
    ui->btn_Refresh->setEnabled(false);
    ui->btn_Journal->setEnabled(false);
    ui->btn_Prev->setEnabled(false);
    ui->btn_Refresh->hide();
    ui->btn_Journal->hide();
    ui->framePaging->hide();
}

void avListEmail::styleButtons()
{
    const int width = btnCreate->sizeHint().height();
    const QList<QList<QToolButton *>> groups{{btnCreate, btnEdit, btnCopy},
                                             {ui->btn_Refresh, ui->btn_Journal},
                                             {ui->btn_Prev, ui->btn_Next}};
    usefulFunctions *useful = usefulFunctions::instance();
    for (int i = 0; i < groups.size(); ++i) {
        for (QToolButton *button : groups.at(i))
            button->setMinimumWidth(width);
        if (useful)
            useful->styleToolButtons(groups.at(i), i != 0);
    }
}

// The form's entries marked as columns, in form order.
void avListEmail::buildColumns()
{
    formListParts::Columns columns;
    if (form && object) {
        for (const omFormEmailField::Ptr &entry : form->fields) {
            omField *field = entry && entry->inList ? omObject::fieldById(object, entry->id) : nullptr;
            if (!field || !omField::isValueType(field->type) || listCells::isPassword(field))
                continue;
            formListParts::addColumn(columns, mainWindow, object, field, true, field->type == 29);
        }
    }
    takeColumns(columns, ui->tbl_List);
}

// Record buttons need a field of the object on a tab the form may edit.
bool avListEmail::isEditable() const
{
    return form && listCore::editsAnyField(form->editTabs, object);
}

void avListEmail::wireRecordButtons()
{
    const bool editable = isEditable();
    const bool create = editable && form->buttons.contains(1);
    const bool edit = editable && form->buttons.contains(3);
    btnCreate->setVisible(create);
    btnCopy->setVisible(create);
    btnEdit->setVisible(edit);
    if (create)
        btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
    if (edit) {
        btnEdit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        records.followDoubleClicks([this] { return !btnEdit->isHidden(); });
    }
    records.wireRecordButtons(create ? btnCreate : nullptr, edit ? btnEdit : nullptr, create ? btnCopy : nullptr);
    connect(&records, &recordTable::OpenCard, this,
            [this](int recId, bool copy) { emit OpenModal(form->id, objId, recId, 1, copy, -1); });
    connect(&records, &recordTable::EditRecord, this, &avListEmail::Edit);
}

void avListEmail::makeMenu()
{
    menu = new smartContextMenu(this);
    menu->setObjectName(QStringLiteral("listMenu"));
    if (!form->buttons.contains(4))
        return;
    deleteAction = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                               trText(QStringLiteral("Delete")) + QStringLiteral(" ?"), menu);
    deleteAction->setObjectName(QStringLiteral("actionDelete"));
    deleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(deleteAction, &QAction::triggered, this, &avListEmail::deleteOne);
    menu->addAction(deleteAction);
    menu->setView(deleteAction);
}

void avListEmail::wire()
{
    records.popUp(menu);
    records.followSelection();
    records.followClicks();
    connect(&records, &recordTable::SelRecordChanged, this, &avListEmail::SelRecordChanged);
    connect(&records, &recordTable::Click, this, &avListEmail::Click);
    connect(&records, &recordTable::DoubleClick, this, &avListEmail::DoubleClick);
    connect(&records, &recordTable::RequestData, this, &avListEmail::RequestData);
    records.wirePaging(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    records.wireRefresh(ui->btn_Refresh, [this] {
        setRefreshEnabled(false);
        emit RefreshData(curRecId);
    });
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListEmail::btnJournalClicked);
    records.shareEvents();
    // Only the menu's Shift state follows; the key goes on.
    std::function<void()> remove;
    if (deleteAction)
        remove = [this] { deleteOne(); };
    records.takeKeys(menu, false, remove);
}

// --- request parts

QString avListEmail::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

QString avListEmail::totalsRequest() const
{
    return QString();
}

// --- filling

void avListEmail::setEditEnabled(bool enabled)
{
    btnEdit->setEnabled(enabled);
    btnCopy->setEnabled(enabled);
}

void avListEmail::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    fillCompleted = false;
    styleButtons();
    if (mainWindow) {
        const bool remote = !mainWindow->isLocal();
        ui->btn_Refresh->setVisible(remote);
        ui->btn_Journal->setVisible(remote);
    }
    records.emptyTable();
    QStringList rows;
    // A sixth part holds the totals; this list has none to show.
    if (!formListParts::readHeader(QString::fromUtf8(section).split(Str::sepParts()), listCore::pageSize(mainWindow),
                                   false, records.paging.page, &rows))
        return;
    records.makeRows(rows.size());
    setEditEnabled(!rows.isEmpty());

    if (rows.isEmpty()) {
        records.showEmpty();
        updateRecCount();
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        endFill();
        return;
    }

    updateRecCount();
    const int values = answeredCount();
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, 1 + values + conditionPairs.size(),
        1 + values, rIdToSel, fallbackRecId, [this](int row, int recId, const QStringList &cells) {
            records.placeRow(row, recId, placedCells(cells), columnFields, hintColumns, false,
                             [this, recId](int column, omField *field, const QString &text) {
                                 return cellItem(column, field, text, recId);
                             });
        });
    records.finishPage(page, imageColumns, columnWidths);
    records.selectFallback(page, rIdToSel, warnOnNavFail, true);
    endFill();
}

void avListEmail::endFill()
{
    fillCompleted = true;
    records.endFill(notifyAfterFill);
}

QTableWidgetItem *avListEmail::cellItem(int column, omField *field, const QString &text, int recId)
{
    QString shown = mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text;
    // Text and execute fields show on one line.
    if (field->type == 4 || field->type == 28)
        shown = listCells::oneLine(shown);
    QTableWidgetItem *item =
        listCore::recordItem(recId, mainWindow ? int(mainWindow->fieldAlignment(object, field)) : -1);
    if (imageColumns.contains(column))
        listCore::setFoundPicture(item, shown, records.pictures, records.rowHeight());
    else
        listCore::setCellText(item, shown, columnWidths.value(column), mainWindow);
    return item;
}

void avListEmail::clearList()
{
    records.clearRows();
    updateRecCount();
}

void avListEmail::setRefreshEnabled(bool enabled)
{
    ui->btn_Refresh->setEnabled(enabled);
    ui->btn_Journal->setEnabled(enabled);
}

// --- count label and paging

void avListEmail::updateRecCount()
{
    records.showCount(ui->labelRecCount, records.paging.page.totalCount);
    records.paging.showButtons();
    ui->framePaging->show();
}

// --- tabs, menu, keys and deletion

void avListEmail::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void avListEmail::addFilterTab(QWidget *panel)
{
    listCore::addFilterTab(ui->tab_List, panel, this);
}

void avListEmail::deleteOne()
{
    // Without a current record the host would be asked to delete record -1.
    if (curRecId == -1)
        return;
    emit DeleteRecord(objId, curRecId, !(menu && menu->shiftPressed()));
}

// --- hints and journal

