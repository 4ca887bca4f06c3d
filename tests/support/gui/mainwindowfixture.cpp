#include "tests/support/gui/mainwindowfixture.h"

#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/settings.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/vsqliteconnection.h"

#include <QDesktopServices>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QTest>

TempXdgHome::TempXdgHome()
{
    // The runtime folder must be private to its user.
    QFile::setPermissions(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

MainWindowFixture::MainWindowFixture()
{
    // The start-up check never reaches a real office: this runtime knows no
    // "com.sun.star.ServiceManager". It lives as long as the program, since
    // the check may still run on the pool when the fixture goes. The one
    // installed before is taken first: the fake installs itself when made.
    previousAutomation = automation::installed();
    static fakeAutomation noOffice;
    automation::setCurrent(&noOffice);
    vekoInitResources();
    if (!Translator::instance()) {
        translator = std::make_unique<Translator>(QStringLiteral("en"));
        translator->setLanguages();
    }
    if (!usefulFunctions::instance())
        functions = std::make_unique<usefulFunctions>();
    if (!logger::instance())
        log = std::make_unique<logger>();
    if (!QSqlDatabase::drivers().contains(QStringLiteral("VSQLITE")))
        registerVSQLite();
}

MainWindowFixture::~MainWindowFixture()
{
    delete window;
    // The window's start-up check may still wait on the pool: run later, it
    // would take the automation put back here (a real office) and start a
    // process while the next test changes the environment.
    if (!Settings::waitForOfficeCheck(60000))
        qWarning("The start-up check of the office did not end");
    automation::setCurrent(previousAutomation);
}

omObject *menuObject(int id, const QString &name, const QString &group)
{
    auto *object = new omObject;
    object->id = id;
    object->name = name;
    object->menuGroup = group;
    return object;
}

QString MainWindowFixture::iniPath() const
{
    return home.filePath(Enums::iniFileName());
}

void MainWindowFixture::setIni(const QString &key, const QVariant &value)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
}

MainWindow *MainWindowFixture::start(bool show, const QString &path)
{
    window = new MainWindow;
    if (show) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            QTest::qFail("the main window was never shown", __FILE__, __LINE__);
        window->initAfterShow(path);
    }
    return window;
}

formSdi *MainWindowFixture::openPane(const QString &project, int objId)
{
    setIni(QStringLiteral("DB"), project);
    if (!start())
        return nullptr;
    window->openSdiForm(objId, -1, QString(), false);
    return window->findChild<formSdi *>(QStringLiteral("formSdi_%1").arg(objId));
}

void MainWindowFixture::closeWindow()
{
    if (!window)
        return;
    window->close();
    delete window;
    window = nullptr;
}
