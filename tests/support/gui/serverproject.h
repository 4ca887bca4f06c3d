#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class FixtureProject;
class MainWindowFixture;

// A connection to a server project in the fixture's "Project" folder: its
// properties ("Type", "Login"), and made the last project ("DB") when asked.
void addServerConnection(MainWindowFixture &fixture, const QString &name, int type = 3,
                         const QString &login = QStringLiteral("anna"), bool last = true);

// The structure a server sends: the objects "Clients" (1) and "Orders" (2),
// both in the left menu, and the link form "Sales" (3) of "Clients".
QByteArray serverStructure();

// A login answer with that structure (Base64 in "Struct"), "AllowedForms"
// "1,2", "PageSize" "100" and no "Resources".
QJsonObject serverLogin();

// A server message as the manager pushes it: the sub-code, "||;" and the text.
QByteArray serverMessage(int subcode, const QString &text);

// A change notice of the object's record.
QByteArray changeNotice(const QString &time, int objId, const QString &recKey, int action = 10,
                        const QString &user = QStringLiteral("boris"));

// The object "Clients" (1, in the left menu) with "Name", "City" and
// "Balance" (two decimals), its structure file and table, and `count`
// records: "Client 001", "City1", 101.00 and on.
bool addClients(FixtureProject &project, int count);
