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
#include "tests/support/gui/mainwindowfixture.h"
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
    QStringList rows;
    auto *table = pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem *item = table->item(row, column))
                if (!item->text().isEmpty())
                    cells << item->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class tst_ImportRoad : public QObject
{
    Q_OBJECT
private slots:
    void importLandsTheRecords_data();
    void importLandsTheRecords();
};

void tst_ImportRoad::importLandsTheRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("csv") << "orders.csv";
    QTest::newRow("workbook") << "orders.xlsx";
}

void tst_ImportRoad::importLandsTheRecords()
{
    QFETCH(QString, file);
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(orders, Enums::FT_Date, 2, QStringLiteral("Day"));
    orders->sortField = -1;
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1) VALUES (1, 'Old')"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    window->openSdiForm(12, -1, QString(), false);
    auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_12"));
    QVERIFY(pane);
    QCOMPARE(listRows(pane), QStringList{"Old"});

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(file);
    const bool csv = file.endsWith(QLatin1String(".csv"));
    if (csv) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Name;Day\r\n\"Smith; \"\"Jr\"\"\";05.03.2024\r\nBob;06.03.2024\r\n");
    } else {
        XlsxBook book(path);
        book.addSheet(QStringLiteral("Orders"));
        book.text(0, 0, QStringLiteral("Name"));
        book.text(0, 1, QStringLiteral("Day"));
        book.text(1, 0, QStringLiteral("Smith; \"Jr\""));
        book.date(1, 1, QDate(2024, 3, 5));
        book.text(2, 0, QStringLiteral("Bob"));
        book.date(2, 1, QDate(2024, 3, 6));
        QVERIFY(book.close());
    }
    fixture.interaction.expectFile(path);
    QTest::mouseClick(pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Import")), Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());

    QPointer<QDialog> dialog = window->findChild<QDialog *>(csv ? QStringLiteral("modalImportCsv")
                                                               : QStringLiteral("modalImportExcel"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    auto *preview = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QCOMPARE(preview->rowCount(), 2);
    QCOMPARE(preview->item(1, 0)->text(), QStringLiteral("Bob"));
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    const QDate day(2024, 3, 5);
    QCOMPARE(FixtureProject::rows(project.db(), QStringLiteral("SELECT f1, f2 FROM t12 WHERE f0 > 1 ORDER BY f0")),
             (QStringList{QStringLiteral("Smith; \"Jr\"|%1").arg(day.toJulianDay()),
                          QStringLiteral("Bob|%1").arg(day.toJulianDay() + 1)}));
    QCOMPARE(listRows(pane), (QStringList{"Old", "Smith; \"Jr\"|05.03.2024", "Bob|06.03.2024"}));
}

QTEST_MAIN(tst_ImportRoad)
#include "tst_importroad.moc"
