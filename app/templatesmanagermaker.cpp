/*
 * Fills the structure pane's seam with a maker for the templates manager dialog, unless a maker is
 * already there.
 */
#include "app/templatesmanagermaker.h"

#include "designer/structure/templatesmanagerseam.h"
#include "documents/templates/modaltemplatesmanager.h"

void installTemplatesManager()
{
    templatesManagerSeam &seam = templatesManagerSeam::current();
    if (seam.make)
        return;
    seam.make = [](sdiObjects *pane, omObject *object, omForm *form) -> sizeSavingDialog * {
        return new modalTemplatesManager(pane, object, form);
    };
}
