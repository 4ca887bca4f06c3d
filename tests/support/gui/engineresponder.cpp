#include "tests/support/gui/engineresponder.h"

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
    host.answers.clear();
    localRequest::run(&host, Enums::RCode(code), payload);
    return host.answers;
}
