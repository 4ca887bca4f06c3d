#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QDialog;
class QMessageBox;
class QWidget;

// Every modal box, file chooser and modally run dialog of the program goes
// through the interaction in use, so that a test can answer it without a
// nested event loop waiting for a user.
class Interaction
{
public:
    virtual ~Interaction() = default;

    // Runs a box the caller built and returns what QMessageBox::exec returns:
    // the standard button pressed, or the index of a custom button (the box's
    // clickedButton() tells which).
    virtual int runBox(QMessageBox *box) = 0;
    // Runs a dialog modally; the result of QDialog::exec.
    virtual int runDialog(QDialog *dialog) = 0;

    // File choosers; an empty result is a cancel.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter = nullptr) = 0;
    // `options` as QFileDialog takes them: DontConfirmOverwrite for a caller
    // that asks itself, or never needs to, before an existing file is chosen.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr,
                                 QFileDialog::Options options = QFileDialog::Options()) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;

    // The interaction in use: the real one unless another is installed.
    static Interaction &current();
    // Installs an interaction (not owned); null puts the real one back.
    static void install(Interaction *interaction);
};

// The real boxes and choosers, run with exec and the Qt file dialogs.
class RealInteraction : public Interaction
{
public:
    int runBox(QMessageBox *box) override;
    int runDialog(QDialog *dialog) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter, QString *selectedFilter = nullptr) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter = nullptr,
                         QFileDialog::Options options = QFileDialog::Options()) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
};
