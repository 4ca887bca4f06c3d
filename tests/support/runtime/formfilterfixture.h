#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class filterPanelCore;
class omFormBal;
class omFormEmailNotify;
class omFormLink;
class omFormRes;
class omObject;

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
// of the list request built from both panels' items.
namespace filterPanelHost {

// Connects both panels' requests to the host's road; tag-list answers go to
// both panels.
void route(TestFormHost &host, filterPanelCore &first, filterPanelCore &second);
// The start before the first list page; false when nothing was sent.
bool start(TestFormHost &host, filterPanelCore &first, filterPanelCore &second);
// "key||,value" entries joined by "||:", the first panel's first.
QString filterPart(const filterPanelCore &first, const filterPanelCore &second);
QString filterPart(const filterPanelCore &panel);
// "key=value" per item, sorted.
QStringList items(const filterPanelCore &panel);

} // namespace filterPanelHost
