/*
 * Lets the first instance of the program take messages from later ones through a shared block. The
 * role found at construction decides the rest: the first instance polls on a timer, a second one
 * may send. A message brings the main window to the front and, when it names an existing file,
 * starts an import there.
 */
#include "app/singleapplication.h"

#include "app/mainwindow.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv), block(key)
{
    const InstanceBlock::Role role = block.open();
    running = role == InstanceBlock::Second;
    // A role that is neither First nor Second ends here too: no timer runs, and sendMessage
    // refuses since running is false.
    if (role != InstanceBlock::First)
        return;
    poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &SingleApplication::checkForMessage);
    poll->start(1000);
}

bool SingleApplication::sendMessage(const QString &message)
{
    if (!running)
        return false;
    return block.send(message);
}

void SingleApplication::checkForMessage()
{
    QString message;
    if (!block.peek(&message))
        return;
    // Taken at once: the import may ask the user, and the sender waits only
    // a few seconds before it serves the user itself.
    block.markHandled();
    const QWidgetList windows = topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->objectName() != QLatin1String("mainWindow"))
            continue;
        widget->activateWindow();
        widget->showNormal();
        // The path follows the two-character prefix: "1.C:/a.zip" gives "C:/a.zip". Any other
        // message only raises the window.
        if (message.startsWith(QLatin1String("1."))) {
            const QString path = message.mid(2);
            auto *window = qobject_cast<MainWindow *>(widget);
            if (window && QFileInfo(path).isFile()) {
                QPointer<MainWindow> target(window);
                // Runs from the event loop, so this slot returns before an import that may wait
                // for the user.
                QTimer::singleShot(0, window, [target, path] {
                    if (target)
                        target->importArchive(path);
                });
            }
        }
        break;
    }
}

QString archiveArgument(const QStringList &arguments)
{
    // Item 0 is the program itself.
    if (arguments.size() < 2)
        return QString();
    return arguments.at(1).trimmed();
}
