#pragma once

#include "documents/documentbackend.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class documentDriver;

// A back end that opens nothing: it records each start ("<kind>:<template
// path>"), each abandon and each stage by its name, stops a start when the
// test says so, and runs the test's step after a stage (the requests a real
// back end's stage sends).
struct BackEndScript
{
    QStringList started;
    int abandons = 0;
    bool failStart = false;
    QString stopMessage;
    QStringList stages;
    std::function<void(const QString &stage)> afterStage;
    // The child regions of the template by entry name, each its markers;
    // a region cut out is recorded as "cut <name>".
    QMap<QString, QList<QStringList>> childRegions;
    // The main list regions, each its markers ("cut list" when cut out).
    QList<QStringList> mainRegions;

    void stage(const QString &name)
    {
        stages << name;
        if (afterStage)
            afterStage(name);
    }

    // Makes the engine's back ends scripted ones.
    void install(documentDriver &engine);
};

class ScriptedBackEnd : public documentBackEnd
{
public:
    ScriptedBackEnd(BackEndScript &script, int kind) : script(script), kind(kind) {}

    bool start(const QString &templatePath, QString *stopMessage) override;
    void abandon() override { ++script.abandons; }
    void processMainRecord() override { script.stage(QStringLiteral("record")); }
    void processMainList() override { script.stage(QStringLiteral("list")); }
    void processChildList() override { script.stage(QStringLiteral("child")); }
    void processMainObjList() override { script.stage(QStringLiteral("region")); }
    void replaceTotals() override { script.stage(QStringLiteral("totals")); }
    void finishDocument() override { script.stage(QStringLiteral("final")); }
    QStringList mainRegionMarkers() override
    {
        if (script.mainRegions.isEmpty())
            return QStringList();
        script.stages << QStringLiteral("cut list");
        return script.mainRegions.takeFirst();
    }
    QStringList childRegionMarkers(const QString &childName) override
    {
        if (script.childRegions.value(childName).isEmpty())
            return QStringList();
        script.stages << QStringLiteral("cut ") + childName;
        return script.childRegions[childName].takeFirst();
    }
    void prepareDocument(bool dropFirst) override
    {
        script.stage(dropFirst ? QStringLiteral("prepare drop") : QStringLiteral("prepare"));
    }

private:
    BackEndScript &script;
    int kind;
};
