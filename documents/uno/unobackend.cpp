/*
 * Sets the frame in which an office document is opened, shown or printed, and ended. opening()
 * turns away foreign hosts and starts the progress display; endDocument() prints or shows,
 * releases the document's objects and reports to the driver. The office's own work comes in as
 * callbacks, and the code here fixes their order. The document's state and the main window are
 * asked from the driver at each call.
 */
#include "documents/uno/unobackend.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/documenttimings.h"
#include "documents/uno/unohandover.h"
#include "model/forms/omform.h"
#include "platform/programdisplay.h"
#include "runtime/documenthost.h"

#include <QDir>

unoBackEnd::unoBackEnd(documentDriver &engine) : driver(engine) {}

documentState &unoBackEnd::state() const
{
    return driver.state;
}

MainHost *unoBackEnd::mainWindow() const
{
    return driver.mainWindow();
}

int unoBackEnd::hostKind() const
{
    documentHost *host = driver.documentsHost();
    return host ? host->documentHostKind() : 0;
}

bool unoBackEnd::isPane() const
{
    return hostKind() == documentHost::paneHost;
}

QString unoBackEnd::formName() const
{
    documentHost *host = driver.documentsHost();
    omForm *form = host ? host->documentForm() : nullptr;
    return form ? form->name : QString();
}

QMap<QString, QString> unoBackEnd::toMap(const QHash<QString, QString> &hash)
{
    // The map sorts by key, so loops over it run in a fixed order, which a hash does not promise.
    QMap<QString, QString> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QString unoBackEnd::notAvailable(const QString &program)
{
    return trText(QStringLiteral("%1 is not available on this computer.")).arg(program);
}

bool unoBackEnd::opening(const QString &program)
{
    MainHost *main = mainWindow();
    // Other hosts leave here, before a folder, a log line or a progress display is made.
    if (hostKind() != documentHost::linkHost && !isPane())
        return false;
    if (main && isPane()) {
        const QString project = main->projectDir(main->currentProject(), false);
        if (!project.isEmpty())
            QDir(project).mkpath(Str::resourceSuffix());
    }
    if (!isPane() && main && main->debugLog() && logger::instance())
        logger::instance()->write(QStringLiteral("vfl:make") + program);
    if (main) {
        main->showProgress(true, false, false);
        main->setProgressText(trText(QStringLiteral("Opening")) + Str::space() + program);
    }
    return true;
}

void unoBackEnd::stopForClipboard()
{
    // Without a main window the document is given up all the same; only the message is dropped.
    MainHost *main = mainWindow();
    driver.stopProgress();
    driver.abandon();
    if (main)
        main->message(trText(QStringLiteral("Creation of the document interrupted: clipboard operation was performed.")));
}

void unoBackEnd::showDocument(bool headless, const QString &suffix, const std::function<bool(const QString &)> &save,
                              const std::function<void()> &close, const std::function<void()> &setVisible)
{
    // The program's own situation decides: with a display the document
    // opens in the office's window; without one it is stored and handed to
    // the desktop's program. An office that has no windows at all (another
    // program started it headless) can only hand it over too.
    if (!programHasDisplay() || headless) {
        // toDesktop returns false only before it has called `close`, so the document is still open
        // for setVisible() below.
        if (unoHandOver::toDesktop(mainWindow(), state().templatePath, suffix, save, close))
            return;
        driver.note(QStringLiteral("%1: the document could not be stored for showing").arg(state().templatePath));
    }
    setVisible();
}

void unoBackEnd::endDocument(const std::function<void()> &print, const std::function<void()> &show,
                             const std::function<void()> &release)
{
    MainHost *main = mainWindow();
    // A pane takes the show branch even when printOrSend is set.
    if (state().printOrSend && !isPane()) {
        if (main)
            main->setProgressText(trText(QStringLiteral("Sending to print")));
        documentTimings::current().wait(documentTimings::current().beforePrint);
        if (main)
            main->hideProgress();
        print();
    } else {
        show();
        if (main)
            main->hideProgress();
    }
    // Printing and showing are over before the document's objects are released, and the driver
    // hears of the end last.
    release();
    driver.documentDone();
}
