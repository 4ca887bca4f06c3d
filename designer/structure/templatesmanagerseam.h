#pragma once

#include <functional>

class omForm;
class omObject;
class sdiObjects;
class sizeSavingDialog;

// Where the structure pane gets the templates manager of an object or a
// form: the manager drives the office programs, which live above the pane,
// so the main window installs the maker. Unset, the Templates button opens
// nothing. The pane runs the dialog made and frees it.
struct templatesManagerSeam
{
    std::function<sizeSavingDialog *(sdiObjects *pane, omObject *object, omForm *form)> make;

    static templatesManagerSeam &current();
};
