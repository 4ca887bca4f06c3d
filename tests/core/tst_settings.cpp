/*
 * Checks how Settings loads, saves, copies and applies the program's options. Most tests write an
 * ini file in a temporary home, load it into a Settings object, and compare the fields or read the
 * file again after a save. Loading can itself change the file: it fills in some missing values and
 * protects secrets found in the clear. Secrets pass through a protected store, mostly a fake that
 * can be made to fail. Loading and saving also update the shared uiPrefs values, and applyProxy()
 * sets the proxy of the whole process.
 */
#include "core/enums.h"
#include "core/logger.h"
#include "core/settings.h"
#include "core/uiprefs.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QNetworkProxy>
#include <QSettings>
#include <QtTest>

namespace {
// Adds the values to whatever the file holds already; keys not in the map stay as they are.
void writeIni(const QString &path, const QVariantMap &values)
{
    QSettings ini(path, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(it.key(), it.value());
    // Puts the values on disk before the code under test opens the file.
    ini.sync();
}

// Opens the file anew at each call. A missing key gives an invalid value, which reads as an empty
// text, so tests that care about the difference use contains() instead.
QVariant iniValue(const QString &path, const QString &key)
{
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(key);
}

// The password is in the file only in its protected form and loads again.
void verifyStoredProtected(const QString &path, const QString &password)
{
    // Looks through the raw bytes of the file, so the password would be found under any key. This
    // works for plain ASCII passwords, as QSettings writes other characters escaped.
    QVERIFY(!fileContents(path).contains(password.toUtf8()));
    QVERIFY(protectedStore::isProtected(iniValue(path, "ProxyPwd").toString()));
    Settings loaded;
    loaded.load(path);
    QCOMPARE(loaded.proxyPassword, password);
}
}

class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. The language and separator defaults follow
    // the locale, and the application proxy is shared by the whole process, so both are put into a
    // known state.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    void missingFileKeepsDefaults()
    {
        TempHome home;
        fakeProtectedStore store;
        Settings settings;
        settings.load(home.filePath("Veko6_0.ini"));
        QCOMPARE(settings.fontFamily, QStringLiteral("Segoe UI Semilight"));
        QCOMPARE(int(settings.fontSize), 10);
        QCOMPARE(settings.color, QStringLiteral("#b0c4de"));
        QCOMPARE(int(settings.density), 1);
        QCOMPARE(int(settings.blur), 0);
        QCOMPARE(settings.iconStyle, 3);
        // The language comes from the German default locale set in init(), not from the machine
        // that runs the test.
        QCOMPARE(settings.lang, Enums::languageCode(QLocale::German));
        QCOMPARE(settings.langName, Enums::languageNameByCode(settings.lang));
        QCOMPARE(settings.csvSeparator, QStringLiteral(";"));
        QCOMPARE(settings.mapServices, QList<int>({5, 1}));
        QCOMPARE(settings.proxyType, 2);
        QCOMPARE(settings.networkPriority, 6);
        QCOMPARE(settings.writerPictureDelay, 3);
        QCOMPARE(int(settings.datagramChunk), 1000);
        QCOMPARE(int(settings.udpPort), 91);
        QCOMPARE(settings.lastPath, QDir::homePath());
        QVERIFY(!settings.skipLan && !settings.tcpOnly && !settings.debugLog && !settings.adminLogging);
        // The height depends on the fonts installed, so it is computed here with the same function
        // and not written as a number.
        const int height = Settings::fontHeightFor(settings.fontFamily, 10);
        QCOMPARE(settings.fontHeight, height);
        QCOMPARE(settings.iconSize, QSize(height + 6, height + 6));
        // "Lg" and "Se" are written back while loading.
        QCOMPARE(iniValue(home.filePath("Veko6_0.ini"), "Lg").toString(), settings.lang);
        QCOMPARE(iniValue(home.filePath("Veko6_0.ini"), "Se").toString(), QStringLiteral(";"));
    }

    // Two rules for values out of range: the font size and "oo" go to the nearest bound (7 becomes
    // 8, 30 becomes 24, 99 becomes 50), while a priority outside its range falls back to the
    // default 6, so 0 does not become 1. A text that is no number ends at the lower bound for the
    // font size: "big" gives 8. The remaining rows show values that pass through unchanged.
    void clamps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("FS below") << "FS" << "7" << 8;
        QTest::newRow("FS above") << "FS" << "30" << 24;
        QTest::newRow("FS not a number") << "FS" << "big" << 8;
        QTest::newRow("FS inside") << "FS" << "12" << 12;
        QTest::newRow("priority 0") << "priority" << "0" << 6;
        QTest::newRow("priority 7") << "priority" << "7" << 6;
        QTest::newRow("priority 3") << "priority" << "3" << 3;
        QTest::newRow("oo negative") << "oo" << "-5" << 0;
        QTest::newRow("oo 99") << "oo" << "99" << 50;
        QTest::newRow("oo 7") << "oo" << "7" << 7;
        QTest::newRow("udp") << "udp" << "4455" << 4455;
        QTest::newRow("ups") << "ups" << "1200" << 1200;
        QTest::newRow("buffer") << "buffer" << "65536" << 65536;
        QTest::newRow("IStyle") << "IStyle" << "2" << 2;
        QTest::newRow("Density") << "Density" << "4" << 4;
    }
    void clamps()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, expected);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{key, value}});
        Settings settings;
        settings.load(path);
        // Collects the fields under their ini keys, so that one test body serves all rows. A row
        // whose key is missing from this table would be compared with 0.
        const QHash<QString, int> loaded {
            {"FS", settings.fontSize},          {"priority", settings.networkPriority},
            {"oo", settings.writerPictureDelay}, {"udp", settings.udpPort},
            {"ups", settings.datagramChunk},    {"buffer", settings.socketBuffer},
            {"IStyle", settings.iconStyle},     {"Density", settings.density},
        };
        QCOMPARE(loaded.value(key), expected);
    }

    // An empty stored code means Russian, unlike a missing one, which follows the locale. Two
    // older codes are translated as they are read: "es2" becomes "esl" and "uz_l" becomes "uzl".
    void olderLanguageCodes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("empty") << "" << "ru";
        QTest::newRow("es2") << "es2" << "esl";
        QTest::newRow("uz_l") << "uz_l" << "uzl";
        QTest::newRow("current code") << "fr" << "fr";
    }
    void olderLanguageCodes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{"Lg", stored}});
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.lang, loaded);
        QCOMPARE(settings.langName, Enums::languageNameByCode(loaded));
        // The file keeps the older code until the next save, which writes the new one.
        QCOMPARE(iniValue(path, "Lg").toString(), stored);
        // Nothing is changed between load and save, so the new code in the file comes from the
        // translation made while loading.
        settings.save(path);
        QCOMPARE(iniValue(path, "Lg").toString(), loaded);
    }

    // The text is cut at semicolons, empty parts are dropped and a repeated number keeps its first
    // place: "4;;4;2" gives 4, 2. A part that is no number counts as 0. An empty text gives an
    // empty list, not the default 5, 1 of a missing key.
    void mapServices_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("loaded");
        QTest::newRow("duplicates and empty part") << "4;;4;2" << QList<int>({4, 2});
        QTest::newRow("not a number") << "x;1" << QList<int>({0, 1});
        QTest::newRow("empty") << "" << QList<int>();
    }
    void mapServices()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, loaded);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{"MT", stored}});
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.mapServices, loaded);
    }

    // The plain-TCP login is allowed only by "TcpLogin" 1; any other value,
    // or none, keeps the password off an unencrypted road.
    void tcpLogin_data()
    {
        // The column is a QVariant so that an invalid value can stand for a key that is not in the
        // file at all.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("yes") << QVariant("yes") << false;
    }

    void tcpLogin()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, allowed);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        if (stored.isValid())
            writeIni(path, {{"TcpLogin", stored}});
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.tcpLogin, allowed);
        // Assignment has to carry the permission along; a field left out of it would fall back to
        // the default without notice. See copyLeavesWindowStateAlone() for fields that stay behind
        // on purpose.
        Settings copy;
        copy = settings;
        QCOMPARE(copy.tcpLogin, allowed);
    }

    // A stored separator that cannot cut CSV cells is read as ";": an empty
    // one would glue every export's cells together, a quote or a letter cut
    // values apart.
    void csvSeparatorRead_data()
    {
        // A separator may be longer than one character: ";;" is kept whole.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("comma") << "," << ",";
        QTest::newRow("bar") << "|" << "|";
        QTest::newRow("two signs") << ";;" << ";;";
        QTest::newRow("empty") << "" << ";";
        QTest::newRow("quote") << "\"" << ";";
        QTest::newRow("letter") << "a" << ";";
        // A tab a user wrote into the file is kept.
        QTest::newRow("tab") << "\t" << "\t";
    }

    void csvSeparatorRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{"Se", stored}});
        // Makes sure the separator came through the ini file unchanged, so that a wrong result
        // below can only come from load().
        QCOMPARE(iniValue(path, "Se").toString(), stored);
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.csvSeparator, read);
    }

    void presenceAndFlags()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        // The values are picked to tell the rules apart: "inet" is "0" and "tcp" is empty, yet
        // both switch their option on, while "log" with "2" leaves logging off. The byte array has
        // its length given and contains characters that could be taken for separators.
        writeIni(path, {{"inet", "0"}, {"tcp", ""}, {"log", "2"}, {"logUser", "1"}, {"Se", ","},
                        {"TemplateDlg", true}, {"DF", "dd MM yyyy"}, {"DB", "Shop"}, {"LP", "/data"},
                        {"Pst", true}, {"Pgm", QRect(10, 20, 300, 400)}, {"Si", QByteArray("\x01\x02|=", 4)}});
        Settings settings;
        settings.load(path);
        QVERIFY(settings.skipLan); // only the presence of the key counts
        QVERIFY(settings.tcpOnly);
        QVERIFY(!settings.debugLog); // on only for the integer 1
        QVERIFY(settings.adminLogging);
        QCOMPARE(settings.csvSeparator, QStringLiteral(","));
        QVERIFY(settings.templateDialog);
        QVERIFY(!settings.printerDialog);
        QVERIFY(settings.runTemplateMacro); // on while the file has no key
        QCOMPARE(settings.dateFormat, QStringLiteral("dd MM yyyy"));
        QCOMPARE(settings.lastProject, QStringLiteral("Shop"));
        QCOMPARE(settings.lastPath, QStringLiteral("/data"));
        QVERIFY(settings.maximized);
        QCOMPARE(settings.normalGeometry, QRect(10, 20, 300, 400));
        QCOMPARE(settings.windowGeometry, QByteArray("\x01\x02|=", 4));
    }

    // uiPrefs holds shared values that other code reads without a Settings object, so load() and
    // save() both have to refresh them.
    void appearanceHandedToHelpers()
    {
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{"FS", "12"}, {"Density", "3"}, {"IStyle", "2"}, {"ups", "900"}, {"udp", "5000"}});
        Settings settings;
        settings.load(path);
        const int height = Settings::fontHeightFor(settings.fontFamily, 12);
        QCOMPARE(uiPrefs::fontSize, 12);
        QCOMPARE(uiPrefs::iconSize, QSize(height + 6, height + 6));
        QCOMPARE(uiPrefs::iconStyle, 2);
        QCOMPARE(uiPrefs::density, 3);
        // A row is the text height plus the density above and below plus 4: density 3 gives the
        // height plus 10, density 5 the height plus 14.
        QCOMPARE(uiPrefs::rowHeight, height + 2 * 3 + 4);
        QCOMPARE(int(uiPrefs::datagramChunk), 900);
        QCOMPARE(int(uiPrefs::udpPort), 5000);
        QCOMPARE(uiPrefs::styleSheet, settings.styleSheet());

        // Setting the field is followed by save(), which hands the new density on; the row height
        // and the style sheet must follow it and not keep the values from loading.
        settings.density = 5;
        settings.save(path);
        QCOMPARE(uiPrefs::density, 5);
        QCOMPARE(uiPrefs::rowHeight, height + 2 * 5 + 4); // the same rule as after loading
        QVERIFY(uiPrefs::styleSheet.contains(QStringLiteral("padding: 5px")));
    }

    // Without a "ProxyType" key the other proxy keys are not read at all, so the host stays empty
    // and the port 0, although the file has both.
    void proxyKeysNeedProxyType()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        writeIni(path, {{"ProxyHost", "proxy.local"}, {"ProxyPort", 3128}, {"ProxyLogin", "u"}});
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.proxyHost, QString());
        QCOMPARE(int(settings.proxyPort), 0);
        settings.applyProxy();
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    }

    void proxyApplied()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        // The password is in the clear, as a file written by hand may have it; load() must accept
        // that form as well as the protected one.
        writeIni(path, {{"ProxyType", 3}, {"ProxyHost", "proxy.local"}, {"ProxyPort", 3128},
                        {"ProxyLogin", "anna"}, {"ProxyPwd", "old plain"}});
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.proxyPassword, QStringLiteral("old plain"));
        settings.applyProxy();
        const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
        // Type 3 is the HTTP proxy; type 2, the default tested further down, means none.
        QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.local"));
        QCOMPARE(int(proxy.port()), 3128);
        QCOMPARE(proxy.user(), QStringLiteral("anna"));
        QCOMPARE(proxy.password(), QStringLiteral("old plain"));

        // Without a login no user or password is handed to the proxy.
        settings.proxyLogin.clear();
        settings.applyProxy();
        QCOMPARE(QNetworkProxy::applicationProxy().user(), QString());
        QCOMPARE(QNetworkProxy::applicationProxy().password(), QString());

        // The host and port are still in the fields, but with type 2 none of them may reach the
        // application proxy.
        settings.proxyType = 2;
        settings.applyProxy();
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QString());
    }

    void plainPasswordProtectedAtSave()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        // The type has to be in the file, because without it the password would not be read and
        // there would be nothing to protect.
        writeIni(path, {{"ProxyType", 1}, {"ProxyPwd", "s3cret"}});
        Settings settings;
        settings.load(path);
        settings.save(path);
        verifyStoredProtected(path, QStringLiteral("s3cret"));
    }

    // The database key is read plain from an older file and stored only in
    // its protected form; the start statements are a list, none by default.
    void databaseKeyAndStartStatements()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        Settings fresh;
        fresh.load(path);
        QVERIFY(fresh.dbStartStatements.isEmpty());
        QVERIFY(fresh.dbKey.isEmpty());
        // An empty key is left out of the file altogether and not stored as a protected empty
        // text.
        fresh.save(path);
        QVERIFY(!QSettings(path, QSettings::IniFormat).contains("DbKey"));

        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("DbKey", "k3y-plain");
        ini.setValue("DbStart", QStringList({"PRAGMA foreign_keys = ON", "PRAGMA user_version = 6"}));
        // Written out now, because the Settings object below reads the file through a QSettings of
        // its own.
        ini.sync();
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.dbKey, QStringLiteral("k3y-plain"));
        QCOMPARE(settings.dbStartStatements,
                 QStringList({"PRAGMA foreign_keys = ON", "PRAGMA user_version = 6"}));
        settings.save(path);
        // The whole file is searched, so the plain key may not linger under another name either.
        QVERIFY(!fileContents(path).contains("k3y-plain"));
        QVERIFY(protectedStore::isProtected(iniValue(path, "DbKey").toString()));
        Settings again;
        again.load(path);
        QCOMPARE(again.dbKey, QStringLiteral("k3y-plain"));
        QCOMPARE(again.dbStartStatements.size(), 2);

        // A key that cannot be protected is not written plain; the old value stays.
        const QString stored = iniValue(path, "DbKey").toString();
        again.dbKey = QStringLiteral("n3w-key");
        // From here on the store refuses to protect, while the text it protected earlier is still
        // in the file.
        store.failing = true;
        again.save(path);
        QCOMPARE(iniValue(path, "DbKey").toString(), stored);
        QVERIFY(!fileContents(path).contains("n3w-key"));
    }

    // The DTLS key is the program's own until a file holds one; a plain key
    // of a file stays protected through a save, and the program's own is not
    // written where none was stored.
    void dtlsKey()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        Settings fresh;
        fresh.load(path);
        QCOMPARE(fresh.dtlsPsk, Settings::defaultDtlsPsk());
        // Counted in UTF-8 bytes, not characters, since the key is handed on as bytes.
        QCOMPARE(Settings::defaultDtlsPsk().toUtf8().size(), 6);
        fresh.save(path);
        QVERIFY(!QSettings(path, QSettings::IniFormat).contains("DtlsPsk"));

        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("DtlsPsk", "site-k");
        ini.sync();
        Settings settings;
        settings.load(path);
        QCOMPARE(settings.dtlsPsk, QStringLiteral("site-k"));
        // The copy constructor is checked on its own, because a key left out of it would silently
        // turn back into the program's default.
        QCOMPARE(Settings(settings).dtlsPsk, QStringLiteral("site-k"));
        settings.save(path);
        QVERIFY(!fileContents(path).contains("site-k"));
        QVERIFY(protectedStore::isProtected(iniValue(path, "DtlsPsk").toString()));
        Settings again;
        again.load(path);
        QCOMPARE(again.dtlsPsk, QStringLiteral("site-k"));

        // A key set in the program is stored protected too.
        const QString other = home.filePath("other.ini");
        // This object never loaded a file, so the key can only come from the field set here.
        Settings chosen;
        chosen.dtlsPsk = QStringLiteral("own-k2");
        chosen.save(other);
        QVERIFY(!fileContents(other).contains("own-k2"));
        Settings read;
        read.load(other);
        QCOMPARE(read.dtlsPsk, QStringLiteral("own-k2"));
    }

    // The "ProxyPwd" row goes through the same steps as the other secrets. In the last row
    // protection fails, which turns the expected state of the file around but not the value that
    // is loaded.
    void plainSecretProtectedWhenRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("failing");
        QTest::newRow("DTLS key") << "DtlsPsk" << false;
        QTest::newRow("database key") << "DbKey" << false;
        QTest::newRow("proxy password") << "ProxyPwd" << false;
        QTest::newRow("DTLS key, no protection") << "DtlsPsk" << true;
    }

    // A secret written in the clear by hand is protected in the file by the
    // first load, without a save; one that cannot be protected stays as it
    // was written and is still read.
    void plainSecretProtectedWhenRead()
    {
        QFETCH(QString, key);
        QFETCH(bool, failing);
        TempHome home;
        fakeProtectedStore store;
        store.failing = failing;
        const QString path = home.filePath("Veko6_0.ini");
        // "ProxyType" is written in all rows because the proxy password is read only when it is
        // present; the other two secrets do not need it.
        writeIni(path, {{"ProxyType", 3}, {key, "plain-s3cret"}});
        // Finds the field that belongs to the row's key. Any other key ends at the proxy password,
        // so a row for a further secret needs its own branch here.
        const auto secretOf = [&key](const Settings &settings) {
            return key == QLatin1String("DtlsPsk") ? settings.dtlsPsk
                   : key == QLatin1String("DbKey") ? settings.dbKey
                                                   : settings.proxyPassword;
        };
        Settings settings;
        settings.load(path);
        QCOMPARE(secretOf(settings), QStringLiteral("plain-s3cret"));
        // The plain text may be in the file after loading only if protection failed, so the
        // expected answer is the failing flag itself.
        QCOMPARE(fileContents(path).contains("plain-s3cret"), failing);
        QCOMPARE(protectedStore::isProtected(iniValue(path, key).toString()), !failing);

        // With protection working again, the second load must give the same secret whether the
        // first left it plain or protected.
        store.failing = false;
        Settings again;
        again.load(path);
        QCOMPARE(secretOf(again), QStringLiteral("plain-s3cret"));
    }

    // No fake store is declared here, so the program's own one does the work. The temporary config
    // folder keeps its key file out of the user's real configuration.
    void userProtectedStoreByDefault()
    {
        TempHome home;
        TempConfigHome config;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.proxyType = 3;
        settings.proxyPassword = QStringLiteral("s3cret");
        settings.save(path);
        verifyStoredProtected(path, QStringLiteral("s3cret"));
    }

    // A key file that other users can read is refused: the stored password
    // stays as it was through loading and saving, a new one is not written in
    // the clear, and the log says why.
    void refusedKeyFileKeepsTheStoredPassword()
    {
        TempHome home;
        // The key file is created below this folder, where the test can change its permissions
        // without touching the user's own.
        TempConfigHome config;
        logger log;
        const QString path = home.filePath("Veko6_0.ini");
        Settings first;
        first.proxyType = 3;
        first.proxyPassword = QStringLiteral("s3cret");
        // The first save creates the key file and stores a password that is known to be readable;
        // the steps below depend on both.
        first.save(path);
        const QString stored = iniValue(path, "ProxyPwd").toString();
        QVERIFY(protectedStore::isProtected(stored));
        const QString keyFile = config.filePath("VekoBase/user.key");
        // Adds one permission to those already there, so reading by others is the only thing that
        // changes.
        QVERIFY(QFile::setPermissions(keyFile, QFile::permissions(keyFile) | QFile::ReadOther));

        Settings settings;
        settings.load(path);
        QVERIFY(settings.proxyPassword.isEmpty());
        // The field is empty only because the password could not be read. Saving must not take
        // that for a wish to delete it, or the stored password would be lost.
        settings.save(path);
        QCOMPARE(iniValue(path, "ProxyPwd").toString(), stored);
        // A new password cannot be protected now either, so the old stored text stays in place
        // instead of a plain one.
        settings.proxyPassword = QStringLiteral("n3w-secret");
        settings.save(path);
        QCOMPARE(iniValue(path, "ProxyPwd").toString(), stored);
        QVERIFY(!fileContents(path).contains("n3w-secret"));

        const QString lines = QString::fromUtf8(fileContents(log.logPath));
        QVERIFY2(lines.contains("proxy password not readable") && lines.contains("proxy password not saved"),
                 qPrintable(lines));
        QVERIFY(lines.contains(keyFile + " is readable or writable by other users"));
        // The log names the reason and the key file, but neither password.
        QVERIFY(!lines.contains("s3cret") && !lines.contains("n3w-secret"));

        // Once the key file is the user's alone again, the password is back.
        QVERIFY(QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner));
        Settings again;
        again.load(path);
        QCOMPARE(again.proxyPassword, QStringLiteral("s3cret"));
    }

    // Unlike the refused key file, there is no earlier stored value to fall back on, so the key
    // must be missing from the file altogether.
    void unprotectablePasswordNeverStoredPlain()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.proxyType = 3;
        settings.proxyPassword = QStringLiteral("s3cret");
        store.failing = true;
        settings.save(path);
        QVERIFY(!fileContents(path).contains("s3cret"));
        QVERIFY(!QSettings(path, QSettings::IniFormat).contains("ProxyPwd"));
    }

    void savingTwiceWritesTheSameFile()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        // The file holds values that the load converts or protects, such as "es2" and a plain
        // password, so a conversion repeated at the second save would show up as a change.
        writeIni(path, {{"ProxyType", 3}, {"ProxyPwd", "pw"}, {"Lg", "es2"}, {"MT", "4;2"}, {"DB", "Shop"},
                        {"udp", "92"}});
        Settings settings;
        settings.load(path);
        settings.save(path);
        const QByteArray first = fileContents(path);
        settings.save(path);
        QCOMPARE(fileContents(path), first);
        // Loading and two saves together call the store once; the protected text is used again as
        // long as the password has not changed.
        QCOMPARE(store.protects, 1); // the second save keeps the protected text

        // Keys the options dialog does not edit stay as they were.
        QCOMPARE(iniValue(path, "DB").toString(), QStringLiteral("Shop"));
        QCOMPARE(iniValue(path, "udp").toString(), QStringLiteral("92"));
    }

    // Many of the values differ from the defaults, such as font size 11 against 10, priority 4
    // against 6 and a macro switch that is off instead of on. A field that is not saved or not
    // loaded therefore shows as its default.
    void saveAndLoadRoundTrip()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        settings.debugLog = true;
        settings.debugLogPath = QStringLiteral("/tmp/v.txt");
        settings.networkPriority = 4;
        settings.lang = QStringLiteral("fr");
        settings.fontFamily = QStringLiteral("DejaVu Sans");
        settings.fontSize = 11;
        settings.iconStyle = 2;
        settings.color = QStringLiteral("#123456");
        settings.wallpaper = QStringLiteral("sea.jpg");
        settings.density = 2;
        settings.blur = 3;
        settings.dateFormat = QStringLiteral("yyyy MM dd");
        settings.proxyType = 1;
        settings.proxyHost = QStringLiteral("socks.local");
        settings.proxyPort = 1080;
        settings.proxyLogin = QStringLiteral("ivan");
        // Cyrillic letters show that protecting and reading back keep characters outside ASCII.
        settings.proxyPassword = QStringLiteral("пароль");
        settings.csvSeparator = QStringLiteral("|");
        settings.templateDialog = true;
        settings.printerDialog = true;
        settings.runTemplateMacro = false;
        settings.mapServices = {2, 4};
        settings.save(path);

        // A second object is used, so the values can only have come through the file.
        Settings loaded;
        loaded.load(path);
        QCOMPARE(loaded.debugLog, true);
        QCOMPARE(loaded.debugLogPath, settings.debugLogPath);
        QCOMPARE(loaded.networkPriority, 4);
        QCOMPARE(loaded.lang, settings.lang);
        QCOMPARE(loaded.fontFamily, settings.fontFamily);
        QCOMPARE(loaded.fontSize, settings.fontSize);
        QCOMPARE(loaded.iconStyle, 2);
        QCOMPARE(loaded.color, settings.color);
        QCOMPARE(loaded.wallpaper, settings.wallpaper);
        QCOMPARE(loaded.density, settings.density);
        QCOMPARE(loaded.blur, settings.blur);
        QCOMPARE(loaded.dateFormat, settings.dateFormat);
        QCOMPARE(loaded.proxyType, 1);
        QCOMPARE(loaded.proxyHost, settings.proxyHost);
        QCOMPARE(loaded.proxyPort, settings.proxyPort);
        QCOMPARE(loaded.proxyLogin, settings.proxyLogin);
        QCOMPARE(loaded.proxyPassword, settings.proxyPassword);
        QCOMPARE(loaded.csvSeparator, settings.csvSeparator);
        QVERIFY(loaded.templateDialog && loaded.printerDialog);
        QVERIFY(!loaded.runTemplateMacro);
        QCOMPARE(loaded.mapServices, settings.mapServices);

        // "log" off is written as an empty text and reads back off.
        loaded.debugLog = false;
        loaded.save(path);
        QCOMPARE(iniValue(path, "log").toString(), QString());
        Settings off;
        off.load(path);
        QVERIFY(!off.debugLog);
    }

    void emptyDateFormatNotWritten()
    {
        TempHome home;
        fakeProtectedStore store;
        const QString path = home.filePath("Veko6_0.ini");
        Settings settings;
        // Saved without loading first, so the date format is still empty. The key has to be left
        // out, not written as an empty text.
        settings.save(path);
        QVERIFY(!QSettings(path, QSettings::IniFormat).contains("DF"));
    }

    // A copy takes over the options, secrets and storages, but not the network priority, the icon
    // size, the dialog sizes or the splitter states.
    void copyLeavesWindowStateAlone()
    {
        Settings source;
        source.fontFamily = QStringLiteral("DejaVu Serif");
        source.networkPriority = 2;
        source.iconSize = QSize(30, 30);
        source.dialogSizes.insert("modalObject", QSize(500, 400));
        source.splitterStates.insert("formSdi_3_split", QByteArray("state"));
        source.storages.append(storageInfo {"cloud", 2, "u", "p", "/f"});
        source.proxyPassword = QStringLiteral("pw");

        // A newly constructed copy starts with defaults for what is not copied: priority 6 instead
        // of the source's 2, and the invalid size -1, -1 that a QSize has when nothing is set.
        Settings copy(source);
        QCOMPARE(copy.fontFamily, source.fontFamily);
        QCOMPARE(copy.proxyPassword, source.proxyPassword);
        QCOMPARE(copy.storages.size(), 1);
        QCOMPARE(copy.networkPriority, 6);
        QCOMPARE(copy.iconSize, QSize(-1, -1));
        QVERIFY(copy.dialogSizes.isEmpty() && copy.splitterStates.isEmpty());

        // Assignment differs from construction in that the target already has values of its own:
        // its priority 3 and its dialog size "kept" must survive.
        Settings assigned;
        assigned.networkPriority = 3;
        assigned.dialogSizes.insert("kept", QSize(1, 1));
        assigned = source;
        QCOMPARE(assigned.fontFamily, source.fontFamily);
        QCOMPARE(assigned.networkPriority, 3);
        QCOMPARE(assigned.dialogSizes.keys(), QStringList({"kept"}));
    }

    void setFontSizeRecomputesIconSize()
    {
        Settings settings;
        // The icon size follows at once, without a load or save in between; a font size written
        // straight to the field would not show that.
        settings.setFontSize(14);
        const int height = Settings::fontHeightFor(settings.fontFamily, 14);
        QCOMPARE(int(settings.fontSize), 14);
        QCOMPARE(settings.iconSize, QSize(height + 6, height + 6));
    }

    void writeAndReadSingleValues()
    {
        TempHome home;
        const QString path = home.filePath("Project/Shop/Veko6_0.ini");
        QVERIFY(QDir().mkpath(home.filePath("Project/Shop")));
        // The bytes start with a zero, so the length is given; without it the array would end
        // before its first byte. The value must come back whole, zero included.
        QVERIFY(Settings::writeIniValue(path, "MSS", QByteArray("\x00\x01|", 3)));
        QCOMPARE(Settings::readIniValue(path, "MSS").toByteArray(), QByteArray("\x00\x01|", 3));
        // This key was never written, so the third argument comes back as the default.
        QCOMPARE(Settings::readIniValue(path, "MSG", "none").toString(), QStringLiteral("none"));
    }

    void writeIniValueReportsUnwritableFile()
    {
        TempHome home;
        const QString blocker = home.filePath("blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A folder below a plain file can never be created.
        QVERIFY(!Settings::writeIniValue(blocker + "/Veko6_0.ini", "DB", "Shop"));
    }

    // Two kinds of failure: the path is itself a folder, or it lies below a plain file, so that
    // its folder cannot be made. save() must report both by returning false.
    void saveReportsWhetherWritten_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("written");
        QTest::newRow("file") << "Veko6_0.ini" << true;
        QTest::newRow("a folder of that name") << "folder" << false;
        QTest::newRow("below a plain file") << "blocker/Veko6_0.ini" << false;
    }
    void saveReportsWhetherWritten()
    {
        QFETCH(QString, where);
        QFETCH(bool, written);
        TempHome home;
        QVERIFY(QDir(home.path()).mkdir("folder"));
        QFile blocker(home.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Settings settings;
        settings.color = QStringLiteral("#112233");
        QCOMPARE(settings.save(home.filePath(where)), written);
        if (written)
            QCOMPARE(iniValue(home.filePath(where), "Color").toString(), QStringLiteral("#112233"));
        // The values stay in force either way.
        QCOMPARE(settings.color, QStringLiteral("#112233"));
    }

    // Off is stored as an empty text and not as "0", the same way as "log" in the round trip
    // above.
    void adminLogStoredLikeDebugLog_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("stored");
        QTest::newRow("on") << true << "1";
        QTest::newRow("off") << false << "";
    }
    void adminLogStoredLikeDebugLog()
    {
        QFETCH(bool, on);
        QFETCH(QString, stored);
        TempHome home;
        const QString path = home.filePath("Veko6_0.ini");
        // The file starts with the opposite of the row's state, so the test passes only if save()
        // really rewrites the value.
        writeIni(path, {{"logUser", on ? "" : "1"}});
        Settings settings;
        settings.load(path);
        settings.adminLogging = on;
        QVERIFY(settings.save(path));
        QCOMPARE(iniValue(path, "logUser").toString(), stored);
        Settings fresh;
        fresh.load(path);
        QCOMPARE(fresh.adminLogging, on);
    }

    // Loading the main file also opens a second one: "DB" names the last project, and its storages
    // come from the ini file in the folder of that name below Project.
    void storageOfLastProjectReadOnLoad()
    {
        TempHome home;
        fakeProtectedStore store;
        QVERIFY(QDir().mkpath(home.filePath("Project/Shop")));
        // The project's file has to be there before load(), which follows "DB" to it straight
        // away. The storage list is kept as compressed JSON.
        writeIni(home.filePath("Project/Shop/Veko6_0.ini"),
                 {{"SF", qCompress(R"({"n":"disk","t":"2","yu":"dXNlcg==","ya":"cHc=","yd":"/veko"})")}});
        writeIni(home.filePath("Veko6_0.ini"), {{"DB", "Shop"}});
        Settings settings;
        settings.load(home.filePath("Veko6_0.ini"));
        QCOMPARE(settings.storages.size(), 1);
        QCOMPARE(settings.storageByName("disk").user, QStringLiteral("user"));
    }

    // Taken as a folder name, ".." would lead from Project back to the home folder, whose ini file
    // is the main one. That file is given a storage list of its own, so following the name would
    // bring up the storage "outside".
    void lastProjectOutsideProjectFolderIgnored()
    {
        TempHome home;
        QVERIFY(QDir().mkpath(home.filePath("Project")));
        writeIni(home.filePath("Veko6_0.ini"),
                 {{"SF", qCompress(R"({"n":"outside","t":"1"})")}, {"DB", ".."}});
        Settings settings;
        settings.load(home.filePath("Veko6_0.ini"));
        // The name itself is still loaded as written; only the reading of storages is left out.
        QCOMPARE(settings.lastProject, QStringLiteral(".."));
        QVERIFY(settings.storages.isEmpty());
    }
};

QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
