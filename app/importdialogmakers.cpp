// The real dialogs behind the object pane's import seam.
#include "app/importdialogmakers.h"

#include "designer/import/modalimportcsv.h"
#include "designer/import/modalimportexcel.h"
#include "runtime/pane/importdialogs.h"

namespace {

// A dialog as the pane sees it; a child of the dialog, so that it goes when
// the dialog closes and deletes itself.
template <typename Dialog>
class importAdapter : public importDialog
{
public:
    explicit importAdapter(Dialog *dialog) : importDialog(dialog), dialog(dialog) {}

    void setFile(const QString &path) override { dialog->setFile(path); }
    QWidget *widget() override { return dialog; }

private:
    Dialog *dialog;
};

} // namespace

void installImportDialogs()
{
    importDialogs &dialogs = importDialogs::current();
    if (!dialogs.makeCsv) {
        dialogs.makeCsv = [](MainHost *host, omObject *object) -> importDialog * {
            auto *dialog = new modalImportCsv(host, object);
            auto *adapter = new importAdapter<modalImportCsv>(dialog);
            QObject::connect(dialog, &modalImportCsv::ImportFile, adapter, &importDialog::ImportFile);
            return adapter;
        };
    }
    if (!dialogs.makeExcel) {
        dialogs.makeExcel = [](MainHost *host, omObject *object) -> importDialog * {
            auto *dialog = new modalImportExcel(host, object);
            auto *adapter = new importAdapter<modalImportExcel>(dialog);
            QObject::connect(dialog, &modalImportExcel::ImportExcel, adapter, &importDialog::ImportExcel);
            return adapter;
        };
    }
}
