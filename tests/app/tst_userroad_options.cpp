// A new user opens the program options and saves them as they are, then
// starts the program again.
#include "app/mainwindow.h"
#include "tests/support/gui/newuserroad.h"

#include <QAction>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolButton>

namespace {
// Tools -> Settings -> the font the dialog names -> Save (or Cancel); the
// font named, empty when the dialog did not come.
QString settingsRoad(NewUserRoad &user, const QString &button)
{
    QAction *settings = menuEntry(user.window->findChild<QToolButton *>(QStringLiteral("toolTools")),
                                  QStringLiteral("Settings"));
    if (!settings)
        return user.failed(QStringLiteral("no Tools -> Settings")), QString();
    QString named;
    user.road.answer(QStringLiteral("modalOptions"), [&named, button](QWidget *dialog) {
        if (auto *font = child<QLineEdit>(dialog, QStringLiteral("editFontName")))
            named = font->text();
        clickButton(dialog, button);
    });
    settings->trigger();
    return user.road.allAnswered() ? named : QString();
}
} // namespace

class tst_UserRoadOptions : public QObject
{
    Q_OBJECT
private slots:
    void savedFontIsTheOneShown();
};

// The font written is the one the dialog names, which this system has; the
// next start names it again.
void tst_UserRoadOptions::savedFontIsTheOneShown()
{
    NewUserRoad user;
    user.start();
    const QString named = settingsRoad(user, QStringLiteral("ctrl_Save"));
    QVERIFY2(!named.isEmpty(), qPrintable(user.report()));
    QVERIFY(QFontDatabase().hasFamily(named));
    QCOMPARE(QSettings(user.fixture.iniPath(), QSettings::IniFormat).value(QStringLiteral("FF")).toString(), named);

    user.quit();
    user.start();
    QCOMPARE(settingsRoad(user, QStringLiteral("ctrl_Cancel")), named);
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

QTEST_MAIN(tst_UserRoadOptions)
#include "tst_userroad_options.moc"
