#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>

#include <memory>

class MainHost;
namespace Ui { class modalEmbeddedObj; }

// Asks for the name of the object that receives a built-in data set. An
// existing object of that name gets a notice, and is accepted only when it
// has every field of the data set with the same type. The accepted name
// leaves through AddObject, right after the dialog accepted.
class modalEmbeddedObj : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `name` is the data set's name, proposed as the object name.
    modalEmbeddedObj(MainHost *mainWindow, const QString &name);
    ~modalEmbeddedObj() override;

    // Empty when the object named in the field fits the data set the dialog
    // was opened for; otherwise the name of the first field of the set it
    // lacks (or has with another type), or the typed name when the set is
    // unknown.
    QString structureMismatch() const;

signals:
    void AddObject(QString name);

private slots:
    void nameEdited(const QString &name);
    void save();

private:
    std::unique_ptr<Ui::modalEmbeddedObj> ui;
    MainHost *host;
    // The set the records come from; a renamed target is still checked
    // against it.
    QString dataSetName;
};
