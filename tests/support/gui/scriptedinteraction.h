#pragma once

#include "widgets/interaction/interaction.h"

#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QStringList>

#include <deque>
#include <functional>

class QAbstractButton;

// The interaction of GUI tests. While it lives it is the one in use; it answers
// boxes, file choosers and dialogs from the answers a test scripted, in their
// order, and records all it was shown. A box, chooser or dialog without an
// answer of its kind fails the running test and is cancelled: nothing waits
// for a user.
class ScriptedInteraction : public Interaction
{
public:
    enum class ChooserKind { OpenFile, OpenFiles, SaveFile, Directory };

    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool iconPixmapSet = false; // a picture of its own in place of a standard icon
        QPixmap iconPixmap;
        QStringList buttons;        // texts, in the box's order
        QString defaultButton;      // empty when none was set
    };
    struct Chooser {
        ChooserKind kind;
        QString caption;
        QString dir;
        QString filter;
        QFileDialog::Options options; // what the caller asked of the dialog
    };
    struct Dialog {
        QString objectName;
        QString title;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    // Answers for the next box: press a standard button, press the button
    // with a text (mnemonic '&' may be left out), or close the box as its
    // window's close button would.
    void expect(QMessageBox::StandardButton button);
    void expectButton(const QString &text);
    void expectClose();
    // Shows the next box and presses the key on it, as a user would.
    void expectKey(Qt::Key key);
    // Answers for the next chooser: a path (an empty one cancels), the paths
    // of the several-files chooser, or a cancel of any chooser.
    void expectFile(const QString &path);
    void expectFiles(const QStringList &paths);
    void expectCancel();
    // Answers for the next dialog: finish it with a result, or let a callback
    // fill it and return the result (if the callback finishes the dialog
    // itself, by clicking its OK say, the dialog's own result counts).
    void expectDialog(int result);
    void expectDialog(std::function<int(QDialog *)> fill);

    // Every scripted answer was used.
    bool allUsed() const { return answers.empty(); }

    // Boxes and dialogs run for real, with exec, as in the program: the test
    // drives them from the event loop (see userroad.h). Only the file
    // choosers, which are the system's, are still answered from the script.
    void runWindowsForReal() { realWindows = true; }

    const QList<Box> &boxes() const { return seenBoxes; }
    // The texts of the boxes shown so far, in order.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const Box &box : seenBoxes)
            texts << box.text;
        return texts;
    }
    // Called with each box as it is shown, before it is answered: a test
    // looks at the window behind it at that moment.
    std::function<void(const Box &)> onBox;
    const QList<Chooser> &choosers() const { return seenChoosers; }
    const QList<Dialog> &dialogs() const { return seenDialogs; }
    // The failures reported to the test, in order.
    const QStringList &failures() const { return failed; }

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

private:
    struct Answer {
        enum Kind { Button, ButtonText, Close, File, Files, Cancel, DialogResult, DialogFill, Key } kind;
        int code = 0;
        QString text;
        QStringList paths;
        std::function<int(QDialog *)> fill;
    };

    bool take(const QList<Answer::Kind> &fitting, const QString &seen, Answer *answer);
    QAbstractButton *buttonFor(QMessageBox *box, const Answer &answer, const QString &seen);
    QString choose(ChooserKind kind, const QString &caption, const QString &dir, const QString &filter,
                   QStringList *paths, QFileDialog::Options options = QFileDialog::Options());
    void fail(const QString &message);

    bool realWindows = false;
    std::deque<Answer> answers;
    QList<Box> seenBoxes;
    QList<Chooser> seenChoosers;
    QList<Dialog> seenDialogs;
    QStringList failed;
};
