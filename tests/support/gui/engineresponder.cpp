#include "tests/support/gui/engineresponder.h"

#include "data/engine/localrequest.h"
#include "tests/support/data/fixtureproject.h"

EngineResponder::EngineResponder(FixtureProject &project, QObject *parent) : QObject(parent)
{
    project.registerIn(host);
    host.connectionName = project.db().connectionName();
    host.project = project.name;
    host.local = true;
}

QList<FakeHost::Answer> EngineResponder::run(qint8 code, const QByteArray &payload)
{
    host.answers.clear();
    localRequest::run(&host, Enums::RCode(code), payload);
    return host.answers;
}
