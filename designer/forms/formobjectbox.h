#pragma once

// The object box of the form designers: an empty entry (-1), then the
// ordinary objects by full name, case-insensitively sorted; link objects and
// the system object are left out, unless `withSystemObject` puts the system
// object last (by its name, id 0). Each object keeps an item of its own, its
// id as data, also where two objects share a full name.
#include <QList>

class QComboBox;
class omObject;

namespace formObjectBox {

void fill(QComboBox *box, const QList<omObject *> &objects, bool withSystemObject = false);

// The objects ordered by full name, case-insensitively unless `caseSensitive`
// (then by code unit); objects of one full name keep their order.
QList<omObject *> sortedByFullName(QList<omObject *> objects, bool caseSensitive = false);

// One item per object, its full name as text and its id as data.
void addObjects(QComboBox *box, const QList<omObject *> &objects);

} // namespace formObjectBox
