/*
 * Checks how Settings finds office programs and the automation bridge, with the registry, the
 * automation runtime and the process list stood in for by fakes. The fakes are never passed to
 * Settings, so declaring one is what puts it in force, and it has to outlive the calls it serves.
 * Each function ending in _data supplies rows, and the slot of the same name runs once per row
 * with new fakes. The lookups are static calls compared directly, while the bridge check answers
 * through a signal, so its tests also look at call order and threads.
 */
#include "core/settings.h"
#include "tests/support/fakeplatform.h"

#include <QSignalSpy>
#include <QtTest>

class tst_OfficeDetection : public QObject
{
    Q_OBJECT
private slots:
    // A version counts only when the name has exactly three parts once empty ones are dropped, and
    // the third is a number. "Word..Application.12" splits into Word, Application and 12 and gives
    // 12, while "Word.Application.16.1" has four parts and gives 0.
    void versions_data()
    {
        QTest::addColumn<QString>("curVer");
        QTest::addColumn<int>("version");
        QTest::newRow("three parts") << "Word.Application.16" << 16;
        QTest::newRow("two parts") << "Word.Application" << 0;
        QTest::newRow("no CurVer") << "" << 0;
        QTest::newRow("four parts") << "Word.Application.16.1" << 0;
        QTest::newRow("empty parts skipped") << "Word..Application.12" << 12;
        QTest::newRow("not a number") << "Word.Application.x" << 0;
    }
    void versions()
    {
        QFETCH(QString, curVer);
        QFETCH(int, version);
        fakeOfficeRegistry registry;
        // The same text, with "Word" in it, goes under all three programs: the version must come
        // from the parts of the text, whatever program it names.
        registry.versions.insert("Word.Application", curVer);
        registry.versions.insert("Excel.Application", curVer);
        registry.versions.insert("Outlook.Application", curVer);
        QCOMPARE(Settings::wordVersion(), version);
        QCOMPARE(Settings::excelVersion(), version);
        QCOMPARE(Settings::outlookVersion(), version);
    }

    void eachProgramHasItsOwnClass()
    {
        fakeOfficeRegistry registry;
        // Only Excel has an entry here, so a lookup under a wrong class would show as 15 for
        // another program or 0 for Excel.
        registry.versions.insert("Excel.Application", "Excel.Application.15");
        QCOMPARE(Settings::wordVersion(), 0);
        QCOMPARE(Settings::excelVersion(), 15);
        QCOMPARE(Settings::outlookVersion(), 0);
    }

    // The match on the handler's name is case-sensitive: "LibreOffice.WriterTemplate.1" counts,
    // "libreoffice.template" does not.
    void libreOffice_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("libre");
        QTest::newRow("LibreOffice") << "LibreOffice.WriterTemplate.1" << true;
        QTest::newRow("OpenOffice") << "opendocument.WriterTemplate.1" << false;
        QTest::newRow("lower case") << "libreoffice.template" << false;
        QTest::newRow("nothing registered") << "" << false;
    }
    void libreOffice()
    {
        QFETCH(QString, handler);
        QFETCH(bool, libre);
        fakeOfficeRegistry registry;
        registry.templateHandler = handler;
        QCOMPARE(Settings::isLibreOffice(), libre);
    }

    void suiteFoundWithoutStartingIt_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("registered") << true;
        QTest::newRow("not registered") << false;
    }
    void suiteFoundWithoutStartingIt()
    {
        QFETCH(bool, registered);
        fakeAutomation runtime;
        // The lookup is recorded whether or not the class has an id, so one expected call list
        // holds for both rows.
        if (registered)
            runtime.classIds.insert("com.sun.star.ServiceManager", QUuid::createUuid());
        QCOMPARE(Settings::officeSuiteFound(), registered);
        // Looked up only: nothing created, no office started.
        QCOMPARE(runtime.calls(), QStringList{"class com.sun.star.ServiceManager"});
    }

    void processIdByName()
    {
        fakeProcessList processes;
        // Process 4 is there to catch a match on part of a name and 40 to catch one that ignores
        // case. Of the two equal names, 20 and 30, the first in the list is expected.
        processes.processes = {{4, "soffice"}, {20, "soffice.bin"}, {30, "soffice.bin"}, {40, "Soffice.bin"}};
        QCOMPARE(Settings::processIdByName("soffice.bin"), quint32(20));
        QCOMPARE(Settings::processIdByName("Soffice.bin"), quint32(40));
        QCOMPARE(Settings::processIdByName("soffice.bi"), quint32(0));
        // The entries are still in the fake, but a list that cannot be read gives 0, the same
        // answer as a name not found.
        processes.available = false;
        QCOMPARE(Settings::processIdByName("soffice.bin"), quint32(0));
    }

    void bridgeCheck_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("officeRunning");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("calls");
        const QString manager = "com.sun.star.ServiceManager";
        const QString desktop = "com.sun.star.frame.Desktop";
        // This has to equal, character for character, the key put into objectMembers in
        // bridgeCheck(), since the fake records the call in that form.
        const QString createDesktop = manager + ".createInstance(%S) " + desktop;
        // A failed creation leaves nothing to release, but initialize must still be paired with
        // uninitialize.
        QTest::newRow("no bridge") << false << false << false
                                   << QStringList {"initialize", "create " + manager, "uninitialize"};
        QTest::newRow("office already running, left running")
            << true << true << true
            << QStringList {"initialize", "create " + manager, createDesktop, "release " + desktop,
                            "release " + manager, "uninitialize"};
        // An soffice.bin already in the process list is what separates this row from the one
        // above: only an office the check started itself gets terminate(), and that comes before
        // the desktop is released.
        QTest::newRow("office started by the check, ended")
            << true << false << true
            << QStringList {"initialize", "create " + manager, createDesktop, desktop + ".terminate()",
                            "release " + desktop, "release " + manager, "uninitialize"};
    }
    void bridgeCheck()
    {
        QFETCH(bool, registered);
        QFETCH(bool, officeRunning);
        QFETCH(bool, answer);
        QFETCH(QStringList, calls);
        fakeAutomation runtime;
        fakeProcessList processes;
        if (registered) {
            runtime.registered.insert("com.sun.star.ServiceManager");
            // Ties the createInstance call to the object it returns; the later terminate and
            // release calls are recorded under that object's name.
            runtime.objectMembers.insert("com.sun.star.ServiceManager.createInstance(%S) com.sun.star.frame.Desktop",
                                         "com.sun.star.frame.Desktop");
        }
        if (officeRunning)
            processes.processes = {{1, "init"}, {77, "soffice.bin"}};

        Settings settings;
        QThread *receivedOn = nullptr;
        connect(&settings, &Settings::OpenOfficeCheckFinished, this,
                [&receivedOn] { receivedOn = QThread::currentThread(); });
        // Both receivers are connected before the check starts, so its answer cannot be missed.
        // The wait below runs the event loop, which a signal queued from another thread needs to
        // be delivered.
        QSignalSpy spy(&settings, &Settings::OpenOfficeCheckFinished);
        settings.checkOpenOffice();
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toBool(), answer);
        QCOMPARE(runtime.calls(), calls);
        // The process list is read once in all rows, even when there is no bridge.
        QCOMPARE(processes.snapshots, 1);
        // The check ran on a pool thread; the answer arrived on the GUI thread.
        QCOMPARE(receivedOn, QThread::currentThread());
        // One thread made all the automation calls, from initialize to uninitialize.
        QCOMPARE(runtime.threads().size(), 1);
        QVERIFY(!runtime.threads().contains(QThread::currentThread()));
    }

    void answerDroppedWhenSettingsGone()
    {
        // The fakes are locals of this function, so they are still there while the pool task runs
        // on after the Settings object is deleted.
        fakeAutomation runtime;
        fakeProcessList processes;
        runtime.registered.insert("com.sun.star.ServiceManager");
        auto *settings = new Settings;
        settings->checkOpenOffice();
        delete settings;
        // The delete may come before the task has started or while it runs. Waiting lets it
        // finish, and processing events then delivers whatever it queued, so a late answer to the
        // deleted object would show here.
        QThreadPool::globalInstance()->waitForDone(5000);
        QCoreApplication::processEvents();
        QVERIFY(runtime.calls().contains("uninitialize"));
    }

    void linuxAnswersWithoutFakes()
    {
        // No Microsoft Office and no automation bridge on Linux.
        QCOMPARE(Settings::wordVersion(), 0);
        QCOMPARE(Settings::excelVersion(), 0);
        QCOMPARE(Settings::outlookVersion(), 0);
        QVERIFY(!Settings::runOpenOfficeCheck());
        QCOMPARE(Settings::processIdByName("no such process name.bin"), quint32(0));
    }
};

QTEST_GUILESS_MAIN(tst_OfficeDetection)
#include "tst_officedetection.moc"
