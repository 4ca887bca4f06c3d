// Look-ups of the structure pane by name and id; the first match in model
// order wins.
#include "designer/structure/sdiobjects.h"

#include "model/linkends.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"

// Linear scans over the lists of objects, forms and operations that the pane holds. A search for
// one entry returns the pointer from the list, not a copy, and null when nothing matches, so
// callers check before use.
omObject *sdiObjects::objByName(const QString &name, bool byFullName) const
{
    for (omObject *object : objects)
        if ((byFullName ? object->fullName() : object->name) == name)
            return object;
    return nullptr;
}

omForm *sdiObjects::formByName(const QString &name, bool byFullName) const
{
    for (omForm *form : forms)
        if ((byFullName ? form->fullName() : form->name) == name)
            return form;
    return nullptr;
}

omOperation *sdiObjects::macroById(int id) const
{
    for (omOperation *macro : macros)
        if (macro->id == id)
            return macro;
    return nullptr;
}

// Keeps the order of the forms list; an object without forms gives an empty list.
QList<omForm *> sdiObjects::formsOfObj(int objId) const
{
    QList<omForm *> result;
    for (omForm *form : forms)
        if (form->objId == objId)
            result.append(form);
    return result;
}

// Passes the two ids on in the order given; showFormPage puts the smaller one first.
omObject *sdiObjects::linkObjBetween(int a, int b) const
{
    for (omObject *object : objects) {
        if (linkEnds::linksBetween(object, a, b))
            return object;
    }
    return nullptr;
}

// Full names, objects before forms, with duplicates kept.
QStringList sdiObjects::structNames() const
{
    QStringList names;
    for (const omObject *object : objects)
        names.append(object->fullName());
    for (const omForm *form : forms)
        names.append(form->fullName());
    return names;
}
