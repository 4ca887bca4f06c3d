#include "core/logger.h"
#include "core/translator.h"
#include "data/sqlite/sqlitecipherdriver.h"
#include "resources/vekoresources.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QSqlDatabase>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vekoInitResources();

    Translator translator(QStringLiteral("en"));
    translator.setLanguages();
    logger log;
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VekoBase 6.0.7"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
