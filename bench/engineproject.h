#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class omObject;

// The project of the engine benchmarks, in one database file: object 1
// "Records" with a text f1, a number f2, a date f3 and an object link f4 to
// object 2 "Groups" (text f1). A wide project gives the records 20 columns:
// f5 to f20 follow, in turns a text, a number with 2 decimals, a date, a
// time ("HHmm") and a multiple choice ("#a##b#"). Tables come from the
// program's schema functions, the text field has the program's sort index,
// and the rows are written in one transaction with prepared statements.
class EngineProject
{
public:
    enum { RecordsObj = 1, GroupsObj = 2, WideColumns = 20 };

    explicit EngineProject(const QString &file, bool wide = false);
    ~EngineProject();
    EngineProject(const EngineProject &) = delete;
    EngineProject &operator=(const EngineProject &) = delete;

    // Makes the tables and fills them; every tenth record has no group.
    bool generate(int records, int groups);
    // generate() with its time or its error printed.
    bool generateReported(int records, int groups);

    QSqlDatabase db() const;
    QString connectionName() const { return name; }
    QString file() const { return path; }
    const QList<omObject *> &objects() const { return definitions; }
    QString lastError() const { return error; }

private:
    bool fill(int records, int groups);

    QString path;
    QString name;
    QList<omObject *> definitions;
    QList<int> wideTypes; // the field types of f5 onwards
    QString error;
};
