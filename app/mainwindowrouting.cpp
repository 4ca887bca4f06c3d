// The project connection and the road of answers back to the windows.
#include "app/mainwindow.h"

#include <QSqlDatabase>

bool MainWindow::isLocal(bool anyLocalKind) const
{
    if (anyLocalKind)
        return projectKind == 1 || projectKind == 2;
    if (projectKind == 1)
        return true;
    return projectKind == 2 && localOpen;
}

QSqlDatabase MainWindow::openDatabase(bool showMessages)
{
    Q_UNUSED(showMessages)
    if (!QSqlDatabase::contains(QStringLiteral("db")))
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("db"), false);
    return db.isOpen() ? db : QSqlDatabase();
}

void MainWindow::Response(int code, const QByteArray &data, int number)
{
    // No window asks yet: the answer is only logged.
    debugLine(QStringLiteral("MW Response %1 %2 %3").arg(code).arg(data.size()).arg(number));
}
