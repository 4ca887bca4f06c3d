/*
 * Checks when the program counts as having a display, from the Qt platform plugin name and the X11
 * and Wayland display variables. Each row sets or unsets all three, so the session the tests run
 * in does not affect the result.
 */
#include "platform/programdisplay.h"
#include "tests/support/envvalue.h"

#include <QtTest>

class tst_ProgramDisplay : public QObject
{
    Q_OBJECT
private slots:
    void display_data()
    {
        QTest::addColumn<QByteArray>("platform"); // "-": not set
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("shown");
        QTest::newRow("X11, default plugin") << QByteArray("-") << QByteArray(":0") << QByteArray("-") << true;
        QTest::newRow("Wayland") << QByteArray("wayland") << QByteArray("-") << QByteArray("wayland-0") << true;
        QTest::newRow("xcb plugin") << QByteArray("xcb") << QByteArray(":1") << QByteArray("-") << true;
        QTest::newRow("offscreen with a display") << QByteArray("offscreen") << QByteArray(":0") << QByteArray("-")
                                                  << false;
        // Both displays are set here, yet the plugin name decides: minimal draws on neither.
        QTest::newRow("minimal") << QByteArray("minimal") << QByteArray(":0") << QByteArray("wayland-0") << false;
        QTest::newRow("no display") << QByteArray("-") << QByteArray("-") << QByteArray("-") << false;
        // Set but empty counts the same as not set.
        QTest::newRow("empty display") << QByteArray("xcb") << QByteArray("") << QByteArray("") << false;
    }
    void display()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, shown);
        // Named objects last until the function returns, so all three settings still stand when
        // programHasDisplay() is called.
        const EnvValue plugin("QT_QPA_PLATFORM", platform, platform != "-");
        const EnvValue display("DISPLAY", x11, x11 != "-");
        const EnvValue waylandDisplay("WAYLAND_DISPLAY", wayland, wayland != "-");
        QCOMPARE(programHasDisplay(), shown);
    }
};

// A core application loads no platform plugin, so the rows also run on a machine without a
// display.
QTEST_GUILESS_MAIN(tst_ProgramDisplay)
#include "tst_programdisplay.moc"
