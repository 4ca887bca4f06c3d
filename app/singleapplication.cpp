#include "app/singleapplication.h"

#include "app/mainwindow.h"

#include <QFileInfo>
#include <QTimer>

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv), block(key)
{
    const InstanceBlock::Role role = block.open();
    running = role == InstanceBlock::Second;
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
    const QWidgetList windows = topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->objectName() != QLatin1String("mainWindow"))
            continue;
        widget->activateWindow();
        widget->showNormal();
        if (message.startsWith(QLatin1String("1."))) {
            const QString path = message.mid(2);
            auto *window = qobject_cast<MainWindow *>(widget);
            if (window && QFileInfo(path).isFile())
                window->importArchive(path);
        }
        break;
    }
    block.markHandled();
}

QString archiveArgument(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    return arguments.at(1).trimmed();
}
