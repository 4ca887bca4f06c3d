// The makers of the result, balance, e-mail notification and HTML form
// views: the main window's calls on those views reach viewFormResult,
// viewFormBal, viewFormEmailNotify and viewFormHtml.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformres.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformemailnotify.h"
#include "runtime/views/viewformhtml.h"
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
    maker.clear = clearFormView;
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
    maker.clear = clearFormView;
    return maker;
}

// The maker's text is the open request's, which the list takes.
FormWindowFactory::WindowMaker FormWindowFactory::emailNotifyViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        MainHost *host = nullptr;
        auto *form = formOf<omFormEmailNotify>(window, id, &host);
        return form ? new viewFormEmailNotify(host, form, icon) : nullptr;
    };
    maker.loadData = [](QWidget *widget, int rIdToSel, bool warnOnNavFail) {
        // Without a record asked for the view keeps its own, silently.
        if (auto *view = qobject_cast<viewFormEmailNotify *>(widget))
            view->LoadData(rIdToSel != -1 ? rIdToSel : view->recId, rIdToSel != -1 && warnOnNavFail);
    };
    maker.clear = clearFormView;
    return maker;
}

FormWindowFactory::WindowMaker FormWindowFactory::htmlViewMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        Q_UNUSED(icon)
        MainHost *host = nullptr;
        auto *form = formOf<omFormHtml>(window, id, &host);
        return form ? new viewFormHtml(host, form, id) : nullptr;
    };
    maker.showHtml = [](QWidget *widget) {
        if (auto *view = qobject_cast<viewFormHtml *>(widget))
            view->showHtml();
    };
    maker.clear = clearFormView;
    return maker;
}
