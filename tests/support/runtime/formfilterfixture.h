#pragma once

#include "tests/support/runtime/listfixture.h"

#include "runtime/filters/filterpanelcore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWheelEvent>

#include <memory>

class QLineEdit;
class QWidget;
class omFormBal;
class omFormEmailNotify;
class omFormLink;
class omFormRes;
class omObject;
class usefulFunctions;

// One object set for the form views' filter panels: Things (12) with a field
// of every filterable kind, an owner link to People (2) and field links
// through it, and a link, e-mail notification, result and balance form on
// Things whose entries each test adds.
class FormFilterFixture
{
public:
    enum ThingField {
        Title = 1, Sum, Day, Status, Tags, Colours, Owner, OwnerName, Note, Kind, Pin, OwnerTags, OwnerBoss,
        File, Moment, OwnerBossName, Code
    };
    enum PersonField { Name = 3, Dept, PersonTags, Boss, BossName };

    FormFilterFixture();

    // Entries of the forms: placement `filter` for the field of that id;
    // false when the form kind has no entry for the field's type.
    void addLinkEntry(int fieldId, int filter);
    bool addEmailEntry(int fieldId, int filter);
    bool addResultEntry(int fieldId, int filter);
    bool addBalanceEntry(int fieldId, int filter);

    // The record ids an object list shows for the filter part.
    QList<int> listedIds(const QString &filterPart);
    // The record ids of the result rows (code 27) for a filter part.
    QList<int> resultIds(const QString &filterPart);

    ListFixture f;
    omObject *things = nullptr;
    omObject *people = nullptr;
    omFormLink *link = nullptr;
    omFormEmailNotify *email = nullptr;
    omFormRes *result = nullptr;
    omFormBal *balance = nullptr;
};

// How a form view hosts its two filter panels (the TestFormHost's road):
// one initial-value request for both, every answer section to both panels
// and an apply of the first, tag-list answers to both, and the filter part
// of the list request built from both panels' items; and what the filter
// panel tests share besides.
namespace filterPanelHost {

// Connects both panels' requests to the host's road; tag-list answers go to
// both panels.
void route(TestFormHost &host, filterPanelCore &first, filterPanelCore &second);
// The same for a view with one panel.
void route(TestFormHost &host, filterPanelCore &panel);
// The start before the first list page; false when nothing was sent.
bool start(TestFormHost &host, filterPanelCore &first, filterPanelCore &second);
// "key||,value" entries joined by "||:", the first panel's first.
QString filterPart(const filterPanelCore &first, const filterPanelCore &second);
QString filterPart(const filterPanelCore &panel);
// "key=value" per item, sorted.
QStringList items(const filterPanelCore &panel);

// The editor of a row, as the kind the test expects; null otherwise.
template <typename T>
T *editor(const filterPanelCore &panel, int rowId)
{
    return qobject_cast<T *>(panel.editors.value(rowId));
}

// Puts a typed value into a row's editor: a line or tag text; a record id or
// "« »" (the empty mark) for a chooser; "sign|number[|sign|number]" for a
// number row; "a,b" for a multiple choice; a radio variant. False when the
// editor is of no such kind.
bool type(QWidget *editor, const QString &typed);

// A date row's "begin" or "end" line edit.
QLineEdit *dateEdit(const filterPanelCore &panel, const QString &side, int rowId);
// A wheel turn of one notch (delta 120, negative downwards) at (2, 2), for a
// panel's event filter.
QWheelEvent wheelTurn(int delta = 120);

// Stands in for the panels' record picker while it lives: each picker made
// notes what it was asked for and at once picks the record given.
class PickerStub
{
public:
    PickerStub(int recId, const QString &text);
    ~PickerStub();

    int recId;
    QString text;
    int fieldId = -2;   // the row the picker was made for
    int objectId = -2;  // the object it lists
    int loadedAt = -2;  // the record its page was loaded at
    int runs = 0;
    QString name;       // its object name when run
};

// Once per test case: the request code type, the resources and the formula
// functions, which the caller keeps.
std::unique_ptr<usefulFunctions> prepareTests();
// Before each test: the date format and row height the expectations are
// written for.
void resetPrefs();

} // namespace filterPanelHost
