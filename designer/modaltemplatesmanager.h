#pragma once

// Stands in for the templates manager until the real dialog replaces it: it
// only remembers what it was opened for.
#include "widgets/sizesavingdialog.h"

class omForm;
class omObject;
class sdiObjects;

class modalTemplatesManager : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalTemplatesManager(QWidget *pane, omObject *object, omForm *form)
        : sizeSavingDialog(pane), object(object), form(form)
    {
        setObjectName(QStringLiteral("modalTemplatesManager"));
    }

    omObject *object;
    omForm *form;
};
