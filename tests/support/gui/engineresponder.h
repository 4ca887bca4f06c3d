#pragma once

#include "tests/support/fakehost.h"

#include <QByteArray>
#include <QObject>

class FixtureProject;
class omStructure;

// The manager's data answers made by the program's own engine on a project's
// database: each request runs through localRequest::run on a capturing host.
// It lives on the thread that opened the database.
class EngineResponder : public QObject
{
    Q_OBJECT
public:
    // The structure's objects and operations as the host's look-ups, the
    // named connection as its project database.
    EngineResponder(const omStructure &structure, const QString &connectionName, const QString &projectName,
                    QObject *parent = nullptr);
    explicit EngineResponder(FixtureProject &project, QObject *parent = nullptr);

    // The answers the engine gave to one request, in order.
    QList<FakeHost::Answer> run(qint8 code, const QByteArray &payload);

    FakeHost host;
};
