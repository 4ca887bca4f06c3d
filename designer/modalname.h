#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
namespace Ui { class modalName; }

// Asks for a name that none of the opener's names equals. Every opener makes
// a file or folder of it, so only a single path step is accepted. The name
// leaves through NewName with the opener's key.
class modalName : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `names` are taken (exact comparison); an empty list takes any name.
    modalName(MainHost *mainWindow, const QStringList &names);
    ~modalName() override;

    // Presets the field, all selected, and the key handed back with NewName.
    void setName(const QString &name, const QString &key);

    // One step of a path: no "/", "\", NUL or control character, and not "."
    // or "..".
    static bool isOneName(const QString &name);

signals:
    void NewName(QString name, QString key);

private slots:
    void nameEdited(const QString &name);
    void save();

private:
    std::unique_ptr<Ui::modalName> ui;
    QStringList names;
    QString key;
};
