// The SMS form view's maker: the main window's calls on an SMS view reach
// viewFormSMS, and closing asks it whether it is sending.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "model/forms/omformsms.h"
#include "runtime/views/viewformsms.h"

FormWindowFactory::WindowMaker FormWindowFactory::smsViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        Q_UNUSED(icon)
        MainHost *host = window ? static_cast<MainHost *>(window->host) : nullptr;
        auto *form = host ? dynamic_cast<omFormSMS *>(host->formById(id)) : nullptr;
        return form ? new viewFormSMS(host, form) : nullptr;
    };
    maker.loadData = [](QWidget *widget, int rIdToSel, bool warnOnNavFail) {
        // Without a record asked for the view keeps its own.
        if (auto *view = qobject_cast<viewFormSMS *>(widget))
            view->LoadData(rIdToSel != -1 ? rIdToSel : view->curRecId, rIdToSel != -1 && warnOnNavFail);
    };
    maker.isSending = [](QWidget *widget) {
        auto *view = qobject_cast<viewFormSMS *>(widget);
        return view && view->isSending();
    };
    maker.clear = clearFormView;
    return maker;
}
