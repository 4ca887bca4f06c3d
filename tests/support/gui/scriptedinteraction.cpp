/*
 * Stands in for the user wherever the program would open a message box, dialog or file chooser. A
 * test queues answers with the expect methods, and each window that comes up takes the one at the
 * front, so the script must follow the order of the windows. What was shown is recorded before the
 * answer is taken. A window with no fitting answer fails the test and is then rejected or
 * cancelled, so the program carries on instead of hanging. With real windows switched on, boxes
 * and dialogs bypass the queue, while choosers still use it.
 */
#include "tests/support/gui/scriptedinteraction.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Turns "&Save" into "Save"; the text is taken by value because remove() edits it in place.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString answerName(int kind)
{
    // Indexed directly by the answer's kind, so the order must follow the Answer::Kind enum, and a
    // new kind needs its name at the matching place.
    static const char *const names[] = {"a button", "a button text", "a close", "a path", "paths",
                                        "a cancel", "a dialog result", "a dialog callback", "a key"};
    return QString::fromLatin1(names[kind]);
}

QString chooserName(ScriptedInteraction::ChooserKind kind)
{
    switch (kind) {
    case ScriptedInteraction::ChooserKind::OpenFile: return QStringLiteral("open-file chooser");
    case ScriptedInteraction::ChooserKind::OpenFiles: return QStringLiteral("open-files chooser");
    case ScriptedInteraction::ChooserKind::SaveFile: return QStringLiteral("save-file chooser");
    case ScriptedInteraction::ChooserKind::Directory: return QStringLiteral("folder chooser");
    }
    return QString();
}

// The only button of a role, as a box picks its escape button.
QAbstractButton *loneButton(QMessageBox *box, QMessageBox::ButtonRole role)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) != role)
            continue;
        // A second button of the role makes the choice ambiguous, so none is returned.
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

// The button that closing the box's window presses: the escape button set,
// else the one a box shown by exec picks for itself.
QAbstractButton *closingButton(QMessageBox *box)
{
    if (box->escapeButton())
        return box->escapeButton();
    if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
        return cancel;
    const QList<QAbstractButton *> buttons = box->buttons();
    if (buttons.size() == 1)
        return buttons.first();
    if (QAbstractButton *reject = loneButton(box, QMessageBox::RejectRole))
        return reject;
    // May be null, for instance with two buttons of which neither is a lone reject or no; runBox()
    // then rejects the box.
    return loneButton(box, QMessageBox::NoRole);
}

// What exec does around its loop for a dialog deleted on close: the
// attribute is cleared while it runs and the dialog deleted once its result
// has been read.
class ExecLike
{
public:
    explicit ExecLike(QDialog *dialog)
        : dialog(dialog), deleteOnClose(dialog->testAttribute(Qt::WA_DeleteOnClose))
    {
        // Otherwise closing the dialog would delete it before its result could be read.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    int finish()
    {
        // The pointer is null when the dialog was deleted while it was being answered; there is no
        // result left to read then.
        if (!dialog)
            return QDialog::Rejected;
        const int result = dialog->result();
        if (deleteOnClose)
            delete dialog.data();
        return result;
    }
    QPointer<QDialog> dialog;

private:
    bool deleteOnClose;
};

} // namespace

ScriptedInteraction::ScriptedInteraction()
{
    Interaction::install(this);
}

ScriptedInteraction::~ScriptedInteraction()
{
    // Takes the pointer out again, so that no later window reaches a destroyed object.
    Interaction::install(nullptr);
}

void ScriptedInteraction::expect(QMessageBox::StandardButton button)
{
    Answer answer{Answer::Button};
    answer.code = button;
    answers.push_back(answer);
}

void ScriptedInteraction::expectButton(const QString &text)
{
    Answer answer{Answer::ButtonText};
    answer.text = text;
    answers.push_back(answer);
}

void ScriptedInteraction::expectClose()
{
    answers.push_back(Answer{Answer::Close});
}

void ScriptedInteraction::expectKey(Qt::Key key)
{
    Answer answer{Answer::Key};
    answer.code = key;
    answers.push_back(answer);
}

void ScriptedInteraction::expectFile(const QString &path)
{
    // An empty path is what a cancelled chooser returns, so it is scripted as a cancel.
    if (path.isEmpty()) {
        expectCancel();
        return;
    }
    Answer answer{Answer::File};
    answer.text = path;
    answers.push_back(answer);
}

void ScriptedInteraction::expectFiles(const QStringList &paths)
{
    Answer answer{Answer::Files};
    answer.paths = paths;
    answers.push_back(answer);
}

void ScriptedInteraction::expectCancel()
{
    answers.push_back(Answer{Answer::Cancel});
}

void ScriptedInteraction::expectDialog(int result)
{
    Answer answer{Answer::DialogResult};
    answer.code = result;
    answers.push_back(answer);
}

void ScriptedInteraction::expectDialog(std::function<int(QDialog *)> fill)
{
    // The callback gets the dialog, may fill it in or even close it, and returns the result to
    // finish with if it is still open.
    Answer answer{Answer::DialogFill};
    answer.fill = std::move(fill);
    answers.push_back(answer);
}

void ScriptedInteraction::fail(const QString &message)
{
    // Kept in a list as well as reported, so the message is still there after the check.
    failed.append(message);
    // A failed check rather than qFail, so that QEXPECT_FAIL can expect it.
    QTest::qVerify(false, "scripted interaction", message.toUtf8().constData(), __FILE__, __LINE__);
}

bool ScriptedInteraction::take(const QList<Answer::Kind> &fitting, const QString &seen, Answer *answer)
{
    // Only the front answer is looked at. With a file answer queued before a button answer, a box
    // fails and both stay in the queue, the file one still first.
    if (answers.empty()) {
        fail(QStringLiteral("unscripted %1").arg(seen));
        return false;
    }
    if (!fitting.contains(answers.front().kind)) {
        // The answer stays for whatever it was meant for.
        fail(QStringLiteral("%1 is scripted, but came %2").arg(answerName(answers.front().kind), seen));
        return false;
    }
    *answer = answers.front();
    answers.pop_front();
    return true;
}

QAbstractButton *ScriptedInteraction::buttonFor(QMessageBox *box, const Answer &answer, const QString &seen)
{
    // Null is no failure here, unlike for a named button: the box is then simply rejected.
    if (answer.kind == Answer::Close)
        return closingButton(box);
    QAbstractButton *button = nullptr;
    if (answer.kind == Answer::Button) {
        button = box->button(QMessageBox::StandardButton(answer.code));
    } else {
        for (QAbstractButton *candidate : box->buttons()) {
            // A button "&Yes" is found by "&Yes" and by "Yes". If several buttons match, the last
            // one is used.
            if (candidate->text() == answer.text || withoutMnemonic(candidate->text()) == answer.text)
                button = candidate;
        }
    }
    if (!button) {
        const QString wanted = answer.kind == Answer::Button
                                   ? QStringLiteral("standard button 0x%1").arg(answer.code, 0, 16)
                                   : QStringLiteral("button \"%1\"").arg(answer.text);
        fail(QStringLiteral("no %1 in %2").arg(wanted, seen));
    }
    return button;
}

int ScriptedInteraction::runBox(QMessageBox *box)
{
    if (realWindows)
        return RealInteraction().runBox(box);
    // A box built without buttons shows OK, as its first show adds one.
    if (box->buttons().isEmpty())
        box->addButton(QMessageBox::Ok);

    // Everything is copied now because the box may be deleted by the time a test looks at the
    // record.
    Box seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.iconPixmapSet = box->icon() == QMessageBox::NoIcon && !box->iconPixmap().isNull();
    seen.iconPixmap = box->iconPixmap();
    for (QAbstractButton *button : box->buttons())
        seen.buttons.append(button->text());
    if (QAbstractButton *button = box->defaultButton())
        seen.defaultButton = button->text();
    seenBoxes.append(seen);
    // Runs before the answer is taken, so a hook can still queue the answer for this very box.
    if (onBox)
        onBox(seen);

    const QString description = QStringLiteral("box \"%1\": \"%2\" [%3]")
                                    .arg(seen.title, seen.text, seen.buttons.join(QStringLiteral(", ")));
    ExecLike exec(box);
    Answer answer;
    QAbstractButton *button = nullptr;
    if (take({Answer::Button, Answer::ButtonText, Answer::Close, Answer::Key}, description, &answer)) {
        if (answer.kind == Answer::Key) {
            // The box reads its keys only while shown.
            box->show();
            QTest::keyClick(box, Qt::Key(answer.code));
            // A key that does nothing would leave the box open, so it is reported and the box
            // rejected to let the caller go on.
            if (box->isVisible()) {
                fail(QStringLiteral("the key left open %1").arg(description));
                box->reject();
            }
            return exec.finish();
        }
        button = buttonFor(box, answer, description);
    }
    // A real click, so that clickedButton() and the result are what exec leaves.
    if (button)
        button->click();
    else
        box->reject();
    return exec.finish();
}

int ScriptedInteraction::runDialog(QDialog *dialog)
{
    if (realWindows)
        return RealInteraction().runDialog(dialog);
    seenDialogs.append({dialog->objectName(), dialog->windowTitle()});
    const QString description = QStringLiteral("dialog \"%1\" (%2)").arg(dialog->windowTitle(), dialog->objectName());

    ExecLike exec(dialog);
    bool finished = false;
    // Notes whether the callback closed the dialog itself, in which case done() must not run again
    // and replace its result.
    const QMetaObject::Connection watch =
        QObject::connect(dialog, &QDialog::finished, [&finished] { finished = true; });
    // Stays the result when no fitting answer was scripted.
    int result = QDialog::Rejected;
    Answer answer;
    if (take({Answer::DialogResult, Answer::DialogFill}, description, &answer))
        result = answer.kind == Answer::DialogFill ? answer.fill(dialog) : answer.code;
    // The callback may have deleted the dialog, so this is checked before anything touches it.
    if (!exec.dialog)
        return QDialog::Rejected;
    // The lambda refers to a local variable, so it must not stay connected beyond this call.
    QObject::disconnect(watch);
    if (!finished)
        dialog->done(result);
    return exec.finish();
}

QString ScriptedInteraction::choose(ChooserKind kind, const QString &caption, const QString &dir,
                                    const QString &filter, QStringList *paths, QFileDialog::Options options)
{
    seenChoosers.append({kind, caption, dir, filter, options});
    const QString description = QStringLiteral("%1 \"%2\" in \"%3\" (%4)").arg(chooserName(kind), caption, dir, filter);
    // Only the chooser for several files takes a list of paths; opening one file, saving and
    // picking a folder all take a single path. A cancel fits each of them.
    const Answer::Kind fitting = kind == ChooserKind::OpenFiles ? Answer::Files : Answer::File;
    Answer answer;
    if (!take({fitting, Answer::Cancel}, description, &answer))
        return QString();
    // A cancel carries neither text nor paths, so the caller gets the same empty result as from a
    // user who backs out.
    if (paths)
        *paths = answer.paths;
    return answer.text;
}

QString ScriptedInteraction::openFileName(QWidget *, const QString &caption, const QString &dir,
                                          const QString &filter, QString *)
{
    return choose(ChooserKind::OpenFile, caption, dir, filter, nullptr);
}

QStringList ScriptedInteraction::openFileNames(QWidget *, const QString &caption, const QString &dir,
                                               const QString &filter, QString *)
{
    QStringList paths;
    // The paths come back through the pointer; the returned string is not used for this kind.
    choose(ChooserKind::OpenFiles, caption, dir, filter, &paths);
    return paths;
}

QString ScriptedInteraction::saveFileName(QWidget *, const QString &caption, const QString &dir,
                                          const QString &filter, QString *, QFileDialog::Options options)
{
    return choose(ChooserKind::SaveFile, caption, dir, filter, nullptr, options);
}

QString ScriptedInteraction::existingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    // A folder is scripted with expectFile() too; the filter is recorded as empty.
    return choose(ChooserKind::Directory, caption, dir, QString(), nullptr);
}
