/*
 * Starts the office program of a document kind and hands an Outlook document on to
 * outlookDocument, which does the work from there. start comes first; after it, processMainRecord
 * and abandon pass their calls to the Outlook document if one was made. For the other kinds start
 * only finds out whether the program can be created, and returns false.
 */
#include "documents/officebackend.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/officeobject.h"
#include "documents/outlook/outlookdocument.h"

officeBackEnd::officeBackEnd(documentDriver &e, int k) : engine(e), kind(k) {}

// Defined here because the unique_ptr needs the full outlookDocument type to delete it, and the
// header only declares that type.
officeBackEnd::~officeBackEnd() = default;

QString officeBackEnd::progId(int kind)
{
    switch (kind) {
    case Enums::TT_Word: return QStringLiteral("Word.Application");
    case Enums::TT_Excel: return QStringLiteral("Excel.Application");
    case Enums::TT_Outlook: return QStringLiteral("Outlook.Application");
    // Both kinds are reached through the same service manager, so the ProgID alone does not tell
    // them apart; programName does.
    case Enums::TT_Writer:
    case Enums::TT_Calc: return QStringLiteral("com.sun.star.ServiceManager");
    default: return QString();
    }
}

QString officeBackEnd::programName(int kind)
{
    switch (kind) {
    case Enums::TT_Word: return QStringLiteral("Word");
    case Enums::TT_Excel: return QStringLiteral("Excel");
    case Enums::TT_Outlook: return QStringLiteral("Outlook");
    case Enums::TT_Writer: return QStringLiteral("Writer");
    case Enums::TT_Calc: return QStringLiteral("Calc");
    default: return QString();
    }
}

bool officeBackEnd::start(const QString &templatePath, QString *stopMessage)
{
    MainHost *main = engine.mainWindow();
    if (main) {
        main->showProgress(true, false, false);
        main->setProgressText(trText(QStringLiteral("Opening")) + Str::space() + programName(kind));
    }
    const QString notAvailable = trText(QStringLiteral("%1 is not available on this computer.")).arg(programName(kind));
    switch (kind) {
    case Enums::TT_Outlook:
        // The application is kept in the engine's state and not in this object, so it stays until
        // abandon or another release of that state.
        engine.state.outlookApp = officeObject::create(progId(kind));
        if (engine.state.outlookApp.isNull()) {
            *stopMessage = notAvailable;
            return false;
        }
        // A failure from here on leaves stopMessage as the caller passed it.
        return startOutlook(templatePath);
    default: {
        // The office suite's documents need its bridge; without one the
        // program is not there.
        const officeObject manager = officeObject::create(progId(kind));
        *stopMessage = manager.isNull() ? notAvailable : QString();
        // When the manager can be created the message is empty and only a note is written, but the
        // result is still false.
        if (!manager.isNull())
            documentDriver::note(QStringLiteral("no %1 documents yet").arg(programName(kind)));
        return false;
    }
    }
}

bool officeBackEnd::startOutlook(const QString &templatePath)
{
    // The document is kept even when makeOutlook fails, so abandon can still quit it.
    outlook = std::make_unique<outlookDocument>(engine);
    return outlook->makeOutlook(templatePath);
}

// No member may be touched after the call below, since this object may be gone by then.
void officeBackEnd::processMainRecord()
{
    // The last call: the mail's end deletes this back end.
    if (outlook)
        outlook->outlook_processRecord();
}

void officeBackEnd::abandon()
{
    // Quitting goes before the release, because the release lets go of the objects in the engine's
    // state, the Outlook application among them.
    if (outlook)
        outlook->outlook_quit();
    engine.state.releaseObjects();
}

void officeBackEnd::raiseWindow(const officeObject &application, const QString &marker)
{
    // The caption has to be read before the marker overwrites it, or there would be nothing to put
    // back.
    const QString caption = application.property(QStringLiteral("Caption")).toString();
    application.setProperty(QStringLiteral("Caption"), marker);
    application.setProperty(QStringLiteral("Caption"), caption);
}
