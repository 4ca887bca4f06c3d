// A composite formula with a date, Fill( and a linked value applied to
// 100,000 records through modalObjList::updateCompositeValues, beside a direct
// loop on the same connection that runs the same selects (own columns, the
// link hop, the linked value) and bound updates in one transaction without
// evaluating anything. The two sides take turns, run by run; each figure is
// the median. Run with QT_QPA_PLATFORM=offscreen.

#include "bench/benchhost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "data/transfer/exporthelper.h"
#include "designer/objects/compositevalues.h"
#include "designer/objects/modalobjlist.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "sqlite/sqlitecipherdriver.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>

namespace {

// Builds a temporary database of clients and of records linked to them, then lets two sides
// rewrite column f9 of t1 over the same connection. ours() drives the dialog object with a
// prepared formula, while reference() runs prepared statements and joins the raw values. main()
// describes both tables as model objects whose field ids equal the column numbers (field 4 is f4),
// so the tables, the model and both sides have to change together.
const int Records = 100000;
const int Clients = 1000;
const int Repeats = 5;

bool fill(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec("CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)")
        || !q.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 TEXT, f4 INTEGER, f9 TEXT)"))
        return false;
    // One transaction holds all 101,000 inserts, which spares a separate commit for each row.
    db.transaction();
    q.prepare("INSERT INTO t2 VALUES (?, ?)");
    for (int i = 1; i <= Clients; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("City %1").arg(i));
        q.exec();
    }
    // f9 is not listed, so it starts as NULL. Record 1 gets the code "1" and the Julian day of 2
    // January 2020.
    q.prepare("INSERT INTO t1 (f0, f1, f2, f3, f4) VALUES (?, ?, ?, ?, ?)");
    const qint64 day = QDate(2020, 1, 1).toJulianDay();
    for (int i = 1; i <= Records; ++i) {
        q.addBindValue(i);
        q.addBindValue(QString::number(i % 5000));
        q.addBindValue(day + i % 700);
        q.addBindValue(QStringLiteral("Name %1").arg(i));
        // Links stay within 1 to 1000, so each points to an id that t2 is filled with: record 1
        // links to client 2, record 1000 to client 1.
        q.addBindValue(1 + i % Clients);
        q.exec();
    }
    return db.commit();
}

// Joins code, day and city without formatting: record 1 becomes "12458851City 2", from code 1,
// Julian day 2458851 and client 2. The clock also covers preparing the statements and the commit.
double reference(QSqlDatabase db)
{
    QElapsedTimer timer;
    timer.start();
    db.transaction();
    QSqlQuery own(db), hop(db), linked(db), update(db);
    own.prepare("SELECT f1, f2, f3 FROM t1 WHERE f0 = ?");
    hop.prepare("SELECT f0, f4 FROM t1 WHERE f0 IN (?)");
    linked.prepare("SELECT f0, f1 FROM t2 WHERE f0 IN (?)");
    update.prepare("UPDATE t1 SET f9 = ? WHERE f0 = ?");
    for (int id = 1; id <= Records; ++id) {
        // Positional binding starts again at the first placeholder after an exec(). A new result
        // stands before its first row, so next() has to come before value().
        own.addBindValue(id);
        own.exec();
        own.next();
        const QString text = own.value(0).toString() + own.value(1).toString();
        hop.addBindValue(id);
        hop.exec();
        hop.next();
        // Column 1 of hop is f4, the client's id, so this select depends on the row just read.
        linked.addBindValue(hop.value(1));
        linked.exec();
        linked.next();
        update.addBindValue(text + linked.value(1).toString());
        update.addBindValue(id);
        update.exec();
    }
    db.commit();
    return timer.elapsed();
}

// One apply of the formula through the dialog's own road, in ms; -1 when it failed.
double ours(QSqlDatabase db, BenchHost &host, omObject *orders, const QString &formula)
{
    modalObjList dialog(nullptr, QStringList(), false);
    dialog.editedObject.id = 1;
    // The dialog borrows the field pointers of orders. The list is emptied again before the dialog
    // goes out of scope, so its teardown finds none of the fields that the next run needs.
    dialog.editedObject.fields = orders->fields;
    dialog.fieldInProcess = 9;
    dialog.composite.reset(new compositeValues);
    dialog.composite->dateFormat = QStringLiteral("dd.MM.yyyy");
    dialog.composite->dateSeparator = QStringLiteral(".");
    ExportHelper registry(&host);
    dialog.composite->prepare(orders, formula, &registry);
    // Every record id gets an entry with an empty text. This and prepare() come before the clock
    // starts, so only the update itself is measured.
    for (int id = 1; id <= Records; ++id)
        dialog.firstValues.insert(id, QString());
    QElapsedTimer timer;
    timer.start();
    const bool ok = dialog.updateCompositeValues(db);
    const double ms = timer.elapsed();
    dialog.composite->finishReading();
    dialog.editedObject.fields.clear();
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), new QSqlDriverCreator<SQLiteCipherDriver>);
    QTemporaryDir dir;
    {
        // The inner block ends the life of this handle before removeDatabase() is called below; Qt
        // warns about a connection still in use if a handle to it remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.vdb")));
        if (!db.open() || !fill(db)) {
            std::fprintf(stderr, "cannot build the data\n");
            return 1;
        }
        BenchHost host;
        auto *clients = new omObject(2, QStringLiteral("Clients"), 2);
        clients->fields << omField::create(Enums::FT_String, 1, QStringLiteral("City"));
        auto *orders = new omObject(1, QStringLiteral("Orders"), 10);
        orders->fields << omField::create(Enums::FT_String, 1, QStringLiteral("Code"))
                       << omField::create(Enums::FT_Date, 2, QStringLiteral("Born"))
                       << omField::create(Enums::FT_String, 3, QStringLiteral("Name"));
        auto *link = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, 4, QStringLiteral("Client")));
        // Has to equal the id of clients, under which the host also stores that object;
        // [Client.City] in the formula goes through this link.
        link->linkedObjectId = 2;
        orders->fields << link;
        auto *label = static_cast<omCompositeField *>(omField::create(Enums::FT_Composite, 9, QStringLiteral("Label")));
        label->formula = QStringLiteral("[Born] [Fill(Code,6)] [Client.City]");
        orders->fields << label;
        host.objects.insert(1, orders);
        host.objects.insert(2, clients);

        QList<double> ourTimes;
        QList<double> referenceTimes;
        for (int run = 0; run < Repeats; ++run) {
            ourTimes << ours(db, host, orders, label->formula);
            if (ourTimes.last() < 0) {
                std::fprintf(stderr, "the run failed\n");
                return 1;
            }
            // Must stay ahead of reference(), which overwrites f9 with its own text in the same
            // run.
            if (run == 0) {
                QSqlQuery check(db);
                check.exec("SELECT f9 FROM t1 WHERE f0 = 1");
                check.next();
                std::printf("    record 1 (ours): %s\n", qPrintable(check.value(0).toString()));
            }
            referenceTimes << reference(db);
        }
        const double mine = shellTimer::median(ourTimes);
        const double theirs = shellTimer::median(referenceTimes);
        std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
        std::printf("%-18s %10.1f %14.1f %7.2f\n", "composite_apply", mine, theirs, theirs > 0 ? mine / theirs : 0.0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
