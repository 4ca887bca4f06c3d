/*
 * Checks the about dialog through its child widgets, found by object name: captions and version
 * line, project name and remark, the link built from a setting, and the close button. For each
 * test function init() builds the host, translator and helper object, open() makes and shows a
 * dialog for a given projectInfo, and cleanup() takes everything down again.
 */
#include "projects/modalabout.h"

#include "core/settings.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_modalAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void versionLine();
    void withoutProjectEmpty();
    void remarkInFullReadOnly();
    void siteLinkFromSettings();
    void closeAccepts();

private:
    modalAbout *open(const projectInfo &info);
    // The name must belong to a child of type T: findChild gives null otherwise, and the callers
    // use the result unchecked.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(QLatin1String(name)); }

    TempHome home;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<usefulFunctions> functions;
    // Turns null by itself when the dialog is destroyed, which closeAccepts() waits for.
    QPointer<modalAbout> dialog;
};

void tst_modalAbout::init()
{
    host = std::make_unique<FakeHost>();
    translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
    functions = std::make_unique<usefulFunctions>();
}

void tst_modalAbout::cleanup()
{
    // The dialog goes before the host it was given. After closeAccepts() the pointer is already
    // null, and deleting null does nothing.
    delete dialog.data();
    functions.reset();
    translator.reset();
    host.reset();
}

modalAbout *tst_modalAbout::open(const projectInfo &info)
{
    // Overwrites the pointer, so a test that opens a second dialog deletes the first one before,
    // or cleanup() would no longer reach it.
    dialog = new modalAbout(host.get(), info);
    dialog->show();
    return dialog.data();
}

void tst_modalAbout::versionLine()
{
    open(projectInfo());
    QCOMPARE(child<QLabel>("labelVekoVersion")->text(), QStringLiteral("VekoBase 6.0.7 from June 14, 2021"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("About"));
    QCOMPARE(child<QLabel>("labelProject")->text(), QStringLiteral("Project:"));
    QCOMPARE(child<QLabel>("labelRemarks")->text(), QStringLiteral("Remarks:"));
}

void tst_modalAbout::withoutProjectEmpty()
{
    open(projectInfo());
    QCOMPARE(child<QLabel>("lineProjectName")->text(), QString());
    QCOMPARE(child<QPlainTextEdit>("editRemarks")->toPlainText(), QString());
    QVERIFY(!child<QLabel>("labelAttention")->text().isEmpty());
}

void tst_modalAbout::remarkInFullReadOnly()
{
    projectInfo info;
    info.name = QStringLiteral("Shop");
    // The line breaks and the tag show that the remark is taken literally: read as HTML,
    // toPlainText() would return it without the <b>.
    info.remark = QStringLiteral("first line\nsecond <b>line</b>\nthird line");
    open(info);
    QCOMPARE(child<QLabel>("lineProjectName")->text(), QStringLiteral("Shop"));
    auto *remarks = child<QPlainTextEdit>("editRemarks");
    QCOMPARE(remarks->toPlainText(), info.remark);
    QVERIFY(remarks->isReadOnly());
    QCOMPARE(remarks->frameShape(), QFrame::NoFrame);
}

void tst_modalAbout::siteLinkFromSettings()
{
    open(projectInfo());
    QCOMPARE(child<QLabel>("labelSiteVeko")->text(), QString());
    // The setting is written between two dialogs, so the link is read from one constructed after
    // the write. The & of the address must come out as &amp; in both the href and the visible
    // text.
    delete dialog.data();
    QVERIFY(Settings::writeIniValue(host->iniPath(), QStringLiteral("SiteUrl"), QStringLiteral("https://example.org/a?b=1&c=2")));
    open(projectInfo());
    QCOMPARE(child<QLabel>("labelSiteVeko")->text(),
             QStringLiteral("<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>"));
}

void tst_modalAbout::closeAccepts()
{
    open(projectInfo());
    child<QToolButton>("ctrl_Close")->click();
    // QTRY_VERIFY keeps the event loop running while it waits, so a deletion posted for later is
    // noticed too.
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(tst_modalAbout)
#include "tst_modalabout.moc"
