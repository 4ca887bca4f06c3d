#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "sqlite/sqlitecipherdriver.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QSqlDatabase>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vekoInitResources();

    Translator translator(Enums::languageCode(QLocale::system().language()));
    translator.setLanguages();
    usefulFunctions functions;
    logger log;
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);

    // Until the main window exists, main reads the program settings itself.
    Settings settings;
    settings.load(programPath(Enums::iniFileName()));
    translator.language = settings.lang;
    if (!settings.debugLogPath.isEmpty())
        log.logPath = settings.debugLogPath;
    if (!settings.dateFormat.isEmpty())
        functions.setDateFormat(settings.dateFormat);
    settings.applyProxy();

    QMainWindow window;
    window.setWindowTitle(Enums::programTitle());
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
