// The object pane's CSV export over the real request engine: the file's
// bytes, the rows that fail, the progress and the write errors.
#include "core/enums.h"
#include "data/lists/germclauses.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omradiofield.h"
#include "runtime/detail/areadetail.h"
#include "model/omobject.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/listfixture.h"
#include "widgets/eventeater.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Orders (12) with a field of every exported kind, the note kept off the
// list; Clients (40) for the link; Notes (50), one text field.
struct ExportFixture
{
    // The pane gets a pointer to f.host, so the fixture has to outlive each pane made from it. The
    // tests declare their pane after the fixture, and C++ destroys it first for that reason.
    ListFixture f;
    omObject *orders = nullptr;
    omObject *clients = nullptr;
    omObject *notes = nullptr;
    QTemporaryDir out;
    ScriptedInteraction seam;

    // Sets up the objects first, then builds the tables, then adds the clients. The order matters:
    // insertRows needs the tables that build() makes from the fields known by then.
    ExportFixture()
    {
        clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount")))
            ->decimals = 2;
        f.project.addField(orders, Enums::FT_Date, 3, QStringLiteral("Day"));
        static_cast<omRadioField *>(f.project.addField(orders, Enums::FT_Radio, 8, QStringLiteral("Kind")))->variants =
            QStringList{QStringLiteral("say \"hi\""), QStringLiteral("plain")};
        f.project.addLink(orders, 10, 40, QStringLiteral("Client"));
        f.project.addField(orders, Enums::FT_String, 5, QStringLiteral("Note"))->display = 0;
        orders->sortField = -1;
        notes = f.project.addObject(50, QStringLiteral("Notes"));
        f.project.addField(notes, Enums::FT_String, 1, QStringLiteral("Text"));
        notes->sortField = -1;
        // A QVERIFY would only return from the constructor and let the test go on without tables,
        // so the run is ended instead.
        if (!f.build())
            qFatal("fixture tables");
        // The second client has quotes in its name, so the text a link shows needs quoting too,
        // not just the order's own text fields.
        f.insertRows(40, {"f0", "f1"}, {{1, "Ann"}, {2, "Bob \"B\""}});
    }

    // Each row carries different edge cases: a separator, a zero amount and quotes in a radio
    // variant; a quote, an amount above a million, no date and a line feed; a lone carriage
    // return, a small fraction and a text that looks like a formula. Dates are stored as Julian
    // day numbers, where 0 stands for no date. The values follow the column list, in which f10
    // comes before f5.
    void addOrders()
    {
        const qint64 day = QDate(2024, 3, 1).toJulianDay();
        f.insertRows(12, {"f0", "f1", "f2", "f3", "f8", "f10", "f5"},
                     {{1, "a;b", 0, day, "say \"hi\"", 1, "plain"},
                      {2, "a\"b", 1234567.5, 0, "plain", 2, "line\nfeed"},
                      {3, "lone\rcr", 0.05, day + 1, "plain", 1, "=1+2"}});
    }
    // Record numbers are the position plus one, so the first text becomes record 1 and the rows
    // have the order of the list passed in.
    void addNotes(const QStringList &texts)
    {
        QList<QVariantList> rows;
        for (int i = 0; i < texts.size(); ++i)
            rows << QVariantList{i + 1, texts.at(i)};
        f.insertRows(50, {"f0", "f1"}, rows);
    }

    // Gives back a shown and loaded pane, hosted by f.host. The caller owns it and must let it go
    // before the fixture.
    std::unique_ptr<formSdi> pane(omObject *object)
    {
        auto pane = std::make_unique<formSdi>(&f.host, object);
        pane->setObjectName(QStringLiteral("formSdi_%1").arg(object->id));
        f.host.host(*pane);
        pane->resize(800, 500);
        pane->show();
        pane->LoadData();
        return pane;
    }

    QString path(const QString &name) const { return QDir(out.path()).filePath(name); }

    // Clicks Export with the file chooser answering `file`.
    void exportTo(formSdi &pane, const QString &file)
    {
        // The answer has to be queued before the click: click() runs the handler at once, and the
        // chooser asks for its answer inside that call. The tests read the file straight after, so
        // they also rely on the whole export ending before click() returns.
        seam.expectFile(file);
        pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Export"))->click();
    }

    // Counts the requests the host recorded under one code. A result of 0 shows that the pane
    // finished or gave up without asking the engine.
    int requestsOf(int code) const
    {
        int count = 0;
        for (const auto &request : f.host.requests)
            count += request.first == code;
        return count;
    }
};

// A file that can't be opened gives a marker text and not an empty array, so a failed comparison
// tells a missing file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Has no line end: an export of an empty list ends right here, while the tests with rows add
// "\r\n" themselves. Note is named last although it is kept off the list, as the export takes the
// other fields too.
const QByteArray ordersHeader = "Name;Amount;Day;Kind;Client;Note";

} // namespace

class tst_FormSdiExport : public QObject
{
    Q_OBJECT
private slots:
    void writesDisplayValuesByteExact();
    void requestCarriesTheFiltersAndTheColumns();
    void emptyListWritesTheHeaderAlone();
    void cancelledChooserWritesNothing();
    void onlyRecordsPassingTheFilterAreWritten();
    void missingFieldWritesNothing();
    void rowsReadAsCsvLines_data();
    void rowsReadAsCsvLines();
    void firstProgressTextAndTheTimerStops();
    void earlyExitsHideTheProgress_data();
    void earlyExitsHideTheProgress();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void unwritableFailFileIsNotNamed();
    void manyRowsWrittenWhole();
    void importsBackIntoAnEmptyCopy_data();
    void importsBackIntoAnEmptyCopy();
};

// Covers the chooser's start values and the bytes of the file in one go. The chooser is offered
// the object's name in the remembered folder, and the folder of the chosen file is remembered
// afterwards, here "sub" in place of its parent.
void tst_FormSdiExport::writesDisplayValuesByteExact()
{
    ExportFixture x;
    x.addOrders();
    x.f.host.chooserFolder = x.out.path();
    auto pane = x.pane(x.orders);
    const QString file = x.path(QStringLiteral("sub/orders.csv"));
    // The folder must exist before the export, since opening a file for writing doesn't create the
    // folders above it.
    QDir().mkpath(x.path(QStringLiteral("sub")));
    x.exportTo(*pane, file);

    QCOMPARE(x.seam.choosers().size(), 1);
    QCOMPARE(x.seam.choosers().first().kind, ScriptedInteraction::ChooserKind::SaveFile);
    QCOMPARE(x.seam.choosers().first().caption, QStringLiteral("Choose CSV file"));
    QCOMPARE(x.seam.choosers().first().dir, x.path(QStringLiteral("Orders.csv")));
    QCOMPARE(x.seam.choosers().first().filter, QStringLiteral("CSV (*.csv)"));
    QCOMPARE(x.f.host.chooserFolder, x.path(QStringLiteral("sub")));

    const QString day1 = QLocale().toString(QDate(2024, 3, 1), QStringLiteral("dd.MM.yyyy"));
    const QString day2 = QLocale().toString(QDate(2024, 3, 2), QStringLiteral("dd.MM.yyyy"));
    // A cell is quoted when it holds the separator, a quote, a line feed or a carriage return, and
    // quotes inside are doubled: a"b becomes "a""b". Other cells stay bare, =1+2 among them.
    // Amounts have two decimals and no grouping, as in 1234567.50, and the date stored as 0 leaves
    // an empty cell between two separators. Line ends inside a value are kept as they are, while
    // rows end in "\r\n".
    const QByteArray expected = ordersHeader + "\r\n"
                                "\"a;b\";0.00;" + day1.toUtf8() + ";\"say \"\"hi\"\"\";Ann;plain\r\n"
                                "\"a\"\"b\";1234567.50;;plain;\"Bob \"\"B\"\"\";\"line\nfeed\"\r\n"
                                "\"lone\rcr\";0.05;" + day2.toUtf8() + ";plain;Ann;=1+2\r\n";
    QCOMPARE(readAll(file), expected);
    QVERIFY(x.f.host.messages.isEmpty());
    QVERIFY(!x.f.host.progressShown);
    QVERIFY(x.seam.failures().isEmpty());
}

// Pins the request text that the pane sends: seven parts joined by "||;", which are the file, the
// table, the separator, the header, the columns, the filter and the sort order.
void tst_FormSdiExport::requestCarriesTheFiltersAndTheColumns()
{
    ExportFixture x;
    x.addOrders();
    auto pane = x.pane(x.orders);
    // Loading the pane may send requests of its own, so the export's is counted from here.
    const int before = x.f.host.requests.size();
    const QString file = x.path(QStringLiteral("export.csv"));
    x.exportTo(*pane, file);
    QCOMPARE(x.f.host.requests.size(), before + 1);
    QCOMPARE(x.f.host.requests.last().first, int(Enums::RC_ExportCsv));
    const QStringList parts = QString::fromUtf8(x.f.host.requests.last().second).split(QStringLiteral("||;"));
    QCOMPARE(parts.size(), 7);
    QCOMPARE(parts.at(0), file);
    QCOMPARE(parts.at(1), QStringLiteral("t12"));
    QCOMPARE(parts.at(2), QStringLiteral(";"));
    QCOMPARE(parts.at(3), QString::fromUtf8(ordersHeader));
    // Seven columns stand against six names in the header: the record number, field 0, leads and
    // has no name, and it isn't written to the file. The link column names the link field 10 and
    // then field 1 of object 40, whose text is shown for it.
    QCOMPARE(parts.at(4), QStringLiteral("12||.0||:12||.1||:12||.2||:12||.3||:12||.8||:12||.10||,40||.1||:12||.5"));
    QCOMPARE(parts.at(5), QString());
    QCOMPARE(parts.at(6), pane->list()->sortOrder());
    QVERIFY(!x.f.host.progressShown);
}

// With no rows the pane writes the header without asking the engine, so this path has its own file
// handling to check.
void tst_FormSdiExport::emptyListWritesTheHeaderAlone()
{
    ExportFixture x;
    auto pane = x.pane(x.orders);
    QVERIFY(pane->list()->isEmpty());
    const QString file = x.path(QStringLiteral("export.csv"));
    // The old content is longer than the header, so a write that didn't truncate the file would
    // leave its tail behind. It is closed before the export so that its bytes are on disk by then.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older and longer content");
    old.close();
    x.exportTo(*pane, file);
    QCOMPARE(readAll(file), ordersHeader);
    QCOMPARE(x.requestsOf(Enums::RC_ExportCsv), 0);
    QVERIFY(x.f.host.messages.isEmpty());
    QVERIFY(!x.f.host.progressShown);
}

void tst_FormSdiExport::cancelledChooserWritesNothing()
{
    ExportFixture x;
    x.addOrders();
    // Only the text of this folder is compared, so it needn't exist. It must come back unchanged,
    // as a cancelled chooser has no folder to remember.
    x.f.host.chooserFolder = QStringLiteral("/kept");
    auto pane = x.pane(x.orders);
    x.seam.expectCancel();
    pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Export"))->click();
    QCOMPARE(x.seam.choosers().size(), 1);
    QCOMPARE(x.seam.choosers().first().dir, QStringLiteral("/kept/Orders.csv"));
    QCOMPARE(x.requestsOf(Enums::RC_ExportCsv), 0);
    QCOMPARE(x.f.host.chooserFolder, QStringLiteral("/kept"));
    QVERIFY(QDir(x.out.path()).isEmpty());
}

void tst_FormSdiExport::onlyRecordsPassingTheFilterAreWritten()
{
    ExportFixture x;
    // The flag is set before the pane is made, because the filter area below the list is expected
    // to hold an edit for this field from the start.
    omObject::fieldById(x.notes, 1)->filter = 1;
    x.addNotes({"Alpha", "Beta", "Alpha two"});
    auto pane = x.pane(x.notes);
    auto *edit = pane->belowFilter()->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->setText(QStringLiteral("Beta"));
    // The text takes effect through the Apply button; the export then has to send the applied
    // filter, which leaves one record of three.
    pane->belowFilter()->findChild<QToolButton *>(QStringLiteral("btn_Apply"))->click();
    const QString file = x.path(QStringLiteral("export.csv"));
    x.exportTo(*pane, file);
    QCOMPARE(readAll(file), QByteArray("Text\r\nBeta\r\n"));
    const QStringList parts = QString::fromUtf8(x.f.host.requests.last().second).split(QStringLiteral("||;"));
    QCOMPARE(parts.size(), 7);
    QVERIFY2(!parts.at(5).isEmpty() && !parts.at(5).contains(QStringLiteral("100||,")), qPrintable(parts.at(5)));
}

void tst_FormSdiExport::missingFieldWritesNothing()
{
    ExportFixture x;
    x.addNotes({"a"});
    auto pane = x.pane(x.notes);
    // Notes has no field 99, so the columns can't be put together. The chooser has already been
    // answered by then, which is why its folder is remembered although no request is sent, no file
    // is made and no message is shown.
    pane->list()->otherFieldIds << 99;
    const QString file = x.path(QStringLiteral("export.csv"));
    x.exportTo(*pane, file);
    QCOMPARE(x.requestsOf(Enums::RC_ExportCsv), 0);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(x.f.host.chooserFolder, x.out.path());
    QVERIFY(x.f.host.messages.isEmpty());
}

void tst_FormSdiExport::rowsReadAsCsvLines_data()
{
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("failed"); // empty: no fail file
    // The engine joins cells with "||:": a value holding it splits wrong.
    QTest::newRow("read right as a line") << ";" << QStringList{"a||:b", "plain"}
                                          << QByteArray("Text\r\na||:b\r\nplain\r\n") << QByteArray();
    // Read as a CSV line, c||:d;e falls into two cells, c||:d and e, where the list has one
    // column. The row goes to the fail file as it stands, and the rows around it are still
    // written.
    QTest::newRow("not right either way") << ";" << QStringList{"one", "c||:d;e", "two"}
                                          << QByteArray("Text\r\none\r\ntwo\r\n") << QByteArray("c||:d;e\r\n");
    // A sign of the separator is quoted, as it could join a neighbour's.
    QTest::newRow("two-character separator") << "#;" << QStringList{"a||:b", "x;y", "c||:d#;e"}
                                             << QByteArray("Text\r\na||:b\r\n\"x;y\"\r\n")
                                             << QByteArray("c||:d#;e\r\n");
}

// Checks the second chance of a row that doesn't split into the expected number of cells: it is
// read again as a CSV line. For a||:b the engine's joint yields one cell too many, but the line
// has no ";" and so makes exactly one cell, which fits the single column and is written unquoted.
void tst_FormSdiExport::rowsReadAsCsvLines()
{
    QFETCH(QString, sep);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, failed);
    ExportFixture x;
    x.f.host.separator = sep;
    x.addNotes(texts);
    auto pane = x.pane(x.notes);
    const QString file = x.path(QStringLiteral("export.csv"));
    x.exportTo(*pane, file);
    QCOMPARE(readAll(file), written);
    // The fail file lies beside the export, its name being "fail_" and the export's file name. It
    // has no header, only the failed rows.
    const QString failPath = x.path(QStringLiteral("fail_export.csv"));
    // When every row was written there must be neither a fail file nor a message.
    if (failed.isEmpty()) {
        QVERIFY(!QFile::exists(failPath));
        QVERIFY(x.f.host.messages.isEmpty());
        return;
    }
    QCOMPARE(readAll(failPath), failed);
    QCOMPARE(x.f.host.messages,
             QStringList{QStringLiteral("Export completed. Failed to export 1 records (see file %1).").arg(failPath)});
    // Kind 1 goes with an export that completed with failed rows; a file that can't be saved is
    // reported with kind 0.
    QCOMPARE(x.f.host.messageKinds, QList<int>{1});
    QVERIFY(!x.f.host.progressShown);
}

// Checks that the progress starts at record 0, never goes back, and that the timer behind it is
// stopped at the end.
void tst_FormSdiExport::firstProgressTextAndTheTimerStops()
{
    ExportFixture x;
    QStringList texts;
    for (int i = 0; i < 10; ++i)
        texts << QStringLiteral("n%1").arg(i);
    x.addNotes(texts);
    auto pane = x.pane(x.notes);
    // Each yield of the row loop lets the 10 ms timer run.
    x.f.host.onEndProgress = [] { QTest::qWait(25); };
    x.exportTo(*pane, x.path(QStringLiteral("export.csv")));
    // The wait is only meant for the row loop, so it is taken out before the checks.
    x.f.host.onEndProgress = nullptr;
    QVERIFY(!x.f.host.progressTexts.isEmpty());
    QCOMPARE(x.f.host.progressTexts.first(), QStringLiteral("Record 0 from 10"));
    // How many the timer showed depends on the machine; each names a record
    // reached, in order.
    int last = 0;
    for (const QString &text : qAsConst(x.f.host.progressTexts)) {
        // One digit is enough, as ten rows give the numbers 0 to 9, and a text with "Record 10"
        // fails the match. A test with more rows would need a wider pattern.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Record (\\d) from 10$")).match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY(match.captured(1).toInt() >= last);
        last = match.captured(1).toInt();
    }
    QCOMPARE(x.f.host.progressCalls.last(), QStringLiteral("hide"));
    const int shown = x.f.host.progressTexts.size();
    // Several 10 ms ticks fit into this wait, so a timer still running would add texts to the
    // count just taken.
    QTest::qWait(40);
    QCOMPARE(x.f.host.progressTexts.size(), shown);
}

// A usable answer has two parts, the path and the rows, with %1 standing for the path. The first
// three cases break that form; the last keeps it but takes away the field the rows belong to.
void tst_FormSdiExport::earlyExitsHideTheProgress_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("dropField");
    QTest::newRow("empty answer") << QByteArray() << false;
    QTest::newRow("three parts") << QByteArray("%1||;a||;b") << false;
    QTest::newRow("empty path") << QByteArray("||;a") << false;
    QTest::newRow("field gone") << QByteArray("%1||;a") << true;
}

// Hands answers to the pane directly, without an export before them, to check that each early
// return still cleans up: progress hidden, no file, no message, and the list open to keys.
void tst_FormSdiExport::earlyExitsHideTheProgress()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, dropField);
    ExportFixture x;
    x.addNotes({"a", "b"});
    auto pane = x.pane(x.notes);
    QTableWidget *table = pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    // Put on the table before the answer, so the key press at the end works only if the early
    // return has freed the list from it.
    eventEater eater(nullptr);
    table->installEventFilter(&eater);
    const QString file = x.path(QStringLiteral("export.csv"));
    if (dropField)
        pane->list()->listFieldIds = {99};
    // Shown by hand, so that finding it hidden below proves the answer did it.
    x.f.host.showProgress(true, false, false);
    // Without a %1 in the text, arg() returns it unchanged with a warning, so the empty answer and
    // the one with the empty path arrive as written in the data.
    pane->HandleAnswer(Enums::RC_ExportCsv, QString::fromUtf8(answer).arg(file).toUtf8());
    QVERIFY(!x.f.host.progressShown);
    QVERIFY(!QFile::exists(file));
    QVERIFY(x.f.host.messages.isEmpty());
    // Keys reach the list again.
    table->setFocus();
    table->setCurrentCell(0, 1);
    // Down moves from row 0 to row 1, which is why two notes are needed.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 1);
}

void tst_FormSdiExport::unwritableFileIsReported_data()
{
    QTest::addColumn<bool>("emptyList");
    QTest::newRow("empty list") << true;
    QTest::newRow("answer with failed rows") << false;
}

// The two cases take different ways to the same error: for an empty list the pane writes the
// header itself, otherwise it writes while handling the answer. The second note would fail as a
// row, yet only the main file's error may be reported, in a single message.
void tst_FormSdiExport::unwritableFileIsReported()
{
    QFETCH(bool, emptyList);
    ExportFixture x;
    if (!emptyList)
        x.addNotes({"a", "c||:d;e"});
    auto pane = x.pane(x.notes);
    // A plain file where a folder should be: no one can write below it.
    const QString blocker = x.path(QStringLiteral("blocker"));
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    const QString file = blocker + QStringLiteral("/export.csv");
    x.exportTo(*pane, file);
    QCOMPARE(x.f.host.messages.size(), 1);
    QCOMPARE(x.f.host.messageKinds, QList<int>{0});
    const QString text = x.f.host.messages.first();
    QVERIFY2(text.startsWith(QStringLiteral("Unable to save file ") + file + QStringLiteral(":")), qPrintable(text));
    // Counts the opening words, the path and the colon; the text must be longer, so a reason has
    // to follow.
    QVERIFY(text.size() > QStringLiteral("Unable to save file ").size() + file.size() + 1);
    QVERIFY(!QFile::exists(x.path(QStringLiteral("blocker/fail_export.csv"))));
    QVERIFY(!x.f.host.progressShown);
}

void tst_FormSdiExport::unwritableFailFileIsNotNamed()
{
    ExportFixture x;
    x.addNotes({"a", "c||:d;e"});
    auto pane = x.pane(x.notes);
    const QString failPath = x.path(QStringLiteral("fail_export.csv"));
    // A folder with the fail file's name stops it from being opened for writing, whatever rights
    // the user has. The export itself isn't affected.
    QVERIFY(QDir().mkpath(failPath));
    x.exportTo(*pane, x.path(QStringLiteral("export.csv")));
    QCOMPARE(readAll(x.path(QStringLiteral("export.csv"))), QByteArray("Text\r\na\r\n"));
    // Both facts go into one message: the count of failed records and the reason the fail file
    // couldn't be saved. It must not point to a file that isn't there.
    QCOMPARE(x.f.host.messages.size(), 1);
    const QString text = x.f.host.messages.first();
    QVERIFY2(text.startsWith(QStringLiteral("Export completed. Failed to export 1 records. Unable to save file ")
                             + failPath + QStringLiteral(":")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("see file")));
}

// More rows than the engine reads and the pane writes at once: the file
// holds each once, in order, quoted where it has to be.
void tst_FormSdiExport::manyRowsWrittenWhole()
{
    ExportFixture x;
    QStringList texts;
    QByteArray expected = "Text\r\n";
    for (int i = 0; i < 40000; ++i) {
        // Every 997th row needs quoting, 41 of the 40000, so quoted and plain rows fall at
        // changing places in the blocks. Row 0 is n0;"q" and is expected as "n0;""q""".
        texts << (i % 997 == 0 ? QStringLiteral("n%1;\"q\"").arg(i) : QStringLiteral("note number %1").arg(i));
        // Relies on the line above: texts.last() is the text just added for the same row.
        expected += (i % 997 == 0 ? QStringLiteral("\"n%1;\"\"q\"\"\"").arg(i) : texts.last()).toUtf8() + "\r\n";
    }
    x.addNotes(texts);
    auto pane = x.pane(x.notes);
    const QString file = x.path(QStringLiteral("export.csv"));
    x.exportTo(*pane, file);
    QCOMPARE(readAll(file), expected);
    QVERIFY(x.f.host.messages.isEmpty());
    // value(0) gives an empty text when nothing was shown, so the comparison fails where first()
    // would break.
    QCOMPARE(x.f.host.progressTexts.value(0), QStringLiteral("Record 0 from 40000"));
}

namespace {
// Items (60) with a field of every importable kind, Items copy (61) with the
// same fields and no records, Clients (40) for the link.
struct RoundTripFixture
{
    // Brings Clients with its two records, which the link field of both objects points to.
    ExportFixture x;
    omObject *items = nullptr;
    omObject *copy = nullptr;
    // The fields are numbered from 1 to this count without a gap. The loop in cardTexts() and the
    // columns in stored() depend on that, so a new field must be added in all three places.
    static constexpr int fields = 8;

    RoundTripFixture()
    {
        items = addItems(60, QStringLiteral("Items"));
        copy = addItems(61, QStringLiteral("Items copy"));
        // The base fixture has built its tables already; this second call makes those of the two
        // objects added since.
        if (!x.f.build())
            qFatal("round trip tables");
    }
    // Both objects get the same field numbers in the same order, so their tables can be compared
    // column by column.
    omObject *addItems(int id, const QString &name)
    {
        FixtureProject &project = x.f.project;
        omObject *object = project.addObject(id, name);
        project.addField(object, Enums::FT_String, 1, QStringLiteral("Name"));
        static_cast<omNumberField *>(project.addField(object, Enums::FT_Number, 2, QStringLiteral("Amount")))
            ->decimals = 2;
        project.addField(object, Enums::FT_Date, 3, QStringLiteral("Day"));
        project.addField(object, Enums::FT_Text, 4, QStringLiteral("Note"));
        project.addField(object, Enums::FT_Time, 5, QStringLiteral("At"));
        static_cast<omRadioField *>(project.addField(object, Enums::FT_Radio, 6, QStringLiteral("Level")))->variants =
            QStringList{QStringLiteral("low"), QStringLiteral("high")};
        project.addLink(object, 7, 40, QStringLiteral("Client"));
        static_cast<omCombiField *>(project.addField(object, Enums::FT_Combi, 8, QStringLiteral("Colours")))
            ->variants = QStringList{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
        object->sortField = -1;
        return object;
    }
    // Reads the raw columns, the record number f0 included, so two objects are equal here only if
    // their records are also numbered alike.
    QStringList stored(int objectId) const
    {
        return FixtureProject::rows(x.f.project.db(),
                                    QStringLiteral("SELECT f0, f1, f2, f3, f4, f5, f6, f7, f8 FROM t%1 ORDER BY f0")
                                        .arg(objectId));
    }
    // The records of the object that pass the filter, as the list finds them.
    QStringList filtered(int objectId, const QString &filter) const
    {
        // Must give a condition for the filter passed in, since its text is put straight after
        // WHERE. The values are bound separately.
        int flag = -1;
        int id = -1;
        const QString table = QStringLiteral("t%1").arg(objectId);
        const BoundSql where = GermClauses::whereClause(filter, flag, id, table);
        return FixtureProject::rows(x.f.project.db(),
                                    QStringLiteral("SELECT f0 FROM %1 WHERE %2 ORDER BY f0").arg(table, where.text),
                                    where.values);
    }
    // What the card beside the list shows of each field of the record.
    QStringList cardTexts(formSdi &pane, int recId) const
    {
        // Moves the pane to the record, so the texts are copied out before the next call replaces
        // them on the card.
        pane.LoadData(recId);
        // The record number takes index 0, which makes the text of field n lie at index n.
        QStringList texts{QString::number(pane.card()->recId)};
        for (int field = 1; field <= fields; ++field)
            texts << pane.card()->fieldEditorText(field);
        return texts;
    }
};
} // namespace

void tst_FormSdiExport::importsBackIntoAnEmptyCopy_data()
{
    QTest::addColumn<QString>("sep");
    // The one- and two-sign separators include "|" and "||", which overlap the "||:" that joins
    // the engine's cells. The tab gets a readable row name.
    for (const char *sep : {";", ",", "|", "||", ";;", ".:", "\t"})
        QTest::newRow(sep[0] == '\t' ? "tab" : sep) << QString::fromLatin1(sep);
}

// A list exported as CSV and imported into an empty copy of its object gives
// the values the cards stored, which the filter and the card read again, for
// every separator the settings take.
void tst_FormSdiExport::importsBackIntoAnEmptyCopy()
{
    QFETCH(QString, sep);
    RoundTripFixture r;
    // Set before the export and kept for the import, as both have to agree on it.
    r.x.f.host.separator = sep;
    // The rows aim at what breaks a round trip: a text that is just one quote, quotes next to
    // separators, line feeds, empty times and an empty combination. Record 4 holds the signs of
    // every tested separator. A time is stored as "1405" and shown as "14:05"; a combination is
    // stored as "#green##blue#" and shown as "green, blue".
    const qint64 day = QDate(2024, 3, 1).toJulianDay();
    // as cards store them
    QVERIFY(r.x.f.insertRows(60, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8"},
                             {{1, "He said \"hi\"; ok, x", -1234.56, day, "a\"\";b\nline two", "1405", "high", 2,
                               "#green##blue#"},
                              {2, "q\"; r", 0.5, day + 1, "\"", "0905", "low", 1, "#red#"},
                              {3, "\"", 7, day, "plain", "", "low", 1, "#red##green##blue#"},
                              {4, "a|;,", 0, day, "|b\n;c.:\t", "", "low", 1, ""}}));
    auto pane = r.x.pane(r.items);
    const QString file = r.x.path(QStringLiteral("items.csv"));
    r.x.exportTo(*pane, file);
    QVERIFY2(r.x.f.host.messages.isEmpty(), qPrintable(r.x.f.host.messages.join('\n')));
    // The expected piece has ";" between its cells, so it fits this separator alone.
    if (sep == QLatin1String(";"))
        QVERIFY(readAll(file).contains("\"He said \"\"hi\"\"; ok, x\";-1234.56;"));

    // Taken before the pane goes, to be compared with the cards of the copy after the import.
    QList<QStringList> cards;
    for (int recId = 1; recId <= 4; ++recId)
        cards << r.cardTexts(*pane, recId);
    // the card's time, switch and combination of the first record
    QCOMPARE(cards.first().mid(5, 2) << cards.first().at(8), (QStringList{"14:05", "high", "green, blue"}));
    pane.reset();

    // The copy's pane sends the import as the import dialog hands it over.
    auto copyPane = r.x.pane(r.copy);
    copyPane->importData(Enums::IM_Replace, QStringLiteral("UTF-8"), 4, file);
    QVERIFY2(r.x.f.host.messages.isEmpty(), qPrintable(r.x.f.host.messages.join('\n')));
    // Equal raw values show that the shown texts in the file were turned back into the stored
    // forms: dates into day numbers, client names into record numbers, times into plain digits.
    QCOMPARE(r.stored(61), r.stored(60));
    // Red is in the combinations of records 2 and 3. Green followed by blue is in those of 1 and
    // 3, where the stored text has green##blue as a piece. Only record 1 has the level high.
    QCOMPARE(r.filtered(61, QStringLiteral("21||,8||.0||+red")), (QStringList{"2", "3"}));
    QCOMPARE(r.filtered(61, QStringLiteral("21||,8||.1||+green##blue")), (QStringList{"1", "3"}));
    QCOMPARE(r.filtered(61, QStringLiteral("8||,6||.high")), QStringList{"1"});
    for (int recId = 1; recId <= 4; ++recId)
        QCOMPARE(r.cardTexts(*copyPane, recId), cards.at(recId - 1));
}

// Makes the QApplication that the widgets need before any test runs. The moc include below it is
// required because the test class is declared in a source file and not in a header.
QTEST_MAIN(tst_FormSdiExport)
#include "tst_formsdiexport.moc"
