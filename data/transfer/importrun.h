#pragma once

#include "data/transfer/csvcells.h"
#include "data/transfer/importvalues.h"
#include "sqlite/sqlitebulkstatement.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>
#include <vector>

class MainHost;
class omField;
class omObject;

// The lines of one data import turned into statements: the column map, link
// look-ups, duplicate checks, the values of a line and one prepared statement
// per field set.
class ImportRun
{
public:
    // Record id -> text of a linked object's first value field, searched by text.
    struct LinkCache {
        int targetObjId = -1;
        int valueFieldId = -1; // -1: the target has no value field
        QHash<QString, int> idByText;
    };

    // One bound value: UTF-8 text or an integer.
    struct BoundValue {
        bool isInteger = false;
        qint64 integer = 0;
        QByteArray text;
    };
    using BoundValues = std::vector<BoundValue>;

    // A line's statement kept for after the reading: which statement, with what.
    struct Statement {
        int index = -1;
        BoundValues values;
    };

    // A cell's value in the line being read: a piece of the line, or of
    // unquotedCells when the cell was quoted.
    struct CellView {
        const char *data = nullptr;
        int size = 0;
    };

    ImportRun(MainHost *host, omObject *object, const QString &table, int mode, QSqlDatabase db);

    bool mapColumns(const QStringList &header);
    bool fillLinkCaches();
    // Cuts a line (UTF-8) into its cells' values; false when their count is
    // not the header's.
    bool splitLine(const QByteArray &line, const QByteArray &sep, int headerSize);
    // Builds the statement of the line just split; false with *error set on a
    // database failure.
    bool addLine(QString *error);
    bool runStatement(int index, const BoundValue *values, int count, QString *error);
    // Writes the lines still held for a statement of many rows; false with
    // *error set on a database failure.
    bool flushRows(QString *error);
    void releaseQueries()
    {
        checks.clear();
        bulk.clear();
        heldRows = 0;
    }

    MainHost *host;
    omObject *object;
    QString table; // rebuilt from the parsed ids
    int mode;
    QSqlDatabase db;
    const int keyId;
    const QString keyCondition;
    QMap<int, omField *> columns;
    // The columns in file order with what a line asks of each, made once.
    struct ColumnUse {
        int column = -1;
        omField *field = nullptr;
        bool ownValue = false;
    };
    std::vector<ColumnUse> columnUses;
    QHash<int, LinkCache> caches; // by field id
    std::vector<Statement> statements;
    int skippedDuplicates = 0;

private:
    bool cacheFor(omField *field);
    // Date text -> day number text; parsing a date by its format is slow and
    // the dates of a file repeat.
    void dayNumber(QByteArray *text);
    // A time or a combination in the form cards store it.
    static void storedForm(const omField *field, QByteArray *text);
    // The id of the linked record with that text, created when missing; -1 for
    // an empty text, -2 when nothing can be linked.
    int linkId(int fieldId, const QString &text, QString *error);
    // What the records already there make of a line in the import's mode.
    enum Existing { Failed, Fresh, Update, Skip };
    Existing existing(const QString &where, const QVariantList &values, QString *error);
    bool addObjectLine(QString *error);
    bool addLinkObjectLine(QString *error);
    // The value slot n of the line, its buffer kept from line to line.
    BoundValue &slot(int n);
    void setText(int n, int fieldId, const char *data, int size);
    // setText without a copy: the text's buffer and the slot's trade places.
    void takeText(int n, int fieldId, QByteArray *text);
    void setInteger(int n, int fieldId, qint64 value);
    // The statement for the fields of the line, prepared once per field set.
    // `rows` rows of values for an insert.
    int statementFor(int count, bool update, const QString &where, QString *error, int rows = 1);
    // Runs the line's statement at once, or keeps it when duplicates are checked.
    bool addStatement(int count, bool update, const QString &where, QString *error);
    // Holds the line's values for an insert of many rows, and runs it once full.
    bool holdRow(int index, int count, QString *error);

    // Lines inserted without a duplicate check are held and written many
    // rows to a statement: one statement per line costs SQLite more than the
    // row itself. The held values trade buffers with the line's slots.
    BoundValues held;
    int heldRows = 0;
    int heldCount = 0;      // values per held row
    int heldStatement = -1; // the one-row statement of their field set
    QHash<QByteArray, QByteArray> days;
    const importValues::NumberText numbers; // of the default locale, as the file's
    QHash<QString, QSqlQuery> checks;        // duplicate look-ups by condition
    std::vector<CellView> cells;
    std::vector<csvCells::Span> spans;    // of the line split
    std::vector<QByteArray> unquotedCells; // the values of its quoted cells, by column
    BoundValues lineValues;
    std::vector<int> fieldIds; // the fields of lineValues, in order
    std::vector<int> shape;    // (update, field ids) of a line
    std::map<std::vector<int>, int> statementByShape;
    std::vector<std::unique_ptr<SQLiteBulkStatement>> bulk;
    QByteArray cellText;
    QByteArray converted;
};
