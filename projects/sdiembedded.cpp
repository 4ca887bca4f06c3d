#include "projects/sdiembedded.h"

#include "ui_sdiembedded.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "projects/modalembeddedobj.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/projectimages.h"
#include "widgets/checkboxheader.h"
#include "widgets/listdelegate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmap>

namespace {

const char *const iconList[] = {"check",  "delete",  "plus",    "minus", "opened",      "closed",    "active",
                                "inactive", "help", "information", "attention", "bonus", "man",     "woman",
                                "group",  "file",    "clock",   "calendar", "lock",     "mail1",     "mail2",
                                "options", "pencil", "search",  "star1", "star2",       "star3",     "play",
                                "pause",  "stop"};

const char *const codeList[] = {"+375", "+7", "+370", "+48", "+40", "+7", "+380", "+86", "+44"};

QString iconResource(const QString &name)
{
    return QStringLiteral(":/emb/img/emb/icons/%1.png").arg(name);
}

QString flagResource(const QString &englishName)
{
    return QStringLiteral(":/emb/img/emb/countries/%1.png").arg(englishName);
}

QString firstCharacter(const QString &text)
{
    return text.left(1);
}

} // namespace

QStringList sdiEmbedded::iconNames()
{
    QStringList names;
    for (const char *name : iconList)
        names << QString::fromLatin1(name);
    return names;
}

QStringList sdiEmbedded::countryCodes()
{
    QStringList codes;
    for (const char *code : codeList)
        codes << QString::fromLatin1(code);
    return codes;
}

sdiEmbedded::sdiEmbedded(QWidget *mainWindow, MainHost *host, sdiObjects *structurePane)
    : QWidget(mainWindow), ui(std::make_unique<Ui::sdiEmbedded>()), mw(mainWindow), host(host),
      structure(structurePane)
{
    ui->setupUi(this);
    retranslate();
    ui->btn_AddToBase->setProperty("iconSource", QStringLiteral(":/tool/img/tool/add.png"));
    ui->listObjects->setItemDelegate(new ListDelegate(ui->listObjects));
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions) {
        ui->tabs_Objects->setIconSize(functions->iconSize());
        ui->tabs_Records->setIconSize(functions->iconSize());
        rowHeight = functions->rowHeight();
    }

    const QFont font = host ? host->programFont() : QFont();
    auto *header = new CheckBoxHeader(Qt::Horizontal, QFontMetrics(font).height(), ui->tableRecords);
    ui->tableRecords->setHorizontalHeader(header);

    connect(ui->listObjects, &QListWidget::itemSelectionChanged, this, &sdiEmbedded::selectedObjChanged);
    connect(ui->tableRecords, &QTableWidget::itemSelectionChanged, this, &sdiEmbedded::selectedRecordChanged);
    connect(ui->tableRecords, &QTableWidget::itemClicked, this, &sdiEmbedded::tableRecordsItemClicked);
    connect(header, &CheckBoxHeader::checkBoxClicked, this, &sdiEmbedded::toggleHeaderCheckbox);

    const QStringList gatewayKeys = host ? host->smsGatewayKeys() : QStringList();
    for (const QString &key : gatewayKeys) {
        QFile file(QStringLiteral(":/sms/sms/%1.txt").arg(key));
        if (file.exists() && file.open(QIODevice::ReadOnly))
            helpTexts.insert(key, QString::fromUtf8(file.readAll()));
    }

    fillSets();
    restoreSplitters();
    connect(ui->btn_AddToBase, &QToolButton::clicked, this, &sdiEmbedded::btnAddToBaseClicked);
}

sdiEmbedded::~sdiEmbedded() = default;

void sdiEmbedded::retranslate()
{
    const QString add = trText(ui->btn_AddToBase->text());
    ui->btn_AddToBase->setText(add);
    ui->btn_AddToBase->setToolTip(add);
    ui->tabs_Objects->setTabText(0, trText(ui->tabs_Objects->tabText(0)));
    ui->tabs_Records->setTabText(0, trText(ui->tabs_Records->tabText(0)));
}

void sdiEmbedded::fillSets()
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->btn_AddToBase}, false);
    ui->listObjects->clear();
    for (const char *set : {"Icons", "Countries", "SMS gateways"})
        ui->listObjects->addItem(trText(QString::fromLatin1(set)));
    ui->listObjects->item(0)->setSelected(true);
}

// ---- splitters

QString sdiEmbedded::splitterKey(const QString &splitterName) const
{
    return objectName() + splitterName;
}

void sdiEmbedded::restoreSplitters()
{
    if (host) {
        for (QSplitter *splitter : {ui->splitter, ui->splitterRecords}) {
            const QByteArray state = host->splitterState(splitterKey(splitter->objectName()));
            if (!state.isEmpty())
                splitter->restoreState(state);
        }
    }
    const QList<int> sizes = ui->splitter->sizes();
    if (sizes.size() == 2 && sizes.at(1) == 0) {
        ui->splitter->setSizes({sizes.at(0), sizes.at(0)});
    } else {
        ui->splitter->setStretchFactor(0, 1);
        ui->splitter->setStretchFactor(1, 100);
    }
}

void sdiEmbedded::saveSplitters()
{
    if (!host)
        return;
    host->saveSplitterState(splitterKey(ui->splitter->objectName()), ui->splitter->saveState());
    host->saveSplitterState(splitterKey(ui->splitterRecords->objectName()), ui->splitterRecords->saveState());
}

// ---- showing a set

void sdiEmbedded::addCheckRows(int rows, bool firstChecked)
{
    ui->tableRecords->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(firstChecked && row == 0 ? Qt::Checked : Qt::Unchecked);
        ui->tableRecords->setItem(row, 0, item);
    }
}

bool sdiEmbedded::fieldHeader(int column, const QString &caption, const QString &title)
{
    const omObject *definition = structure ? structure->systemObjects.value(ui->listObjects->selectedItems().value(0)->text()) : nullptr;
    omField *field = definition ? omObject::fieldByFullName(definition, title) : nullptr;
    if (!field)
        return false;
    auto *item = new QTableWidgetItem(caption);
    item->setData(Qt::UserRole, field->id);
    ui->tableRecords->setHorizontalHeaderItem(column, item);
    return true;
}

QIcon sdiEmbedded::rowPicture(const QString &resource) const
{
    return QIcon(QPixmap(resource).scaledToWidth(rowHeight, Qt::SmoothTransformation));
}

void sdiEmbedded::selectedObjChanged()
{
    const QList<QListWidgetItem *> selected = ui->listObjects->selectedItems();
    if (selected.isEmpty())
        return;
    QTableWidget *table = ui->tableRecords;
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    const QString set = selected.first()->text();
    if (!structure || !structure->systemObjects.value(set))
        return;
    if (set == trText(QStringLiteral("Countries")))
        fillCountries();
    else if (set == trText(QStringLiteral("SMS gateways")))
        fillGateways();
    else if (set == trText(QStringLiteral("Icons")))
        fillIcons();
    const int last = table->columnCount();
    table->setColumnCount(last + 1);
    table->setHorizontalHeaderItem(last, new QTableWidgetItem);
    table->horizontalHeader()->setSectionResizeMode(last, QHeaderView::Stretch);
}

void sdiEmbedded::fillCountries()
{
    QTableWidget *table = ui->tableRecords;
    ui->btn_AddToBase->setEnabled(false);
    ui->textBrowserComment->hide();
    table->setColumnCount(4);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem);
    const QString titles[] = {trText(QStringLiteral("Flag")), trText(QStringLiteral("Name")),
                              trText(QStringLiteral("Code"))};
    for (int i = 0; i < 3; ++i)
        if (!fieldHeader(i + 1, firstCharacter(titles[i]), titles[i]))
            return;
    const QStringList codes = countryCodes();
    const int rows = qMin(structure->countryNames.size(), structure->countryNamesTr.size());
    addCheckRows(rows, false);
    for (int row = 0; row < rows; ++row) {
        auto *flag = new QTableWidgetItem;
        flag->setData(Qt::DecorationRole, rowPicture(flagResource(structure->countryNames.at(row))));
        table->setItem(row, 1, flag);
        table->setItem(row, 2, new QTableWidgetItem(structure->countryNamesTr.at(row)));
        table->setItem(row, 3, new QTableWidgetItem(codes.value(row)));
    }
    table->resizeColumnsToContents();
    table->sortItems(2, Qt::AscendingOrder);
}

void sdiEmbedded::fillGateways()
{
    QTableWidget *table = ui->tableRecords;
    ui->btn_AddToBase->setEnabled(true);
    ui->textBrowserComment->show();
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem);
    for (const char *title : {"Name", "Parameters"}) {
        const QString text = trText(QString::fromLatin1(title));
        if (!fieldHeader(title[0] == 'N' ? 1 : 2, text, text))
            return;
    }
    const QStringList keys = host ? host->smsGatewayKeys() : QStringList();
    const QMap<QString, QString> templates = host ? host->smsGatewayParams() : QMap<QString, QString>();
    addCheckRows(keys.size(), true);
    for (int row = 0; row < keys.size(); ++row) {
        const QString &key = keys.at(row);
        table->setItem(row, 1, new QTableWidgetItem(key));
        table->setItem(row, 2, new QTableWidgetItem(templates.value(key)));
    }
    if (table->rowCount() > 0) {
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem *item = table->item(0, column))
                item->setSelected(true);
        table->setCurrentItem(table->item(0, 0));
        selectedRecordChanged();
    }
    table->resizeColumnsToContents();
}

void sdiEmbedded::fillIcons()
{
    QTableWidget *table = ui->tableRecords;
    ui->btn_AddToBase->setEnabled(false);
    ui->textBrowserComment->hide();
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem);
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(firstCharacter(trText(QStringLiteral("Icon")))));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(firstCharacter(trText(QStringLiteral("Name")))));
    const QStringList names = iconNames();
    addCheckRows(names.size(), false);
    for (int row = 0; row < names.size(); ++row) {
        auto *picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, rowPicture(iconResource(names.at(row))));
        table->setItem(row, 1, picture);
        auto *name = new QTableWidgetItem(trText(QString::fromLatin1(iconList[row])));
        name->setData(Qt::UserRole, names.at(row));
        table->setItem(row, 2, name);
    }
    table->resizeColumnsToContents();
}

void sdiEmbedded::selectedRecordChanged()
{
    ui->textBrowserComment->clear();
    const int row = ui->tableRecords->currentRow();
    QTableWidgetItem *item = row < 0 ? nullptr : ui->tableRecords->item(row, 1);
    if (!item)
        return;
    const QString key = item->text();
    if (helpTexts.contains(key)) {
        ui->textBrowserComment->setText(helpTexts.value(key));
        return;
    }
    const QStringList fields = host ? host->smsGatewayFields().values(key) : QStringList();
    ui->textBrowserComment->setHtml(trText(QStringLiteral("Processed parameters")) + QStringLiteral(":")
                                    + QStringLiteral("<br/><br/>") + fields.join(QStringLiteral("<br/>")));
}

// ---- check boxes

bool sdiEmbedded::rowChecked(int row) const
{
    const QTableWidgetItem *item = ui->tableRecords->item(row, 0);
    return item && item->checkState() != Qt::Unchecked;
}

void sdiEmbedded::tableRecordsItemClicked(QTableWidgetItem *item)
{
    if (!item || item->tableWidget() != ui->tableRecords || item->column() != 0)
        return;
    bool any = false;
    for (int row = 0; row < ui->tableRecords->rowCount() && !any; ++row)
        any = rowChecked(row);
    ui->btn_AddToBase->setEnabled(any);
}

void sdiEmbedded::toggleHeaderCheckbox(bool checked)
{
    for (int row = 0; row < ui->tableRecords->rowCount(); ++row)
        if (QTableWidgetItem *item = ui->tableRecords->item(row, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    ui->btn_AddToBase->setEnabled(checked);
}

// ---- adding

void sdiEmbedded::btnAddToBaseClicked()
{
    const QList<QListWidgetItem *> selected = ui->listObjects->selectedItems();
    if (selected.isEmpty())
        return;
    const QString set = selected.first()->text();
    if (set == trText(QStringLiteral("Icons"))) {
        addIcons();
        return;
    }
    auto *dialog = new modalEmbeddedObj(host, set);
    connect(dialog, &modalEmbeddedObj::AddObject, this, &sdiEmbedded::addEmbeddedObject);
    dialog->styledExec();
}

void sdiEmbedded::addIcons()
{
    if (!host
        || host->askYesNo(trText(QStringLiteral("Confirmation")),
                          trText(QStringLiteral("Add selected icons to resources?")), true)
               != QMessageBox::Yes)
        return;
    const QString project = host->currentProject();
    if (project.isEmpty())
        return;
    host->projectDir(project, true);
    const QString folder = projectImages::resourceFolder(host);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    QTableWidget *table = ui->tableRecords;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *name = table->item(row, 2);
        if (!rowChecked(row) || !name)
            continue;
        const QString target = QDir(folder).filePath(name->text() + QStringLiteral(".png"));
        // A file of that name stays as it is, and a name that is not one plain
        // step is never a path out of the folder.
        if (QFileInfo(target).absolutePath() != QDir(folder).absolutePath() || QFileInfo::exists(target))
            continue;
        if (QFile::copy(iconResource(name->data(Qt::UserRole).toString()), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    for (int row = 0; row < table->rowCount(); ++row)
        if (QTableWidgetItem *item = table->item(row, 0))
            item->setCheckState(Qt::Unchecked);
}

void sdiEmbedded::addEmbeddedObject(const QString &name)
{
    const QList<QListWidgetItem *> selected = ui->listObjects->selectedItems();
    if (selected.isEmpty())
        return;
    const QString set = selected.first()->text();
    const bool countries = set == trText(QStringLiteral("Countries"));
    QTableWidget *table = ui->tableRecords;
    auto headerId = [table](int column) {
        QTableWidgetItem *header = table->horizontalHeaderItem(column);
        return header ? header->data(Qt::UserRole).toInt() : -1;
    };
    auto text = [table](int row, int column) {
        QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    QList<QHash<int, QString>> records;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!rowChecked(row))
            continue;
        QHash<int, QString> record;
        if (countries) {
            // The flag field is a choice among the translated names.
            record.insert(headerId(1), text(row, 2));
            record.insert(headerId(2), text(row, 2));
            record.insert(headerId(3), text(row, 3));
        } else {
            record.insert(headerId(1), text(row, 1));
            record.insert(headerId(2), text(row, 2));
        }
        records << record;
    }
    emit AddEmbeddedObject(set, name, records);
}
