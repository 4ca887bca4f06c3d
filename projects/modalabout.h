#pragma once

#include "formula/projectinfo.h"
#include "widgets/sizesavingdialog.h"

#include <memory>

class MainHost;

namespace Ui {
class modalAbout;
}

// The About box: title, version and release date, the notice, the site link,
// and the name and remark of the open project (both empty without one). It
// is deleted when it closes.
class modalAbout : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalAbout(MainHost *mainWindow, const projectInfo &info);
    ~modalAbout() override;

    std::unique_ptr<Ui::modalAbout> ui;

private:
    void retranslate();
};
