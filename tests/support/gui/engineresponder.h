#pragma once

#include "tests/support/fakehost.h"

#include <QByteArray>
#include <QObject>

class FixtureProject;

// The manager's data answers made by the program's own engine on a fixture
// project's database: each request runs through localRequest::run on a
// capturing host. It lives on the thread that opened the database.
class EngineResponder : public QObject
{
    Q_OBJECT
public:
    explicit EngineResponder(FixtureProject &project, QObject *parent = nullptr);

    // The answers the engine gave to one request, in order.
    QList<FakeHost::Answer> run(qint8 code, const QByteArray &payload);

    FakeHost host;
};
