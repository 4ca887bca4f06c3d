/*
 * Routes message boxes, dialogs and file choosers through one replaceable object. current() gives
 * the installed object or, when there is none, the built-in one, which opens the Qt dialogs and
 * waits for the user.
 */
#include "widgets/interaction/interaction.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// Not owned here: whoever installs an object must keep it alive until another one or null takes
// its place.
Interaction *installed = nullptr;
}

Interaction &Interaction::current()
{
    // Built at the first call, so it does not depend on the order in which global objects are set
    // up.
    static RealInteraction real;
    return installed ? *installed : real;
}

void Interaction::install(Interaction *interaction)
{
    installed = interaction;
}

int RealInteraction::runBox(QMessageBox *box)
{
    // Blocks until the box is closed; the box is not deleted and stays with the caller.
    return box->exec();
}

int RealInteraction::runDialog(QDialog *dialog)
{
    return dialog->exec();
}

QString RealInteraction::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter)
{
    // Gives a null string when the user cancels, as do the save and folder choosers below.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QStringList RealInteraction::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                           const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter);
}

QString RealInteraction::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
}

QString RealInteraction::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}
