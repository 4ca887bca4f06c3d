#pragma once

#include "widgets/sizesavingdialog.h"

#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class omForm;
class omObject;
class panelProgress;
namespace Ui { class modalDocuments; }

// The run-time chooser of a document template: lists the templates of a
// form's (or an object's) template folder, greys those whose office program
// is missing and names the chosen one through ExportToOffice. In a remote
// project the list comes from the server, and the local folder is a cache
// that loses every template the server no longer lists in that form.
// The opener keeps the dialog and shows it again.
class modalDocuments : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `form` may be null (an object's own list); for a form its object is
    // looked up again from the form.
    modalDocuments(MainHost *mainWindow, omObject *object, omForm *form);
    ~modalDocuments() override;

    // The sub-folder of the template folder to list; empty for the folder
    // itself. The opener sets it before listing.
    QString subDir;

    // A local project's templates, from disk.
    void fillTemplates();
    // A remote project's templates, from the server's last list.
    void refreshTemplates();
    // The server's list of templates (request code 19): kept, the cache
    // cleaned, the list shown.
    void handleTemplatesAnswer(const QByteArray &data);
    void showProgress(bool showCancel);
    void showWaiting() { showProgress(false); }
    void hideProgress();
    // Every showing starts from the remembered size.
    void restoreSize();

signals:
    void ExportToOffice(QString templateNameExt, bool printOrSend, QString subDir = QString());

public slots:
    void listSelectionChanged();
    void makeDocument(bool printOrSend);
    void makeDocument() { makeDocument(false); }
    void printOrSend() { makeDocument(true); }
    void slotFinished(int result);

private:
    using Key = QPair<QString, QString>; // sub-folder, file name

    QStringList usableFilters() const;
    void addItem(const QString &name, const QString &data, bool usable);
    void listed();
    void readEntries(const QStringList &entries);
    void cleanCache(const QString &folder);
    void cleanFolder(const QString &folder, const QString &key);

    std::unique_ptr<Ui::modalDocuments> ui;
    MainHost *host = nullptr;
    panelProgress *progress = nullptr;
    // Null when a form lost its object: such a dialog lists nothing.
    omObject *object = nullptr;
    omForm *form = nullptr;
    int ownerId = -1;
    QString templateFolder;
    QMap<Key, QString> serverTimes;
    QMultiMap<QString, QString> serverTemplates;
    QMultiMap<QString, QString> usableTemplates;
};
