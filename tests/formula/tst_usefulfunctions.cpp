#include "formulaenv.h"

#include "formula/painteater.h"
#include "formula/wheeleater.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

class tst_UsefulFunctions : public QObject
{
    Q_OBJECT
private slots:
    void formatFromLocale_data();
    void formatFromLocale();
    void constructedFromDefaultLocale_data();
    void constructedFromDefaultLocale();
    void initialMembers();
    void metricsLiveInPrefs();
    void scramblerKey_data();
    void scramblerKey();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scramblerKnownAnswer();
    void scramblerChecksumIsX25();
    void scramblerRefusals_data();
    void scramblerRefusals();
    void scramblerWithoutKey();
    void wheelGuard();
    void paintGuard();
    void randomInt();
};

void tst_UsefulFunctions::formatFromLocale_data()
{
    QTest::addColumn<QString>("localeFormat");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("dayMonth");

    QTest::newRow("d/M/yy") << "d/M/yy" << "dd/MM/yyyy" << "/" << "dd/MM";
    QTest::newRow("M/d/yy") << "M/d/yy" << "MM/dd/yyyy" << "/" << "MM/dd";
    QTest::newRow("year first") << "yyyy-MM-dd" << "yyyy-MM-dd" << "-" << "MM-dd";
    QTest::newRow("single day") << "d.MM.yyyy" << "dd.MM.yyyy" << "." << "dd.MM";
    QTest::newRow("weekday removed") << "ddd d.M.yy" << "dd.MM.yyyy" << "." << "dd.MM";
    QTest::newRow("month names only") << "dddd, d MMMM yyyy" << "dd.MM.yyyy" << "." << "dd.MM";
    QTest::newRow("no day or month") << "yyyy" << "dd.MM.yyyy" << "." << "dd.MM";
    QTest::newRow("capital year kept") << "dd.MM.YYYY" << "dd.MM.YYYY" << "." << "dd.MM.YYYY";
    QTest::newRow("unknown separator") << "dd'MM'yyyy" << "dd'MM'yyyy" << "." << "dd'MM'";
    QTest::newRow("no separator") << "ddMMyy" << "ddMMyyyy" << "." << "ddMM";
}

void tst_UsefulFunctions::formatFromLocale()
{
    QFETCH(QString, localeFormat);
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QFETCH(QString, dayMonth);
    const QString derived = usefulFunctions::dateFormatFromLocale(localeFormat);
    QCOMPARE(derived, format);
    QCOMPARE(usefulFunctions::separatorOfFormat(derived), separator);
    QCOMPARE(usefulFunctions::dayMonthOfFormat(derived), dayMonth);
}

void tst_UsefulFunctions::constructedFromDefaultLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("formulaFormat");
    QTest::addColumn<QString>("dayMonth");
    QTest::newRow("Russia") << QLocale(QLocale::Russian, QLocale::Russia) << "dd.MM.yyyy"
                            << "dd.MM.yyyy" << "dd.MM";
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << "MM/dd/yyyy" << "MM\\dd\\yyyy" << "MM/dd";
    QTest::newRow("Sweden") << QLocale(QLocale::Swedish, QLocale::Sweden) << "yyyy-MM-dd"
                            << "yyyy-MM-dd" << "MM-dd";
}

void tst_UsefulFunctions::constructedFromDefaultLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QFETCH(QString, formulaFormat);
    QFETCH(QString, dayMonth);
    FormulaEnv env(locale);
    QCOMPARE(uiPrefs::dateFormat, format);
    QCOMPARE(env.uf()->dateFormat(), format);
    QCOMPARE(env.uf()->formulaDateFormat(), formulaFormat);
    QCOMPARE(env.uf()->dayMonthFormat(), dayMonth);
}

void tst_UsefulFunctions::initialMembers()
{
    uiPrefs::fontSize = 0;
    uiPrefs::density = 0;
    uiPrefs::rowHeight = 0;
    {
        FormulaEnv env;
        usefulFunctions *uf = env.uf();
        QCOMPARE(usefulFunctions::instance(), uf);
        QCOMPARE(int(uf->fontSize()), 10);
        QCOMPARE(uf->rowHeight(), 10);
        QCOMPARE(uf->density(), 2);
        QCOMPARE(uf->mainWindowMaximized, 0);
        QVERIFY(!uf->iconSize().isValid());
        QCOMPARE(uf->toolButtonStyle(), int(Qt::ToolButtonIconOnly));
        QCOMPARE(int(uf->udpChunkSize()), 1000);
        QVERIFY(!uf->scrambler.hasKey());
        QVERIFY(uf->storedKeyText.isEmpty());
        QCOMPARE(uf->dateSeparators, QStringList({"", "-", "/", ".", ",", " "}));
        QCOMPARE(uf->timeSeparators, QStringList({":", " "}));
        QCOMPARE(uf->dateFormatsDMY.first(), QString("dd%1MM%1yy"));
        QCOMPARE(uf->dateFormatsYMD.size(), 8);
        QVERIFY(uf->wheelGuard && uf->wheelGuard->parent() == uf);
        QVERIFY(uf->paintGuard && uf->paintGuard->parent() == uf);
    }
    QCOMPARE(usefulFunctions::instance(), nullptr);
}

void tst_UsefulFunctions::metricsLiveInPrefs()
{
    FormulaEnv env;
    usefulFunctions *uf = env.uf();
    uiPrefs::density = 5;
    uiPrefs::styleSheet = "QWidget {}";
    QCOMPARE(uf->density(), 5);
    QCOMPARE(uf->styleSheet(), QString("QWidget {}"));
    uf->setRowHeight(24);
    uf->setUdpChunkSize(1200);
    uf->setIconSize(QSize(22, 22));
    QCOMPARE(uiPrefs::rowHeight, 24);
    QCOMPARE(int(uiPrefs::datagramChunk), 1200);
    QCOMPARE(uiPrefs::iconSize, QSize(22, 22));
    uiPrefs::styleSheet.clear();
}

void tst_UsefulFunctions::scramblerKey_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<quint64>("key");
    QTest::newRow("empty") << "" << true << false << quint64(0);
    QTest::newRow("decimal") << "1234567890123" << true << true << quint64(1234567890123ULL);
    QTest::newRow("hexadecimal") << "0xA1B2C3D4E5F60718" << true << true
                                 << quint64(0xA1B2C3D4E5F60718ULL);
    QTest::newRow("not a number") << "secret" << false << false << quint64(0);
    QTest::newRow("negative") << "-5" << false << false << quint64(0);
}

void tst_UsefulFunctions::scramblerKey()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    QFETCH(bool, keyed);
    QFETCH(quint64, key);
    FormulaEnv env;
    QCOMPARE(env.uf()->setScramblerKey(setting), accepted);
    QCOMPARE(env.uf()->scrambler.hasKey(), keyed);
    QCOMPARE(env.uf()->scrambler.key(), key);
}

namespace {
const quint64 testKey = 0x0102030405060708ULL;

QString longText()
{
    QString text;
    for (int i = 0; text.size() < 10240; ++i)
        text += QStringLiteral("Zeile %1: äöü ß € %2\n").arg(i).arg(i * 7919 % 1000);
    return text.left(10240);
}
} // namespace

void tst_UsefulFunctions::scramblerRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("protection");
    const QList<QPair<const char *, QString>> texts {
        {"empty", QString()}, {"short", QStringLiteral("relay.example")}, {"10 KB", longText()}};
    const char *compressions[] = {"auto", "always", "never"};
    const char *protections[] = {"none", "checksum", "sha1"};
    for (const auto &text : texts) {
        for (int c = 0; c < 3; ++c) {
            for (int p = 0; p < 3; ++p)
                QTest::addRow("%s %s %s", text.first, compressions[c], protections[p]) << text.second << c << p;
        }
    }
}

void tst_UsefulFunctions::scramblerRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, compression);
    QFETCH(int, protection);
    StringScrambler scrambler(testKey);
    scrambler.setCompressionMode(StringScrambler::CompressionMode(compression));
    scrambler.setIntegrityProtectionMode(StringScrambler::IntegrityProtectionMode(protection));
    const QString cipher = scrambler.encryptToString(text);
    QCOMPARE(scrambler.lastError(), StringScrambler::ErrorNoError);
    const QByteArray bytes = QByteArray::fromBase64(cipher.toLatin1());
    QCOMPARE(int(bytes.at(0)), 3);
    const bool compressed = bytes.at(1) & 1;
    if (compression == StringScrambler::CompressionAlways)
        QVERIFY(compressed);
    else if (compression == StringScrambler::CompressionNever || text.isEmpty())
        QVERIFY(!compressed);
    else if (text.size() > 1000)
        QVERIFY(compressed); // the repetitive long text gets shorter
    QCOMPARE(int(bytes.at(1) & 6), protection == 0 ? 0 : (protection == 1 ? 2 : 4));
    // A second scrambler with the same key reads it.
    StringScrambler reader(testKey);
    QCOMPARE(reader.decryptToString(cipher), text);
    QCOMPARE(reader.lastError(), StringScrambler::ErrorNoError);
}

// Key 0x0102030405060708 gives the key parts 08 07 06 05 04 03 02 01. "Hi" is
// 48 69, uncompressed; its CRC is 7926, so the plain block is 2A 79 26 48 69
// with the random byte 2A. Chained: 2A^08=22, 79^07^22=5C, 26^06^5C=7C,
// 48^05^7C=31, 69^04^31=5C; after version 03 and flags 02 (checksum).
void tst_UsefulFunctions::scramblerKnownAnswer()
{
    StringScrambler scrambler(testKey);
    scrambler.setCompressionMode(StringScrambler::CompressionNever);
    scrambler.setRandomSource([] { return quint32(0x7F00012A); });
    QCOMPARE(scrambler.encryptToBytes("Hi").toHex(), QByteArray("0302225c7c315c"));
    QCOMPARE(scrambler.encryptToString(QStringLiteral("Hi")), QStringLiteral("AwIiXHwxXA=="));
    QCOMPARE(StringScrambler(testKey).decryptToString(QStringLiteral("AwIiXHwxXA==")), QStringLiteral("Hi"));
}

void tst_UsefulFunctions::scramblerChecksumIsX25()
{
    QCOMPARE(StringScrambler::checksum("123456789"), quint16(0x906E));
    QCOMPARE(StringScrambler::checksum("Hi"), quint16(0x7926));
}

void tst_UsefulFunctions::scramblerRefusals_data()
{
    QTest::addColumn<int>("protection");
    QTest::addColumn<int>("position");
    QTest::addColumn<char>("replacement");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("warning");
    QTest::newRow("version 2") << 1 << 0 << char(2) << int(StringScrambler::ErrorUnknownVersion)
                               << QByteArray("Invalid version or not a cyphertext.");
    QTest::newRow("checksum, text byte changed") << 1 << 8 << char(0) << int(StringScrambler::ErrorIntegrityFailed)
                                                 << QByteArray();
    QTest::newRow("checksum, stored sum changed") << 1 << 3 << char(0) << int(StringScrambler::ErrorIntegrityFailed)
                                                  << QByteArray();
    QTest::newRow("sha1, text byte changed") << 2 << 30 << char(0) << int(StringScrambler::ErrorIntegrityFailed)
                                             << QByteArray();
    QTest::newRow("sha1, stored hash changed") << 2 << 10 << char(0) << int(StringScrambler::ErrorIntegrityFailed)
                                               << QByteArray();
    // Too short to hold a cipher at all: not an empty text read correctly.
    QTest::newRow("two bytes") << 1 << -1 << char(0) << int(StringScrambler::ErrorUnknownVersion)
                               << QByteArray("Invalid version or not a cyphertext.");
}

void tst_UsefulFunctions::scramblerRefusals()
{
    QFETCH(int, protection);
    QFETCH(int, position);
    QFETCH(char, replacement);
    QFETCH(int, error);
    QFETCH(QByteArray, warning);
    StringScrambler scrambler(testKey);
    scrambler.setCompressionMode(StringScrambler::CompressionNever);
    scrambler.setIntegrityProtectionMode(StringScrambler::IntegrityProtectionMode(protection));
    QByteArray cipher = scrambler.encryptToBytes("relay-one.example.org");
    QVERIFY(cipher.size() > position + 1);
    if (position < 0) {
        cipher = cipher.left(2);
    } else {
        // One byte changed: XOR with a non-zero value, or the version set.
        cipher[position] = position == 0 ? replacement : char(cipher.at(position) ^ 0x10);
    }
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
    QVERIFY(scrambler.decryptToBytes(cipher).isEmpty());
    QCOMPARE(int(scrambler.lastError()), error);
}

void tst_UsefulFunctions::scramblerWithoutKey()
{
    StringScrambler scrambler;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(scrambler.encryptToString(QStringLiteral("relay.example")).isEmpty());
    QCOMPARE(scrambler.lastError(), StringScrambler::ErrorNoKeySet);
    const QByteArray cipher = StringScrambler(testKey).encryptToBytes("relay.example");
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(scrambler.decryptToBytes(cipher).isEmpty());
    QCOMPARE(scrambler.lastError(), StringScrambler::ErrorNoKeySet);
}

static void turnWheel(QWidget *widget)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void tst_UsefulFunctions::wheelGuard()
{
    FormulaEnv env;
    QComboBox open, guarded;
    for (QComboBox *box : {&open, &guarded}) {
        box->addItems({"a", "b", "c"});
        box->show();
    }
    guarded.installEventFilter(env.uf()->wheelGuard);
    turnWheel(&open);
    turnWheel(&guarded);
    QCOMPARE(open.currentIndex(), 1); // the wheel does reach an unguarded box
    QCOMPARE(guarded.currentIndex(), 0);
}

void tst_UsefulFunctions::paintGuard()
{
    FormulaEnv env;
    const QString full = "A rather long title of the first tab page";
    QTabWidget tabs;
    tabs.addTab(new QWidget, full);
    tabs.addTab(new QWidget, "Plain");
    tabs.tabBar()->setTabData(0, full);
    tabs.installEventFilter(env.uf()->paintGuard);
    tabs.resize(400, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    const QString shown = tabs.tabText(0);
    QVERIFY(shown.size() < full.size());
    QVERIFY(shown.isEmpty() || shown.endsWith(QChar(0x2026)));
    QCOMPARE(tabs.tabText(1), QString("Plain")); // no full text stored: left alone
    QCOMPARE(tabs.tabBar()->tabData(0).toString(), full);

    // A tab too narrow for anything but the ellipsis shows nothing.
    uiPrefs::density = 1000;
    tabs.resize(410, 300);
    QTRY_COMPARE(tabs.tabText(0), QString());
    uiPrefs::density = 2;
}

void tst_UsefulFunctions::randomInt()
{
    QCOMPARE(usefulFunctions::randomInt(7, 7), 7);
    QSet<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int value = usefulFunctions::randomInt(3, 1);
        QVERIFY(value >= 1 && value <= 3);
        seen.insert(value);
    }
    QCOMPARE(seen.size(), 3);
}

QTEST_MAIN(tst_UsefulFunctions)
#include "tst_usefulfunctions.moc"
