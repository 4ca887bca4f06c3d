// The user's import road in the real main window: the Orders pane's Import,
// the scripted chooser, the dialog the main window's maker opens, its preview
// and Import, and the records in the database and in the list.
#include "app/mainwindow.h"
#include "core/enums.h"
#include "designer/import/modalimportcsv.h"
#include "designer/import/modalimportexcel.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/importchecks.h"
#include "model/fields/omfield.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/newuserroad.h"
#include "tests/support/xlsxbook.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The texts the list shows, row by row, its cells joined by "|".
QStringList listRows(formSdi *pane)
{
    return tableRows(pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List")));
}

// The preview's shown columns as "header:text of the row", in column order.
QString shownRow(QTableWidget *preview, int row)
{
    QStringList cells;
    for (int column = 0; column < preview->columnCount(); ++column) {
        QTableWidgetItem *header = preview->horizontalHeaderItem(column);
        if (preview->isColumnHidden(column) || !header || header->text().isEmpty())
            continue;
        QTableWidgetItem *item = preview->item(row, column);
        cells << header->text() + QLatin1Char(':') + (item ? item->text() : QString());
    }
    return cells.join(QLatin1Char('|'));
}

// The workbook's columns in the order of `header`; a column's name picks its
// values ("Note" and a repeated name get texts of their own).
bool writeBook(const QString &path, const QStringList &header, bool inlineStrings)
{
    XlsxBook book(path, inlineStrings);
    book.addSheet(QStringLiteral("Orders"));
    for (int column = 0; column < header.size(); ++column)
        if (!header.at(column).isEmpty())
            book.text(0, column, header.at(column));
    const QStringList names{QStringLiteral("Smith; \"Jr\""), QStringLiteral("Bob")};
    for (int row = 1; row <= 2; ++row)
        for (int column = 0; column < header.size(); ++column) {
            const QString &name = header.at(column);
            if (name == QLatin1String("Day"))
                book.date(row, column, QDate(2024, 3, 4 + row));
            else if (name == QLatin1String("Name") && header.indexOf(name) == column)
                book.text(row, column, names.at(row - 1));
            else
                book.text(row, column, QStringLiteral("other %1").arg(row));
        }
    return book.close();
}

// A workbook of one sheet holding `rows` of cells, each a text.
QByteArray workbookBytes(const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("book.xlsx"));
    {
        XlsxBook book(path);
        book.addSheet(QStringLiteral("Orders"));
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows.at(row).size(); ++column)
                book.text(row, column, rows.at(row).at(column));
        if (!book.close())
            qFatal("fixture workbook");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture workbook");
    return file.readAll();
}

// The Orders pane of the project: Name (string) and Day (date), with Qty
// (number), At (time), Kind (switch: low, high) and Tags (combination: red,
// green, blue) when asked, and one record "Old"; null when the project
// cannot be made.
formSdi *openOrders(MainWindowFixture &fixture, FixtureProject &project, bool everyKind)
{
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(orders, Enums::FT_Date, 2, QStringLiteral("Day"));
    if (everyKind)
        addImportKinds(project, orders);
    orders->sortField = -1;
    if (!project.writeStructure() || !project.createTables()
        || !FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1) VALUES (1, 'Old')"))
        return nullptr;
    return fixture.openPane(project.name, 12);
}

} // namespace

class tst_ImportRoad : public QObject
{
    Q_OBJECT
private slots:
    void importLandsTheRecords_data();
    void importLandsTheRecords();
    void previewTellsWhatTheImportStores_data();
    void previewTellsWhatTheImportStores();
    void newUserImportsAWorkbookOfInlineStrings();
};

void tst_ImportRoad::importLandsTheRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<bool>("inlineStrings");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("leftOut"); // the box naming the columns not imported, none when empty
    QTest::addColumn<QString>("sep");     // of the settings
    const QStringList nameDay{"Name", "Day"};
    const QString leftOut = QStringLiteral("Columns that will not be imported: &quot;%1&quot;");
    QTest::newRow("csv") << "orders.csv" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << ";";
    // The request's own marks are made of bars: a separator of bars travels too.
    QTest::newRow("csv, a bar") << "orders.csv" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << "|";
    QTest::newRow("csv, two bars") << "orders.csv" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << "||";
    QTest::newRow("csv, a tab") << "orders.csv" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << "\t";
    QTest::newRow("workbook") << "orders.xlsx" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << ";";
    QTest::newRow("workbook, a bar") << "orders.xlsx" << nameDay << false << "Name:Bob|Day:06.03.2024" << "" << "|";
    // The first header cell naming a field gives its column; the others are
    // named as not imported.
    QTest::newRow("workbook, columns out of order")
        << "orders.xlsx" << QStringList{"Day", "Name"} << false << "Day:06.03.2024|Name:Bob" << "" << ";";
    QTest::newRow("workbook, a column no field names")
        << "orders.xlsx" << QStringList{"Name", "Note", "Day"} << false << "Name:Bob|Day:06.03.2024"
        << leftOut.arg("Note") << ";";
    QTest::newRow("workbook, a column without a name at the end")
        << "orders.xlsx" << QStringList{"Name", "Day", ""} << false << "Name:Bob|Day:06.03.2024" << "" << ";";
    QTest::newRow("workbook, a field named twice")
        << "orders.xlsx" << QStringList{"Name", "Day", "Name"} << false << "Name:Bob|Day:06.03.2024"
        << leftOut.arg("Name") << ";";
    QTest::newRow("workbook of inline strings, columns out of order")
        << "orders.xlsx" << QStringList{"Note", "Day", "Name"} << true << "Day:06.03.2024|Name:Bob"
        << leftOut.arg("Note") << ";";
}

void tst_ImportRoad::importLandsTheRecords()
{
    QFETCH(QString, file);
    QFETCH(QStringList, header);
    QFETCH(bool, inlineStrings);
    QFETCH(QString, shown);
    QFETCH(QString, leftOut);
    QFETCH(QString, sep);
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("Se"), sep);
    FixtureProject project(QStringLiteral("Shop"));
    formSdi *pane = openOrders(fixture, project, false);
    QVERIFY(pane);
    MainWindow *window = fixture.window;
    QCOMPARE(listRows(pane), QStringList{"Old"});

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(file);
    const bool csv = file.endsWith(QLatin1String(".csv"));
    if (csv) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QString("Name" + sep + "Day\r\n\"Smith; \"\"Jr\"\"\"" + sep + "05.03.2024\r\nBob" + sep
                          + "06.03.2024\r\n")
                      .toUtf8());
    } else {
        QVERIFY(writeBook(path, header, inlineStrings));
    }
    fixture.interaction.expectFile(path);
    if (!leftOut.isEmpty())
        fixture.interaction.expect(QMessageBox::Ok);
    QTest::mouseClick(pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Import")), Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxTexts(), leftOut.isEmpty() ? QStringList() : QStringList{leftOut});

    QPointer<QDialog> dialog = window->findChild<QDialog *>(csv ? QStringLiteral("modalImportCsv")
                                                               : QStringLiteral("modalImportExcel"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    auto *preview = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QCOMPARE(preview->rowCount(), 2);
    QCOMPARE(shownRow(preview, 1), shown);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    const QDate day(2024, 3, 5);
    QCOMPARE(FixtureProject::rows(project.db(), QStringLiteral("SELECT f1, f2 FROM t12 WHERE f0 > 1 ORDER BY f0")),
             (QStringList{QStringLiteral("Smith; \"Jr\"|%1").arg(day.toJulianDay()),
                          QStringLiteral("Bob|%1").arg(day.toJulianDay() + 1)}));
    QCOMPARE(listRows(pane), (QStringList{"Old", "Smith; \"Jr\"|05.03.2024", "Bob|06.03.2024"}));
}

// CSV files and workbooks whose cells the import would store otherwise than
// they read: the preview shows each value as it is stored, names every cell
// it cannot read or its field does not offer and says why no column matched;
// Import stays disabled while it names any. A clean workbook's values are
// stored as a card stores them.
void tst_ImportRoad::previewTellsWhatTheImportStores_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // the box the preview shows, none when empty
    QTest::addColumn<QString>("shown");   // the preview's first row
    QTest::addColumn<QStringList>("stored");
    const QString day = QString::number(QDate(2024, 3, 5).toJulianDay());
    const QString unread = QStringLiteral("Cells that cannot be read: %1 - data will not be imported");
    QTest::newRow("doubled quotes")
        << "orders.csv" << QStringLiteral("Name;Day;Qty;At\r\n\"Malm\u00f6 \"\"South\"\"\";05.03.2024;2;0930\r\n").toUtf8() << ""
        << QStringLiteral("Name:Malm\u00f6 \"South\"|Day:05.03.2024|Qty:2|At:0930")
        << QStringList{QStringLiteral("Malm\u00f6 \"South\"|%1|2|0930||").arg(day)};
    QTest::newRow("dates not in the date format")
        << "orders.csv" << QByteArray("Name;Day\r\nAnn;1980-03-04\r\nBob;05.03.2024\r\nCy;tomorrow\r\n")
        << unread.arg("Day in line 2: &quot;1980-03-04&quot;, Day in line 4: &quot;tomorrow&quot;")
        << "Name:Ann|Day:" << QStringList();
    QTest::newRow("letters in a number") << "orders.csv" << QByteArray("Name;Qty\r\nAnn;12 pcs\r\n")
                                         << unread.arg("Qty in line 2: &quot;12 pcs&quot;") << "Name:Ann|Qty:0"
                                         << QStringList();
    QTest::newRow("a time that is no time") << "orders.csv" << QByteArray("Name;At\r\nAnn;half past nine\r\n")
                                            << unread.arg("At in line 2: &quot;half past nine&quot;")
                                            << "Name:Ann|At:half past nine" << QStringList();
    QTest::newRow("columns that name no field")
        << "orders.csv" << QByteArray("name;Foo;Name\r\nJon;x;Rome\r\n")
        << "Columns that will not be imported: &quot;name&quot;, &quot;Foo&quot;" << "Name:Rome"
        << QStringList{"Rome|0|0|||"}; // the columns' defaults where no cell was imported
    QTest::newRow("a short row")
        << "orders.csv" << QByteArray("Name;Day;Qty;At\r\nHans;5\r\nAnn;05.03.2024;2;0930\r\n")
        << "Too few cells in line 2: 2 where the header has 4 - data will not be imported<br/>Hans;5"
        << "Name:|Day:|Qty:|At:" << QStringList();
    QTest::newRow("a comma-separated file")
        << "orders.csv" << QByteArray("Name,Day\r\nAnn,05.03.2024\r\n")
        << "No column name of the file names a field to import; the columns are cut at the CSV separator ( "
           "<b>;</b> ) of the settings"
        << "" << QStringList();
    const QStringList header{"Name", "Qty", "Day", "At", "Kind", "Tags"};
    QTest::newRow("a clean workbook")
        << "orders.xlsx"
        << workbookBytes({header, {"Ann", "2.5", "05.03.2024", "9:05", "high", "blue, red"}}) << ""
        << "Name:Ann|Qty:3|Day:05.03.2024|At:9:05|Kind:high|Tags:blue, red"
        << QStringList{QStringLiteral("Ann|%1|3|0905|high|#red##blue#").arg(day)};
    QTest::newRow("a workbook of values that are none")
        << "orders.xlsx"
        << workbookBytes({header, {"Ann", "abc", "31.02.2025", "09:05", "ultra", "red, purple"}})
        << unread.arg("Qty in line 2: &quot;abc&quot;, Day in line 2: &quot;31.02.2025&quot;, "
                      "Kind in line 2: &quot;ultra&quot;, Tags in line 2: &quot;red, purple&quot;")
        << "Name:Ann|Qty:0|Day:|At:09:05|Kind:ultra|Tags:red, purple" << QStringList();
}

void tst_ImportRoad::previewTellsWhatTheImportStores()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QStringList, stored);
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    formSdi *pane = openOrders(fixture, project, true);
    QVERIFY(pane);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();
    fixture.interaction.expectFile(path);
    if (!message.isEmpty())
        fixture.interaction.expect(QMessageBox::Ok);
    QTest::mouseClick(pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Import")), Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxTexts(), message.isEmpty() ? QStringList() : QStringList{message});

    QPointer<QDialog> dialog = fixture.window->findChild<QDialog *>(
        name.endsWith(QLatin1String(".csv")) ? QStringLiteral("modalImportCsv") : QStringLiteral("modalImportExcel"));
    QVERIFY(dialog);
    auto *preview = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QCOMPARE(preview->rowCount() > 0 ? shownRow(preview, 0) : QString(), shown);
    auto *import = dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    QCOMPARE(import->isEnabled(), !stored.isEmpty());
    if (import->isEnabled()) {
        QTest::mouseClick(import, Qt::LeftButton);
        QTRY_VERIFY(!dialog);
    } else {
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
    }
    QCOMPARE(FixtureProject::rows(project.db(),
                                  QStringLiteral("SELECT f1, f2, f3, f4, f5, f6 FROM t12 WHERE f0 > 1 ORDER BY f0")),
             stored);
}

// A new user's project and object, then a workbook of another program: its
// strings stored inline, its columns in another order than the fields and
// one column no field names. Every value reaches the records, and the list
// shows every record's name.
void tst_ImportRoad::newUserImportsAWorkbookOfInlineStrings()
{
    NewUserRoad user;
    QVERIFY(user.start());
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));
    const int id = user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
    QVERIFY2(id > 0, qPrintable(user.report()));
    QWidget *pane = user.openObject(id);
    QVERIFY2(pane, qPrintable(user.report()));
    const QString name = omObject::fieldById(user.object(id), user.stringField(id))->fullName();
    const QString amount = omObject::fieldById(user.object(id), user.numberField(id))->fullName();

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("clients.xlsx"));
    {
        XlsxBook book(path, true);
        book.addSheet(QStringLiteral("Export"));
        book.text(0, 0, amount);
        book.text(0, 1, QStringLiteral("Remark"));
        book.text(0, 2, name);
        book.number(1, 0, 42);
        book.text(1, 1, QStringLiteral("first"));
        book.text(1, 2, QStringLiteral("Ada; \"Countess\""));
        book.number(2, 0, 7);
        book.text(2, 1, QStringLiteral("second"));
        book.text(2, 2, QStringLiteral("Bob"));
        QVERIFY(book.close());
    }
    user.fixture.interaction.expectFile(path);
    QStringList boxes;
    user.road.answerBox(QStringLiteral("OK"), &boxes);
    QVERIFY(clickButton(pane, QStringLiteral("btn_Import")));
    QVERIFY(user.fixture.interaction.allUsed());
    QTRY_COMPARE(boxes, QStringList{QStringLiteral("Columns that will not be imported: &quot;Remark&quot;")});
    QPointer<QDialog> dialog = user.window->findChild<QDialog *>(QStringLiteral("modalImportExcel"));
    QVERIFY(dialog);
    auto *preview = child<QTableWidget>(dialog, QStringLiteral("tbl_Preview"));
    QCOMPARE(preview->rowCount(), 2);
    QCOMPARE(shownRow(preview, 1), amount + QStringLiteral(":7|") + name + QStringLiteral(":Bob"));
    QVERIFY(clickButton(dialog, QStringLiteral("ctrl_Ok")));
    QTRY_VERIFY(!dialog);

    QTRY_COMPARE(user.storedRows(id), (QStringList{QStringLiteral("Ada; \"Countess\"|42"), QStringLiteral("Bob|7")}));
    // The list shows the main field; the amount is on the card only.
    QTRY_COMPARE(user.listRows(id), (QStringList{QStringLiteral("Ada; \"Countess\""), QStringLiteral("Bob")}));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

QTEST_MAIN(tst_ImportRoad)
#include "tst_importroad.moc"
