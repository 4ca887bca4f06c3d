/*
 * Fills a combo box with objects to choose from, each item carrying the object's id as data. The
 * list is filtered first, then sorted by full name and appended; the object with id 0 is held back
 * so that it can follow the sorted ones.
 */
#include "designer/forms/formobjectbox.h"

#include "model/omobject.h"

#include <QComboBox>
#include <algorithm>

namespace formObjectBox {

void fill(QComboBox *box, const QList<omObject *> &objects, bool withSystemObject)
{
    // Nothing is cleared here, so the box should be empty beforehand.
    box->addItem(QString(), -1);
    QList<omObject *> ordinary;
    const omObject *zero = nullptr;
    for (omObject *object : objects) {
        if (object->id == 0) {
            // The first object with id 0 wins.
            zero = zero ? zero : object;
            continue;
        }
        if (object->type == 2)
            continue;
        ordinary << object;
    }
    addObjects(box, sortedByFullName(ordinary));
    if (withSystemObject && zero)
        box->addItem(zero->name, 0);
}

QList<omObject *> sortedByFullName(QList<omObject *> objects, bool caseSensitive)
{
    auto key = [caseSensitive](const omObject *object) {
        return caseSensitive ? object->fullName() : object->fullName().toLower();
    };
    // A stable sort keeps "Client" and "client" in their given order when case is ignored.
    std::stable_sort(objects.begin(), objects.end(),
                     [&key](const omObject *a, const omObject *b) { return key(a) < key(b); });
    return objects;
}

void addObjects(QComboBox *box, const QList<omObject *> &objects)
{
    for (const omObject *object : objects)
        box->addItem(object->fullName(), object->id);
}

} // namespace formObjectBox
