#include "core/settings.h"
#include "tests/support/temphome.h"

#include <QSettings>
#include <QtTest>

namespace {
void writeRaw(const QString &path, const QString &key, const QByteArray &items)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(key, qCompress(items));
    ini.sync();
}
}

class tst_SettingsWindowStates : public QObject
{
    Q_OBJECT
private slots:
    void sizesAndStatesRoundTrip()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.dialogSizes.insert(QStringLiteral("modalObject"), QSize(640, 480));
        settings.dialogSizes.insert(QStringLiteral("диалог"), QSize(400, 300));
        // Splitter states are binary and may hold the bytes of "|" and "=".
        const QByteArray state("\x00\xff|=|==\x7c\x3d", 10);
        settings.splitterStates.insert(QStringLiteral("formSelect_7_splitter"), state);
        settings.splitterStates.insert(QStringLiteral("plain"), QByteArray("abc"));
        settings.writeDialogSizes(path);
        settings.writeSplitterStates(path);

        Settings loaded;
        loaded.dialogSizes.insert(QStringLiteral("stale"), QSize(1, 1));
        loaded.readWindowStates(path);
        QCOMPARE(loaded.dialogSizes, settings.dialogSizes);
        QCOMPARE(loaded.splitterStates, settings.splitterStates);
    }

    void geometryItemsFormat()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.dialogSizes.insert(QStringLiteral("a"), QSize(10, 20));
        settings.writeDialogSizes(path);
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(qUncompress(ini.value("Geometry").toByteArray()), QByteArray("a=(10,20)"));
    }

    void olderRawSplitterStatesStillRead()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeRaw(path, "Splitters", QByteArray("main=\x00\x01\x02raw|cut=a=b", 19));
        Settings settings;
        settings.readWindowStates(path);
        QCOMPARE(settings.splitterStates.value("main"), QByteArray("\x00\x01\x02raw", 6));
        QVERIFY(!settings.splitterStates.contains("cut")); // three parts: skipped
    }

    void malformedGeometryItemsSkipped_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("no closing bracket") << QByteArray("bad=(10,20");
        QTest::newRow("width not a number") << QByteArray("bad=(ten,20)");
        QTest::newRow("height not a number") << QByteArray("bad=(10,2x)");
        QTest::newRow("no comma") << QByteArray("bad=(10 20)");
        QTest::newRow("no opening bracket") << QByteArray("bad=10,20)");
        QTest::newRow("name with equals sign") << QByteArray("b=ad=(10,20)");
        QTest::newRow("no value") << QByteArray("bad");
    }
    void malformedGeometryItemsSkipped()
    {
        QFETCH(QByteArray, item);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeRaw(path, "Geometry", "first=(100,200)|" + item + "|last=(30,40)");
        Settings settings;
        settings.readWindowStates(path);
        QCOMPARE(settings.dialogSizes.size(), 2);
        QCOMPARE(settings.dialogSizes.value("first"), QSize(100, 200));
        QCOMPARE(settings.dialogSizes.value("last"), QSize(30, 40));
    }

    void namesWithSeparatorsDoNotSurvive()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.dialogSizes.insert(QStringLiteral("a=b"), QSize(1, 2));
        settings.dialogSizes.insert(QStringLiteral("ok"), QSize(3, 4));
        settings.splitterStates.insert(QStringLiteral("x|y"), QByteArray("s"));
        settings.writeDialogSizes(path);
        settings.writeSplitterStates(path);
        Settings loaded;
        loaded.readWindowStates(path);
        QCOMPARE(loaded.dialogSizes.keys(), QStringList({"ok"}));
        QVERIFY(!loaded.splitterStates.contains(QStringLiteral("x|y")));
    }

    void undecodableDataGivesEmptyTables()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        {
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("Geometry", QByteArray("not compressed at all"));
            ini.setValue("Splitters", QByteArray("\x00\x00\x00\x10garbage", 11));
        }
        Settings settings;
        settings.dialogSizes.insert("old", QSize(1, 1));
        settings.readWindowStates(path);
        QVERIFY(settings.dialogSizes.isEmpty());
        QVERIFY(settings.splitterStates.isEmpty());
    }

    void emptyTableReplacesOldValue()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.dialogSizes.insert("a", QSize(1, 2));
        settings.writeDialogSizes(path);
        settings.dialogSizes.clear();
        settings.writeDialogSizes(path);
        QSettings ini(path, QSettings::IniFormat);
        const QByteArray stored = ini.value("Geometry").toByteArray();
        QVERIFY(!stored.isEmpty());
        QCOMPARE(qUncompress(stored), QByteArray());
    }

    void storageFromProjectFile_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::newRow("cloud disk") << QByteArray(R"({"n":"disk","t":"2","yu":"0L7Qu9GP","ya":"cMOkc3M=","yd":"/a"})")
                                    << "disk" << 2 << QString::fromUtf8("оля") << QString::fromUtf8("päss") << "/a";
        QTest::newRow("file store ignores cloud keys")
            << QByteArray(R"({"n":"store","t":"1","yu":"dQ==","ya":"cA==","yd":"/a"})") << "store" << 1 << ""
            << "" << "";
        QTest::newRow("no kind") << QByteArray(R"({"n":"x"})") << "" << 0 << "" << "" << "";
        QTest::newRow("not json") << QByteArray("{broken") << "" << 0 << "" << "" << "";
    }
    void storageFromProjectFile()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeRaw(path, "SF", json);
        Settings settings;
        settings.storages.append(storageInfo {"old", 1, {}, {}, {}});
        settings.readStorage(path);
        QCOMPARE(settings.storages.size(), 1); // a failed description is still appended
        const storageInfo storage = settings.storages.first();
        QCOMPARE(storage.name, name);
        QCOMPARE(storage.kind, kind);
        QCOMPARE(storage.user, user);
        QCOMPARE(storage.password, password);
        QCOMPARE(storage.folder, folder);
    }

    void noStorageKeyLeavesListEmpty()
    {
        TempHome home;
        Settings settings;
        settings.storages.append(storageInfo());
        settings.readStorage(home.filePath("Veko6_0.ini"));
        QVERIFY(settings.storages.isEmpty());
    }

    void storageFromLoginAnswer()
    {
        const QByteArray json = R"({"n":"disk","t":2,"yu":"dXNlcg==","ya":"cHc=","yd":"/f"})";
        const QString packed = QString::fromLatin1(qCompress(json).toBase64());
        for (const QString &text : {QString::fromUtf8(json), packed}) {
            const storageInfo storage = Settings::parseStorage(text);
            QCOMPARE(storage.name, QStringLiteral("disk"));
            QCOMPARE(storage.kind, 2);
            QCOMPARE(storage.user, QStringLiteral("user"));
            QCOMPARE(storage.password, QStringLiteral("pw"));
            QCOMPARE(storage.folder, QStringLiteral("/f"));
        }
        const storageInfo broken = Settings::parseStorage(QStringLiteral("###"));
        QCOMPARE(broken.kind, 0);
        QVERIFY(broken.name.isEmpty());
    }

    void storageByName()
    {
        Settings settings;
        settings.storages.append(storageInfo {"a", 1, {}, {}, {}});
        settings.storages.append(storageInfo {"b", 2, "u", "p", "/f"});
        settings.storages.append(storageInfo {"b", 1, {}, {}, {}});
        QCOMPARE(settings.storageByName("b").kind, 2);
        const storageInfo none = settings.storageByName("missing");
        QCOMPARE(none.kind, 1);
        QVERIFY(none.name.isEmpty() && none.user.isEmpty() && none.password.isEmpty() && none.folder.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsWindowStates)
#include "tst_settingswindowstates.moc"
