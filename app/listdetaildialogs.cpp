// The real dialogs behind the lists' and detail cards' dialog seams.
#include "app/listdetaildialogs.h"

#include "core/mainhost.h"
#include "app/modaldocuments.h"
#include "app/modalsmsone.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/linklists/linkdocumentsdialog.h"
#include "runtime/lists/listdialogs.h"

#include <QPointer>

namespace {

// One chooser serves the three lists: the plain and result lists hear the
// short signal, the link list the one with the sub-folder. The dialog is
// the main window's child and goes with the list that owns the stand-in.
class documentsChooser : public linkDocumentsDialog
{
public:
    documentsChooser(modalDocuments *chooser, QObject *owner) : linkDocumentsDialog(owner), dialog(chooser)
    {
        // One choice in the dialog is sent on as both signals, and a list gets the one it
        // connected to. The class names are needed because the derived class's signal hides the
        // base's signal of the same name.
        connect(chooser, &modalDocuments::ExportToOffice, this,
                [this](const QString &name, bool printOrSend, const QString &folder) {
                    emit listDocumentsDialog::ExportToOffice(name, printOrSend);
                    emit linkDocumentsDialog::ExportToOffice(name, printOrSend, folder);
                });
    }
    ~documentsChooser() override
    {
        // The dialog may already have gone with its own parent, which leaves the pointer null.
        // deleteLater waits for the event loop, so a dialog still in the middle of a call is not
        // destroyed under it.
        if (dialog)
            dialog->deleteLater();
    }

    void fillTemplates() override
    {
        // withSubDir both hands over the sub-folder and tests that the dialog still exists, so no
        // separate null test is needed.
        if (withSubDir())
            dialog->fillTemplates();
    }
    void refreshTemplates() override
    {
        if (withSubDir())
            dialog->refreshTemplates();
    }
    void showWaiting() override
    {
        if (dialog)
            dialog->showWaiting();
    }
    void handleTemplatesAnswer(const QByteArray &answer) override
    {
        if (withSubDir())
            dialog->handleTemplatesAnswer(answer);
    }
    void restoreSize() override
    {
        if (dialog)
            dialog->restoreSize();
    }
    int run() override
    {
        QPointer<modalDocuments> running = dialog;
        return running ? running->styledExec() : 0;
    }
    QWidget *widget() override { return dialog; }

private:
    // The list writes the sub-folder here before each listing.
    bool withSubDir()
    {
        // Copied on each call that needs it, since the list may have changed its own value since
        // the last one.
        if (dialog)
            dialog->subDir = subDir;
        return dialog;
    }

    QPointer<modalDocuments> dialog;
};

documentsChooser *makeChooser(MainHost *host, omObject *object, omForm *form, QObject *owner)
{
    if (!host)
        return nullptr;
    return new documentsChooser(new modalDocuments(host, object, form), owner);
}

// The card's stand-in and the dialog are both the card's children.
class smsDialog : public detailSmsDialog
{
public:
    smsDialog(modalSMSOne *sms, QObject *parent) : detailSmsDialog(parent), dialog(sms)
    {
        // Signal is joined to signal, so the arguments reach the card unchanged and no slot is
        // needed in between.
        connect(sms, &modalSMSOne::RequestData, this, &detailSmsDialog::RequestData);
        connect(sms, &modalSMSOne::SendResult, this, &detailSmsDialog::SendResult);
    }

    void init(int recId, int fieldId, omField *field, const QString &text) override
    {
        if (dialog)
            dialog->init(recId, fieldId, field, text);
    }
    void handleFormulasResponse(const QString &text) override
    {
        if (dialog)
            dialog->handleFormulasResponse(text);
    }
    int run() override
    {
        QPointer<modalSMSOne> running = dialog;
        // As with the documents chooser, nothing of this object is used once the dialog has run.
        return running ? running->styledExec() : 0;
    }
    void close() override
    {
        if (dialog)
            dialog->close();
    }
    QWidget *widget() override { return dialog; }

private:
    // With a shared parent either object may be destroyed first. The pointer turns null when the
    // dialog goes, and the calls above then do nothing. No destructor is needed here, as the
    // parent deletes the dialog.
    QPointer<modalSMSOne> dialog;
};

} // namespace

void installListDetailDialogs()
{
    // Each slot is tested by itself, so one filled beforehand does not keep the others from being
    // filled. A second call finds them all set and changes nothing.
    listDialogs &lists = listDialogs::current();
    if (!lists.makeDocuments) {
        lists.makeDocuments = [](MainHost *host, omObject *object, QObject *owner) -> listDocumentsDialog * {
            // A plain list has no form, so null is passed in its place.
            return makeChooser(host, object, nullptr, owner);
        };
    }
    if (!lists.makeLinkDocuments) {
        lists.makeLinkDocuments = [](MainHost *host, omObject *object, omForm *form,
                                     QObject *owner) -> linkDocumentsDialog * {
            return makeChooser(host, object, form, owner);
        };
    }
    if (!lists.makeResultDocuments) {
        lists.makeResultDocuments = [](MainHost *host, omObject *object, omForm *form,
                                       QObject *owner) -> listDocumentsDialog * {
            // The same chooser is returned as its base type here, because a result list listens to
            // the signal without the sub-folder.
            return makeChooser(host, object, form, owner);
        };
    }
    detailDialogs &details = detailDialogs::current();
    if (!details.makeSms) {
        details.makeSms = [](MainHost *host, ExportHelper *columns, int objId,
                             QWidget *parent) -> detailSmsDialog * {
            // Returning before either object is made leaves the parent without a stray child.
            if (!host)
                return nullptr;
            return new smsDialog(new modalSMSOne(host, columns, objId, parent), parent);
        };
    }
}
