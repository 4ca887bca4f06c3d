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
