#include "app/mainwindow.h"
#include "app/singleapplication.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/translator.h"
#include "documents/uno/unohandover.h"
#include "formula/usefulfunctions.h"
#include "platform/sessionfolder.h"
#include "platform/uno/unoclient.h"
#include "resources/vekoresources.h"
#include "sqlite/sqlitecipherdriver.h"

#include <QIcon>
#include <QLocale>
#include <QSqlDatabase>

#include <memory>

int main(int argc, char *argv[])
{
    vekoInitResources();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString path = archiveArgument(arguments);

    // Tests run instances under a key of their own.
    const QByteArray ownKey = qgetenv("VEKO_INSTANCE_KEY");
    SingleApplication app(argc, argv, ownKey.isEmpty() ? QStringLiteral("Veko6_0") : QString::fromUtf8(ownKey));
    if (app.isRunning() && !path.isEmpty()) {
        app.sendMessage(QStringLiteral("1.") + path);
        // A running instance that does not take the message within 3 s is
        // hung; this start then serves the user and imports the archive itself.
        if (app.waitHandled(3000))
            return 0;
    }

    app.setWindowIcon(QIcon(QStringLiteral(":/img/img/veko6.ico")));
    auto translator = std::make_unique<Translator>(Enums::languageCode(QLocale::system().language()));
    translator->setLanguages();
    auto functions = std::make_unique<usefulFunctions>();
    auto log = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), new QSqlDriverCreator<SQLiteCipherDriver>);
    // The documents of earlier runs have been read by now.
    unoHandOver::removeLeftovers();
    removeRunScratchLeftovers();
    unoOffice office = unoClient::shared()->office();
    office.profileUrl = unoClient::profileFor(programFolder());
    unoClient::shared()->setOffice(office);

    auto window = std::make_unique<MainWindow>();
    window->show();
    window->initAfterShow(path);
    const int code = app.exec();

    window.reset();
    // Nothing the program started outlives it: the office helper ends its
    // windowless office and what that office left running.
    unoClient::shared()->quit();
    log.reset();
    functions.reset();
    translator.reset();
    return code;
}
