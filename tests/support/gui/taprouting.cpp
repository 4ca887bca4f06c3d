/*
 * Joins each RequestData overload of a tap to the sendRequest overload of the same shape and lets
 * the tap read the current requester. Call it once per tap, as a second call would connect again
 * and send each request twice.
 */
#include "tests/support/gui/taprouting.h"

#include "app/mainwindow.h"
#include "tests/support/gui/tapwindow.h"

void routeTapTo(TapWindow *tap, MainWindow *window)
{
    QObject::connect(tap, QOverload<Enums::RCode, QByteArray>::of(&TapWindow::RequestData), window,
                     QOverload<Enums::RCode, const QByteArray &>::of(&MainWindow::sendRequest));
    QObject::connect(tap, QOverload<Enums::RCode, QByteArray, bool>::of(&TapWindow::RequestData), window,
                     QOverload<Enums::RCode, const QByteArray &, bool>::of(&MainWindow::sendRequest));
    tap->routing = [window] { return qMakePair<QObject *, int>(window->requester.data(), window->requesterKind); };
}
