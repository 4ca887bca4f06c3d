// The multi-record picker list, filled through the picker over the real
// request engine: its check column, the header's check box and what it
// returns, where it differs from the single list.
#include "model/omobject.h"
#include "runtime/picker/arealistselect.h"
#include "runtime/picker/arealistselectmulti.h"
#include "runtime/picker/formselect.h"
#include "tests/support/runtime/pickeropener.h"
#include "tests/support/runtime/pickerproject.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

QTableWidget *tableOf(QWidget *list)
{
    return list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

// One value per row from the top down. Every row must have its check item in column 0, as it is
// used without a null test.
QList<bool> checks(QTableWidget *table)
{
    QList<bool> states;
    for (int row = 0; row < table->rowCount(); ++row)
        states << (table->item(row, 0)->checkState() == Qt::Checked);
    return states;
}

// Column 0 holds the check box and carries no record id, so the id is read from column 1, the
// first value column. The result is -1 when the page lacks the record.
int rowOf(QTableWidget *table, int recId)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1) && table->item(row, 1)->data(Qt::UserRole).toInt() == recId)
            return row;
    return -1;
}

// Clicks the middle of a section in viewport coordinates: a section at 100 that is 60 wide is hit
// at x = 130. The event goes to the viewport because that is the widget that takes the header's
// mouse input.
void pressHeader(QTableWidget *table, int section)
{
    QHeaderView *header = table->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// A click on a row's check box, where the user would click it.
void clickCheck(QTableWidget *table, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualItemRect(table->item(row, 0));
    // The style lays out a check box only for an option with this feature; without it the
    // rectangle asked for below would not mark the box.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
}

// An open multi-record picker with the project and host it runs on. The opener is built from the
// project's host, so p has to be declared before it.
struct Multi
{
    PickerProject p;
    PickerOpener opener{p.f.host};
    formSelect *dialog = nullptr;
    QTableWidget *table = nullptr;

    explicit Multi(int rIdToSel = 57, omObject *object = nullptr)
    {
        dialog = opener.open(object ? object : p.orders, 9, true, rIdToSel, false);
        // The clicks need a laid out table: item and section rectangles are taken from the shown
        // widget.
        dialog->show();
        table = tableOf(dialog->multiList());
    }
    // The picker is deleted here, before the members destroy the opener and the host under it. If
    // it has already deleted itself the pointer is null and the delete does nothing.
    ~Multi() { delete opener.picker.data(); }
    areaListSelectMulti *list() const { return dialog->multiList(); }
};

} // namespace

// Most tests work the list with mouse clicks through a Multi and then read the check states,
// checkedRecIds() or what the opener recorded on Select. A page holds four rows, the first one
// being 57, 340, 341 and 342; 343 starts the second.
class tst_AreaListSelectMulti : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void differsFromTheSingleList_data();
    void differsFromTheSingleList();
    void checkColumnComesFirst();
    void headerPressesCheckAndUncheck();
    void pageTurnUnchecksAndKeepsTheHeader();
    void checkingSelectsUncheckingKeeps();
    void nothingCheckedGivesTheSelectedRecord();
    void onlyThisPagesChecksCount();
    void doubleClickPicksTheCheckedRows();
    void nothingSelectedGivesNothing();
};

void tst_AreaListSelectMulti::differsFromTheSingleList_data()
{
    QTest::addColumn<int>("recId");
    // The check column is not counted: field 1 is table column 2 in the multi list and column 1 in
    // the single list.
    QTest::addColumn<int>("field"); // index among the value columns
    QTest::addColumn<QString>("multi");
    QTest::addColumn<QString>("single");
    QTest::newRow("zero number shows empty") << 345 << 1 << "" << "0.00";
    QTest::newRow("line breaks kept") << 341 << 2 << "one\ntwo" << "one two";
    QTest::newRow("other texts alike") << 340 << 0 << "Order 340" << "Order 340";
}

void tst_AreaListSelectMulti::differsFromTheSingleList()
{
    QFETCH(int, recId);
    QFETCH(int, field);
    QFETCH(QString, multi);
    QFETCH(QString, single);
    {
        // The block ends the multi picker's life before the single one opens on a project of its
        // own.
        Multi m(recId);
        QCOMPARE(m.table->item(rowOf(m.table, recId), 1 + field)->text(), multi);
    }
    PickerProject p;
    PickerOpener opener(p.f.host);
    QScopedPointer<formSelect> dialog(opener.open(p.orders, 9, false, recId, false));
    QTableWidget *table = tableOf(dialog->singleList());
    QCOMPARE(dialog->singleList()->selectedRecId(), recId);
    QCOMPARE(table->item(table->currentRow(), field)->text(), single);
}

void tst_AreaListSelectMulti::checkColumnComesFirst()
{
    Multi m;
    QCOMPARE(m.table->horizontalHeaderItem(0)->text(), QString());
    QCOMPARE(m.table->horizontalHeaderItem(1)->text(), QString("Name"));
    QCOMPARE(m.table->rowCount(), 4);
    QCOMPARE(checks(m.table), QList<bool>({false, false, false, false}));
    QTableWidgetItem *check = m.table->item(0, 0);
    QVERIFY(check->text().isEmpty());
    // The check cell has no record id, so code that looks for a record in this list must start at
    // column 1.
    QVERIFY(!check->data(Qt::UserRole).isValid());
    QVERIFY(check->flags() & Qt::ItemIsUserCheckable);
    // The picture column is named by its plain text: no tooltip fallback.
    Multi marks(1, m.p.marks);
    // No row is checked, so the selected record 1 is returned, with an empty text where the single
    // list gives "red". The object belongs to m's project, so m has to outlive marks; being
    // declared first, it does.
    QCOMPARE(marks.list()->checkedRecIds(), (QHash<int, QString>{{1, QString()}}));
}

// The header acts as one check box whichever section is pressed: section 0 checks all the rows and
// section 2 unchecks them again.
void tst_AreaListSelectMulti::headerPressesCheckAndUncheck()
{
    Multi m;
    pressHeader(m.table, 0);
    QCOMPARE(checks(m.table), QList<bool>({true, true, true, true}));
    pressHeader(m.table, 2);
    QCOMPARE(checks(m.table), QList<bool>({false, false, false, false}));
}

// The header keeps its own state, apart from the rows. It is checked on page 1 and stays so on
// page 2, whose rows start unchecked, so the first press there changes no row and only the second
// one checks them.
void tst_AreaListSelectMulti::pageTurnUnchecksAndKeepsTheHeader()
{
    Multi m;
    pressHeader(m.table, 1);
    QTest::mouseClick(m.list()->findChild<QToolButton *>("btn_Next"), Qt::LeftButton);
    QCOMPARE(m.list()->currentPage(), 2);
    QCOMPARE(rowOf(m.table, 343), 0);
    QCOMPARE(checks(m.table), QList<bool>({false, false, false, false}));
    pressHeader(m.table, 1); // the header was still checked: this unchecks
    QCOMPARE(checks(m.table), QList<bool>({false, false, false, false}));
    pressHeader(m.table, 1);
    QCOMPARE(checks(m.table), QList<bool>({true, true, true, true}));
}

// Checking row 2 moves the current row and the selection there from row 0. Unchecking it takes
// away only the check: row 2 stays current and selected.
void tst_AreaListSelectMulti::checkingSelectsUncheckingKeeps()
{
    Multi m;
    QCOMPARE(m.table->currentRow(), 0);
    clickCheck(m.table, 2);
    QCOMPARE(m.table->item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(m.table->currentRow(), 2);
    QVERIFY(m.table->item(2, 1)->isSelected());
    clickCheck(m.table, 2);
    QCOMPARE(m.table->item(2, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(m.table->currentRow(), 2);
    QVERIFY(m.table->item(2, 1)->isSelected());
}

// With no check set, the selected record stands in for the checked ones. The answer is one hash
// with 57 and its name, sent with the field id 9 given to open().
void tst_AreaListSelectMulti::nothingCheckedGivesTheSelectedRecord()
{
    Multi m(57);
    QVERIFY(m.table->item(rowOf(m.table, 57), 1)->isSelected());
    QTest::mouseClick(m.dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(m.opener.chosenManyFids, QList<int>({9}));
    using Chosen = QList<QHash<int, QString>>;
    QCOMPARE(m.opener.chosenMany, Chosen({{{57, QString("First")}}}));
}

void tst_AreaListSelectMulti::onlyThisPagesChecksCount()
{
    Multi m;
    clickCheck(m.table, 1);
    clickCheck(m.table, 2);
    // Rows 1 and 2 are 340 and 341. Turning the page drops them, so the later result holds 344
    // alone and not three records.
    QCOMPARE(m.list()->checkedRecIds().size(), 2);
    QTest::mouseClick(m.list()->findChild<QToolButton *>("btn_Next"), Qt::LeftButton);
    clickCheck(m.table, rowOf(m.table, 344));
    QCOMPARE(m.list()->checkedRecIds(), (QHash<int, QString>{{344, QString("Order 344")}}));
}

void tst_AreaListSelectMulti::doubleClickPicksTheCheckedRows()
{
    Multi m;
    clickCheck(m.table, 1);
    clickCheck(m.table, 3);
    // The point lies in column 1 of row 0, beside the check box, so the double click changes no
    // check. Row 0 is record 57, and it is missing from the result because checked rows go before
    // the selected one.
    const QPoint at = m.table->visualItemRect(m.table->item(0, 1)).center();
    QTest::mouseClick(m.table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m.table->viewport(), Qt::LeftButton, {}, at);
    using Chosen = QList<QHash<int, QString>>;
    QCOMPARE(m.opener.chosenMany, Chosen({{{340, QString("Order 340")}, {342, QString("Order 342")}}}));
}

void tst_AreaListSelectMulti::nothingSelectedGivesNothing()
{
    Multi m;
    // Clearing the selection leaves Qt's current row in place, so the list must go by the
    // selection. Select still reports once, with an empty hash, where the single picker reports
    // nothing.
    m.table->clearSelection();
    QTest::mouseClick(m.dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(m.opener.chosenMany.size(), 1);
    QVERIFY(m.opener.chosenMany.first().isEmpty());
}

QTEST_MAIN(tst_AreaListSelectMulti)
#include "tst_arealistselectmulti.moc"
