#pragma once

// The object box of the form designers: an empty entry (-1), then the
// ordinary objects by full name, case-insensitively sorted; link objects and
// the system object are left out, unless `withSystemObject` puts the system
// object last (by its name, id 0).
#include <QList>

class QComboBox;
class omObject;

namespace formObjectBox {

void fill(QComboBox *box, const QList<omObject *> &objects, bool withSystemObject = false);

} // namespace formObjectBox
