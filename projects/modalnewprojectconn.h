#pragma once

#include "widgets/sizesavingdialog.h"

#include <memory>

class MainHost;
namespace Ui {
class modalNewProjectConn;
}

// Asks what to create: a local project or a connection to a server project.
// Either choice closes the dialog and then announces itself.
class modalNewProjectConn : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalNewProjectConn(MainHost *mainWindow);
    ~modalNewProjectConn() override;

signals:
    void NewProject();
    void NewConnection();

private slots:
    void btnProjectClicked();
    void btnConnectionClicked();

private:
    std::unique_ptr<Ui::modalNewProjectConn> ui;
};
