#pragma once

#include "core/mainhost.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

// A recording main-window host: boxes never block, answers are kept in order.
class FakeHost : public MainHost
{
    Q_OBJECT
public:
    struct Answer {
        int code;
        QByteArray data;
        int number;
    };

    FakeHost();
    ~FakeHost() override;

    void message(const QString &text, QWidget *parent = nullptr) override;
    void messageBox(const QString &text, int kind, QWidget *parent = nullptr) override;
    bool question(const QString &text, QWidget *parent = nullptr) override;

    void showProgress(bool style1, bool style2, bool showCancel) override;
    void setProgressText(const QString &text) override;
    void endProgress() override;
    void hideProgress() override;

    QString projectDir(const QString &projectName, bool create) override;
    QString iniPath() override;
    QString projectIniPath(const QString &projectName) override;
    QString currentProject() override { return project; }
    bool debugLog() override { return logOn; }
    bool isLocal() override { return local; }

    QSqlDatabase openDatabase(bool showErrors) override;

    omObject *objById(int objId) override { return objects.value(objId); }
    omForm *formById(int formId) override { return forms.value(formId); }
    QString displayValue(const QString &value, omObject *obj, omField *field, bool flag1,
                         bool flag2) override;
    QString stringConstants(const QString &name) override { return constants.value(name); }
    QMap<QString, QString> stringConstants() override;
    QString resourceFile(const QString &name, bool &own) override;

    void Response(int code, const QByteArray &data, int number = 0) override;
    using MainHost::Response;

    // What the code under test asked for.
    QStringList messages;           // every box text, in order
    QList<int> messageKinds;        // kind of each box (0 for message())
    QStringList progressTexts;
    QStringList progressCalls;      // "show", "text", "end", "hide"
    QList<Answer> answers;
    int questionsAsked = 0;

    // What the test tells it to answer.
    QString project = QStringLiteral("test");
    bool logOn = false;
    bool local = true;
    bool questionAnswer = true;
    QString connectionName = QStringLiteral("db"); // openDatabase returns this one
    QHash<int, omObject *> objects;
    QHash<int, omForm *> forms;
    QHash<QString, QString> constants;
    QHash<QString, QString> resources;           // own images: name -> file
    QHash<QString, QString> downloadedResources; // copies only: name -> file
    std::function<QString(const QString &, omObject *, omField *, bool, bool)> display;
    std::function<void()> onEndProgress; // e.g. emit ProgressCancel() in a test
};
