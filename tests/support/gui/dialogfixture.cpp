/*
 * Builds the folders and window a dialog test needs and checks that a closed dialog is really
 * deleted.
 */
#include "tests/support/gui/dialogfixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>

DialogFixture::DialogFixture()
{
    QDir(home.path()).mkpath(QStringLiteral("Project/") + host.project);
    window.setGeometry(0, 0, 1200, 900);
    host.window = &window;
}

bool DialogFixture::deleted(const QPointer<QDialog> &dialog)
{
    // deleteLater only posts an event, which may wait for an event loop the test does not run;
    // this delivers it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}
