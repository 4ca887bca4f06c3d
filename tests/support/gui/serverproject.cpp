/*
 * Builds the data GUI tests need around a server project: connection settings on disk, the login
 * answer and messages a server would send, and a filled table of clients. The login answer carries
 * the structure text, so a change to that text reaches the tests that log in with it. Object 1 is
 * "Clients" both in that structure and in the filled project.
 */
#include "tests/support/gui/serverproject.h"

#include "core/enums.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QSettings>

void addServerConnection(MainWindowFixture &fixture, const QString &name, int type, const QString &login, bool last)
{
    const QString folder = fixture.home.filePath(QStringLiteral("Project/") + name);
    QDir().mkpath(folder);
    QSettings ini(folder + QLatin1Char('/') + Enums::iniFileName(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Properties/Type"), type);
    ini.setValue(QStringLiteral("Properties/Login"), login);
    // Puts the properties on disk before the "DB" setting names this connection.
    ini.sync();
    if (last)
        fixture.setIni(QStringLiteral("DB"), name);
}

QByteArray serverStructure()
{
    return QByteArrayLiteral(R"({"ver":"6.0","pname":"Far","OO":{"nid":4,"seq":"1,2,3","OL":[)"
                             R"({"id":1,"n":"Clients","t":1,"lp":true},{"id":2,"n":"Orders","t":1,"lp":true}]},)"
                             R"("VF":[{"t":1,"id":3,"n":"Sales","oid":1}],"MM":{"nid":1,"seq":"","ML":[]}})");
}

QJsonObject serverLogin()
{
    QJsonObject answer;
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    answer.insert(QStringLiteral("Struct"), QString::fromLatin1(serverStructure().toBase64()));
    answer.insert(QStringLiteral("AllowedForms"), QStringLiteral("1,2"));
    answer.insert(QStringLiteral("PageSize"), QStringLiteral("100"));
    return answer;
}

QByteArray serverMessage(int subcode, const QString &text)
{
    // Sub-code 5 with the text "hi" gives "5||;hi".
    return (QString::number(subcode) + QStringLiteral("||;") + text).toUtf8();
}

QByteArray changeNotice(const QString &time, int objId, const QString &recKey, int action, const QString &user)
{
    QJsonObject notice;
    // Numbers travel as JSON strings: action 10 is sent as "10".
    notice.insert(QStringLiteral("action"), QString::number(action));
    notice.insert(QStringLiteral("time"), time);
    notice.insert(QStringLiteral("objId"), QString::number(objId));
    notice.insert(QStringLiteral("recKey"), recKey);
    notice.insert(QStringLiteral("user"), user);
    return QJsonDocument(notice).toJson(QJsonDocument::Compact);
}

bool addClients(FixtureProject &project, int count)
{
    omObject *clients = project.addObject(1, QStringLiteral("Clients"));
    clients->inMenu = true;
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
    // The cast is unchecked and relies on FT_Number making an omNumberField. The decimals are set
    // before the structure is written below.
    static_cast<omNumberField *>(project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Balance")))->decimals =
        2;
    if (!project.writeStructure() || !project.createTables())
        return false;
    QSqlDatabase db = project.db();
    // One transaction holds the inserts, so a failed one leaves no records, though the structure
    // and table stay.
    db.transaction();
    for (int i = 1; i <= count; ++i) {
        // Record 7 becomes "Client 007", "City7", 107.0. The padding is a minimum: 1000 gives
        // "Client 1000".
        if (!FixtureProject::exec(db, QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3) VALUES (?, ?, ?, ?)"),
                                  {i, QStringLiteral("Client %1").arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("City%1").arg(i), 100.0 + i})) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}
