#include "designer/forms/formobjectbox.h"

#include "formula/usefulfunctions.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QHash>

namespace formObjectBox {

void fill(QComboBox *box, const QList<omObject *> &objects, bool withSystemObject)
{
    box->addItem(QString(), -1);
    QStringList names;
    QHash<QString, int> ids;
    const omObject *zero = nullptr;
    for (const omObject *object : objects) {
        if (object->id == 0) {
            zero = zero ? zero : object;
            continue;
        }
        if (object->type == 2)
            continue;
        names << object->fullName();
        ids.insert(object->fullName(), object->id);
    }
    for (const QString &name : usefulFunctions::sortCaseInsensitive(names))
        box->addItem(name, ids.value(name));
    if (withSystemObject && zero)
        box->addItem(zero->name, 0);
}

} // namespace formObjectBox
