#include "projects/modalnetworkjournal.h"

#include "ui_modalnetworkjournal.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

#include <QHeaderView>
#include <QIcon>
#include <QTableWidgetItem>

modalNetworkJournal::modalNetworkJournal(const QMultiMap<QString, journalEntry> &journal, MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalNetworkJournal>()), notices(journal)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);

    setWindowTitle(trText(QStringLiteral("Journal")));
    ui->tab_List->setTabText(0, trText(ui->tab_List->tabText(0)));
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << trText(ui->tbl_Journal->horizontalHeaderItem(column)->text());
    ui->ctrl_Close->setText(trText(ui->ctrl_Close->text()));

    QHeaderView *header = ui->tbl_Journal->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    ui->tbl_Journal->setColumnCount(5);
    ui->tbl_Journal->setHorizontalHeaderLabels(headers << QString());
    fill();

    ui->ctrl_Close->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Close->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Close}, true);
    connect(ui->ctrl_Close, &QAbstractButton::clicked, this, &QDialog::close);
}

modalNetworkJournal::~modalNetworkJournal() = default;

void modalNetworkJournal::fill()
{
    QTableWidget *table = ui->tbl_Journal;
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setRowCount(notices.size());
    // Newest time first; equal times keep the journal's order, which is the
    // order of arrival.
    QList<journalEntry> rows;
    for (auto it = notices.constBegin(); it != notices.constEnd();) {
        const QString time = it.key();
        QList<journalEntry> sameTime;
        for (; it != notices.constEnd() && it.key() == time; ++it)
            sameTime.append(it.value());
        rows = sameTime + rows;
    }
    for (int row = 0; row < rows.size(); ++row) {
        const journalEntry &entry = rows.at(row);
        const QStringList cells{entry.time, Enums::rcodeName(entry.action), entry.user, entry.recKey};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    table->resizeColumnsToContents();
    table->setColumnWidth(4, 1);
    table->setUpdatesEnabled(true);
}
