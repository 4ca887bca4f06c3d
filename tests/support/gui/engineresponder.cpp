/*
 * Turns a request into the engine's answers by running it on a capturing host whose look-ups the
 * constructor fills from a project's structure. For a card read that asks for the edit lock, run()
 * adds the grant itself.
 */
#include "tests/support/gui/engineresponder.h"

#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "tests/support/data/fixtureproject.h"

EngineResponder::EngineResponder(const omStructure &structure, const QString &connectionName,
                                 const QString &projectName, QObject *parent)
    : QObject(parent)
{
    for (omObject *object : structure.objects)
        host.objects.insert(object->id, object);
    host.operations = structure.macros;
    host.operationOrder = structure.macroSeq;
    host.connectionName = connectionName;
    host.project = projectName;
    host.local = true;
}

EngineResponder::EngineResponder(FixtureProject &project, QObject *parent)
    : EngineResponder(project.structure, project.db().connectionName(), project.name, parent)
{
}

QList<FakeHost::Answer> EngineResponder::run(qint8 code, const QByteArray &payload)
{
    // host keeps its answers from run to run, so those of the last request are dropped first.
    host.answers.clear();
    localRequest::run(&host, Enums::RCode(code), payload);
    if (code != Enums::RC_ReadModal || host.answers.isEmpty())
        return host.answers;
    // A card's edit lock is the manager's, not the engine's: it is granted.
    for (const QString &section : localRequest::sections(payload)) {
        // value(2) gives an empty string when a section has fewer than three parts, so a short
        // section simply does not match.
        if (section.split(Str::sepParts()).value(2) == QString::number(Enums::RC_ReadModal_Lock)) {
            const QString granted =
                Str::sepMessages() + QString::number(Enums::RC_ReadModal_Lock) + Str::sepParts();
            // The grant goes in front of the first answer as a section of its own, once, however
            // many sections ask for the lock.
            host.answers.first().data.prepend((granted + Str::sepSections()).toUtf8());
            break;
        }
    }
    return host.answers;
}
