#pragma once

#include <QList>
#include <QString>

class QWidget;
class omForm;
class omObject;
class omOperation;

// What every operation summary page does alike: its captions translated once,
// the name, active, object or form, tabs and run mode rows (found by object
// name, whatever their row), and the names of the fields an operation refers
// to. The pages add only their own rows.
namespace pageMacroFill {

// Every caption of the page in the interface language; the active picture
// label keeps its image.
void translateCaptions(QWidget *page);

// Fills the rows shared by all pages. With neither object nor form nothing
// is shown and false comes back, so the page leaves its own rows empty too.
bool showCommonRows(QWidget *page, const omOperation *operation, const omObject *object, const omForm *form);

// The object's tab names for the tab numbers, joined by ", "; a number with
// no name (below 1, past the last name, or no object) shows its digits.
QString tabsText(const omObject *object, const QList<int> &tabs);

// The full name of the object's field with that id; empty when there is none.
QString fieldName(const omObject *object, int fieldId);

} // namespace pageMacroFill
