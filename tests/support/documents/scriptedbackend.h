#pragma once

#include "documents/documentbackend.h"

#include <QString>
#include <QStringList>

class documentDriver;

// A back end that opens nothing: it records each start ("<kind>:<template
// path>") and each abandon, and stops a start when the test says so.
struct BackEndScript
{
    QStringList started;
    int abandons = 0;
    bool failStart = false;
    QString stopMessage;

    // Makes the engine's back ends scripted ones.
    void install(documentDriver &engine);
};

class ScriptedBackEnd : public documentBackEnd
{
public:
    ScriptedBackEnd(BackEndScript &script, int kind) : script(script), kind(kind) {}

    bool start(const QString &templatePath, QString *stopMessage) override;
    void abandon() override { ++script.abandons; }

private:
    BackEndScript &script;
    int kind;
};
