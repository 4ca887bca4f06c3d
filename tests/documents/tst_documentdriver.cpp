/*
 * Runs the document engine behind a test host and checks what it does in order: which template it
 * finds or asks for, which back end it starts, which requests it sends, and which stages follow an
 * answer. Most driver tests replace the office programs with a script that records "kind:path" on
 * start and a name per stage; its afterStage hook calls the engine for the next step, as a back
 * end would. In a remote project requests wait on the simulated road until the test takes them and
 * pushes an answer, while locally the answer arrives inside the request. A second group checks the
 * fake Word, Excel and Outlook models that the program's own back ends run on in some driver
 * tests. The last tests put the real result and link views in front of the engine. Timings, the
 * engine maker, the date format and the clipboard are shared by the whole process.
 */
#include "core/enums.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/officeobject.h"
#include "formula/templateimages.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/resultentries/omformresresfield.h"
#include "model/omobject.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/documents/scriptedbackend.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeoutlook.h"
#include "tests/support/office/fakeword.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/resultlistfixture.h"

#include <QClipboard>
#include <QDateEdit>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using markerTexts = QHash<QString, QString>;

// A host of a kind on the fixture, local or remote, its engine's back ends
// scripted unless the program's own are asked for.
struct hostOn
{
    // Flags to be combined with |. Leaving out scripted is what asks for the program's own back
    // ends, so remote alone means a remote project with those back ends, and programBackEnds is
    // just the readable name for no flag.
    enum { scripted = 1, remote = 2, programBackEnds = 0 };

    // The remote road is put on the fixture's host before the document host is built. The object
    // pane has no form, so it gets a null one; formOf would otherwise hand it the balance form.
    hostOn(DocumentFixture &f, int kind, int flags = scripted)
        : road(flags & remote ? std::make_unique<RemoteSimRoad>(f.list.host) : nullptr),
          host(f.list.host, kind, kind == documentHost::paneHost ? nullptr : formOf(f, kind), f.orders)
    {
        // Both values turn up in requests: the row text as the last part of a template request,
        // the record id in the request for the record.
        host.rowText = QStringLiteral("Ann");
        host.recId = f.orderId;
        // The engine belongs to the host, so the script can be installed only once the host is
        // built, and it has to be there before the first template is chosen.
        if (flags & scripted)
            script.install(*host.engine());
    }
    // Every kind that is neither the result nor the link view falls through to the balance form,
    // the object pane included. Callers that may have a pane must sort it out first.
    static omForm *formOf(DocumentFixture &f, int kind)
    {
        return kind == documentHost::resultHost ? f.result : kind == documentHost::linkHost ? f.link : f.balance;
    }
    documentDriver &engine() { return *host.engine(); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // host and its engine go while the script and the road they use still exist. The road is null
    // in a local project, so dereference it only after asking for remote.
    std::unique_ptr<RemoteSimRoad> road;
    BackEndScript script;
    DocumentTestHost host;
};

// Sorted because a directory iterator promises no order, and two lists taken at different times
// are compared as they are. A folder that does not exist gives an empty list.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// A file that is missing or cannot be opened reads as empty, so a comparison with non-empty bytes
// also proves that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the folder when needed and replaces an existing file of that name. The null string
// returned on failure is what callers test; on success the file is closed by the time they use the
// path.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return file.fileName();
}

// A Word document made from a template of that text, and its application.
struct wordOpened
{
    // The application is kept beside the document for the tests that reach Selection or Run
    // through it. Others take just the document and let the application's reference go.
    officeObject app;
    officeObject doc;
};

// A fakeWord has to exist before this is called, as the application is created by its program
// name. The text is the template's main text, with a line break starting a new paragraph.
wordOpened openWord(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = writeFile(dir.path(), QStringLiteral("a.dotx"), text);
    wordOpened opened;
    opened.app = officeObject::create(QStringLiteral("Word.Application"));
    opened.doc = opened.app.querySubObject(QStringLiteral("Documents()"))
                     .querySubObject(QStringLiteral("Add(QVariant)"), {path});
    return opened;
}

// The first sheet of a workbook made from a template of that text.
officeObject openSheet(const QTemporaryDir &dir, const QByteArray &text, officeObject *application = nullptr)
{
    // In the text a tab separates cells and a line break separates rows: "[N]\t[N]\n[N]\tz" fills
    // A1, B1, A2 and B2. The same file is rewritten on a second call, but a new workbook is made
    // from it, so a test can start again from unchanged cells.
    const QString path = writeFile(dir.path(), QStringLiteral("a.xltx"), text);
    const officeObject app = officeObject::create(QStringLiteral("Excel.Application"));
    // Needed by callers that go on through the application, for example to its Selection.
    if (application)
        *application = app;
    return app.querySubObject(QStringLiteral("Workbooks"))
        .querySubObject(QStringLiteral("Add(const QString&)"), {path})
        .querySubObject(QStringLiteral("Worksheets"))
        .querySubObject(QStringLiteral("Item( int )"), {1});
}

// With wrap 0 the search stops at the end of the document, with 1 it goes on from its beginning.
// Replace 0 only finds, 1 replaces the first hit and 2 replaces them all.
QVariantList findArguments(const QString &text, int wrap, const QString &with = QString(), int replace = 0)
{
    // FindText, MatchCase, MatchWholeWord, MatchWildcards, MatchSoundsLike,
    // MatchAllWordForms, Forward, Wrap, Format, ReplaceWith, Replace.
    return {text, false, false, false, false, false, true, wrap, false, with, replace};
}

// The method is called by its full signature, so the eleven parameters here and the eleven values
// from findArguments have to stay in step.
const QString execute = QStringLiteral(
    "Execute2007(const QVariant&,const QVariant&,const QVariant&,const QVariant&,const QVariant&,const QVariant&,"
    "const QVariant&,const QVariant&,const QVariant&,const QVariant&,const QVariant&)");
}

// Qt Test runs the private slots in their order, a _data slot filling the table of the test it is
// named after. Each test builds its own fixture or fakes, so none depends on documents left by
// another; what a test sets on process-wide objects does stay set.
class tst_DocumentDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void filterStep_data();
    void filterStep();
    void localTemplates_data();
    void localTemplates();
    void wordNotAvailable();
    void officeStartStops_data();
    void officeStartStops();
    void remoteCachedTemplate();
    void remoteTemplateRequest_data();
    void remoteTemplateRequest();
    void deliveryStored_data();
    void deliveryStored();
    void deliveryRefused_data();
    void deliveryRefused();
    void emptyDeliveryKeepsCachedFile();
    void paneRecordFirst();
    void paneRecordOfAnotherPathRefused();
    void linkStageAnswers();
    void resultRowsAnswers();
    void refusedRequestAbandons();
    void remoteRecordFetchesPicturesThenFiles();
    void linkRecordRequest();
    void childRegionsThenRecord();
    void mainRegionsThenTotalsAndFinal();
    void finalPassAsksForPickedRecords();
    void writerPreparationStops();
    void finalDayAndMonthMarkers_data();
    void finalDayAndMonthMarkers();
    void resultViewDocument_data();
    void resultViewDocument();
    void linkViewDocument();
    void chosenNameStaysInItsFolder();
    void printDialog_data();
    void printDialog();
    void resultViewIgnoresPrint();
    void progressText();
    void oneDocumentAtATime();

    void wordFindStopAndContinue();
    void wordReplaceCodesAndStableRanges();
    void wordReplacementOver255Fails();
    void wordStoriesAndCell();
    void wordHooks();
    void excelReplaceScope();
    void excelSearchSettingsAndWildcards();
    void excelFindNextWraps();
    void excelInsertCopiedRows();
    void outlookMailItem();
};

// Qt Test calls this once before the other slots. The zeros replace the current timings for the
// whole run, since nothing puts the earlier values back.
void tst_DocumentDriver::initTestCase()
{
    documentTimings::current() = documentTimings{0, 0, 0, 0};
}

// --- the driver

void tst_DocumentDriver::filterStep_data()
{
    // The last column is a count that also serves as a yes or no: a row with 1 expects one reload
    // of the list and one load of its next part.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("panelsEmpty");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("reloads");
    QTest::newRow("link, no panel") << int(documentHost::linkHost) << true << false << 0;
    QTest::newRow("link, no edit") << int(documentHost::linkHost) << false << false << 0;
    QTest::newRow("link, edit pending") << int(documentHost::linkHost) << false << true << 1;
    QTest::newRow("result, edit pending") << int(documentHost::resultHost) << false << true << 1;
    QTest::newRow("balance, no panel") << int(documentHost::balanceHost) << true << false << 0;
    // Here the balance view differs from the link view: with filter fields present it reloads even
    // though nothing was edited.
    QTest::newRow("balance, fields, no edit") << int(documentHost::balanceHost) << false << false << 1;
}

// Choosing a template first applies the filter panels. When that reloads the list, the document
// has to wait for the new rows, and the test checks that it is still started exactly once,
// whichever way was taken.
void tst_DocumentDriver::filterStep()
{
    QFETCH(int, kind);
    QFETCH(bool, panelsEmpty);
    QFETCH(bool, edited);
    QFETCH(int, reloads);
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, kind);
    const QString path = f.writeTemplate(hostOn::formOf(f, kind), QStringLiteral("Offer.dotx"));
    // The panels' state is read while the choice is handled, so it has to be set before the click.
    on.host.panelsEmpty = panelsEmpty;
    on.host.filterEdited = edited;

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());

    QCOMPARE(on.host.reloads, reloads);
    // The filter is applied whenever there are panels, also without an edit. "link, no edit"
    // therefore expects one apply and no reload.
    QCOMPARE(on.host.filterApplies, panelsEmpty ? 0 : 1);
    // One document, from the reloaded list when there was a reload.
    QCOMPARE(on.script.started, QStringList{QStringLiteral("1:") + QDir::toNativeSeparators(path)});
    // A reload brings one further load of the list. The name of the waiting template must be gone
    // after it, or the next load would start the document again.
    QCOMPARE(on.host.loadNexts, reloads);
    QVERIFY(on.host.pendingTemplate.isEmpty());
    if (reloads)
        QCOMPARE(on.host.pendingAfterLoadNext, QStringList{QString()});
}

void tst_DocumentDriver::localTemplates_data()
{
    // Two kinds of refusal are told apart by the message column. A template that is not found is
    // reported, while a file whose suffix has no back end on that host ends without a message,
    // hence the empty text beside -1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("started"); // the back end's kind, -1 none
    QTest::addColumn<QString>("message");
    const int link = documentHost::linkHost;
    const QString notFound = QStringLiteral("Template Offer.dotx not found.");
    QTest::newRow("exact") << link << "Offer.dotx" << "Offer.dotx" << 1 << QString();
    // The file on disk and the chosen name differ in the first letter's case alone. They do not
    // match, so the outcome is the same as for a missing file.
    QTest::newRow("case differs") << link << "offer.dotx" << "Offer.dotx" << -1 << notFound;
    QTest::newRow("missing") << link << QString() << "Offer.dotx" << -1 << notFound;
    QTest::newRow("capital suffix") << link << "INVOICE.DOTX" << "INVOICE.DOTX" << 1 << QString();
    QTest::newRow("dot") << link << "a.dot" << "a.dot" << 1 << QString();
    QTest::newRow("xltm") << link << "a.xltm" << "a.xltm" << 2 << QString();
    QTest::newRow("ott") << link << "a.ott" << "a.ott" << 3 << QString();
    QTest::newRow("ots") << link << "a.ots" << "a.ots" << 4 << QString();
    QTest::newRow("oft") << link << "a.oft" << "a.oft" << 5 << QString();
    // The file exists, so it is the suffix that is turned down: a plain document is no template.
    QTest::newRow("docx is none") << link << "a.docx" << "a.docx" << -1 << QString();
    QTest::newRow("result view has no Writer") << int(documentHost::resultHost) << "a.ott" << "a.ott" << -1
                                               << QString();
    QTest::newRow("balance view Excel") << int(documentHost::balanceHost) << "a.xlt" << "a.xlt" << 2 << QString();
    QTest::newRow("pane Outlook") << int(documentHost::paneHost) << "a.oft" << "a.oft" << 5 << QString();
}

void tst_DocumentDriver::localTemplates()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, chosen);
    QFETCH(int, started);
    QFETCH(QString, message);
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, kind);
    // Without this case formOf would give the balance form for the pane, and the template would be
    // written to a folder the pane does not look in.
    omForm *form = kind == documentHost::paneHost ? nullptr : hostOn::formOf(f, kind);
    // An empty file name in the table means that nothing is written, which is how the missing
    // template is set up.
    const QString path = file.isEmpty() ? QString() : f.writeTemplate(form, file);

    on.host.exportToOfficeClicked(chosen, false, QString());

    const QStringList expected = started == -1 ? QStringList()
                                               : QStringList{QStringLiteral("%1:%2").arg(started).arg(QDir::toNativeSeparators(path))};
    QCOMPARE(on.script.started, expected);
    QCOMPARE(f.list.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A scripted start does not finish anything by itself, so after a successful start the engine
    // stays busy. After a refusal it must be free again at once.
    QCOMPARE(on.engine().busy(), started != -1);
    if (started == -1)
        QVERIFY(!f.list.host.progressShown);
}

void tst_DocumentDriver::wordNotAvailable()
{
    // The program's own back ends on Linux's automation, which has no Word.
    DocumentFixture f;
    // No fake automation is set up in this test, so creating the Word application gives nothing.
    // The engine has to report that and return to rest, with its progress hidden and no
    // application object kept.
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost, hostOn::programBackEnds);
    f.writeTemplate(f.link, QStringLiteral("Offer.dotx"));

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());

    QCOMPARE(f.list.host.messages, QStringList{QStringLiteral("Word is not available on this computer.")});
    QCOMPARE(f.list.host.messageKinds, QList<int>{0});
    QVERIFY(!on.engine().busy());
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(on.engine().state.wordApp.isNull());
    QCOMPARE(officeFake::living(), 0);
}

void tst_DocumentDriver::officeStartStops_data()
{
    // addFailures is how many attempts to open the template fail. Excel gets 2 because it tries a
    // second time: one failure alone would not stop the document.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("addFailures");
    QTest::addColumn<QString>("message"); // %1 the template's path
    QTest::newRow("Word cannot open the template") << "a.dotx" << true << 1 << "Cannot open file\n%1";
    QTest::newRow("no Excel") << "a.xltx" << false << 0 << "Excel is not available on this computer.";
    QTest::newRow("Excel cannot open the template twice") << "a.xltx" << true << 2 << QString();
    QTest::newRow("no Outlook") << "a.oft" << false << 0 << "Outlook is not available on this computer.";
    QTest::newRow("Outlook makes no item") << "a.oft" << true << 1 << QString();
    // The programs count as available here, but none of the three fakes is a Writer, so the start
    // fails before anything runs and nothing has to be quit.
    QTest::newRow("no office suite bridge") << "a.ott" << true << 0 << "Writer is not available on this computer.";
}

// Runs the program's own back ends on the fakes and lets the start fail at different points.
// Wherever it fails, the engine must be free, the progress hidden and every automation object
// released.
void tst_DocumentDriver::officeStartStops()
{
    QFETCH(QString, file);
    QFETCH(bool, available);
    QFETCH(int, addFailures);
    QFETCH(QString, message);
    DocumentFixture f;
    QVERIFY(f.build());
    fakeAutomation automation;
    fakeWord word(automation);
    fakeExcel excel(automation);
    fakeOutlook outlook(automation);
    // The three programs get the same settings. Which of them is used depends on the template's
    // suffix, so a row need not name its program.
    for (officeProgram *program : std::initializer_list<officeProgram *>{&word, &excel, &outlook}) {
        program->available = available;
        program->hooks.addFailures = addFailures;
    }
    hostOn on(f, documentHost::linkHost, hostOn::programBackEnds);
    const QString path = f.writeTemplate(f.link, file);

    on.host.exportToOfficeClicked(file, false, QString());

    // Only one of the texts has a place for the path. Calling arg on a text without a place marker
    // would make Qt print a warning.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(QDir::toNativeSeparators(path));
    QCOMPARE(f.list.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!on.engine().busy());
    QVERIFY(!f.list.host.progressShown);
    // The program started is quit again and nothing of it is left.
    QCOMPARE(officeFake::living(), 0);
    // A program has to be quit only if it was started and then failed: available with at least one
    // failure. When it was not available there is nothing to quit, and the .ott row starts none of
    // the three.
    QCOMPARE(word.quit || excel.quit || outlook.quit, available && addFailures > 0);
}

// In a remote project a template already in the local folder is used without asking for it. The
// file is dated back to 2001 to show that its age plays no part: no request is sent and Writer's
// back end starts from the old copy.
void tst_DocumentDriver::remoteCachedTemplate()
{
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    const QString path = f.writeTemplate(f.link, QStringLiteral("Offer.ott"), "old", QStringLiteral("Sub"));
    QVERIFY(usefulFunctions::setFileTime(path, QDateTime(QDate(2001, 1, 1), QTime(0, 0))));

    on.host.exportToOfficeClicked(QStringLiteral("Offer.ott"), false, QStringLiteral("Sub"));

    QCOMPARE(road.pending(), 0);
    QVERIFY(f.list.host.sentPayloads(Enums::RC_TemplateFile).isEmpty());
    QCOMPARE(on.script.started, QStringList{QStringLiteral("3:") + QDir::toNativeSeparators(path)});
}

void tst_DocumentDriver::remoteTemplateRequest_data()
{
    // The payload's parts are separated by "||;" and end with the template's name and the row's
    // text. The second part is the sub-folder, and of these hosts only the link view fills it; the
    // pane and the result view leave it empty although "Sub" was chosen.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("subDir");
    QTest::addColumn<QString>("payload");
    QTest::newRow("link view") << int(documentHost::linkHost) << "Sub" << "7||;Sub||;Offer.ott||;Ann";
    QTest::newRow("object pane") << int(documentHost::paneHost) << "Sub" << "12||;||;Offer.ott||;Ann";
    QTest::newRow("result view") << int(documentHost::resultHost) << "Sub" << "6||;||;Offer.ott||;Ann";
}

// No template is written in this test, so the engine has to ask for it. The request is taken off
// the road and left unanswered, which shows the waiting state: progress visible, no back end
// started, the phase still loading the template.
void tst_DocumentDriver::remoteTemplateRequest()
{
    QFETCH(int, kind);
    QFETCH(QString, subDir);
    QFETCH(QString, payload);
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, kind, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;

    on.host.exportToOfficeClicked(QStringLiteral("Offer.ott"), false, subDir);

    Enums::RCode code;
    QByteArray sent;
    // Taking the request does not answer it. The checks that follow would see a started document
    // if an answer had come.
    QVERIFY(road.takeNext(&code, &sent));
    QCOMPARE(int(code), int(Enums::RC_TemplateFile));
    QCOMPARE(sent, payload.toUtf8());
    QVERIFY(f.list.host.progressShown);
    QCOMPARE(f.list.host.progressTexts.last(), QStringLiteral("Loading template..."));
    QVERIFY(on.script.started.isEmpty());
    QCOMPARE(on.engine().currentPhase(), documentDriver::loadingTemplate);
}

void tst_DocumentDriver::deliveryStored_data()
{
    // An answer has the form folder:name|||time|||content. The time is written as yyyyMMddHHmmss,
    // and the part before the colon may be empty, which means the form's own folder.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("subDir"); // where the file goes
    QTest::newRow("link view, sub-folder")
        << int(documentHost::linkHost) << QByteArray("Sub:Offer.ott|||20240131235959|||<bytes>") << "Sub";
    QTest::newRow("link view, form folder")
        << int(documentHost::linkHost) << QByteArray(":Offer.ott|||20240131235959|||<bytes>") << QString();
    QTest::newRow("result view ignores the sub-folder")
        << int(documentHost::resultHost) << QByteArray("Sub:Offer.ott|||20240131235959|||<bytes>") << QString();
}

// Checks the whole path of a delivered template: it is written to the right folder with the time
// it was sent with, and the document is then started from that file.
void tst_DocumentDriver::deliveryStored()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, answer);
    QFETCH(QString, subDir);
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, kind, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    // A Writer template: the result view has none, so it takes an Excel one.
    const bool result = kind == documentHost::resultHost;
    const QString name = result ? QStringLiteral("Offer.xlt") : QStringLiteral("Offer.ott");
    // The table is written for .ott. For the result view the name in the answer has to change
    // along with the chosen one, because an answer that names another template is refused.
    answer.replace("Offer.ott", name.toUtf8());
    // The request names no sub-folder while one answer names "Sub". For the link view the folder
    // is thus taken from the answer.
    on.host.exportToOfficeClicked(name, false, QString());
    // Drops the request without an answer while the engine goes on waiting, so that the next line
    // can push the answer of this row.
    QVERIFY(road.loseNext());

    road.push(Enums::RC_TemplateFile, answer);

    const QString path = QDir(f.templateFolder(hostOn::formOf(f, kind), subDir)).filePath(name);
    QCOMPARE(readAll(path), QByteArray("<bytes>"));
    // The time in the answer becomes the file's own: 20240131235959 is the last second of 31
    // January 2024.
    QCOMPARE(QFileInfo(path).lastModified(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    // The recorded kind follows from the name used, 2 for Offer.xlt and 3 for Offer.ott.
    QCOMPARE(on.script.started, QStringList{QStringLiteral("%1:%2").arg(result ? 2 : 3).arg(QDir::toNativeSeparators(path))});
    // No other file was written.
    QCOMPARE(filesBelow(f.templateFolder(hostOn::formOf(f, kind))), QStringList{path});
}

void tst_DocumentDriver::deliveryRefused_data()
{
    // Each answer breaks one rule of the form folder:name|||time|||content and keeps the others,
    // so a row that fails points to the rule that no longer holds.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("answer");
    // Holds both separators around the time. A row adds the folder and name before it and the
    // content behind it, and the last row adds no content.
    const QByteArray time = "|||20240131235959|||";
    QTest::newRow("two colons") << "Offer.ott" << QByteArray("a:b:Offer.ott" + time + "x");
    QTest::newRow("no colon") << "Offer.ott" << QByteArray("Offer.ott" + time + "x");
    QTest::newRow("no separator") << "Offer.ott" << QByteArray("Sub:Offer.ott");
    QTest::newRow("no second separator") << "Offer.ott" << QByteArray("Sub:Offer.ott|||20240131235959");
    QTest::newRow("parent folder") << "Offer.ott" << QByteArray("..:Offer.ott" + time + "x");
    QTest::newRow("path in the name") << "Offer.ott" << QByteArray("Sub:../x.ott" + time + "x");
    QTest::newRow("another name") << "Offer.ott" << QByteArray("Sub:Other.ott" + time + "x");
    // Chosen and delivered names agree here, so the suffix is the sole reason for refusing it.
    QTest::newRow("no template") << "Offer.sh" << QByteArray("Sub:Offer.sh" + time + "x");
    QTest::newRow("empty content") << "Offer.ott" << QByteArray("Sub:Offer.ott" + time);
}

// A refused answer must leave no trace on the disk and end the wait. The engine gives up quietly:
// progress hidden, not busy, and no message.
void tst_DocumentDriver::deliveryRefused()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, answer);
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    // Taken over the whole project folder and before the choice, so that a file written to a wrong
    // place, such as a parent folder, would show up as well.
    const QStringList before = filesBelow(f.list.project.folder());
    on.host.exportToOfficeClicked(chosen, false, QString());
    QVERIFY(road.loseNext());

    road.push(Enums::RC_TemplateFile, answer);

    QCOMPARE(filesBelow(f.list.project.folder()), before);
    // The sub-folder named in the answer must not even be created, which a comparison of files
    // alone would not notice.
    QVERIFY(!QDir(f.templateFolder(f.link, QStringLiteral("Sub"))).exists());
    QVERIFY(on.script.started.isEmpty());
    QVERIFY(!f.list.host.progressShown);
    QVERIFY(!on.engine().busy());
    QVERIFY(f.list.host.messages.isEmpty());
}

// An answer without content must not overwrite a copy that is already there. The copy lies in
// "Sub" and the choice names the form folder, so the engine finds nothing and sends a request, and
// the answer then points at the existing file.
void tst_DocumentDriver::emptyDeliveryKeepsCachedFile()
{
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    const QString cached = f.writeTemplate(f.link, QStringLiteral("Offer.ott"), "old", QStringLiteral("Sub"));
    // Asked for in the form folder, delivered for the sub-folder's copy.
    on.host.exportToOfficeClicked(QStringLiteral("Offer.ott"), false, QString());
    QVERIFY(road.loseNext());

    road.push(Enums::RC_TemplateFile, "Sub:Offer.ott|||20240131235959|||");

    QCOMPARE(readAll(cached), QByteArray("old"));
    // Without content there is no document either, although a usable file of that name exists in
    // the sub-folder.
    QVERIFY(on.script.started.isEmpty());
    // An answer that comes when none is awaited writes nothing either.
    road.push(Enums::RC_TemplateFile, "Sub:Offer.ott|||20240131235959|||new");
    QCOMPARE(readAll(cached), QByteArray("old"));
    QVERIFY(on.script.started.isEmpty());
}

void tst_DocumentDriver::paneRecordFirst()
{
    // The object pane asks for its record before the back end starts; the
    // answer comes later in a remote project.
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::paneHost, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    // The pane has no form, so its template is written for a null one.
    const QString path = f.writeTemplate(nullptr, QStringLiteral("Offer.dotx"));

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());

    QVERIFY(on.script.started.isEmpty());
    const QStringList sent = f.list.host.sentPayloads(Enums::RC_DocRecord);
    QCOMPARE(sent.size(), 1);
    const QStringList parts = sent.first().split(QStringLiteral("||;"));
    // The request starts with the object's number, the record's id and the template's path. The
    // path is sent along so that the answer can be matched with it.
    QCOMPARE(parts.mid(0, 3), (QStringList{"12", QString::number(f.orderId), QDir::toNativeSeparators(path)}));
    // The fourth part lists the wanted columns; 12||+3 is field 3 of object 12, whose value fills
    // the marker [F3] below.
    QVERIFY(parts.value(3).contains(QStringLiteral("12||+3")));
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(road.takeNext(&code, &payload));
    // The answer repeats the path and then gives column index and value: 0||,Ann puts "Ann" in
    // column 0. Only then is the back end started, with the record's values already in the state.
    road.push(Enums::RC_DocRecord, (QDir::toNativeSeparators(path) + "||;0||,Ann").toUtf8());
    QCOMPARE(on.script.started, QStringList{QStringLiteral("1:") + QDir::toNativeSeparators(path)});
    QCOMPARE(on.engine().state.recordValues.value(QStringLiteral("[F3]")), QStringLiteral("Ann"));
}

// Both answers here are refused before the back end starts, and each leaves the engine free.
void tst_DocumentDriver::paneRecordOfAnotherPathRefused()
{
    // An answer naming another file than the template asked for makes no
    // document: the office program would open the peer's choice.
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::paneHost, hostOn::scripted | hostOn::remote);
    RemoteSimRoad &road = *on.road;
    f.writeTemplate(nullptr, QStringLiteral("Offer.dotx"));
    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(road.takeNext(&code, &payload));
    road.push(Enums::RC_DocRecord, "/elsewhere/other.dotx||;0||,Ann");
    QVERIFY(on.script.started.isEmpty());
    QVERIFY(!on.engine().busy());
    // Fewer than two parts is no record either.
    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
    // A new request on the road also shows that the first refusal left the engine ready for
    // another choice.
    QVERIFY(road.takeNext(&code, &payload));
    road.push(Enums::RC_DocRecord, "||;||;");
    QVERIFY(on.script.started.isEmpty());
    QVERIFY(!on.engine().busy());
}

void tst_DocumentDriver::chosenNameStaysInItsFolder()
{
    // A cached copy is looked for under the name as chosen: one that climbs
    // out of the template folder is refused before any look-up or request.
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost, hostOn::scripted | hostOn::remote);
    // A file of that name really exists in the project folder, so the choice is not turned down
    // merely because there is nothing to find.
    writeFile(f.list.project.folder(), QStringLiteral("x.dotx"), "outside");

    // The two calls climb out in different ways, one through the name and one through the
    // sub-folder. Neither may start a document, send a request or leave the engine busy.
    on.host.exportToOfficeClicked(QStringLiteral("../x.dotx"), false, QString());
    on.host.exportToOfficeClicked(QStringLiteral("x.dotx"), false, QStringLiteral(".."));

    QVERIFY(on.script.started.isEmpty());
    QCOMPARE(on.road->pending(), 0);
    QVERIFY(!on.engine().busy());
}

void tst_DocumentDriver::printDialog_data()
{
    // The stored pages start at 1 and 1. Cancelling and printing all pages leave them so, and a
    // range of 0 to 0 is stored as 1 to 1 too, so no page 0 reaches the back end.
    QTest::addColumn<int>("range"); // -1 cancel, 0 all pages, 1 page range
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("storedFrom");
    QTest::addColumn<int>("storedTo");
    QTest::newRow("cancel") << -1 << 0 << 0 << 1 << 1;
    QTest::newRow("pages 0-0") << 1 << 0 << 0 << 1 << 1;
    QTest::newRow("pages 2-5") << 1 << 2 << 5 << 2 << 5;
    QTest::newRow("all pages") << 0 << 0 << 0 << 1 << 1;
}

// Printing shows the dialog before the document is started. Cancelling it has to stop the
// document, and accepting it has to put the chosen pages in the engine's state.
void tst_DocumentDriver::printDialog()
{
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, storedFrom);
    QFETCH(int, storedTo);
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.printerDialogOn = true;
    hostOn on(f, documentHost::linkHost);
    f.writeTemplate(f.link, QStringLiteral("Offer.dotx"));
    ScriptedInteraction seam;
    // The answer has to be laid down before the click, because the dialog is opened and closed
    // within that call.
    if (range < 0) {
        seam.expectDialog(QDialog::Rejected);
    } else {
        // Runs on the open dialog in place of a user. Any other dialog is rejected, and the row
        // then fails because no document is started.
        seam.expectDialog([=](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->setPrintRange(range ? QAbstractPrintDialog::PageRange : QAbstractPrintDialog::AllPages);
            print->setFromTo(from, to);
            return int(QDialog::Accepted);
        });
    }

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), true, QString());

    QCOMPARE(seam.dialogs().size(), 1);
    QCOMPARE(seam.dialogs().first().objectName, QStringLiteral("printDialog"));
    QCOMPARE(on.script.started.size(), range < 0 ? 0 : 1);
    QVERIFY(!on.engine().busy() || range >= 0);
    QCOMPARE(on.engine().state.printFromPage, storedFrom);
    QCOMPARE(on.engine().state.printToPage, storedTo);
    // The flag goes false for a page range alone. After cancelling it still holds true, as it does
    // when all pages are chosen.
    QCOMPARE(on.engine().state.printAllPages, range != 1);
}

// The print request is dropped for the result view: no dialog appears although the printer dialog
// is switched on, and the document is made as if it had been chosen without printing.
void tst_DocumentDriver::resultViewIgnoresPrint()
{
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.printerDialogOn = true;
    hostOn on(f, documentHost::resultHost);
    f.writeTemplate(f.result, QStringLiteral("Offer.dotx"));
    ScriptedInteraction seam; // any dialog would fail the test

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), true, QString());

    QVERIFY(seam.dialogs().isEmpty());
    QCOMPARE(on.script.started.size(), 1);
    QVERIFY(!on.engine().state.printOrSend);
}

// Checks when the progress text appears and how it is filled in. Starting the progress shows
// nothing by itself; the text comes from a timer, so it needs a moment in which events are
// handled.
void tst_DocumentDriver::progressText()
{
    DocumentFixture f;
    QVERIFY(f.build());
    hostOn on(f, documentHost::linkHost);
    // The first value contains a place marker on purpose. Filled in one after another, "50%2"
    // would take the record number and give "503: record 3 of 10"; all values have to go in
    // together to keep it as written.
    const QString expected = QStringLiteral("Creating document (50%2: record 3 of 10)");

    on.engine().startProgress(QStringLiteral("Creating document (%1: record %2 of %3)"), QStringLiteral("50%2"), 3, 10);
    QVERIFY(!f.list.host.progressTexts.contains(expected));
    // The timer runs only when the back end lets events run.
    f.list.host.onEndProgress = [] { QCoreApplication::processEvents(); };
    // Runs the hook set above, which handles the pending events and so gives the timer its turn.
    f.list.host.endProgress();
    QCOMPARE(f.list.host.progressTexts.value(f.list.host.progressTexts.size() - 1), expected);

    // Changes the record number alone. The format, the first value and the total stay as
    // startProgress set them.
    on.engine().setProgressCurrent(4);
    f.list.host.endProgress();
    QCOMPARE(f.list.host.progressTexts.last(), QStringLiteral("Creating document (50%2: record 4 of 10)"));
    on.engine().stopProgress();
    // Counted after the stop, so a timer that still ran would add a text at the next handling of
    // events.
    const int texts = f.list.host.progressTexts.size();
    f.list.host.endProgress();
    QCOMPARE(f.list.host.progressTexts.size(), texts);

    // The object pane has no timed progress.
    hostOn pane(f, documentHost::paneHost);
    pane.engine().startProgress(QStringLiteral("%1 %2 %3"), QStringLiteral("a"), 1, 2);
    QVERIFY(!pane.engine().progressTimer.isActive());

    QCOMPARE(documentDriver::listProgressFormat(),
             QStringLiteral("Creating document (%1: record %2 of %3)\nCLIPBOARD IS USED. DO NOT COPY/PASTE!"));
}

// Follows one engine through a whole life: waiting for a template, with a document open,
// abandoned, and used again. A choice made in the first two states must change nothing.
void tst_DocumentDriver::oneDocumentAtATime()
{
    DocumentFixture f;
    QVERIFY(f.build());
    fakeAutomation automation;
    fakeWord word(automation);
    // Remote without the script, so the program's own Word back end works on the fake Word.
    hostOn on(f, documentHost::linkHost, hostOn::remote);
    RemoteSimRoad &road = *on.road;
    const QString barcodes = TemplateImages::barcodeFolder();
    QVERIFY(!barcodes.isEmpty());
    const QString userFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("_resource"));
    const QString userFile = writeFile(userFolder, QStringLiteral("barcode_x.png"), "user's");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // Three pictures with like names: two in the barcode folder, of which one will belong to the
    // document, and one in a folder beside the program. Abandoning may delete the document's own
    // and neither of the others.
    const QString mine = TemplateImages::saveBarcode(picture, QStringLiteral("barcode_100.png"));
    const QString notMine = TemplateImages::saveBarcode(picture, QStringLiteral("barcode_200.png"));
    QVERIFY(!mine.isEmpty() && !notMine.isEmpty() && !userFile.isEmpty());

    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
    QCOMPARE(road.pending(), 1);
    // A second choice while the template is awaited is ignored.
    on.host.exportToOfficeClicked(QStringLiteral("Other.dotx"), false, QString());
    QCOMPARE(road.pending(), 1);
    QVERIFY(road.loseNext());
    // The delivered bytes become the fake document's text, so the document opens from the file
    // just stored. The colon with nothing before it puts it in the form's own folder.
    road.push(Enums::RC_TemplateFile, ":Offer.dotx|||20240131235959|||Dear [Name]");
    QCOMPARE(word.documents.size(), 1);
    QCOMPARE(word.mainText(), QStringLiteral("Dear [Name]"));
    QVERIFY(on.engine().busy());
    // Being listed in the state is what makes a picture the document's own and has it deleted at
    // the end. The second barcode is never listed and has to survive.
    on.engine().state.pictures.insert(QStringLiteral("[Code]"), mine);
    // The document is open by now. This choice must not open a second one.
    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
    QCOMPARE(word.documents.size(), 1);

    on.engine().abandon();

    QCOMPARE(officeFake::living(), 0);
    QVERIFY(word.quit);
    // Marked as saved before Word is quit, since Word asks about changes in a document that is
    // not.
    QVERIFY(word.document()->saved);
    QVERIFY(!QFile::exists(mine));
    QVERIFY(QFile::exists(notMine));
    QVERIFY(QFile::exists(userFile));
    QVERIFY(!on.engine().busy());
    QVERIFY(!f.list.host.progressShown);
    // A new choice works, from the copy delivered before: Word goes on to
    // ask for the record, and no template is asked for.
    Enums::RCode code;
    QByteArray payload;
    // Requests left over from the abandoned document are emptied out first, so that what is taken
    // next can come only from the new choice.
    while (road.takeNext(&code, &payload)) {
    }
    on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
    QVERIFY(road.takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_DocRecord);
    QCOMPARE(road.pending(), 0);
    QCOMPARE(word.documents.size(), 2);
    // The second document is open as well and has to be given up before the count of living
    // objects is checked.
    on.engine().abandon();
    QCOMPARE(officeFake::living(), 0);
    // These two files lie outside the fixture's folders, and abandoning rightly spares them, so
    // the test removes them itself.
    QFile::remove(userFile);
    QFile::remove(notMine);
}

// --- the office models

void tst_DocumentDriver::wordFindStopAndContinue()
{
    // In "Dear [Name], bye" the marker covers positions 5 to 11 and "bye" starts at 13. The search
    // begins at 12, behind the marker, so the wrap setting alone decides whether it is found.
    fakeAutomation automation;
    fakeWord word(automation);
    QTemporaryDir dir;
    const officeObject doc = openWord(dir, "Dear [Name], bye").doc;
    QVERIFY(!doc.isNull());
    // A range behind the only marker.
    const officeObject range = doc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {12, 12});
    const officeObject find = range.querySubObject(QStringLiteral("Find"));

    // Wrap 0 stops at the end of the text, so nothing is found. The same search with wrap 1 starts
    // over at the beginning and finds the marker.
    QVERIFY(!find.dynamicCall(execute, findArguments(QStringLiteral("[Name]"), 0)).toBool());
    QVERIFY(!find.property(QStringLiteral("Found")).toBool());
    QVERIFY(find.dynamicCall(execute, findArguments(QStringLiteral("[Name]"), 1)).toBool());
    // The range narrowed to the hit.
    QCOMPARE(range.property(QStringLiteral("Start")).toInt(), 5);
    QCOMPARE(range.property(QStringLiteral("End")).toInt(), 11);
    QCOMPARE(range.property(QStringLiteral("Text")).toString(), QStringLiteral("[Name]"));

    // The property form of a search: Text, Wrap, then Execute().
    const officeObject content = doc.querySubObject(QStringLiteral("Content"));
    const officeObject byProperties = content.querySubObject(QStringLiteral("Find"));
    byProperties.setProperty(QStringLiteral("Text"), QStringLiteral("bye"));
    byProperties.setProperty(QStringLiteral("Wrap"), 0);
    QVERIFY(byProperties.dynamicCall(QStringLiteral("Execute()")).toBool());
    // The search moved the start of the content range itself to the hit, as happened with the
    // range above.
    QCOMPARE(content.property(QStringLiteral("Start")).toInt(), 13);
}

void tst_DocumentDriver::wordReplaceCodesAndStableRanges()
{
    // Word's replacement codes: ^c stands for the clipboard's content and ^p for a paragraph mark,
    // which the model keeps as \r. Each six-character "[Name]" thus becomes the eight characters
    // "Ann Lee\r".
    fakeAutomation automation;
    fakeWord word(automation);
    QTemporaryDir dir;
    const wordOpened opened = openWord(dir, "Dear [Name],\nbye [Name]");
    const officeObject &app = opened.app;
    const officeObject &doc = opened.doc;
    // Positions 13 to 16 lie behind the first marker, so replacing it moves the word by two, to 15
    // to 18. The range has to move with it.
    const officeObject bye = doc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {13, 16});
    QCOMPARE(bye.property(QStringLiteral("Text")).toString(), QStringLiteral("bye"));
    // The clipboard is filled before the search runs, because ^c reads it at that moment.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ann Lee"));

    const officeObject selection = app.querySubObject(QStringLiteral("Selection"));
    const officeObject find = selection.querySubObject(QStringLiteral("Find"));
    QVERIFY(find.dynamicCall(execute, findArguments(QStringLiteral("[Name]"), 1, QStringLiteral("^c^p"), 2)).toBool());

    QCOMPARE(word.mainText(), QStringLiteral("Dear Ann Lee\r,\rbye Ann Lee\r"));
    // The range still covers its word after the text before it grew.
    QCOMPARE(bye.property(QStringLiteral("Text")).toString(), QStringLiteral("bye"));

    // Replace one: only the first hit from the range on.
    const officeObject start = doc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {0, 0});
    const officeObject once = start.querySubObject(QStringLiteral("Find"));
    QVERIFY(once.dynamicCall(execute, findArguments(QStringLiteral("Ann"), 0, QStringLiteral("Bo"), 1)).toBool());
    QCOMPARE(word.mainText(), QStringLiteral("Dear Bo Lee\r,\rbye Ann Lee\r"));
    // After replacing a single hit the range stands on the new text, although it started out empty
    // at position 0.
    QCOMPARE(start.property(QStringLiteral("Text")).toString(), QStringLiteral("Bo"));
}

void tst_DocumentDriver::wordReplacementOver255Fails()
{
    // The limit is tested from both sides: 256 characters fail and leave the text unchanged, 255
    // go in. A back end with longer values therefore has to bring them in some other way.
    fakeAutomation automation;
    fakeWord word(automation);
    QTemporaryDir dir;
    const officeObject doc = openWord(dir, "[Long]").doc;
    const officeObject find = doc.querySubObject(QStringLiteral("Content")).querySubObject(QStringLiteral("Find"));

    find.dynamicCall(execute, findArguments(QStringLiteral("[Long]"), 1, QString(256, QLatin1Char('x')), 2));
    // A failed automation call has a negative result code. It is checked directly, as a false
    // return alone could also mean that nothing was found.
    QVERIFY(find.lastResult() < 0);
    QCOMPARE(word.mainText(), QStringLiteral("[Long]"));
    QVERIFY(find.dynamicCall(execute, findArguments(QStringLiteral("[Long]"), 1, QString(255, QLatin1Char('x')), 2)).toBool());
    QCOMPARE(word.mainText(), QString(255, QLatin1Char('x')));
}

void tst_DocumentDriver::wordStoriesAndCell()
{
    fakeAutomation automation;
    fakeWord word(automation);
    // Number 7 is the page header's story in Word. Stories and tables are laid down before the
    // document is made, as they are part of what it is made from.
    word.templateStories.insert(7, QStringLiteral("Head [Name]"));
    word.templateTables << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}};
    QTemporaryDir dir;
    const wordOpened opened = openWord(dir, "Body");
    const officeObject &app = opened.app;
    const officeObject &doc = opened.doc;

    const officeObject header = doc.querySubObject(QStringLiteral("StoryRanges(QVariant)"), {7});
    QCOMPARE(header.property(QStringLiteral("Text")).toString(), QStringLiteral("Head [Name]"));
    // There is one header, so the chain of stories ends here with a null object. A story the
    // document does not have gives null too, and callers walking the stories stop on that.
    QVERIFY(header.querySubObject(QStringLiteral("NextStoryRange()")).isNull());
    QVERIFY(doc.querySubObject(QStringLiteral("StoryRanges(QVariant)"), {5}).isNull());

    // Below a one-row table's last row a cell adds the rows up to it.
    const officeObject table = doc.querySubObject(QStringLiteral("Tables")).querySubObject(QStringLiteral("Item(QVariant)"), {1});
    // Counted from 1. The table has one row, and asking for row 3 makes it three rows long; the
    // data read below counts from 0, so the new text is in row 2, column 0.
    const officeObject cell = table.querySubObject(QStringLiteral("Cell(QVariant,QVariant)"), {3, 1});
    QVERIFY(!cell.isNull());
    cell.querySubObject(QStringLiteral("Range")).setProperty(QStringLiteral("Text"), QStringLiteral("c"));
    const wordTable &data = *word.document()->tables.first();
    QCOMPARE(data.rows.size(), 3);
    QCOMPARE(data.rows.at(2).at(0)->text, QStringLiteral("c"));
    QCOMPARE(data.rows.at(0).at(1)->text, QStringLiteral("b"));
    // Only rows are added. A column beyond the last one gives a null cell.
    QVERIFY(table.querySubObject(QStringLiteral("Cell(QVariant,QVariant)"), {1, 3}).isNull());

    // A macro the template lacks fails and leaves the document usable.
    app.dynamicCall(QStringLiteral("Run(QString)"), {QStringLiteral("veko")});
    QVERIFY(app.lastResult() < 0);
    QCOMPARE(doc.querySubObject(QStringLiteral("Content")).property(QStringLiteral("Text")).toString(), QStringLiteral("Body"));
}

void tst_DocumentDriver::wordHooks()
{
    // Checks the switches with which other tests make the fake Word fail, so that a failure in a
    // driver test can be laid to the driver and not to the fake.
    fakeAutomation automation;
    fakeWord word(automation);
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), QStringLiteral("a.dotx"), "row");

    word.available = false;
    QVERIFY(officeObject::create(QStringLiteral("Word.Application")).isNull());
    word.available = true;
    const officeObject app = officeObject::create(QStringLiteral("Word.Application"));
    QVERIFY(!app.isNull());

    // The count runs down with each attempt: the first document fails and the second, made by the
    // same call, succeeds.
    word.hooks.addFailures = 1;
    const officeObject documents = app.querySubObject(QStringLiteral("Documents()"));
    QVERIFY(documents.querySubObject(QStringLiteral("Add(QVariant)"), {path}).isNull());
    const officeObject doc = documents.querySubObject(QStringLiteral("Add(QVariant)"), {path});
    QVERIFY(!doc.isNull());

    word.hooks.nullMembers << QStringLiteral("Selection");
    QVERIFY(app.querySubObject(QStringLiteral("Selection")).isNull());
    word.hooks.nullMembers.clear();

    // Copy and paste go through the real clipboard; after the second paste
    // another program writes it.
    word.hooks.intrudeAfterPaste = 2;
    const officeObject content = doc.querySubObject(QStringLiteral("Content"));
    content.dynamicCall(QStringLiteral("Copy()"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("row"));
    // An empty range behind the three letters of "row", so both pastes add to the end of the text.
    const officeObject end = doc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {3, 3});
    end.dynamicCall(QStringLiteral("Paste()"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("row"));
    end.dynamicCall(QStringLiteral("Paste()"));
    QCOMPARE(word.mainText(), QStringLiteral("rowrowrow"));
    // The second paste still gets "row", as the text shows; the other program's writing comes
    // right after it. A back end that pastes once more would get the wrong text.
    QCOMPARE(QGuiApplication::clipboard()->text(), word.hooks.intruderText);
    QVERIFY(automation.calls().contains(QStringLiteral("create Word.Application")));
}

void tst_DocumentDriver::excelReplaceScope()
{
    fakeAutomation automation;
    fakeExcel excel(automation);
    QTemporaryDir dir;
    // Makes a new workbook on each call, so every check starts with the markers in place. The
    // sheet text read afterwards is that of the latest workbook.
    const auto sheetOf = [&]() { return openSheet(dir, "[N]\t[N]\n[N]\tz"); };
    // In Excel's order: the text sought, its replacement, 2 for a match within a cell, 1 for
    // searching by rows, and case ignored.
    const QVariantList replace{QStringLiteral("[N]"), QStringLiteral("v"), 2, 1, false};

    // One cell stands for the whole sheet.
    sheetOf().querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")})
        .dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)"), replace);
    // The call was made on A1, yet B1 and A2 are replaced too. Code that means a single cell
    // cannot rely on Replace staying in it.
    QCOMPARE(excel.sheetText(1), (QStringList{QStringLiteral("v\tv"), QStringLiteral("v\tz")}));
    // A block of several cells covers itself only.
    sheetOf().querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1:B1")})
        .dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)"), replace);
    QCOMPARE(excel.sheetText(1), (QStringList{QStringLiteral("v\tv"), QStringLiteral("[N]\tz")}));
    // At most 255 characters of replacement.
    const officeObject cell = sheetOf().querySubObject(QStringLiteral("Range(const QVariant&)"), {QStringLiteral("A1")});
    cell.dynamicCall(QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)"),
                     {QStringLiteral("[N]"), QString(256, QLatin1Char('x')), 2, 1, false});
    // 256 characters are one too many: the call fails and the cells keep their markers.
    QVERIFY(cell.lastResult() < 0);
    QCOMPARE(excel.sheetText(1).first(), QStringLiteral("[N]\t[N]"));
}

void tst_DocumentDriver::excelSearchSettingsAndWildcards()
{
    fakeAutomation automation;
    fakeExcel excel(automation);
    QTemporaryDir dir;
    // A1 holds "[N]x", B1 "[N]", A2 "a*b" and B2 "axb". The first row tells whole from partial
    // matches, the second a literal star from a wildcard.
    const officeObject sheet = openSheet(dir, "[N]x\t[N]\na*b\taxb");
    const officeObject all = sheet.querySubObject(QStringLiteral("Cells()"));
    const QString replace = QStringLiteral("Replace(QVariant, QVariant, QVariant, QVariant, QVariant)");

    // LookAt whole, then a Replace that does not pass it: still whole.
    all.dynamicCall(replace, {QStringLiteral("[N]"), QStringLiteral("v"), 1, 1, false});
    QCOMPARE(excel.sheetText(1).first(), QStringLiteral("[N]x\tv"));
    all.dynamicCall(QStringLiteral("Replace(QVariant, QVariant)"), {QStringLiteral("[N]x"), QStringLiteral("w")});
    QCOMPARE(excel.sheetText(1).first(), QStringLiteral("w\tv"));
    // Read from the setting itself, since the cells would show the same text after a partial
    // match. Excel keeps the last setting for later calls that leave it out, so a back end has to
    // pass it when it matters.
    QCOMPARE(excel.lookAt, 1);

    // "~*" is the star itself; "*" any run.
    const officeObject star = all.querySubObject(QStringLiteral("Find(QVariant, QVariant, QVariant, QVariant)"),
                                                 {QStringLiteral("a~*b"), QVariant(), -4163, 1});
    // Row 2, column 1 is A2, the cell with a real star. Without the tilde "axb" would match as
    // well.
    QCOMPARE(star.property(QStringLiteral("Row")).toInt(), 2);
    QCOMPARE(star.property(QStringLiteral("Column")).toInt(), 1);
    // Continues behind the cell found before, given as the second argument, and so reaches B2.
    const officeObject run = all.querySubObject(QStringLiteral("Find(QVariant, QVariant)"), {QStringLiteral("a*b"), star.asVariant()});
    QCOMPARE(run.property(QStringLiteral("Column")).toInt(), 2);
}

void tst_DocumentDriver::excelFindNextWraps()
{
    fakeAutomation automation;
    fakeExcel excel(automation);
    QTemporaryDir dir;
    // The letter stands in A1, B2 and A3. Without a starting cell the search begins behind the
    // first cell, so A1 is found last.
    const officeObject all = openSheet(dir, "k\t\n\tk\nk").querySubObject(QStringLiteral("UsedRange()"));

    const officeObject first = all.querySubObject(QStringLiteral("Find(QVariant)"), {QStringLiteral("k")});
    QVERIFY(!first.isNull());
    QStringList seen;
    officeObject hit = first;
    // FindNext starts over at the end and does not return null while there is a hit, so the loop
    // has to stop at a place it has seen. The limit of five keeps the test finite if no place ever
    // repeats.
    for (int i = 0; i < 5 && !hit.isNull(); ++i) {
        const QString place = QStringLiteral("%1,%2").arg(hit.property(QStringLiteral("Row")).toInt())
                                  .arg(hit.property(QStringLiteral("Column")).toInt());
        if (seen.contains(place))
            break;
        seen << place;
        hit = all.querySubObject(QStringLiteral("FindNext(QVariant)"), {hit.asVariant()});
    }
    // Behind the first cell, by rows, and back to the first hit.
    QCOMPARE(seen, (QStringList{"2,2", "3,1", "1,1"}));
}

void tst_DocumentDriver::excelInsertCopiedRows()
{
    fakeAutomation automation;
    fakeExcel excel(automation);
    QTemporaryDir dir;
    // Kept because the insertion below goes through the application's Selection.
    officeObject app;
    const officeObject sheet = openSheet(dir, "head\nrow [N]\t1\nfoot", &app);

    // Copying a row puts its cells on the clipboard, separated by tabs. The insertion takes the
    // row from there, so it goes in above the selected row 3 and pushes "foot" down to row 4.
    sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {2}).dynamicCall(QStringLiteral("Copy()"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("row [N]\t1"));
    sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {3}).dynamicCall(QStringLiteral("Select()"));
    app.querySubObject(QStringLiteral("Selection")).dynamicCall(QStringLiteral("Insert()"));
    QCOMPARE(excel.sheetText(1), (QStringList{"head", "row [N]\t1", "row [N]\t1", "foot"}));

    // With the clipboard written by another program the rows come in empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("other"));
    // The sheet still grows by a row, but an empty one. A back end cannot tell this from the call
    // itself, which is why the clipboard must not be used by others meanwhile.
    sheet.querySubObject(QStringLiteral("Rows(QVariant)"), {1}).dynamicCall(QStringLiteral("Insert()"));
    QCOMPARE(excel.sheetText(1), (QStringList{"", "head", "row [N]\t1", "row [N]\t1", "foot"}));

    // The last used cell and a block's values by rows.
    const officeObject last = sheet.querySubObject(QStringLiteral("UsedRange()")).querySubObject(QStringLiteral("SpecialCells(QVariant)"), {11});
    // Cell type 11 is Excel's last used cell: after two insertions there are five rows, and the
    // widest has two columns.
    QCOMPARE(last.property(QStringLiteral("Row")).toInt(), 5);
    QCOMPARE(last.property(QStringLiteral("Column")).toInt(), 2);
    const QVariantList rows = sheet.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {QStringLiteral("A3"), QStringLiteral("B4")})
                                  .property(QStringLiteral("Value")).toList();
    QCOMPARE(rows.size(), 2);
    // The value of a block is a list of rows, each a list of cells. Index 1 in both is the second
    // row and second column of A3:B4, which is B4.
    QCOMPARE(rows.at(1).toList().value(1).toString(), QStringLiteral("1"));
}

void tst_DocumentDriver::outlookMailItem()
{
    fakeAutomation automation;
    fakeOutlook outlook(automation);
    QTemporaryDir dir;
    // The fake reads the template as a small mail: lines for receiver and subject, an empty line,
    // then the body. Markers in all three places must come through unchanged.
    const QString path = writeFile(dir.path(), QStringLiteral("a.oft"), "To: [Mail]\nSubject: Offer [No]\n\nDear [Name]");
    const QString attachment = writeFile(dir.path(), QStringLiteral("file.pdf"), "pdf");
    const officeObject app = officeObject::create(QStringLiteral("Outlook.Application"));
    const officeObject item = app.querySubObject(QStringLiteral("CreateItemFromTemplate(QString,QVariant)"), {path, QVariant()});
    QVERIFY(!item.isNull());
    QCOMPARE(item.property(QStringLiteral("To")).toString(), QStringLiteral("[Mail]"));
    QCOMPARE(item.property(QStringLiteral("Subject")).toString(), QStringLiteral("Offer [No]"));
    QCOMPARE(item.property(QStringLiteral("Body")).toString(), QStringLiteral("Dear [Name]"));
    item.setProperty(QStringLiteral("To"), QStringLiteral("ann@example.org"));

    const officeObject attachments = item.querySubObject(QStringLiteral("Attachments"));
    QVERIFY(!attachments.querySubObject(QStringLiteral("Add(const QString&,QVariant,QVariant)"), {attachment, 1, 1}).isNull());
    // A file that does not exist gives a null attachment. The list checked after sending shows
    // that it was not added.
    QVERIFY(attachments.querySubObject(QStringLiteral("Add(const QString&,QVariant,QVariant)"),
                                       {dir.filePath(QStringLiteral("none.pdf")), 1, 1})
                .isNull());
    // Sent before the checks, so they read what went out: the receiver set by the test, one
    // attachment and the sent mark.
    item.dynamicCall(QStringLiteral("Send()"));
    QCOMPARE(outlook.mail()->attachments, QStringList{attachment});
    QCOMPARE(outlook.mail()->to, QStringLiteral("ann@example.org"));
    QVERIFY(outlook.mail()->sent);
}

namespace {
// A document under way on a host of the fixture in a remote project: the
// template cached, the scripted back end started, the host's field map made.
struct documentUnderWay : hostOn
{
    // The template is written locally before the choice, so even in a remote project no template
    // is asked for and the back end starts at once. The field map comes after that; answers name
    // their columns by index into it. Meant for hosts with a form, since the template's folder is
    // found through it.
    documentUnderWay(DocumentFixture &f, int kind, const QString &templateName = QStringLiteral("Offer.dotx"))
        : hostOn(f, kind, hostOn::scripted | hostOn::remote)
    {
        f.writeTemplate(formOf(f, kind), templateName);
        host.exportToOfficeClicked(templateName, false, QString());
        engine().prepareFieldMap();
    }
    // Sends a stage's request; true when that request went down the road.
    bool send(Enums::RCode code)
    {
        // Leaves the engine waiting for this code, so a test can push any answer without working
        // through the stages before it. The road has to be empty beforehand, or an older request
        // would be taken and the result would be false.
        engine().sendDataRequest(code, "payload");
        Enums::RCode sent;
        QByteArray payload;
        return road->takeNext(&sent, &payload) && sent == code && payload == "payload";
    }
};
} // namespace

// Pushes one answer of each kind at the engine and checks how it is read and which stage follows.
// The index in an answer counts the field map's columns, and column 0 is [F3] in this fixture.
void tst_DocumentDriver::linkStageAnswers()
{
    DocumentFixture f;
    QVERIFY(f.build());
    documentUnderWay on(f, documentHost::linkHost);
    QCOMPARE(on.script.started.size(), 1);
    documentDriver &engine = on.engine();

    // A list answer: bad items and unknown columns ignored, line breaks
    // made Word's, then the rows pasted and, remotely, the next region.
    QVERIFY(on.send(Enums::RC_DocList));
    on.road->push(Enums::RC_DocSubList, "0||,other");
    QVERIFY(on.script.stages.isEmpty());
    on.road->push(Enums::RC_DocList, "0||,a\nb||.c||:77||,z||:0||,x||,y||:zz");
    QCOMPARE(on.script.stages, (QStringList{"list", "region"}));
    // From the answer above just the first item is kept. Column 77 does not exist, the second item
    // for column 0 has a part too many, and "zz" has no value. The line break in "a\nb" becomes
    // ^p, Word's code for a paragraph.
    QCOMPARE(engine.state.listValues, (QMap<QString, QStringList>{{"[F3]", {"a^pb", "c"}}}));
    // An answer that is not awaited does nothing.
    on.road->push(Enums::RC_DocList, "0||,late");
    QCOMPARE(on.script.stages.size(), 2);

    // A child list, and an empty one: the child rows pasted either way.
    engine.state.fieldMap->childNames.insert(0, QStringLiteral("Item"));
    engine.state.fieldMap->childFields.insert(0, nullptr);
    QVERIFY(on.send(Enums::RC_DocSubList));
    on.road->push(Enums::RC_DocSubList, "0||,x||.y");
    QCOMPARE(engine.state.childValues, (QMap<QString, QStringList>{{"[Item]", {"x", "y"}}}));
    QVERIFY(on.send(Enums::RC_DocSubList));
    on.road->push(Enums::RC_DocSubList, "");
    // The empty answer also clears the values of the answer before it, so the old rows "x" and "y"
    // cannot be pasted twice.
    QVERIFY(engine.state.childValues.isEmpty());
    QCOMPARE(on.script.stages.mid(2), (QStringList{"child", "child"}));

    // Linked records in two sections: both read, one record stage; the link
    // view leaves line breaks as they are.
    on.script.stages.clear();
    QVERIFY(on.send(Enums::RC_DocRecords));
    // The long run of bars separates the two sections. The second one fills column 1, and both
    // sets of values are in the state before the single record stage runs.
    on.road->push(Enums::RC_DocRecords, "0||,a\nb|||||||||1||,c");
    QCOMPARE(on.script.stages, QStringList{"record"});
    QCOMPARE(engine.state.recordValues.value("[F3]"), QStringLiteral("a\nb"));
    QVERIFY(engine.state.recordValues.contains(QStringLiteral("[") + engine.state.fieldMap->colNames.value(1) + "]"));

    // An empty main list stops the document.
    QVERIFY(on.send(Enums::RC_DocList));
    // Differs from the empty child list above, which still went on to its stage: here the engine
    // gives up and the back end is told so once.
    on.road->push(Enums::RC_DocList, "");
    QVERIFY(!engine.busy());
    QCOMPARE(on.script.abandons, 1);
}

void tst_DocumentDriver::resultRowsAnswers()
{
    DocumentFixture f;
    QVERIFY(f.build());
    documentUnderWay on(f, documentHost::resultHost);
    QCOMPARE(on.script.started.size(), 1);
    // Remotely the answer goes on with the back end's region stage, which
    // without another region ends with the totals and the final pass.
    on.script.afterStage = [&on](const QString &stage) {
        if (stage == QLatin1String("region"))
            on.engine().nextMainRegion();
    };
    // No main regions were scripted, so the region stage finds none and the engine passes on to
    // the totals and the final pass.
    QVERIFY(on.send(Enums::RC_ResultTable));
    on.road->push(Enums::RC_ResultTable, "0||,a\nb||.c");
    QCOMPARE(on.script.stages, (QStringList{"list", "region", "totals", "final"}));
    // Line breaks stay as they are in the result view, where the link view turned them into ^p.
    QCOMPARE(on.engine().state.listValues.value("[F3]"), (QStringList{"a\nb", "c"}));
    // The rows asked for, with the list's dynamic columns: 29 with eight
    // parts, 33 with the keys ninth once the form has a column field.
    on.host.dynamicKeys = QStringList{QStringLiteral("k1")};
    on.host.dynamicRefs = QStringList{QStringLiteral("12||.3")};
    const documentRequests::resultParts parts;
    on.engine().requestResultRows(parts);
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(on.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_ResultDoc);
    QStringList sent = QString::fromUtf8(payload).split("||;");
    QCOMPARE(sent.size(), 8);
    QCOMPARE(sent.at(0), QString::number(DocumentFixture::ResultForm));
    // The columns start with the key column, -1 for field 0 of object 12. The dynamic column comes
    // last under its own key, its reference written with a plus sign: 12||.3 in the list becomes
    // 12||+3 here.
    QVERIFY(sent.at(1).startsWith("-1||,12||+0||:"));
    QVERIFY(sent.at(1).endsWith("||:k1||,12||+3"));
    QVERIFY(sent.at(3).startsWith("f0||:"));
    // With a condition on the form the same call sends another code and a ninth part with the
    // dynamic keys. Both codes are answered in the same way.
    static_cast<omFormRes *>(f.result)->condition = QStringLiteral("k1>0");
    on.engine().requestResultRows(parts);
    QVERIFY(on.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_ResultTable);
    sent = QString::fromUtf8(payload).split("||;");
    QCOMPARE(sent.size(), 9);
    QCOMPARE(sent.at(8), QStringLiteral("k1"));
    // Answers the request taken above, so that the next part starts with nothing awaited.
    on.road->push(Enums::RC_ResultTable, "0||,z");

    // The back end may end the document in its list stage: nothing follows.
    on.script.stages.clear();
    on.script.afterStage = [&on](const QString &stage) {
        if (stage == QLatin1String("list"))
            on.engine().documentDone();
    };
    QVERIFY(on.send(Enums::RC_ResultDoc));
    on.road->push(Enums::RC_ResultDoc, "0||,x");
    // The back end ended the document within its own stage, so the engine has to look again after
    // the stage returns and must not go on to the region.
    QCOMPARE(on.script.stages, QStringList{"list"});
    QVERIFY(!on.engine().busy());
}

// A refusal comes under a code of its own and not under the one awaited. It still has to end the
// wait, abandon the document once, and leave nothing that a late answer could match.
void tst_DocumentDriver::refusedRequestAbandons()
{
    DocumentFixture f;
    QVERIFY(f.build());
    documentUnderWay on(f, documentHost::linkHost);
    QVERIFY(on.send(Enums::RC_DocList));
    on.engine().handleAnswer(Enums::RC_OfficeExportError, "import running");
    QVERIFY(!on.engine().busy());
    QCOMPARE(on.script.abandons, 1);
    QCOMPARE(on.engine().awaitedAnswer(), 0);
    // The answer arriving late does nothing.
    on.road->push(Enums::RC_DocList, "0||,a");
    QVERIFY(on.script.stages.isEmpty());
}

void tst_DocumentDriver::remoteRecordFetchesPicturesThenFiles()
{
    DocumentFixture f;
    QVERIFY(f.build());
    documentUnderWay on(f, documentHost::linkHost);
    // Stands for the peer's record files. It holds scan.pdf for this record, while have.pdf is put
    // straight into the local folder, empty, because its presence is all that counts.
    FakeFileStore store(f.list.host, recordFileRules::filesFolder(&f.list.host));
    QVERIFY(store.isValid());
    f.list.host.fileStore = &store;
    QVERIFY(store.put(12, f.orderId, QStringLiteral("scan.pdf"), "pdf"));
    const QString folder = recordFileRules::folderOf(&f.list.host, 12, f.orderId);
    QVERIFY(QDir().mkpath(folder));
    QFile have(QDir(folder).filePath(QStringLiteral("have.pdf")));
    QVERIFY(have.open(QIODevice::WriteOnly));
    have.close();

    documentDriver &engine = on.engine();
    engine.state.missingImages = QStringList{QStringLiteral("logo.png")};
    // Of these three one is fetched: scan.pdf is missing locally, have.pdf is there already, and
    // the last names a path and not a file of the record.
    engine.state.fileMarkers = {{"[File(F3)]", "scan.pdf"}, {"[File(F4)]", "have.pdf"}, {"[File(F5)]", "/etc/passwd"}};
    engine.requestFileDownloads();
    // The pictures first, and nothing else in that call.
    QCOMPARE(f.list.host.requestedResources, QList<QStringList>{QStringList{"logo.png"}});
    QVERIFY(store.calls.isEmpty());
    QVERIFY(on.script.stages.isEmpty());
    // Then only the missing record file, for a template.
    engine.startFileDownloads();
    QCOMPARE(store.calls, QStringList{QStringLiteral("download file 12|||%1|||scan.pdf").arg(f.orderId)});
    QVERIFY(on.script.stages.isEmpty());
    // Delivers the one waiting file, whose end brings the record stage.
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(on.script.stages, QStringList{"record"});
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("scan.pdf"))));
    // A batch that ends later is not this document's.
    engine.DownloadFilesReady(false, true);
    QCOMPARE(on.script.stages, QStringList{"record"});
}

// Goes through the outcomes of a record request, each in a block of its own so that one engine is
// gone before the next is built on the same fixture.
void tst_DocumentDriver::linkRecordRequest()
{
    DocumentFixture f;
    QVERIFY(f.build());
    Enums::RCode code;
    QByteArray payload;
    {
        documentUnderWay on(f, documentHost::linkHost);
        documentDriver &engine = on.engine();
        // Keeps column 0 alone, so the request asks for just that column and its part starts with
        // 0||,.
        engine.keepUsedMarkers({0});
        engine.requestRecordData();
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocRecord);
        const QString path = engine.state.templatePath;
        // Object, record, template path and columns, in the order the pane's request uses as well.
        QVERIFY(payload.startsWith(QStringLiteral("12||;%1||;%2||;0||,").arg(f.orderId).arg(path).toUtf8()));
        // The answer of another template makes nothing.
        on.road->push(Enums::RC_DocRecord, "/other.dotx||;0||,x");
        QVERIFY(!engine.busy());
        QVERIFY(on.script.stages.isEmpty());
    }

    // Again, answered: the values converted for Word, then (nothing to
    // fetch) the record stage.
    {
        documentUnderWay again(f, documentHost::linkHost);
        again.engine().keepUsedMarkers({0});
        again.engine().requestRecordData();
        QVERIFY(again.road->takeNext(&code, &payload));
        // The path has to be the one that was sent. The value's line break is made Word's here, in
        // contrast to the answer with linked records, which keeps it.
        again.road->push(Enums::RC_DocRecord, (again.engine().state.templatePath + "||;0||,a\nb").toUtf8());
        QCOMPARE(again.script.stages, QStringList{"record"});
        QCOMPARE(again.engine().state.recordValues.value("[F3]"), QStringLiteral("a^pb"));
    }

    // An answer of the template's path alone: the document stops.
    {
        documentUnderWay shortAnswer(f, documentHost::linkHost);
        shortAnswer.engine().keepUsedMarkers({0});
        shortAnswer.engine().requestRecordData();
        QVERIFY(shortAnswer.road->takeNext(&code, &payload));
        shortAnswer.road->push(Enums::RC_DocRecord, (shortAnswer.engine().state.templatePath + "||;").toUtf8());
        QVERIFY(!shortAnswer.engine().busy());
        QCOMPARE(shortAnswer.script.abandons, 1);
        QVERIFY(shortAnswer.script.stages.isEmpty());
    }

    // Without a column no request: the record goes on at once.
    documentUnderWay empty(f, documentHost::linkHost);
    // An empty field map means that the template uses no column, so waiting for an answer would
    // never end.
    empty.engine().state.fieldMap->clear();
    empty.engine().requestRecordData();
    QVERIFY(!empty.road->takeNext(&code, &payload));
    QCOMPARE(empty.script.stages, QStringList{"record"});
}

namespace {
// Equal links of the orders to the customers (link object 40) and to the
// cities (41), each link with a quantity "Qty".
void addEqualLinks(DocumentFixture &f)
{
    // Has to run before the fixture is built. The pairs are link object and far end: object 40
    // joins the orders, 12, with object 20, and object 41 joins them with 30. Field 3 is the
    // quantity, which the requests below name as 40||+3 and 41||+3.
    for (const auto &ends : {qMakePair(40, 20), qMakePair(41, 30)}) {
        omObject *link = f.list.project.addObject(ends.first, QStringLiteral("L%1").arg(ends.first));
        link->type = 2;
        f.list.project.addField(link, Enums::FT_String, 3, QStringLiteral("Qty"));
        f.list.project.addLink(link, 1, 12, QStringLiteral("First"))->inLink = true;
        f.list.project.addLink(link, 2, ends.second, QStringLiteral("Second"))->inLink = true;
    }
}

// A child entry of the equal-link kind.
QSharedPointer<omFormChild> equalEntry(const QString &name, int objId)
{
    // The name is what the scripted regions are looked up by, and the object number is compared
    // with the host's sub-lists. Several entries may share an object, as "A" and "C" do below.
    auto child = QSharedPointer<omFormChild>::create();
    child->name = name;
    child->childObjId = objId;
    child->relation = 2;
    return child;
}
} // namespace

// Child regions are handled one at a time in the order of the form's entries, and the record is
// asked for after the last one. The three blocks check this remotely, locally, and with a child
// that has no sub-list.
void tst_DocumentDriver::childRegionsThenRecord()
{
    DocumentFixture f;
    addEqualLinks(f);
    QVERIFY(f.build());
    f.list.host.order = f.list.project.structure.objSeq;
    const QList<QSharedPointer<omFormChild>> entries{equalEntry("A", 20), equalEntry("B", 30), equalEntry("C", 20)};
    Enums::RCode code;
    QByteArray payload;
    {
        documentUnderWay on(f, documentHost::linkHost);
        // Both far ends have a sub-list here. Entry "C" has one too but no region in the template,
        // so it adds neither a request nor a stage.
        on.host.sublists = {20, 30};
        documentDriver &engine = on.engine();
        // A's second region names no child column: passed over.
        on.script.childRegions = {{"A", {{"[Qty]"}, {"[Nothing]"}}}, {"B", {{"[Qty]"}}}};
        // The back end pastes the rows it was given, then prepares again.
        QList<QMap<QString, QStringList>> pasted;
        on.script.afterStage = [&engine, &pasted](const QString &stage) {
            if (stage != QLatin1String("child"))
                return;
            pasted << engine.state.childValues;
            engine.nextChildRegion();
        };
        engine.startChildRegions(entries);
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocSubList);
        // The request goes to link object 40: field 0 as the key column, then column 0 as field 3,
        // the quantity. The parts t12_20 and S20 carry the far end's number, and the request for
        // "B" has 30 in the same places.
        QCOMPARE(payload, QByteArray("40||;t12_20||;-1||,40||+0||:0||,40||+3||;10||,1||.1||;S20"));
        // This one push runs several steps: the rows are pasted, the hook asks for the next
        // region, the one without a known column is cut and passed over, and the request for "B"
        // goes out.
        on.road->push(Enums::RC_DocSubList, "0||,x||.y");
        QCOMPARE(pasted, (QList<QMap<QString, QStringList>>{{{"[Qty]", {"x", "y"}}}}));
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocSubList);
        QCOMPARE(payload, QByteArray("41||;t12_30||;-1||,41||+0||:0||,41||+3||;10||,1||.1||;S30"));
        // An empty sub-list still gets its stage, with no values, so the back end can clear the
        // region. Then comes the record.
        on.road->push(Enums::RC_DocSubList, "");
        // Then the record.
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocRecord);
        // "cut A" appears twice because a region has to be cut from the template before its
        // markers can be read; the second one is then found to need no request.
        QCOMPARE(on.script.stages, (QStringList{"cut A", "child", "cut A", "cut B", "child"}));
        QCOMPARE(pasted.size(), 2);
        QVERIFY(pasted.at(1).isEmpty());
    }
    {
        // Locally each region's rows come inside its request: both regions
        // in the form's order, then the record, in one go.
        hostOn on(f, documentHost::linkHost);
        f.writeTemplate(f.link, QStringLiteral("Offer.dotx"));
        on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
        QCOMPARE(on.script.started.size(), 1);
        // hostOn does not do this, unlike documentUnderWay.
        on.engine().prepareFieldMap();
        on.host.sublists = {20, 30};
        on.script.childRegions = {{"A", {{"[Qty]"}}}, {"B", {{"[Qty]"}}}};
        on.script.afterStage = [&on](const QString &stage) {
            if (stage == QLatin1String("child"))
                on.engine().nextChildRegion();
        };
        // Counted here because the opening may have sent requests already; the comparison is with
        // those that come after.
        const int before = f.list.host.requests.size();
        on.engine().startChildRegions(entries);
        // With answers inside the requests the calls nest: the stage for "A" runs within its own
        // request and starts the one for "B". The order still has to be that of the form.
        QCOMPARE(on.script.stages, (QStringList{"cut A", "child", "cut B", "child", "record"}));
        QList<int> codes;
        for (const auto &request : f.list.host.requests.mid(before))
            codes << request.first;
        QCOMPARE(codes, (QList<int>{Enums::RC_DocSubList, Enums::RC_DocSubList, Enums::RC_DocRecord}));
        QCOMPARE(on.script.abandons, 0);
    }
    {
        // A child without a sub-list: its region passed over, the regions
        // after it filled, then the record asked for.
        documentUnderWay on(f, documentHost::linkHost);
        // Object 20 has no sub-list now. The region of "A" is still cut, as the stages show, but
        // no request is sent and no child stage runs for it.
        on.host.sublists = {30};
        on.script.childRegions = {{"A", {{"[Qty]"}}}, {"B", {{"[Qty]"}}}};
        QList<QMap<QString, QStringList>> pasted;
        on.script.afterStage = [&on, &pasted](const QString &stage) {
            if (stage != QLatin1String("child"))
                return;
            pasted << on.engine().state.childValues;
            on.engine().nextChildRegion();
        };
        on.engine().startChildRegions(entries);
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocSubList);
        QCOMPARE(payload, QByteArray("41||;t12_30||;-1||,41||+0||:0||,41||+3||;10||,1||.1||;S30"));
        on.road->push(Enums::RC_DocSubList, "0||,z");
        QCOMPARE(pasted, (QList<QMap<QString, QStringList>>{{{"[Qty]", {"z"}}}}));
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocRecord);
        QCOMPARE(on.script.stages, (QStringList{"cut A", "cut B", "child"}));
    }
}

// Main regions are filled one after another, and the totals and the final pass follow once after
// the last. Remotely a region stage comes between two regions; locally the engine goes on by
// itself.
void tst_DocumentDriver::mainRegionsThenTotalsAndFinal()
{
    DocumentFixture f;
    QVERIFY(f.build());
    Enums::RCode code;
    QByteArray payload;
    {
        // Remotely one region per answer, the back end's region stage
        // coming back for the next; a region naming no column sends nothing.
        documentUnderWay on(f, documentHost::linkHost);
        documentDriver &engine = on.engine();
        on.script.mainRegions = {{"[F3]"}, {"[Nothing]"}, {"[F3]"}};
        on.script.afterStage = [&engine](const QString &stage) {
            if (stage == QLatin1String("region"))
                engine.nextMainRegion();
        };
        // The given text is the list's part of the request and is passed on unchanged, here as
        // ||;P||;.
        engine.startMainRegions(QStringLiteral("P"));
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocList);
        QVERIFY(payload.startsWith("12||;-1||,12||+0||:0||,12||+3"));
        QVERIFY(payload.contains("||;P||;"));
        // The second request must not go out before the first is answered, because both would fill
        // the same list values.
        QVERIFY(!on.road->takeNext(&code, &payload));
        on.road->push(Enums::RC_DocList, "0||,a||.b");
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_DocList);
        on.road->push(Enums::RC_DocList, "0||,c");
        // The two "cut list" in a row belong to the region without a known column and the one
        // after it: no request, no list stage and no region stage between them.
        QCOMPARE(on.script.stages, (QStringList{"cut list", "list", "region", "cut list", "cut list", "list", "region",
                                                "totals", "final"}));
        // Each answer replaces the values of the one before, so "a" and "b" of the first region
        // are gone.
        QCOMPARE(engine.state.listValues.value("[F3]"), QStringList{"c"});
    }
    {
        // The result view's regions the same way, each with the form's rows.
        documentUnderWay on(f, documentHost::resultHost);
        documentDriver &engine = on.engine();
        on.script.mainRegions = {{"[F3]"}, {"[F3]"}};
        on.script.afterStage = [&engine](const QString &stage) {
            if (stage == QLatin1String("region"))
                engine.nextMainRegion();
        };
        // The result view has no list part to pass on. Its request carries the form's rows, and
        // each region sends it anew.
        engine.startMainRegions(QString());
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_ResultDoc);
        QVERIFY(!on.road->takeNext(&code, &payload));
        on.road->push(Enums::RC_ResultDoc, "0||,a");
        QVERIFY(on.road->takeNext(&code, &payload));
        QCOMPARE(code, Enums::RC_ResultDoc);
        QVERIFY(!on.road->takeNext(&code, &payload));
        on.road->push(Enums::RC_ResultDoc, "0||,b");
        QCOMPARE(on.script.stages, (QStringList{"cut list", "list", "region", "cut list", "list", "region", "totals",
                                                "final"}));
        QCOMPARE(engine.state.listValues.value("[F3]"), QStringList{"b"});
    }
    {
        // Locally both regions inside the opening, then totals and final once.
        hostOn on(f, documentHost::linkHost);
        f.writeTemplate(f.link, QStringLiteral("Offer.dotx"));
        on.host.exportToOfficeClicked(QStringLiteral("Offer.dotx"), false, QString());
        QCOMPARE(on.script.started.size(), 1);
        on.script.mainRegions = {{"[F3]"}, {"[F3]"}};
        QStringList rows;
        // The values are collected while each stage runs, since the next region overwrites them.
        // Both regions get the fixture's one row, so "Ann" is there twice.
        on.script.afterStage = [&on, &rows](const QString &stage) {
            if (stage == QLatin1String("list"))
                rows << on.engine().state.listValues.value("[F3]");
        };
        on.engine().startMainRegions(QString());
        // No "region" stage appears: the next region starts as soon as the request returns with
        // its rows pasted.
        QCOMPARE(on.script.stages, (QStringList{"cut list", "list", "cut list", "list", "totals", "final"}));
        QCOMPARE(rows, (QStringList{"Ann", "Ann"}));
        QCOMPARE(on.script.abandons, 0);
    }
}

void tst_DocumentDriver::finalPassAsksForPickedRecords()
{
    // Both panels' values become markers; the customer picked in the link
    // filter is asked for, its answer goes on with the record stage.
    DocumentFixture f;
    QVERIFY(f.build());
    documentUnderWay on(f, documentHost::linkHost);
    documentDriver &engine = on.engine();
    // The key is the field's number and the text its filter value. Field 3 is plain text, while
    // field 5 is a link whose value is the picked record's id, 2.
    on.host.mainFilter = {{3, QStringLiteral("Ann")}};
    on.host.listFilter = {{5, QStringLiteral("2")}};
    // A marker with a condition: when field 3 equals "Ann" the first text is taken, so the filter
    // above gives "yes".
    engine.state.templateMarkers = QStringList{QStringLiteral("[String(F3=Ann?\"yes\":no)]")};
    const QList<int> links = engine.collectFinalMarkers(true);
    // Plain values go straight into the replacements. Links cannot, as their records have to be
    // fetched, so their field numbers are returned.
    QCOMPARE(links, QList<int>{5});
    QCOMPARE(engine.state.replacements.value("[F3]"), QStringLiteral("Ann"));
    QCOMPARE(engine.state.replacements.value("[String(F3=Ann?\"yes\":no)]"), QStringLiteral("yes"));
    // The result tells whether a request went out. On false, as with the empty list at the end, no
    // answer will come and the caller has to go on itself.
    QVERIFY(engine.requestLinkedRecords(links, engine.finalFilterValues()));
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(on.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_DocRecords);
    // Asks object 20 for record 2. Column 0 is field 7 there, and its answer "Bea" is then stored
    // under that column's own marker.
    QVERIFY(payload.startsWith("20||;2||;0||,20||+7"));
    on.road->push(Enums::RC_DocRecords, "0||,Bea");
    QCOMPARE(on.script.stages, QStringList{"record"});
    QCOMPARE(engine.state.recordValues.value(QStringLiteral("[") + engine.state.fieldMap->colNames.value(0) + "]"),
             QStringLiteral("Bea"));
    // Without a picked record nothing is asked for.
    QVERIFY(!engine.requestLinkedRecords({}, engine.finalFilterValues()));
}

void tst_DocumentDriver::writerPreparationStops()
{
    // A Writer region found again after every answer: the preparation gives
    // up after its ten thousandth step, without a box and without the record.
    DocumentFixture f;
    addEqualLinks(f);
    QVERIFY(f.build());
    f.list.host.order = f.list.project.structure.objSeq;
    {
        // The .ott suffix makes it a Writer document, the kind the step limit applies to.
        documentUnderWay on(f, documentHost::linkHost, QStringLiteral("Offer.ott"));
        QCOMPARE(on.script.started.size(), 1);
        on.host.sublists = {20};
        documentDriver &engine = on.engine();
        on.script.childRegions = {{"A", QList<QStringList>()}};
        // One region more than the limit allows, so the preparation cannot end simply because the
        // regions have run out.
        for (int i = 0; i <= documentDriver::maxPreparationSteps; ++i)
            on.script.childRegions["A"] << QStringList{QStringLiteral("[Qty]")};
        on.script.afterStage = [&engine](const QString &stage) {
            if (stage == QLatin1String("child"))
                engine.nextChildRegion();
        };
        engine.startChildRegions({equalEntry("A", 20)});
        int requests = 0;
        Enums::RCode code;
        QByteArray payload;
        // The loop ends when the engine sends no further request. Every answer is empty, which
        // still counts as a step.
        while (on.road->takeNext(&code, &payload)) {
            QCOMPARE(code, Enums::RC_DocSubList);
            ++requests;
            on.road->push(Enums::RC_DocSubList, "");
        }
        // Exactly as many requests as steps are allowed; the one after them is not sent, and the
        // document is abandoned.
        QCOMPARE(requests, documentDriver::maxPreparationSteps);
        QVERIFY(!engine.busy());
        QCOMPARE(on.script.abandons, 1);
        QVERIFY(f.list.host.messages.isEmpty());
    }

    // Another kind of document prepares as long as regions are found.
    documentUnderWay word(f, documentHost::linkHost);
    word.host.sublists = {20};
    word.script.childRegions = {{"A", {{"[Qty]"}, {"[Qty]"}}}};
    word.script.afterStage = [&word](const QString &stage) {
        if (stage == QLatin1String("child"))
            word.engine().nextChildRegion();
    };
    word.engine().startChildRegions({equalEntry("A", 20)});
    QList<int> codes;
    Enums::RCode code;
    QByteArray payload;
    while (word.road->takeNext(&code, &payload)) {
        codes << code;
        if (code == Enums::RC_DocSubList)
            word.road->push(code, "");
    }
    // Two regions of the same entry are both asked for, and the record follows as usual.
    QCOMPARE(codes, (QList<int>{Enums::RC_DocSubList, Enums::RC_DocSubList, Enums::RC_DocRecord}));
}

void tst_DocumentDriver::finalDayAndMonthMarkers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    const int B = documentHost::balanceHost, L = documentHost::linkHost, R = documentHost::resultHost;
    // The balance view in Word is the one case with markers written without a dot. The same view
    // in Excel and the other views use [Day.D] and [Day.M].
    QTest::newRow("balance Word") << B << "Offer.dotx" << "[DayD]" << "[DayM]";
    QTest::newRow("balance Excel") << B << "Offer.xltx" << "[Day.D]" << "[Day.M]";
    QTest::newRow("link Writer") << L << "Offer.ott" << "[Day.D]" << "[Day.M]";
    QTest::newRow("result Word") << R << "Offer.dotx" << "[Day.D]" << "[Day.M]";
    QTest::newRow("result Excel") << R << "Offer.xltx" << "[Day.D]" << "[Day.M]";
}

void tst_DocumentDriver::finalDayAndMonthMarkers()
{
    QFETCH(int, kind);
    QFETCH(QString, templ);
    QFETCH(QString, day);
    QFETCH(QString, month);
    DocumentFixture f;
    // The date field has to join the project before the fixture is built. Its name, "Day", is the
    // first part of the expected markers.
    f.list.project.addField(f.orders, Enums::FT_Date, 6, QStringLiteral("Day"));
    QVERIFY(f.build());
    documentUnderWay on(f, kind, templ);
    QCOMPARE(on.script.started.size(), 1);
    // One filter value with four parts: the two ends of the range, then the day and month numbers.
    // They become [Day.1], [Day.2] and the two markers of the table.
    on.host.listFilter = {{6, QStringLiteral("01.01.2024;31.01.2024;5;1")}};
    on.engine().collectFinalMarkers(false);
    const QHash<QString, QString> expected{{"[Day.1]", "01.01.2024"}, {"[Day.2]", "31.01.2024"}, {day, "5"},
                                           {month, "1"}};
    // The whole map is compared, so a marker under the other spelling would fail the test as well.
    QCOMPARE(on.engine().state.replacements, expected);
}

void tst_DocumentDriver::resultViewDocument_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<markerTexts>("expected"); // the form's date or period markers
    // Types 1, 2 and 3 give no date, one date and a period. The expected texts depend on the date
    // format set in the test.
    QTest::newRow("plain report") << 1 << markerTexts{};
    QTest::newRow("dated report") << 2 << markerTexts{{"[Date]", "31.01.2024"}};
    QTest::newRow("report of a period") << 3 << markerTexts{{"[Start]", "01.01.2024"}, {"[End]", "31.01.2024"}};
}

void tst_DocumentDriver::resultViewDocument()
{
    // The real result view on the real engine: the list's choice starts the
    // document, its rows come through the view's road, and its date or
    // period reaches the final pass.
    QFETCH(int, resultType);
    QFETCH(markerTexts, expected);
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    // Set before the view exists, because the view takes its engine from this maker. The cast
    // below checks that it is the real one.
    documentMakers::current().makeExport = &documentDriver::make;
    // The function changes the form while the fixture is being built, so the list and the view see
    // the wanted result type.
    ResultListFixture x([resultType](ResultListFixture &fixture) {
        fixture.form->resultType = resultType;
        fixture.form->resultFields.first()->dateSign = 1; // every date counts
    });
    BackEndScript script; // outlives the view's engine
    ResultViewRoad road(x.f.host, x.form);
    auto *engine = dynamic_cast<documentDriver *>(road.view->documentEngine());
    QVERIFY(engine);
    script.install(*engine);
    ctrlFilterResult *panel = road.view->filterMain;
    // The filter panel has date fields only where the result type needs them. A missing one is
    // null, hence the checks before use.
    if (panel->dateEdit)
        panel->dateEdit->setDate(QDate(2024, 1, 31));
    if (panel->startEdit) {
        panel->startEdit->setDate(QDate(2024, 1, 1));
        panel->endEdit->setDate(QDate(2024, 1, 31));
    }
    QVERIFY(!writeFile(QDir(x.f.project.folder()).filePath(x.form->fullName()), QStringLiteral("Offer.dotx"),
                       "template")
                 .isEmpty());
    // The same signal the list sends when a user picks a template, so the view's own handling is
    // part of the test.
    emit road.list.ExportToOffice(QStringLiteral("Offer.dotx"), false);
    QCOMPARE(script.started.size(), 1);

    // The rows, as the back end's list stage asks for them with the form's
    // columns: answered inside the request, so the back end goes on itself.
    engine->prepareFieldMap();
    engine->requestResultRows(documentRequests::resultParts());
    const QPair<int, QByteArray> sent = x.f.host.requests.last();
    QCOMPARE(sent.first, int(Enums::RC_ResultDoc));
    // The seventh part holds the date of a dated report as a Julian day number. The other types
    // leave it empty, the period included.
    QCOMPARE(QString::fromUtf8(sent.second).split(QStringLiteral("||;")).value(6),
             resultType == 2 ? QString::number(QDate(2024, 1, 31).toJulianDay()) : QString());
    QCOMPARE(script.stages, QStringList{"list"});
    QVERIFY(engine->state.listValues.value(QStringLiteral("[Name]")).contains(QStringLiteral("Ann")));
    QVERIFY(engine->state.listValues.contains(QStringLiteral("[Total]")));

    engine->collectFinalMarkers(false);
    markerTexts period;
    // Picks out these three alone, since the final pass may put other markers in the replacements
    // too.
    for (const QString &key : {QStringLiteral("[Date]"), QStringLiteral("[Start]"), QStringLiteral("[End]")})
        if (engine->state.replacements.contains(key))
            period.insert(key, engine->state.replacements.value(key));
    QCOMPARE(period, expected);
}

namespace {
// The real link view of the fixture's form with its own engine, whose back
// ends are scripted, and the chosen template started.
struct linkViewDocumentOn
{
    // The engine is taken from the view inside the road, so the road has to be declared before it.
    // The pointer is borrowed: the view keeps the engine, and it must not be deleted here.
    explicit linkViewDocumentOn(DocumentFixture &f)
        : road(f.list.host, static_cast<omFormLink *>(f.link)),
          engine(dynamic_cast<documentDriver *>(road.view->documentEngine()))
    {
        // Leaves the object without a script and without a document, so users check the engine
        // pointer before anything else.
        if (!engine)
            return;
        script.install(*engine);
        emit road.list.ExportToOffice(QStringLiteral("Offer.dotx"), false, QString());
    }

    BackEndScript script; // outlives the view's engine
    LinkViewRoad road;
    documentDriver *engine;
};
} // namespace

void tst_DocumentDriver::linkViewDocument()
{
    // The real link view on the real engine: its list region's rows through
    // the view's road; remotely its record files, and a refusal that gives
    // the document up, the box shown.
    DocumentFixture f;
    QVERIFY(f.build());
    documentMakers::current().makeExport = &documentDriver::make;
    f.writeTemplate(f.link, QStringLiteral("Offer.dotx"));
    {
        // In a block so that the local view and its engine are gone before the project is made
        // remote below.
        linkViewDocumentOn on(f);
        QVERIFY(on.engine);
        QCOMPARE(on.script.started.size(), 1);
        on.script.mainRegions = {{"[F3]"}};
        // The view supplies the list's part of the request, where the tests on the scripted host
        // passed a text of their own.
        on.engine->startMainRegions(on.road.view->listRequestPart());
        QCOMPARE(f.list.host.requests.last().first, int(Enums::RC_DocList));
        QCOMPARE(on.script.stages, (QStringList{"cut list", "list", "totals", "final"}));
        QCOMPARE(on.engine->state.listValues.value(QStringLiteral("[F3]")), QStringList{"Ann"});
    }
    // From here on the host is remote: requests wait on this road, which the view built below then
    // uses.
    RemoteSimRoad remote(f.list.host);
    FakeFileStore store(f.list.host, recordFileRules::filesFolder(&f.list.host));
    QVERIFY(store.isValid());
    f.list.host.fileStore = &store;
    QVERIFY(store.put(12, 4, QStringLiteral("scan.pdf"), "pdf"));
    linkViewDocumentOn on(f);
    QVERIFY(on.engine);
    QCOMPARE(on.script.started.size(), 1);
    documentDriver &engine = *on.engine;

    // A record's picture, then its file, each batch's end coming back
    // through the view as the main window hands it on.
    engine.state.missingImages = QStringList{QStringLiteral("logo.png")};
    engine.state.fileMarkers = {{"[File(F3)]", "scan.pdf"}};
    // The record's id decides the folder and the download, so it is set before the files are asked
    // for. It matches the 4 under which the file was stored.
    on.road.view->recId = 4;
    engine.requestFileDownloads();
    QCOMPARE(f.list.host.requestedResources.size(), 1);
    // Called on the view and not on the engine: this checks that the view hands the call on.
    on.road.view->startFileDownloads();
    QCOMPARE(store.calls, QStringList{QStringLiteral("download file 12|||4|||scan.pdf")});
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(on.script.stages, QStringList{"record"});

    on.script.stages.clear();
    on.script.mainRegions = {{"[F3]"}};
    engine.startMainRegions(on.road.view->listRequestPart());
    QVERIFY(engine.busy());
    // Answers the waiting request with a refusal. The view shows its text and the engine gives up,
    // so neither of the two may stop the other from learning of it.
    QVERIFY(remote.errorNext(Enums::RC_OfficeExportError, "Import in progress"));
    QVERIFY(!engine.busy());
    QCOMPARE(on.script.abandons, 1);
    QVERIFY(f.list.host.messages.contains(QStringLiteral("Import in progress")));
    remote.push(Enums::RC_DocList, "0||,late");
    // The region had been cut before the request was sent. The late rows bring no list stage, as
    // nothing is awaited any more.
    QCOMPARE(on.script.stages, QStringList{"cut list"});
}

// Makes the application object and runs the slots. The tests open dialogs and use date fields and
// the clipboard, so a program without a user interface would not do.
QTEST_MAIN(tst_DocumentDriver)
#include "tst_documentdriver.moc"
