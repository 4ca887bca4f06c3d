#pragma once

#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

class MainWindow;
class automation;
class formSdi;
class omObject;
class Translator;
class logger;
class usefulFunctions;

// An object definition as the left menu reads it: id, name and menu group.
omObject *menuObject(int id, const QString &name, const QString &group = QString());

// Temporary XDG folders: the user's configuration, data, cache and runtime
// folders point into temporary folders while the object lives.
class TempXdgHome
{
public:
    TempXdgHome();

private:
    TempEnvFolder config{"XDG_CONFIG_HOME"};
    TempEnvFolder data{"XDG_DATA_HOME"};
    TempEnvFolder cache{"XDG_CACHE_HOME"};
    TempEnvFolder runtime{"XDG_RUNTIME_DIR"};
};

// The main window on a temporary program folder: the singletons the program
// makes in main, a program ini written beforehand, the window shown offscreen
// and through its second start-up stage, and the scripted interaction.
class MainWindowFixture
{
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Program settings to write before the window is built.
    void setIni(const QString &key, const QVariant &value);
    // Builds the window; with `show` it is shown and `initAfterShow(path)` runs.
    MainWindow *start(bool show = true, const QString &path = QString());
    // Builds and shows the window on the project `project` of the program
    // folder and opens the object's pane as its menu entry does; the pane,
    // or null when it did not open.
    formSdi *openPane(const QString &project, int objId);
    // Closes the window as the user would (its close handling runs) and deletes it.
    void closeWindow();

    QString iniPath() const;
    QString homePath() const { return home.path(); }

    MainWindow *window = nullptr;
    TempHome home;
    TempXdgHome xdg;
    // Every box, chooser and dialog of the window runs through it; a test
    // scripts the answers it expects.
    ScriptedInteraction interaction;

private:
    automation *previousAutomation = nullptr;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<logger> log;
};
