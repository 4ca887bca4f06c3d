// A relay and a manager on 127.0.0.1 that serve one project folder to the
// real program: the relay names the manager's LAN port, the manager logs the
// user in with the project's structure and answers requests with the engine
// on the project's database. Point the program's "Relays" at 127.0.0.1 and
// its "udp" at the relay's port, which is printed at start; with --port the
// relay takes that port, so a manager started again is reached with the same
// settings, as a restarted server is. --drop, --duplicate and --reorder give
// the shares of datagrams the manager's road loses, doubles and reorders,
// both ways. --clients makes the folder, which must hold no project yet, a
// project of one object "Clients" with that many records, and serves it.
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/vsqliteconnection.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The relay's port (free when 0)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(portOption);
    const QCommandLineOption lanOption(QStringLiteral("lan"),
                                       QStringLiteral("The LAN addresses the relay names (this machine's when not given)."),
                                       QStringLiteral("addresses"));
    parser.addOption(lanOption);
    const QCommandLineOption drop(QStringLiteral("drop"), QStringLiteral("The share of datagrams lost."),
                                  QStringLiteral("share"), QStringLiteral("0"));
    const QCommandLineOption duplicate(QStringLiteral("duplicate"), QStringLiteral("The share doubled."),
                                       QStringLiteral("share"), QStringLiteral("0"));
    const QCommandLineOption reorder(QStringLiteral("reorder"), QStringLiteral("The share reordered."),
                                     QStringLiteral("share"), QStringLiteral("0"));
    parser.addOptions({drop, duplicate, reorder});
    const QCommandLineOption clientsOption(QStringLiteral("clients"),
                                           QStringLiteral("Makes the folder a project of that many clients."),
                                           QStringLiteral("count"));
    parser.addOption(clientsOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The project folder."));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The base name."), QStringLiteral("[name]"));
    const QStringList args = app.arguments();
    parser.parse(args);
    bool portRead = false;
    const uint relayPort = parser.value(portOption).toUInt(&portRead);
    const QStringList positional = parser.positionalArguments();
    bool clientsRead = true;
    const int clients = parser.isSet(clientsOption) ? parser.value(clientsOption).toInt(&clientsRead) : -1;
    clientsRead = clientsRead && clients >= -1 && clients <= 1000000;
    // The client tries loopback only for a manager on its own machine: one
    // whose LAN addresses include one of the machine's.
    QList<QHostAddress> lan;
    bool lanRead = true;
    if (parser.isSet(lanOption)) {
        for (const QString &text : parser.value(lanOption).split(QLatin1Char(','))) {
            const QHostAddress address(text.trimmed());
            lanRead = lanRead && address.protocol() == QAbstractSocket::IPv4Protocol;
            lan << address;
        }
    } else {
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                lan << address;
        }
    }
    bool sharesRead = true;
    auto share = [&](const QCommandLineOption &option) {
        bool ok = false;
        const double value = parser.value(option).toDouble(&ok);
        sharesRead = sharesRead && ok && value >= 0 && value <= 1;
        return value;
    };
    fakeManagerFaults faults;
    faults.drop = faults.dropIn = share(drop);
    faults.duplicate = faults.duplicateIn = share(duplicate);
    faults.reorder = faults.reorderIn = share(reorder);
    if (faults.drop > 0 || faults.duplicate > 0 || faults.reorder > 0)
        faults.repeatMs = 100;
    if (!parser.unknownOptionNames().isEmpty() || positional.isEmpty() || positional.size() > 2 || !portRead
        || relayPort > 65535 || !lanRead || !sharesRead || !clientsRead) {
        err << "usage: fake_manager [--port <relay port>] [--lan <a.b.c.d,...>] [--drop share] [--duplicate share]"
               " [--reorder share] [--clients count] <project folder> [base name]\n";
        return 2;
    }
    const QDir folder(positional.at(0));
    const QString baseName = positional.size() > 1 ? positional.at(1) : QFileInfo(folder.absolutePath()).fileName();

    if (clients >= 0) {
        // A project already there is never written over.
        if (folder.exists(QStringLiteral("Veko6_0.vst")) || folder.exists(QStringLiteral("Veko6_0.vdb"))) {
            err << "the folder already holds a project\n";
            return 1;
        }
        FixtureProject made(baseName, folder.absolutePath());
        if (!addClients(made, clients)) {
            err << "cannot make the project\n";
            return 1;
        }
    }

    omStructure structure;
    if (!structure.readFile(folder.filePath(QStringLiteral("Veko6_0.vst")))) {
        err << "cannot read the structure: " << structure.lastError << "\n";
        return 1;
    }
    VSQLiteConnection database(folder.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!database.isOpen()) {
        err << "cannot open the project database\n";
        return 1;
    }
    QJsonObject document;
    if (!structure.writeStructure(document)) {
        err << "cannot write the structure\n";
        return 1;
    }

    EngineResponder engine(structure, database.db().connectionName(), baseName);
    FakeManager manager(baseName);
    FakeManager relay(baseName, quint16(relayPort));
    if (!manager.port() || !relay.port()) {
        err << "cannot bind 127.0.0.1\n";
        return 1;
    }
    manager.answerWith(&engine);
    manager.setFaults(faults);
    QJsonObject login;
    login.insert(QStringLiteral("Struct"),
                 QString::fromLatin1(QJsonDocument(document).toJson(QJsonDocument::Compact).toBase64()));
    login.insert(QStringLiteral("PageSize"), QStringLiteral("100"));
    // The user may open every object and form of the project.
    QStringList allowed;
    for (const omObject *object : qAsConst(structure.objects))
        allowed << QString::number(object->id);
    for (const omForm *form : qAsConst(structure.forms))
        allowed << QString::number(form->id);
    login.insert(QStringLiteral("AllowedForms"), allowed.join(QLatin1Char(',')));
    manager.setLoginAnswer(QJsonDocument(login).toJson(QJsonDocument::Compact));
    QByteArray own;
    for (const QHostAddress &address : qAsConst(lan)) {
        const quint32 value = address.toIPv4Address();
        for (int shift = 24; shift >= 0; shift -= 8)
            own += char((value >> shift) & 0xFF);
    }
    const QJsonObject info {{"V", "6.0"},
                            {"LPT", QString::number(manager.port())},
                            {"L4", QString::fromLatin1(own.toBase64())}};
    relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));

    out << "base \"" << baseName << "\": Relays=127.0.0.1 udp=" << relay.port() << " (manager on "
        << manager.port() << ")\n";
    out.flush();
    return app.exec();
}
