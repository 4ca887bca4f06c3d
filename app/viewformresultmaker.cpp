// The result and balance form views' makers: the main window's calls on
// those views reach viewFormResult and viewFormBal.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformres.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformresult.h"

namespace {
template <class Form>
Form *formOf(MainWindow *window, int id, MainHost **host)
{
    *host = window ? static_cast<MainHost *>(window->host) : nullptr;
    return *host ? dynamic_cast<Form *>((*host)->formById(id)) : nullptr;
}

template <class View>
void loadView(QWidget *widget, int rIdToSel, bool warnOnNavFail)
{
    if (auto *view = qobject_cast<View *>(widget))
        view->LoadData(rIdToSel, warnOnNavFail);
}
} // namespace

FormWindowFactory::WindowMaker FormWindowFactory::resultViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        Q_UNUSED(icon)
        MainHost *host = nullptr;
        auto *form = formOf<omFormRes>(window, id, &host);
        return form ? new viewFormResult(host, form) : nullptr;
    };
    maker.loadData = loadView<viewFormResult>;
    return maker;
}

FormWindowFactory::WindowMaker FormWindowFactory::balanceViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        MainHost *host = nullptr;
        auto *form = formOf<omFormBal>(window, id, &host);
        return form ? new viewFormBal(host, form, icon) : nullptr;
    };
    maker.loadData = loadView<viewFormBal>;
    return maker;
}
