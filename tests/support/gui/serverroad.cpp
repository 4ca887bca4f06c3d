/*
 * Starts a main window against fake network clients and takes it down again. Settings are written
 * first, then the window is built, shown and initialised, and the maker's callback notes and
 * scripts each fake as it is made. Waiting runs the event loop, which lets answers from other
 * threads arrive.
 */
#include "tests/support/gui/serverroad.h"

#include "app/mainwindow.h"
#include "tests/support/gui/serverproject.h"

#include <QTest>
#include <QToolButton>

// The callback shares ownership of both lists, which are declared before the maker and so already
// exist here.
ServerRoad::ServerRoad(std::function<void(FakeNetWorker *)> prepare, int type, const QVariantMap &ini)
    : maker([prepare, made = fakes, seen = records](FakeNetWorker *fake) {
          made->append(fake);
          seen->append(fake->record());
          if (prepare)
              prepare(fake);
      })
{
    addServerConnection(fixture, QStringLiteral("Remote"), type);
    for (auto it = ini.cbegin(); it != ini.cend(); ++it)
        fixture.setIni(it.key(), it.value());
    window = fixture.start(false);
    taps = std::make_unique<TapForms>(window);
    window->show();
    // qFail only records the failure; the constructor carries on.
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail("the main window was never shown", __FILE__, __LINE__);
    window->initAfterShow(QString());
    if (client())
        record = client()->record();
}

ServerRoad::~ServerRoad()
{
    // Threads are collected before closing, while the fakes can still name them. A fake on the
    // current thread is skipped, since waiting for that thread to go would only time out.
    QList<QPointer<QThread>> running;
    for (const QPointer<FakeNetWorker> &fake : qAsConst(*fakes)) {
        if (fake && fake->thread() != QThread::currentThread())
            running << fake->thread();
    }
    fixture.closeWindow();
    for (const QPointer<QThread> &thread : qAsConst(running))
        if (!QTest::qWaitFor([thread] { return thread.isNull(); }, 5000))
            qWarning("a fake client's thread outlived its road");
}

void ServerRoad::scriptDefaultLogin(FakeNetWorker *client)
{
    client->scriptLogin(serverLogin());
}

bool ServerRoad::online(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return window->netState == 1; }, timeoutMs);
}

QToolButton *ServerRoad::menuButton(int id) const
{
    return window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(id));
}

TapWindow *ServerRoad::open(int id)
{
    // Null when the menu has no such entry.
    QToolButton *entry = menuButton(id);
    if (!entry)
        return nullptr;
    QTest::mouseClick(entry, Qt::LeftButton);
    return taps->window(id);
}
