#include "data/engine/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"
#include "formula/usefulfunctions.h"

#include <QDir>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace
{
struct FieldValue {
    int fieldId;
    QString value;
};

struct ReverseLink {
    int objId;
    int fieldId;
    QString recId;
    int flag;
};

struct BackReference {
    int objId;
    int fieldId;
    int ownFieldId;
};

struct DependentDeletion {
    sqlIdent::Table table;
    int fieldId;
    QString value;
};

// Senders write values as inside a double-quoted SQL string.
QString unquoted(QString value) { return value.replace(QLatin1String("\"\""), QLatin1String("\"")); }

// Field id "||," value items; items of another shape are skipped, a field id
// that is no id refuses the whole list.
bool parseFieldValues(const QString &text, QList<FieldValue> *out)
{
    const QStringList items = text.split(Str::sepList(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList pair = item.split(Str::sepPair());
        if (pair.size() != 2)
            continue;
        FieldValue value;
        if (!sqlIdent::parseId(pair.at(0), &value.fieldId))
            return false;
        value.value = unquoted(pair.at(1));
        *out << value;
    }
    return true;
}

// Items joined by ";" of components joined by ":", four of them or `fewest`;
// other shapes are skipped.
QList<QStringList> componentItems(const QString &text, int fewest)
{
    QList<QStringList> result;
    for (const QString &item : text.split(QLatin1Char(';'))) {
        const QStringList components = item.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (components.size() == 4 || components.size() == fewest)
            result << components;
    }
    return result;
}

bool parseReverseLinks(const QString &text, QList<ReverseLink> *out)
{
    for (const QStringList &c : componentItems(text, 4)) {
        ReverseLink link;
        if (!sqlIdent::parseId(c.at(0), &link.objId) || !sqlIdent::parseId(c.at(1), &link.fieldId))
            return false;
        link.recId = c.at(2);
        link.flag = c.at(3).toInt(); // not a number reads as 0
        *out << link;
    }
    return true;
}

bool parseBackReferences(const QString &text, QList<BackReference> *out)
{
    // The object pane names one record's references in three components and
    // those of several records with a fourth: both clear the same references.
    // The link and result views name no own field ("-1"): the back-link field itself
    // tells which records point at the deleted ones.
    for (const QStringList &c : componentItems(text, 3)) {
        BackReference ref;
        if (!sqlIdent::parseId(c.at(0), &ref.objId) || !sqlIdent::parseId(c.at(1), &ref.fieldId))
            return false;
        if (c.at(2) == QLatin1String("-1"))
            ref.ownFieldId = -1;
        else if (!sqlIdent::parseId(c.at(2), &ref.ownFieldId))
            return false;
        *out << ref;
    }
    return true;
}

bool parseDependents(const QString &text, QList<DependentDeletion> *out)
{
    for (const QString &item : text.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        if (parts.size() != 3)
            continue;
        DependentDeletion deletion;
        if (!sqlIdent::parseTable(parts.at(0), &deletion.table)
            || !sqlIdent::parseId(parts.at(1), &deletion.fieldId))
            return false;
        deletion.value = unquoted(parts.at(2));
        *out << deletion;
    }
    return true;
}

bool parseRecordIds(const QString &text, QList<int> *out)
{
    // The page's ids come joined by ", ".
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int id = 0;
        if (!sqlIdent::parseInt(piece.trimmed(), &id))
            return false;
        *out << id;
    }
    return true;
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1String(", "));
}

QVariantList boundValues(const QList<FieldValue> &fields)
{
    QVariantList values;
    for (const FieldValue &v : fields)
        values << v.value;
    return values;
}

// "UPDATE t SET f1 = ?, f2 = ? WHERE f0 = ?" with the values bound in item order;
// `changed` takes the number of records the update found.
bool updateValues(QSqlDatabase db, const QString &table, const QList<FieldValue> &fields,
                  const QVariant &recId, int *changed = nullptr)
{
    QStringList assignments;
    for (const FieldValue &v : fields)
        assignments << sqlIdent::column(v.fieldId) + QLatin1String(" = ?");
    QSqlQuery query(db);
    const bool ok = schemaSql::exec(query,
                                    QStringLiteral("UPDATE %1 SET %2 WHERE f0 = ?")
                                        .arg(table, assignments.join(QLatin1String(", "))),
                                    boundValues(fields) << recId);
    if (ok && changed)
        *changed = query.numRowsAffected();
    return ok;
}

// The parts of an add or an edit, checked before anything is written.
struct RecordWrite {
    sqlIdent::Table target;
    QList<FieldValue> fields;
    QList<ReverseLink> links;
};

// The project connection for an add or an edit; none when the parts are refused
// (with the box of a failed write) or the database cannot be opened.
QSqlDatabase openForWrite(MainHost *mainWindow, const QString &table, const QString &values,
                          const QString &reverseLinks, RecordWrite *out)
{
    if (!sqlIdent::parseTable(table, &out->target) || !parseFieldValues(values, &out->fields)
        || !parseReverseLinks(reverseLinks, &out->links)) {
        mainWindow->message(Str::dataWriteError());
        return QSqlDatabase();
    }
    return mainWindow->openDatabase(true);
}

// The other side of each mutual link, after the commit; a failure leaves it as it was.
void applyReverseLinks(QSqlDatabase db, const QList<ReverseLink> &links, int savedId)
{
    for (const ReverseLink &link : links) {
        QSqlQuery update(db);
        schemaSql::exec(update,
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE f0 = ?")
                            .arg(sqlIdent::table(link.objId), sqlIdent::column(link.fieldId)),
                        {link.flag == 0 ? savedId : -1, link.recId});
    }
}
}

QString Germ::addRecord(const QString &table, const QString &values, const QString &reverseLinks)
{
    RecordWrite write;
    QSqlDatabase db = openForWrite(mainWindow, table, values, reverseLinks, &write);
    if (!db.isOpen())
        return QString();

    QStringList columns;
    for (const FieldValue &v : write.fields)
        columns << sqlIdent::column(v.fieldId);
    db.transaction();
    QSqlQuery insert(db);
    bool ok = schemaSql::exec(insert,
                              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(write.target.sql(), columns.join(QLatin1String(", ")),
                                       placeholders(write.fields.size())),
                              boundValues(write.fields));
    if (!ok) {
        db.rollback();
        if (mainWindow->debugLog() && logger::instance())
            logger::instance()->write(QStringLiteral("AddRecord %1/%2")
                                          .arg(insert.lastError().text(), db.lastError().text()));
        mainWindow->message(Str::dataWriteError());
        return QString();
    }
    insert.finish();
    QString error;
    const int newId = schemaSql::firstValue(db, QStringLiteral("SELECT last_insert_rowid()"), {},
                                            &error, &ok)
                          .toInt();
    if (!ok || !db.commit()) {
        db.rollback();
        mainWindow->message(Str::databaseOperationFailed());
        return QString();
    }
    applyReverseLinks(db, write.links, newId);
    return QString::number(newId);
}

QString Germ::editRecord(const QString &table, int recId, const QString &values,
                         const QString &reverseLinks)
{
    RecordWrite write;
    QSqlDatabase db = openForWrite(mainWindow, table, values, reverseLinks, &write);
    if (!db.isOpen())
        return QString();

    db.transaction();
    // An edit without usable items is an update without assignments: it fails.
    int changed = 0;
    if (!updateValues(db, write.target.sql(), write.fields, recId, &changed)) {
        db.rollback();
        mainWindow->message(Str::dataWriteError());
        return QString();
    }
    // Another user deleted the record meanwhile: nothing was written, and
    // the answer is the text the card shows, its typed values kept.
    if (changed == 0) {
        db.rollback();
        return Str::recordNoLongerExists();
    }
    if (!db.commit()) {
        db.rollback();
        mainWindow->message(Str::databaseOperationFailed());
        return QString();
    }
    applyReverseLinks(db, write.links, recId);
    return QString::number(recId);
}

QString Germ::saveValues(const QString &table, const QString &recId, const QString &values)
{
    sqlIdent::Table target;
    QList<FieldValue> fields;
    if (!sqlIdent::parseTable(table, &target) || !parseFieldValues(values, &fields))
        return QString();
    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return QString();
    int changed = 0;
    if (!updateValues(db, target.sql(), fields, recId, &changed))
        return QString();
    // Deleted by another user meanwhile: the update found nothing to change.
    if (changed == 0)
        return Str::recordNoLongerExists();
    return QString::number(Enums::RC_SaveValues);
}

QString Germ::deleteRecords(const QString &table, const QString &recIds,
                            const QString &backReferences, const QString &dependents)
{
    const QString failed = QString::number(Enums::RC_DeleteError);
    sqlIdent::Table target;
    QList<int> ids;
    QList<BackReference> refs;
    QList<DependentDeletion> deletions;
    if (!sqlIdent::parseTable(table, &target) || !parseRecordIds(recIds, &ids)
        || !parseBackReferences(backReferences, &refs) || !parseDependents(dependents, &deletions))
        return failed;
    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return failed;

    // SQLite binds a limited number of values per statement: the ids go in
    // chunks, all inside the one transaction.
    const QStringList idChunks = dbText::idChunks(ids);
    db.transaction();
    for (const BackReference &ref : refs) {
        if (ref.ownFieldId == -1) {
            for (const QString &chunk : idChunks) {
                QSqlQuery clear(db);
                schemaSql::exec(clear,
                                QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %2 IN (%3)")
                                    .arg(sqlIdent::table(ref.objId), sqlIdent::column(ref.fieldId), chunk),
                                {});
            }
            continue;
        }
        // Records of other objects that point at the deleted ones lose the link.
        QVariantList pointed;
        for (const QString &chunk : idChunks) {
            QSqlQuery read(db);
            if (schemaSql::exec(read,
                                QStringLiteral("SELECT %1 FROM %2 WHERE f0 IN (%3)")
                                    .arg(sqlIdent::column(ref.ownFieldId), target.sql(), chunk),
                                {})) {
                while (read.next())
                    pointed << read.value(0);
            }
        }
        QSqlQuery clear(db);
        if (pointed.isEmpty()
            || !clear.prepare(QStringLiteral("UPDATE %1 SET %2 = -1 WHERE f0 = ?")
                                  .arg(sqlIdent::table(ref.objId), sqlIdent::column(ref.fieldId))))
            continue;
        for (const QVariant &value : pointed) {
            clear.addBindValue(value);
            clear.exec();
        }
    }

    QSqlQuery remove(db);
    bool ok = true;
    for (int i = 0; ok && i < idChunks.size(); ++i)
        ok = schemaSql::exec(remove,
                             QStringLiteral("DELETE FROM %1 WHERE f0 IN (%2)")
                                 .arg(target.sql(), idChunks.at(i)),
                             {});
    for (int i = 0; ok && i < deletions.size(); ++i) {
        const DependentDeletion &deletion = deletions.at(i);
        ok = schemaSql::exec(remove,
                             QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(deletion.table.sql(), sqlIdent::column(deletion.fieldId)),
                             {deletion.value});
    }
    remove.finish();
    if (ok && db.commit())
        return QString();
    db.rollback();
    return failed;
}

QString Germ::deleteSubRecord(int objId, const QString &table, int recId)
{
    const QString failed = QString::number(Enums::RC_DeleteError);
    sqlIdent::Table target;
    if (!sqlIdent::parseTable(table, &target))
        return failed;
    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return failed;

    db.transaction();
    QSqlQuery remove(db);
    const bool ok = schemaSql::exec(
        remove, QStringLiteral("DELETE FROM %1 WHERE f0 == ?").arg(target.sql()), {recId});
    remove.finish();
    if (ok && db.commit()) {
        deleteRecordFiles(recId);
        return QString::number(objId);
    }
    db.rollback();
    return failed;
}

void Germ::deleteRecordFiles(int recId)
{
    const QString project = mainWindow->currentProject();
    if (project.isEmpty())
        return;
    QDir dir(mainWindow->projectDir(project, false));
    // For a missing project the folder "Project" itself comes back.
    if (dir.dirName() != project)
        return;
    if (!dir.cd(Str::filesSuffix()) || !dir.cd(QString::number(objId))
        || !dir.cd(QString::number(recId)))
        return;
    usefulFunctions::moveToRecycleBin(dir);
}
