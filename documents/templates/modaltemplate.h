#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QString>

#include <memory>

class MainHost;
namespace Ui { class modalTemplate; }

// Names a template and, for a new one, the office program it belongs to.
// It only works out the target path inside the templates folder (which it
// makes when missing) and refuses a name that is taken or is more than one
// file name; the opener creates or renames the file. It deletes itself when
// it closes.
class modalTemplate : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `templatesFolder` lies directly in the current project's folder;
    // `subFolder` is the one shown inside it (empty at the top).
    modalTemplate(MainHost *mainWindow, QString templatesFolder, QString subFolder);
    ~modalTemplate() override;

    // Rename mode for the template at `path`: its name without the last
    // suffix preset, the suffix kept, the type fixed.
    void edit(QString path);

    // The extension a new template of the type list's datum gets (".dotx"),
    // empty for a datum outside 1 to 7; and the template type it makes.
    static QString extensionOf(int datum);
    static Enums::TemplateType typeOf(int datum);

signals:
    void CreateTemplate(Enums::TemplateType type, QString path);
    void RenameTemplate(QString newPath);

private slots:
    void nameEdited(QString name);
    void templateTypeChanged();
    void save();

private:
    void addTypes();
    void refuseName();
    QString targetFolder() const;

    std::unique_ptr<Ui::modalTemplate> ui;
    MainHost *host = nullptr;
    QString templatesFolder;
    QString subFolder;
    QString keptSuffix;
};
