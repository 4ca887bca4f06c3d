#pragma once

// The record-card tabs and record actions a form designer offers in its
// check boxes: each item carries its number (tab 1 to 8, action code) as
// item data, so that two tabs of one name stay apart. Tab n shows the
// object's n-th tab name, or the number where the object names fewer or
// leaves that name empty.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class MultiBox;
class omObject;

namespace formTabs {

QMap<int, QString> tabNames(const omObject *object);
// The same for the tabs of objectTabs only: what the object's card shows.
QMap<int, QString> cardTabNames(const omObject *object);
// The tabs the object's record card has (1 to 8): those it names and those
// its fields are on; tab 1 at least.
QList<int> objectTabs(const omObject *object);
// The names of those of `tabs` the object has (all of them without an
// object), in the given order, joined by ", ".
QString objectTabsText(const omObject *object, const QList<int> &tabs);
// Tab `number` (from 1) among `names` (omObject::tabNames): its name, or the
// number in decimal where there is none.
QString tabName(const QStringList &names, int number);
// The translated "Create", "Edit", "Delete" of the codes 1, 3 and 4.
QMap<int, QString> actionNames();
// Clears the box and adds the texts in key order, each key as item data.
void fill(MultiBox *box, const QMap<int, QString> &items);
// Checks exactly the items whose data is in `numbers`.
void check(MultiBox *box, const QList<int> &numbers);
// The data of the checked items, in item order.
QList<int> checked(const MultiBox *box);

} // namespace formTabs
