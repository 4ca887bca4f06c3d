// The link form view's maker: the main window's calls on a link view reach
// viewFormLink.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "model/forms/omformlink.h"
#include "runtime/views/viewformlink.h"

bool FormWindowFactory::clearFormView(QWidget *widget)
{
    auto *view = qobject_cast<viewForm *>(widget);
    if (view)
        view->Clear();
    return view != nullptr;
}

FormWindowFactory::WindowMaker FormWindowFactory::linkViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        Q_UNUSED(icon)
        MainHost *host = window ? static_cast<MainHost *>(window->host) : nullptr;
        auto *form = host ? dynamic_cast<omFormLink *>(host->formById(id)) : nullptr;
        if (!form)
            return nullptr;
        return new viewFormLink(host, form);
    };
    maker.loadData = [](QWidget *widget, int rIdToSel, bool warnOnNavFail) {
        // Without a record asked for the view keeps its own, silently.
        if (auto *view = qobject_cast<viewFormLink *>(widget))
            view->LoadData(rIdToSel != -1 ? rIdToSel : view->recId, rIdToSel != -1 && warnOnNavFail);
    };
    maker.clear = clearFormView;
    return maker;
}
