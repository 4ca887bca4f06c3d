/*
 * Lets a benchmark send requests through localRequest without a main window and time them. The
 * caller sets connectionName and fills objects first; the overrides then hand out that connection
 * and those objects to the engine. Answers and message texts come back through the overrides into
 * lastAnswer and lastMessage, where timedRequest looks once run has returned. Both hold just the
 * latest value. Most other services return empty or fixed values, so nothing waits for a user.
 */
#pragma once

#include "core/mainhost.h"
#include "data/engine/localrequest.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>

// The main-window services a benchmark of the request engine needs: the
// project connection, the object look-ups and the last answer. Boxes are
// counted, never shown.
class BenchHost : public MainHost
{
public:
    void message(const QString &text, QWidget * = nullptr) override { lastMessage = text; }
    void messageBox(const QString &text, int, QWidget * = nullptr) override { lastMessage = text; }
    void titledMessage(const QString &, const QString &text, QWidget * = nullptr) override { lastMessage = text; }
    // Questions are answered Yes at once and leave lastMessage alone, so being asked does not make
    // timedRequest report a failure.
    int question(const QString &, const QString &, const QString &, const QString &, bool, QWidget * = nullptr) override
    {
        return 0x4000; // Yes
    }
    int askYesNo(const QString &, const QString &, bool) override { return 0x4000; }
    void longMessage(const QString &, const QString &text, bool, QWidget * = nullptr) override { lastMessage = text; }
    void showPopUp(const QString &, int, int, int, bool) override {}
    void hidePopUp() override {}
    void trackDialog(QDialog *) override {}
    void showProgress(bool, bool, bool) override {}
    void setProgressText(const QString &) override {}
    void endProgress() override {}
    void hideProgress() override {}
    void moveProgressTo(QWidget *) override {}
    bool checkProgressVisibility() override { return false; }
    QString projectDir(const QString &, bool) override { return QString(); }
    QString iniPath() override { return QString(); }
    QString projectIniPath(const QString &) override { return QString(); }
    QString currentProject() override { return QStringLiteral("bench"); }
    bool debugLog() override { return false; }
    bool isLocal() override { return true; }
    // Finds a connection already registered with Qt under this name; the flag plays no part.
    QSqlDatabase openDatabase(bool) override { return QSqlDatabase::database(connectionName); }
    QSize dialogSize(const QString &) override { return QSize(0, 0); }
    void saveDialogSize(const QString &, int, int) override {}
    QByteArray splitterState(const QString &) override { return QByteArray(); }
    void saveSplitterState(const QString &, const QByteArray &) override {}
    QWidget *mainWidget() override { return nullptr; }
    int menuBarHeight() override { return 0; }
    QFont programFont() override { return QFont(); }
    QList<int> objectOrder() override { return {}; }
    // Null for an id that is not in the hash.
    omObject *objById(int objId) override { return objects.value(objId); }
    omForm *formById(int) override { return nullptr; }
    omObject *objByName(const QString &, bool) override { return nullptr; }
    QHash<QString, omObject *> embeddedObjects() override { return {}; }
    QString displayValue(const QString &value, omObject *, omField *, bool, bool) override
    {
        return value;
    }
    QString stringConstants(const QString &) override { return QString(); }
    QMap<QString, QString> stringConstants() override { return {}; }
    QString resourceFile(const QString &, bool &own) override
    {
        own = false;
        return QString();
    }
    // A later answer replaces an earlier one. The using line below keeps the base class's other
    // overloads callable, which this override would hide.
    void Response(int, const QByteArray &data, int = 0) override { lastAnswer = data; }
    using MainHost::Response;

    // One request through the engine, in ms; -1 when it gave no answer or a box.
    double timedRequest(Enums::RCode code, const QByteArray &payload)
    {
        // Values left over from the previous request would otherwise decide the result below.
        lastAnswer.clear();
        lastMessage.clear();
        QElapsedTimer timer;
        timer.start();
        localRequest::run(this, code, payload);
        const double ms = timer.nsecsElapsed() / 1e6;
        // An answer with no bytes counts as none.
        return lastAnswer.isEmpty() || !lastMessage.isEmpty() ? -1 : ms;
    }

    QString connectionName;
    // The pointers are only borrowed; this class does not delete them.
    QHash<int, omObject *> objects;
    QByteArray lastAnswer;
    QString lastMessage;
};
