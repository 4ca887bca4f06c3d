#include "runtime/picker/pickerdialogs.h"

#include "core/mainhost.h"

pickerDialogs &pickerDialogs::current()
{
    static pickerDialogs dialogs;
    return dialogs;
}

bool pickerDialogs::run(MainHost *host, int sn, omObject *object, bool multi, QWidget *parent,
                        const std::function<void(viewRecordPicker *)> &connectTo)
{
    const auto &make = current().makePicker;
    viewRecordPicker *picker = make ? make(host, sn, object, multi, {}, parent) : nullptr;
    if (!picker)
        return false;
    if (QDialog *dialog = picker->dialog())
        host->trackDialog(dialog);
    connectTo(picker);
    picker->loadData();
    picker->run();
    picker->deleteLater();
    return true;
}
