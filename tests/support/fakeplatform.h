#pragma once

#include "platform/automation.h"
#include "platform/officeregistry.h"
#include "platform/processlist.h"
#include "platform/protectedstore.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <functional>

// Fakes of the platform interfaces. Each one installs itself while it lives
// and answers what the test told it.

class fakeOfficeRegistry : public officeRegistry
{
public:
    fakeOfficeRegistry() { setCurrent(this); }
    ~fakeOfficeRegistry() override { setCurrent(nullptr); }

    QString currentVersion(const QString &className) override { return versions.value(className); }
    QString textTemplateHandler() override { return templateHandler; }

    QHash<QString, QString> versions; // class name -> "CurVer" default value
    QString templateHandler;
};

class fakeProcessList : public processList
{
public:
    fakeProcessList() { setCurrent(this); }
    ~fakeProcessList() override { setCurrent(nullptr); }

    bool snapshot(QVector<entry> &list) override;

    QVector<entry> processes;
    bool available = true;
    int snapshots = 0;

private:
    QMutex mutex;
};

// Records every call as one line: "create <ProgID>", "<object>.<member> <args>",
// "release <object>", "initialize", "uninitialize", with the thread of each call.
// It puts back the runtime installed before it, so that one made inside a
// fixture's (the main window fixture has one) leaves that one in place.
class fakeAutomation : public automation
{
public:
    fakeAutomation() : previous(installed()) { setCurrent(this); }
    ~fakeAutomation() override { setCurrent(previous); }

    bool initialize() override;
    void uninitialize() override;
    automationHandle createObject(const QString &progId) override;
    qint32 classIdOf(const QString &progId, QUuid *classId) override;
    qint32 createInstance(const QUuid &classId, const QString &machine, automationHandle *object) override;
    qint32 activeObject(const QUuid &classId, automationHandle *object) override;
    qint32 objectOfFile(const QString &fileName, automationHandle *object) override;

    void record(const QString &line);
    QStringList calls() const;
    QSet<QThread *> threads() const;

    // ProgIDs that can be created; members of an object that give objects
    // ("<object>.<member> <first argument>" -> name of the new object).
    QSet<QString> registered;
    QHash<QString, QString> objectMembers;
    // The objects of a ProgID made by a test's model (the office fakes); a
    // factory that gives null is a ProgID that cannot be started.
    QHash<QString, std::function<automationHandle()>> factories;
    // The class ids of ProgIDs ("{...}" texts reach createInstance as they
    // are); the running object of a ProgID; the objects of file names.
    QHash<QString, QUuid> classIds;
    QHash<QString, automationHandle> running;
    QHash<QString, automationHandle> files;

private:
    automation *previous;
    mutable QMutex mutex;
    QStringList log;
    QSet<QThread *> callThreads;
};

class fakeProtectedStore : public protectedStore
{
public:
    fakeProtectedStore() { setCurrent(this); }
    ~fakeProtectedStore() override { setCurrent(nullptr); }

    bool protect(const QString &plain, QString &protectedText) override;
    bool unprotect(const QString &protectedText, QString &plain) override;
    QString lastError() const override { return QStringLiteral("fake failure"); }

    bool failing = false;
    int protects = 0;
};
