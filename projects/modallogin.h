#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>

#include <memory>

class MainHost;
namespace Ui {
class modalLogin;
}

// Asks again for the login and the password of a server project after the
// server refused them. Enter closes the dialog and then hands them over
// through Login; the caller listens to rejected for a cancel.
class modalLogin : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalLogin(MainHost *mainWindow, const QString &projectName, const QString &login);
    ~modalLogin() override;

signals:
    void Login(QString name, QString password);

private slots:
    void enterClicked();

private:
    std::unique_ptr<Ui::modalLogin> ui;
};
