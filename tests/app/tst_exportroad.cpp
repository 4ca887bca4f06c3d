// The user's CSV export road in the real main window: the pane's Export, the
// scripted save chooser, the progress overlay over the task and the file.

#include "app/mainwindow.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class tst_ExportRoad : public QObject
{
    Q_OBJECT
private slots:
    void exportWritesEveryRecord();
};

// Every record in the list's order as the list shows it, a name holding the
// separator quoted; the overlay is gone afterwards and nothing failed.
void tst_ExportRoad::exportWritesEveryRecord()
{
    // The ids 1000, 2000, 3000, 4000 and 5000 get a name holding the separator, so the file has
    // five quoted names among 5000 records.
    const int records = 5000;
    const QDate first(2024, 3, 5);
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    omField *name = project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
    omField *day = project.addField(orders, Enums::FT_Date, 2, QStringLiteral("Day"));
    // With sortField at -1 the expected order is that of ascending f0, the order in which the loop
    // below inserts the records and builds the expected text.
    orders->sortField = -1;
    QVERIFY(project.writeStructure() && project.createTables());
    // The header line carries the fields' full names, and each line, the last one too, ends in CR
    // LF.
    QByteArray expected = (name->fullName() + QLatin1Char(';') + day->fullName()).toUtf8() + "\r\n";
    {
        QSqlDatabase db = project.db();
        // One transaction around the loop spares a commit for each of the 5000 inserts. The block
        // around it drops the query and the database handle before the pane opens.
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO t12 (f0, f1, f2) VALUES (?, ?, ?)")));
        for (int id = 1; id <= records; ++id) {
            const QString client = id % 1000 == 0 ? QStringLiteral("Smith; Jr %1").arg(id)
                                                  : QStringLiteral("Client %1").arg(id);
            // The dates repeat after 300 records: id 1 gives 06.03.2024, id 299 gives 29.12.2024
            // and id 300 is back at 05.03.2024.
            const QDate date = first.addDays(id % 300);
            insert.addBindValue(id);
            insert.addBindValue(client);
            // Date columns hold the Julian day number; the export has to turn it back into
            // dd.MM.yyyy.
            insert.addBindValue(date.toJulianDay());
            QVERIFY(insert.exec());
            // Only a name with the separator is quoted: id 1000 gives "Smith; Jr 1000";13.06.2024
            // while its neighbours stay bare.
            const QString shown = id % 1000 == 0 ? QLatin1Char('"') + client + QLatin1Char('"') : client;
            expected += (shown + QLatin1Char(';') + date.toString(QStringLiteral("dd.MM.yyyy"))).toUtf8() + "\r\n";
        }
        QVERIFY(db.commit());
    }
    formSdi *pane = fixture.openPane(project.name, 12);
    QVERIFY(pane);
    MainWindow *window = fixture.window;

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("orders.csv"));
    // The path is scripted before the click because the chooser is answered while the click is
    // still being handled.
    fixture.interaction.expectFile(path);
    QTest::mouseClick(pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Export")), Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QVERIFY(fixture.interaction.boxes().isEmpty());
    QVERIFY(!window->checkProgressVisibility());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The line count, 5001 with the header, is compared first: a lost or doubled record then shows
    // as two numbers before the whole texts are compared.
    QCOMPARE(written.count("\r\n"), records + 1);
    QCOMPARE(written, expected);
    QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("fail_orders.csv"))));
}

QTEST_MAIN(tst_ExportRoad)
#include "tst_exportroad.moc"
