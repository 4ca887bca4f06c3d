#pragma once

#include "projects/projectrecords.h"
#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
namespace Ui {
class modalOwnBase;
}

// The properties of a new or an existing local project: name, records per
// page, automatic archive period, single- or multi-user, and the port kept on
// the hidden connection page. Writes nothing; a good Save closes the dialog
// and then hands the record over through SaveDb.
class modalOwnBase : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalOwnBase(MainHost *mainWindow, const QStringList &takenNames, bool edit);
    ~modalOwnBase() override;

    // Loads a project for editing; its own name stops being taken.
    void setBase(const dbOwn &base);

signals:
    void SaveDb(bool edit, QString oldName, dbOwn base);

private slots:
    void nameEdited(const QString &name);
    void typeChanged();
    void portTypeChanged();
    void save();

private:
    void translate();

    MainHost *host = nullptr;
    std::unique_ptr<Ui::modalOwnBase> ui;
    QStringList takenNames;
    bool edit = false;
    QString oldName;
};
