#pragma once

#include "model/omstructure.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class FakeHost;
class VSQLiteConnection;
class omField;
class omFieldLinkField;
class omForm;
class omObject;
class omOperation;
class omObjLinkField;

// A project folder "Project/<name>" in the current program folder (a TempHome
// must be alive): a structure built from definitions, its structure file, and
// the database "Veko6_0.vdb" with the tables the schema functions make.
class FixtureProject
{
public:
    explicit FixtureProject(const QString &name = QStringLiteral("Shop"));
    // The same in the folder given, wherever it is.
    FixtureProject(const QString &name, const QString &folder);
    ~FixtureProject();
    FixtureProject(const FixtureProject &) = delete;
    FixtureProject &operator=(const FixtureProject &) = delete;

    omObject *addObject(int id, const QString &name);
    // Field names default to "F<id>".
    omField *addField(omObject *object, int type, int id, const QString &name = QString());
    omObjLinkField *addLink(omObject *object, int id, int linkedObjectId,
                            const QString &name = QString());
    // A field link showing the field `shownFieldId` of the record that the
    // object's link field `linkFieldId` points at.
    omFieldLinkField *addFieldLink(omObject *object, int id, const QString &name, int linkFieldId, int shownFieldId);
    // Objects (but object 0) and forms join the display order, operations
    // theirs; the counters stay above every id given.
    omForm *addForm(int kind, int id, const QString &name, int objId);
    omOperation *addOperation(int type, int id, const QString &name);
    // A document operation run by hand when viewing (run mode 2) on those
    // tabs of the object or form `objFormId`.
    omOperation *addDocumentOperation(int id, const QString &name, const QString &templateName, bool print,
                                      int objFormId, const QList<int> &tabs);

    // The complete structure file, written by the structure itself.
    bool writeStructure();
    // Opens the database connection (creating the file) and makes every
    // object's table with projectSchema::syncObjTable.
    bool createTables();
    QSqlDatabase db() const;
    void closeDatabase();
    // The structure's objects and operations become the host's look-ups.
    void registerIn(FakeHost &host) const;

    QString folder() const;
    QString databasePath() const;

    // Reading helpers: each row as its values joined by "|".
    static QStringList rows(QSqlDatabase db, const QString &statement,
                            const QVariantList &values = QVariantList());
    static QStringList columnNames(QSqlDatabase db, const QString &table);
    // "name|type|default" per column, from PRAGMA table_info.
    static QStringList columnInfo(QSqlDatabase db, const QString &table);
    static QStringList indexNames(QSqlDatabase db, const QString &table);
    // Runs a statement; false (with a warning) when it fails.
    static bool exec(QSqlDatabase db, const QString &statement,
                     const QVariantList &values = QVariantList());

    QString name;
    omStructure structure;

private:
    QString ownFolder;
    std::unique_ptr<VSQLiteConnection> connection;
};
