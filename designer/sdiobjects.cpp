/*
 * Looks objects and forms up by id with a linear scan over the pane's lists, giving null when no
 * id matches, and deletes the entries of both lists when the pane is destroyed.
 */
#include "designer/sdiobjects.h"

#include "model/forms/omform.h"
#include "model/omobject.h"

sdiObjects::sdiObjects(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("sdiObjects"));
}

sdiObjects::~sdiObjects()
{
    qDeleteAll(objects);
    qDeleteAll(forms);
}

omObject *sdiObjects::objById(int id) const
{
    for (omObject *object : objects)
        if (object->id == id)
            return object;
    return nullptr;
}

omForm *sdiObjects::formById(int id) const
{
    for (omForm *form : forms)
        if (form->id == id)
            return form;
    return nullptr;
}

void sdiObjects::saveSplitters()
{
}
