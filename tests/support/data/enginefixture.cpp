/*
 * Ties a FixtureProject to a FakeHost so that requests can run against a real database and their
 * answers be read back as text. Add objects to project first, then call build(), then request();
 * the answers gather in the host.
 */
#include "tests/support/data/enginefixture.h"

#include "data/engine/localrequest.h"

EngineFixture::EngineFixture()
{
    host.project = project.name;
}

bool EngineFixture::build()
{
    if (!project.createTables())
        return false;
    // The connection exists only after createTables(), so its name cannot be taken earlier.
    host.connectionName = project.db().connectionName();
    project.registerIn(host);
    return true;
}

void EngineFixture::request(Enums::RCode code, const QString &payload)
{
    localRequest::run(&host, code, payload.toUtf8());
}

QString EngineFixture::answer() const
{
    if (host.answers.isEmpty())
        return QStringLiteral("none");
    if (host.answers.size() > 1)
        return QStringLiteral("many");
    const FakeHost::Answer &a = host.answers.first();
    return QStringLiteral("%1:%2").arg(a.code).arg(QString::fromUtf8(a.data));
}

QStringList EngineFixture::rows(const QString &statement, const QVariantList &values) const
{
    return FixtureProject::rows(project.db(), statement, values);
}

bool EngineFixture::exec(const QString &statement, const QVariantList &values) const
{
    return FixtureProject::exec(project.db(), statement, values);
}
