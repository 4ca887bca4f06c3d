// The kit's temporary homes leave nothing behind, even when Qt writes its own
// user settings (custom colours, file dialog state) after a home went.
#include "tests/support/envvalue.h"
#include "tests/support/tempenvfolder.h"

#include <QFileInfo>
#include <QSettings>
#include <QtTest>

class tst_TempEnvFolder : public QObject
{
    Q_OBJECT
private slots:
    void qtSettingsStayOutOfAGoneHome_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("home") << QByteArray("HOME");
        QTest::newRow("config home") << QByteArray("XDG_CONFIG_HOME");
    }
    // Qt takes its user settings folder at the first use of the run; in a
    // test that is inside a temporary home.
    void qtSettingsStayOutOfAGoneHome()
    {
        QFETCH(QByteArray, variable);
        QString gone;
        {
            EnvValue config("XDG_CONFIG_HOME", QByteArray(), false);
            TempEnvFolder home(variable.constData());
            QVERIFY(home.isValid());
            gone = home.path();
            QSettings(QSettings::UserScope, QStringLiteral("QtProject")).setValue(QStringLiteral("Qt/x"), 1);
        }
        QVERIFY(!QFileInfo::exists(gone));
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).setValue(QStringLiteral("Qt/x"), 2);
        QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
    }
};

QTEST_GUILESS_MAIN(tst_TempEnvFolder)
#include "tst_tempenvfolder.moc"
