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
{
    ui->setupUi(this);
    objId = object ? object->id : (form ? form->objId : -1);
    paging.attach(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    hints = new hintWidget(QString(), this);
    hints->hide();
    totalsLayout = new FlowLayout(-1, 4, 2);
    totalsLayout->setObjectName(QStringLiteral("flowTotals"));
    ui->layoutTab->addLayout(totalsLayout);

    setTabTitleAndIcon(iconPath);
    makeRecordButtons();
    styleButtons();

    buildColumns();
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->horizontalHeader()->setHighlightSections(false);
    paint.prepare(mainWindow, object);
    conditionPairs = paint.refPairs;
    conditionRefs = paint.refs;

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
    columnFields = columns.fields;
    hintColumns = columns.hints;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    imageColumns = columns.imageColumns;
    columnWidths = columns.widths;
    QStringList headers = columns.headers;
    headers << QString();
    ui->tbl_List->setColumnCount(headers.size());
    ui->tbl_List->setHorizontalHeaderLabels(headers);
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
    if (create) {
        btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
        connect(btnCreate, &QToolButton::clicked, this, &avListEmail::btnCreateClicked);
        connect(btnCopy, &QToolButton::clicked, this, &avListEmail::btnCopyClicked);
    }
    if (edit) {
        btnEdit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        connect(btnEdit, &QToolButton::clicked, this, &avListEmail::btnEditClicked);
        connect(ui->tbl_List, &QTableWidget::itemDoubleClicked, this, &avListEmail::listItemDoubleClicked);
    }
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
    connect(ui->tbl_List, &QTableWidget::customContextMenuRequested, this, &avListEmail::listContextMenu);
    connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &avListEmail::listSelectionChanged);
    connect(ui->tbl_List, &QTableWidget::itemClicked, this, &avListEmail::listItemClicked);
    ui->btn_Prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    ui->btn_Next->setShortcut(QKeySequence(Qt::Key_PageDown));
    ui->btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(ui->btn_Prev, &QToolButton::clicked, this, &avListEmail::gotoPreviousPage);
    connect(ui->btn_Next, &QToolButton::clicked, this, &avListEmail::gotoNextPage);
    connect(ui->btn_Refresh, &QToolButton::clicked, this, &avListEmail::btnRefreshClicked);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListEmail::btnJournalClicked);
    if (mainWindow && mainWindow->mainWidget()) {
        ui->tbl_List->installEventFilter(mainWindow->mainWidget());
        ui->tbl_List->viewport()->installEventFilter(mainWindow->mainWidget());
    }
    ui->tbl_List->installEventFilter(this);
}

// --- request parts

QString avListEmail::pageLimit()
{
    return paging.limit(mainWindow);
}

QString avListEmail::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

QString avListEmail::totalsRequest() const
{
    return QString();
}

void avListEmail::resetPaging()
{
    paging.reset();
}

// --- filling

int avListEmail::rowHeight() const
{
    return listCells::rowHeight(this);
}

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
    filling = true;
    listCore::clearTable(ui->tbl_List, rowHeight());

    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!formListParts::readHeader(parts, listCore::pageSize(mainWindow), false, paging.page, &rows)) {
        filling = false;
        return;
    }
    // A sixth part holds the totals; this list has none to show.
    paintValues.clear();
    ui->tbl_List->setRowCount(rows.size());
    setEditEnabled(!rows.isEmpty());

    if (rows.isEmpty()) {
        ui->tbl_List->resizeColumnsToContents();
        updateRecCount();
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        endFill();
        return;
    }

    listCore::beginFill(ui->tbl_List);
    updateRecCount();
    pictures.load(mainWindow);

    const int cellCount = 1 + columnFieldIds.size() + conditionPairs.size();
    int fallbackRow = 0;
    bool selected = false;
    const QList<int> filledRows =
        listCore::fillRows(ui->tbl_List, rows, cellCount, [&](int row, int recId, const QStringList &cells) {
            fillRow(row, cells, rIdToSel, fallbackRecId, fallbackRow);
            selected = selected || recId == rIdToSel;
            listCore::readConditionCells(mainWindow, paint.refPairs, cells, 1 + columnFieldIds.size(), paintValues);
        });

    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    listCore::paintRows(ui->tbl_List, paint, paintValues, filledRows);
    listCore::showFilled(ui->tbl_List);

    if (!selected) {
        if (listCore::selectRow(ui->tbl_List, fallbackRow))
            prevRecId = curRecId = listCore::recIdOfRow(ui->tbl_List, fallbackRow);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
    }
    endFill();
}

void avListEmail::endFill()
{
    filling = false;
    fillCompleted = true;
    if (notifyAfterFill)
        emit SelRecordChanged(curRecId, prevRecId, false);
}

void avListEmail::fillRow(int row, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    const int recId = cells.first().toInt();
    listCore::placeCells(
        ui->tbl_List, row, recId, cells, columnFields, hintColumns, 0, false,
        [this](QPushButton *button) { connect(button, &QPushButton::pressed, this, &avListEmail::btnHintClicked); },
        [this, recId](int column, omField *field, const QString &text) { return cellItem(column, field, text, recId); });
    listCore::noteRow(ui->tbl_List, row, recId, rIdToSel, fallbackRecId, fallbackRow);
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
        listCore::setFoundPicture(item, shown, pictures, rowHeight());
    else
        listCore::setCellText(item, shown, columnWidths.value(column), mainWindow);
    return item;
}

void avListEmail::clearList()
{
    filling = true;
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    updateRecCount();
    filling = false;
}

bool avListEmail::isEmpty() const
{
    return ui->tbl_List->rowCount() == 0;
}

QString avListEmail::currentRowText() const
{
    return listCells::currentRowText(ui->tbl_List);
}

void avListEmail::selectFirstRow()
{
    if (ui->tbl_List->rowCount() == 0)
        return;
    if (QTableWidgetItem *item = listCells::firstItem(ui->tbl_List, 0)) {
        ui->tbl_List->setCurrentItem(item);
        item->setSelected(true);
    }
}

void avListEmail::setRefreshEnabled(bool enabled)
{
    ui->btn_Refresh->setEnabled(enabled);
    ui->btn_Journal->setEnabled(enabled);
}

// --- count label and paging

void avListEmail::updateRecCount()
{
    ui->labelRecCount->setText(trText(QStringLiteral("%1 of %2")).arg(ui->tbl_List->rowCount()).arg(paging.page.totalCount));
    paging.showButtons();
    ui->framePaging->show();
}

void avListEmail::gotoNextPage()
{
    paging.next();
}

void avListEmail::gotoPreviousPage()
{
    paging.previous();
}

// --- selection, clicks and record actions

void avListEmail::listSelectionChanged()
{
    if (listCore::followSelection(ui->tbl_List, filling, curRecId, &prevRecId))
        emit SelRecordChanged(curRecId, prevRecId, true);
}

void avListEmail::listItemClicked(QTableWidgetItem *item)
{
    if (listCore::takeRecord(item, curRecId))
        emit Click(curRecId);
}

void avListEmail::listItemDoubleClicked(QTableWidgetItem *item)
{
    if (!btnEdit->isHidden() && listCore::takeRecord(item, curRecId))
        emit DoubleClick(curRecId);
}

void avListEmail::btnCreateClicked()
{
    emit OpenModal(form->id, objId, -1, 1, false, -1);
}

void avListEmail::btnCopyClicked()
{
    emit OpenModal(form->id, objId, curRecId, 1, true, -1);
}

void avListEmail::btnEditClicked()
{
    emit Edit(curRecId);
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

void avListEmail::listContextMenu(QPoint pos)
{
    listCore::popupOnItem(menu, ui->tbl_List, pos);
}

bool avListEmail::eventFilter(QObject *watched, QEvent *event)
{
    // Only the menu's Shift state follows; the key goes on.
    std::function<void()> remove;
    if (deleteAction)
        remove = [this] { deleteOne(); };
    if (watched == ui->tbl_List && listCore::tableKey(event, menu, false, remove))
        return true;
    return QWidget::eventFilter(watched, event);
}

void avListEmail::deleteOne()
{
    // Without a current record the host would be asked to delete record -1.
    if (curRecId == -1)
        return;
    emit DeleteRecord(objId, curRecId, !(menu && menu->shiftPressed()));
}

// --- hints, refresh and journal

void avListEmail::btnHintClicked()
{
    const QString data = listActions::hintRequest(qobject_cast<QPushButton *>(sender()), ui->tbl_List->viewport(),
                                                  objId, mainWindow, hintRect);
    if (!data.isEmpty())
        emit RequestData(Enums::RC_Hint, data.toUtf8());
}

void avListEmail::showHint(int code, const QString &text)
{
    listActions::showHint(hints, mainWindow, code, text, hintRect);
}

void avListEmail::btnRefreshClicked()
{
    setRefreshEnabled(false);
    emit RefreshData(curRecId);
}

void avListEmail::markJournalRead()
{
    journal.take(mainWindow);
}

void avListEmail::btnJournalClicked()
{
    journal.run(mainWindow);
}
