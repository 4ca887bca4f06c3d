#include "projects/modallist.h"

#include "ui_modallist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"

#include <QListWidgetItem>

modalList::modalList(MainHost *mainWindow, const QString &title, const QStringList &items, const QString &current)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalList>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(title);
    ui->tab_List->setTabText(0, title);
    ui->ctrl_Save->setText(trText(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    ui->listWidget->addItems(items);
    const QList<QListWidgetItem *> found = ui->listWidget->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        // findItems lists in row order: the first equal entry.
        QListWidgetItem *item = found.first();
        ui->listWidget->scrollToItem(item);
        ui->listWidget->setCurrentItem(item);
        item->setSelected(true);
    }
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &modalList::listSelectionChanged);
    connect(ui->listWidget, &QListWidget::itemDoubleClicked, this, &modalList::listRecordDblClicked);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalList::save);
    listSelectionChanged();
}

modalList::~modalList() = default;

void modalList::listSelectionChanged()
{
    ui->ctrl_Save->setEnabled(!ui->listWidget->selectedItems().isEmpty());
}

void modalList::save()
{
    const QList<QListWidgetItem *> selected = ui->listWidget->selectedItems();
    if (selected.isEmpty())
        return;
    const QString text = selected.first()->text();
    accept();
    emit Select(text);
}

void modalList::listRecordDblClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString text = item->text();
    accept();
    emit Select(text);
}
