/*
 * Drives the main window's message boxes, questions, progress overlay and first-start hint, with a
 * scripted interaction answering the boxes in place of a user. A test starts its own window,
 * queues the answers it expects to be needed, calls the window and then compares the recorded
 * boxes. The answers have to be queued first, because a box is answered while the call that opened
 * it is still running. Where the record says too little, a second interaction is put in front of
 * the scripted one to read the live box or to act while it is open. The progress tests send mouse
 * events and count signals and paints instead.
 */
#include "app/mainwindow.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "ui_mainwindow.h"
#include "widgets/longmessagebox.h"
#include "widgets/panelprogress.h"
#include "widgets/popup.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {
// Looks at a box before the scripted interaction answers it.
class InspectingInteraction : public Interaction
{
public:
    // Puts this object in front of the scripted answers, and the destructor puts those back. It
    // has to be declared after the fixture that owns the answers: it is then destroyed first,
    // while the object it reinstalls is still alive.
    explicit InspectingInteraction(ScriptedInteraction &answers) : answers(answers) { Interaction::install(this); }
    ~InspectingInteraction() override { Interaction::install(&answers); }

    // The box's text as its label draws it.
    static QString shownText(QMessageBox *box)
    {
        // Qt gives the label this object name inside QMessageBox. Without such a label the result
        // is a null string, so a test fails on its comparison and not on a null pointer.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return QString();
        // Under AutoText a QLabel decides from the text itself whether it is rich, so the same Qt
        // function is asked here. A text whose only markup is &quot; counts as plain there, and a
        // reader would see the entity spelled out.
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (!rich)
            return label->text();
        QTextDocument document;
        // Going through a document drops the tags and decodes the entities as drawing does:
        // "<b>Disk</b> full" comes back as "Disk full".
        document.setHtml(label->text());
        return document.toPlainText();
    }

    // Notes the box in three lists under the same index, runs the hook if one is set, and only
    // then lets the scripted interaction answer. The hook therefore meets a box that has no answer
    // yet.
    int runBox(QMessageBox *box) override
    {
        QStringList names;
        for (QAbstractButton *button : box->buttons())
            names << button->accessibleName();
        // One entry per box, with its buttons joined by commas. A box with a single button named
        // "last" adds just "last".
        buttonNames << names.join(QLatin1Char(','));
        styleSheets << box->styleSheet();
        shownTexts << shownText(box);
        if (whileOpen) {
            // The hook is copied and cleared before it runs. If it opens another box, this method
            // is entered again and must not start the hook a second time, and the copy keeps the
            // function alive while the member is reset.
            const std::function<void()> once = whileOpen;
            whileOpen = nullptr;
            once();
        }
        // The box still passes through the scripted interaction, so its own record of boxes and
        // its count of used answers stay complete.
        return answers.runBox(box);
    }
    int runDialog(QDialog *dialog) override { return answers.runDialog(dialog); }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        // An empty name is what Qt's file dialogs return when the user cancels. The file choosers
        // here do not touch the scripted answers.
        return QString();
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QStringList();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *,
                         QFileDialog::Options) override
    {
        return QString();
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }

    // Borrowed, not owned; the destructor still uses it, so it has to outlive this object.
    ScriptedInteraction &answers;
    QStringList buttonNames;
    QStringList styleSheets;
    QStringList shownTexts;
    std::function<void()> whileOpen; // runs once, as if during the first box's loop
};
} // namespace

// Qt Test calls a slot ending in _data to fill a table and then runs the slot of the same name
// once per row, so a failure names the row it came from.
class tst_MainWindowBoxes : public QObject
{
    Q_OBJECT

private slots:
    void messageKinds_data();
    void messageKinds();
    void titledMessageIsAnErrorBox();
    void twoLinesShowWhole();
    void boxShowsItsTextAsTheSenderWroteIt_data();
    void boxShowsItsTextAsTheSenderWroteIt();
    void question_data();
    void question();
    void askYesNoTranslatesItsButtons();
    void serverMessagesQueue();
    void longMessageRunsAndGoes();
    void progressFreezesTheWindow();
    void progressCancel();
    void endProgressHoldsBackClicksUnlessCancelShows();
    void endProgressPaintsANewTextAtOnceTheSameOneSeldom();
    void firstStartHint();
};

// Maps the kind number given to messageBox to what the box has to show. Kinds 2 and 3 share one
// title and icon, and kind 4 has no standard icon but a picture of its own, which is why icon and
// picture are separate columns.
void tst_MainWindowBoxes::messageKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("picture");
    QTest::newRow("0 error") << 0 << QStringLiteral("VekoBase 6.0.7") << int(QMessageBox::Critical) << false;
    QTest::newRow("1 warning") << 1 << QStringLiteral("Warning") << int(QMessageBox::Warning) << false;
    QTest::newRow("2 information") << 2 << QStringLiteral("Information") << int(QMessageBox::Information) << false;
    QTest::newRow("3 information") << 3 << QStringLiteral("Information") << int(QMessageBox::Information) << false;
    QTest::newRow("4 alert") << 4 << QStringLiteral("Alert") << int(QMessageBox::NoIcon) << true;
}

void tst_MainWindowBoxes::messageKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(bool, picture);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    InspectingInteraction inspect(fixture.interaction);
    // Queued before the call, since messageBox returns only after its box has been answered.
    fixture.interaction.expect(QMessageBox::Ok);
    window->messageBox(QStringLiteral("<b>Disk</b> full"), kind);

    QCOMPARE(fixture.interaction.boxes().size(), 1);
    const ScriptedInteraction::Box &box = fixture.interaction.boxes().at(0);
    QCOMPARE(box.title, title);
    // The recorded text is the one that was passed in, tags included. What the label draws from it
    // is checked in boxShowsItsTextAsTheSenderWroteIt.
    QCOMPARE(box.text, QStringLiteral("<b>Disk</b> full"));
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.iconPixmapSet, picture);
    QCOMPARE(box.buttons, QStringList(QStringLiteral("OK")));
    QCOMPARE(inspect.buttonNames, QStringList(QStringLiteral("last")));
    // The sheet is read from the box itself, so it must have been set on the box and not merely be
    // inherited from a parent.
    QCOMPARE(inspect.styleSheets.at(0), usefulFunctions::instance()->styleSheet());
    QVERIFY(fixture.interaction.allUsed());
    // The box is gone once closed.
    QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
}

// A text of two short lines (as the lost connection's and "The record was
// not saved.") shows both in the box as the program styles it.
void tst_MainWindowBoxes::twoLinesShowWhole()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    InspectingInteraction inspect(fixture.interaction);
    int shownHeight = 0;
    int needed = 0;
    // The label can be measured only while the box exists, and it is gone when messageBox returns.
    // The hook therefore stores the two heights outside, and they are compared after the call.
    inspect.whileOpen = [&] {
        // activeModalWidget finds a box that is already running modally. One that has not been
        // shown is found as a child of the window instead.
        QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            box = window->findChild<QMessageBox *>();
        // A failing check in here leaves just this function, not the test. The failure is still
        // recorded, and the box goes on to its scripted answer.
        QVERIFY(box);
        // The layout gives the label its real size once the box is on screen, so the height is
        // read after the window is exposed.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shownHeight = label->contentsRect().height();
        // Line spacing is the height of a line plus the leading below it, and the last line needs
        // no leading. With a height of 15 and a leading of 3 the spacing is 18, and two lines need
        // 2 * 18 - 3 = 33 pixels.
        needed = 2 * label->fontMetrics().lineSpacing() - label->fontMetrics().leading();
        box->hide();
    };
    fixture.interaction.expect(QMessageBox::Ok);
    window->messageBox(QStringLiteral("Connection lost.\nNot saved."), 2);
    QVERIFY(fixture.interaction.allUsed());
    QVERIFY2(shownHeight >= needed, qPrintable(QStringLiteral("%1 of %2 pixels").arg(shownHeight).arg(needed)));
}

// The first column is what the sender passes, the second what a reader has to see. The rows with
// entities but no tag matter most, because a box that looked for tags alone would show those
// entities literally.
void tst_MainWindowBoxes::boxShowsItsTextAsTheSenderWroteIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tags") << "<b>Disk</b> full" << "Disk full";
    QTest::newRow("quotes escaped, no tag") << "Day in line 2: &quot;1980-03-04&quot; - not imported"
                                            << "Day in line 2: \"1980-03-04\" - not imported";
    QTest::newRow("an ampersand escaped, no tag") << "Name in line 3: &quot;Tom &amp; Jerry&quot;"
                                                  << "Name in line 3: \"Tom & Jerry\"";
    QTest::newRow("brackets escaped") << "Qty in line 4: &quot;&lt;b&gt;&quot;" << "Qty in line 4: \"<b>\"";
    // The opposite case: these ampersands begin no entity, so they must come through unchanged.
    QTest::newRow("plain text with an ampersand") << "Tom & Jerry; a&b" << "Tom & Jerry; a&b";
}

// A sender that escapes the values in its text for rich text (the import
// preview's cells) has them shown as they are, with or without a tag.
void tst_MainWindowBoxes::boxShowsItsTextAsTheSenderWroteIt()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    InspectingInteraction inspect(fixture.interaction);
    // The answers are taken in the order of the calls: Ok for the message box, then Yes for the
    // question.
    fixture.interaction.expect(QMessageBox::Ok);
    fixture.interaction.expect(QMessageBox::Yes);
    window->messageBox(text, 0);
    window->question(QStringLiteral("Import"), text, QStringLiteral("Yes"), QStringLiteral("No"), true);
    // One entry per box, so the message and the question must both draw the text in the same way.
    QCOMPARE(inspect.shownTexts, QStringList({shown, shown}));
    QVERIFY(fixture.interaction.allUsed());
}

// The caller chooses the title in titledMessage but not the icon, which is that of an error. The
// box from warning has both fixed.
void tst_MainWindowBoxes::titledMessageIsAnErrorBox()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    fixture.interaction.expect(QMessageBox::Ok);
    fixture.interaction.expect(QMessageBox::Ok);
    window->titledMessage(QStringLiteral("Import"), QStringLiteral("Bad file"));
    window->warning(QStringLiteral("Careful"));
    QCOMPARE(fixture.interaction.boxes().at(0).title, QStringLiteral("Import"));
    QCOMPARE(fixture.interaction.boxes().at(0).icon, QMessageBox::Critical);
    QCOMPARE(fixture.interaction.boxes().at(1).title, QStringLiteral("Warning"));
    QCOMPARE(fixture.interaction.boxes().at(1).icon, QMessageBox::Warning);
}

// The results are the values of QMessageBox::Yes (0x4000) and QMessageBox::No (0x10000). Closing
// the box counts as No even when Yes is the default button, so a dismissed question never confirms
// anything.
void tst_MainWindowBoxes::question_data()
{
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<QString>("answer"); // "yes", "no" or "close"
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << false << QStringLiteral("yes") << 0x4000;
    QTest::newRow("no") << true << QStringLiteral("no") << 0x10000;
    QTest::newRow("closed, default no") << false << QStringLiteral("close") << 0x10000;
    QTest::newRow("closed, default yes") << true << QStringLiteral("close") << 0x10000;
}

void tst_MainWindowBoxes::question()
{
    QFETCH(bool, defaultYes);
    QFETCH(QString, answer);
    QFETCH(int, result);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // The buttons are picked by caption because the caller of question supplies the captions, and
    // closing the box is scripted as a case of its own.
    if (answer == QLatin1String("yes"))
        fixture.interaction.expectButton(QStringLiteral("Remove"));
    else if (answer == QLatin1String("no"))
        fixture.interaction.expectButton(QStringLiteral("Keep"));
    else
        fixture.interaction.expectClose();
    QCOMPARE(window->question(QStringLiteral("Confirmation"), QStringLiteral("Remove the record?"),
                              QStringLiteral("Remove"), QStringLiteral("Keep"), defaultYes),
             result);
    const ScriptedInteraction::Box &box = fixture.interaction.boxes().at(0);
    QCOMPARE(box.title, QStringLiteral("Confirmation"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons.size(), 2);
    // The order of the two buttons is left open, since QMessageBox arranges its buttons by the
    // platform's layout.
    QVERIFY(box.buttons.contains(QStringLiteral("Remove")) && box.buttons.contains(QStringLiteral("Keep")));
    QCOMPARE(box.defaultButton, defaultYes ? QStringLiteral("Remove") : QStringLiteral("Keep"));
}

void tst_MainWindowBoxes::askYesNoTranslatesItsButtons()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // The translator is one object for the whole program, so the language set here would carry
    // over into the tests that follow.
    Translator::instance()->language = QStringLiteral("de");
    fixture.interaction.expect(QMessageBox::Yes);
    const int result = window->askYesNo(QStringLiteral("T"), QStringLiteral("Sure?"), true);
    // Restored before the first check: a failing QCOMPARE leaves the function at once and would
    // leave German switched on.
    Translator::instance()->language = QStringLiteral("en");
    QCOMPARE(result, 0x4000);
    const QStringList buttons = fixture.interaction.boxes().at(0).buttons;
    QCOMPARE(buttons.size(), 2);
    QVERIFY2(buttons.contains(QStringLiteral("Ja")) && buttons.contains(QStringLiteral("Nein")),
             qPrintable(buttons.join(QLatin1Char(','))));
}

void tst_MainWindowBoxes::serverMessagesQueue()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    InspectingInteraction inspect(fixture.interaction);
    QList<bool> opened;
    // Runs inside the outer showServerMessage call, while box A waits for its answer. The three
    // arrivals return false because none of them is shown at that moment.
    inspect.whileOpen = [&] {
        // Arrivals while the first box is open.
        opened << window->showServerMessage(2, QStringLiteral("B"), QStringLiteral("second ordinary"));
        opened << window->showServerMessage(1, QStringLiteral("D"), QStringLiteral("closing"));
        opened << window->showServerMessage(1, QStringLiteral("E"), QStringLiteral("second closing"));
        // Three arrivals leave two entries, so not every one is added. This has to be read here,
        // because the list is empty again when the outer call returns.
        QCOMPARE(window->serverMessages.size(), 2);
    };
    fixture.interaction.expect(QMessageBox::Ok);
    fixture.interaction.expect(QMessageBox::Ok);
    QVERIFY(window->showServerMessage(2, QStringLiteral("A"), QStringLiteral("ordinary")));

    QCOMPARE(opened, QList<bool>({false, false, false}));
    QStringList titles;
    for (const ScriptedInteraction::Box &box : fixture.interaction.boxes())
        titles << box.title;
    // Both boxes have run by the time the outer call returns. After A only D follows: neither the
    // second ordinary message nor the second closing one gets a box.
    QCOMPARE(titles, QStringList({QStringLiteral("A"), QStringLiteral("D")}));
    QVERIFY(fixture.interaction.boxes().at(0).iconPixmapSet);
    QVERIFY(window->serverMessages.isEmpty());
    QVERIFY(fixture.interaction.allUsed());
}

void tst_MainWindowBoxes::longMessageRunsAndGoes()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QString shownText;
    QWidget *parentSeen = nullptr;
    // The function stands in for the dialog's own loop, and its return value is the dialog's
    // result. It copies the text and the parent out, as the dialog does not last beyond the call
    // for long.
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *box = qobject_cast<longMessageBox *>(dialog);
        if (box) {
            shownText = box->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText();
            parentSeen = box->parentWidget();
        }
        return int(QDialog::Rejected);
    });
    window->longMessage(QStringLiteral("Log"), QStringLiteral("<b>line</b> one"), true);
    QCOMPARE(fixture.interaction.dialogs().size(), 1);
    QCOMPARE(fixture.interaction.dialogs().at(0).title, QStringLiteral("Log"));
    QCOMPARE(shownText, QStringLiteral("line one"));
    QCOMPARE(parentSeen, window);
    // The dialog may be deleted later by the event loop, so the check keeps processing events
    // until no such child is left.
    QTRY_VERIFY(window->findChildren<longMessageBox *>().isEmpty());
}

void tst_MainWindowBoxes::progressFreezesTheWindow()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->resize(500, 400);
    window->showProgress(true, false, false);
    // A second call while the overlay is up changes what it shows but must not stack: the single
    // hideProgress below has to undo both.
    window->showProgress(false, false, true);
    QCOMPARE(window->minimumSize(), QSize(500, 400));
    QCOMPARE(window->maximumSize(), QSize(500, 400));
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QVERIFY(window->checkProgressVisibility());
    QCOMPARE(window->progressPanel->geometry(), QRect(0, 0, 500, 400));

    window->hideProgress();
    QVERIFY(!window->checkProgressVisibility());
    // Zero and QWIDGETSIZE_MAX are Qt's own defaults for an unlimited widget. With the limits
    // still at 500 by 400, the resize to 620 by 470 below would be cut back.
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    window->resize(620, 470);
    QCOMPARE(window->size(), QSize(620, 470));
}

void tst_MainWindowBoxes::progressCancel()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QSignalSpy cancelled(window, &MainWindow::ProgressCancel);
    window->showProgress(true, false, true);
    auto *cancel = window->progressPanel->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel && cancel->isVisible());
    // This click is delivered at once, so the signal count can be read on the next line without
    // processing events.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(cancelled.size(), 1);
    // The button hides after the first click, so one task cannot be cancelled twice.
    QVERIFY(!cancel->isVisible());
    // Without a server connection the overlay stays for its owner to hide.
    QVERIFY(window->checkProgressVisibility());
    window->hideProgress();
}

void tst_MainWindowBoxes::endProgressHoldsBackClicksUnlessCancelShows()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QSignalSpy cancelled(window, &MainWindow::ProgressCancel);
    // Puts a press and a release into the window system's queue. A click by QTest would reach the
    // widget directly and pass by the event processing in endProgress, which is what is tested
    // here.
    const auto clickLater = [](QWidget *target) {
        // A click from the window system, queued until events are processed.
        QWidget *top = target->window();
        const QPoint local = target->mapTo(top, target->rect().center());
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            top->windowHandle(), local, top->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
            QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            top->windowHandle(), local, top->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
            QEvent::MouseButtonRelease);
    };

    // The strip hidden: a click on another window is held back during the task
    // and lands after it.
    QPushButton other(QStringLiteral("Other"));
    other.show();
    // The native window has to exist and be exposed, since the queued events are addressed to its
    // window handle.
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy otherClicks(&other, &QPushButton::clicked);
    window->showProgress(true, false, false);
    auto *cancel = window->progressPanel->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    clickLater(&other);
    // Called twice, so a click that was held back once has to survive a second round of event
    // processing as well.
    window->endProgress();
    window->endProgress();
    QCOMPARE(otherClicks.size(), 0);
    window->hideProgress();
    QTRY_COMPARE(otherClicks.size(), 1);

    // The strip shown: the Cancel click arrives during the task.
    window->showProgress(true, false, true);
    // The button was looked up during the first progress run, so the panel and its button have to
    // outlive hideProgress.
    clickLater(cancel);
    window->endProgress();
    QCOMPARE(cancelled.size(), 1);
    window->hideProgress();
}

namespace {
// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    // The filter only watches: it takes no ownership, and eventFilter returns false so that the
    // widget still paints itself.
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};
} // namespace

// A task calling endProgress per row paints the unchanged overlay no more
// than once per step of time; a new text is painted at once.
void tst_MainWindowBoxes::endProgressPaintsANewTextAtOnceTheSameOneSeldom()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->showProgress(true, false, false);
    PaintCounter counter(window->progressPanel);
    QElapsedTimer timer;
    timer.start();
    for (int row = 0; row < 2000; ++row)
        window->endProgress();
    const qint64 spent = timer.elapsed();
    // Allows one paint at the start and one for each full step of time. If the step were 100 ms
    // and the 2000 calls took 250 ms, the whole-number division would give 2, and up to 3 paints
    // would pass.
    QVERIFY2(counter.paints <= spent / MainWindow::progressPaintMs + 1,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(spent)));

    const int before = counter.paints;
    window->setProgressText(QStringLiteral("Record 5 from 9"));
    // Exactly one more paint, with no event processing in between: setProgressText has to repaint
    // before it returns.
    QCOMPARE(counter.paints, before + 1);
    auto *label = window->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Record 5 from 9"));
    window->hideProgress();
}

void tst_MainWindowBoxes::firstStartHint()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QVERIFY(window->firstBaseHint);
    QVERIFY(window->popUp->isVisible());
    QVERIFY(window->popUp->findChild<QLabel *>()->text().contains(QStringLiteral("Go to Projects to create first base")));
    // The lower left corner of the Projects button in screen coordinates. Only the horizontal
    // place of the hint is compared with it.
    const QPoint corner = window->ui->toolProjects->mapToGlobal(QPoint(0, window->ui->toolProjects->height()));
    QCOMPARE(window->popUp->pos().x(), corner.x());

    // A program folder with a project shows no hint.
    MainWindowFixture other;
    QDir(other.home.path()).mkpath(QStringLiteral("Project/shop"));
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the ini file is on disk before the second window starts.
    QSettings(other.home.filePath(QStringLiteral("Project/shop/Veko6_0.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Properties/Type"), 1);
    // A local project is listed only with its database.
    QFile database(other.home.filePath(QStringLiteral("Project/shop/Veko6_0.vdb")));
    // Opening for writing creates the file, and an empty one is enough for the project to be
    // listed.
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    MainWindow *second = other.start();
    QVERIFY(!second->firstBaseHint);
    QVERIFY(!second->popUp->isVisible());
}

// The class uses Q_OBJECT in a source file and not in a header, so its moc output has to be
// included below it.
QTEST_MAIN(tst_MainWindowBoxes)
#include "tst_mainwindowboxes.moc"
