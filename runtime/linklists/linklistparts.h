#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

// The decisions of the link form list that need no widget: the section tag,
// the tabs and button bars a view mode keeps, the totals part and its answer,
// goto references and the per-record template sub-folder.
namespace linkListParts {

// The section tag of the next request: "L" for the list view; else "T",
// unless group values keep the list beside the table and the Table tab is
// not the current one.
QString sectionTag(int viewMode, bool groupValues, bool tableTabCurrent);

// What a view mode keeps of the two tabs and whether each button bar shows.
struct ViewLayout
{
    bool removeListTab = false;
    bool removeTableTab = false;
    bool tableBar = false;
    bool listBar = false;
};
ViewLayout viewLayout(int viewMode, bool groupValues);

// The totals part: "field:decimals" items joined by "||:"; empty without any.
QString totalsPart(const QList<QPair<int, int>> &fieldDecimals);

// The totals of an answer, one per total line: the part split at "," with
// empty items dropped; false unless that gives exactly `lineCount` items.
bool splitTotals(const QString &part, int lineCount, QStringList *items);

// A total as the list shows it: read as a number (neutral form first) and
// written in the locale with the decimals and without group separators, so
// that replacing "." by the decimal point later changes nothing. A text that
// is no number stays as it is.
QString totalText(const QString &item, int decimals, const QLocale &locale = QLocale());

// The reference of a link column's raw record id: the display step dropped.
QString rawLinkRef(const QString &columnRef);

// Notes a goto entry of a link field with the column reference `columnRef`:
// its target, its field and the reference of its raw record id. Nothing for
// no target (-1) or a field noted already.
void addGoto(int fieldId, int target, const QString &columnRef, QList<int> &fieldIds, QStringList &refs,
             QHash<int, int> &targets);

// A column path of the export columns ("obj||+field" steps joined by "||.")
// written as a column reference.
QString exportPathRef(const QString &exportRef);

// The field name inside a "[Name]" marker: every bracket removed.
QString markerName(const QString &marker);

// A record's template folder cell as the list keeps it: "##" becomes ", ",
// then every "#" is dropped.
QString folderCellText(const QString &cell);

// The sub-folder of `templateDir` that a record's text names, cleaned; empty
// (the templates then come from the folder itself) for an empty text, an
// absolute path, any ".." step, or a result outside the folder.
QString safeSubFolder(const QString &text, const QString &templateDir);

} // namespace linkListParts
