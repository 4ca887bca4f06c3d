// The equal-link list as the recipients list of an SMS form, filled over the
// real engine: its SMS values, the Send entry and the one-row update.
#include "core/str.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/sublistsection.h"
#include "widgets/menus/contextmenu.h"
#include "tests/support/runtime/smsfixture.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Drives an avSublistEqual built over an SmsFixture, whose in-memory state is set by load and
// altered between steps by exec. Each test makes its own fixture and list, so rows and records
// changed by one test do not reach the next. A load fills the table and smsValues together, while
// rowSection yields the answer for a single record, which fillPage then merges into the rows
// already there. That is why those tests load first and change the database afterwards. The
// helpers read the results through child object names, so renaming tbl_List or a menu action
// breaks them.
QTableWidget *tableOf(avSublistEqual &list)
{
    return list.findChild<QTableWidget *>("tbl_List");
}

QAction *action(avSublistEqual &list, const QString &name)
{
    // Gives null both for a list without a menu and for a missing entry, so tests can check that
    // an entry is absent.
    return list.listMenu ? list.listMenu->findChild<QAction *>(name) : nullptr;
}

QString texts(QTableWidget *table, int row)
{
    QStringList out;
    for (int column = 0; column + 1 < table->columnCount(); ++column)
        out << (table->item(row, column) ? table->item(row, column)->text() : QString("<none>"));
    return out.join('|');
}

QString background(QTableWidget *table, int row)
{
    QTableWidgetItem *item = table->item(row, 0);
    return item ? item->data(Qt::BackgroundRole).toString() : QString("<none>");
}

// Column order: the recipient's Name, then Body and State.
enum Column { Name, Body, State };

} // namespace

class tst_EqualSms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        vekoInitResources();
    }
    void init()
    {
        // These preferences are global, so they are set again before each test.
        uiPrefs::rowHeight = 20;
        uiPrefs::iconStyle = Qt::ToolButtonIconOnly;
    }
    void keysAndReferences();
    void fillKeepsTheSmsValues();
    void sendAndEdit();
    void withoutTheTextField();
    void onePageUpdatesOneRow();
    void onePageAddsANewRecordAtTheBottom();
    void onePageFaultsChangeNothing_data();
    void onePageFaultsChangeNothing();
};

void tst_EqualSms::keysAndReferences()
{
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    // Keys and references match by index: 33:3 is read from f3 of t20_22, while 22:1 goes through
    // the link in f2 of t20_22 to f1 of t22.
    QCOMPARE(list.smsKeys, (QStringList{"33:3", "22:1", "22:2"}));
    QCOMPARE(list.smsRefs, (QStringList{"20_22||.3", "20_22||.2||,22||.1", "20_22||.2||,22||.2"}));
    QVERIFY(list.fileColumns.isEmpty());
    // The request ends with them.
    f.load(list, 1);
    QVERIFY(QString::fromUtf8(f.host.requests.last().second)
                .contains(sublistSection::columns(list, list.smsRefs) + Str::sepParts()));
    QVERIFY(sublistSection::columns(list, list.smsRefs).endsWith("||:20_22||.3||:20_22||.2||,22||.1||:20_22||.2||,22||.2"));
}

void tst_EqualSms::fillKeepsTheSmsValues()
{
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    f.load(list, 1);
    QCOMPARE(tableOf(list)->rowCount(), 2);
    QCOMPARE(list.smsValues.keys().size(), 2);
    // Values are stored under the link record's id, not the row number: record 1 is in row 0.
    QCOMPARE(list.smsValues.value(1), (QHash<QString, QString>{{"33:3", "hello"}, {"22:1", "+111"}, {"22:2", "1"}}));
    QCOMPARE(list.smsValues.value(2), (QHash<QString, QString>{{"33:3", "hi"}, {"22:1", "+222"}, {"22:2", "2"}}));
    // The next fill starts over.
    f.load(list, 2);
    // Record 3 is the one row of the second load; values left from records 1 and 2 would show up
    // here as extra keys.
    QCOMPARE(list.smsValues.keys(), QList<int>{3});
}

void tst_EqualSms::sendAndEdit()
{
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    QSignalSpy sends(&list, &avSublistEqual::SendOne);
    QSignalSpy opens(&list, &avSublistEqual::OpenModalEqual);
    // The third argument makes record 2 current, so Send must report 2 and not the first row's id.
    f.load(list, 1, 2);
    QAction *send = action(list, "actionSend");
    QVERIFY(send);
    QCOMPARE(send->text(), QString("Send"));
    // QIcon has no equality operator, so both icons are rendered at the same size and compared as
    // images.
    QCOMPARE(send->icon().pixmap(16).toImage(), QIcon(Str::formIcon(Enums::Form_Sms, false)).pixmap(16).toImage());
    QVERIFY(action(list, "actionDelete"));
    send->trigger();
    QCOMPARE(sends.count(), 1);
    QCOMPARE(sends.first().first().toInt(), 2);

    QVERIFY(list.btnEdit->isHidden());
    // A double click still opens the link record: it has fields of its own.
    QTableWidget *table = tableOf(list);
    // Raises the signal by name without a mouse event. Row 0 holds record 1, so the expected
    // arguments are 33 and 1 although record 2 is current.
    QMetaObject::invokeMethod(table, "itemDoubleClicked", Q_ARG(QTableWidgetItem *, table->item(0, 0)));
    QCOMPARE(opens.count(), 1);
    QCOMPARE(opens.first(), (QList<QVariant>{33, 1}));
}

void tst_EqualSms::withoutTheTextField()
{
    // Passing false leaves the form without its text field. Keys, references and Send go away
    // together, but the rows still fill and Delete stays.
    SmsFixture f(false);
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    QVERIFY(list.smsKeys.isEmpty());
    QVERIFY(list.smsRefs.isEmpty());
    QVERIFY(!action(list, "actionSend"));
    QVERIFY(action(list, "actionDelete"));
    QVERIFY(list.btnEdit->isHidden());
    f.load(list, 1);
    QCOMPARE(tableOf(list)->rowCount(), 2);
    QCOMPARE(texts(tableOf(list), 0).section('|', Body, Body), QString("hello"));
    QVERIFY(list.smsValues.isEmpty());
}

void tst_EqualSms::onePageUpdatesOneRow()
{
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    f.load(list, 1, 1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(background(table, 0), QString("#ff0000"));
    QCOMPARE(background(table, 1), QString("#66ffffff"));

    f.exec("UPDATE t20_22 SET f3 = 'sent\nnow', f4 = 'on' WHERE f0 = 2");
    f.exec("UPDATE t22 SET f1 = '+999' WHERE f0 = 2");
    // Record 1 changes in the database too, but the section asks for record 2 alone, so row 0 must
    // go on showing hello.
    f.exec("UPDATE t20_22 SET f3 = 'changed' WHERE f0 = 1");
    const QString section = f.rowSection(1, 2);
    QVERIFY(!section.isEmpty());
    // Attached after the load, so the count covers just the signal sent by fillPage.
    QSignalSpy selected(&list, &avSublistEqual::SelRecordChanged);
    list.fillPage(0, section);

    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 2);
    QCOMPARE(list.currentRecId, 2);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, Body)->text(), QString("sent\nnow")); // shown unchanged
    QVERIFY(!table->item(1, State)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(table->item(1, State)->toolTip(), QString("on"));
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(table->item(1, Body)->isSelected());
    QVERIFY(!table->item(0, Body)->isSelected());
    // The other row keeps its text and colour; the new one gets none.
    QCOMPARE(table->item(0, Body)->text(), QString("hello"));
    QCOMPARE(background(table, 0), QString("#ff0000"));
    // The role itself is checked, because the row had #66ffffff before the update and must now
    // hold no background at all.
    QVERIFY(!table->item(1, Body)->data(Qt::BackgroundRole).isValid());
    // The new number was written to t22, not to the link table, so the update must refresh values
    // read through the link as well.
    QCOMPARE(list.smsValues.value(2).value("22:1"), QString("+999"));
    QCOMPARE(list.smsValues.value(1).value("33:3"), QString("hello"));
}

void tst_EqualSms::onePageAddsANewRecordAtTheBottom()
{
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    f.load(list, 1, 1);
    // f1 ties the record to main record 1 and f2 links it to record 3 of t22, which supplies the
    // name Cid.
    f.exec("INSERT INTO t20_22 (f0, f1, f2, f3, f4) VALUES (4, 1, 3, 'new', 'off')");
    const QString section = f.rowSection(1, 4);
    QVERIFY(!section.isEmpty());
    list.fillPage(0, section);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 3);
    // Id 4 matches no loaded row, so it is appended; a known id, as in the test above, is updated
    // in place.
    QCOMPARE(list.rowRecIds, (QList<int>{1, 2, 4}));
    QCOMPARE(texts(table, 2), QString("Cid|new|"));
    // A picture cell without a picture stays empty.
    QTableWidgetItem *state = table->item(2, State);
    QVERIFY(state->data(Qt::DecorationRole).isNull());
    QVERIFY(state->toolTip().isEmpty());
    QCOMPARE(list.currentRecId, 4);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(list.smsValues.value(4).value("22:2"), QString("1"));
}

void tst_EqualSms::onePageFaultsChangeNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("two rows") << "two rows";
    QTest::newRow("a cell short") << "short";
    QTest::newRow("four parts") << "parts";
}

void tst_EqualSms::onePageFaultsChangeNothing()
{
    QFETCH(QString, fault);
    SmsFixture f;
    avSublistEqual list(&f.host, f.form, 22, -1, true);
    f.load(list, 1, 1);
    // Without a WHERE clause every row changes, so a faulty section that was applied even partly
    // would replace hi with changed.
    f.exec("UPDATE t20_22 SET f3 = 'changed'");
    QStringList parts = f.rowSection(1, 2).split(Str::sepParts());
    // The faults below rely on this layout: five parts, with the row's cells in the last one.
    QCOMPARE(parts.size(), 5);
    // The faults double the row, drop its last cell, or leave four parts. Each must be refused
    // before the selection, the cells or smsValues are touched.
    if (fault == QLatin1String("two rows"))
        parts[4] = parts.at(4) + Str::sepList() + parts.at(4);
    else if (fault == QLatin1String("short"))
        parts[4] = parts.at(4).section(Str::sepPair(), 0, -2);
    else
        parts.removeLast();
    QSignalSpy selected(&list, &avSublistEqual::SelRecordChanged);
    list.fillPage(0, parts.join(Str::sepParts()));
    QTableWidget *table = tableOf(list);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(texts(table, 1).section('|', Body, Body), QString("hi"));
    QCOMPARE(list.currentRecId, 1);
    QCOMPARE(list.smsValues.value(2).value("33:3"), QString("hi"));
}

// The list is a widget, so the tests need the application object this macro creates.
QTEST_MAIN(tst_EqualSms)
#include "tst_equalsms.moc"
