// The link form's cross table on a fixture project, over the real engine and
// the real link form view.
#include "core/logger.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/omobject.h"
#include "runtime/linklists/avlistlink.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/listfixture.h"

#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Column titles leave out the year for dates of the current year, so test dates are built relative
// to today and not to a fixed year.
int thisYear()
{
    return QDate::currentDate().year();
}

// Date fields are stored as a Julian day number in text form. DoubleClick hands back the same
// text, so tests compare against day() there too. The default year is worked out at each call.
QString day(int month, int dayOfMonth, int year = thisYear())
{
    return QString::number(QDate(year, month, dayOfMonth).toJulianDay());
}

// Bookings (12) shown by the link form Plan (70) as a table: the Day date
// field makes the columns, a link to Rooms (40) the rows, the Guest the cells.
struct TableFixture
{
    // The pointers below come from f.project and are set in the constructor. Tests change the form
    // through them only in setUp, before the tables are built.
    ListFixture f;
    omObject *bookings = nullptr;
    omObject *rooms = nullptr;
    omFormLink *form = nullptr;

    // The order matters: fields and form defaults first, then setUp to alter them, then build(),
    // and only then rows. A field added by setUp, such as a paint rule, is thus in the project
    // when the tables are made.
    explicit TableFixture(const std::function<void(TableFixture &)> &setUp = {})
    {
        rooms = f.project.addObject(40, QStringLiteral("Rooms"));
        f.project.addField(rooms, Enums::FT_String, 1, QStringLiteral("Name"));
        bookings = f.project.addObject(12, QStringLiteral("Bookings"));
        f.project.addField(bookings, Enums::FT_String, 1, QStringLiteral("Guest"));
        f.project.addField(bookings, Enums::FT_Date, 2, QStringLiteral("Day"));
        f.project.addLink(bookings, 4, 40, QStringLiteral("Room"));
        f.project.addField(bookings, Enums::FT_Time, 5, QStringLiteral("Start"));
        // One decimal is what makes the grouped sum 1.5 + 2 + 3 read "6.5".
        auto *sum = static_cast<omNumberField *>(f.project.addField(bookings, Enums::FT_Number, 7, "Sum"));
        sum->decimals = 1;
        f.project.addField(bookings, Enums::FT_Radio, 8, QStringLiteral("Status"));
        // With this style the value names an image: "sun" is shown from sun.png, and the name goes
        // into the tooltip.
        auto *picture = static_cast<omRadioField *>(f.project.addField(bookings, Enums::FT_Radio, 9, "Pic"));
        picture->style = 1;
        f.project.addField(bookings, Enums::FT_String, 3, QStringLiteral("Note"));
        bookings->sortField = -1;
        // Has to follow the addField calls above, because it reaches just the fields that exist by
        // now. A paint rule added later by setUp keeps its own tab.
        for (omField *field : bookings->fields)
            field->tab = 1;

        form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 70, QStringLiteral("Plan"), 12));
        form->view = 2;
        // These are field ids from the list above. Tests swap them: row field 5 gives rows by
        // time, value field 7 gives sums, value field 9 gives pictures, and column field 3, a text
        // field, leaves the table without columns.
        form->columnFieldId = 2;
        form->rowFieldId = 4;
        form->valueFieldId = 1;
        form->columnsAscending = true;
        form->emptyColumnsShown = true;
        // Only rooms with a booking get a row, so most cases expect a single "Room 1" although
        // four rooms exist.
        form->emptyRowsShown = false;
        // doubleClick() drops 3 from this list and then expects a double click to emit nothing.
        form->buttons = {1, 3, 4};
        form->editTabs = {1};
        // A default SetUp holds no function. Calling it would throw, hence the test before the
        // call.
        if (setUp)
            setUp(*this);
        // A QVERIFY here would merely leave the constructor, and the test would go on without
        // tables. qFatal ends the run instead.
        if (!f.build())
            qFatal("fixture tables");
        f.host.forms.insert(form->id, form);
        f.host.order = f.project.structure.objSeq;
        // The ids are deliberately out of step with the alphabet. Rows sorted by title come as
        // East, North, Room 1, West, which is 3, 2, 1, 4 by id.
        f.insertRows(40, {"f0", "f1"}, {{1, "Room 1"}, {2, "North"}, {3, "East"}, {4, "West"}});
    }

    // Adds a colour rule as a further field of Bookings. Call it from setUp: after build() it
    // would come too late for the tables. Tests find the colour again in the cell's
    // BackgroundRole.
    void paint(int id, const QString &formula, const QString &colour)
    {
        auto *rule = static_cast<omPaintField *>(f.project.addField(bookings, Enums::FT_Paint, id, "Paint"));
        rule->formula = formula;
        rule->color = colour;
    }

    // Bookings: id, guest, day, room id, start, sum, status, picture.
    bool add(const QList<QVariantList> &rows)
    {
        // Each value goes to the column at the same position, named "f" plus the field id. The
        // room is given by id, so 3 means East. Note (f3) is not filled.
        return f.insertRows(12, {"f0", "f1", "f2", "f4", "f5", "f7", "f8", "f9"}, rows);
    }
};

// Widgets are looked up by object name. A renamed widget yields null here, and the callers use the
// result unchecked.
QTableWidget *crossTable(avListLink &list) { return list.findChild<QTableWidget *>("tbl_Table"); }
QToolButton *button(avListLink &list, const char *name) { return list.findChild<QToolButton *>(name); }

// Includes the last column, which holds no records and has an empty title, so expected lists end
// with "". Every column needs a header item, since a missing one would be a null pointer.
QStringList columnTitles(QTableWidget *table)
{
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column)
        titles << table->horizontalHeaderItem(column)->text();
    return titles;
}

QStringList rowTitles(QTableWidget *table)
{
    QStringList titles;
    for (int row = 0; row < table->rowCount(); ++row)
        titles << table->verticalHeaderItem(row)->text();
    return titles;
}

// Per row, the cells' record ids joined by "+" and their texts, as "id:text".
QStringList cells(QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList shown;
        for (int column = 0; column < table->columnCount() - 1; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            shown << (item ? item->data(Qt::UserRole).toStringList().join('+') + ':' + item->text()
                           : QStringLiteral("<none>"));
        }
        rows << shown.join(QStringLiteral(" | "));
    }
    return rows;
}

using SetUp = std::function<void(TableFixture &)>;

} // namespace

// Lets QtTest carry a setUp function in a data column and QFETCH read it back. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SetUp)

class tst_AvListLinkTable : public QObject
{
    Q_OBJECT

private slots:
    // Queued connections and QSignalSpy find argument types by name, so the enum is registered
    // before the first test.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    // These settings are global and tests change them, so they are set again before every test
    // function and every data row. A setUp runs later, inside the fixture, and can therefore still
    // override them.
    void init()
    {
        uiPrefs::rowHeight = 20;
        uiPrefs::iconSize = QSize(-1, -1);
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
        QLocale::setDefault(QLocale::c());
    }
    // Runs after a failed check as well, so the German locale of one cellColours() row does not
    // leak into the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    // QtTest pairs the functions by name: columns_data() fills the table of cases, then columns()
    // runs once for each of its rows.
    void columns_data();
    void columns();
    void duplicateRowsAndGroupedSums();
    void rowsAndPictures();
    void cellColours_data();
    void cellColours();
    void doubleClick();
    void emptyAndBrokenAnswers();
    void tableToList();
    void progressAndSpan();
    void nestedAnswerDuringTheFill();
};

void tst_AvListLinkTable::columns_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("shown");
    // Two bookings in Room 1, on 3 and 5 March. The day between them has no booking and shows how
    // gaps are treated.
    const QList<QVariantList> example{{7, "Smith", day(3, 3), 1, "", 0, "", ""},
                                      {8, "Jones", day(3, 5), 1, "", 0, "", ""}};
    // With empty columns on, 4 March gets a column of its own and its cell reads ":".
    QTest::newRow("worked example") << SetUp() << example << QStringList{"03.03", "04.03", "05.03", ""}
                                    << QStringList{"7:Smith | : | 8:Jones"};
    QTest::newRow("ec off") << SetUp([](TableFixture &x) { x.form->emptyColumnsShown = false; }) << example
                            << QStringList{"03.03", "05.03", ""} << QStringList{"7:Smith | 8:Jones"};
    QTest::newRow("sc off") << SetUp([](TableFixture &x) { x.form->columnsAscending = false; }) << example
                            << QStringList{"05.03", "04.03", "03.03", ""} << QStringList{"8:Jones | : | 7:Smith"};
    // A day of 0 means no date. It gets the title " - " and sorts ahead of the real dates.
    QTest::newRow("no date") << SetUp([](TableFixture &x) { x.form->emptyColumnsShown = false; })
                             << QList<QVariantList>{{7, "Smith", day(3, 3), 1, "", 0, "", ""},
                                                    {9, "Brown", 0, 1, "", 0, "", ""}}
                             << QStringList{" - ", "03.03", ""} << QStringList{"9:Brown | 7:Smith"};
    // The two days are neighbours, so no gap column appears although empty columns are on. Only
    // the date outside the current year is written with its year.
    const QString earlier = QDate(thisYear() - 1, 12, 31).toString("dd.MM.yyyy");
    QTest::newRow("earlier year") << SetUp()
                                  << QList<QVariantList>{{7, "Smith", day(12, 31, thisYear() - 1), 1, "", 0, "", ""},
                                                         {8, "Jones", day(1, 1), 1, "", 0, "", ""}}
                                  << QStringList{earlier, "01.01", ""} << QStringList{"7:Smith | 8:Jones"};
    // The format is changed while the fixture is built, after init() and before the fill. The next
    // init() puts it back.
    QTest::newRow("month first") << SetUp([](TableFixture &) { uiPrefs::dateFormat = "MM/dd/yyyy"; }) << example
                                 << QStringList{"03/03", "03/04", "03/05", ""}
                                 << QStringList{"7:Smith | : | 8:Jones"};
}

void tst_AvListLinkTable::columns()
{
    QFETCH(SetUp, setUp);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, shown);
    // Rows are stored before the view exists, and the spy is attached before load(), because the
    // fill already emits.
    TableFixture o(setUp);
    QVERIFY(o.add(rows));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QSignalSpy selected(&list, qOverload<QStringList, bool>(&avListLink::SelRecordChanged));
    QVERIFY(road.load());
    QCOMPARE(road.tableFills, 1);
    QTableWidget *table = crossTable(list);
    QCOMPARE(columnTitles(table), titles);
    QCOMPARE(rowTitles(table), QStringList{"Room 1"});
    QCOMPARE(cells(table), shown);
    // The first cell is selected and announced; the fill ends with its own signal.
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->currentColumn(), 0);
    // One signal comes from selecting the first cell and one from the end of the fill. Only the
    // last carries false.
    QVERIFY(selected.size() >= 2);
    QCOMPARE(selected.last().at(1).toBool(), false);
    QCOMPARE(selected.last().at(0).toStringList(), list.selectedRecIds);
    QCOMPARE(list.selectedRecIds, QStringList{table->item(0, 0)->data(Qt::UserRole).toString()});
    // The untitled column at the end is one pixel wide.
    QCOMPARE(table->columnWidth(table->columnCount() - 1), 1);
    QVERIFY(o.f.host.messages.isEmpty());
}

void tst_AvListLinkTable::duplicateRowsAndGroupedSums()
{
    {
        // Smith and Jones share a day and a room. Ungrouped, a cell takes one record, so Jones
        // opens a second "Room 1" row, while Brown fits into the free cell of the first.
        TableFixture o([](TableFixture &x) { x.form->emptyColumnsShown = false; });
        QVERIFY(o.add({{1, "Smith", day(3, 3), 1, "", 0, "", ""},
                       {2, "Jones", day(3, 3), 1, "", 0, "", ""},
                       {3, "Brown", day(3, 4), 1, "", 0, "", ""},
                       {4, "Green", day(3, 3), 3, "", 0, "", ""}}));
        LinkViewRoad road(o.f.host, o.form);
        avListLink &list = road.list;
        QVERIFY(road.load());
        QTableWidget *table = crossTable(list);
        QCOMPARE(rowTitles(table), (QStringList{"East", "Room 1", "Room 1"}));
        QCOMPARE(cells(table), (QStringList{"4:Green | :", "1:Smith | 3:Brown", "2:Jones | :"}));
        // A single record per cell: its id as text.
        QCOMPARE(table->item(1, 0)->data(Qt::UserRole).type(), QVariant::String);
    }
    // The same clash with grouping on: records 1 to 3 share one cell that shows their sum, and no
    // second row appears.
    TableFixture o([](TableFixture &x) {
        x.form->valuesGrouped = true;
        x.form->valueFieldId = 7;
        x.form->emptyColumnsShown = false;
    });
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 1.5, "", ""},
                   {2, "b", day(3, 3), 1, "", 2, "", ""},
                   {3, "c", day(3, 3), 1, "", 3, "", ""},
                   {4, "d", day(3, 4), 1, "", 4, "", ""}}));
    o.f.host.templateIds = {70};
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QCOMPARE(road.tableFills, 1);
    QTableWidget *table = crossTable(list);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("6.5"));
    QCOMPARE(table->item(0, 0)->data(Qt::UserRole).toStringList(), (QStringList{"1", "2", "3"}));
    QCOMPARE(list.selectedRecIds, (QStringList{"1", "2", "3"}));
    // For a group, the current record is the first of its ids.
    QCOMPARE(list.curRecId, 1);
    // These buttons act on a single record, so they stay off while three are selected and come on
    // for the cell holding record 4 alone.
    for (const char *name : {"btn_EditTable", "btn_CopyTable", "btn_DocumentsTable"})
        QVERIFY2(!button(list, name)->isEnabled(), name);
    table->setCurrentCell(0, 1);
    QCOMPARE(list.selectedRecIds, QStringList{"4"});
    for (const char *name : {"btn_EditTable", "btn_CopyTable", "btn_DocumentsTable"})
        QVERIFY2(button(list, name)->isEnabled(), name);
}

void tst_AvListLinkTable::rowsAndPictures()
{
    {
        // Only East is booked, yet all four rooms appear. The rows without bookings still have
        // items, with no text and no ids.
        TableFixture o([](TableFixture &x) { x.form->emptyRowsShown = true; });
        QVERIFY(o.add({{1, "Smith", day(3, 3), 3, "", 0, "", ""}}));
        LinkViewRoad road(o.f.host, o.form);
        avListLink &list = road.list;
        QVERIFY(road.load());
        QCOMPARE(rowTitles(crossTable(list)), (QStringList{"East", "North", "Room 1", "West"}));
        QCOMPARE(cells(crossTable(list)).at(0), QStringLiteral("1:Smith"));
        QCOMPARE(cells(crossTable(list)).at(1), QStringLiteral(":"));
    }
    {
        // Times are stored as "0930" and shown as "09:30". The later one is inserted first, so the
        // expected order comes from sorting.
        TableFixture o([](TableFixture &x) { x.form->rowFieldId = 5; });
        QVERIFY(o.add({{1, "Smith", day(3, 3), 1, "0930", 0, "", ""}, {2, "Jones", day(3, 3), 1, "0800", 0, "", ""}}));
        LinkViewRoad road(o.f.host, o.form);
        avListLink &list = road.list;
        QVERIFY(road.load());
        QCOMPARE(rowTitles(crossTable(list)), (QStringList{"08:00", "09:30"}));
    }
    TableFixture o([](TableFixture &x) {
        x.form->valueFieldId = 9;
        x.form->emptyColumnsShown = false;
    });
    // Only sun.png is drawn. Record 2 names "moon", for which there is no image.
    QVERIFY(o.f.drawImage("sun.png", Qt::yellow, 40));
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 0, "", "sun"}, {2, "b", day(3, 4), 1, "", 0, "", "moon"}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QTableWidget *table = crossTable(list);
    QWidget *sun = table->cellWidget(0, 0);
    QVERIFY(sun);
    auto *label = sun->findChild<QLabel *>();
    QVERIFY(label);
    // The picture is fitted to the row: init() sets a row height of 20 and the picture comes out
    // 18 high.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).height(), 18);
    QCOMPARE(label->toolTip(), QStringLiteral("sun"));
    // The picture sits in a cell widget above the item. The item has no text but keeps the record
    // id, so selecting still works.
    QVERIFY(table->item(0, 0)->text().isEmpty());
    // A missing image still gets its widget and label, only with a null pixmap.
    QWidget *moon = table->cellWidget(0, 1);
    QVERIFY(moon);
    auto *empty = moon->findChild<QLabel *>();
    QVERIFY(empty);
    QVERIFY(empty->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(table->item(0, 1)->data(Qt::UserRole).toString(), QStringLiteral("2"));
}

void tst_AvListLinkTable::cellColours_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("coloured");
    QTest::newRow("number") << "[Sum]!=0" << "C" << QStringList{"1", "3"};
    // In this locale 1234.5 is written with a decimal comma, while the formula has a point. The
    // rule must compare numbers, not displayed text: 1234.5 exceeds 1000.5 and 2.5 does not.
    QTest::newRow("number, German locale") << "[Sum]>1000.5" << "de_DE" << QStringList{"3"};
    QTest::newRow("radio, any case") << "[Status]=done" << "C" << QStringList{"2", "3"};
}

void tst_AvListLinkTable::cellColours()
{
    QFETCH(QString, formula);
    QFETCH(QString, locale);
    QFETCH(QStringList, coloured);
    // Set before the fixture and the view are created, so that building, loading and painting all
    // run under this locale.
    QLocale::setDefault(QLocale(locale));
    TableFixture o([&](TableFixture &x) {
        x.form->emptyColumnsShown = false;
        x.paint(20, formula, "#ff0000");
    });
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 2.5, "open", ""},
                   {2, "b", day(3, 3), 1, "", 0, "Done", ""},
                   {3, "c", day(3, 4), 1, "", 1234.5, "DONE", ""},
                   {4, "d", day(3, 5), 1, "", 0, "open", ""}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    // The view collects the fields its colour rules refer to on construction, before any data is
    // loaded.
    QVERIFY(!list.paintRefPairs.isEmpty());
    QVERIFY(road.load());
    QTableWidget *table = crossTable(list);
    QStringList found;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount() - 1; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (item && item->data(Qt::BackgroundRole).toString() == QLatin1String("#ff0000"))
                found << item->data(Qt::UserRole).toString();
        }
    }
    // The scan goes row by row. Record 2 shares its cell with record 1 and lands in the second
    // row, so the radio case finds 3 before 2.
    found.sort();
    QCOMPARE(found, coloured);
}

void tst_AvListLinkTable::doubleClick()
{
    for (bool editShown : {true, false}) {
        TableFixture o([&](TableFixture &x) {
            x.form->emptyColumnsShown = false;
            x.form->buttons = editShown ? QList<int>{1, 3} : QList<int>{1};
        });
        // All three fall into one row, and ascending days put records 1, 2 and 3 into columns 0, 1
        // and 2.
        QVERIFY(o.add({{1, "a", 0, 1, "", 0, "", ""},
                       {2, "b", day(6, 15, thisYear() - 2), 1, "", 0, "", ""},
                       {3, "c", day(3, 3), 1, "", 0, "", ""}}));
        LinkViewRoad road(o.f.host, o.form);
        avListLink &list = road.list;
        QSignalSpy clicked(&list, qOverload<int, QString, QString>(&avListLink::DoubleClick));
        QVERIFY(road.load());
        QTableWidget *table = crossTable(list);
        QCOMPARE(columnTitles(table).mid(0, 2).first(), QStringLiteral(" - "));
        for (int column = 0; column < 3; ++column) {
            // A real double click selects the cell first. Emitting the signal by hand does not, so
            // the selection is made here.
            table->setCurrentCell(0, column);
            emit table->itemDoubleClicked(table->item(0, column));
        }
        if (!editShown) {
            QVERIFY(clicked.isEmpty());
            continue;
        }
        QCOMPARE(clicked.size(), 3);
        // The signal carries the record id, the column's key and the row title. The key is the
        // stored day number and not the shown date, except for " - " where there is no date.
        QCOMPARE(clicked.at(0), (QVariantList{1, " - ", "Room 1"}));
        QCOMPARE(clicked.at(1), (QVariantList{2, day(6, 15, thisYear() - 2), "Room 1"}));
        QCOMPARE(clicked.at(2), (QVariantList{3, day(3, 3), "Room 1"}));
    }
}

void tst_AvListLinkTable::emptyAndBrokenAnswers()
{
    TableFixture o;
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QSignalSpy selected(&list, qOverload<QStringList, bool>(&avListLink::SelRecordChanged));
    // No records at all: the warning for the record asked for, an empty selection.
    QVERIFY(road.load(15, -1, true));
    QCOMPARE(road.tableFills, 1);
    QCOMPARE(o.f.host.messages, QStringList{"Record is out of filter range."});
    // With no cell to select, the closing signal is the only one.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first(), (QVariantList{QStringList(), false}));
    QCOMPARE(crossTable(list)->rowCount(), 0);

    // Fewer than five parts: empty and silent.
    selected.clear();
    // Splitting at "||;" gives four parts here: T, 1, 1 and an empty one. Even the request for
    // record 15 adds no warning, so the message count stays at 1.
    list.fillTable("T||;1||;1||;", 15, true);
    QVERIFY(selected.isEmpty());
    QCOMPARE(o.f.host.messages.size(), 1);
    QCOMPARE(crossTable(list)->rowCount(), 0);

    // The record asked for is not in the table: the first cell and the warning.
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 0, "", ""}}));
    QVERIFY(road.load(1, -1, true));
    QCOMPARE(o.f.host.messages.size(), 1);
    QCOMPARE(list.selectedRecIds, QStringList{"1"});
    // Fills again from the same answer but asks for record 15. This isolates the fallback from the
    // loading.
    list.fillTable(road.lastTableSection, 15, true);
    QCOMPARE(o.f.host.messages.size(), 2);
    QCOMPARE(list.selectedRecIds, QStringList{"1"});

    // A record with the wrong cell count or no numeric day is left out.
    selected.clear();
    // A record is id, day, row title and cell text, split by "||,". Records are split by "||:". In
    // the answer below, record 2 has "x" as its day and record 3 has two cells instead of four, so
    // only record 5 is left.
    const QString good = "5||," + day(3, 3) + "||,Room 1||,ok";
    list.fillTable(("T||;2||;2||;||;2||,x||,Room 1||,bad||:3||,7||:" + good).toUtf8(), -1, false);
    QCOMPARE(cells(crossTable(list)), QStringList{"5:ok"});
    QCOMPARE(selected.last(), (QVariantList{QStringList{"5"}, false}));

    // No titled column (the column field is no date, or the table type has
    // time or link columns): empty, no signal.
    for (const SetUp &setUp : {SetUp([](TableFixture &x) { x.form->columnFieldId = 3; }),
                               SetUp([](TableFixture &x) { x.form->tableType = 1; }),
                               SetUp([](TableFixture &x) { x.form->tableType = 2; })}) {
        TableFixture text(setUp);
        QVERIFY(text.add({{1, "a", day(3, 3), 1, "", 0, "", ""}}));
        LinkViewRoad textRoad(text.f.host, text.form);
        avListLink &textList = textRoad.list;
        QSignalSpy textSelected(&textList, qOverload<QStringList, bool>(&avListLink::SelRecordChanged));
        QVERIFY(textRoad.load());
        QCOMPARE(textRoad.tableFills, 1);
        QCOMPARE(crossTable(textList)->rowCount(), 0);
        QVERIFY(textSelected.isEmpty());
        // Leaving the fill early must not leave the progress display open or the table with its
        // repainting switched off.
        QVERIFY(!text.f.host.progressShown);
        QVERIFY(crossTable(textList)->updatesEnabled());
    }
}

void tst_AvListLinkTable::tableToList()
{
    TableFixture o([](TableFixture &x) {
        x.form->valuesGrouped = true;
        x.form->emptyColumnsShown = false;
        // Gives the list a column for the guest, which is read below as item(row, 0).
        x.form->fields << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, 1));
        x.form->fields.last()->type = Enums::FT_String;
        x.form->fields.last()->inList = true;
    });
    QVERIFY(o.add({{1, "Smith", day(3, 3), 1, "", 0, "", ""},
                   {2, "Jones", day(3, 3), 1, "", 0, "", ""},
                   {3, "Brown", day(3, 5), 1, "", 0, "", ""}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    auto *tabs = list.findChild<QTabWidget *>("tab_TableList");
    QCOMPARE(list.listMode(), QStringLiteral("T"));
    QVERIFY(road.load());
    QCOMPARE(list.selectedRecIds, (QStringList{"1", "2"}));
    auto *records = list.findChild<QTableWidget *>("tbl_List");

    QSignalSpy toList(&list, &avListLink::TableGotoList);
    // Emitting the signal runs the view's handler just as a click on the List tab would, without
    // needing a visible window.
    emit tabs->tabBarClicked(1);
    QCOMPARE(toList.size(), 1);
    QCOMPARE(toList.first().first().toStringList(), (QStringList{"1", "2"}));
    QCOMPARE(road.fills, 1);
    QCOMPARE(records->rowCount(), 2);
    // The order of the records in the list is not checked here, so the names are sorted before
    // comparing.
    QStringList names{records->item(0, 0)->text(), records->item(1, 0)->text()};
    names.sort();
    QCOMPARE(names, (QStringList{"Jones", "Smith"}));

    // Back on the table; an empty cell lists nothing.
    emit tabs->tabBarClicked(0);
    // Going back does not load the table again, so the count stays at 1.
    QCOMPARE(road.tableFills, 1);
    crossTable(list)->setCurrentCell(0, 1);
    QCOMPARE(list.selectedRecIds, QStringList{"3"});
    // This table has no empty cell to select, so the empty selection is made by hand. The list is
    // then cleared without a further fill.
    list.selectedRecIds.clear();
    emit tabs->tabBarClicked(1);
    QCOMPARE(records->rowCount(), 0);
    QCOMPARE(road.fills, 1);

    // With the refresh mark the Table tab reloads once.
    list.tableNeedsRefresh = true;
    emit tabs->tabBarClicked(0);
    QCOMPARE(road.tableFills, 2);
    emit tabs->tabBarClicked(1);
    emit tabs->tabBarClicked(0);
    QCOMPARE(road.tableFills, 2);
}

void tst_AvListLinkTable::progressAndSpan()
{
    TableFixture o;
    // Needs its path before the load, because the test reads back the line written on the way.
    logger log;
    log.logPath = o.f.home.filePath("vlog.txt");
    // A stray year with empty columns on: only the days with records.
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 0, "", ""},
                   {2, "b", day(1, 1, 1900), 1, "", 0, "", ""},
                   {3, "c", day(3, 5), 1, "", 0, "", ""}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QTableWidget *table = crossTable(list);
    // The span from 1900 to this year would need tens of thousands of columns. Gap filling is
    // dropped for the whole table, so 4 March is missing as well.
    QCOMPARE(columnTitles(table), (QStringList{"01.01.1900", "03.03", "05.03", ""}));
    QCOMPARE(cells(table), QStringList{"2:b | 1:a | 3:c"});
    QVERIFY(o.f.host.progressCalls.contains("show"));
    QCOMPARE(o.f.host.progressTexts, QStringList{"Filling table"});
    // The display may be shown more than once, but the last call has to hide it.
    QCOMPARE(o.f.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(!o.f.host.progressShown);
    QVERIFY(table->updatesEnabled());
    QFile file(log.logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("3660"), qPrintable(lines.first()));
}

// The host answers the card request of a selection inside the call; here it
// even fills the table once more. The outer fill still ends whole.
void tst_AvListLinkTable::nestedAnswerDuringTheFill()
{
    TableFixture o([](TableFixture &x) {
        x.form->emptyColumnsShown = false;
        x.paint(20, "[Sum]!=0", "#ff0000");
    });
    QVERIFY(o.add({{1, "a", day(3, 3), 1, "", 1, "", ""},
                   {2, "b", day(3, 3), 1, "", 0, "", ""},
                   {3, "c", day(3, 4), 3, "", 2, "", ""}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    int nested = 0;
    QStringList finalIds;
    // The connection is direct, so the lambda runs inside the emit, in the middle of the outer
    // fill. The counter goes up before the inner fill starts. That fill emits requests of its own,
    // and without the check each would start another fill without end.
    connect(&list, qOverload<QStringList, bool>(&avListLink::SelRecordChanged), &list,
            [&](const QStringList &ids, bool requestData) {
                if (requestData && nested++ == 0)
                    list.fillTable(road.lastTableSection, 1, false);
                if (!requestData)
                    finalIds = ids;
            });
    // The outer fill asks for record 3 and the nested one for record 1, so the two want different
    // cells.
    QVERIFY(road.load(3, -1, true));
    QVERIFY(nested >= 1);
    QTableWidget *table = crossTable(list);
    // Records 1 and 2 clash on 3 March in Room 1 and take two rows. Rows left over from the nested
    // fill would show up here as extra titles.
    QCOMPARE(rowTitles(table), (QStringList{"East", "Room 1", "Room 1"}));
    QCOMPARE(cells(table), (QStringList{": | 3:c", "1:a | :", "2:b | :"}));
    // The sums are 1, 0 and 2, so records 3 and 1 are coloured and record 2 is not. Colours have
    // to match the items in place after both fills.
    QCOMPARE(table->item(0, 1)->data(Qt::BackgroundRole).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(table->item(1, 0)->data(Qt::BackgroundRole).toString(), QStringLiteral("#ff0000"));
    QVERIFY(table->item(2, 0)->data(Qt::BackgroundRole).toString() != QLatin1String("#ff0000"));
    // What was announced last must agree with what the view holds, whichever fill made the
    // selection.
    QCOMPARE(finalIds, list.selectedRecIds);
    QVERIFY(!list.selectedRecIds.isEmpty());
    QVERIFY(o.f.host.messages.isEmpty());
    QVERIFY(table->updatesEnabled());
}

// The widgets need a QApplication, which QTEST_MAIN creates. The class is declared in a source
// file, so its moc output is included below.
QTEST_MAIN(tst_AvListLinkTable)
#include "tst_avlistlinktable.moc"
