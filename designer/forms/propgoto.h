#pragma once

#include <QList>
#include <QString>

class QComboBox;
class sdiObjects;

// The "Go to" targets of an object-link column of a form: the forms built on
// the linked object, in the structure's order, then the object itself.
namespace propGoto {

struct Target {
    QString text;
    QString icon;
    int id = -1;
};

// The targets for the field `fieldId` of the object `formObjId` (the form's
// "oid"). A field link is followed to the field it finally shows, so an
// entry reached through a field link offers that field's targets; links in a
// circle end the walk. Empty when the field is missing or shows no object link.
QList<Target> targets(const sdiObjects *pane, int formObjId, int fieldId);

// Empties the box, adds the empty item (data -1) and the targets, and selects
// the first item whose data is `current` (the empty item when none is).
// Signals are not blocked: callers hold their loading flag meanwhile.
void fillBox(QComboBox *box, const sdiObjects *pane, int formObjId, int fieldId, int current);

} // namespace propGoto
