/*
 * Builds a project in memory, writes its structure file, and makes and queries its SQLite
 * database. The add functions append to the structure and keep its order lists and id counters in
 * step; createTables() then opens the database and brings a table up to date for each object.
 * Until that call db() is an invalid connection. The static helpers take a database and work
 * without a project, giving rows as plain text that is easy to compare.
 */
#include "tests/support/data/fixtureproject.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "data/schema/projectschema.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/operations/omoperation.h"
#include "model/operations/omoperationdocument.h"
#include "model/omobject.h"
#include "tests/support/fakehost.h"
#include "tests/support/vsqliteconnection.h"

#include <QDebug>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// ownFolder stays empty, so folder() derives the path from the name. The folder is made at once
// because SQLite creates a missing database file but not a missing folder.
FixtureProject::FixtureProject(const QString &name) : name(name)
{
    QDir().mkpath(folder());
}

FixtureProject::FixtureProject(const QString &name, const QString &folder) : name(name), ownFolder(folder)
{
    QDir().mkpath(folder);
}

// Defined here, where VSQLiteConnection is a complete type, as the smart pointer needs in order to
// delete it.
FixtureProject::~FixtureProject() = default;

QString FixtureProject::folder() const
{
    return ownFolder.isEmpty() ? QDir(programPath(QStringLiteral("Project"))).filePath(name) : ownFolder;
}

QString FixtureProject::databasePath() const
{
    return QDir(folder()).filePath(QStringLiteral("Veko6_0.vdb"));
}

// Ids may come in any order: the counter only rises, so adding 2 and then 1 leaves it at 3 or
// more. Object 0 stays out of the display sequence.
omObject *FixtureProject::addObject(int id, const QString &objectName)
{
    auto *object = new omObject(id, objectName, 1);
    structure.objects.append(object);
    if (id != 0)
        structure.objSeq.append(id);
    structure.nextObjId = qMax(structure.nextObjId, id + 1);
    return object;
}

// Forms share the id counter and the display sequence with objects, so a form must not take an
// object's id. An unknown kind gives nullptr and leaves the structure as it was.
omForm *FixtureProject::addForm(int kind, int id, const QString &formName, int objId)
{
    omForm *form = omForm::create(kind, id, formName, objId);
    if (!form)
        return nullptr;
    structure.forms.append(form);
    structure.objSeq.append(id);
    structure.nextObjId = qMax(structure.nextObjId, id + 1);
    return form;
}

omOperation *FixtureProject::addDocumentOperation(int id, const QString &operationName, const QString &templateName,
                                                  bool print, int objFormId, const QList<int> &tabs)
{
    auto *document = static_cast<omOperationDocument *>(addOperation(Enums::Macro_Document, id, operationName));
    document->templateName = templateName;
    document->print = print;
    document->runMode = 2;
    document->objFormId = objFormId;
    document->tabs = tabs;
    return document;
}

// Operations have a counter and a sequence of their own, so their ids may repeat those of objects
// and forms. An unknown type gives nullptr, with nothing added.
omOperation *FixtureProject::addOperation(int type, int id, const QString &operationName)
{
    omOperation *operation = omOperation::create(type);
    if (!operation)
        return nullptr;
    operation->id = id;
    operation->name = operationName;
    structure.macros.append(operation);
    structure.macroSeq.append(id);
    structure.nextMacroId = qMax(structure.nextMacroId, id + 1);
    return operation;
}

omField *FixtureProject::addField(omObject *object, int type, int id, const QString &fieldName)
{
    // An empty name becomes "F" and the id, such as "F7" for id 7.
    omField *field = omField::create(type, id, fieldName.isEmpty() ? QStringLiteral("F%1").arg(id)
                                                                   : fieldName);
    if (!field) { // a code without a class: a bare field of that type
        field = new omField(id, fieldName);
        field->type = type;
    }
    object->fields.append(field);
    object->nextFieldId = qMax(object->nextFieldId, id + 1);
    return field;
}

omObjLinkField *FixtureProject::addLink(omObject *object, int id, int linkedObjectId,
                                        const QString &fieldName)
{
    // 10 is the type code of a link field (FT_Object), which is what makes the cast valid.
    auto *link = static_cast<omObjLinkField *>(addField(object, 10, id, fieldName));
    link->linkedObjectId = linkedObjectId;
    return link;
}

omFieldLinkField *FixtureProject::addFieldLink(omObject *object, int id, const QString &fieldName, int linkFieldId,
                                               int shownFieldId)
{
    auto *link = static_cast<omFieldLinkField *>(addField(object, Enums::FT_FieldLink, id, fieldName));
    link->linkFieldId = linkFieldId;
    link->shownFieldId = shownFieldId;
    return link;
}

bool FixtureProject::writeStructure()
{
    return structure.writeFile(QDir(folder()).filePath(QStringLiteral("Veko6_0.vst")));
}

bool FixtureProject::createTables()
{
    // An open connection is kept, so the function can be called again after more objects are
    // added. The result tells whether the database is open.
    if (!connection)
        connection.reset(new VSQLiteConnection(databasePath()));
    if (!connection->isOpen())
        return false;
    for (const omObject *object : qAsConst(structure.objects))
        projectSchema::syncObjTable(db(), object);
    return true;
}

QSqlDatabase FixtureProject::db() const
{
    return connection ? connection->db() : QSqlDatabase();
}

void FixtureProject::closeDatabase()
{
    // A later createTables() opens the same file again.
    connection.reset();
}

void FixtureProject::registerIn(FakeHost &host) const
{
    // Enters the objects present at this moment; those added later need another call. The host
    // gets the same pointers as the structure, not copies.
    for (omObject *object : structure.objects)
        host.objects.insert(object->id, object);
    host.operations = structure.macros;
    host.operationOrder = structure.macroSeq;
}

// Gives one string for each record, its cells joined by "|": the values 1, NULL and Bolt become
// "1|NULL|Bolt". A failed statement prints a warning and gives an empty list, just like a query
// that finds nothing.
QStringList FixtureProject::rows(QSqlDatabase db, const QString &statement,
                                 const QVariantList &values)
{
    QStringList result;
    QSqlQuery query(db);
    query.prepare(statement);
    // Values are bound by position, so their order must follow the question marks in the
    // statement.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << statement << query.lastError().text();
        return result;
    }
    while (query.next()) {
        QStringList cells;
        // NULL is tested first because toString() would turn it into an empty string, the same as
        // an empty text.
        for (int i = 0; i < query.record().count(); ++i)
            cells << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QStringList FixtureProject::columnNames(QSqlDatabase db, const QString &table)
{
    QStringList names;
    for (const QString &row : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names << row.section(QLatin1Char('|'), 1, 1);
    return names;
}

QStringList FixtureProject::columnInfo(QSqlDatabase db, const QString &table)
{
    return rows(db, QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"),
                {table});
}

QStringList FixtureProject::indexNames(QSqlDatabase db, const QString &table)
{
    // Sorting by name makes the result independent of the order in which the indexes were made.
    return rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                   "tbl_name = ? ORDER BY name"),
                {table});
}

// Runs one statement with values bound in order. On failure the statement and the database's error
// text are printed, so a test that sees false has the cause in its log.
bool FixtureProject::exec(QSqlDatabase db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qWarning() << statement << query.lastError().text();
    return false;
}
