// The object pane's maker: the main window's calls on a pane reach formSdi.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"

FormWindowFactory::WindowMaker FormWindowFactory::objectPaneMaker()
{
    WindowMaker maker;
    maker.create = [](MainWindow *window, int id, const QString &icon) -> QWidget * {
        // The signature is shared by all window kinds, so the icon has to be accepted although the
        // pane makes no use of it.
        Q_UNUSED(icon)
        MainHost *host = window ? static_cast<MainHost *>(window->host) : nullptr;
        omObject *object = host ? host->objById(id) : nullptr;
        // A null window or a null host ends here too, as a null object. No pane is built, and
        // createWindow passes the null on.
        if (!object)
            return nullptr;
        return new formSdi(host, object);
    };
    maker.loadData = [](QWidget *widget, int rIdToSel, bool warnOnNavFail) {
        if (auto *pane = qobject_cast<formSdi *>(widget))
            pane->LoadData(rIdToSel, warnOnNavFail);
    };
    maker.loadLastPage = [](QWidget *widget) {
        if (auto *pane = qobject_cast<formSdi *>(widget))
            pane->LoadLastPage();
    };
    maker.pageRows = [](QWidget *widget) {
        QList<savedRecordCheck::pageRow> rows;
        auto *pane = qobject_cast<formSdi *>(widget);
        // Without a pane or without its list the result stays empty, which looks the same to the
        // caller as a page with no rows.
        if (pane && pane->list())
            for (const areaList::listedRow &row : pane->list()->pageRows())
                rows << savedRecordCheck::pageRow{row.recId, row.values};
        return rows;
    };
    maker.clear = [](QWidget *widget) {
        auto *pane = qobject_cast<formSdi *>(widget);
        if (pane)
            pane->Clear();
        // The answer steers clearWindow: true ends its search, false sends it on to the next
        // kind's maker.
        return pane != nullptr;
    };
    return maker;
}
