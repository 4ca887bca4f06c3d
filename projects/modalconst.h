#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>

#include <memory>

class MainHost;
namespace Ui { class modalConst; }

// Asks for a project string constant, its name and its value. The characters
// < > ( ) & cannot be typed; a double quote leaves as two apostrophes.
class modalConst : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalConst(MainHost *mainWindow);
    ~modalConst() override;

    // Changing an existing constant: its name and value in the fields, and
    // the name handed back as oldName.
    void edit(const QString &name, const QString &value);

signals:
    // Always emitted with all three; a new constant has an empty oldName.
    void SaveConst(QString name, QString value, QString oldName = QString());

private slots:
    void save();

private:
    std::unique_ptr<Ui::modalConst> ui;
    QString oldName;
};
