#pragma once

#include "projects/projectrecords.h"
#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
namespace Ui {
class modalRemoteBase;
}

// A new or an existing connection to a server project: the project's name on
// the server (also the folder's), login, password, and the port kept on the
// hidden connection page. Writes nothing; a good Save closes the dialog and
// then hands the record over through SaveDbConn.
class modalRemoteBase : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalRemoteBase(MainHost *mainWindow, const QStringList &takenNames, bool edit);
    ~modalRemoteBase() override;

    // Loads a connection for editing; its own name stops being taken.
    void setConn(const dbRemote &conn);

signals:
    void SaveDbConn(bool edit, QString oldName, dbRemote newConn);

private slots:
    void nameTextEdited(const QString &name);
    void portTypeChanged();
    void save();

private:
    void translate();

    std::unique_ptr<Ui::modalRemoteBase> ui;
    MainHost *host = nullptr;
    QStringList takenNames;
    bool edit = false;
    QString oldName;
};
