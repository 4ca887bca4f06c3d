#pragma once

#include "formula/projectinfo.h"
#include "widgets/sizesavingdialog.h"

#include <QString>

#include <memory>

class MainHost;
namespace Ui {
class modalExport;
}

// The archive path, name, remark and files-archive choice of a project
// export. Writes nothing itself: a good Export hands the values over through
// Export and then closes the dialog.
class modalExport : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalExport(const QString &projectName, const projectInfo &info, MainHost *mainWindow);
    ~modalExport() override;

signals:
    void Export(projectInfo info, bool archiveFiles);

private slots:
    void pathChanged(const QString &path);
    void pathClicked();
    void exportClicked();

private:
    void translate();

    std::unique_ptr<Ui::modalExport> ui;
    MainHost *host = nullptr;
    QString projectName;
    projectInfo info;
};
