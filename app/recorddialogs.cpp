// The real dialogs behind the record windows' dialog seams.
#include "app/recorddialogs.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "designer/modalname.h"
#include "runtime/card/carddialogs.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/filters/filterdialogs.h"
#include "runtime/picker/formselect.h"
#include "runtime/picker/pickerdialogs.h"
#include "runtime/recordfiles/recordfiledialogs.h"

#include <QPointer>

#include "widgets/interaction/interaction.h"

namespace {

// A host that is not a MainWindowHost, or is null, gives a null window; makeSelect then builds no
// picker.
MainWindow *windowOf(MainHost *host)
{
    auto *own = qobject_cast<MainWindowHost *>(host);
    return own ? own->mainWindow() : nullptr;
}

// No editing. Its requests and cards go straight to the main window, so the
// answers come back to the picker by its name.
formSelect *makeSelect(MainHost *host, int fieldId, omObject *object, int recIdToSelect,
                       const QList<filterParameter> &presets, QWidget *parent, bool multi = false)
{
    MainWindow *window = windowOf(host);
    // Checked before anything is built, so a failed call leaves no half-made dialog. The makers
    // installed below pass the null on, and whoever asks a seam for a picker must expect it.
    if (!window || !object)
        return nullptr;
    auto *picker = new formSelect(host, fieldId, object, multi, recIdToSelect, false, presets, parent);
    // qOverload picks sendRequest by its parameter list, so a change to that signature has to be
    // repeated here. The window is the receiver, so the connection ends when either side is
    // destroyed.
    QObject::connect(picker, &formSelect::RequestData, window,
                     qOverload<Enums::RCode, const QByteArray &>(&MainWindow::sendRequest));
    QObject::connect(picker, &formSelect::OpenModal, window,
                     qOverload<int, int, int, const QList<int> &, int, bool, int>(&MainWindow::openModal));
    return picker;
}

// The seams' pickers hand out the dialog and its choice; the dialog deletes
// itself on close, the stand-in is deleted by the opener after the run.
template <typename Seam>
class pickerOf : public Seam
{
public:
    pickerOf(formSelect *dialog, int recIdToSelect, QObject *parent)
        : Seam(parent), select(dialog), recId(recIdToSelect)
    {
        QObject::connect(dialog, &formSelect::SelectOne, this, &Seam::SelectOne);
    }

    // When the dialog is already gone the result is 0, the same value as QDialog::Rejected.
    int run() override { return select ? select->styledExec() : 0; }
    QDialog *dialog() override { return select.data(); }

protected:
    // Becomes null once the dialog has deleted itself, which is why each use tests it first; a
    // plain pointer would dangle after the close.
    QPointer<formSelect> select;
    int recId;
};

class cardPicker : public pickerOf<cardRecordPicker>
{
public:
    using pickerOf::pickerOf;
    // Loads with the record id fixed at construction, whereas filterPicker is given its id on each
    // load.
    void loadData() override
    {
        if (select)
            select->LoadData(recId);
    }
};

class filterPicker : public pickerOf<filterRecordPicker>
{
public:
    using pickerOf::pickerOf;
    void loadData(int recIdToSelect) override
    {
        if (select)
            select->LoadData(recIdToSelect);
    }
};

class viewPicker : public pickerOf<viewRecordPicker>
{
public:
    // The -1 only fills the base's recId, which this class does not read: its loadData calls
    // LoadData without an id. SelectMulti is forwarded here because the base forwards SelectOne
    // alone.
    viewPicker(formSelect *dialog, QObject *parent) : pickerOf(dialog, -1, parent)
    {
        QObject::connect(dialog, &formSelect::SelectMulti, this, &viewRecordPicker::SelectMulti);
    }
    void loadData() override
    {
        if (select)
            select->LoadData();
    }
};

} // namespace

void installRecordDialogs()
{
    // Each maker is tested on its own, so a seam that is partly filled gets just the rest: with
    // makePicker set and chooseFile empty, only chooseFile is installed.
    cardDialogs &card = cardDialogs::current();
    if (!card.makePicker) {
        card.makePicker = [](MainHost *host, omObject *target, int fieldId, int recId,
                             const QList<cardPassValue> &values, QWidget *parent) -> cardRecordPicker * {
            // A card field hands its value on under its pass name.
            QList<filterParameter> presets;
            for (const cardPassValue &value : values)
                presets << filterParameter{value.out, value.type, value.value};
            formSelect *dialog = makeSelect(host, fieldId, target, recId, presets, parent);
            return dialog ? new cardPicker(dialog, recId, parent) : nullptr;
        };
    }
    filterDialogs &filters = filterDialogs::current();
    if (!filters.makePicker) {
        filters.makePicker = [](MainHost *host, int fieldId, omObject *object, int recIdToSelect,
                                QWidget *parent) -> filterRecordPicker * {
            // No presets and, by makeSelect's default, single choice.
            formSelect *dialog = makeSelect(host, fieldId, object, recIdToSelect, {}, parent);
            return dialog ? new filterPicker(dialog, recIdToSelect, parent) : nullptr;
        };
    }
    pickerDialogs &views = pickerDialogs::current();
    if (!views.makePicker) {
        views.makePicker = [](MainHost *host, int sn, omObject *object, bool multi,
                              const QList<filterParameter> &presets, QWidget *parent) -> viewRecordPicker * {
            // Here sn takes the place of the field id, and -1 stands where the other makers pass
            // the record to select.
            formSelect *dialog = makeSelect(host, sn, object, -1, presets, parent, multi);
            return dialog ? new viewPicker(dialog, parent) : nullptr;
        };
    }
    if (!card.chooseFile) {
        card.chooseFile = [](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
            return Interaction::current().openFileName(parent, title, folder, filter);
        };
    }
    recordFileDialogs &files = recordFileDialogs::current();
    if (!files.askName) {
        files.askName = [](MainHost *host, const QString &name, const QString &path, QWidget *parent,
                           QString &newName) {
            Q_UNUSED(parent)
            // The dialog deletes itself when it closes.
            auto *dialog = new modalName(host, QStringList());
            dialog->setName(name, path);
            bool named = false;
            // The handler writes to newName and to the local named by reference, so it must not
            // run after this function has returned. A name counts only when it comes back with the
            // path given to setName; otherwise newName stays untouched and the result is false.
            QObject::connect(dialog, &modalName::NewName, dialog, [&](const QString &chosen, const QString &key) {
                if (key == path) {
                    newName = chosen;
                    named = true;
                }
            });
            // Without a host the dialog still runs, it is just not tracked.
            if (host)
                host->trackDialog(dialog);
            dialog->styledExec();
            // Read from the local, not from the dialog, which may have deleted itself by now.
            return named;
        };
    }
}
