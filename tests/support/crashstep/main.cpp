// veko_crashstep <step> <point> [argument]: runs one step of the program on
// the project "Shop" in the program folder that VEKO_HOME names, counting the
// points it passes. At point number <point> it writes "point <n> <what>" and
// stops itself, for the test to kill it there; a step that ends before writes
// "done <n>", n the points passed. The steps:
//   import <csv file> <mode>  the data import into the object 3 in that duplicate
//                       mode; its points are the progress steps, "reading" or "writing"
//   export <archive>    the projects pane's export with the files archive; its
//                       points are the progress texts and the archives' renames
//   structure           a string constant "Saved" added and the structure saved;
//                       its points are the save's look-ups of the current project
//                       and the renames of its files
#include "core/enums.h"
#include "core/logger.h"
#include "data/engine/localrequest.h"
#include "designer/structure/sdiobjects.h"
#include "formula/projectinfo.h"
#include "formula/usefulfunctions.h"
#include "projects/sdibases.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/vsqliteconnection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <csignal>
#include <cstdio>

#include <dlfcn.h>

namespace {
int stopAt = 0;
int passed = 0;
bool counting = false;

void point(const QString &what)
{
    if (!counting || ++passed != stopAt)
        return;
    std::printf("point %d %s\n", passed, qPrintable(what));
    std::fflush(stdout);
    // Every thread stands still where it is until the kill.
    ::raise(SIGSTOP);
}

// The points of the steps that the host sees.
class crashHost : public FakeHost
{
public:
    QString currentProject() override
    {
        if (countProject)
            point(QStringLiteral("current project"));
        return FakeHost::currentProject();
    }
    void setProgressText(const QString &text) override
    {
        FakeHost::setProgressText(text);
        if (text == QLatin1String("Database update"))
            writing = true;
        if (countTexts)
            point(QStringLiteral("progress text ") + text);
    }
    void hideProgress() override
    {
        FakeHost::hideProgress();
        if (countTexts)
            point(QStringLiteral("progress hidden"));
    }
    bool countProject = false;
    bool countTexts = false;
    bool writing = false;
};

int importStep(crashHost &host, const QString &csv, const QString &mode)
{
    host.onEndProgress = [&host] { point(host.writing ? QStringLiteral("writing") : QStringLiteral("reading")); };
    counting = true;
    localRequest::run(&host, Enums::RC_ImportData,
                      QStringLiteral("3||;t3||;%1||;UTF-8||;100000||;;||;%2").arg(mode, csv).toUtf8());
    counting = false;
    return host.answers.size() == 1 && host.answers.first().code == Enums::RC_ImportData ? 0 : 1;
}

int exportStep(crashHost &host, const QString &archive)
{
    usefulFunctions functions;
    sdiBases pane(nullptr);
    auto *list = pane.findChild<QListWidget *>(QStringLiteral("listBases"));
    const QList<QListWidgetItem *> found = list ? list->findItems(QStringLiteral("Shop"), Qt::MatchExactly)
                                                : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return 1;
    found.first()->setSelected(true);
    projectInfo info;
    info.name = QStringLiteral("Shop");
    info.path = archive;
    host.countTexts = true;
    counting = true;
    const bool invoked = QMetaObject::invokeMethod(&pane, "exportVeko", Qt::DirectConnection,
                                                   Q_ARG(projectInfo, info), Q_ARG(bool, true));
    counting = false;
    // Done: only the notice that names both archives.
    return invoked && host.messageKinds == QList<int>{2} ? 0 : 1;
}

int structureStep(crashHost &host)
{
    sdiObjects pane(&host, nullptr);
    bool read = false;
    if (!pane.openStructure(host.project, read, true) || !read)
        return 1;
    pane.constants.insert(QStringLiteral("Saved"), QStringLiteral("yes"));
    host.countProject = true;
    counting = true;
    const bool saved = pane.saveStructure();
    counting = false;
    return saved ? 0 : 1;
}
} // namespace

// Renames are the moments files change hands: each is a point before it runs.
extern "C" int rename(const char *from, const char *to)
{
    point(QStringLiteral("rename ") + QFileInfo(QFile::decodeName(to)).fileName());
    using renameFunction = int (*)(const char *, const char *);
    static const auto real = reinterpret_cast<renameFunction>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || qEnvironmentVariableIsEmpty("VEKO_HOME")) {
        std::fputs("usage: VEKO_HOME=<folder> veko_crashstep import|export|structure <point> [argument]\n", stderr);
        return 2;
    }
    vekoInitResources();
    stopAt = args.at(2).toInt();
    logger log;

    FixtureProject project(QStringLiteral("Shop"));
    if (!project.structure.readFile(QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"))))
        return 1;
    VSQLiteConnection connection(project.databasePath());
    crashHost host;
    host.font = QApplication::font();
    host.connectionName = connection.db().connectionName();
    host.project = project.name;
    project.registerIn(host);

    int result = 2;
    const QString step = args.at(1);
    if (step == QLatin1String("import") && args.size() == 5)
        result = importStep(host, args.at(3), args.at(4));
    else if (step == QLatin1String("export") && args.size() == 4)
        result = exportStep(host, args.at(3));
    else if (step == QLatin1String("structure"))
        result = structureStep(host);
    if (result == 0) {
        std::printf("done %d\n", passed);
        std::fflush(stdout);
    }
    return result;
}
