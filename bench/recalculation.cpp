// The recalculation of 100,000 records with three calculated fields (one of
// them using another, one using "~today") and one period field to "~today",
// through recalcEngine on one connection: a first run that writes every
// record and a second run that finds nothing to change. Beside each, the
// reference: the same reads and bound updates by a plain prepared-statement
// loop without formula evaluation. Run with QT_QPA_PLATFORM=offscreen.

#include "bench/benchhost.h"
#include "core/enums.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "designer/upkeep/recalcengine.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omperiodfield.h"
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

// Both databases get this many records, and the id loops of fill() and referenceField() run from 1
// to it, so the ids must stay gapless.
const int Records = 100000;

// Called once for each database, so the engine and the reference start from the same rows. f5 to
// f8 are not inserted and keep their defaults, which leaves the first run something to write.
// False when the table cannot be created or the commit fails.
bool fill(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 REAL default 0, f3 REAL default 0, "
                "f4 INTEGER default 0, f5 REAL default 0, f6 REAL default 0, f7 REAL default 0, f8 TEXT default \"\")"))
        return false;
    // One transaction holds all the inserts; without it SQLite would commit every row on its own.
    db.transaction();
    q.prepare("INSERT INTO t1 (f0, f1, f2, f3, f4) VALUES (?, ?, ?, ?, ?)");
    // Dates are stored as Julian day numbers: 1 January 2020 is 2458850, so record 1 gets 2458851,
    // the next day, and record 700 falls back on 2458850.
    const qint64 day = QDate(2020, 1, 1).toJulianDay();
    for (int i = 1; i <= Records; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Code %1").arg(i));
        // Quantities run from 0 to 49 and prices from 1.25 to 7.25. Record 1 has 1 and 2.25, so
        // its Total comes to 2.25 and its Due to 3.25.
        q.addBindValue(i % 50);
        q.addBindValue(1.25 + i % 7);
        q.addBindValue(day + i % 700);
        q.exec();
    }
    return db.commit();
}

// One field: read its arguments and write the first one with the same bound
// update; run again, it finds every value written already.
void referenceField(QSqlDatabase db, const QString &select, int column)
{
    db.transaction();
    QSqlQuery read(db), update(db);
    read.setForwardOnly(true);
    read.prepare(select);
    // IS NOT also compares NULL as a value, where <> would skip such a row. A row that already
    // holds the value does not match and is not written. The value is therefore bound twice,
    // around the id.
    update.prepare(QStringLiteral("UPDATE t1 SET f%1 = ? WHERE f0 = ? AND f%1 IS NOT ?").arg(column));
    for (int id = 1; id <= Records; ++id) {
        read.addBindValue(id);
        read.exec();
        read.next();
        const QString value = read.value(0).toString();
        // Ends the select but keeps it prepared, so no read is open on t1 during the update and
        // the next pass only binds a new id.
        read.finish();
        update.addBindValue(value);
        update.addBindValue(id);
        update.addBindValue(value);
        update.exec();
    }
    db.commit();
}

// Four passes stand for Total, Due, Age and Left, each reading the stored columns its field
// depends on. "~today" is no column, so the last two read f4 alone. Whole milliseconds, commits
// included.
double reference(QSqlDatabase db)
{
    QElapsedTimer timer;
    timer.start();
    referenceField(db, "SELECT f2, f3 FROM t1 WHERE f0 = ?", 5);
    referenceField(db, "SELECT f2, f5 FROM t1 WHERE f0 = ?", 6);
    referenceField(db, "SELECT f4 FROM t1 WHERE f0 = ?", 7);
    referenceField(db, "SELECT f4 FROM t1 WHERE f0 = ?", 8);
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Must come before addDatabase(), which looks the driver up by this name.
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), new QSqlDriverCreator<SQLiteCipherDriver>);
    usefulFunctions functions;
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    QTemporaryDir dir;
    {
        // The connections live in this inner block so that every handle and query on them is gone
        // before removeDatabase() below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.vdb")));
        // The reference has its own file, as its updates put other values into f5 to f8 than the
        // formulas do.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("reference"));
        plain.setDatabaseName(dir.filePath(QStringLiteral("reference.vdb")));
        if (!db.open() || !fill(db) || !plain.open() || !fill(plain)) {
            std::fprintf(stderr, "cannot build the data\n");
            return 1;
        }
        BenchHost host;
        auto *orders = new omObject(1, QStringLiteral("Orders"), 9);
        orders->fields << omField::create(Enums::FT_String, 1, QStringLiteral("Code"))
                       << omField::create(Enums::FT_Number, 2, QStringLiteral("Qty"))
                       << omField::create(Enums::FT_Number, 3, QStringLiteral("Price"))
                       << omField::create(Enums::FT_Date, 4, QStringLiteral("Day"));
        const auto calc = [orders](int id, const QString &name, const QString &formula, int decimals) {
            auto *field = static_cast<omCalcField *>(omField::create(Enums::FT_Calc, id, name));
            field->formula = formula;
            field->decimals = decimals;
            orders->fields << field;
        };
        // Due stands before Total, which it uses, so the order of the field list is not an order
        // to calculate in; the run follows calcOrder instead.
        calc(6, QStringLiteral("Due"), QStringLiteral("[Total]+[Qty]"), 2);
        calc(5, QStringLiteral("Total"), QStringLiteral("[Qty]*[Price]"), 2);
        calc(7, QStringLiteral("Age"), QStringLiteral("[~today]-[Day]"), 0);
        auto *left = static_cast<omPeriodField *>(omField::create(Enums::FT_Period, 8, QStringLiteral("Left")));
        left->date1 = QStringLiteral("~today");
        left->date2 = QStringLiteral("4");
        left->format = 3;
        orders->fields << left;
        host.objects.insert(1, orders);

        recalcEngine engine;
        engine.evaluator = &functions;
        // A fixed day keeps the results the same whenever the bench runs: record 1, dated 2
        // January 2020, lies 3817 days back.
        engine.today = QDate(2030, 6, 15);
        engine.dateFormat = functions.dateFormat();
        engine.formulaDateFormat = functions.formulaDateFormat();
        ExportHelper registry(&host);
        // Loading the record keys comes before the timer starts and finish() after it is read, so
        // the figure covers prepare() and the fields alone.
        const auto run = [&](double *ms) {
            engine.clear();
            QSqlQuery keys(db);
            keys.exec("SELECT f0, f1 FROM t1 ORDER BY f0");
            while (keys.next())
                engine.recordKeys.insert(keys.value(0).toInt(), keys.value(1).toString());
            QString failure;
            QElapsedTimer timer;
            timer.start();
            bool ok = engine.prepare(orders, &registry, &failure);
            for (int fieldId : engine.calcOrder) {
                QString shown;
                // The call stands left of &&, so a failed field does not keep the later ones from
                // running, yet the failure stays in ok.
                ok = engine.recalcCalcField(db, fieldId, &shown) && ok;
            }
            for (int fieldId : engine.periodOrder) {
                QString shown;
                ok = engine.recalcPeriodField(db, fieldId, &shown) && ok;
            }
            *ms = timer.elapsed();
            engine.finish();
            return ok && engine.objectErrors.isEmpty();
        };

        double first = 0;
        double second = 0;
        engine.changedRows = 0;
        if (!run(&first)) {
            std::fprintf(stderr, "the first run failed: %s\n", qPrintable(engine.objectErrors.join('\n')));
            return 1;
        }
        const int firstWritten = engine.changedRows;
        // run() does not reset this count, so it is set to zero here for the second run to report
        // only its own rows.
        engine.changedRows = 0;
        if (!run(&second)) {
            std::fprintf(stderr, "the second run failed\n");
            return 1;
        }
        const int secondWritten = engine.changedRows;
        // The order matters: the first call writes the values, the second finds them in place,
        // matching the engine's two runs.
        const double firstReference = reference(plain);
        const double secondReference = reference(plain);
        QSqlQuery check(db);
        check.exec("SELECT f5, f6, f7, f8 FROM t1 WHERE f0 = 1");
        check.next();
        std::printf("    record 1: Total %s, Due %s, Age %s, Left %s\n", qPrintable(check.value(0).toString()),
                    qPrintable(check.value(1).toString()), qPrintable(check.value(2).toString()),
                    qPrintable(check.value(3).toString()));
        std::printf("    rows written: first run %d, second run %d\n", firstWritten, secondWritten);
        std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
        // The ratio is printed as 0 when the reference took less than a millisecond, which avoids
        // a division by zero.
        std::printf("%-18s %10.1f %14.1f %7.2f\n", "recalc_first", first, firstReference,
                    firstReference > 0 ? first / firstReference : 0.0);
        std::printf("%-18s %10.1f %14.1f %7.2f\n", "recalc_unchanged", second, secondReference,
                    secondReference > 0 ? second / secondReference : 0.0);
        // qDeleteAll() frees the fields but leaves their pointers in the list, so the list is
        // emptied before the object goes.
        qDeleteAll(orders->fields);
        orders->fields.clear();
        delete orders;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    return 0;
}
