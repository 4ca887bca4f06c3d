/*
 * Checks a feedback dialog that starts with a prepared text and turns the edited text into a
 * mailto link. init() builds the host, the translator and the support address before each test,
 * open() then creates the dialog, and cleanup() takes it all down again. A UrlRecorder catches the
 * link where one is expected; the last test leaves it out so that opening the link fails and the
 * dialog has to stay.
 */
#include "projects/modalfeedback.h"

#include "core/settings.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/envvalue.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/temphome.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_modalFeedback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void defaultText_data();
    void defaultText();
    void mailLink_data();
    void mailLink();
    void cancelOpensNothing();
    void refusedLinkKeepsDialog();

private:
    modalFeedback *open();
    // Looked up at each call because every test opens a new dialog; valid only after open().
    QPlainTextEdit *edit() { return dialog->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit")); }
    void click(const char *name) { dialog->findChild<QToolButton *>(QLatin1String(name))->click(); }

    // Declared first, so it is set up before the host and outlives it.
    TempHome home;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<usefulFunctions> functions;
    QPointer<modalFeedback> dialog;
};

void tst_modalFeedback::init()
{
    host = std::make_unique<FakeHost>();
    translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
    functions = std::make_unique<usefulFunctions>();
    // Has to be written before the link is made: the address in the expected mailto link comes
    // from here.
    QVERIFY(Settings::writeIniValue(host->iniPath(), QStringLiteral("SupportMail"), QStringLiteral("help@example.org")));
}

void tst_modalFeedback::cleanup()
{
    // Deleted first, while the host it was given still exists. If the dialog has already deleted
    // itself, the pointer is null and nothing happens.
    delete dialog.data();
    functions.reset();
    translator.reset();
    host.reset();
}

modalFeedback *tst_modalFeedback::open()
{
    dialog = new modalFeedback(host.get());
    dialog->show();
    return dialog.data();
}

void tst_modalFeedback::defaultText_data()
{
    QTest::addColumn<bool>("windowsName");
    QTest::addColumn<QString>("user");
    // USER is set in both rows, so this row shows that USERNAME wins when both are there; the next
    // one falls back to USER.
    QTest::newRow("USERNAME") << true << "Win User";
    QTest::newRow("USER") << false << "linuxuser";
}

void tst_modalFeedback::defaultText()
{
    QFETCH(bool, windowsName);
    QFETCH(QString, user);
    // Both values must be in place before open(), and they last until the end of the test.
    EnvValue userName("USERNAME", "Win User", windowsName);
    EnvValue linuxUser("USER", "linuxuser", true);
    open();
    // Compared line by line, blank lines included. The version line is fixed text, so it has to be
    // changed here together with the program's version.
    const QStringList expected{"Hello!",
                               "",
                               "I have a question:",
                               "",
                               "Propose an idea:",
                               "",
                               "Want to leave feedback about the Veko:",
                               "",
                               "",
                               "Veko version 6.0.7 from June 14, 2021",
                               "---",
                               user};
    QCOMPARE(edit()->toPlainText().split(QLatin1Char('\n')), expected);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Feedback"));
}

void tst_modalFeedback::mailLink_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    // Outer blanks and breaks are trimmed and the inner break becomes %0A. Letters are encoded as
    // UTF-8 bytes, so one Cyrillic letter gives two codes, while "~", "_", "." and "-" stay as
    // they are.
    QTest::newRow("cyrillic, blanks, breaks, reserved")
        << QStringLiteral(" \n Привет, мир!\nA&b=c?d~e_f.g-h #1+2/3%  \n\n")
        << QStringLiteral("%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%2C%20%D0%BC%D0%B8%D1%80%21%0A"
                          "A%26b%3Dc%3Fd~e_f.g-h%20%231%2B2%2F3%25");
    // Trimming leaves nothing, yet the link is still opened, with an empty body.
    QTest::newRow("white space only") << QStringLiteral("  \n\t \n ") << QString();
}

void tst_modalFeedback::mailLink()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    UrlRecorder recorder;
    open();
    edit()->setPlainText(text);
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    click("ctrl_Email");
    QCOMPARE(recorder.urls.size(), 1);
    // Without FullyEncoded, toString() would decode part of the escapes and the comparison would
    // no longer show what is sent.
    QCOMPARE(recorder.urls.first().toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:help@example.org?subject=Feedback&body=") + body);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(host->messages.isEmpty());
}

void tst_modalFeedback::cancelOpensNothing()
{
    UrlRecorder recorder;
    open();
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    click("ctrl_Cancel");
    QCOMPARE(rejected.count(), 1);
    QVERIFY(recorder.urls.isEmpty());
    // Polled because the deletion happens later, in the event loop.
    QTRY_VERIFY(dialog.isNull());
}

void tst_modalFeedback::refusedLinkKeepsDialog()
{
    // No handler for "mailto": the offscreen platform takes no link.
    open();
    edit()->setPlainText(QStringLiteral("my words"));
    // finished is emitted for accepting and rejecting alike, so a count of 0 rules out both.
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    click("ctrl_Email");
    QCOMPARE(host->messages, QStringList({"Cannot open the e-mail program."}));
    QCOMPARE(host->messageKinds, QList<int>({0}));
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(edit()->toPlainText(), QStringLiteral("my words"));
}

QTEST_MAIN(tst_modalFeedback)
#include "tst_modalfeedback.moc"
