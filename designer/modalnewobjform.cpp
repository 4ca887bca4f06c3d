// Stands in for the chooser of a new element until the real dialog arrives:
// no form, the caller (or a test) sets the members and finishes it.
#include "designer/modalnewobjform.h"

namespace Ui {
class modalNewObjForm
{
};
} // namespace Ui

modalNewObjForm::modalNewObjForm(MainHost *mainWindow, bool noObjects)
    : sizeSavingDialog(nullptr), noObjects(noObjects)
{
    setObjectName(QStringLiteral("modalNewObjForm"));
    setMainWindow(mainWindow);
}

modalNewObjForm::~modalNewObjForm() = default;

void modalNewObjForm::selectedToolItemChanged()
{
}

void modalNewObjForm::createClicked()
{
    accept();
}
