/*
 * Stands in for the main window: calls are noted in public lists, and answers come from public
 * fields and callbacks that the test sets. The message boxes, questions and long messages all pass
 * through recordBox, which keeps their lists in step. Forms and objects sit in hashes without an
 * order, so searches by name first build a fixed order of ids. The database calls rely on a Qt
 * connection already registered under `connectionName`.
 */
#include "tests/support/fakehost.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "model/forms/omform.h"
#include "model/operations/omoperation.h"

#include <QDir>
#include <QMutexLocker>

#include <algorithm>

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;

// Appends once to each of the four lists, so one index means the same box in all of them. The
// callback runs last and finds its own box at the end of the lists.
void FakeHost::recordBox(const QString &title, const QString &text, int kind, QWidget *parent)
{
    messages << text;
    messageKinds << kind;
    titles << title;
    messageParents << parent;
    if (onBox)
        onBox();
}

void FakeHost::message(const QString &text, QWidget *parent)
{
    recordBox(QString(), text, 0, parent);
}

void FakeHost::titledMessage(const QString &title, const QString &text, QWidget *parent)
{
    recordBox(title, text, 0, parent);
}

void FakeHost::showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent)
{
    recordBox(title, text, kind, parent);
}

void FakeHost::messageBox(const QString &text, int kind, QWidget *parent)
{
    recordBox(QString(), text, kind, parent);
}

// The answer is read only after recordBox has run onBox, so that callback can still set
// questionAnswer for the question being shown. The button and default lists have one item per
// question, not per box, so their indexes differ from those of `messages`.
int FakeHost::question(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                       bool defaultYes, QWidget *parent)
{
    ++questionsAsked;
    questionButtons << QStringList{yesText, noText};
    questionDefaults << defaultYes;
    recordBox(title, text, -1, parent);
    return questionAnswer ? 0x4000 : 0x10000; // QMessageBox::Yes, QMessageBox::No
}

int FakeHost::askYesNo(const QString &title, const QString &text, bool defaultYes)
{
    return question(title, text, QStringLiteral("Yes"), QStringLiteral("No"), defaultYes);
}

// The kind -2 marks a long message among the recorded boxes; the html flag isn't kept.
void FakeHost::longMessage(const QString &title, const QString &text, bool, QWidget *parent)
{
    recordBox(title, text, -2, parent);
}

void FakeHost::showPopUp(const QString &text, int, int, int, bool)
{
    popUps << text;
}

void FakeHost::showProgress(bool, bool, bool)
{
    progressCalls << QStringLiteral("show");
    progressShown = true;
}

void FakeHost::setProgressText(const QString &text)
{
    progressCalls << QStringLiteral("text");
    progressTexts << text;
}

// Leaves progressShown as it is; only hideProgress clears it.
void FakeHost::endProgress()
{
    progressCalls << QStringLiteral("end");
    if (onEndProgress)
        onEndProgress();
}

void FakeHost::hideProgress()
{
    progressCalls << QStringLiteral("hide");
    progressShown = false;
}

// Falls back to the root folder, not to an empty path, for an empty name or a missing folder that
// may not be created. With no folder "demo", the result ends in "Project" if `create` is false; if
// it is true, the folder is made and the result ends in "Project/demo".
QString FakeHost::projectDir(const QString &projectName, bool create)
{
    QDir root(programPath(QStringLiteral("Project")));
    if (projectName.isEmpty())
        return root.path();
    if (!root.exists(projectName)) {
        if (!create)
            return root.path();
        root.mkpath(projectName);
    }
    return root.filePath(projectName);
}

QString FakeHost::iniPath() { return programPath(QStringLiteral("Veko6_0.ini")); }

// An empty name means the current project. A missing project folder gives an empty string and is
// never created here; whether the ini file itself exists isn't checked.
QString FakeHost::projectIniPath(const QString &projectName)
{
    const QString name = projectName.isEmpty() ? project : projectName;
    QDir root(programPath(QStringLiteral("Project")));
    if (!root.exists(name))
        return QString();
    return QDir(root.filePath(name)).filePath(QStringLiteral("Veko6_0.ini"));
}

void FakeHost::saveDialogSize(const QString &name, int width, int height)
{
    dialogSizes.insert(name, QSize(width, height));
    savedDialogs << QStringLiteral("%1=%2x%3").arg(name).arg(width).arg(height);
}

void FakeHost::saveSplitterState(const QString &name, const QByteArray &state)
{
    splitterStates.insert(name, state);
    savedSplitters << name;
}

// Opens the connection if it is closed. One that can't be opened is replaced by a default, invalid
// QSqlDatabase.
QSqlDatabase FakeHost::openDatabase(bool)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, true);
    return db.isOpen() ? db : QSqlDatabase();
}

bool FakeHost::openTaskDatabase(const QString &name)
{
    if (taskDatabaseFails)
        return false;
    bool opened = false;
    {
        // This handle must be gone before removeDatabase below, as Qt warns of a connection still
        // in use while a copy of it lives; hence the inner block. On success the connection stays
        // registered and open under `name`.
        QSqlDatabase task = QSqlDatabase::cloneDatabase(connectionName, name);
        opened = task.open();
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    // The lock covers just the shared list; Qt wants a connection used only on the thread that
    // opened it.
    QMutexLocker locker(&taskLock);
    taskConnections << name;
    return true;
}

QList<omForm *> FakeHost::projectForms()
{
    QList<int> ids = forms.keys();
    std::sort(ids.begin(), ids.end());
    QList<omForm *> out;
    for (int id : ids)
        out << forms.value(id);
    return out;
}

// If several forms share the name, the one with the lowest id wins. Null entries are skipped here,
// while projectForms passes them on.
omForm *FakeHost::formByName(const QString &name, bool byFullName)
{
    QList<int> ids = forms.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        omForm *form = forms.value(id);
        if (form && (byFullName ? form->fullName() : form->name) == name)
            return form;
    }
    return nullptr;
}

omObject *FakeHost::objByName(const QString &name, bool byFullName)
{
    // The display order first, as the structure pane keeps it; then the rest by id.
    QList<int> ids = order;
    // With `order` 7, 3 and objects 1, 3 and 7, the search runs 7, 3, 1. An id in `order` that has
    // no object reads as null and is passed over.
    QList<int> rest = objects.keys();
    std::sort(rest.begin(), rest.end());
    for (int id : qAsConst(rest)) {
        if (!ids.contains(id))
            ids << id;
    }
    for (int id : qAsConst(ids)) {
        omObject *object = objects.value(id);
        if (object && (byFullName ? object->fullName() : object->name) == name)
            return object;
    }
    return nullptr;
}

// True is the answer for a project in lockedDatabases, false for any other.
bool FakeHost::checkDatabase(const QString &projectName)
{
    checkedDatabases << projectName;
    return lockedDatabases.contains(projectName);
}

QString FakeHost::displayValue(const QString &value, omObject *obj, omField *field, bool flag1,
                               bool flag2)
{
    return display ? display(value, obj, field, flag1, flag2) : value;
}

omOperation *FakeHost::macroById(int id)
{
    for (omOperation *operation : operations)
        if (operation && operation->id == id)
            return operation;
    return nullptr;
}

QMap<QString, QString> FakeHost::stringConstants()
{
    QMap<QString, QString> all;
    for (auto it = constants.constBegin(); it != constants.constEnd(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// The project's own image wins over a downloaded copy of the same name. If neither exists, the
// path is empty and `own` is false.
QString FakeHost::resourceFile(const QString &name, bool &own)
{
    own = resources.contains(name);
    return own ? resources.value(name) : downloadedResources.value(name);
}

void FakeHost::Response(int code, const QByteArray &data, int number)
{
    if (keepTraffic)
        answers << Answer{code, data, number};
}

// Follows object links until it meets a field of another type, adding each link's name and a dot.
// A link "Client" to an object whose first value field is "Name" gives the prefix followed by
// "Client.Name". A null field, or a linked object without a value field, gives an empty caption.
QString FakeHost::objectLinkCaption(omField *field, const QString &prefix)
{
    QString caption = prefix;
    // The step limit ends chains that lead back to themselves. After eight links the field may
    // still be an object link, and the return below then gives an empty caption instead of a
    // partial one.
    for (int step = 0; field && field->type == Enums::FT_Object && step < 8; ++step) {
        omField *main = omObject::firstValueField(objects.value(static_cast<omObjLinkField *>(field)->linkedObjectId));
        if (!main)
            return QString();
        caption += field->fullName() + QLatin1Char('.');
        field = main;
    }
    return field && field->type != Enums::FT_Object ? caption + field->fullName() : QString();
}
