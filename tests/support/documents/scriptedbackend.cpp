/*
 * Swaps the engine's back ends for scripted ones, whose start() logs an entry such as "2:a.dotx"
 * and fails when told to.
 */
#include "tests/support/documents/scriptedbackend.h"

#include "documents/documentdriver.h"

void BackEndScript::install(documentDriver &engine)
{
    // The script is captured by address and must outlive the engine's use of it.
    engine.makeBackEnd = [this](documentDriver &, int kind) -> documentBackEnd * {
        return new ScriptedBackEnd(*this, kind);
    };
}

bool ScriptedBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    script.started << QStringLiteral("%1:%2").arg(kind).arg(templatePath);
    if (script.failStart) {
        *stopMessage = script.stopMessage;
        return false;
    }
    return true;
}
