#pragma once

#include "core/enums.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QStringList>
#include <QVariantList>

// A local project for the request engine: a temporary program folder, the
// project "Shop" whose tables the schema functions make, and a recording host
// whose project connection is the fixture's database.
class EngineFixture
{
public:
    EngineFixture();

    // Makes the tables of the objects added so far and points the host at them.
    bool build();
    // Runs a request as the main window does in a local project.
    void request(Enums::RCode code, const QString &payload);
    // The only answer so far as "code:text"; "none" without one, "many" with more.
    QString answer() const;
    QStringList rows(const QString &statement, const QVariantList &values = QVariantList()) const;
    bool exec(const QString &statement, const QVariantList &values = QVariantList()) const;

    TempHome home;
    FakeHost host;
    FixtureProject project;
};
