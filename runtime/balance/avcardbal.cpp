/*
 * Turns a delimited text section into a table of dated money movements with a running balance. The
 * constructor fixes the columns and decimals from the form, and fillCard relies on both. fillCard
 * parses the records, sorts them by day and has buildRow compute each row from the oldest on,
 * after which showRows puts them into the table in the form's order. Texts, alignments and colours
 * are held in parallel vectors with one entry per row. The documents dialog is a separate path,
 * created on the first click.
 */
#include "runtime/balance/avcardbal.h"

#include "ui_avcardbal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listdialogs.h"
#include "widgets/paintdelegate.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QMultiMap>
#include <QTableWidgetItem>

namespace {

// Decimals of a Number field, or of a Calculated field with a numeric
// result; -1 for any other field.
int moneyDecimals(const omField *field)
{
    // The type number decides the cast, since static_cast checks nothing itself.
    if (field && field->type == 2)
        return static_cast<const omNumberField *>(field)->decimals;
    if (field && field->type == 24 && omField::isNumericValued(field))
        return static_cast<const omCalcField *>(field)->decimals;
    return -1;
}

// A money value in the neutral form; anything else counts as 0.
double moneyValue(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

const int alignLeft = int(Qt::AlignLeft | Qt::AlignVCenter);
const int alignRight = int(Qt::AlignRight | Qt::AlignVCenter);
const int alignCentre = int(Qt::AlignCenter);

} // namespace

avCardBal::avCardBal(MainHost *host, omFormBal *balanceForm, omObject *obj, const QString &iconPath)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avCardBal>())
    , mainWindow(host)
    , form(balanceForm)
    , object(obj)
{
    ui->setupUi(this);
    // -1 stands for a card without a form.
    formId = form ? form->id : -1;
    setTabTitleAndIcon(iconPath);
    buildColumns();
    // The view does not take ownership of a delegate, so the table is given as its parent to have
    // it deleted along.
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    findDecimals();
    // Must come after setTabTitleAndIcon, because setting a button's text resets its shortcut.
    ui->btn_Documents->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));
    connect(ui->btn_Documents, &QToolButton::clicked, this, &avCardBal::btnDocumentsClicked);
}

// Defined here, where Ui::avCardBal is complete, as unique_ptr needs that to delete it.
avCardBal::~avCardBal() = default;

void avCardBal::setTabTitleAndIcon(const QString &iconPath)
{
    ui->tab_Card->setTabText(0, form ? form->name : QString());
    ui->tab_Card->setTabIcon(0, QIcon(iconPath.isEmpty() ? QStringLiteral(":/ctrl/img/ctrl/form_balance.png") : iconPath));
    if (uiPrefs::iconSize.isValid())
        ui->tab_Card->setIconSize(uiPrefs::iconSize);
    ui->btn_Documents->setText(trText(QStringLiteral("Documents")));
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(QList<QToolButton *>{ui->btn_Documents}, false);
}

// The order of the headers is a contract with buildRow, which fills the cells by counting through
// the same conditions. With operation and balance visible and two additional columns there are 1 +
// 1 + 3 + 2 = 7. A null additional column still gets an empty header, so the ones after it do not
// shift.
void avCardBal::buildColumns()
{
    QStringList headers;
    if (form) {
        if (form->operationVisible)
            headers << form->operationCaption;
        headers << form->dateCaption;
        if (form->balanceVisible)
            headers << form->incomeCaption << form->expenseCaption << form->balanceCaption;
        for (const omFormBalExtraField::Ptr &extra : form->extraFields)
            headers << (extra ? extra->header : QString());
    }
    columnCount = headers.size();
    ui->tbl_List->setColumnCount(columnCount);
    ui->tbl_List->setHorizontalHeaderLabels(headers);
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// The card's decimals: the most that a balance object's income field (or,
// without one, its expense field) has.
void avCardBal::findDecimals()
{
    decimals = 0;
    if (!form || !mainWindow)
        return;
    for (const omFormBalObj::Ptr &entry : form->balObjs) {
        omObject *owner = entry ? mainWindow->objById(entry->objId) : nullptr;
        if (!owner)
            continue;
        const int fieldId = entry->incomeFieldId != -1 ? entry->incomeFieldId : entry->expenseFieldId;
        // Starting from 0 and taking the maximum cancels the -1 of a field that is not numeric.
        // Fields with 2 and 3 decimals give 3 for the whole card.
        decimals = qMax(decimals, moneyDecimals(omObject::fieldById(owner, fieldId)));
    }
}

// --- filling

void avCardBal::fillCard(const QString &section)
{
    clearCard();
    ui->tbl_List->verticalHeader()->setDefaultSectionSize(listCells::rowHeight(this));
    ui->tbl_List->verticalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    rowTexts.clear();
    rowAlignments.clear();
    rowColours.clear();
    rowValues.clear();
    rowDays.clear();

    // The section must split into exactly two parts, of which the second holds the entries. In any
    // other case the card stays empty.
    const QStringList parts = section.split(Str::sepParts());
    if (parts.size() != 2)
        return;
    const QStringList entries = parts.at(1).split(Str::sepList(), Qt::SkipEmptyParts);
    if (entries.isEmpty()) {
        ui->tbl_List->resizeColumnsToContents();
        return;
    }
    // The table is hidden and its repainting stopped while it is filled; both are undone after
    // showRows. No return may be added in between without undoing them.
    ui->tbl_List->setUpdatesEnabled(false);
    ui->tbl_List->hide();
    ui->tbl_List->clearSelection();

    // Records of one day come out newest-filed first.
    QMultiMap<qint64, Key> byDate;
    for (const QString &entry : entries) {
        const QStringList records = entry.split(Str::sepPair());
        bool ok = false;
        // An entry starts with the position of its balance object in the form, followed by that
        // object's records. An entry whose position is not a number is skipped whole.
        const int position = records.first().toInt(&ok);
        if (!ok)
            continue;
        for (int i = 1; i < records.size(); ++i) {
            QStringList values = records.at(i).split(Str::sepRef());
            // A record is its id, its Julian day and at least one value, so two pieces or fewer
            // are dropped. For id 17 under position 0 the key is (0, 17); the position is needed
            // because records of different objects can share an id.
            if (values.size() <= 2)
                continue;
            bool okId = false;
            const int recId = values.takeFirst().toInt(&okId);
            // A day that cannot be read becomes 0, which sorts before real dates and which
            // buildRow shows as an empty date.
            const qint64 day = values.takeFirst().toLongLong();
            if (!okId)
                continue;
            const Key key(position, recId);
            byDate.insert(day, key);
            rowValues.insert(key, values);
            rowDays.insert(key, day);
        }
    }

    const int rows = byDate.size();
    rowTexts.fill(QStringList(), rows);
    rowAlignments.fill(QVector<int>(), rows);
    rowColours.fill(QString(), rows);
    for (int row = 0; row < rows; ++row) {
        // Each row gets a full set of empty cells up front, so buildRow can write by index and a
        // row it leaves early still shows as blank.
        rowTexts[row] = QVector<QString>(columnCount).toList();
        rowAlignments[row] = QVector<int>(columnCount, 0);
    }
    // Rows are built in ascending date order whatever order is displayed, because the balance adds
    // up from one call to the next.
    income = expense = balance = 0;
    int row = 0;
    for (auto it = byDate.constBegin(); it != byDate.constEnd(); ++it)
        buildRow(row++, it.value());
    showRows();
    ui->tbl_List->setUpdatesEnabled(true);
    ui->tbl_List->show();
}

// Fills one prepared row and moves the running balance on. An unknown position leaves the row
// blank, and an unknown object leaves it with a colour only; neither changes the balance.
void avCardBal::buildRow(int row, const Key &key)
{
    const omFormBalObj::Ptr entry = form ? form->balObjAt(key.first) : omFormBalObj::Ptr();
    if (!entry)
        return;
    rowColours[row] = entry->colour;
    omObject *owner = mainWindow ? mainWindow->objById(entry->objId) : nullptr;
    if (!owner)
        return;
    QStringList &texts = rowTexts[row];
    QVector<int> &aligns = rowAlignments[row];
    const QStringList values = rowValues.value(key);
    int column = 0;
    if (form->operationVisible) {
        texts[column] = owner->name;
        aligns[column] = alignLeft;
        ++column;
    }
    const qint64 day = rowDays.value(key);
    if (day > 0)
        texts[column] = QLocale().toString(QDate::fromJulianDay(day), uiPrefs::dateFormat);
    aligns[column] = alignCentre;
    ++column;

    const bool hasMoney = entry->incomeFieldId != -1 || entry->expenseFieldId != -1;
    if (form->balanceVisible) {
        income = expense = 0;
        // The first value is the money amount. It counts as income if the object has an income
        // field, even when an expense field is set as well, and otherwise as expense.
        if (entry->incomeFieldId != -1 && !values.isEmpty())
            income = moneyValue(values.first());
        else if (entry->incomeFieldId == -1 && entry->expenseFieldId != -1 && !values.isEmpty())
            expense = moneyValue(values.first());
        // At most one of the two is nonzero. An income of 100 followed by an expense of 30 shows
        // balances of 100 and 70. A row without money fields repeats the previous balance.
        balance += income - expense;
        texts[column] = entry->incomeFieldId != -1 ? QString::number(income, 'f', decimals) : QString();
        texts[column + 1] = entry->incomeFieldId == -1 && entry->expenseFieldId != -1
                                ? QString::number(expense, 'f', decimals)
                                : QString();
        texts[column + 2] = QString::number(balance, 'f', decimals);
        for (int i = 0; i < 3; ++i)
            aligns[column + i] = alignRight;
        column += 3;
    }

    // The money value is skipped even when the balance columns are hidden, since it still comes
    // first in the record.
    int next = hasMoney ? 1 : 0;
    for (const omFormBalExtraField::Ptr &extra : form->extraFields) {
        const int fieldId = extra ? entry->extraFieldMap.value(extra->id, -1) : -1;
        omField *field = fieldId != -1 ? omObject::fieldById(owner, fieldId) : nullptr;
        // A value is used up only by a column that has a field in this object. With "250", "A",
        // "B" and three additional columns of which the second has no field, the cells become "A",
        // empty and "B". Columns left over when the values run out stay empty.
        if (field && next < values.size()) {
            texts[column] = mainWindow->displayValue(values.at(next++), owner, field, true, false);
            aligns[column] = int(mainWindow->fieldAlignment(owner, field));
        }
        ++column;
    }
}

void avCardBal::showRows()
{
    const int rows = rowTexts.size();
    ui->tbl_List->setRowCount(rows);
    const bool ascending = form && form->dateAscending;
    for (int i = 0; i < rows; ++i) {
        // Newest first is only a reversed reading: with 3 rows, table row 0 takes built row 2. The
        // balances keep their values, so the top row then shows the final one.
        const int source = ascending ? i : rows - 1 - i;
        for (int column = 0; column < columnCount; ++column) {
            auto *item = new QTableWidgetItem(rowTexts.at(source).value(column));
            // 0 means that no alignment was set, and the item keeps its default.
            if (const int align = rowAlignments.at(source).value(column))
                item->setTextAlignment(align);
            item->setData(Qt::BackgroundRole, rowColours.at(source));
            ui->tbl_List->setItem(i, column, item);
        }
    }
}

void avCardBal::clearCard()
{
    // clearContents leaves the header items in place, so the columns survive until the next fill.
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
}

bool avCardBal::isEmpty() const
{
    return ui->tbl_List->rowCount() == 0;
}

QList<QStringList> avCardBal::tableTexts() const
{
    QList<QStringList> texts;
    QStringList headers;
    for (int column = 0; column < ui->tbl_List->columnCount(); ++column) {
        const QTableWidgetItem *header = ui->tbl_List->horizontalHeaderItem(column);
        headers << (header ? header->text() : QString());
    }
    texts << headers;
    for (int row = 0; row < ui->tbl_List->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ui->tbl_List->columnCount(); ++column) {
            const QTableWidgetItem *item = ui->tbl_List->item(row, column);
            // A missing item gives an empty text, so every row has as many cells as the header
            // row.
            cells << (item ? item->text() : QString());
        }
        texts << cells;
    }
    return texts;
}

// --- documents

void avCardBal::btnDocumentsClicked()
{
    // The dialog is made on the first click and then reused. The QPointer turns null if the dialog
    // is destroyed, and the next click makes and connects a new one.
    if (!documents) {
        const auto &maker = listDialogs::current().makeResultDocuments;
        if (!maker)
            return;
        documents = maker(mainWindow, object, form, this);
        if (!documents)
            return;
        connect(documents, &listDocumentsDialog::ExportToOffice, this, &avCardBal::ExportToOffice);
    }
    // The callback requests the template list with the form's id as text, so 12 is sent as "12".
    // The answer is passed on by setDocuments, which uses the same dialog and flag.
    listActions::runDocuments(documents, mainWindow, templatesReceived,
                              [this] { emit RequestData(Enums::RC_TemplateList, QString::number(formId).toUtf8()); });
}

void avCardBal::setDocuments(const QByteArray &answer)
{
    listActions::takeTemplates(documents, templatesReceived, answer);
}

void avCardBal::setDocumentsVisible(bool visible)
{
    ui->btn_Documents->setVisible(visible);
}
