/*
 * Drives a real LibreOffice through the program's automation bridge and checks both single calls
 * and whole document exports. initTestCase starts one headless office on a profile in a temporary
 * home and keeps its service manager, desktop and process id in members that later tests share.
 * Export tests usually store a template through that office, run the program's export on it, then
 * search the stored XML for expected texts in order and for markers that must be gone. The order
 * of the tests matters: the last row of documentGoesByTheDisplay ends the shared office, and
 * templateWhileTheCheckRuns fetches new handles and a new process id. cleanupTestCase drops the
 * handles before it quits the client and waits for the process.
 */
#include "app/mainwindow.h"
#include "archive/vekozip.h"
#include "core/enums.h"
#include "core/settings.h"
#include "core/uiprefs.h"
#include "app/modaldocuments.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/templates/templatecreator.h"
#include "documents/templates/templateoffice.h"
#include "documents/templates/templaterecordsection.h"
#include "documents/uno/unocalc.h"
#include "documents/uno/unowriter.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "platform/com/comdispatch.h"
#include "platform/processlist.h"
#include "platform/uno/unoclient.h"
#include "platform/uno/unoobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/documenthost.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/templateproject.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/envvalue.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/filecontents.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/office/realoffice.h"
#include "tests/support/processgone.h"
#include "tests/support/programdisplayenv.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/testformhost.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"
#include "tests/support/testdisplay.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <thread>


namespace {
// Limit in milliseconds that the client gets for one call. The waits for the start-up check's
// answer use it too, so lowering it tightens both.
constexpr int callMs = 20000;
// Limit in milliseconds for an office process to disappear once it was told to end. The waits poll
// processGone, so a quick exit costs little of it.
constexpr int officeEndMs = 30000;
}

using realOffice::openDocuments;
using realOffice::openHidden;

// An office with windows is the user's to end, so the helper leaves it
// running: the test ends the one its client started, also when it fails.
struct windowedOfficeEnd
{
    // A shared pointer keeps the client alive for the calls in the destructor, whoever else lets
    // go of it first.
    QSharedPointer<unoClient> client;
    // A failed QVERIFY or QCOMPARE returns from the test function, and a destructor still runs
    // then. It asks the office to terminate over the bridge, waits for its process, and kills it
    // only when the wait runs out.
    ~windowedOfficeEnd()
    {
        // Taken before anything is ended, because the pid is still needed after quit has closed
        // the connection.
        const unoHello hello = client->hello();
        // Leaves alone an office that the client did not start, and a headless one. In the row
        // without a display the client still has the shared headless office, so this returns at
        // once.
        if (!client->running() || !hello.started || hello.headless)
            return;
        // Fresh handles of the office now connected; the test class's own manager and desktop came
        // from the windowless one.
        automationHandle manager, desktop;
        if (automationResult::succeeded(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager))
            && automationResult::succeeded(comGetValue("o", &desktop, manager, "createInstance(%S)",
                                                       {QStringLiteral("com.sun.star.frame.Desktop")})))
            comCallMethod(desktop, "terminate()");
        // Both handles go while the client is still connected, the desktop before the manager that
        // created it, so that none is left when quit ends the connection.
        desktop.clear();
        manager.clear();
        client->quit();
        QElapsedTimer waited;
        waited.start();
        // qWait keeps Qt's event loop running between the looks at the process, at most until the
        // 30 seconds are over.
        while (!processGone(hello.pid) && waited.elapsed() < officeEndMs)
            QTest::qWait(100);
        // One that would not end (a loaded machine, a window in its way)
        // still goes with the test.
        if (!processGone(hello.pid))
            ::kill(pid_t(hello.pid), SIGKILL);
    }
};

// The system's process list, whose snapshots off the GUI thread (the
// start-up check's first step) wait until the test opens the gate; with
// `officeFree` they show no office running, whatever else the machine runs.
class gatedProcessList : public processList
{
public:
    // Installs itself as the current process list, so code that asks for the current list gets the
    // gated one for as long as this object lives.
    explicit gatedProcessList(bool officeFree = false) : officeFree(officeFree) { setCurrent(this); }
    ~gatedProcessList() override
    {
        // The gate opens first, then the pool is drained, and only then is the list uninstalled.
        // Waiting with the gate shut would hang on a check still blocked in snapshot, and leaving
        // without waiting would let that check use a destroyed object.
        open();
        QThreadPool::globalInstance()->waitForDone();
        setCurrent(nullptr);
    }
    void open()
    {
        // The exchange lets only the first caller release permits, so the destructor may call open
        // again after a test or another thread has done so. The many permits let several waiting
        // snapshots through at once.
        if (!opened.fetchAndStoreOrdered(1))
            gate.release(1000);
    }
    bool snapshot(QVector<entry> &processes) override
    {
        // Only other threads are held. In chooserReadyAtOnce the GUI thread is the one that opens
        // the gate, so blocking it here would leave nobody to do that.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            // The permit is handed back at once: passing does not use it up, so a gate that was
            // opened once stays open for later snapshots.
            gate.acquire();
            gate.release();
        }
        // Asks for the system's list by name, because the current list is this object. A failure
        // there is passed on with nothing filtered.
        if (!processList::system()->snapshot(processes))
            return false;
        // soffice.bin is the process name of a running LibreOffice on Linux. Removing those
        // entries hides even the shared office of this test, which makes the check believe that
        // the office it uses is its own to end.
        if (officeFree)
            processes.erase(std::remove_if(processes.begin(), processes.end(),
                                           [](const entry &process) { return process.name == QLatin1String("soffice.bin"); }),
                            processes.end());
        return true;
    }

private:
    // Fixed at construction, so pool threads can read it without a lock.
    const bool officeFree;
    // Starts without permits, which is the shut state of the gate.
    QSemaphore gate;
    // 0 until the first open, 1 from then on; atomic because the thread that opens and the one
    // that destroys can differ.
    QAtomicInt opened;
};

// A Writer template of one paragraph, or a Calc one of rows of cells (tab
// apart), made and stored by the office itself.
bool writeWriterTemplate(const QString &path, const QString &text)
{
    // The factory address makes LibreOffice create an empty text document instead of loading a
    // file. The chain below stops at the first step that fails, so a document that did not take
    // its text is not saved.
    UnoWriter writer;
    const bool stored = writer.open(QStringLiteral("private:factory/swriter"), true, false)
                        && writer.insertText(text, true) && writer.saveAs(path);
    // Closed after a failure as well. documentsOnTheRoad counts the open documents before it calls
    // this and again after the export, so one left open here would make it fail.
    writer.close();
    return stored;
}

// Fills an empty spreadsheet cell by cell, gives up at the first cell that fails, and closes the
// document in either case.
bool writeCalcTemplate(const QString &path, const QStringList &rows)
{
    UnoCalc calc;
    bool stored = calc.open(QStringLiteral("private:factory/scalc"), true, false);
    for (int row = 0; stored && row < rows.size(); ++row) {
        // An entry without a tab gives one cell. "Note\t[F3]" gives two, which go to columns 1 and
        // 2 of their row.
        const QStringList cells = rows.at(row).split(QLatin1Char('\t'));
        for (int column = 0; stored && column < cells.size(); ++column)
            stored = calc.setCellText(cells.at(column), row + 1, column + 1);
    }
    // A sheet with a failed cell is not stored, so the caller never works with a half-filled
    // template.
    stored = stored && calc.saveAs(path);
    calc.close();
    return stored;
}

// Where each text stands in a content, in order; false when one is missing.
bool inOrder(const QString &content, const QStringList &texts)
{
    // The position moves forward through the content, so the order of the texts counts and a
    // repeated text needs a second occurrence. With "abab" and the texts "ab", "ab", the first
    // match is at 0, the search goes on from 2 and matches there.
    int at = 0;
    for (const QString &text : texts) {
        at = content.indexOf(text, at);
        if (at < 0)
            return false;
        // Going on behind the match keeps two texts from sharing characters: "aba" does not
        // satisfy "ab", "ba".
        at += text.size();
    }
    // An empty list of texts counts as found.
    return true;
}

// LibreOffice itself, through the program's bridge: one office on a private
// profile in the temporary program folder, started once for the program.
class tst_RealOffice : public QObject
{
    Q_OBJECT
private slots:
    // The steps depend on their order. The private profile and headless mode are set before the
    // client first connects, the start-up check runs while this test has no office yet, and only
    // then does the first create start the shared one.
    void initTestCase()
    {
        // The documents' private folder is made in a runtime folder of the
        // test; made before it, it goes after it.
        static TempEnvFolder runtime("XDG_RUNTIME_DIR");
        // A test macro that fails in initTestCase keeps the tests from running, so they can count
        // on what is checked here.
        QVERIFY(runtime.isValid());
        if (!realOffice::available()) {
            // With the variable set to 1 a missing office is a failure. Otherwise the whole class
            // is skipped, which a machine without LibreOffice can pass.
            if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
                QFAIL(realOffice::missing);
            QSKIP(realOffice::missing);
        }
        QVERIFY(home.isValid());
        // The check below connects through this same shared client, as the pid read from it
        // afterwards shows, so the settings made here hold for the check as well as for the tests.
        client = unoClient::shared();
        unoOffice office;
        // LibreOffice takes its profile folder as a URL. A profile of its own also keeps this
        // office apart from one the user has open, since a second start on the same profile is
        // handed to the running process.
        office.profileUrl = QUrl::fromLocalFile(home.filePath(QStringLiteral("office"))).toString();
        office.headless = true;
        client->setOffice(office);
        client->setCallTimeout(callMs);

        // The start-up check before the shared office: it starts an office
        // and, none having run before, ends it again. The process list says
        // no office ran: the offices of tests run beside this one come and go
        // while the check looks.
        qint64 checked = 0;
        {
            // The faked list lasts only for this block; the shared office is started after it is
            // gone.
            fakeProcessList noOffice;
            QVERIFY(Settings::runOpenOfficeCheck());
            // The check has already ended its office, but the client still tells which process it
            // was.
            checked = client->hello().pid;
        }
        QVERIFY(checked > 0);
        // Both offices use the same profile, and one LibreOffice process at a time can own a
        // profile. The first must therefore be gone before the next create starts another.
        QTRY_VERIFY_WITH_TIMEOUT(processGone(checked), officeEndMs);

        // This first create starts the shared office. The check of started below makes sure that
        // the client launched it and did not join one that was there.
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        officePid = client->hello().pid;
        QVERIFY(client->hello().started);
        QVERIFY(!processGone(officePid));
        // The desktop is the root for opening and counting documents, so it is kept for all the
        // tests that follow.
        QCOMPARE(comGetValue("o", &desktop, manager, "createInstance(%S)",
                             {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
    }

    // The counterpart of the check in initTestCase: an office that ran before the check must
    // outlive it.
    void checkLeavesARunningOfficeRunning()
    {
        QVERIFY(Settings::runOpenOfficeCheck());
        QVERIFY(!processGone(officePid));
        // Goes through the old manager handle, so it shows that the connection survived the check,
        // not only the process.
        QCOMPARE(comGetValue("o", &desktop, manager, "createInstance(%S)", {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
    }

    void writerText()
    {
        automationHandle document;
        // The document is opened without a window and the test closes it itself, as the office is
        // shared with the other tests.
        QCOMPARE(openHidden(manager, desktop, QStringLiteral("private:factory/swriter"), &document),
                 automationResult::ok);
        automationHandle text;
        // The first letter names the wanted result: o an object, S a string, d an integer, b a
        // truth value held in an int. The %S, %d and %b in the call take their values from the
        // list in order.
        QCOMPARE(comGetValue("o", &text, document, "getText"), automationResult::ok);
        QCOMPARE(comCallMethod(text, "setString(%S)", {QStringLiteral("Hallo")}), automationResult::ok);
        QString said;
        QCOMPARE(comGetValue("S", &said, text, "getString"), automationResult::ok);
        QCOMPARE(said, QStringLiteral("Hallo"));
        // A dotted path reads the same.
        said.clear();
        // The bridge resolves the path step by step, calling getText on the document and getString
        // on what that returned.
        QCOMPARE(comGetValue("S", &said, document, "getText.getString"), automationResult::ok);
        QCOMPARE(said, QStringLiteral("Hallo"));
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
    }

    // UNO names are case sensitive, yet the calls here are spelled loosely, as in activesheet or
    // getCellbyPosition. The bridge has to find the real spelling for methods, properties and each
    // step of a path.
    void calcCellByNameInAnyCase()
    {
        automationHandle document;
        QCOMPARE(openHidden(manager, desktop, QStringLiteral("private:factory/scalc"), &document),
                 automationResult::ok);
        automationHandle sheet;
        QCOMPARE(comGetValue("o", &sheet, document, "getCurrentController.activesheet"), automationResult::ok);
        automationHandle cell;
        // The office counts column first and from 0, so {1, 2} is the second column and the third
        // row, which is cell B3.
        QCOMPARE(comGetValue("o", &cell, sheet, "getCellbyPosition(%d, %d)", {1, 2}), automationResult::ok);
        QCOMPARE(comCallMethod(cell, "setString(%S)", {QStringLiteral("Zelle")}), automationResult::ok);
        QString sheetName;
        // A leading dot reads a property instead of calling a method.
        QCOMPARE(comGetValue("S", &sheetName, sheet, ".Name"), automationResult::ok);
        QString name;
        QCOMPARE(comGetValue("S", &name, cell, ".AbsoluteName"), automationResult::ok);
        // The sheet's name is read from the office because the default one depends on the language
        // of its user interface.
        QCOMPARE(name, QStringLiteral("$%1.$B$3").arg(sheetName));
        QString said;
        // Reads the cell back by its address, which proves that position {1, 2} and B3 are the
        // same cell.
        QCOMPARE(comGetValue("S", &said, sheet, "getCellRangeByName(%S).getString", {QStringLiteral("B3")}),
                 automationResult::ok);
        QCOMPARE(said, QStringLiteral("Zelle"));
        // An integer for an enumeration property; it reads back as one.
        QCOMPARE(comPutValue(cell, "HoriJustify = %d", {2}), automationResult::ok);
        // Starts at a value the property is not given here, so a read that succeeds without
        // storing anything is noticed.
        int justify = -1;
        QCOMPARE(comGetValue("d", &justify, cell, ".HoriJustify"), automationResult::ok);
        QCOMPARE(justify, 2);
        // A spelling the helper found once serves the next object, in reads
        // and in writes, and a name's other case too.
        automationHandle other;
        // Column 2 of the same row, cell C3: a second object of the same type, whose names the
        // bridge has already looked up.
        QCOMPARE(comGetValue("o", &other, sheet, "getCellbyPosition(%d, %d)", {2, 2}), automationResult::ok);
        QCOMPARE(comPutValue(other, "horijustify = %d", {3}), automationResult::ok);
        QCOMPARE(comGetValue("d", &justify, other, ".HORIJUSTIFY"), automationResult::ok);
        QCOMPARE(justify, 3);
        // Back to the first cell in yet another spelling. It must still hold 2, so a remembered
        // spelling is not tied to one object or its value.
        QCOMPARE(comGetValue("d", &justify, cell, ".horiJustify"), automationResult::ok);
        QCOMPARE(justify, 2);
        // The office's exception is returned as it is.
        automationHandle outside;
        // Column -1 does not exist, so the office throws. The bridge must report that as an
        // exception and not as an unknown name or a lost connection.
        QCOMPARE(comGetValue("o", &outside, sheet, "getCellByPosition(%d, %d)", {-1, 0}), automationResult::exception);
        automationEnumeratorHandle sheets;
        // Steps through a UNO collection the way COM enumerators are used. The new document's
        // active sheet is its first, so the names must agree.
        QCOMPARE(comEnumBegin(&sheets, document, "getSheets"), automationResult::ok);
        automationHandle first;
        QCOMPARE(comEnumNextObject(sheets, &first), automationResult::ok);
        QCOMPARE(comGetValue("S", &name, first, ".Name"), automationResult::ok);
        QCOMPARE(name, sheetName);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
    }

    // UNO structures are values without a service behind them, so the manager's own
    // Bridge_GetStruct makes an empty one by type name. Its members are then written and read like
    // properties, again in any letter case.
    void propertyValueStructure()
    {
        automationHandle property;
        QCOMPARE(comGetValue("o", &property, manager, "Bridge_GetStruct(%S)",
                             {QStringLiteral("com.sun.star.beans.PropertyValue")}),
                 automationResult::ok);
        QCOMPARE(comPutValue(property, "Name = %S", {QStringLiteral("Hidden")}), automationResult::ok);
        QCOMPARE(comPutValue(property, "Value = %b", {true}), automationResult::ok);
        QString name;
        QCOMPARE(comGetValue("S", &name, property, ".name"), automationResult::ok);
        QCOMPARE(name, QStringLiteral("Hidden"));
        int value = 0;
        QCOMPARE(comGetValue("b", &value, property, ".Value"), automationResult::ok);
        // True comes back as -1, the value COM gives its true, not as 1. Callers should therefore
        // test for non-zero.
        QCOMPARE(value, -1);
    }

    // Calls an object that was already released, using its bare numbers. The bridge must refuse at
    // once and go on working for others.
    void releasedHandleFails()
    {
        automationHandle toolkit;
        QCOMPARE(comGetValue("o", &toolkit, manager, "createInstance(%S)", {QStringLiteral("com.sun.star.awt.Toolkit")}),
                 automationResult::ok);
        const auto *object = dynamic_cast<unoObject *>(toolkit.data());
        QVERIFY(object);
        // Generation and handle are copied as numbers first, because object points into the
        // toolkit handle and must not be used once that is cleared.
        const quint64 generation = object->generation();
        const qint64 handle = object->handle();
        toolkit.clear();
        QElapsedTimer timer;
        timer.start();
        automationValue value;
        // Goes straight to the client, past the object wrapper, since a cleared handle could no
        // longer make the call.
        QCOMPARE(client->invoke(generation, handle, QStringLiteral("getWorkArea"),
                                automationObject::invokeMethod | automationObject::invokeGet, {}, &value),
                 automationResult::invalidHandle);
        // Less than the call limit shows that the error was a real answer and not a call that
        // timed out.
        QVERIFY(timer.elapsed() < callMs);
        // The bridge still answers.
        QVERIFY(client->running());
        automationHandle again;
        QCOMPARE(comGetValue("o", &again, manager, "createInstance(%S)", {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
    }

    // A template made as the templates manager makes one, reopened as a
    // template, its list region pasted three times and its pictures placed.
    void writerTemplateFilled()
    {
        // The blank and the # are deliberate: in a file URL an unescaped # would begin a fragment
        // and cut the path off. The picture's name has a blank for a similar reason.
        const QString folder = home.filePath(QStringLiteral("writer #1"));
        QVERIFY(QDir().mkpath(folder));
        const QString templatePath = folder + QStringLiteral("/list.ott");
        {
            // The inner block ends this writer before the template is opened again, so the second
            // one reads what was really stored.
            UnoWriter writer;
            QVERIFY(writer.isReady());
            QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
            // The region stands inside one paragraph and the logo marker in two places, so a
            // region within a line and a repeated marker are both covered.
            QVERIFY(writer.insertText(QStringLiteral("Orders [Logo]\n[O...]Item [Name] costs [Qty];[...O]\nEnd [Logo]"), true));
            QVERIFY(writer.insertTable(QStringLiteral("Items"), 2));
            QVERIFY(writer.selectTable(QStringLiteral("Items")));
            // Goes into the table's first cell. No later step replaces [Total], so it must still
            // be there in the filled document.
            QVERIFY(writer.insertText(QStringLiteral("Cell [Total]"), false));
            QVERIFY(writer.gotoCell(1, 0));
            // A name that does not exist is reported as false, and the save below must still work
            // after it.
            QVERIFY(!writer.selectTable(QStringLiteral("Missing")));
            QVERIFY(writer.saveAs(templatePath));
            writer.close();
        }
        QVERIFY(QFile::exists(templatePath));
        const QString picture = folder + QStringLiteral("/logo 1.png");
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));

        const QString result = folder + QStringLiteral("/filled.odt");
        UnoWriter writer;
        QVERIFY(writer.open(templatePath, true, true));
        QVERIFY(writer.text().contains(QStringLiteral("[O...]Item [Name]")));
        // Removes the region together with both of its markers and returns the text between them;
        // the writer keeps the region for the pastes that follow.
        QCOMPARE(writer.takeRegion(QStringLiteral("[O...]"), QStringLiteral("[...O]")),
                 QStringLiteral("Item [Name] costs [Qty];"));
        const QStringList names{"Apple", "Pear", "Plum"};
        // Each paste adds a copy behind the ones before it and fills only that copy. The quantity
        // is i + 1, so the line becomes "Item Apple costs 1;Item Pear costs 2;Item Plum costs 3;".
        for (int i = 0; i < names.size(); ++i)
            writer.pasteRegion({{QStringLiteral("[Name]"), names.at(i)}, {QStringLiteral("[Qty]"), QString::number(i + 1)}});
        // One call replaces both places of the marker, which is why two frames and two picture
        // links are counted below.
        writer.replaceWithImage(QStringLiteral("[Logo]"), picture, 20, 10);
        QVERIFY(writer.saveAs(result));
        writer.close();

        const QString content = storedContent(result);
        QVERIFY(!content.isEmpty());
        QVERIFY2(inOrder(content, {"Orders", "Item Apple costs 1;Item Pear costs 2;Item Plum costs 3;", "End",
                                   "Cell [Total]"}),
                 qPrintable(content));
        QVERIFY(!content.contains(QStringLiteral("[Name]")));
        QVERIFY(!content.contains(QStringLiteral("[Logo]")));
        QCOMPARE(content.count(QStringLiteral("<draw:frame")), 2);
        // The picture itself went in, loaded from its URL.
        QCOMPARE(content.count(QStringLiteral("xlink:href=\"Pictures/")), 2);
    }

    // A Calc template made with cells and saved, its marker row taken, its
    // block copied three times through the office's clipboard and filled.
    void calcTemplateFilled()
    {
        const QString folder = home.filePath(QStringLiteral("calc"));
        QVERIFY(QDir().mkpath(folder));
        const QString templatePath = folder + QStringLiteral("/list.ots");
        {
            UnoCalc calc;
            QVERIFY(calc.isReady());
            QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
            // Counted from 1, the rows are Title, Head, the [Name] and [Qty] pair, [Sum], the
            // marker [L] in row 5, and Footer.
            const QList<QStringList> cells{{"Title"}, {"Head"}, {"[Name]", "[Qty]"}, {"[Sum]"}, {"[L]"}, {"Footer"}};
            for (int row = 0; row < cells.size(); ++row)
                for (int column = 0; column < cells.at(row).size(); ++column)
                    QVERIFY(calc.setCellText(cells.at(row).at(column), row + 1, column + 1));
            QVERIFY(calc.saveAs(templatePath));
            calc.close();
        }
        const QString result = folder + QStringLiteral("/filled.ods");
        UnoCalc calc;
        QVERIFY(calc.open(templatePath, true, true));
        QVERIFY(calc.usedCellTexts().contains(QStringLiteral("[L]")));
        // The result is the row just above the marker: [L] stood in row 5, so 4 is the last row of
        // the block to copy.
        QCOMPARE(calc.takeMarkerRow(QStringLiteral("[L]")), 4);
        // Rows 3 and 4 shall be there three times in all, the original included. They then fill
        // rows 3 to 8, with the footer below them.
        QCOMPARE(calc.copyRowBlock(3, 4, 3), 0);
        const QStringList names{"Apple", "Pear", "Plum"};
        // Each block is two rows high, so for i = 2 the replacement is limited to rows 7 and 8,
        // which get Plum, 3 and "sum 3". Without the limit the first name would fill every copy.
        for (int i = 0; i < names.size(); ++i)
            calc.replaceInRows(3 + 2 * i, 4 + 2 * i,
                               {{QStringLiteral("[Name]"), names.at(i)}, {QStringLiteral("[Qty]"), QString::number(i + 1)},
                                {QStringLiteral("[Sum]"), QStringLiteral("sum %1").arg(i + 1)}});
        QVERIFY(calc.saveAs(result));
        calc.close();

        QString content = storedContent(result);
        QVERIFY(!content.isEmpty());
        // The angle brackets belong to the XML around a cell's text, so ">1<" matches a cell that
        // holds exactly 1 and not one that merely contains it.
        QVERIFY2(inOrder(content, {">Title<", ">Head<", ">Apple<", ">1<", ">sum 1<", ">Pear<", ">2<", ">sum 2<",
                                   ">Plum<", ">3<", ">sum 3<", ">Footer<"}),
                 qPrintable(content));
        QVERIFY(!content.contains(QStringLiteral("[L]")));
        QVERIFY(!content.contains(QStringLiteral("[Name]")));
    }

    // The program's road on the real local engine: the link view's and the
    // pane's choices filled by the office, shown headless as a stored file
    // that the desktop's program gets, and nothing left open.
    void documentsOnTheRoad_data()
    {
        // A row fills either writerText or calcRows. The empty one tells the test which kind of
        // template to write.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("writerText");
        QTest::addColumn<QStringList>("calcRows");
        QTest::addColumn<QStringList>("expected"); // in content.xml, in order
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("gone");
        const int L = documentHost::linkHost;
        // [Del(3)] goes together with the three characters after it, so "X[Del(3)]abcY" becomes
        // "XY". The region A is repeated for the record's two quantities and gives "q5;q7;". The
        // stored file is XML, so & and < are expected in their escaped form.
        QTest::newRow("Writer record") << L << "Record.ott"
                                       << "Dear [F3]! [Image(Pic)] X[Del(3)]abcY [A...]q[Qty];[...A] end" << QStringList()
                                       << QStringList{"Dear A &amp; &lt;b", "XY", "q5;q7; end"} << 1
                                       << QStringList{"[F3]", "[Del(", "[Qty]", "[A...]", "[Image("};
        // The region is repeated inside one paragraph for four records. The expected text breaks
        // off after the escaped <b because only the beginning of that name is checked.
        QTest::newRow("Writer list") << L << "List.ott" << "Head [Sales...]([F3])[...Sales] [total.Sum] End"
                                     << QStringList() << QStringList{"Head (Ann)(A &amp; &lt;b", "(Bob)(Cy) 42 End"} << 0
                                     << QStringList{"[F3]", "[Sales...]", "[total."};
        // An object's own template without a region: the two markers are filled in place, one
        // alone in its cell and one with text behind it.
        QTest::newRow("Calc record") << int(documentHost::paneHost) << "Card.ots" << QString()
                                     << QStringList{"Note\t[F3]", "[Status] x"}
                                     << QStringList{">Note<", "A &amp; &lt;b", ">closed x<"} << 0
                                     << QStringList{"[F3]", "[Status]"};
        // The region markers stand in rows of their own and must vanish with them. The row between
        // them comes once per record, and the plain cell n has to be repeated with it.
        QTest::newRow("Calc list") << L << "Rows.ots" << QString()
                                   << QStringList{"Title", "[Sales...]", "[F3]\tn", "[...Sales]", "Footer [Status]"}
                                   << QStringList{">Title<", ">Ann<", ">n<", "A &amp; &lt;b", ">Bob<", ">Cy<", ">n<",
                                                  ">Footer closed<"}
                                   << 0 << QStringList{"[F3]", "[Sales...]", "[Status]"};
    }
    void documentsOnTheRoad()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, writerText);
        QFETCH(QStringList, calcRows);
        QFETCH(QStringList, expected);
        QFETCH(int, pictures);
        QFETCH(QStringList, gone);
        // The timings are one record shared by the whole program, so each row starts again from
        // zero.
        documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0, 0, nullptr};
        usefulFunctions functions;
        DocumentFixture f;
        f.addQuantities();
        QVERIFY(f.buildWithOrders());
        QVERIFY(f.addQuantityRows());
        QVERIFY(f.list.drawImage(QStringLiteral("logo.png"), Qt::red, 20));
        // The picture drawn on disk is also registered under its resource name with the host, so
        // the export can find the file by that name.
        f.list.host.resources.insert(QStringLiteral("logo.png"),
                                     QDir(f.list.resourceFolder()).filePath(QStringLiteral("logo.png")));
        fakeFileLauncher launcher;
        // Counted before the template is written, so the comparison at the end covers the
        // template's own document as well as the exported one.
        const int openBefore = openDocuments(desktop);
        {
            // The host lives only in this block. It is destroyed before the open documents are
            // counted, so nothing it holds can blur the count.
            DocumentTestHost host(f.list.host, kind, kind == documentHost::linkHost ? f.link : nullptr, f.orders);
            host.recId = 2;
            host.rowText = QStringLiteral("A");
            // The remaining values stand in for what a real view would supply: its selected row,
            // its sublist, its totals and the filter of its main record.
            host.sublists = {20};
            host.totalRecords = 4;
            host.totals.insert(QStringLiteral("[total.Sum]"), QStringLiteral("42"));
            host.panelsEmpty = false;
            host.mainFilter.insert(DocumentFixture::Status, QStringLiteral("closed"));
            // A link view looks for its templates in a folder of the link, a pane in that of the
            // object; the null link selects the latter.
            const QString folder = f.templateFolder(kind == documentHost::linkHost ? f.link : nullptr);
            QVERIFY(QDir().mkpath(folder));
            const QString path = QDir(folder).filePath(name);
            QVERIFY(writerText.isEmpty() ? writeCalcTemplate(path, calcRows) : writeWriterTemplate(path, writerText));

            // The export is finished when the call returns, which is why messages and the engine's
            // state are checked straight after it.
            host.exportToOfficeClicked(name, false, QString());

            QVERIFY2(f.list.host.messages.isEmpty(), qPrintable(f.list.host.messages.join(QLatin1Char('\n'))));
            QVERIFY(!host.engine()->busy());
        }
        QCOMPARE(launcher.calls.size(), 1);
        // The launcher records each call as the word default, a blank and the path; the prefix is
        // cut off to get the stored file.
        const QString document = launcher.calls.first().mid(QStringLiteral("default ").size());
        // The document is named after the template with an underscore and more behind it, so
        // "Record.ott" gives a name that begins with "Record_".
        QVERIFY(QFileInfo(document).fileName().startsWith(QFileInfo(name).completeBaseName() + QLatin1Char('_')));
        const QString content = storedContent(document);
        // Removed before the checks, since a failing one leaves the function and would keep the
        // file on disk.
        QFile::remove(document);
        QVERIFY(!content.isEmpty());
        QVERIFY2(inOrder(content, expected), qPrintable(content));
        for (const QString &marker : gone)
            QVERIFY2(!content.contains(marker), qPrintable(marker));
        QCOMPARE(content.count(QStringLiteral("<draw:frame")), pictures);
        QCOMPARE(openDocuments(desktop), openBefore);
    }

    // Markers that differ from each other only in letter case, filled on
    // each road of a record and of a list region, and found to delete:
    // every marker gets its own text, and the number words are those of the
    // program's word functions.
    void markersReplacedAsWritten_data()
    {
        // With both templates empty, the test lets the template creator write its record template.
        // Only the rows with a template of their own carry a filled text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("templateKind");
        QTest::addColumn<QString>("writerText"); // empty: the template creator's record template
        QTest::addColumn<QStringList>("calcRows");
        QTest::addColumn<QString>("filled"); // the filled text of a template of its own, as stored
        const int L = documentHost::linkHost;
        const int P = documentHost::paneHost;
        QTest::newRow("Writer record, the pane") << P << int(Enums::TT_Writer) << QString() << QStringList() << QString();
        QTest::newRow("Writer record, a link view") << L << int(Enums::TT_Writer) << QString() << QStringList() << QString();
        QTest::newRow("Calc record, the pane") << P << int(Enums::TT_Calc) << QString() << QStringList() << QString();
        QTest::newRow("Calc record, a link view") << L << int(Enums::TT_Calc) << QString() << QStringList() << QString();
        // Only Name and name exist as fields. [NAME] matches neither and must stay exactly as it
        // was written, which shows that case is not ignored.
        QTest::newRow("Writer list") << L << int(Enums::TT_Writer) << "[Shelf...]([Name]/[name]/[NAME])[...Shelf]"
                                     << QStringList() << "(Big Box/small box/[NAME])";
        // The deletion marker is found by itself, not by a twin before it.
        QTest::newRow("Writer deletion") << L << int(Enums::TT_Writer) << "a [DEL(3)] b X[Del(3)]abcY [Name]"
                                         << QStringList() << "a [DEL(3)] b XY Big Box";
        // The bars separate texts that must follow each other in the content; the test splits the
        // column at them.
        QTest::newRow("Calc list") << L << int(Enums::TT_Calc) << QString()
                                   << QStringList{"[Shelf...]", "[Name]\t[name]\t[NAME]", "[...Shelf]"}
                                   << ">Big Box<|>small box<|>[NAME]<";
    }
    void markersReplacedAsWritten()
    {
        QFETCH(int, kind);
        QFETCH(int, templateKind);
        QFETCH(QString, writerText);
        QFETCH(QStringList, calcRows);
        QFETCH(QString, filled);
        documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0, 0, nullptr};
        usefulFunctions functions;
        ListFixture list;
        // Two of the fields differ only in the case of their first letter. The price has two
        // decimals and a value long enough to make the word functions give long, different texts.
        omObject *goods = list.project.addObject(50, QStringLiteral("Goods"));
        list.project.addField(goods, Enums::FT_String, 1, QStringLiteral("Name"));
        list.project.addField(goods, Enums::FT_String, 2, QStringLiteral("name"));
        static_cast<omNumberField *>(list.project.addField(goods, Enums::FT_Number, 3, QStringLiteral("Price")))->decimals = 2;
        omForm *shelf = list.project.addForm(Enums::Form_Link, 51, QStringLiteral("Shelf"), 50);
        QVERIFY(list.build());
        QVERIFY(list.insertRows(50, {"f0", "f1", "f2", "f3"}, {{1, "Big Box", "small box", 1234567.89}}));

        const bool writer = templateKind == Enums::TT_Writer;
        const QString name = writer ? QStringLiteral("Goods.ott") : QStringLiteral("Goods.ots");
        // As in the road test, the folder follows the host: that of the link form for a link view,
        // that of the object for the pane.
        const QString folder = QDir(list.project.folder()).filePath(kind == documentHost::linkHost ? shelf->fullName()
                                                                                                 : goods->fullName());
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name);
        // Three sources for the template: the row's own Writer text, its own Calc rows, or the
        // program's template creator, which adds a line for each number function.
        if (!writerText.isEmpty())
            QVERIFY(writeWriterTemplate(path, writerText));
        else if (!calcRows.isEmpty())
            QVERIFY(writeCalcTemplate(path, calcRows));
        else
            QVERIFY(templateCreator(&list.host, goods, nullptr).create(templateKind, path));

        fakeFileLauncher launcher;
        {
            DocumentTestHost host(list.host, kind, kind == documentHost::linkHost ? shelf : nullptr, goods);
            host.recId = 1;
            host.totalRecords = 1;
            host.exportToOfficeClicked(name, false, QString());
            QVERIFY2(list.host.messages.isEmpty(), qPrintable(list.host.messages.join(QLatin1Char('\n'))));
            QVERIFY(!host.engine()->busy());
        }
        QCOMPARE(launcher.calls.size(), 1);
        const QString document = launcher.calls.first().mid(QStringLiteral("default ").size());
        const QString content = storedContent(document);
        QFile::remove(document);
        QVERIFY(!content.isEmpty());
        // A row with its own template is finished here; what follows concerns the creator's record
        // template only.
        if (!filled.isEmpty()) {
            QVERIFY2(inOrder(content, filled.split(QLatin1Char('|'))), qPrintable(content));
            return;
        }

        // Each line of the record template as the program's words give it:
        // "Name - [Name]" in Writer, the caption and the marker in two cells
        // in Calc.
        TextFunc words;
        // Maps each function's name to its code, language and capitalisation. The expected words
        // come from the same functions that the program offers, so no number words are written
        // down here.
        const QMap<QString, NumberFunction> table = words.functionTable();
        const auto line = [writer](const QString &caption, const QString &value) {
            QString shown = value;
            // The ampersand is replaced first. The other way round, the & of a fresh &lt; would be
            // escaped again and give &amp;lt;.
            shown.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
            return writer ? QStringList{caption + QStringLiteral(" - ") + shown}
                          : QStringList{QLatin1Char('>') + caption + QLatin1Char('<'), QLatin1Char('>') + shown + QLatin1Char('<')};
        };
        // Both twins are expected one after the other, so a swap of their values or one value used
        // twice is noticed.
        QStringList expected = line(QStringLiteral("Name"), QStringLiteral("Big Box"))
                               + line(QStringLiteral("name"), QStringLiteral("small box"));
        QHash<QString, QString> spelled;
        // The names end with an opening bracket, as in "NumW(". The bracket stays for the lookup
        // and is cut off for the caption, which gives "NumW". A function missing from the table
        // fails here by name.
        for (const QString &function : templateRecordSection::numberFunctions()) {
            const auto entry = table.constFind(function);
            QVERIFY2(entry != table.constEnd(), qPrintable(function));
            spelled.insert(function, words.formatNumber(entry->code, entry->language, QStringLiteral("1234567.89"),
                                                        entry->capital));
            expected += line(function.chopped(1), spelled.value(function));
        }
        // The twins spell differently, or the document could not tell them apart.
        const QList<QPair<QString, QString>> twins{
            {"NumW(", "numW("}, {"NumW2(", "numW2("}, {"MoneyW(", "moneyW("}, {"MoneyW2(", "moneyW2("}};
        // If the two spellings of a pair came out alike, a marker filled with its twin's text
        // would pass the comparison below unnoticed.
        for (const auto &twin : twins)
            QVERIFY2(spelled.value(twin.first) != spelled.value(twin.second), qPrintable(twin.first));
        QVERIFY2(inOrder(content, expected), qPrintable(expected.join('\n') + "\n\n" + content));
        // The end of a marker such as [NumW(Price)], so one left unfilled would be found here.
        QVERIFY2(!content.contains(QLatin1String("W(Price)]")), qPrintable(content));
    }

    // The object pane's record made into a document by the program itself:
    // the main window on the Shop project, the card's operation or the
    // list's Documents, the local engine's record, the office's stored
    // document handed to the desktop's program.
    void paneDocumentEndToEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("road"); // the card's operation button, or "Documents"
        QTest::addColumn<bool>("present");
        QTest::newRow("Writer, the card's operation") << "Offer.ott" << "macro_30" << true;
        QTest::newRow("Writer, Documents") << "Offer.ott" << "Documents" << true;
        QTest::newRow("Calc, the card's operation") << "Offer.ots" << "macro_31" << true;
        QTest::newRow("Calc, Documents") << "Offer.ots" << "Documents" << true;
        // The operation still names its template, but no file is written, so the program has to
        // tell the user and launch nothing.
        QTest::newRow("template removed") << "Offer.ott" << "macro_30" << false;
    }
    void paneDocumentEndToEnd()
    {
        QFETCH(QString, name);
        QFETCH(QString, road);
        QFETCH(bool, present);
        documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0, 0, nullptr};
        // The default locale at the start, kept so that it can be put back after the switch to
        // German.
        const QLocale locale;
        // Fetched before the main window fixture is made, because that fixture installs a runtime
        // which knows no office.
        automation *office = automation::installed();
        fakeFileLauncher launcher;
        QString content;
        {
            // The window, its project and its database live only in this block, while content is
            // declared outside so that it can still be checked afterwards.
            MainWindowFixture fixture;
            FixtureProject project(QStringLiteral("Shop"));
            omObject *cities = project.addObject(11, QStringLiteral("Cities"));
            project.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
            omObject *clients = project.addObject(10, QStringLiteral("Clients"));
            project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
            project.addLink(clients, 2, 11, QStringLiteral("City"));
            static_cast<omNumberField *>(project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Sum")))->decimals = 2;
            project.addField(clients, Enums::FT_Date, 4, QStringLiteral("Born"));
            clients->tabTitles = QStringLiteral("Main");
            // The operation numbers come back in the button names: 30 is the card's macro_30, 31
            // is macro_31.
            project.addDocumentOperation(30, QStringLiteral("Offer"), QStringLiteral("Offer.ott"), false, 10, {1});
            project.addDocumentOperation(31, QStringLiteral("Sheet"), QStringLiteral("Offer.ots"), false, 10, {1});
            QVERIFY(project.writeStructure() && project.createTables());
            QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t11 (f0, f1) VALUES (1, 'Paris'), (2, 'Rome')"));
            // Ann's city is stored as the key 1 and must appear as Paris. Her date is a Julian day
            // number, and her sum 1234.5 is to be shown with two decimals.
            QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t10 (f0, f1, f2, f3, f4) VALUES "
                                                       "(1, 'Ann', 1, 1234.5, 2459000), (2, 'Bob', 2, 7, NULL)"));
            const QString folder = QDir(project.folder()).filePath(clients->fullName());
            QVERIFY(QDir().mkpath(folder));
            const QString path = QDir(folder).filePath(name);
            // The fixture's runtime knows no office: the template is made
            // through this test's.
            automation *noOffice = automation::installed();
            // The real office is installed only for writing the template, then the fixture's
            // runtime returns.
            automation::setCurrent(office);
            if (present)
                QVERIFY(name.endsWith(QLatin1String(".ott"))
                            ? writeWriterTemplate(path, QStringLiteral("Offer for [Name] in [City.Name]: [Sum], born [Born]"))
                            : writeCalcTemplate(path, {"[Name]\t[City.Name]", "[Sum]\t[Born]"}));
            // Done before the window starts, so that its start-up check meets the runtime without
            // an office and not the shared one.
            automation::setCurrent(noOffice);
            fixture.setIni(QStringLiteral("DB"), project.name);
            MainWindow *window = fixture.start();
            QVERIFY(window);
            // Once the start-up check is done, the office of this test stands
            // in for the computer's.
            QThreadPool::globalInstance()->waitForDone();
            automation::setCurrent(office);
            // Set by hand because the check has just answered for a runtime without an office.
            window->officeSuiteInstalled = true;
            // German puts a comma before the decimals, so the sum becomes "1234,50". This shows
            // that the document follows the user's locale.
            QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
            // The deleter restores the old locale on every way out, a failed check included.
            // Otherwise German number formats would leak into later tests.
            const std::unique_ptr<QLocale, void (*)(QLocale *)> restore(new QLocale(locale), [](QLocale *before) {
                QLocale::setDefault(*before);
                delete before;
            });
            // Opens the pane of object 10 on record 1, which is Ann; the pane's name ends in the
            // object's number.
            window->openSdiForm(10, 1, QString(), false);
            auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_10"));
            QVERIFY(pane && pane->documentEngine());
            QCOMPARE(pane->currentRecordId(), 1);

            if (road == QLatin1String("Documents")) {
                // The answer is prepared before the click, because the chooser is modal and click
                // does not return until it is closed.
                fixture.interaction.expectDialog([&](QDialog *dialog) {
                    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"));
                    // Any other dialog, or a list that does not hold exactly the one template, is
                    // answered with 0, which is Qt's rejected result, so no document is made.
                    if (!qobject_cast<modalDocuments *>(dialog) || !list || list->count() != 1)
                        return 0;
                    list->item(0)->setSelected(true);
                    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
                    return dialog->result();
                });
                pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Documents"))->click();
            } else {
                // The message about the missing template is modal too, so its OK is prepared
                // before the click. With the template present no box is expected.
                if (!present)
                    fixture.interaction.expect(QMessageBox::Ok);
                QToolButton *operation = pane->card()->findChild<QToolButton *>(road);
                QVERIFY(operation);
                QTest::mouseClick(operation, Qt::LeftButton);
            }
            // A dialog that never appeared would leave its prepared answer unused and is caught
            // here.
            QVERIFY(fixture.interaction.allUsed());
            QVERIFY(!pane->documentEngine()->busy());
            if (!present) {
                QCOMPARE(fixture.interaction.boxes().last().text, QStringLiteral("Template Offer.ott not found."));
                QVERIFY(launcher.calls.isEmpty());
                return;
            }
            // Formatted with the program's own date format, so the check does not depend on how
            // that is set.
            const QString born = QDate::fromJulianDay(2459000).toString(uiPrefs::dateFormat);
            QCOMPARE(launcher.calls.size(), 1);
            const QString document = launcher.calls.first().mid(QStringLiteral("default ").size());
            content = storedContent(document);
            QFile::remove(document);
            QVERIFY(!content.isEmpty());
            const QStringList expected = name.endsWith(QLatin1String(".ott"))
                                             ? QStringList{"Offer for Ann in Paris: 1234,50, born " + born}
                                             : QStringList{">Ann<", ">Paris<", ">1234,50<", ">" + born + "<"};
            QVERIFY2(inOrder(content, expected), qPrintable(content));
        }
        // Only the beginning of the city marker is searched, so any field left unfilled after the
        // dot would show.
        for (const char *marker : {"[Name]", "[City.", "[Sum]", "[Born]"})
            QVERIFY2(!content.contains(QLatin1String(marker)), marker);
    }

    // The documents chooser opened at once after the main window shows,
    // before the start-up check can have answered: Writer and Calc
    // templates usable while the office is installed, grey while PATH hides
    // it from the program; the check's answer, when it comes, agrees.
    void chooserReadyAtOnce_data()
    {
        // Each row describes what the program can find on its own, before any office has been
        // started for this window.
        QTest::addColumn<bool>("found");
        QTest::newRow("office installed") << true;
        QTest::newRow("office hidden from the program") << false;
    }
    void chooserReadyAtOnce()
    {
        QFETCH(bool, found);
        automation *office = automation::installed();
        // Made only for the hidden row and kept to the end of the test, so both looks at the
        // chooser and the check between them work with the same PATH.
        std::unique_ptr<EnvValue> path;
        if (!found)
            path = std::make_unique<EnvValue>("PATH", QByteArray("/nonexistent"), true);
        MainWindowFixture fixture;
        FixtureProject project(QStringLiteral("Shop"));
        omObject *clients = project.addObject(10, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        QVERIFY(project.writeStructure() && project.createTables());
        QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t10 (f0, f1) VALUES (1, 'Ann')"));
        const QDir folder(QDir(project.folder()).filePath(clients->fullName()));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // Plain text is enough as content, since the chooser only lists the files and none is
        // opened. Memo.dotx is expected grey in both rows, so an installed LibreOffice does not
        // make it usable.
        for (const char *name : {"Letter.ott", "Memo.dotx", "Sheet.ots"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("template") > 0);
        }
        fixture.setIni(QStringLiteral("DB"), project.name);
        // The program finds the office as on the user's computer; its check
        // cannot answer before the chooser has been looked at.
        automation::setCurrent(office);
        // Declared after the fixture and therefore destroyed before it: a check still waiting at
        // the gate is let through and finished while the window exists.
        gatedProcessList processes;
        MainWindow *window = fixture.start();
        QVERIFY(window);
        window->openSdiForm(10, 1, QString(), false);
        auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_10"));
        QVERIFY(pane && pane->list());
        // Opens the chooser, notes each entry with its colour as text and rejects the dialog, so
        // the same look can be repeated after the check without making a document.
        const auto listed = [&] {
            QStringList shown;
            fixture.interaction.expectDialog([&](QDialog *dialog) {
                auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"));
                for (int row = 0; list && row < list->count(); ++row)
                    shown << list->item(row)->text()
                                 + (list->item(row)->foreground().color() == QColor(Qt::gray) ? " (grey)" : "");
                // Rejecting closes the chooser without choosing anything, even when the list was
                // not found and shown stays empty.
                return int(QDialog::Rejected);
            });
            pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Documents"))->click();
            return shown;
        };
        const QStringList expected = found ? QStringList{"Letter", "Memo (grey)", "Sheet"}
                                           : QStringList{"Letter (grey)", "Memo (grey)", "Sheet (grey)"};
        QCOMPARE(listed(), expected);
        QVERIFY(fixture.interaction.allUsed());
        // Still unanswered, which proves that the list above was coloured without the check's
        // result.
        QVERIFY(!window->officeChecked);

        processes.open();
        QTRY_VERIFY_WITH_TIMEOUT(window->officeChecked, callMs);
        // The check must come to the same answer as the quick look at the start.
        QCOMPARE(window->officeSuiteInstalled, found);
        // Seen again, the chooser must not change: the entries neither turn grey nor become usable
        // once the check has answered.
        QCOMPARE(listed(), expected);
        QVERIFY(fixture.interaction.allUsed());
    }

    // A Writer template made through the bridge, opened for editing as the
    // templates manager opens it: the office reports it loaded.
    void templateOpenedForEditing()
    {
        // The missing folders on the path are made by mkpath; saving does not have to create them.
        const QString folder = home.filePath(QStringLiteral("templates/Clients"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Letter.ott");
        {
            UnoWriter writer;
            QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
            QVERIFY(writer.insertText(QStringLiteral("Dear [cName]"), true));
            QVERIFY(writer.saveAs(path));
            writer.close();
        }
        QVERIFY(QFileInfo(path).size() > 0);
        // The file's size is checked first, so a failure here means that opening went wrong and
        // not the save before it.
        QVERIFY(templateOffice::openForEditing(nullptr, path));
        // A file that does not exist must give false, so the caller can tell that nothing was
        // opened.
        QVERIFY(!templateOffice::openForEditing(nullptr, folder + QStringLiteral("/Missing.ott")));
    }

    // New Writer and Calc templates of an object written by the real office:
    // the stored files hold the markers, the constants and, in Calc, the
    // end mark one empty row below the section.
    void recordTemplatesCreated()
    {
        FakeHost host;
        host.constants.insert(QStringLiteral("Firm"), QStringLiteral("Veko Ltd"));
        omObject invoice(1, QStringLiteral("Invoice"));
        // The unique pointer owns the field; the object's list holds only the bare pointer.
        std::unique_ptr<omField> sum(omField::create(2, 1, QStringLiteral("Sum")));
        // The prefix goes into the marker and not into the caption: the field Sum with prefix A
        // gives the line "Sum - [ASum]".
        sum->prefix = QStringLiteral("A");
        invoice.fields << sum.get();
        host.objects.insert(1, &invoice);
        const QString folder = home.filePath(QStringLiteral("templates/Invoice"));
        QVERIFY(QDir().mkpath(folder));

        templateCreator creator(&host, &invoice, nullptr);
        const QString writerPath = folder + QStringLiteral("/Letter.ott");
        QVERIFY(creator.create(3, writerPath));
        const QString text = storedContent(writerPath);
        // In Writer the caption and the marker share a line. The constant is written by its name
        // as a marker, so its value is filled in only when a document is made.
        QVERIFY2(inOrder(text, {"Sum - [ASum]", "Constants:", "Firm: [Firm]", "Functions for number:",
                                "NumW - [NumW(ASum)]"}),
                 qPrintable(text));

        const QString calcPath = folder + QStringLiteral("/Sheet.ots");
        QVERIFY(creator.create(4, calcPath));
        const QString cells = storedContent(calcPath);
        // In Calc the caption and the marker have cells of their own, and the end mark must come
        // after the last of them.
        QVERIFY2(inOrder(cells, {">Sum<", ">[ASum]<", ">Constants<", ">Firm<", ">[Firm]<", ">[NumW(ASum)]<",
                                 ">~~~<"}),
                 qPrintable(cells));
        // The object was declared before the field and is destroyed after it, so the list is
        // emptied first to leave no pointer to a field that is gone.
        invoice.fields.clear();
    }

    // The fixture's link form without record-card tabs, written by the
    // real office: the list between its region markers in Writer, and in
    // Calc also its totals, framed by two "~~~" cells.
    void linkFormTemplatesCreated()
    {
        FixtureProject project(QStringLiteral("Templates"));
        templateProject::build(project);
        FakeHost host;
        templateProject::registerIn(project, host);
        omObject *invoice = host.objects.value(templateProject::Invoice);
        // Passing the form makes the creator write a list template; the record templates in the
        // other tests pass null there.
        templateCreator creator(&host, invoice, host.forms.value(templateProject::Invoices));
        const QString folder = home.filePath(QStringLiteral("templates/Invoices"));
        QVERIFY(QDir().mkpath(folder));

        const QString writerPath = folder + QStringLiteral("/Invoice.ott");
        QVERIFY(creator.create(Enums::TT_Writer, writerPath));
        const QString text = storedContent(writerPath);
        // The header table comes before the region and the data table inside it, so only the data
        // row is repeated. The filter line has one marker for each end of the range.
        QVERIFY2(inOrder(text, {"tableHeader", ">Sum<", ">Total<", "[Invoices...]", "tableData", ">[ASum]<",
                                ">[Client.City]<", "[...Invoices]", "Filters:", "ASum: [ASum.1] - [ASum.2]"}),
                 qPrintable(text));
        // Totals are written to the Calc template only.
        QVERIFY(!text.contains(QLatin1String("[total.")));

        const QString calcPath = folder + QStringLiteral("/Invoice.ots");
        QVERIFY(creator.create(Enums::TT_Calc, calcPath));
        const QString cells = storedContent(calcPath);
        // The first frame cell stands above the header and the last below the totals, so the whole
        // list lies between the two.
        QVERIFY2(inOrder(cells, {">~~~<", ">Sum<", ">[Invoices...]<", ">[ASum]<", ">[...Invoices]<", ">Filters:<",
                                 ">Total fields:<", ">[total.ASum]<", ">~~~<"}),
                 qPrintable(cells));
    }

    // One rule for where a document goes, whatever office already runs:
    // without a display it is stored in the private folder and handed to
    // the desktop's program; with one it stays open in a visible office
    // window. Each starts while the test's windowless office runs.
    void documentGoesByTheDisplay_data()
    {
        QTest::addColumn<bool>("display");
        QTest::newRow("no display") << false;
        QTest::newRow("display") << true; // last: the windowless office goes
    }
    void documentGoesByTheDisplay()
    {
        QFETCH(bool, display);
        // Both rows need the shared office still running without windows. The row without a
        // display leaves it so, and the row with one ends it.
        QVERIFY(client->hello().headless);
        QVERIFY(!processGone(officePid));
        std::unique_ptr<TestDisplay> screen;
        if (display) {
            // Without the virtual X server only this row is skipped; the one without a display has
            // run by then.
            if (!TestDisplay::installed())
                QSKIP("Xvfb not found: install xvfb");
            screen = std::make_unique<TestDisplay>();
            QVERIFY(!screen->name.isEmpty());
        }
        documentTimings::current() = documentTimings{0, 0, 0, 0, 0, 0, 0, nullptr};
        usefulFunctions functions;
        DocumentFixture f;
        QVERIFY(f.buildWithOrders());
        const QString folder = f.templateFolder(f.link);
        QVERIFY(QDir().mkpath(folder));
        // Written before the display settings change below, so the template is still made in the
        // windowless office.
        QVERIFY(writeWriterTemplate(QDir(folder).filePath(QStringLiteral("Letter.ott")), QStringLiteral("Dear [F3]")));
        fakeFileLauncher launcher;
        // Declared after the screen and before the display settings, so it is destroyed between
        // them: the office with windows is ended while its display still exists.
        const windowedOfficeEnd officeEnd{client};
        // With an empty name the program sees no display; otherwise it sees the virtual one.
        const ProgramDisplayEnv situation(display ? screen->name : QByteArray());
        {
            DocumentTestHost host(f.list.host, documentHost::linkHost, f.link, f.orders);
            host.recId = 2;
            host.exportToOfficeClicked(QStringLiteral("Letter.ott"), false, QString());
            QVERIFY2(f.list.host.messages.isEmpty(), qPrintable(f.list.host.messages.join(QLatin1Char('\n'))));
            QVERIFY(!host.engine()->busy());
        }
        if (!display) {
            QCOMPARE(launcher.calls.size(), 1);
            const QString document = launcher.calls.first().mid(QStringLiteral("default ").size());
            const QString content = storedContent(document);
            QFile::remove(document);
            QVERIFY2(content.contains(QStringLiteral("Dear A &amp; &lt;b")), qPrintable(content));
            // The export used the windowless office and did not replace it, which the next row
            // depends on.
            QVERIFY(client->hello().headless);
            return;
        }
        // A document shown in an office window is not handed to the desktop's program as well.
        QVERIFY(launcher.calls.isEmpty());
        // The office of the document has windows; the windowless one went.
        QVERIFY(!client->hello().headless);
        // The old office ends in its own time, so its process is polled instead of checked once.
        QTRY_VERIFY_WITH_TIMEOUT(processGone(officePid), officeEndMs);
        QVERIFY(client->hello().pid > 0 && client->hello().pid != officePid);
        // The class's manager and desktop belong to the office that has just gone, so new handles
        // are fetched through the client.
        automationHandle shownManager, shownDesktop, components;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &shownManager), automationResult::ok);
        QCOMPARE(comGetValue("o", &shownDesktop, shownManager, "createInstance(%S)",
                             {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
        QCOMPARE(comGetValue("o", &components, shownDesktop, "getComponents().createEnumeration()"),
                 automationResult::ok);
        QStringList texts;
        int visible = 0;
        // Goes through every document open in the new office, notes its text and closes it. A
        // failed question for more ends the loop like a plain no.
        for (int more = 0; automationResult::succeeded(comGetValue("b", &more, components, "hasMoreElements()")) && more;) {
            automationHandle component;
            QCOMPARE(comGetValue("o", &component, components, "nextElement()"), automationResult::ok);
            QString text;
            // The result is not checked: a component without text leaves the string empty, is
            // still added, and then fails the count of exactly one.
            comGetValue("S", &text, component, "getText().getString()");
            texts << text;
            QCOMPARE(comGetValue("b", &visible, component, "getCurrentController().getFrame().getContainerWindow().isVisible()"),
                     automationResult::ok);
            // Closed here so that no open document stands in the way when the office is told to
            // terminate at the end of the test.
            comCallMethod(component, "close(%b)", {true});
        }
        // Read over the bridge and not from the stored XML, so & and < appear unescaped.
        QVERIFY2(texts.size() == 1 && texts.first().startsWith(QStringLiteral("Dear A & <b")), qPrintable(texts.join('|')));
        QVERIFY(visible);
    }

    // A Writer template created while the start-up check runs, which sees
    // no office before it and so ends the one it starts: the creation waits
    // for the check's end and is made in an office of its own, which stays
    // open on the new template. Last: the check ends the tests' office.
    void templateWhileTheCheckRuns()
    {
        FakeHost host;
        omObject invoice(1, QStringLiteral("Invoice"));
        std::unique_ptr<omField> sum(omField::create(2, 1, QStringLiteral("Sum")));
        invoice.fields << sum.get();
        host.objects.insert(1, &invoice);
        const QString path = home.filePath(QStringLiteral("templates/Invoice/During the check.ott"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Nothing of the earlier tests can keep the check's end from ending the office.
        realOffice::closeDocuments(desktop);
        // These handles belong to an office that the check is about to end; both members are
        // filled again from the new one below.
        desktop.clear();
        manager.clear();

        // Hides the shared office from the check and holds the check at its first step until the
        // opener thread lets it go.
        gatedProcessList processes(true);
        Settings settings;
        // Connected before the check starts, so its answer cannot be missed.
        QSignalSpy answered(&settings, &Settings::OpenOfficeCheckFinished);
        settings.checkOpenOffice();
        // The check goes on once the creation waits for it; a creation that
        // does not wait has its office started and filled first.
        std::thread opener([&processes] {
            // The gate is opened from another thread because create blocks this one while it waits
            // for the check. The deadline opens it even if nobody ever waits, so a creation that
            // does not wait shows as a failed check further down and not as a hang.
            QDeadlineTimer deadline(callMs);
            while (Settings::officeCheckWaiters() == 0 && !deadline.hasExpired())
                QThread::msleep(5);
            processes.open();
        });
        // Kept in a variable instead of checked at once: a failing check would return before the
        // join, and destroying a thread that was not joined ends the whole program.
        const bool created = templateCreator(&host, &invoice, nullptr).create(Enums::TT_Writer, path);
        opener.join();
        // The finished signal is awaited with the event loop running, and exactly one is expected.
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, callMs);
        invoice.fields.clear();
        QVERIFY(created);

        // Connects to the office in which the template was made. Its pid replaces the old one, so
        // cleanupTestCase waits for the right process.
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        officePid = client->hello().pid;
        QCOMPARE(comGetValue("o", &desktop, manager, "createInstance(%S)",
                             {QStringLiteral("com.sun.star.frame.Desktop")}),
                 automationResult::ok);
        // Had the creation used the office that the check ended, the new template would not be
        // open here.
        QVERIFY(realOffice::holdsDocument(desktop, path));
    }

    // Also runs when initTestCase skipped or failed, so it has to cope with a client that was
    // never set and a pid that is still 0.
    void cleanupTestCase()
    {
        if (!client)
            return;
        // Both handles are released while the bridge can still be told about it; after quit there
        // is nothing left to answer.
        desktop.clear();
        manager.clear();
        client->quit();
        QVERIFY(!client->running());
        // 0 means that no shared office was started, so there is no process to wait for.
        if (officePid > 0)
            QTRY_VERIFY_WITH_TIMEOUT(processGone(officePid), officeEndMs);
    }

private:
    // Declared first and so destroyed last: the office's profile lies in this folder and stays
    // there until the client and the handles are gone.
    TempHome home;
    QSharedPointer<unoClient> client;
    automationHandle manager;
    automationHandle desktop;
    // The process of the office that manager and desktop belong to; it changes whenever those are
    // fetched from another office.
    qint64 officePid = 0;
};

// Supplies main with the application object, which the windows, dialogs and event waits above
// need.
QTEST_MAIN(tst_RealOffice)
#include "tst_realoffice.moc"
