#pragma once

// The record-card tabs and record actions a form designer offers in its
// check boxes: each item carries its number (tab 1 to 8, action code) as
// item data, so that two tabs of one name stay apart. Tab n shows the
// object's n-th tab name, or the number where the object names fewer.
#include <QList>
#include <QMap>
#include <QString>

class MultiBox;
class omObject;

namespace formTabs {

QMap<int, QString> tabNames(const omObject *object);
// The translated "Create", "Edit", "Delete" of the codes 1, 3 and 4.
QMap<int, QString> actionNames();
// Clears the box and adds the texts in key order, each key as item data.
void fill(MultiBox *box, const QMap<int, QString> &items);
// Checks exactly the items whose data is in `numbers`.
void check(MultiBox *box, const QList<int> &numbers);
// The data of the checked items, in item order.
QList<int> checked(const MultiBox *box);

} // namespace formTabs
