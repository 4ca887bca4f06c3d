#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class MainHost;
class omField;

// The fields of an object as a flat, numbered list of columns: each object
// link is replaced, recursively, by the columns of the linked object. Every
// column has a display name ("Link.Field") and a reference path: one item
// "object id||+field id" per step, joined by "||.". A circular link is
// reported in `errors` and not followed. Callers read the maps directly.
class ExportHelper : public QObject
{
    Q_OBJECT
public:
    explicit ExportHelper(MainHost *mainWindow);
    ~ExportHelper() override;

    // Adds the columns that `field` of object `objId` (full name `objName`)
    // gives. Callers start with empty prefixes and parentObjId -1; `child`
    // fills the child column set instead of the main one.
    void columns(int objId, QString objName, omField *field, QString namePrefix,
                 QString refPrefix, int parentObjId = -1, bool skipFieldLinks = true,
                 bool child = false);
    // Starts a new column list: the main and the child set are emptied.
    void clear();

    QHash<int, QString> colNames;
    QHash<int, omField *> colFields;
    QHash<int, QPair<int, int>> colIds; // (object id, field id) of the value field
    QHash<int, QString> colRefs;
    QMultiHash<int, QPair<int, int>> objColumns; // object id -> (field id, column index)
    QHash<int, QString> childNames;
    QHash<int, omField *> childFields;
    QHash<int, QString> childRefs;
    QStringList errors;
    MainHost *mainWindow;
    QVector<QString> objStack; // full names of the objects on the current path

private:
    // The column of a value field, or the columns of the object a link leads to.
    void addLinked(int objId, omField *field, const QString &namePrefix, const QString &refPrefix,
                   int parentObjId, bool child);
    void addColumn(int objId, omField *field, const QString &name, const QString &ref, bool child);
};
