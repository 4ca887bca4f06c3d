#pragma once

#include <QString>

// Table names, object ids and field ids arrive inside request payloads and end
// up as SQL identifiers. Every handler of the request engine checks them here
// and builds its statements only from the parsed integers.
namespace sqlIdent
{
// An id that becomes part of an identifier: decimal digits only, no sign, no
// leading zero, within int range.
bool parseId(const QString &text, int *id);

// A decimal integer as the engine reads record ids and counts: an optional
// minus sign followed by digits, within int range.
bool parseInt(const QString &text, int *value);

// A table of the project database: "t<id>" (object table, second is -1) or
// "t<id>_<id>" (link table).
struct Table {
    int first = -1;
    int second = -1;
    bool isLink() const { return second >= 0; }
    QString sql() const; // the name rebuilt from the ids
};
bool parseTable(const QString &text, Table *table);
bool parseObjectTable(const QString &text, int *objId);

// A column name "f<id>".
bool parseColumn(const QString &text, int *fieldId);

QString table(int objId);    // "t%1"
QString column(int fieldId); // "f%1"
}
