#pragma once

#include "tests/support/fakeplatform.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/tapforms.h"

#include <QPointer>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

class MainWindow;
class QToolButton;

// The main window started on the server project "Remote" (the last project)
// with fake network clients: each client made is scripted by `prepare`, by
// default with the login answer of serverLogin(). Tap windows stand in for
// the run-time windows. `ini` holds program settings written before the
// window is built. The window is closed and the clients' threads have ended
// before the road goes.
class ServerRoad
{
public:
    explicit ServerRoad(std::function<void(FakeNetWorker *)> prepare = scriptDefaultLogin, int type = 3,
                        const QVariantMap &ini = QVariantMap());
    ~ServerRoad();

    static void scriptDefaultLogin(FakeNetWorker *client);

    // Waits until the window is online (the login answer was handled).
    bool online(int timeoutMs = 5000) const;
    // The fake made last, and the record of what the first fake saw.
    FakeNetWorker *client() const { return maker.last(); }
    QToolButton *menuButton(int id) const;
    // Opens a left-menu entry as a click does.
    TapWindow *open(int id);

    // Every fake made (declared first: the maker records into it).
    std::shared_ptr<QList<QPointer<FakeNetWorker>>> fakes = std::make_shared<QList<QPointer<FakeNetWorker>>>();
    // What each of them saw, in the order they were made; outlives them.
    std::shared_ptr<QList<std::shared_ptr<FakeNetRecord>>> records =
        std::make_shared<QList<std::shared_ptr<FakeNetRecord>>>();
    MainWindowFixture fixture;
    fakeProtectedStore store;
    FakeNetMaker maker;
    MainWindow *window = nullptr;
    std::shared_ptr<FakeNetRecord> record;
    std::unique_ptr<TapForms> taps;
};
