// A relay and a manager on 127.0.0.1 that serve one project folder to the
// real program: the relay names the manager's LAN port, the manager logs the
// user in with the project's structure and answers requests with the engine
// on the project's database. Point the program's "Relays" at 127.0.0.1 and
// its "udp" at the relay's port, which is printed at start. --drop,
// --duplicate and --reorder give the shares of datagrams the manager's road
// loses, doubles and reorders, both ways.
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/vsqliteconnection.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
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
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("the project folder"));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("the base name"), QStringLiteral("[name]"));
    const QCommandLineOption drop(QStringLiteral("drop"), QStringLiteral("share lost"), QStringLiteral("share"));
    const QCommandLineOption duplicate(QStringLiteral("duplicate"), QStringLiteral("share doubled"),
                                       QStringLiteral("share"));
    const QCommandLineOption reorder(QStringLiteral("reorder"), QStringLiteral("share reordered"),
                                     QStringLiteral("share"));
    parser.addOptions({drop, duplicate, reorder});
    parser.process(app);
    const QStringList args = QStringList(app.arguments().value(0)) + parser.positionalArguments();
    if (args.size() < 2) {
        err << "usage: fake_manager [--drop share] [--duplicate share] [--reorder share] <project folder> "
               "[base name]\n";
        return 2;
    }
    fakeManagerFaults faults;
    faults.drop = faults.dropIn = parser.value(drop).toDouble();
    faults.duplicate = faults.duplicateIn = parser.value(duplicate).toDouble();
    faults.reorder = faults.reorderIn = parser.value(reorder).toDouble();
    if (faults.drop > 0 || faults.duplicate > 0 || faults.reorder > 0)
        faults.repeatMs = 100;
    const QDir folder(args.at(1));
    const QString baseName = args.size() > 2 ? args.at(2) : QFileInfo(folder.absolutePath()).fileName();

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
    FakeManager relay(baseName);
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
    const QJsonObject info {{"V", "6.0"}, {"LPT", QString::number(manager.port())}};
    relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));

    out << "base \"" << baseName << "\": Relays=127.0.0.1 udp=" << relay.port() << " (manager on "
        << manager.port() << ")\n";
    out.flush();
    return app.exec();
}
