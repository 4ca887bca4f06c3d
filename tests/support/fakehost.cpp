#include "tests/support/fakehost.h"

#include "core/programfolder.h"

#include <QDir>

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;

void FakeHost::message(const QString &text, QWidget *)
{
    messages << text;
    messageKinds << 0;
}

void FakeHost::messageBox(const QString &text, int kind, QWidget *)
{
    messages << text;
    messageKinds << kind;
}

bool FakeHost::question(const QString &text, QWidget *)
{
    ++questionsAsked;
    messages << text;
    messageKinds << -1;
    return questionAnswer;
}

void FakeHost::showProgress(bool, bool, bool) { progressCalls << QStringLiteral("show"); }

void FakeHost::setProgressText(const QString &text)
{
    progressCalls << QStringLiteral("text");
    progressTexts << text;
}

void FakeHost::endProgress()
{
    progressCalls << QStringLiteral("end");
    if (onEndProgress)
        onEndProgress();
}

void FakeHost::hideProgress() { progressCalls << QStringLiteral("hide"); }

QString FakeHost::projectDir(const QString &projectName, bool create)
{
    QDir root(programPath(QStringLiteral("Project")));
    if (!root.exists(projectName)) {
        if (!create)
            return root.path();
        root.mkpath(projectName);
    }
    return root.filePath(projectName);
}

QString FakeHost::iniPath() { return programPath(QStringLiteral("Veko6_0.ini")); }

QString FakeHost::projectIniPath(const QString &projectName)
{
    const QString name = projectName.isEmpty() ? project : projectName;
    QDir root(programPath(QStringLiteral("Project")));
    if (!root.exists(name))
        return QString();
    return QDir(root.filePath(name)).filePath(QStringLiteral("Veko6_0.ini"));
}

QSqlDatabase FakeHost::openDatabase(bool)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, true);
    return db.isOpen() ? db : QSqlDatabase();
}

QString FakeHost::displayValue(const QString &value, omObject *obj, omField *field, bool flag1,
                               bool flag2)
{
    return display ? display(value, obj, field, flag1, flag2) : value;
}

QMap<QString, QString> FakeHost::stringConstants()
{
    QMap<QString, QString> all;
    for (auto it = constants.constBegin(); it != constants.constEnd(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

QString FakeHost::resourceFile(const QString &name, bool &own)
{
    own = resources.contains(name);
    return own ? resources.value(name) : downloadedResources.value(name);
}

void FakeHost::Response(int code, const QByteArray &data, int number)
{
    answers << Answer{code, data, number};
}
