#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MainHost;
class omField;
class omFormBal;
class omFormChild;
class omFormLink;
class omFormRes;
class omObject;

// What the layouts of a form list, worked out from the form and the
// object's current fields: entries whose field the object no longer has
// are left out everywhere, and each list keeps the order of its source.
namespace templateColumns {

struct filter {
    int type;             // the entry's type, which picks the filter text
    const omField *field;
};

struct total {
    QString name;     // plain name
    QString fullName;
};

// The object of a child list and the fields it shows: the child object
// (relation 1, its links to the main record left out) or the link object
// between the two (relation 2); no object for any other relation or a
// missing one.
struct block {
    omObject *object = nullptr;
    QList<omField *> columns;
};
block childBlock(MainHost *host, const omFormLink *form, const omFormChild &child);

// A link form's list: its entries as columns, those with a filter, and
// the number and calculated entries with a total.
QList<omField *> linkColumns(const omObject *object, const omFormLink *form);
QList<filter> linkFilters(const omObject *object, const omFormLink *form);
QList<total> linkTotals(const omObject *object, const omFormLink *form);

// A result form: the field columns (the result fields follow them), the
// filters, and the totals of the field columns, then of the result fields.
QList<omField *> resultColumns(const omObject *object, const omFormRes *form);
QList<filter> resultFilters(const omObject *object, const omFormRes *form);
QList<total> resultTotals(const omObject *object, const omFormRes *form);

// A balance form: the column headers, in Word without a hidden operation
// or balance column (`honourVisibility`), then the additional fields'; and
// the filter fields with a filter.
QStringList balanceHeaders(const omFormBal *form, bool honourVisibility);
QList<filter> balanceFilters(const omObject *object, const omFormBal *form);

} // namespace templateColumns
