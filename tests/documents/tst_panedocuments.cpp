// Documents made from the object pane's current record: the real pane over
// the real engine, its list's chooser and its card's operations, with the
// fake Word, Excel and Outlook behind the automation port.
#include "core/enums.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/documenttraits.h"
#include "documents/excel/excelsearch.h"
#include "documents/documenttimings.h"
#include "documents/word/wordsearch.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/pane/formsdi.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "tests/support/data/documentsproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeoutlook.h"
#include "tests/support/office/fakeuno.h"
#include "tests/support/office/fakeword.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/programdisplayenv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Object ids. They show up again in the requests the tests compare, as the leading 10 of
// "10||;1||;", and in the folders of record files.
constexpr int Clients = 10, Cities = 11;
const QChar picture(0xFFFC); // where the fake Word put a picture
// The date column holds a Julian day number, which is why the row is filled with an integer.
const qint64 bornDay = 2459000; // 30 May 2020

// The Shop project: Clients (Name, City -> Cities, Sum with two decimals,
// Born a date, Town a field link showing City.Name, Scan a file, Logo a
// picture's name, Pin a password) with Ann of Paris and Bob of Rome; a document operation
// "Offer" on the card's first tab.
struct shopFixture
{
    // Fields, operations and rows must go in this order: the structure is complete before build()
    // makes the tables, and the rows come after it. A failure leaves built false, which the tests
    // check first.
    shopFixture()
    {
        cities = f.project.addObject(Cities, QStringLiteral("Cities"));
        f.project.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
        clients = f.project.addObject(Clients, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addLink(clients, 2, Cities, QStringLiteral("City"));
        // The two decimals decide the text in a document: 1234.5 is written as 1234,50 and Bob's
        // empty sum as 0,00 under the German locale.
        static_cast<omNumberField *>(f.project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Sum")))
            ->decimals = 2;
        f.project.addField(clients, Enums::FT_Date, 4, QStringLiteral("Born"));
        auto *town = static_cast<omFieldLinkField *>(
            f.project.addField(clients, Enums::FT_FieldLink, 5, QStringLiteral("Town")));
        // Field 2 of the client is the link to a city, field 1 of the city its name. So [Town] and
        // [City.Name] give the same text by two ways.
        town->linkFieldId = 2;
        town->shownFieldId = 1;
        f.project.addField(clients, Enums::FT_File, 6, QStringLiteral("Scan"))->display = 2;
        f.project.addField(clients, Enums::FT_String, 7, QStringLiteral("Logo"))->display = 2;
        auto *pin = static_cast<omStringField *>(f.project.addField(clients, Enums::FT_String, 8, QStringLiteral("Pin")));
        pin->subtype = 6;
        pin->display = 2;
        // Five operations on the same tab, differing in the template's suffix, which picks the
        // program. Their ids make the names of the buttons, "macro_30" to "macro_34".
        f.project.addDocumentOperation(30, QStringLiteral("Offer"), QStringLiteral("Offer.dotx"), false, Clients, {1});
        f.project.addDocumentOperation(31, QStringLiteral("Mail"), QStringLiteral("Offer.oft"), false, Clients, {1});
        f.project.addDocumentOperation(32, QStringLiteral("Letter"), QStringLiteral("Offer.ott"), false, Clients, {1});
        f.project.addDocumentOperation(33, QStringLiteral("Sheet"), QStringLiteral("Offer.ots"), false, Clients, {1});
        f.project.addDocumentOperation(34, QStringLiteral("Book"), QStringLiteral("Offer.xltx"), false, Clients, {1});
        clients->tabTitles = QStringLiteral("Main");
        // Ann has a value in each column and Bob only a name and a city, so a document of his
        // shows what empty values turn into.
        built = f.build()
                && f.insertRows(Cities, {"f0", "f1"}, {{1, "Paris"}, {2, "Rome"}})
                && f.insertRows(Clients, {"f0", "f1", "f2", "f3", "f4", "f6", "f7", "f8"},
                                {{1, "Ann", 1, 1234.5, bornDay, "scan.txt", "logo.png", "4711"},
                                 {2, "Bob", 2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
        // Taken over after the operations were added, so the card finds them all.
        f.host.operations = f.project.structure.macros;
        addDocumentsLookups(f.host);
        // The pane's engine comes from this maker; some tests cast it back to documentDriver to
        // look into its state.
        documentMakers::current().makeExport = &documentDriver::make;
    }

    // Templates of an object lie in the project's folder under the object's full name.
    QString templateFolder() const { return QDir(f.project.folder()).filePath(clients->fullName()); }
    // Gives the path with native separators, as the engine sends it in its requests, or an empty
    // string when the file can't be written. With an empty text it just makes the file, which a
    // fake office then fills.
    QString writeTemplate(const QString &name, const QByteArray &text) const
    {
        QDir().mkpath(templateFolder());
        QFile file(QDir(templateFolder()).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return QString();
        return QDir::toNativeSeparators(file.fileName());
    }

    // The pane as the main window opens it, loaded, Ann selected.
    std::unique_ptr<formSdi> open()
    {
        // The pane belongs to the caller and must go before the fixture, since it points to the
        // host and the object in it.
        auto pane = std::make_unique<formSdi>(&f.host, clients);
        pane->setObjectName(QStringLiteral("formSdi_%1").arg(Clients));
        f.host.host(*pane);
        pane->resize(900, 500);
        pane->show();
        pane->LoadData(1);
        // Remotely the pane's loading also waits for answers. They are delivered here, so a test
        // starts with an empty queue and its first answer is that of the document.
        while (road && road->pending() > 0)
            road->deliverAll();
        return pane;
    }
    // Call it before open(), so that the pane already loads from the remote side. Without it road
    // stays null and the loops over the answers do nothing.
    void remote() { road = std::make_unique<RemoteSimRoad>(f.host); }
    void answerAll()
    {
        // Repeated, because an answer may make the pane ask for something more.
        while (road && road->pending() > 0)
            road->deliverAll();
    }
    // The payloads of one request kind since the last mark(); without a mark, since the beginning.
    QStringList sent(Enums::RCode code) const { return f.host.sentPayloads(code, sentBefore); }
    // Sets the start for sent(), so the requests of opening the pane aren't counted.
    void mark() { sentBefore = f.host.requests.size(); }

    ListFixture f;
    omObject *cities = nullptr;
    omObject *clients = nullptr;
    bool built = false;
    // Declared after f, so it is destroyed first, while the host it was made for still exists.
    std::unique_ptr<RemoteSimRoad> road;
    int sentBefore = 0;
};

// The list's documents chooser, answered with one template.
class choosingDocuments : public listDocumentsDialog
{
public:
    // Stands in for the dialog without a window: the methods that would fill or show it do
    // nothing.
    choosingDocuments(QObject *owner, const QString &name) : listDocumentsDialog(owner), name(name) {}
    void fillTemplates() override {}
    void refreshTemplates() override {}
    void showWaiting() override {}
    void handleTemplatesAnswer(const QByteArray &) override {}
    void restoreSize() override {}
    // Answers at once with the given template, as a user choosing it and not asking for print, and
    // returns 1 as an accepted dialog would. The document is thus started while run() is still
    // going.
    int run() override
    {
        emit ExportToOffice(name, false);
        return 1;
    }
    QWidget *widget() override { return nullptr; }

private:
    QString name;
};

struct chooserScope
{
    explicit chooserScope(const QString &name)
    {
        // The name is captured by value, so the maker doesn't depend on the caller's string.
        listDialogs::current().makeDocuments = [name](MainHost *, omObject *, QObject *owner) {
            return new choosingDocuments(owner, name);
        };
    }
    // Sets the maker back to null rather than to an earlier one, so these scopes must not be
    // nested.
    ~chooserScope() { listDialogs::current().makeDocuments = nullptr; }
};

// Sets the default locale and the program's date format for one test and puts both back at its
// end, also when a failed check returns early. Both are global, so without it the next test would
// run with German numbers.
struct localeScope
{
    // The old values are kept before the body runs: the date format by this initializer, the
    // locale by the default constructor of "before", which takes the default locale of that
    // moment.
    explicit localeScope(const QString &name) : dateFormat(uiPrefs::dateFormat)
    {
        QLocale::setDefault(QLocale(name));
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    }
    ~localeScope()
    {
        QLocale::setDefault(before);
        uiPrefs::dateFormat = dateFormat;
    }
    QLocale before;
    QString dateFormat;
};

// Word ends paragraphs with a carriage return; line feeds make the text comparable with the
// expected strings.
QString wordText(const fakeWord &word)
{
    return word.mainText().replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// --- a document of chained story ranges, for the story search

struct storyChains
{
    // The data behind the three fakes below. They hold only a pointer to it, so the test's chains
    // must outlive the document.
    QHash<int, int> lengths;          // story type -> linked ranges
    QSet<QPair<int, int>> withoutFind; // (type, index) of ranges without a Find
    QList<QVariantList> executions;   // type, index, member, then the arguments
};

// Keeps a record of each search together with its place in the chains, so the test can compare the
// visits and their order.
class chainFind : public officeFake
{
public:
    chainFind(storyChains *c, int t, int i) : officeFake(QStringLiteral("Find"), nullptr), chains(c), type(t), index(i) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        // Other members, such as settings made on the Find, are accepted and ignored; only
        // executions count.
        if (!member.startsWith(QLatin1String("Execute")))
            return automationResult::ok;
        // Type, index and member lead the entry, so the call's own arguments start at position 3.
        chains->executions << (QVariantList{type, index, member} + arguments);
        // The answer is always "not found", so a caller that goes on while something is found
        // stops after one call.
        return give(result, false);
    }

private:
    storyChains *chains;
    int type, index;
};

// One range of a chain, known by its story type and its place in it.
class chainRange : public officeFake
{
public:
    chainRange(storyChains *c, int t, int i) : officeFake(QStringLiteral("Range"), nullptr), chains(c), type(t), index(i) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        // A null object instead of an error: the search has to pass over such a range and still go
        // on to the next one.
        if (member == QLatin1String("Find"))
            return chains->withoutFind.contains(qMakePair(type, index))
                       ? give(result, static_cast<officeFake *>(nullptr))
                       : give(result, new chainFind(chains, type, index));
        // The next range is made only when asked for, and the last one answers null: a length of 3
        // gives the places 0, 1 and 2.
        if (member == QLatin1String("NextStoryRange"))
            return index + 1 < chains->lengths.value(type) ? give(result, new chainRange(chains, type, index + 1))
                                                           : give(result, static_cast<officeFake *>(nullptr));
        return automationResult::memberNotFound;
    }

private:
    storyChains *chains;
    int type, index;
};

// The start of each chain. It knows the one member the story search needs and reports others as
// not found.
class chainDocument : public officeFake
{
public:
    explicit chainDocument(storyChains *c) : officeFake(QStringLiteral("Document"), nullptr), chains(c) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member != QLatin1String("StoryRanges"))
            return automationResult::memberNotFound;
        // The story type is the argument of StoryRanges. A type without an entry has length 0 and
        // gives a null object, as for a document without headers.
        const int type = arguments.value(0).toInt();
        return chains->lengths.value(type) > 0 ? give(result, new chainRange(chains, type, 0))
                                               : give(result, static_cast<officeFake *>(nullptr));
    }

private:
    storyChains *chains;
};

} // namespace

// Each test opens a pane of its own on a fresh project. They share only the template functions,
// the timings and the display setting.
class tst_PaneDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listAndCardMakeWordDocuments();
    void outlookFromTheCard();
    void officeDocumentsFromThePane_data();
    void officeDocumentsFromThePane();
    void missingTemplateSendsNothing();
    void officeNotAvailable();
    void unknownSuffixFillsNothingElse();
    void remoteTemplateThenRecord_data();
    void remoteTemplateThenRecord();
    void remoteRecordOfAnotherPathMakesNothing_data();
    void remoteRecordOfAnotherPathMakesNothing();
    void remotePictureThenRecordFile();
    void hiddenPaneAbandons();
    void refusedAnswerEndsTheDocument();

    void storySearch_data();
    void storySearch();
    void excelQuotes();

private:
    std::unique_ptr<usefulFunctions> functions; // the program's template language
    // The office documents open in the fake office's windows, as with a display.
    ProgramDisplayEnv display{":0"};
};

void tst_PaneDocuments::initTestCase()
{
    // The tests look at the document right after a click, without running the event loop, so the
    // engine's timings are all set to zero before the first of them.
    documentTimings::current() = documentTimings{0, 0, 0, 0};
    functions = std::make_unique<usefulFunctions>();
}

void tst_PaneDocuments::listAndCardMakeWordDocuments()
{
    // The list's Documents and the card's operation both fill the template
    // from the selected record: the values converted, the field link named
    // by its own name and by its caption, the quotes restored, Word shown.
    shopFixture s;
    QVERIFY(s.built);
    localeScope de(QStringLiteral("de_DE"));
    fakeAutomation automation;
    fakeWord word(automation);
    s.f.host.wordMajor = 12;
    // The template holds one marker of each sort under test: a plain field, a linked field by its
    // path, a field link by its own name, a number and a date, and then the doubled apostrophes.
    s.writeTemplate(QStringLiteral("Offer.dotx"),
                    "Offer for [Name] in [City.Name] ([Town]): [Sum], born [Born] ''ok''");
    const QString expected = QStringLiteral("Offer for Ann in Paris (Paris): 1234,50, born 30.05.2020 \"ok\"");
    std::unique_ptr<formSdi> pane = s.open();
    QCOMPARE(pane->currentRecordId(), 1);

    {
        chooserScope chooser(QStringLiteral("Offer.dotx"));
        // Tells the host that the clients have templates. It is set before the list's button is
        // looked for and clicked.
        s.f.host.templateIds = {Clients};
        QToolButton *documents = pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
        QVERIFY(documents);
        // The chooser answers inside the click and the project is local, so the document is
        // finished when this returns.
        documents->click();
    }
    QCOMPARE(word.documents.size(), 1);
    QCOMPARE(wordText(word), expected);
    // The quotes: one replace-all from the cursor to the end.
    bool quotes = false;
    // The arguments start at 1 here. Position 8 is the wrap, 0 for stopping at the end; 10 is the
    // replacement, and 2 at 11 means replace all. Other searches are in the list too, so one match
    // is enough.
    for (const QVariantList &execution : word.hooks.findExecutions)
        quotes = quotes
                 || (execution.value(1) == QStringLiteral("''") && execution.value(8).toInt() == 0
                     && execution.value(10) == QStringLiteral("\"") && execution.value(11).toInt() == 2);
    QVERIFY(quotes);
    QCOMPARE(word.properties.value(QStringLiteral("Visible")), QVariant(true));
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
    // One document asks for its record once.
    QCOMPARE(s.f.host.sentPayloads(Enums::RC_DocRecord).size(), 1);

    // The card's operation, on Bob: his empty number is zero, his date empty.
    QTableWidget *table = pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    // Row 1 is the second client. The card follows the list's current row, so its operation then
    // works on Bob.
    table->setCurrentCell(1, 0);
    QCOMPARE(pane->currentRecordId(), 2);
    QToolButton *operation = pane->card()->findChild<QToolButton *>(QStringLiteral("macro_30"));
    QVERIFY(operation);
    QTest::mouseClick(operation, Qt::LeftButton);
    QCOMPARE(word.documents.size(), 2);
    // The empty date leaves the spaces on both its sides, hence the two before the quote.
    QCOMPARE(wordText(word), QStringLiteral("Offer for Bob in Rome (Rome): 0,00, born  \"ok\""));
    QVERIFY(!pane->documentEngine()->busy());
    // The pane owns the engine, so it goes first; only then may no fake object be left.
    pane.reset();
    QCOMPARE(officeFake::living(), 0);
}

void tst_PaneDocuments::outlookFromTheCard()
{
    // A mail of the record; a password field fills its marker as any other.
    shopFixture s;
    QVERIFY(s.built);
    fakeAutomation automation;
    fakeOutlook outlook(automation);
    // Without a "Format:" line the body is looked for in the plain one.
    s.writeTemplate(QStringLiteral("Offer.oft"), "To: [Name]@example.org\nSubject: Offer\n\nDear [Name] of [Town], your PIN [Pin]");
    std::unique_ptr<formSdi> pane = s.open();
    // The click runs the operation added with id 31, whose suffix "oft" leads to Outlook.
    QTest::mouseClick(pane->card()->findChild<QToolButton *>(QStringLiteral("macro_31")), Qt::LeftButton);
    QCOMPARE(outlook.mails.size(), 1);
    QCOMPARE(outlook.mail()->to, QStringLiteral("Ann@example.org"));
    QVERIFY(outlook.mail()->body.contains(QStringLiteral("Dear Ann of Paris, your PIN 4711")));
    QVERIFY(!pane->documentEngine()->busy());
}

// The same record in three programs. The rows differ only in how the template is laid out and in
// which fake takes it; the expected texts show the values converted alike.
void tst_PaneDocuments::officeDocumentsFromThePane_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");     // the template; a sheet's rows by line feeds, cells by tabs
    QTest::addColumn<QStringList>("ann");  // the document of the list's Documents
    QTest::addColumn<QStringList>("bob");  // that of the card's operation
    const QString ann = QStringLiteral("Offer for Ann in Paris (Paris): 1234,50, born 30.05.2020");
    const QString bob = QStringLiteral("Offer for Bob in Rome (Rome): 0,00, born ");
    // Ann's logo becomes a picture character. Bob has none, so his marker is replaced by nothing
    // and only the space before it stays.
    QTest::newRow("Writer") << "Offer.ott" << "macro_32"
                            << "Offer for [Name] in [City.Name] ([Town]): [Sum], born [Born] [Image(Logo)]"
                            << QStringList{ann + QLatin1Char(' ') + picture} << QStringList{bob + QLatin1Char(' ')};
    // Bob's empty date leaves his last cell empty, and the reading below drops such cells: the
    // second row is "0,00" with no tab.
    QTest::newRow("Calc") << "Offer.ots" << "macro_33" << "[Name]\t[City.Name]\t[Town]\n[Sum]\t[Born]"
                          << QStringList{"Ann\tParis\tParis", "1234,50\t30.05.2020"}
                          << QStringList{"Bob\tRome\tRome", "0,00"};
    // Here the cell with the empty date still holds the space and the quotes, so it isn't dropped.
    // The doubled apostrophes are restored in Excel as in Word.
    QTest::newRow("Excel") << "Offer.xltx" << "macro_34" << "[Name]\t[City.Name]\t[Town]\n[Sum]\t[Born] ''x''"
                           << QStringList{"Ann\tParis\tParis", "1234,50\t30.05.2020 \"x\""}
                           << QStringList{"Bob\tRome\tRome", "0,00\t \"x\""};
}

void tst_PaneDocuments::officeDocumentsFromThePane()
{
    // Writer and Calc through the fake office, Excel through the fake
    // Excel: the real pane's list chooser on Ann and card operation on Bob,
    // each record's values converted, the picture placed, always shown.
    QFETCH(QString, name);
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QStringList, ann);
    QFETCH(QStringList, bob);
    shopFixture s;
    QVERIFY(s.built);
    localeScope de(QStringLiteral("de_DE"));
    // The picture must exist and be known to the host under its name; then no download is needed
    // and the document goes through in one step.
    QVERIFY(s.f.drawImage(QStringLiteral("logo.png"), Qt::red));
    s.f.host.resources.insert(QStringLiteral("logo.png"), QDir(s.f.resourceFolder()).filePath(QStringLiteral("logo.png")));
    fakeAutomation automation;
    // Both fakes sit on the same port; the suffix decides which one the engine calls.
    fakeUnoOffice office(automation);
    fakeExcel excel(automation);
    // The file is first made empty to get its folder and path, then written again in the form the
    // fake office reads.
    QVERIFY(fakeUnoOffice::writeFixture(s.writeTemplate(name, QByteArray()), text));
    // The shown document's text, rows without their empty cells at the end.
    const auto shown = [&]() {
        QStringList rows;
        if (name.endsWith(QLatin1String(".ott")))
            return office.writer() ? QStringList{office.writer()->body()} : rows;
        if (name.endsWith(QLatin1String(".xltx")))
            return excel.books.isEmpty() ? rows : excel.sheetText(1);
        if (!office.calc() || office.calc()->sheets.isEmpty())
            return rows;
        // The row is copied, not taken by reference, since its empty cells at the end are cut off.
        // Rows left with no cell are skipped.
        for (QStringList row : office.calc()->sheets.first()->rows) {
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            if (!row.isEmpty())
                rows << row.join(QLatin1Char('\t'));
        }
        return rows;
    };
    const auto visible = [&]() {
        if (name.endsWith(QLatin1String(".xltx")))
            return excel.properties.value(QStringLiteral("Visible")).toBool();
        // The last document is the current one: the second run adds its own while Ann's may still
        // be open.
        return !office.documents.isEmpty() && office.documents.last()->visible;
    };
    std::unique_ptr<formSdi> pane = s.open();
    {
        chooserScope chooser(name);
        s.f.host.templateIds = {Clients};
        pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Documents"))->click();
    }
    // A message would mean that the export broke off; its text is put into the test's output.
    QVERIFY2(s.f.host.messages.isEmpty(), qPrintable(s.f.host.messages.join(QLatin1Char('\n'))));
    QCOMPARE(shown(), ann);
    QVERIFY(visible());
    // The picture character in the text alone would not prove that a picture was placed.
    if (name.endsWith(QLatin1String(".ott")))
        QCOMPARE(office.writer()->graphics.size(), 1);
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);

    // From here the same pane and engine make a second document, so what is left of Ann's must not
    // show in Bob's.
    pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"))->setCurrentCell(1, 0);
    QCOMPARE(pane->currentRecordId(), 2);
    QToolButton *button = pane->card()->findChild<QToolButton *>(operation);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(shown(), bob);
    QVERIFY(visible());
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
    pane.reset();
    QCOMPARE(officeFake::living(), 0);
}

void tst_PaneDocuments::missingTemplateSendsNothing()
{
    shopFixture s;
    QVERIFY(s.built);
    std::unique_ptr<formSdi> pane = s.open();
    // Opening the pane sends requests of its own; only those after this point are counted.
    s.mark();
    pane->exportToOffice(QStringLiteral("Offer.ott"), false);
    // The project is local, so a template not in the folder can't be fetched. The user is told,
    // and neither the record nor the file is asked for.
    QCOMPARE(s.f.host.messages, QStringList{QStringLiteral("Template Offer.ott not found.")});
    QVERIFY(s.sent(Enums::RC_DocRecord).isEmpty());
    QVERIFY(s.sent(Enums::RC_TemplateFile).isEmpty());
    QVERIFY(!pane->documentEngine()->busy());
}

void tst_PaneDocuments::officeNotAvailable()
{
    // Word is not there: its box, nothing left waiting; the pane takes the
    // next document.
    shopFixture s;
    QVERIFY(s.built);
    fakeAutomation automation;
    fakeWord word(automation);
    // The template exists, so the failure comes from the start of Word and not from the search for
    // the file.
    word.available = false;
    s.writeTemplate(QStringLiteral("Offer.dotx"), "[Name]");
    std::unique_ptr<formSdi> pane = s.open();
    QTest::mouseClick(pane->card()->findChild<QToolButton *>(QStringLiteral("macro_30")), Qt::LeftButton);
    QCOMPARE(s.f.host.messages, QStringList{QStringLiteral("Word is not available on this computer.")});
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
    // The same button again: the failed attempt must leave the engine free, or this click would be
    // ignored.
    word.available = true;
    QTest::mouseClick(pane->card()->findChild<QToolButton *>(QStringLiteral("macro_30")), Qt::LeftButton);
    QCOMPARE(wordText(word), QStringLiteral("Ann"));
}

void tst_PaneDocuments::unknownSuffixFillsNothingElse()
{
    // An "ods" is no template kind: the record is read, nothing starts.
    shopFixture s;
    QVERIFY(s.built);
    fakeAutomation automation;
    fakeWord word(automation);
    fakeExcel excel(automation);
    s.writeTemplate(QStringLiteral("Offer.ods"), "[Name]");
    std::unique_ptr<formSdi> pane = s.open();
    s.mark();
    // Called on the pane directly, as neither an operation nor the chooser offers this template.
    pane->exportToOffice(QStringLiteral("Offer.ods"), false);
    QCOMPARE(s.sent(Enums::RC_DocRecord).size(), 1);
    auto *engine = dynamic_cast<documentDriver *>(pane->documentEngine());
    QVERIFY(engine);
    // The values stay in the state after the end, which shows that the record was read and
    // converted before the suffix was found to have no program.
    QCOMPARE(engine->state.recordValues.value(QStringLiteral("[Name]")), QStringLiteral("Ann"));
    QVERIFY(word.documents.isEmpty());
    QVERIFY(excel.books.isEmpty());
    QVERIFY(!engine->busy());
    QVERIFY(!s.f.host.progressShown);
}

void tst_PaneDocuments::remoteTemplateThenRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Word") << "Offer.dotx";
    QTest::newRow("Writer") << "Offer.ott";
}

// The two requests go one after the other, since the record's request carries the path of the
// stored template. The test answers the first by hand and lets the road answer the second.
void tst_PaneDocuments::remoteTemplateThenRecord()
{
    // A remote project: the template is fetched, then the record asked for
    // with the path kept; the answer fills the document.
    QFETCH(QString, name);
    shopFixture s;
    QVERIFY(s.built);
    s.remote();
    fakeAutomation automation;
    fakeWord word(automation);
    fakeUnoOffice office(automation);
    const auto text = [&]() {
        if (name.endsWith(QLatin1String(".ott")))
            return office.writer() ? office.writer()->body() : QString();
        return word.documents.isEmpty() ? QString() : wordText(word);
    };
    std::unique_ptr<formSdi> pane = s.open();
    s.mark();
    pane->exportToOffice(name, false);

    QCOMPARE(s.f.host.progressTexts.last(), QStringLiteral("Loading template..."));
    // The fields of the request are the object, an empty one, the template's name and the row's
    // text.
    QCOMPARE(s.sent(Enums::RC_TemplateFile), QStringList{QStringLiteral("10||;||;%1||;Ann").arg(name)});
    Enums::RCode code;
    QByteArray payload;
    // The road has already queued its own answer; it is taken out so that the test's template
    // comes in its place.
    QVERIFY(s.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_TemplateFile);
    // A colon and the name, a middle part and the template's text, parted by three bars. The text
    // holds a linked field too, so the following record must bring both values.
    s.road->push(Enums::RC_TemplateFile, ":" + name.toUtf8() + "|||20240131235959|||Dear [Name] of [City.Name]");
    const QString path = QDir::toNativeSeparators(QDir(s.templateFolder()).filePath(name));
    const QStringList records = s.sent(Enums::RC_DocRecord);
    QCOMPARE(records.size(), 1);
    // Only the object, the record and the path are compared; the fields after them are left open.
    QCOMPARE(records.first().section(QStringLiteral("||;"), 0, 2), QStringLiteral("10||;1||;") + path);
    // The template alone must not show a document with unfilled markers.
    QVERIFY(text().isEmpty());
    s.answerAll();
    QCOMPARE(text(), QStringLiteral("Dear Ann of Paris"));
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
}

void tst_PaneDocuments::remoteRecordOfAnotherPathMakesNothing_data()
{
    remoteTemplateThenRecord_data();
}

// The answer carries the path it was asked with. When that isn't the path of the document under
// way, its values belong to something else and no document may be made from them.
void tst_PaneDocuments::remoteRecordOfAnotherPathMakesNothing()
{
    QFETCH(QString, name);
    shopFixture s;
    QVERIFY(s.built);
    s.remote();
    fakeAutomation automation;
    fakeWord word(automation);
    fakeUnoOffice office(automation);
    // The template is already in the folder, so no template is fetched and the first answer in the
    // queue is the record's.
    QVERIFY(fakeUnoOffice::writeFixture(s.writeTemplate(name, QByteArray()), QStringLiteral("[Name]")));
    std::unique_ptr<formSdi> pane = s.open();
    pane->exportToOffice(name, false);
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(s.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_DocRecord);
    // The suffix is kept, so both paths lead to the same program and only the path itself differs.
    s.road->push(Enums::RC_DocRecord, "/tmp/other" + name.mid(name.indexOf(QLatin1Char('.'))).toUtf8() + "||;0||,Ann");
    QVERIFY(word.documents.isEmpty());
    QVERIFY(office.documents.isEmpty());
    // The foreign answer also ends the wait; the engine doesn't go on waiting for a right one.
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
}

// The order of the three waits is fixed: the record, then the project's picture, then the record's
// file. The engine stays busy through them, and Word gets its document only at the end.
void tst_PaneDocuments::remotePictureThenRecordFile()
{
    // A remote Word document that wants a project picture and a record
    // file: the picture is asked for first, the pane's resourcesLoaded goes
    // on with the file's download for the template, and its end with the
    // document.
    shopFixture s;
    QVERIFY(s.built);
    s.remote();
    fakeAutomation automation;
    fakeWord word(automation);
    // Holds its answers until deliverAll(), so the state between asking for the file and getting
    // it can be checked.
    FakeFileStore store(s.f.host, recordFileRules::filesFolder(&s.f.host));
    QVERIFY(store.isValid());
    s.f.host.fileStore = &store;
    QVERIFY(store.put(Clients, 1, QStringLiteral("scan.txt"), "scanned"));
    QVERIFY(s.f.drawImage(QStringLiteral("logo.png"), Qt::red));
    // The picture is offered as one that a download brings, not as one already there, so the
    // engine has to ask for it.
    s.f.host.downloadedResources.insert(QStringLiteral("logo.png"),
                                        QDir(s.f.resourceFolder()).filePath(QStringLiteral("logo.png")));
    s.writeTemplate(QStringLiteral("Offer.dotx"), "[Name] [Image(Logo)] [File(Scan)]");
    std::unique_ptr<formSdi> pane = s.open();
    pane->exportToOffice(QStringLiteral("Offer.dotx"), false);
    s.answerAll();

    QCOMPARE(s.f.host.requestedResources.size(), 1);
    // The file isn't asked for while the picture is still out.
    QVERIFY(store.calls.isEmpty());
    QVERIFY(pane->documentEngine()->busy());
    // The main window's call once the pictures are loaded.
    pane->resourcesLoaded();
    QCOMPARE(store.calls, QStringList{QStringLiteral("download file 10|||1|||scan.txt")});
    QVERIFY(pane->documentEngine()->busy());
    // Counted before the file arrives, to show that its arrival raises the overlay again for the
    // filling.
    const int progressBefore = s.f.host.progressCalls.count(QStringLiteral("show"));
    QCOMPARE(store.deliverAll(), 1);
    QVERIFY(s.f.host.progressCalls.count(QStringLiteral("show")) > progressBefore);
    QVERIFY(!pane->documentEngine()->busy());
    QCOMPARE(word.documents.size(), 1);
    QCOMPARE(word.document()->pictures.size(), 1);
    // The file's marker is replaced by the text of the file itself, here "scanned", and the
    // picture stands as one character.
    QCOMPARE(wordText(word), QStringLiteral("Ann %1 scanned").arg(picture));
    QVERIFY(!s.f.host.progressShown);
    // A batch that ends after the document raises no overlay.
    pane->DownloadFilesReady(false, true);
    QVERIFY(!s.f.host.progressShown);
    QCOMPARE(word.documents.size(), 1);
}

void tst_PaneDocuments::hiddenPaneAbandons()
{
    // The user left the pane while its record was asked for: the answer
    // ends the wait and the overlay, and no document is made.
    shopFixture s;
    QVERIFY(s.built);
    s.remote();
    fakeAutomation automation;
    fakeWord word(automation);
    s.writeTemplate(QStringLiteral("Offer.dotx"), "[Name]");
    std::unique_ptr<formSdi> pane = s.open();
    pane->exportToOffice(QStringLiteral("Offer.dotx"), false);
    QVERIFY(pane->documentEngine()->busy());
    // Hidden after the request went out and before its answer, so the answer finds a pane that is
    // no longer shown.
    pane->hide();
    // Opening the pane may have ended waits already, so only the increase is compared.
    const int waits = s.f.host.waitsEnded;
    s.answerAll();
    QVERIFY(s.f.host.waitsEnded > waits);
    QVERIFY(word.documents.isEmpty());
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
}

void tst_PaneDocuments::refusedAnswerEndsTheDocument()
{
    // The server refuses the record: the document ends, and the next one
    // is made rather than ignored as one under way.
    shopFixture s;
    QVERIFY(s.built);
    s.remote();
    fakeAutomation automation;
    fakeWord word(automation);
    s.writeTemplate(QStringLiteral("Offer.dotx"), "[Name]");
    std::unique_ptr<formSdi> pane = s.open();
    pane->exportToOffice(QStringLiteral("Offer.dotx"), false);
    // Answers the waiting request with an error instead of the record; the pane has to pass this
    // on to its engine.
    QVERIFY(s.road->errorNext(Enums::RC_OfficeExportError, "refused"));
    QVERIFY(!pane->documentEngine()->busy());
    QVERIFY(!s.f.host.progressShown);
    // The same template once more. An engine still busy would not take it, and no document would
    // appear.
    pane->exportToOffice(QStringLiteral("Offer.dotx"), false);
    s.answerAll();
    QCOMPARE(wordText(word), QStringLiteral("Ann"));
}

// --- the story search and the workbook's quotes

void tst_PaneDocuments::storySearch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("visits"); // type:index of each search, in order
    // Frames: three linked ranges, the second without a Find; no header;
    // the footer a chain of 150, of which the first and 100 more are read.
    QString footer;
    // From 0 to 100 inclusive, so 101 visits: the first range and the 100 after it. The chain is
    // longer, which shows that the reading stops by its own limit and not at the chain's end.
    for (int i = 0; i <= 100; ++i)
        footer += QStringLiteral(" 9:%1").arg(i);
    // From version 12 on the search calls Execute2007, below it Execute. The visits are the same
    // in both.
    QTest::newRow("pane, Word 12") << int(documentHost::paneHost) << 12 << "Execute2007"
                                   << QStringLiteral("5:0 5:2") + footer;
    QTest::newRow("pane, Word 11") << int(documentHost::paneHost) << 11 << "Execute"
                                   << QStringLiteral("5:0 5:2") + footer;
    // Other hosts search only the stories that held markers at the scan.
    QTest::newRow("link view, frames held markers") << int(documentHost::linkHost) << 12 << "Execute2007"
                                                    << QStringLiteral("5:0 5:2");
}

// Runs the search on a bare state, without an engine or a fake Word: the chains alone answer, and
// their record shows where it searched, in which order and with which arguments.
void tst_PaneDocuments::storySearch()
{
    QFETCH(int, kind);
    QFETCH(int, version);
    QFETCH(QString, member);
    QFETCH(QString, visits);
    storyChains chains;
    // Type 5 has three ranges and type 9 has 150; a type not named here has none.
    chains.lengths = {{5, 3}, {9, 150}};
    // The middle one of the three frames, so the visit to 5:2 proves that the search went past it.
    chains.withoutFind = {qMakePair(5, 1)};
    FakeHost host;
    host.wordMajor = version;
    documentState state;
    // Frames only. The link host limits itself to this set, so it leaves out the footers, while
    // the pane host searches them all the same.
    state.usedStoryTypes = {5};
    // The state takes the document over through the handle; releaseObjects() below lets it go, and
    // the count of living fakes checks that ranges and finds went with it.
    state.wordDoc = officeObject(automationHandle(new chainDocument(&chains)));
    wordSearch search(state, &host, documentTraits::of(kind));

    search.word_findReplaceAllStories(QStringLiteral("[~User.Name]"), QStringLiteral("Ivan"));

    QStringList seen;
    for (const QVariantList &execution : qAsConst(chains.executions)) {
        seen << QStringLiteral("%1:%2").arg(execution.at(0).toInt()).arg(execution.at(1).toInt());
        QCOMPARE(execution.at(2).toString(), member);
        // Find text, match case, whole word, wildcards, sounds like, word
        // forms, forward, wrap (continue), format, replacement, replace all.
        const QVariantList arguments = execution.mid(3);
        // The whole list is compared, since a shifted argument would change another setting
        // without an error. The 1 is the wrap, the last 2 means replace all.
        QCOMPARE(arguments, (QVariantList{QStringLiteral("[~User.Name]"), true, false, false, false, false, true, 1,
                                          false, QStringLiteral("Ivan"), 2}));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), visits.trimmed());
    state.releaseObjects();
    QCOMPARE(officeFake::living(), 0);
}

void tst_PaneDocuments::excelQuotes()
{
    // Each sheet from the last, activated, its cells' doubled apostrophes
    // replaced anywhere in a cell, row by row; without a workbook nothing.
    fakeAutomation automation;
    fakeExcel excel(automation);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.xltx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The fake reads form feeds as ends of sheets and tabs as ends of cells. This gives three
    // sheets with a pair of apostrophes at the start, in the middle or at the end of a cell.
    file.write("say ''a''\tx\fb ''\f''c");
    file.close();
    documentState state;
    excelSearch search(state, nullptr, documentTraits::of(documentHost::paneHost));
    search.excel_replaceText();
    // Without a workbook in the state the search returns before it touches the port.
    QVERIFY(automation.calls().isEmpty());

    state.excelApp = officeObject::create(QStringLiteral("Excel.Application"));
    state.excelBooks = state.excelApp.querySubObject(QStringLiteral("Workbooks"));
    state.excelBook = state.excelBooks.querySubObject(QStringLiteral("Add(const QString&)"), {file.fileName()});
    QVERIFY(!state.excelBook.isNull());
    // Excel keeps these two settings from one search to the next. They are set to the other
    // values, whole cells and by columns, so the test sees that the search brings its own: 2 for a
    // part of a cell, 1 for rows.
    excel.lookAt = 1;
    excel.searchOrder = 2;
    excel.hooks.journal = &automation;
    // The calls that opened the workbook are left out of the check below.
    const int from = automation.calls().size();

    search.excel_replaceText();

    // Both pairs in the one cell are replaced, so the replacement doesn't stop at the first find
    // in a cell.
    QCOMPARE(excel.sheetText(1), QStringList{"say \"a\"\tx"});
    QCOMPARE(excel.sheetText(2), QStringList{"b \""});
    QCOMPARE(excel.sheetText(3), QStringList{"\"c"});
    QCOMPARE(excel.lookAt, 2);
    QCOMPARE(excel.searchOrder, 1);
    QStringList items;
    for (const QString &call : automation.calls().mid(from))
        if (call.startsWith(QLatin1String("Worksheets.Item")))
            items << call;
    // The sheets are taken from the last to the first, which leaves the first one active at the
    // end, the one the user sees.
    QCOMPARE(items, (QStringList{"Worksheets.Item 3", "Worksheets.Item 2", "Worksheets.Item 1"}));
    // The Office objects are let go while the fake Excel behind them still exists.
    state.releaseObjects();
}

// The pane, its buttons and its table are widgets, so the macro's application must be one for
// widgets. As in the other test, the moc file follows because the class is declared here.
QTEST_MAIN(tst_PaneDocuments)
#include "tst_panedocuments.moc"
