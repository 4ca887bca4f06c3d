/*
 * Runs the Word export against a fake Word and checks the finished text, the automation calls, the
 * requests sent, the message boxes and the release of Word's objects. wordHost drives the engine
 * through a test host of one kind, customersLink builds a link-form fixture for it, and
 * resultViewWord and balanceViewWord put a real view in front of the engine. A test builds the
 * data, writes a template, chooses it, delivers queued remote answers and then compares. Helpers
 * remember how many calls existed at the choice, so later checks see just what the document
 * caused. Timings, document factories and the clipboard are shared by the whole process, so tests
 * restore or clear them.
 */
#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/word/wordbackend.h"
#include "formula/templateimages.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/documenthost.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeword.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/forms/omformres.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformresult.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/resultlistfixture.h"
#include "tests/support/runtime/testformhost.h"
#include "tests/support/gui/clipboardkeeper.h"
#include "tests/support/runtime/fakedocuments.h"
#include "tests/support/runtime/balanceformroad.h"
#include "runtime/views/viewformbal.h"
#include "runtime/balance/avcardbal.h"
#include "model/forms/omformbal.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/filters/ctrlfilterbal.h"
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "runtime/lists/listdialogs.h"
#include "formula/textfunc.h"
#include "model/resultentries/omformresobjfield.h"

#include <QBuffer>
#include <QComboBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
const QChar picture(0xFFFC); // where the fake Word put a picture

// Word under "Word.Application" and a document host of a kind on the
// fixture, local or through a RemoteSimRoad, with the program's own back
// ends. The order of the members is the order of their lives.
struct wordHost
{
    // Without an own form the kind decides it through formOf, and without an own object the
    // fixture's orders are used. The initialisers lean on the declaration order below: word needs
    // automation, and host needs road's effect on the fixture's host and the form already settled.
    wordHost(DocumentFixture &f, int kind, bool remote = false, omObject *object = nullptr, omForm *ownForm = nullptr)
        : fixture(f), word(automation), road(remote ? std::make_unique<RemoteSimRoad>(f.list.host) : nullptr),
          form(ownForm ? ownForm : formOf(f, kind)), host(f.list.host, kind, form, object ? object : f.orders)
    {
        // Row text and record id stand for the selected row. Tests that add order 2 must set recId
        // to 2 themselves, since the start value is the fixture's own order.
        host.rowText = QStringLiteral("Ann");
        host.recId = f.orderId;
        // A caption has to exist beforehand: the engine reads it, replaces it for a moment and
        // writes it back, and startTable checks that this very text returns.
        word.properties.insert(QStringLiteral("Caption"), QStringLiteral("Microsoft Word"));
        // The fake knows this one macro. templateMacro empties the list to see what happens when
        // the engine calls a macro the template lacks.
        word.macros = QStringList{QStringLiteral("veko")};
    }
    // An object pane has no form, so it gets null, and that null is also what choose passes to
    // writeTemplate as the owner of the template.
    static omForm *formOf(DocumentFixture &f, int kind)
    {
        return kind == documentHost::resultHost ? f.result : kind == documentHost::linkHost ? f.link : nullptr;
    }
    documentDriver &engine() { return *host.engine(); }
    // Reaches the engine through the host at each call, so a test can read or change the
    // document's state between the choice and the answers, as printOrShow does with the printer.
    documentState &state() { return host.engine()->state; }

    // The template written into the host's folder and chosen as the user
    // chooses it; its path. A remote road is answered until it is quiet.
    QString choose(const QString &text, bool print = false, const QString &name = QStringLiteral("Offer.dotx"))
    {
        // The template must be on disk before the export starts. The call count is taken between
        // the two, so calls() covers this choice alone even when one host makes several documents,
        // as in linkChildFieldThroughLinkBack.
        const QString path = fixture.writeTemplate(form, name, text.toUtf8());
        firstCall = automation.calls().size();
        // With a remote road this returns while the answers are still queued. The test then has to
        // call answerAll, and may first alter the state or take a request out of the queue.
        host.exportToOfficeClicked(name, print, QString());
        return path;
    }
    // Does nothing on a local host, where road is null, so tests that run both ways can call it
    // without asking which one they have.
    void answerAll()
    {
        // One delivery is not enough: handling an answer can make the engine send its next
        // request, for instance the record after a child list. The loop ends when a delivery
        // leaves nothing new behind.
        while (road && road->pending() > 0)
            road->deliverAll();
    }
    // The automation calls since the choice.
    QStringList calls() const { return automation.calls().mid(firstCall); }
    // Matches by the start of the recorded line, so "Word.ActivePrinter" finds the read as well as
    // the writes, while "Document." with its dot does not find "Documents.Add".
    QStringList calls(const QString &prefix) const
    {
        QStringList found;
        for (const QString &call : calls())
            if (call.startsWith(prefix))
                found << call;
        return found;
    }
    // Word ends a paragraph with a carriage return, whereas the tests write templates and expected
    // texts with line feeds. Converting here lets both be compared directly.
    QString text() const { return word.mainText().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
    QSharedPointer<wordDocumentData> document() const { return word.document(); }
    // The document was handed to the user: nothing of Word is held.
    bool handedOver()
    {
        // True after a document was shown and equally after one was given up, because both must
        // leave the engine idle and no fake object alive. Tests therefore check word.quit or
        // Visible as well to tell the two apart.
        return !engine().busy() && state().wordApp.isNull() && state().wordDoc.isNull() && officeFake::living() == 0;
    }

    DocumentFixture &fixture;
    fakeAutomation automation;
    fakeWord word;
    std::unique_ptr<RemoteSimRoad> road;
    omForm *form;
    // Declared after word and road, so it is destroyed before them and the engine can still reach
    // the fake Word and the road while it shuts down.
    DocumentTestHost host;
    int firstCall = 0;
};

// The result view is not listed because it fills a document only when the template holds a region
// of its form, and the tests that loop over this list use templates without one.
const QList<QPair<int, const char *>> fillingHosts{{documentHost::linkHost, "link view"},
                                                     {documentHost::paneHost, "object pane"}};
// Used where the start itself fails. That happens before the template's text is read, so it makes
// no difference here that the result view would need a region.
const QList<QPair<int, const char *>> allHosts{{documentHost::resultHost, "result view"},
                                                 {documentHost::linkHost, "link view"},
                                                 {documentHost::paneHost, "object pane"}};

// The fixture's order 2, whose note (F3) and extra field (F9) the test sets.
bool addOrder(DocumentFixture &f, const QString &note, const QString &extra = QString())
{
    // Field 9 has to be added to the orders before the fixture is built, otherwise there is no f9
    // column to write. Callers do that even when they leave the extra value out.
    return f.list.insertRows(DocumentFixture::Orders, {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9")},
                             {{2, note, extra}});
}

// A link form "Customers" (9) on the fixture's customers (object 20: Ann 1,
// Bob 2, Cid 3 without orders) with the child entries "Orders" and "Items",
// both the orders (12) whose customer link f5 names the customer: Ann's pen
// and ink, Bob's cap. The link view's host on it shows Ann's card.
struct customersLink
{
    // The form is added to f while this object is constructed, before build() creates the data.
    // That works because f is declared ahead of form.
    customersLink() : form(f.addCustomersForm()) {}
    bool build() { return f.build() && f.addCustomerRows(); }
    // The returned host keeps a reference to f, so it must be destroyed before this object. Tests
    // get that by declaring it after the customersLink.
    std::unique_ptr<wordHost> host(bool remote = false)
    {
        auto made = std::make_unique<wordHost>(f, documentHost::linkHost, remote, f.list.host.objects.value(20), form);
        // Record 1 is Ann. A test that wants another card overwrites recId before choosing, for
        // example 3 for Cid, who has no orders.
        made->host.recId = 1;
        made->host.sublists = {DocumentFixture::Orders};
        return made;
    }
    // The document request codes the host sent.
    QList<int> codes(int from = 0) const
    {
        QList<int> sent;
        for (const auto &request : f.list.host.requests.mid(from))
            sent << request.first;
        return sent;
    }

    DocumentFixture f;
    omForm *form = nullptr;
};

// The real result view on ResultListFixture's report ("Report": Ann, Bob,
// Cid, Dan) with the fake Word and the engine, local or through a
// RemoteSimRoad; the template is chosen through the list's Documents.
struct resultViewWord
{
    // setUp is handed to the fixture's constructor, so a test can change the form, such as giving
    // an entry a filter, before the view exists. Rows can still be inserted between construction
    // and load().
    explicit resultViewWord(bool remote = false, const std::function<void(ResultListFixture &)> &setUp = {})
        : x(setUp), word(automation)
    {
        // Puts the real engine behind the view. The factory is process-wide, so it has to be set
        // before load() creates the view that will ask for an engine.
        documentMakers::current().makeExport = &documentDriver::make;
        word.macros = QStringList{QStringLiteral("veko")};
        x.f.host.templateIds = {100};
        if (remote)
            remoteRoad = std::make_unique<RemoteSimRoad>(x.f.host);
        // The list asks this factory for its Documents dialog. The fake stays owned by this object
        // and the view receives a bare pointer; a second click replaces the dialog and destroys
        // the one before.
        listDialogs::current().makeResultDocuments = [this](MainHost *, omObject *, omForm *, QObject *) {
            dialog = std::make_unique<FakeDocuments>();
            return dialog.get();
        };
    }
    ~resultViewWord()
    {
        // The lambda holds a pointer to this object, so it is removed from the shared factory
        // first. The view then goes before the dialog whose pointer it was given.
        listDialogs::current().makeResultDocuments = nullptr;
        view.reset();
        dialog.reset();
    }
    // Creates the view here and not in the constructor, so hooks and extra rows can be put in
    // place first. The result is the view's own, and by the time it is returned the remote answers
    // have been delivered.
    bool load()
    {
        view = std::make_unique<ResultViewRoad>(x.f.host, x.form);
        const bool sent = view->load();
        answerAll();
        return sent;
    }
    void answerAll()
    {
        while (remoteRoad && remoteRoad->pending() > 0)
            remoteRoad->deliverAll();
    }
    // "Report.dotx" with `text` in the form's folder, chosen on the list.
    bool choose(const QString &text)
    {
        const QString folder = QDir(x.f.project.folder()).filePath(x.form->fullName());
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("Report.dotx")));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return false;
        // The file must be closed before the choice: QFile buffers what is written, and the engine
        // opens the template by its path while this function is still running.
        file.close();
        // Both positions are taken ahead of the click, so whatever the Documents button itself
        // sends is counted too. requestCodes() filters the template list out for that reason.
        firstCall = automation.calls().size();
        firstRequest = x.f.host.requests.size();
        QToolButton *documents = view->list.findChild<QToolButton *>(QStringLiteral("btn_Documents"));
        if (!documents)
            return false;
        documents->click();
        // A dialog is expected straight after the click, before remote answers are delivered.
        // balanceViewWord delivers them first and looks for the dialog afterwards.
        if (!dialog)
            return false;
        emit dialog->ExportToOffice(QStringLiteral("Report.dotx"), false);
        answerAll();
        return true;
    }
    // Gives null when the view has no engine or one of another class, and handedOver() then
    // reports false instead of reading through a null pointer.
    documentDriver *engine() const { return dynamic_cast<documentDriver *>(view->view->documentEngine()); }
    QString text() const { return word.mainText().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
    QSharedPointer<wordDocumentData> document() const { return word.document(); }
    QStringList calls() const { return automation.calls().mid(firstCall); }
    // The document request codes sent since the choice.
    QList<int> requestCodes() const
    {
        QList<int> codes;
        for (const auto &request : x.f.host.requests.mid(firstRequest))
            if (request.first != Enums::RC_TemplateList)
                codes << request.first;
        return codes;
    }
    // Besides the released handles the progress timer must have stopped. Living fake objects are
    // not counted here; the tests do that after the view has been destroyed, where a leak can no
    // longer be hidden by the view.
    bool handedOver() const
    {
        documentDriver *driver = engine();
        return driver && !driver->busy() && driver->state.wordApp.isNull() && driver->state.wordDoc.isNull()
               && !driver->progressTimer.isActive();
    }

    // First in the list and so destroyed last, after the view and the fake Word that may still
    // touch the clipboard.
    ClipboardKeeper keeper;
    ResultListFixture x;
    fakeAutomation automation;
    fakeWord word;
    std::unique_ptr<RemoteSimRoad> remoteRoad;
    std::unique_ptr<FakeDocuments> dialog;
    std::unique_ptr<ResultViewRoad> view;
    int firstCall = 0;
    int firstRequest = 0;
};

// The real balance view on BalanceListFixture's "Ledger" (form 200) with the
// fake Word and the engine, local or through a RemoteSimRoad; Ann's card
// shown; the template is chosen on the card's Documents.
struct balanceViewWord
{
    // Built like resultViewWord: setUp changes the fixture before the view exists, and the shared
    // factories point at the real engine and at a dialog owned here.
    explicit balanceViewWord(bool remote = false, const std::function<void(BalanceListFixture &)> &setUp = {})
        : x(setUp), word(automation)
    {
        documentMakers::current().makeExport = &documentDriver::make;
        x.f.host.templateIds = {200};
        if (remote)
            remoteRoad = std::make_unique<RemoteSimRoad>(x.f.host);
        listDialogs::current().makeResultDocuments = [this](MainHost *, omObject *, omForm *, QObject *) {
            dialog = std::make_unique<FakeDocuments>();
            return dialog.get();
        };
    }
    ~balanceViewWord()
    {
        // Unset before anything is destroyed, because the factory lambda points to this object.
        // The view follows, and then the dialog it was using.
        listDialogs::current().makeResultDocuments = nullptr;
        view.reset();
        dialog.reset();
    }
    // Must be called before choose(), engine() or handedOver(), which all go through the view made
    // here. Rows and macros set up earlier are in place by then.
    bool load()
    {
        view = std::make_unique<BalanceViewRoad>(x.f.host, x.form);
        const bool sent = view->load();
        answerAll();
        return sent;
    }
    void answerAll()
    {
        while (remoteRoad && remoteRoad->pending() > 0)
            remoteRoad->deliverAll();
    }
    QString folder() const { return QDir(x.f.project.folder()).filePath(x.form->fullName()); }
    // Kept apart from choose() so that a test can leave the template out, or store it under a name
    // that differs from the chosen one. The file is closed when the function returns, so its
    // content is on disk before the choice.
    bool write(const QString &name, const QString &text) const
    {
        QDir().mkpath(folder());
        QFile file(QDir(folder()).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }
    // The card's Documents, then the template `name`.
    bool choose(const QString &name)
    {
        firstCall = automation.calls().size();
        firstRequest = x.f.host.requests.size();
        QToolButton *documents = view->view->card->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
        if (!documents)
            return false;
        documents->click();
        // The remote answers to the click are delivered before the dialog is looked for, and a
        // second round follows the choice to carry the document to its end.
        answerAll();
        if (!dialog)
            return false;
        // Passes true where resultViewWord passes false. balanceCardRows still expects a document
        // that is shown and has been printed zero times.
        emit dialog->ExportToOffice(name, true);
        answerAll();
        return true;
    }
    documentDriver *engine() const { return dynamic_cast<documentDriver *>(view->view->documentEngine()); }
    QString text() const { return word.mainText().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
    QSharedPointer<wordDocumentData> document() const { return word.document(); }
    QStringList calls() const { return automation.calls().mid(firstCall); }
    // Gives the payloads along with the codes, since the balance tests also check which record was
    // asked for. The click's own requests are included.
    QList<QPair<int, QByteArray>> requests() const { return x.f.host.requests.mid(firstRequest); }
    // Stricter than the result view's check: the progress overlay has to be gone as well, so the
    // balance tests need no separate line for it.
    bool handedOver() const
    {
        documentDriver *driver = engine();
        return driver && !driver->busy() && driver->state.wordApp.isNull() && driver->state.wordDoc.isNull()
               && !driver->progressTimer.isActive() && !x.f.host.progressShown;
    }

    ClipboardKeeper keeper;
    BalanceListFixture x;
    fakeAutomation automation;
    fakeWord word;
    std::unique_ptr<RemoteSimRoad> remoteRoad;
    std::unique_ptr<FakeDocuments> dialog;
    std::unique_ptr<BalanceViewRoad> view;
    int firstCall = 0;
    int firstRequest = 0;
};

// The engine's waits taken, not waited: each one asked for, in order, with
// the program's values; a test's hook runs at each.
struct waitsTaken
{
    // Saves the zero timings set in initTestCase and installs default ones, so the engine asks for
    // its real waits but the waiter merely writes them down. Declare this before the view or host,
    // so that it outlives the engine that calls it.
    waitsTaken()
    {
        saved = documentTimings::current();
        documentTimings timings;
        timings.waiter = [this](int ms) {
            // The wait is recorded before the hook runs, so the number passed on counts from one:
            // the hook sees 3 at the third wait.
            waits << ms;
            if (onWait)
                onWait(waits.size());
        };
        documentTimings::current() = timings;
    }
    // Puts the saved timings back. Without this, later tests would call a waiter that points to a
    // destroyed object.
    ~waitsTaken() { documentTimings::current() = saved; }
    documentTimings saved;
    QList<int> waits;
    std::function<void(int)> onWait;
};

// Expected as the second line of the progress text while the list is being pasted, below the line
// that tells the row or the preparation.
const QString clipboardWarning = QStringLiteral("CLIPBOARD IS USED. DO NOT COPY/PASTE!");
// The region markers stand in paragraphs of their own, which must vanish with them: "Head" is
// followed directly by the first row. The row block is "[Name]: [Total]" with its paragraph mark,
// 16 characters, a length resultClipboardUsed relies on.
const QString reportTemplate = QStringLiteral("Head\n[Report...]\n[Name]: [Total]\n[...Report]\nAll [total.Total]\nEnd");
} // namespace

// Qt Test runs the private slots in the order of their declaration. One whose name ends in _data
// is not run as a test but supplies the rows for the slot of the same name, and each row is a
// separate run with init() before it.
class tst_WordBackEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startTable_data();
    void startTable();
    void startStops_data();
    void startStops();
    void emptyFieldMapStops_data();
    void emptyFieldMapStops();
    void resultWithoutRegionShownAtOnce();
    void resultQuestion_data();
    void resultQuestion();
    void endChain_data();
    void endChain();
    void linkEndChainOrder();
    void templateMacro_data();
    void templateMacro();
    void paneTexts();
    void paneFiles_data();
    void paneFiles();
    void paneFileOfAnUnsetLink();
    void paneBarcode();
    void resultBlockPictures();
    void printOrShow_data();
    void printOrShow();
    void resultViewDocument_data();
    void resultViewDocument();
    void linkViewCardDocument();
    // The list regions.
    void resultListDocument_data();
    void resultListDocument();
    void resultRegionEdges_data();
    void resultRegionEdges();
    void resultClipboardUsed_data();
    void resultClipboardUsed();
    void resultRowProgressAndWaits();
    void resultTotalsInWords();
    void resultTwoRegions();
    void rowCallsDoNotGrow();
    void linkListDocument_data();
    void linkListDocument();
    void linkListWaits();
    void linkListBarcodes();
    void linkChildRegions_data();
    void linkChildRegions();
    void linkChildRegionInTable();
    void linkChildFieldThroughLinkBack();
    void linkViewListAndChildDocuments_data();
    void linkViewListAndChildDocuments();
    void balanceCardRows_data();
    void balanceCardRows();
    void balanceFlow_data();
    void balanceFlow();
    void balanceRecordPass();
    void balancePictures_data();
    void balancePictures();
    void balanceClipboardUsed();
    void balanceFilterMarkers_data();
    void balanceFilterMarkers();
    void linkTotalsWithoutGroups_data();
    void linkTotalsWithoutGroups();

private:
    // Created once in initTestCase and kept until the test object is destroyed, so it exists
    // during each of the tests.
    std::unique_ptr<usefulFunctions> functions;
};

void tst_WordBackEnd::initTestCase()
{
    // With zero timings no test really waits for Word or the clipboard. Tests about the waits
    // replace these through waitsTaken, which puts the zeros back afterwards.
    documentTimings::current() = documentTimings{0, 0, 0, 0, 0};
    functions = std::make_unique<usefulFunctions>();
}

void tst_WordBackEnd::init()
{
    // resultListDocument and balanceCardRows expect an empty clipboard at the end, so text left by
    // an earlier run would make them fail without any fault in the document at hand.
    QGuiApplication::clipboard()->clear();
}

// --- the start

void tst_WordBackEnd::startTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected"); // %1 the template's path
    // The caption is read, set to a marker text and restored before Word is hidden. A changed
    // order here means that the engine's start has changed.
    const QStringList opening{"create Word.Application", "Word.Caption", "Word.Caption -VekoWord-", "Word.Caption Microsoft Word",
                              "Word.Visible false"};
    // Shared by the pane and the link view: screen updating off, then six proofing options, then
    // the template. The result view switches off just two of the options and leaves screen
    // updating alone.
    const QStringList six{"Word.ScreenUpdating false",
                          "Word.Options",
                          "Options.CheckSpellingAsYouType false",
                          "Options.ContextualSpeller false",
                          "Options.CheckGrammarAsYouType false",
                          "Options.ShowReadabilityStatistics false",
                          "Options.CheckGrammarWithSpelling false",
                          "Options.SuggestSpellingCorrections false",
                          "Word.Documents",
                          "Documents.Add %1"};
    QTest::newRow("result view") << int(documentHost::resultHost)
                                 << opening + QStringList{"Word.Options", "Options.CheckSpellingAsYouType false",
                                                          "Options.CheckGrammarAsYouType false", "Word.Documents",
                                                          "Documents.Add %1"};
    QTest::newRow("object pane") << int(documentHost::paneHost) << opening + six;
    // After opening the template the link view also marks the document as checked and hides the
    // error marks, four calls which the other two kinds do not make.
    QTest::newRow("link view") << int(documentHost::linkHost)
                               << opening + six
                                      + QStringList{"Document.SpellingChecked true", "Document.GrammarChecked true",
                                                    "Document.ShowGrammaticalErrors false",
                                                    "Document.ShowSpellingErrors false"};
}

void tst_WordBackEnd::startTable()
{
    // Word opens invisibly, its checks while typing off in their order,
    // before the document is read.
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    DocumentFixture f;
    QVERIFY(f.build());
    wordHost on(f, kind);
    const QString path = on.choose(QStringLiteral("Dear [F3]"));

    QStringList start = on.calls();
    // Everything before the first access to the document's content counts as the start.
    // QStringList::indexOf with a regular expression needs the whole line to match, hence the ".*"
    // at the end.
    const int read = start.indexOf(QRegularExpression(QStringLiteral("^Document\\.(Content|Range).*")));
    // Zero is refused too: if reading the document were the first call, there would be no start to
    // compare.
    QVERIFY(read > 0);
    start = start.mid(0, read);
    for (QString &line : expected)
        line.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
    QCOMPARE(start, expected);
    QCOMPARE(on.word.properties.value("Caption").toString(), QStringLiteral("Microsoft Word"));
    // The start leaves a _resource folder in the project. The link view is exempt from this check,
    // so it may or may not have one.
    QVERIFY(QDir(QDir(f.list.project.folder()).filePath("_resource")).exists() || kind == documentHost::linkHost);
    QVERIFY(on.handedOver());
}

// Four failures for each of three hosts, twelve rows in all. An empty message means that the
// engine stops without a box, which is expected when Word starts but returns no Options or
// Documents object.
void tst_WordBackEnd::startStops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("nullMember");
    QTest::addColumn<int>("addFailures");
    QTest::addColumn<QString>("message"); // %1 the template's path
    for (const auto &host : allHosts) {
        QTest::addRow("%s, no Word", host.second) << host.first << false << QString() << 0
                                                  << "Word is not available on this computer.";
        QTest::addRow("%s, no options", host.second) << host.first << true << "Options" << 0 << QString();
        QTest::addRow("%s, no documents", host.second) << host.first << true << "Documents" << 0 << QString();
        QTest::addRow("%s, the template does not open", host.second)
            << host.first << true << QString() << 1 << "Cannot open file\n%1";
    }
}

void tst_WordBackEnd::startStops()
{
    // A start that stops gives the document up: Word told to quit and then
    // never called again, nothing held, the overlay gone.
    QFETCH(int, kind);
    QFETCH(bool, available);
    QFETCH(QString, nullMember);
    QFETCH(int, addFailures);
    QFETCH(QString, message);
    DocumentFixture f;
    QVERIFY(f.build());
    wordHost on(f, kind);
    on.word.available = available;
    // Makes the fake's next Documents.Add fail once, as Word does with a template it cannot open.
    on.word.hooks.addFailures = addFailures;
    // Each name in this set is a member for which the fake returns a null object.
    if (!nullMember.isEmpty())
        on.word.hooks.nullMembers.insert(nullMember);
    const QString path = on.choose(QStringLiteral("Dear [F3]"));

    // The placeholder is looked for first, because QString::arg prints a warning when the text has
    // none, and the rows without a path would all trigger it.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(QDir::toNativeSeparators(path));
    QCOMPARE(f.list.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(f.list.host.messageKinds, QList<int>{0});
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
    const QStringList calls = on.calls();
    // Word can be told to quit only if it was there, so the expected value is the availability
    // itself.
    QCOMPARE(on.word.quit, available);
    if (available)
        QCOMPARE(calls.last(), QStringLiteral("Word.Quit"));
    // The dot matters: "Documents.Add" may well be among the calls, but no member of an opened
    // document may be.
    QVERIFY(on.calls("Document.").isEmpty());
}

void tst_WordBackEnd::emptyFieldMapStops_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("result view") << int(documentHost::resultHost);
    QTest::newRow("link view") << int(documentHost::linkHost);
}

// The object has no fields, so no marker could be resolved. The engine stops without a box, Word
// quits, and the document's content is never read. The result form is pointed at the same object
// so that both kinds meet the empty case.
void tst_WordBackEnd::emptyFieldMapStops()
{
    QFETCH(int, kind);
    DocumentFixture f;
    omObject *empty = f.list.project.addObject(40, QStringLiteral("Empty"));
    QVERIFY(f.build());
    f.result->objId = 40;
    wordHost on(f, kind, false, empty);
    on.choose(QStringLiteral("Dear [F3]"));

    QVERIFY(f.list.host.messages.isEmpty());
    QVERIFY(on.word.quit);
    QVERIFY(on.handedOver());
    QVERIFY(on.calls("Document.Content").isEmpty());
}

void tst_WordBackEnd::resultWithoutRegionShownAtOnce()
{
    // No region of the form: shown unfilled, without the macro or a question.
    DocumentFixture f;
    QVERIFY(f.build());
    wordHost on(f, documentHost::resultHost);
    // One more than the number that can be had without a question. The question must still not
    // appear, because without a region no entries are written.
    on.host.totalRecords = 101;
    QGuiApplication::clipboard()->setText(QStringLiteral("rows"));
    on.choose(QStringLiteral("Report [F3]"));

    QCOMPARE(on.text(), QStringLiteral("Report [F3]"));
    QCOMPARE(f.list.host.questionsAsked, 0);
    QVERIFY(on.word.ranMacros.isEmpty());
    QVERIFY(on.calls("Word.Run").isEmpty());
    QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
    QVERIFY(on.document()->saved);
    // The document put nothing on the clipboard: the user's copy stays.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rows"));
    QVERIFY(!on.word.quit);
    QVERIFY(on.handedOver());
}

// The limit lies between 100 and 101: a hundred entries go through unasked. In the first row the
// answer is set to no, which shows that it is never consulted.
void tst_WordBackEnd::resultQuestion_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::newRow("100 records") << 100 << false << false;
    QTest::newRow("101 records, yes") << 101 << true << true;
    QTest::newRow("101 records, no") << 101 << false << true;
}

void tst_WordBackEnd::resultQuestion()
{
    QFETCH(int, records);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    DocumentFixture f;
    QVERIFY(f.build());
    wordHost on(f, documentHost::resultHost);
    on.host.totalRecords = records;
    f.list.host.questionAnswer = yes;
    // The region names no column, so it is enough to bring up the question without any rows having
    // to be fetched.
    on.choose(QStringLiteral("Head\n[Totals...]rows[...Totals]\nEnd"));

    QCOMPARE(f.list.host.questionsAsked, asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.list.host.messages.last(),
                 QStringLiteral("Will generate a document with number of entries: 101.\nContinue?"));
        QCOMPARE(f.list.host.titles.last(), QString());
    }
    // Worked through: 100 records give made = true, 101 with yes also true, 101 with no false.
    // Word must have quit exactly when nothing was made.
    const bool made = !asked || yes;
    QCOMPARE(on.word.quit, !made);
    QCOMPARE(on.word.properties.value("Visible").toBool(), made);
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

// --- the end chains

void tst_WordBackEnd::endChain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("field"); // the marker's field: the order's note, or the picked customer's name
    QTest::addColumn<QString>("quotes"); // what becomes of ''end''
    for (const bool remote : {false, true}) {
        const char *road = remote ? "remote" : "local";
        QTest::addRow("link view, %s", road) << int(documentHost::linkHost) << remote << "F3" << "\"end\"";
        QTest::addRow("object pane, %s", road) << int(documentHost::paneHost) << remote << "F3" << "\"end\"";
        // The result view's values are those of the customer its filter
        // picked (request 18); its end replaces no apostrophes.
        QTest::addRow("result view, %s", road) << int(documentHost::resultHost) << remote << "F5.F7" << "''end''";
    }
}

void tst_WordBackEnd::endChain()
{
    // The record's values, a picture at each of three places, the user's
    // name, a deletion, the macro once, then shown and nothing held.
    QFETCH(int, kind);
    QFETCH(bool, remote);
    QFETCH(QString, field);
    QFETCH(QString, quotes);
    DocumentFixture f;
    // addOrder writes column f9, so the field has to exist before build() creates the tables,
    // although this test leaves its value empty.
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    // The note is a file name on purpose: the same field then serves as plain text in "Dear" and
    // as the name of the picture in the Image markers.
    QVERIFY(addOrder(f, QStringLiteral("logo.png")));
    QVERIFY(f.list.insertRows(20, {QStringLiteral("f0"), QStringLiteral("f7")}, {{1, QStringLiteral("logo.png")}}));
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red));
    // The image exists as a file in the resource folder, and the host is told under which name it
    // can be found. The Image markers look for it by the record's value.
    f.list.host.resources.insert(QStringLiteral("logo.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
    f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
    wordHost on(f, kind, remote);
    on.host.recId = 2;
    // Field 5 is the link to the customer, so the filter picks customer 1, whose name was set to
    // logo.png above. That makes F5.F7 give the result view the same value that F3 gives the
    // others.
    on.host.mainFilter = {{5, QStringLiteral("1")}};
    // The result view fills only with a region of its form; here one that
    // names no column and goes with its cut.
    const QString region = kind == documentHost::resultHost ? QStringLiteral("[Totals...]rows[...Totals]") : QString();
    // The multi-argument arg() puts the field into all four places in one pass. Del(2) removes
    // itself and the two characters behind it, so "X[Del(2)]abY" ends as "XY".
    on.choose(QStringLiteral("Dear [%1].\n[Image(%1)] [Image(%1)] [Image(%1)]\nBy [~User.Name]\nX[Del(2)]abY\n''end''%2")
                  .arg(field, region));
    on.answerAll();

    QCOMPARE(on.text(), QStringLiteral("Dear logo.png.\n%1 %1 %1\nBy Ivan\nXY\n%2").arg(picture).arg(quotes));
    QCOMPARE(on.document()->pictures.size(), 3);
    if (kind != documentHost::paneHost) {
        // The progress text as the timer last showed it: the one value.
        on.engine().documentProgressTimeout();
        QCOMPARE(f.list.host.progressTexts.last(), QStringLiteral("Creating document (field 1 of 1)"));
    }
    QCOMPARE(on.word.ranMacros, QStringList{"veko"});
    QCOMPARE(on.calls("Word.Run"), QStringList{"Word.Run veko"});
    QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
    // The result view never touches ScreenUpdating, so the property is unset. The other kinds
    // turned it off at the start and must turn it on again.
    QCOMPARE(on.word.properties.value("ScreenUpdating"),
             kind == documentHost::resultHost ? QVariant() : QVariant(true));
    QVERIFY(on.document()->saved);
    QCOMPARE(on.calls("Document.Activate").size(), 1);
    // The document comes to the front first and the application last, so the last call containing
    // "Activate" has to be Word's own.
    QCOMPARE(on.calls().filter(QRegularExpression("Activate")).last(), QStringLiteral("Word.Activate"));
    QVERIFY(!on.word.quit);
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

void tst_WordBackEnd::linkEndChainOrder()
{
    // The link view's end in its order: pictures, files, the user's data,
    // deletions (each occurrence its own, a failing condition removing only
    // its marker), the macro, the quotes, the end.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("logo.png"), QStringLiteral("note.docx")));
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red));
    f.list.host.resources.insert(QStringLiteral("logo.png"),
                                 QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
    QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, QStringLiteral("note.docx"), "Note"));
    f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
    wordHost on(f, documentHost::linkHost);
    on.host.recId = 2;
    // F3 is "logo.png", so the two conditions on Bob fail: their markers go and "xx" and "yy"
    // stay. The condition on logo.png holds, and the one character "z" goes with its marker, which
    // leaves "DE".
    on.choose(QStringLiteral("[Image(F3)] [File(F9)] [~User.Name] A[Del(F3=Bob?2)]xxB[Del(F3=Bob?2)]yyC"
                             " D[Del(F3=logo.png?1)]zE ''q''"));

    QCOMPARE(on.text(), QStringLiteral("%1 Note Ivan AxxByyC DE \"q\"").arg(picture));
    const QStringList calls = on.calls();
    // Finds the first call that begins with the pattern. The text is escaped because markers
    // contain brackets and dots, and ".*" is added because indexOf wants the whole line to match.
    const auto first = [&calls](const QString &pattern) {
        return calls.indexOf(QRegularExpression(QRegularExpression::escape(pattern) + QStringLiteral(".*")));
    };
    const QList<int> order{first("InlineShapes.AddPicture"), first("Range.InsertFile"),
                           first("Find.Execute [~User.Name]"), first("Find.Execute [Del("),
                           first("Word.Run veko"), first("Find.Execute ''"), first("Document.Activate")};
    // Each step must have happened and must come after the one before it. The index is printed on
    // failure to tell which step is missing or out of order.
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY2(order.at(i) >= 0, qPrintable(QString::number(i)));
        if (i > 0)
            QVERIFY2(order.at(i - 1) < order.at(i), qPrintable(QString::number(i)));
    }
    QVERIFY(on.handedOver());
}

// Two ways for the macro not to run: the setting is off though the template has it, or the setting
// is on and the template lacks it. Both must still give a finished document.
void tst_WordBackEnd::templateMacro_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("templateHasMacro");
    for (const auto &host : fillingHosts) {
        QTest::addRow("%s, setting off", host.second) << host.first << false << true;
        QTest::addRow("%s, no macro in the template", host.second) << host.first << true << false;
    }
}

void tst_WordBackEnd::templateMacro()
{
    QFETCH(int, kind);
    QFETCH(bool, setting);
    QFETCH(bool, templateHasMacro);
    DocumentFixture f;
    QVERIFY(f.build());
    f.list.host.templateMacroOn = setting;
    wordHost on(f, kind);
    if (!templateHasMacro)
        on.word.macros.clear();
    // The log goes into a temporary file for this test, so the number of lines about the macro can
    // be checked exactly.
    QTemporaryFile logFile;
    QVERIFY(logFile.open());
    logger log;
    log.logPath = logFile.fileName();
    const QString path = on.choose(QStringLiteral("Dear [F3]"));

    // With the setting on, the engine does try to run the macro and the fake refuses. With the
    // setting off the call is not even made, yet both cases leave one line in the log.
    QCOMPARE(on.calls("Word.Run").size(), setting ? 1 : 0);
    QVERIFY(on.word.ranMacros.isEmpty());
    QCOMPARE(on.text(), QStringLiteral("Dear Ann"));
    QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
    QVERIFY(on.handedOver());
    QFile written(logFile.fileName());
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Log lines end with carriage return and line feed. The one about the macro must end with the
    // path of the template, so a reader can tell which document it concerns.
    const QStringList lines = QString::fromUtf8(written.readAll()).split("\r\n").filter("macro veko");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QDir::toNativeSeparators(path)));
}

// --- the object pane's record

void tst_WordBackEnd::paneTexts()
{
    // A value of 255 characters goes in whole with one execution each in
    // the main text and the header.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    // 254 letters and a different last one make 255, the most that one replacement takes. The Z
    // shows that nothing was cut off at the end.
    const QString value = QString(254, QLatin1Char('v')) + QLatin1Char('Z');
    QVERIFY(addOrder(f, value));
    wordHost on(f, documentHost::paneHost);
    on.host.recId = 2;
    // Story 7 is the header. It is a text of its own that a search in the main text does not
    // reach, which is why a second execution is expected.
    on.word.templateStories = {{7, QStringLiteral("Head [F3]")}};
    on.choose(QStringLiteral("Body [F3]"));

    QCOMPARE(on.text(), QStringLiteral("Body ") + value);
    QCOMPARE(on.document()->stories.value(7)->text, QStringLiteral("Head ") + value);
    int executions = 0;
    // Each recorded execution is a list: entry 0 is the name of the search member, entry 1 the
    // text searched for, and the rest the further arguments, with the replacement text at entry
    // 10. Other tests read the same positions.
    for (const QVariantList &execution : on.word.hooks.findExecutions) {
        if (execution.value(1) != QLatin1String("[F3]"))
            continue;
        ++executions;
        // Set T1: case matched, wrapping, every hit replaced.
        QCOMPARE(execution.mid(2), (QVariantList{true, false, false, false, false, true, 1, false, value, 2}));
    }
    QCOMPARE(executions, 2);
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::paneFiles_data()
{
    QTest::addColumn<QString>("value");     // the field's value, the file's name
    QTest::addColumn<QString>("file");      // where the test puts it: "record" or "program"; empty for none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");  // the text, %1 each picture, %2 the marker
    QTest::addColumn<int>("inserted");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // One character over 999 makes the text longer than several replacements together can carry.
    // The closing E proves that the last piece arrived.
    const QByteArray thousand = QByteArray(999, 't') + 'E';
    // The suffix decides that this is a picture and its letter case does not matter. The content
    // is PNG data, which the fake Word accepts under any name.
    QTest::newRow("picture with an upper-case suffix") << "PHOTO.JPG" << "record" << png << "A %1 B %1 C" << 0;
    // A document is inserted as a file and only at the first marker; the second one stays in the
    // text as it was written. Pictures and texts fill both.
    QTest::newRow("document: at the first hit only")
        << "note.docx" << "record" << QByteArray("Inserted") << "A Inserted B %2 C" << 1;
    QTest::newRow("text of 1000 characters")
        << "long.txt" << "record" << thousand << QStringLiteral("A %3 B %3 C").replace("%3", thousand) << 0;
    // The length is given explicitly because a constructor without it would stop at the zero byte,
    // and the test would lose the part that must not appear.
    QTest::newRow("text up to its zero byte")
        << "zero.txt" << "record" << QByteArray("abc\0def", 7) << "A abc B abc C" << 0;
    QTest::newRow("picture below the program folder") << "../pic/a.png" << "program" << png << "A %1 B %1 C" << 0;
    // A suffix that is neither picture, document nor text leaves both markers standing, and so
    // does a file that does not exist.
    QTest::newRow("another suffix") << "scan.pdf" << "record" << QByteArray("pdf") << "A %2 B %2 C" << 0;
    QTest::newRow("no such file") << "gone.png" << QString() << QByteArray() << "A %2 B %2 C" << 0;
}

void tst_WordBackEnd::paneFiles()
{
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QFETCH(int, inserted);
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("Ann"), value));
    if (file == QLatin1String("record")) {
        QVERIFY(f.list.writeRecordFile(DocumentFixture::Orders, 2, value, content));
    } else if (file == QLatin1String("program")) {
        // The value starts with "..", so it climbs out of a folder directly below the program
        // folder and arrives at pic/a.png. The picture is written there and not among the record's
        // files.
        QDir().mkpath(QDir(programFolder()).filePath(QStringLiteral("pic")));
        QFile written(QDir(programFolder()).filePath(QStringLiteral("pic/a.png")));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(content);
    }
    wordHost on(f, documentHost::paneHost);
    on.host.recId = 2;
    on.choose(QStringLiteral("A [File(F9)] B [File(F9)] C"));

    expected.replace(QStringLiteral("%1"), picture).replace(QStringLiteral("%2"), QStringLiteral("[File(F9)]"));
    QCOMPARE(on.text(), expected);
    QCOMPARE(on.document()->insertedFiles.size(), inserted);
    // Each picture the fake recorded leaves one placeholder character in the text, so the two
    // numbers must agree for the rows with pictures and be zero for the others.
    QCOMPARE(on.document()->pictures.size(), on.text().count(picture));
    // Only the long text has exactly this size. A piece carries 243 characters beside its
    // placeholder, as balanceRecordPass shows: four make 972, so 1000 need a fifth. Both markers
    // are filled by the same executions, hence five and not ten.
    if (content.size() == 1000) {
        // Five pieces, none longer than one execution takes.
        int pieces = 0;
        for (const QVariantList &execution : on.word.hooks.findExecutions) {
            const QString with = execution.value(10).toString();
            // Checked for each execution, not just for those of the text, as a longer replacement
            // would exceed what one search can take.
            QVERIFY(with.size() <= 255);
            if (with.contains(QLatin1Char('t')) || with.contains(QLatin1Char('E')))
                ++pieces;
        }
        QCOMPARE(pieces, 5);
    }
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::paneFileOfAnUnsetLink()
{
    // A file named through a link the record does not set finds no file,
    // though the linked records hold one of that name: its marker stays.
    DocumentFixture f;
    QVERIFY(f.build());
    QVERIFY(f.list.drawRecordImage(20, 1, QStringLiteral("pic.png"), 4, 4));
    // Remote, so that the request can be taken from the road and answered by the test instead of
    // by the fixture's data.
    wordHost on(f, documentHost::paneHost, true);
    const QString path = on.choose(QStringLiteral("A [File(F5.F7)] B"));
    Enums::RCode code;
    QByteArray payload;
    // Taking the request removes it from the queue. The engine then sees only the answer pushed
    // below and none built from the real record.
    QVERIFY(on.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_DocRecord);
    const QHash<int, QString> &names = on.state().fieldMap->colNames;
    // A reverse lookup: the answer identifies values by column number, and the engine's field map
    // knows which number it gave to F5.F7. The -1 marks a name that is not in the map.
    const int name = names.key(QStringLiteral("F5.F7"), -1);
    QVERIFY(name >= 0);
    // The answer as a server could give it: the file's name, no link.
    on.road->push(Enums::RC_DocRecord,
                  (QDir::toNativeSeparators(path) + QStringLiteral("||;%1||,pic.png").arg(name)).toUtf8());
    on.answerAll();

    QCOMPARE(on.text(), QStringLiteral("A [File(F5.F7)] B"));
    QVERIFY(on.document()->pictures.isEmpty());
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::paneBarcode()
{
    // A barcode's picture by its full path; the file is gone at the end.
    DocumentFixture f;
    f.list.project.addField(f.orders, Enums::FT_String, 9);
    QVERIFY(f.build());
    QVERIFY(addOrder(f, QStringLiteral("4006381333931")));
    wordHost on(f, documentHost::paneHost);
    on.host.recId = 2;
    on.choose(QStringLiteral("Code [Barcode(F3)] end"));

    QCOMPARE(on.text(), QStringLiteral("Code %1 end").arg(picture));
    QCOMPARE(on.document()->pictures.size(), 1);
    // The fake keeps the path under which the picture was added. It has to be absolute, since Word
    // does not share the program's working folder, and the file must have been removed once the
    // document was finished.
    const QString path = on.document()->pictures.first();
    QVERIFY(QFileInfo(path).isAbsolute());
    QVERIFY(path.startsWith(QDir::toNativeSeparators(TemplateImages::barcodeFolder())));
    QVERIFY(!QFile::exists(path));
    QVERIFY(on.handedOver());
}

// Calls the filler directly, without an export, so the test has to do the engine's preparation
// itself: create Word, open the template, fill the picture list and select the block.
void tst_WordBackEnd::resultBlockPictures()
{
    // A pasted row block gets each of its pictures once, inside the block.
    DocumentFixture f;
    QVERIFY(f.build());
    QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red));
    wordHost on(f, documentHost::resultHost);
    const QString path = f.writeTemplate(f.result, QStringLiteral("Rows.dotx"), "A [Pic] B [Pic] | C [Pic] D");
    documentState &state = on.state();
    state.wordApp = officeObject::create(QStringLiteral("Word.Application"));
    state.wordDoc = state.wordApp.querySubObject(QStringLiteral("Documents()"))
                        .querySubObject(QStringLiteral("Add(QVariant)"), {path});
    state.pictures = {{QStringLiteral("[Pic]"), QStringLiteral("logo.png")}};
    // Characters 0 to 17 are "A [Pic] B [Pic] |": 2 + 5 + 3 + 5 + 2. The block thus holds two
    // markers and the third lies outside. Only the first may become a picture.
    state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {0, 17})
        .dynamicCall(QStringLiteral("Select()"));
    wordBackEnd back(on.engine());

    QVERIFY(back.filler().resultBlockPictures());

    QCOMPARE(on.text(), QStringLiteral("A %1 B [Pic] | C [Pic] D").arg(picture));
    QCOMPARE(on.document()->pictures,
             QStringList{QDir::toNativeSeparators(QDir(f.list.resourceFolder()).filePath("logo.png"))});
    // No end chain has run, so the handles are let go by hand. Otherwise the count of living
    // objects below could not be zero.
    state.releaseObjects();
    QCOMPARE(officeFake::living(), 0);
}

// --- shown or printed

void tst_WordBackEnd::printOrShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("printer");   // chosen in the print dialog; empty for none
    QTest::addColumn<int>("fromPage");      // 0: all pages
    QTest::addColumn<int>("toPage");
    for (const auto &host : fillingHosts) {
        QTest::addRow("%s, shown", host.second) << host.first << false << QString() << 0 << 0;
        QTest::addRow("%s, printer chosen", host.second) << host.first << true << "Office" << 0 << 0;
        QTest::addRow("%s, no printer chosen", host.second) << host.first << true << QString() << 0 << 0;
        QTest::addRow("%s, pages 2 to 3", host.second) << host.first << true << "Office" << 2 << 3;
    }
}

void tst_WordBackEnd::printOrShow()
{
    // Printed in the foreground on the chosen printer, the previous one
    // back afterwards, then Word quit; else shown and left to the user.
    QFETCH(int, kind);
    QFETCH(bool, print);
    QFETCH(QString, printer);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    DocumentFixture f;
    QVERIFY(f.build());
    // Remote, because the printer and the pages have to be set after the choice but before the
    // record arrives and the document is finished.
    wordHost on(f, kind, true);
    // A known previous printer, so that the switch back at the end can be seen in the calls.
    on.word.properties.insert(QStringLiteral("ActivePrinter"), QStringLiteral("Old"));
    on.choose(QStringLiteral("Dear [F3] ''x''"), print);
    // The dialog's choice, as it would have been made before the record came.
    f.list.host.printerDialogOn = true;
    on.state().printerName = printer;
    // Mirrors what the dialog would store: all pages when no range is given, and otherwise the two
    // page numbers, which default to 1.
    on.state().printAllPages = fromPage == 0;
    on.state().printFromPage = fromPage ? fromPage : 1;
    on.state().printToPage = toPage ? toPage : 1;
    on.answerAll();

    QCOMPARE(on.text(), QStringLiteral("Dear Ann \"x\""));
    QVERIFY(on.document()->saved);
    const QStringList printers = on.calls("Word.ActivePrinter");
    if (!print) {
        QCOMPARE(on.document()->prints, 0);
        QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        QCOMPARE(on.calls("Word.Activate").size(), 1);
        QVERIFY(!on.word.quit);
        QVERIFY(printers.isEmpty());
    } else {
        QCOMPARE(on.document()->prints, 1);
        // For a range the page numbers are handed over as texts. For the whole document one
        // argument is enough, the false that keeps the printing in the foreground so that Word
        // does not quit while it still prints.
        const QVariantList expected = fromPage ? QVariantList{false, false, 3, QString(), QString::number(fromPage),
                                                              QString::number(toPage)}
                                               : QVariantList{false};
        QCOMPARE(on.document()->printArguments.first(), expected);
        // The old printer is read, the chosen one set and the old one put back. Without a chosen
        // printer the property is not touched at all.
        const QStringList switched{"Word.ActivePrinter", "Word.ActivePrinter Office", "Word.ActivePrinter Old"};
        QCOMPARE(printers, printer.isEmpty() ? QStringList() : switched);
        QVERIFY(f.list.host.progressTexts.contains(QStringLiteral("Sending to print")));
        QVERIFY(on.word.quit);
        QCOMPARE(on.calls().last(), QStringLiteral("Word.Quit"));
        QVERIFY(on.calls("Word.Activate").isEmpty());
        // Word stays invisible from start to end when printing, and its last call is Quit, so the
        // user never sees a window.
        QCOMPARE(on.word.properties.value("Visible"), QVariant(false));
    }
    QVERIFY(on.handedOver());
    QVERIFY(!f.list.host.progressShown);
}

// --- the real views

void tst_WordBackEnd::resultViewDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("customers"); // added to the fixture's four
    QTest::addColumn<bool>("asked");
    QTest::newRow("no region: shown at once") << "Report [Name]" << 97 << false;
    QTest::newRow("a region and 101 customers") << "[Report...][Name][...Report]" << 97 << true;
    QTest::newRow("a region and 100 customers") << "[Report...][Name][...Report]" << 96 << false;
}

void tst_WordBackEnd::resultViewDocument()
{
    // The real result view on the real engine and the fake Word: its list's
    // count decides the question, and No leaves nothing of Word.
    QFETCH(QString, text);
    QFETCH(int, customers);
    QFETCH(bool, asked);
    documentMakers::current().makeExport = &documentDriver::make;
    ResultListFixture x;
    QVERIFY(x.addCustomers(10, customers));
    fakeAutomation automation;
    fakeWord word(automation);
    word.macros = QStringList{QStringLiteral("veko")};
    // The answer is no in all rows, so a question means that the document is given up. The other
    // rows succeed because nobody asks.
    x.f.host.questionAnswer = false;
    {
        ResultViewRoad road(x.f.host, x.form);
        QVERIFY(road.load());
        QDir().mkpath(QDir(x.f.project.folder()).filePath(x.form->fullName()));
        // The view looks for its templates in a folder named after the form inside the project
        // folder, so the file has to be put there before the signal.
        QFile file(QDir(QDir(x.f.project.folder()).filePath(x.form->fullName())).filePath("Report.dotx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();

        emit road.list.ExportToOffice(QStringLiteral("Report.dotx"), false);

        QCOMPARE(word.documents.size(), 1);
        QCOMPARE(x.f.host.questionsAsked, asked ? 1 : 0);
        if (asked) {
            QCOMPARE(x.f.host.messages.last(),
                     QStringLiteral("Will generate a document with number of entries: 101.\nContinue?"));
            QVERIFY(word.quit);
        } else {
            QCOMPARE(word.properties.value("Visible"), QVariant(true));
            QVERIFY(!word.quit);
        }
        // The document without a region is shown as the template made it.
        if (!text.contains(QLatin1String("...")))
            QCOMPARE(word.mainText(), text);
        // The macro runs only at the end of a filled document.
        QCOMPARE(word.ranMacros.size(), text.contains(QLatin1String("...")) && !asked ? 1 : 0);
        QVERIFY(!road.view->documentEngine()->busy());
    }
    // Counted after the inner block, when the view and its engine are gone, so an object still
    // alive here would be a real leak.
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::linkViewCardDocument()
{
    // The real link view: its card's document operation starts Word, asks
    // for the record with the columns the template uses, and the document
    // is made from the answer.
    DocumentFixture f;
    QVERIFY(f.build());
    omFormLink *form = f.addCardDocument(QStringLiteral("Offer.dotx"), "Dear [F3]");
    fakeAutomation automation;
    fakeWord word(automation);
    word.macros = QStringList{QStringLiteral("veko")};
    {
        LinkViewRoad road(f.list.host, form);
        QVERIFY(road.load());
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        // Loading the view has already sent requests. Remembering their number lets the test look
        // only at those caused by the click.
        const int sent = f.list.host.requests.size();
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(word.documents.size(), 1);
        QStringList records;
        for (int i = sent; i < f.list.host.requests.size(); ++i)
            if (f.list.host.requests.at(i).first == Enums::RC_DocRecord)
                records << QString::fromUtf8(f.list.host.requests.at(i).second);
        // One record request serves the whole document, however many markers the template has.
        QCOMPARE(records.size(), 1);
        // The note the template names; not the linked customer's name,
        // which it does not.
        QVERIFY(records.first().contains(QLatin1String("||,12||+3")));
        QVERIFY(!records.first().contains(QLatin1String("20||+7")));
        QCOMPARE(word.mainText(), QStringLiteral("Dear Ann"));
        QCOMPARE(word.ranMacros, QStringList{"veko"});
        QCOMPARE(word.properties.value("Visible"), QVariant(true));
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}


// --- list regions

void tst_WordBackEnd::resultListDocument_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("paris"); // a City link filter on Paris
    QTest::newRow("local") << false << false;
    QTest::newRow("remote") << true << false;
    QTest::newRow("local, Paris") << false << true;
    QTest::newRow("remote, Paris") << true << true;
}

void tst_WordBackEnd::resultListDocument()
{
    // The report's rows, one block each in row order with its own values,
    // no region marker left, the total in place; a City filter's record
    // fills the final pass after its own request.
    QFETCH(bool, remote);
    QFETCH(bool, paris);
    {
        // The filter is set on entry 2, the City link, while the fixture is being built. The view
        // then starts with the list already narrowed to Paris.
        resultViewWord on(remote, [paris](ResultListFixture &x) {
            if (!paris)
                return;
            auto *city = qobject_cast<omFormResObjField *>(x.entryOf(2));
            city->filter = 1;
            city->filterInitial = QStringLiteral("Paris");
        });
        QVERIFY(on.load());
        QVERIFY(on.choose(reportTemplate + (paris ? QStringLiteral("\n[City.Name]") : QString())));

        const QString rows = paris ? QStringLiteral("Ann: 150.50\nCid: 5.00\n")
                                   : QStringLiteral("Ann: 150.50\nBob: 70.00\nCid: 5.00\nDan: 0.00\n");
        // The total follows the rows that are shown: 150.50 + 70.00 + 5.00 + 0.00 is 225.50, and
        // for Paris 150.50 + 5.00 is 155.50.
        const QString total = paris ? QStringLiteral("155.50") : QStringLiteral("225.50");
        QCOMPARE(on.text(), QStringLiteral("Head\n%1All %2\nEnd%3").arg(rows, total, paris ? "\nParis" : ""));
        // A value of the filter's record, here City.Name, is not part of the rows, so it costs a
        // second request. Without a filter the rows request is enough.
        const QList<int> expected = paris ? QList<int>{Enums::RC_ResultDoc, Enums::RC_DocRecords}
                                          : QList<int>{Enums::RC_ResultDoc};
        QCOMPARE(on.requestCodes(), expected);
        QCOMPARE(on.word.ranMacros, QStringList{"veko"});
        QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        QVERIFY(on.document()->saved);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(on.handedOver());
        QVERIFY(!on.x.f.host.progressShown);
    }
    QCOMPARE(officeFake::living(), 0);
}

// The cases where a region cannot simply be repeated. Broken markers end the document without a
// word, whereas a region without rows or without a column is just taken out and the rest goes on.
void tst_WordBackEnd::resultRegionEdges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("city");   // the City filter's initial record; empty for none
    QTest::addColumn<QString>("result"); // empty: nothing made, Word quit
    QTest::newRow("no rows: the region gone")
        << "Head\n[Report...]\n[Name]\n[...Report]\nEnd" << "Oslo" << "Head\nEnd";
    QTest::newRow("the end marker missing") << "Head\n[Report...]\n[Name]\nEnd" << "" << "";
    QTest::newRow("the begin marker after the end marker") << "[...Report] [Name] [Report...]" << "" << "";
    QTest::newRow("a region without a marker, then one with")
        << "[Report...]-[...Report]|[Report...][Name],[...Report]" << "" << "|Ann,Bob,Cid,Dan,";
}

void tst_WordBackEnd::resultRegionEdges()
{
    QFETCH(QString, text);
    QFETCH(QString, city);
    QFETCH(QString, result);
    {
        resultViewWord on(false, [city](ResultListFixture &x) {
            if (city.isEmpty())
                return;
            auto *link = qobject_cast<omFormResObjField *>(x.entryOf(2));
            link->filter = 1;
            link->filterInitial = city;
        });
        // Oslo has to exist so that the filter can find it by name, but no customer lives there,
        // which gives a list with no rows.
        QVERIFY(on.x.f.insertRows(3, {QStringLiteral("f0"), QStringLiteral("f1")}, {{9, QStringLiteral("Oslo")}}));
        QVERIFY(on.load());
        QVERIFY(on.choose(text));

        QCOMPARE(on.word.documents.size(), 1);
        if (result.isEmpty()) {
            // Given up quietly: nothing shown, no box.
            QVERIFY(on.word.quit);
            QVERIFY(!on.word.properties.value("Visible").toBool());
            QVERIFY(on.x.f.host.messages.isEmpty());
        } else {
            QCOMPARE(on.text(), result);
            QVERIFY(!on.word.quit);
            QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        }
        QVERIFY(on.handedOver());
        QVERIFY(!on.x.f.host.progressShown);
    }
    QCOMPARE(officeFake::living(), 0);
}

// The engine recognises a foreign text by its length. The block has 16 characters: 19 or 13 are
// noticed, while 18, 15 and 16 pass as its own copy.
void tst_WordBackEnd::resultClipboardUsed_data()
{
    QTest::addColumn<int>("drift"); // characters the other program's text differs by
    QTest::addColumn<bool>("noticed");
    QTest::newRow("3 more") << 3 << true;
    QTest::newRow("3 fewer") << -3 << true;
    QTest::newRow("2 more") << 2 << false;
    QTest::newRow("1 fewer") << -1 << false;
    QTest::newRow("the same length") << 0 << false;
}

void tst_WordBackEnd::resultClipboardUsed()
{
    // Another program writes the clipboard after the first row went in.
    QFETCH(int, drift);
    QFETCH(bool, noticed);
    {
        resultViewWord on;
        QVERIFY(on.load());
        // The template's line feed becomes a paragraph mark in Word and is copied with the row, so
        // it counts towards the length.
        const QString block = QStringLiteral("[Name]: [Total]\r");
        on.word.hooks.intrudeAfterPaste = 1;
        on.word.hooks.intruderText = QString(block.size() + drift, QLatin1Char('x'));
        QVERIFY(on.choose(reportTemplate));

        const QString box = QStringLiteral("Creation of the document interrupted: clipboard operation was performed.");
        if (noticed) {
            // The foreign text is found at the look before the second row, so the first paste
            // remains the only one of four.
            QCOMPARE(on.word.hooks.pastes, 1);
            // Marked saved, then told to quit, and nothing after.
            const QStringList calls = on.calls();
            const int saved = calls.lastIndexOf(QStringLiteral("Document.SetSaved true"));
            // Saved comes before Quit, because Word would otherwise ask the user about the unsaved
            // changes and stay open behind the invisible window.
            QVERIFY(saved >= 0 && saved < calls.size() - 1);
            QCOMPARE(calls.last(), QStringLiteral("Word.Quit"));
            QVERIFY(on.word.quit);
            QCOMPARE(on.x.f.host.messages, QStringList{box});
            QCOMPARE(on.x.f.host.messageKinds, QList<int>{0});
            QVERIFY(on.word.ranMacros.isEmpty());
        } else {
            QCOMPARE(on.word.hooks.pastes, 4);
            QVERIFY(on.x.f.host.messages.isEmpty());
            QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        }
        QVERIFY(on.handedOver());
        QVERIFY(!on.x.f.host.progressShown);
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::resultRowProgressAndWaits()
{
    // 20 ms before each look at the clipboard and none after the copy; the
    // progress names the row going in and warns of the clipboard.
    waitsTaken taken;
    // Created after taken, so the engine is destroyed while the recording waiter still exists.
    resultViewWord on;
    QVERIFY(on.load());
    QString shown;
    taken.onWait = [&](int count) {
        // The third look comes while row 2 is in.
        if (count == 3 && on.engine()) {
            on.engine()->documentProgressTimeout();
            shown = on.x.f.host.progressTexts.last();
        }
    };
    QVERIFY(on.choose(reportTemplate));

    // Four rows make four looks at 20 ms each. A wait after the copy would show up as a fifth
    // entry.
    QCOMPARE(taken.waits, (QList<int>{20, 20, 20, 20}));
    QCOMPARE(shown, QStringLiteral("Creating document (Report: record 2 of 4)\n") + clipboardWarning);
    QVERIFY(on.x.f.host.progressTexts.contains(QStringLiteral("Preparation of the document\n") + clipboardWarning));
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::resultTotalsInWords()
{
    // A number function of a total gives the total in words; one whose
    // argument holds "?" is no total's.
    resultViewWord on;
    QVERIFY(on.load());
    // The third marker has a question mark in its argument and is therefore left in the text
    // exactly as written, which tells it apart from the total in words before it.
    QVERIFY(on.choose(QStringLiteral("[Report...][Name] [...Report]= [total.Total]; [NumW(total.Total)]; "
                                     "[NumW(total.Total?1)]")));

    TextFunc words;
    const NumberFunction function = words.functionTable().value(QStringLiteral("NumW("));
    // The expected words come from the program's own function for the same code and language, so
    // the test checks that the total reaches it and not how numbers are worded.
    const QString inWords = words.formatNumber(function.code, function.language, QStringLiteral("225.50"),
                                               function.capital);
    QVERIFY(!inWords.isEmpty());
    QCOMPARE(on.text(), QStringLiteral("Ann Bob Cid Dan = 225.50; %1; [NumW(total.Total?1)]").arg(inWords));
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::resultTwoRegions()
{
    // Each region its own rows request; the totals and the final pass once.
    resultViewWord on;
    QVERIFY(on.load());
    QVERIFY(on.choose(QStringLiteral("[Report...][Name],[...Report]|[Report...][Total];[...Report]|[total.Total]")));

    QCOMPARE(on.text(), QStringLiteral("Ann,Bob,Cid,Dan,|150.50;70.00;5.00;0.00;|225.50"));
    // The same rows are requested once for each region, although both list the same report. The
    // total needs no request of its own.
    QCOMPARE(on.requestCodes(), (QList<int>{Enums::RC_ResultDoc, Enums::RC_ResultDoc}));
    QCOMPARE(on.word.ranMacros, QStringList{"veko"});
    QCOMPARE(on.calls().filter(QStringLiteral("Document.Activate")).size(), 1);
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::rowCallsDoNotGrow()
{
    // The automation calls of a list document grow by the same number for
    // every row, however long the list.
    QMap<int, int> calls; // rows -> the document's calls
    for (const int rows : {10, 20, 1000}) {
        resultViewWord on;
        // The fixture brings four customers, so the number added is four less than the wanted
        // number of rows.
        QVERIFY(on.x.addCustomers(10, rows - 4));
        QVERIFY(on.load());
        QVERIFY(on.choose(QStringLiteral("[Report...][Name] [Total]\n[...Report]")));
        QVERIFY(on.handedOver());
        QCOMPARE(on.word.hooks.pastes, rows);
        calls.insert(rows, on.calls().size());
    }
    // The cost of one row is the difference between 20 and 10 rows divided by ten, which removes
    // the fixed calls for start and end. The next checks make sure that the division left no
    // remainder and that the same cost holds for 990 further rows.
    const int perRow = (calls.value(20) - calls.value(10)) / 10;
    QVERIFY(perRow > 0);
    QCOMPARE(calls.value(20) - calls.value(10), perRow * 10);
    QCOMPARE(calls.value(1000) - calls.value(10), perRow * 990);
}

// The second text has the same region twice with different markers. It shows that each copy is
// filled on its own and asks for its own list, hence two requests.
void tst_WordBackEnd::linkListDocument_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("lists"); // list requests (16)
    for (const bool remote : {false, true}) {
        const char *road = remote ? "remote" : "local";
        QTest::addRow("%s: one region", road)
            << remote << "Head\n[Customers...]\n[F7];\n[...Customers]\nEnd" << "Head\nAnn;\nBob;\nCid;\nEnd" << 1;
        QTest::addRow("%s: the same region twice", road)
            << remote << "[Customers...][F7],[...Customers]|[Customers...][Upper(F7)];[...Customers]"
            << "Ann,Bob,Cid,|ANN;BOB;CID;" << 2;
    }
}

void tst_WordBackEnd::linkListDocument()
{
    // Each region written once per record of the list, its boundaries and
    // their paragraph marks gone; each region from its own answer, then
    // the final pass once.
    QFETCH(bool, remote);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, lists);
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    {
        std::unique_ptr<wordHost> on = c.host(remote);
        const int before = c.f.list.host.requests.size();
        on->choose(text);
        on->answerAll();

        QCOMPARE(on->text(), result);
        // Builds a list with the same code repeated as often as a list is expected. The exact
        // comparison also proves that no record was asked for.
        QCOMPARE(c.codes(before), QVector<int>(lists, Enums::RC_DocList).toList());
        QCOMPARE(on->word.ranMacros, QStringList{"veko"});
        QCOMPARE(on->calls("Document.Activate").size(), 1);
        QVERIFY(on->handedOver());
        QVERIFY(!c.f.list.host.progressShown);
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::linkListWaits()
{
    // The link view waits 50 ms after the copy and before each look.
    waitsTaken taken;
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    std::unique_ptr<wordHost> on = c.host();
    on->choose(QStringLiteral("[Customers...][F7] [...Customers]"));

    QCOMPARE(on->text(), QStringLiteral("Ann Bob Cid "));
    // One wait after the copy and one look before each of three rows, four in all. The result view
    // reaches the same number with four rows because it does not wait after copying.
    QCOMPARE(taken.waits, (QList<int>{50, 50, 50, 50}));
    QVERIFY(on->handedOver());
}

void tst_WordBackEnd::linkListBarcodes()
{
    // Each row's barcode picture goes into its row; none is left after the document.
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    std::unique_ptr<wordHost> on = c.host();
    on->choose(QStringLiteral("[Customers...][Code128(F7)];[...Customers]"));

    const QStringList pictures = on->document()->pictures;
    QCOMPARE(pictures.size(), 3);
    // The barcode's file name contains the value, so each customer must appear once. That shows
    // that the pictures are not all made from the first row.
    for (const QString &name : {"Ann", "Bob", "Cid"})
        QCOMPARE(pictures.filter(QStringLiteral("barcode_code128_%1.png").arg(name)).size(), 1);
    for (const QString &path : pictures)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(on->handedOver());
}

// The expected codes show what the template really needs: a list for each region with a child
// field, and the record only if a marker outside the regions names one of its columns.
// [~User.Name] does not count as one.
void tst_WordBackEnd::linkChildRegions_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<int>>("codes");
    const QList<int> twoThenRecord{Enums::RC_DocSubList, Enums::RC_DocSubList, Enums::RC_DocRecord};
    // Items stands first in the template and Orders in the form. The text keeps the template's
    // order, and the paragraph marks behind both end markers are gone, so "Bye" follows the last
    // comma.
    QTest::newRow("two entries in the form's order")
        << 1 << "Dear [F7]:\n[Items...][F3]/[...Items]\n[Orders...][F3],[...Orders]\nBye"
        << "Dear Ann:\npen/ink/pen,ink,Bye" << twoThenRecord;
    QTest::newRow("a child without rows: its region gone")
        << 3 << "Dear [F7]:\n[Orders...][F3],[...Orders]\nBye" << "Dear Cid:\nBye"
        << QList<int>{Enums::RC_DocSubList, Enums::RC_DocRecord};
    QTest::newRow("a region without a child field: gone, no request")
        << 1 << "Dear [F7]:\n[Orders...]text[...Orders]\nBye" << "Dear Ann:\nBye" << QList<int>{Enums::RC_DocRecord};
    QTest::newRow("no main column left: no record asked for")
        << 1 << "[Orders...][F3] [...Orders]by [~User.Name]" << "pen ink by Ivan" << QList<int>{Enums::RC_DocSubList};
    // The empty result does not mean an empty document. It tells the test to look at the request
    // instead of the text.
    QTest::newRow("the alternatives of a condition are child columns")
        << 2 << "[Orders...][String(F5=2?F3:x)][...Orders]" << "" << QList<int>{Enums::RC_DocSubList};
}

void tst_WordBackEnd::linkChildRegions()
{
    QFETCH(int, customer);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QList<int>, codes);
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    c.f.list.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
    {
        std::unique_ptr<wordHost> on = c.host();
        on->host.recId = customer;
        // Taken just before the choice, so the entry at this position is the first request of the
        // document, which the check below reads.
        const int before = c.f.list.host.requests.size();
        on->choose(text);

        if (result.isEmpty()) {
            // The region's only child field is an alternative: it is asked for.
            const QString rows = QString::fromUtf8(c.f.list.host.requests.at(before).second);
            QVERIFY2(rows.contains(QLatin1String("||,12||+3||;")), qPrintable(rows));
        } else {
            QCOMPARE(on->text(), result);
        }
        QCOMPARE(c.codes(before), codes);
        QCOMPARE(on->word.ranMacros, QStringList{"veko"});
        QVERIFY(on->handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::linkChildRegionInTable()
{
    // A child region right before a table: the character in front of the
    // cursor goes before each row's paste, and without rows the empty
    // table row the region left.
    for (const int customer : {1, 3}) {
        ClipboardKeeper keeper;
        customersLink c;
        QVERIFY(c.build());
        std::unique_ptr<wordHost> on = c.host();
        on->host.recId = customer;
        // Tells the fake which part of the template to treat as a table, since plain text could
        // not express one.
        on->word.tableTexts = QStringList{QStringLiteral("|cell|")};
        on->choose(QStringLiteral("Dear [F7]:\n[Orders...][F3];[...Orders]|cell|\nBye"));

        const QStringList backspaces = on->calls("Selection.TypeBackspace");
        // Ann has two orders and so two pastes, each with a character removed before it. Cid has
        // none, and the one call left takes away the empty table row.
        QCOMPARE(backspaces.size(), customer == 1 ? 2 : 1);
        QCOMPARE(on->calls("Range.Delete").size(), 1);
        QVERIFY2(!on->text().contains(QLatin1String("Orders")), qPrintable(on->text()));
        QVERIFY(on->handedOver());
    }
}

void tst_WordBackEnd::linkChildFieldThroughLinkBack()
{
    // A child field reached through the child's link back to the card's
    // object is filled, in every document the view makes.
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    std::unique_ptr<wordHost> on = c.host();
    // The same host makes the document twice, because the first run must not leave anything in the
    // engine that changes how the second resolves F5.F7.
    for (int run = 1; run <= 2; ++run) {
        on->choose(QStringLiteral("Dear [F7]:\n[Orders...][F3] of [F5.F7];[...Orders]\nBye"));
        QCOMPARE(on->text(), QStringLiteral("Dear Ann:\npen of Ann;ink of Ann;Bye"));
        QVERIFY(on->handedOver());
    }
}

// The same card gives a list document or a card with a child region, depending on the region's
// name: the form's own name lists the form, an entry's name lists that child.
void tst_WordBackEnd::linkViewListAndChildDocuments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("a list document")
        << "List:\n[Customers...]\n[F7];\n[...Customers]\nEnd" << "List:\nAnn;\nBob;\nCid;\nEnd"
        << QList<int>{Enums::RC_DocList};
    QTest::newRow("a child region of the card")
        << "Dear [F7]: [Orders...][F3],[...Orders]end" << "Dear Ann: pen,ink,end"
        << QList<int>{Enums::RC_DocSubList, Enums::RC_DocRecord};
}

void tst_WordBackEnd::linkViewListAndChildDocuments()
{
    // The real link view: its card's document operation makes a list
    // document from answer 16, or a child region from answer 17 and the
    // record from answer 15, all from the engine.
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QList<int>, codes);
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    omFormLink *form = c.f.addCardDocument(QStringLiteral("Offer.dotx"), text.toUtf8(), static_cast<omFormLink *>(c.form), 7);
    fakeAutomation automation;
    fakeWord word(automation);
    word.macros = QStringList{QStringLiteral("veko")};
    {
        LinkViewRoad road(c.f.list.host, form);
        QVERIFY(road.load());
        QToolButton *button = road.view->findChild<QToolButton *>(QStringLiteral("macro_30"));
        QVERIFY(button);
        const int sent = c.f.list.host.requests.size();
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(word.documents.size(), 1);
        QList<int> documentCodes;
        // The real view can send requests besides those of the document, so only the three
        // document codes are compared.
        for (const int code : c.codes(sent))
            if (code == Enums::RC_DocList || code == Enums::RC_DocSubList || code == Enums::RC_DocRecord)
                documentCodes << code;
        QCOMPARE(documentCodes, codes);
        QCOMPARE(word.mainText().replace(QLatin1Char('\r'), QLatin1Char('\n')), result);
        QCOMPARE(word.ranMacros, QStringList{"veko"});
        QCOMPARE(word.properties.value("Visible"), QVariant(true));
        QVERIFY(!road.view->documentEngine()->busy());
    }
    QCOMPARE(officeFake::living(), 0);
}

namespace {
// Income and Expense stand side by side without a gap, as a row has just one of them and the other
// marker becomes empty text.
const QString ledgerTemplate =
    QStringLiteral("Card:\n[Ledger...]\n[Operation] [Date] [Income][Expense] = [Balance]\n[...Ledger]\nEnd");
// Ann's running balance goes from 100.00 to 100.00 - 30.00 = 70.00, so the rows are right only in
// the card's order.
const QString annRows = QStringLiteral("Card:\nIncomes 24.02.2023 100.00 = 100.00\nExpenses 25.02.2023 30.00 = 70.00\nEnd");
} // namespace

// A fetched template needs a server to fetch it from, so that case exists only for the remote
// road.
void tst_WordBackEnd::balanceCardRows_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("cached"); // the template already in the form's folder
    QTest::newRow("local") << false << true;
    QTest::newRow("remote, cached") << true << true;
    QTest::newRow("remote, fetched") << true << false;
}

void tst_WordBackEnd::balanceCardRows()
{
    // Ann's two card rows become two pasted copies in card order with their
    // cells, the region markers gone; shown, never printed, no macro.
    QFETCH(bool, remote);
    QFETCH(bool, cached);
    {
        balanceViewWord on(remote);
        on.word.macros = QStringList{QStringLiteral("veko")};
        QVERIFY(on.load());
        if (cached)
            QVERIFY(on.write(QStringLiteral("Ledger.dotx"), ledgerTemplate));
        // Repeats the steps of choose() by hand, because the request for the template has to be
        // taken from the road before it is answered automatically.
        if (!cached) {
            // The choice asks for the template; the answer's sub-folder is
            // not the balance view's.
            QToolButton *documents = on.view->view->card->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
            documents->click();
            on.answerAll();
            // The positions are reset after the click and its answers, so the calls counted below
            // belong to the document alone.
            on.firstRequest = on.x.f.host.requests.size();
            on.firstCall = on.automation.calls().size();
            emit on.dialog->ExportToOffice(QStringLiteral("Ledger.dotx"), true);
            Enums::RCode code;
            QByteArray payload;
            QVERIFY(on.remoteRoad->takeNext(&code, &payload));
            QCOMPARE(code, Enums::RC_TemplateFile);
            QCOMPARE(QString::fromUtf8(payload),
                     QStringLiteral("200||;||;Ledger.dotx||;") + on.view->view->list->currentRowText());
            // The answer goes straight to the view and carries a sub-folder, a time and the
            // content. The file must still land in the form's own folder, and no folder "Sub" may
            // appear.
            on.view->view->HandleAnswer(Enums::RC_TemplateFile,
                                        "Sub:Ledger.dotx|||20240101120000|||" + ledgerTemplate.toUtf8());
            on.answerAll();
            QVERIFY(QFileInfo(QDir(on.folder()).filePath(QStringLiteral("Ledger.dotx"))).isFile());
            QVERIFY(!QDir(on.folder()).exists(QStringLiteral("Sub")));
        } else {
            QVERIFY(on.choose(QStringLiteral("Ledger.dotx")));
            // A template that is already in the folder is used as it is, even on a remote road,
            // without asking the server for it.
            for (const auto &request : on.requests())
                QVERIFY(request.first != Enums::RC_TemplateFile);
        }

        QCOMPARE(on.text(), annRows);
        // One paste for each card row. The second row would be missing or doubled if the region
        // were repeated any other number of times.
        QCOMPARE(on.word.hooks.pastes, 2);
        QVERIFY(on.calls().filter(QStringLiteral("Word.Run")).isEmpty());
        QCOMPARE(on.document()->prints, 0);
        QCOMPARE(on.calls().filter(QStringLiteral("Document.Activate")).size(), 1);
        QCOMPARE(on.calls().filter(QStringLiteral("Word.Activate")).size(), 1);
        QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(on.handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

// The first two rows never reach Word: the name must match the file's letter case, and a Writer
// template is not taken. The third opens Word and gives up, and the fourth shows the text as it
// stands.
void tst_WordBackEnd::balanceFlow_data()
{
    QTest::addColumn<QString>("file");   // the template on disk
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("result"); // empty: no document shown
    QTest::addColumn<bool>("opened");    // Word opened a document
    QTest::newRow("another letter case") << "Ledger.dotx" << ledgerTemplate << "ledger.dotx" << "" << false;
    QTest::newRow("a Writer template") << "Ledger.ott" << ledgerTemplate << "Ledger.ott" << "" << false;
    QTest::newRow("the end marker missing") << "Ledger.dotx" << "[Ledger...]\n[Date]" << "Ledger.dotx" << "" << true;
    QTest::newRow("no region: shown unchanged")
        << "Ledger.dotx" << "Plain [Name] [Branch.Name]" << "Ledger.dotx" << "Plain [Name] [Branch.Name]" << true;
}

void tst_WordBackEnd::balanceFlow()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    QFETCH(bool, opened);
    {
        // Branch filters exist but none has a record picked, so the check below can demand that no
        // record is requested for [Branch.Name].
        balanceViewWord on(false, [](BalanceListFixture &x) { x.addBranchFilters(QString()); });
        QVERIFY(on.load());
        QVERIFY(on.write(file, text));
        QVERIFY(on.choose(chosen));

        QCOMPARE(on.word.documents.size(), opened ? 1 : 0);
        if (result.isEmpty()) {
            // Covers both ways of having no visible document: Word was never started and the
            // property is unset, or it was started hidden and given up.
            QVERIFY(!on.word.properties.value("Visible").toBool());
        } else {
            QCOMPARE(on.text(), result);
            QCOMPARE(on.word.properties.value("Visible"), QVariant(true));
        }
        for (const auto &request : on.requests())
            QVERIFY(request.first != Enums::RC_DocRecords);
        // Nothing is reported, not even a template not found.
        QVERIFY(on.x.f.host.messages.isEmpty());
        QVERIFY(on.handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::balanceRecordPass()
{
    // After answer 18 the picked record's values go into the main text
    // only, a long one in pieces; the user's name; a deletion whose
    // condition fails removes its three markers and nothing else.
    const QString longName = QString(600, QLatin1Char('n'));
    {
        balanceViewWord on(false, [](BalanceListFixture &x) { x.addBranchFilters(QStringLiteral("North")); });
        QVERIFY(on.x.f.insertRows(5, {QStringLiteral("f0"), QStringLiteral("f1")}, {{5, QStringLiteral("North")}}));
        QSqlQuery update(QSqlDatabase::database(on.x.f.host.connectionName));
        // Ann has to belong to branch 5. Otherwise the filter on North would take her out of the
        // list, and there would be no card to make the document from.
        QVERIFY(update.exec(QStringLiteral("UPDATE t1 SET f7 = 5 WHERE f0 = 1")));
        on.x.f.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ivan"));
        // The header holds the same marker as the text. In contrast to the object pane, the
        // balance view leaves it unfilled.
        on.word.templateStories = {{7, QStringLiteral("Head [Branch.Name]")}};
        QVERIFY(on.load());
        // Renamed once the filter has found North by its name.
        QVERIFY(update.exec(QStringLiteral("UPDATE t5 SET f1 = '%1' WHERE f0 = 5").arg(longName)));
        const int loads = on.view->loads();
        // The picked branch is not South, so the three deletions fail: each marker disappears and
        // the letters between them remain as "abcd".
        QVERIFY(on.write(QStringLiteral("Ledger.dotx"),
                         QStringLiteral("[Ledger...][Operation],[...Ledger]<[Branch.Name]> by [~User.Name] "
                                        "a[Del(Branch.Name=South?1)]b[Del(Branch.Name=South?1)]c"
                                        "[Del(Branch.Name=South?1)]d")));
        QVERIFY(on.choose(QStringLiteral("Ledger.dotx")));

        // The panels applied and the list loaded once more before the document.
        QCOMPARE(on.view->loads(), loads + 1);
        QCOMPARE(on.word.documents.size(), 1);
        QCOMPARE(on.text(), QStringLiteral("Incomes,Expenses,<%1> by Ivan abcd").arg(longName));
        QCOMPARE(on.document()->stories.value(7)->text, QStringLiteral("Head [Branch.Name]"));
        QStringList pieces;
        for (const QVariantList &execution : on.word.hooks.findExecutions) {
            const QString with = execution.value(10).toString();
            // The replacement texts that begin with the name's letter are the pieces. 600
            // characters split into 243 + 243 + 114, and 12 more in each make 255, 255 and 126.
            if (with.startsWith(QLatin1Char('n')))
                pieces << QString::number(with.size());
        }
        QCOMPARE(pieces, (QStringList{"255", "255", "126"})); // 243, 243 and 114, each with a placeholder
        QVERIFY(on.calls().filter(QStringLiteral("Word.Run")).isEmpty());
        QVERIFY(on.handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

void tst_WordBackEnd::balancePictures_data()
{
    QTest::addColumn<int>("version"); // Word's major version
    QTest::addColumn<QString>("member");
    QTest::newRow("Word 2003") << 11 << "Execute";
    QTest::newRow("Word 2007") << 12 << "Execute2007";
}

void tst_WordBackEnd::balancePictures()
{
    // The picked record's picture at each of its markers, found by the
    // search member of Word's version.
    QFETCH(int, version);
    QFETCH(QString, member);
    {
        balanceViewWord on(false, [](BalanceListFixture &x) {
            omObject *branches = x.addBranchFilters(QStringLiteral("North"));
            // The Logo field is added while the fixture is built, so that column f2 exists when
            // the branch is inserted with its picture.
            x.f.project.addField(branches, Enums::FT_String, 2, QStringLiteral("Logo"));
        });
        QVERIFY(on.x.f.insertRows(5, {QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2")},
                                  {{5, QStringLiteral("North"), QStringLiteral("logo.png")}}));
        QSqlQuery update(QSqlDatabase::database(on.x.f.host.connectionName));
        QVERIFY(update.exec(QStringLiteral("UPDATE t1 SET f7 = 5 WHERE f0 = 1"))); // Ann in North
        QVERIFY(on.x.f.drawImage(QStringLiteral("logo.png"), Qt::red));
        on.x.f.host.resources.insert(QStringLiteral("logo.png"),
                                     QDir(on.x.f.resourceFolder()).filePath(QStringLiteral("logo.png")));
        on.x.f.host.wordMajor = version;
        QVERIFY(on.load());
        QVERIFY(on.write(QStringLiteral("Ledger.dotx"),
                         QStringLiteral("[Ledger...][Operation][...Ledger]<[Image(Branch.Logo)]>"
                                        "<[Image(Branch.Logo)]>[Branch.Name]")));
        QVERIFY(on.choose(QStringLiteral("Ledger.dotx")));

        QCOMPARE(on.text(), QStringLiteral("IncomesExpenses<%1><%1>North").arg(picture));
        QCOMPARE(on.document()->pictures.size(), 2);
        // The search that found each picture's place.
        QStringList finders;
        // Remembers the latest search before each picture. The prefix "Find.Execute" also fits
        // "Find.Execute2007", so one test catches both members and the comparison below tells them
        // apart.
        QString lastFind;
        for (const QString &call : on.calls()) {
            if (call.startsWith(QLatin1String("Find.Execute")))
                lastFind = call;
            else if (call.startsWith(QLatin1String("InlineShapes.AddPicture")))
                finders << lastFind;
        }
        QCOMPARE(finders, (QStringList{QStringLiteral("Find.") + member, QStringLiteral("Find.") + member}));
        // The replacements search by the version too.
        for (const QVariantList &execution : on.word.hooks.findExecutions)
            QCOMPARE(execution.value(0).toString(), member);
        QVERIFY(on.handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

// The balance view watches the clipboard as the result view does: the foreign text is found after
// the first of two pastes, the same box appears and Word is told to quit.
void tst_WordBackEnd::balanceClipboardUsed()
{
    balanceViewWord on;
    QVERIFY(on.load());
    QVERIFY(on.write(QStringLiteral("Ledger.dotx"), ledgerTemplate));
    on.word.hooks.intrudeAfterPaste = 1;
    QVERIFY(on.choose(QStringLiteral("Ledger.dotx")));

    QCOMPARE(on.word.hooks.pastes, 1);
    QCOMPARE(on.x.f.host.messages,
             QStringList{"Creation of the document interrupted: clipboard operation was performed."});
    QVERIFY(on.word.quit);
    QVERIFY(on.handedOver());
}

void tst_WordBackEnd::balanceFilterMarkers_data()
{
    QTest::addColumn<QString>("branch"); // the Branch filter's initial record; empty for none
    QTest::addColumn<QString>("kind");   // the item picked in the Kind radio filter
    QTest::addColumn<QString>("result");
    QTest::newRow("an empty Branch filter") << "" << "" << "ann||";
    QTest::newRow("Branch North") << "North" << "" << "ann|North|";
    // Ann's kind; its item's index (2 with the empty item) is not the value.
    QTest::newRow("a Kind item") << "" << "5" << "ann||5";
}

void tst_WordBackEnd::balanceFilterMarkers()
{
    // The panels' values fill the final markers: the Name as typed; the
    // Branch's record, when one is picked, through request 18 answered by
    // the engine, else its markers emptied.
    QFETCH(QString, branch);
    QFETCH(QString, kind);
    QFETCH(QString, result);
    {
        balanceViewWord on(false, [branch](BalanceListFixture &x) {
            x.addBranchFilters(branch);
            // The Kind filter offers these two items behind an empty one, so "5" sits at index 2.
            // A marker filled with the index would show 2 and not 5.
            static_cast<omRadioField *>(omObject::fieldById(x.accounts, 4))->variants =
                QStringList{QStringLiteral("x"), QStringLiteral("5")};
            x.form->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_Radio, 4));
        });
        QVERIFY(on.x.f.insertRows(5, {QStringLiteral("f0"), QStringLiteral("f1")},
                                  {{5, QStringLiteral("North")}, {6, QStringLiteral("South")}}));
        QSqlQuery update(QSqlDatabase::database(on.x.f.host.connectionName));
        QVERIFY(update.exec(QStringLiteral("UPDATE t1 SET f7 = 5 WHERE f0 = 1")));
        QVERIFY(on.load());
        // The panel keeps its editors by field id: 1 is the name and 4 the kind. The cast gives
        // null if the editor were of another type, which the next line catches.
        auto *name = qobject_cast<QLineEdit *>(on.view->view->filterPanel->editors.value(1));
        QVERIFY(name);
        // Typed in lower case: it still finds Ann's card, while the marker must show the text as
        // typed and not the name stored in the record.
        name->setText(QStringLiteral("ann"));
        auto *kinds = qobject_cast<QComboBox *>(on.view->view->filterPanel->editors.value(4));
        QVERIFY(kinds);
        // An empty text selects the empty item, which means no filter on the kind.
        kinds->setCurrentIndex(kinds->findText(kind));
        QVERIFY(on.write(QStringLiteral("Ledger.dotx"),
                         QStringLiteral("[Ledger...][Operation][...Ledger][Name]|[Branch.Name]|[Kind]")));
        QVERIFY(on.choose(QStringLiteral("Ledger.dotx")));

        QCOMPARE(on.text(), QStringLiteral("IncomesExpenses") + result);
        QStringList records;
        for (const auto &request : on.requests())
            if (request.first == Enums::RC_DocRecords)
                records << QString::fromUtf8(request.second);
        // Without a picked branch the marker is emptied with no request at all. With one, a single
        // request fetches the record.
        if (branch.isEmpty()) {
            QVERIFY(records.isEmpty());
        } else {
            QCOMPARE(records.size(), 1);
            QVERIFY2(records.first().startsWith(QLatin1String("5||;5||;")), qPrintable(records.first()));
        }
        QVERIFY(on.handedOver());
    }
    QCOMPARE(officeFake::living(), 0);
}

// The # marks the place of the separator, so one number serves both locales: "1,234.50" for the
// first and the same digits with a narrow no-break space for the second.
void tst_WordBackEnd::linkTotalsWithoutGroups_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("number"); // the total with # for the group separator
    QTest::newRow("a comma") << QLocale(QLocale::English, QLocale::UnitedStates) << "1#234.50";
    QTest::newRow("a blank") << QLocale(QLocale::French, QLocale::France) << "1#234.50"; // a narrow no-break space
}

void tst_WordBackEnd::linkTotalsWithoutGroups()
{
    // A total shown with the locale's group separator is put in words
    // without it; the total itself as shown, behind the list.
    QFETCH(QLocale, locale);
    QFETCH(QString, number);
    ClipboardKeeper keeper;
    customersLink c;
    QVERIFY(c.build());
    {
        std::unique_ptr<wordHost> on = c.host();
        // A default-constructed QLocale is a copy of the current default, so it has to be made
        // before setDefault to be able to restore it.
        const QLocale previous;
        QLocale::setDefault(locale);
        // Works on a copy, because number is needed again further down, where its # is removed to
        // give the plain 1234.50.
        const QString shown = QString(number).replace(QLatin1Char('#'), QLocale().groupSeparator());
        // The host supplies the total ready formatted, as a list would show it, so the engine gets
        // the separator along with the digits.
        on->host.totals = {{QStringLiteral("[total.F7]"), shown}};
        on->choose(QStringLiteral("[Customers...][F7] [...Customers]= [total.F7]; [NumW(total.F7)]"));

        TextFunc words;
        const NumberFunction function = words.functionTable().value(QStringLiteral("NumW("));
        // The expected words come from 1234.50 without any separator, which is what the engine has
        // to pass on after cleaning the shown total.
        const QString inWords = words.formatNumber(function.code, function.language,
                                                   QString(number).remove(QLatin1Char('#')), function.capital);
        QVERIFY(!inWords.isEmpty());
        // Read as shown, the separator would change the number.
        QVERIFY(inWords != words.formatNumber(function.code, function.language, shown, function.capital));
        QCOMPARE(on->text(), QStringLiteral("Ann Bob Cid = %1; %2").arg(shown, inWords));
        QVERIFY(on->handedOver());
        QLocale::setDefault(previous);
    }
}

// With Qt Widgets in use this creates a QApplication, which the views and their buttons, line
// edits and combo boxes need. The class is declared in a .cpp file, so the generated .moc has to
// be included after it.
QTEST_MAIN(tst_WordBackEnd)
#include "tst_wordbackend.moc"
