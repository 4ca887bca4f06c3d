#pragma once

#include "formula/projectinfo.h"
#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
namespace Ui {
class modalImport;
}

// The name and remark of a project being imported. Writes nothing: a good
// Import closes the dialog and then hands the values over through
// ImportConfirm; Cancel tells ImportCancel first.
class modalImport : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalImport(MainHost *mainWindow, const QString &versionText, const QString &archiveBaseName,
                const projectInfo &info, const QStringList &takenNames, const QString &archivePath);
    ~modalImport() override;

signals:
    void ImportConfirm(QString destDbName, projectInfo info, QString archivePath);
    void ImportCancel();

private slots:
    void nameChanged(const QString &name);
    void confirm();
    void cancel();

private:
    void translate();

    std::unique_ptr<Ui::modalImport> ui;
    MainHost *host;
    QStringList takenNames;
    QString archivePath;
    projectInfo info;
};
