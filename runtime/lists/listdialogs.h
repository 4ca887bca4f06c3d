#pragma once

#include "core/journalentry.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class MainHost;
class linkDocumentsDialog;
class omForm;
class omObject;
class QWidget;

// The documents dialog as the record lists use it; the real dialog and test
// fakes implement it.
class listDocumentsDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~listDocumentsDialog() override = default;

    virtual void fillTemplates() = 0;
    virtual void refreshTemplates() = 0;
    virtual void showWaiting() = 0;
    virtual void handleTemplatesAnswer(const QByteArray &answer) = 0;
    virtual void restoreSize() = 0;
    // Runs the dialog modally through the interaction seam.
    virtual int run() = 0;
    // The dialog widget, registered with the host.
    virtual QWidget *widget() = 0;

signals:
    void ExportToOffice(QString templateNameExt, bool printOrSend);
};

// Where the lists get their documents dialog and run the network journal
// (given the notices to list). Unset makers give no dialog: the button then
// does nothing. A dialog made lives as long as `owner`, the list that asked.
struct listDialogs
{
    std::function<listDocumentsDialog *(MainHost *host, omObject *object, QObject *owner)> makeDocuments;
    // The link form list's dialog: the form's templates, from a sub-folder.
    std::function<linkDocumentsDialog *(MainHost *host, omObject *object, omForm *form, QObject *owner)>
        makeLinkDocuments;
    // The dialog of a form's templates: the result form list's and the balance card's.
    std::function<listDocumentsDialog *(MainHost *host, omObject *object, omForm *form, QObject *owner)>
        makeResultDocuments;
    std::function<void(MainHost *host, const QMultiMap<QString, journalEntry> &notices)> runJournal;

    static listDialogs &current();
};
