/*
 * Builds the database behind the engine benchmarks: it describes two objects in memory, has their
 * tables made from those descriptions, and fills them with repeatable pseudo-random rows. The
 * constructor only registers the driver, names the connection and sets up the definitions; the
 * file is opened in generate(), which must run before the rows can be queried. From there control
 * goes through table creation, fill() and the index step, and the first failure leaves its text in
 * the shared error member. The list of extra field types written by the constructor is what fill()
 * later turns into columns and values, so the two have to agree.
 */
#include "bench/engineproject.h"

#include "core/enums.h"
#include "data/schema/projectschema.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "sqlite/sqlitecipherdriver.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace
{
// Keeps nextFieldId one above the highest id so far, whatever order ids are added in. The returned
// pointer lets the caller set what only that field type has.
omField *addField(omObject *object, int type, int id)
{
    omField *field = omField::create(type, id, QStringLiteral("F%1").arg(id));
    object->fields.append(field);
    object->nextFieldId = qMax(object->nextFieldId, id + 1);
    return field;
}

// The seed is advanced in place, so successive calls give different words while the same starting
// seed repeats the whole sequence. The length is taken from the seed before it changes and lies
// between 4 and 12: seed 7 gives 4 + 7 = 11 letters. Unsigned arithmetic wraps, which the
// generator relies on.
QString word(quint32 &seed)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    QString text;
    const int length = 4 + int(seed % 9);
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += QLatin1Char(letters[(seed >> 16) % 26]);
    }
    return text;
}
}

EngineProject::EngineProject(const QString &file, bool wide) : path(file), name(QStringLiteral("bench_db"))
{
    // A static local runs its initialiser once per process, so a second project doesn't register
    // the driver again.
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"),
                                        new QSqlDriverCreator<SQLiteCipherDriver>);
        return true;
    }();
    Q_UNUSED(registered)
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), name);
    db.setDatabaseName(path);

    auto *records = new omObject(RecordsObj, QStringLiteral("Records"), 1);
    addField(records, Enums::FT_String, 1);
    addField(records, Enums::FT_Number, 2);
    addField(records, Enums::FT_Date, 3);
    // The cast relies on create() returning an omObjLinkField for this type.
    static_cast<omObjLinkField *>(addField(records, Enums::FT_Object, 4))->linkedObjectId =
        GroupsObj;
    static const int turns[] = {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Time, Enums::FT_Combi};
    // The 16 extra fields cycle through the five types: id 5 gives index 0, a text, id 9 index 4,
    // a multiple choice, and id 10 starts over. In a narrow project the loop never runs and
    // wideTypes stays empty.
    for (int id = 5; wide && id <= WideColumns; ++id) {
        const int type = turns[(id - 5) % 5];
        omField *field = addField(records, type, id);
        if (auto *number = dynamic_cast<omNumberField *>(field))
            number->decimals = 2;
        wideTypes << type;
    }
    auto *groups = new omObject(GroupsObj, QStringLiteral("Groups"), 1);
    addField(groups, Enums::FT_String, 1);
    definitions << records << groups;
}

EngineProject::~EngineProject()
{
    // The temporary handle is gone at the end of this statement. Qt wants no QSqlDatabase copy
    // left when a connection is removed, so callers must have dropped theirs too.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    qDeleteAll(definitions);
}

QSqlDatabase EngineProject::db() const
{
    return QSqlDatabase::database(name, false);
}

bool EngineProject::generate(int records, int groups)
{
    QSqlDatabase connection = db();
    if (!connection.open()) {
        error = connection.lastError().text();
        return false;
    }
    // Tables come first because fill() inserts into them; the index is made after the rows, so the
    // inserts don't have to maintain it.
    for (const omObject *object : qAsConst(definitions))
        projectSchema::syncObjTable(connection, object);
    if (!fill(records, groups))
        return false;
    error = projectSchema::syncIndexes(connection, QStringLiteral("t1"), 1);
    return error.isEmpty();
}

bool EngineProject::fill(int records, int groups)
{
    QSqlDatabase connection = db();
    QSqlQuery query(connection);
    if (!connection.transaction()) {
        error = connection.lastError().text();
        return false;
    }
    quint32 seed = 7;
    // From here ok carries the first failure: later loops and prepares are skipped, so
    // query.lastError() below still belongs to the statement that failed.
    bool ok = query.prepare(QStringLiteral("INSERT INTO t2 (f0, f1) VALUES (?, ?)"));
    for (int id = 1; ok && id <= groups; ++id) {
        query.addBindValue(id);
        query.addBindValue(word(seed));
        ok = query.exec();
    }
    QString columns = QStringLiteral("f0, f1, f2, f3, f4");
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    // Names and placeholders grow together. The values below are bound by position, so they must
    // follow this same order: f0 to f4, then wideTypes.
    for (int i = 0; i < wideTypes.size(); ++i) {
        columns += QStringLiteral(", f%1").arg(5 + i);
        marks += QStringLiteral(", ?");
    }
    ok = ok && query.prepare(QStringLiteral("INSERT INTO t1 (%1) VALUES (%2)").arg(columns, marks));
    for (int id = 1; ok && id <= records; ++id) {
        query.addBindValue(id);
        query.addBindValue(word(seed) + QLatin1Char(' ') + word(seed));
        query.addBindValue((seed % 1000000) / 100.0);
        query.addBindValue(2450000 + int(seed % 20000));
        // Link ids fall in 1 to groups, the ids inserted into t2 above.
        query.addBindValue(id % 10 == 0 ? QVariant() : QVariant(1 + int(seed % groups)));
        // Only word() moves the seed on, so neighbouring number, date and time values in a row
        // derive from the same seed.
        for (const int type : qAsConst(wideTypes)) {
            switch (type) {
            case Enums::FT_Number:
                query.addBindValue((seed % 100000) / 100.0);
                break;
            case Enums::FT_Date:
                query.addBindValue(2450000 + int(seed % 20000));
                break;
            case Enums::FT_Time:
                // Both halves are padded to two digits: seed 100 gives hour 4 and minute 40,
                // stored as "0440".
                query.addBindValue(QStringLiteral("%1%2").arg(seed % 24, 2, 10, QLatin1Char('0'))
                                       .arg(seed % 60, 2, 10, QLatin1Char('0')));
                break;
            case Enums::FT_Combi:
                query.addBindValue(QStringLiteral("#%1##%2#").arg(word(seed), word(seed)));
                break;
            default:
                query.addBindValue(word(seed));
                break;
            }
        }
        ok = query.exec();
    }
    if (!ok) {
        error = query.lastError().text();
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        error = connection.lastError().text();
        return false;
    }
    return true;
}

bool EngineProject::generateReported(int records, int groups)
{
    QElapsedTimer made;
    made.start();
    if (!generate(records, groups)) {
        std::fprintf(stderr, "generate: %s\n", qPrintable(lastError()));
        return false;
    }
    std::printf("generated %d records in %.0f ms\n", records, made.nsecsElapsed() / 1e6);
    return true;
}
