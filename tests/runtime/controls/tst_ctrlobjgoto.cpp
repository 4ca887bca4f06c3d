/*
 * Checks a field with a button that opens what the field holds: a mail address, web page, file,
 * folder, map or SMS, depending on the kind given to setupActions. A small card window holds the
 * control, clicks go to its button, and the tests read the recorded URLs or the Goto and SMS
 * signals. A target object overrides the tested kinds, programs need a confirmed question, and
 * maps depend on the list of enabled services, which decides between a direct link, a menu and no
 * button.
 */
#include "runtime/controls/ctrlobjgoto.h"
#include "ui_ctrlobjgoto.h"

#include "core/settings.h"
#include "tests/support/fakehost.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/temphome.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// The services of an ini "MT" value, read as the program reads its settings.
QList<int> servicesOf(const QString &mt)
{
    TempHome home;
    const QString path = QDir(qEnvironmentVariable("VEKO_HOME")).filePath(QStringLiteral("test.ini"));
    {
        // The inner block ends the QSettings object before the file is read, as its destructor
        // writes pending values to disk.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("MT"), mt);
    }
    Settings settings;
    settings.load(path);
    return settings.mapServices;
}

// A control on a shown window in the middle of the screen.
struct Card {
    Card(int kind, const QString &value, const QList<int> &services = {})
        : services(services)
    {
        // Leaves room below the button, as Qt moves a popup menu that would run off the screen,
        // and a test compares the menu's exact place.
        window.setGeometry(200, 200, 300, 60);
        // Hands over the address of the member, not of the parameter with the same name, which
        // ends with the constructor.
        control = new ctrlObjGoto(&window, 7, &this->services);
        control->setGeometry(0, 0, 300, 34);
        // Kind 0 stands for a control on which setupActions was never called.
        if (kind)
            control->setupActions(kind);
        control->ui->lineEdit->setText(value);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QPushButton *button() { return control->findChild<QPushButton *>(); }
    void click() { QTest::mouseClick(button(), Qt::LeftButton); }
    // Lists the ids in menu order. The visible flag belongs to the action, so entries of disabled
    // services are left out though they are still in the menu.
    QList<int> visibleServices()
    {
        QList<int> shown;
        for (QAction *action : control->mapMenu->actions()) {
            if (action->isVisible())
                shown << action->data().toInt();
        }
        return shown;
    }

    // Declared before the window, so it is destroyed after the window and the control in it, which
    // was given a pointer to this list.
    QList<int> services;
    QWidget window;
    ctrlObjGoto *control = nullptr;
};

} // namespace

class tst_ctrlObjGoto : public QObject
{
    Q_OBJECT
private slots:
    // The button follows the text in both directions, also after the card has been built.
    void emptyValueDisablesTheButton()
    {
        Card card(3, QString());
        QVERIFY(!card.button()->isEnabled());
        card.control->ui->lineEdit->setText(QStringLiteral("a@b.org"));
        QVERIFY(card.button()->isEnabled());
        card.control->ui->lineEdit->clear();
        QVERIFY(!card.button()->isEnabled());
    }

    void linkKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("url"); // empty: nothing is opened
        QTest::addColumn<QString>("description");

        // Blanks around the address are dropped before the link is made.
        QTest::newRow("e-mail") << 3 << " a@b.org " << "mailto:a@b.org" << "email";
        QTest::newRow("web, %26 as &") << 4 << "example.org/?a=1%26b=2" << "http://example.org/?a=1&b=2" << "web";
        QTest::newRow("web, https kept") << 4 << "https://example.org/x" << "https://example.org/x" << "web";
        // Read as a URL, "localhost:" would look like a scheme; here it must be taken as a host
        // with a port.
        QTest::newRow("web, host and port") << 4 << "localhost:8080/x" << "http://localhost:8080/x" << "web";
        // A web value may open http and https pages only; this row and the next two name other
        // schemes and must open nothing.
        QTest::newRow("web, a file") << 4 << "file:///etc/passwd" << "" << "web";
        QTest::newRow("web, script") << 4 << "javascript:x" << "" << "web";
        QTest::newRow("web, mail") << 4 << "mailto:a@b.org" << "" << "web";
        QTest::newRow("network file") << 9 << "\\\\host\\share\\d.pdf" << "smb://host/share/d.pdf" << "file";
        QTest::newRow("network folder") << 5 << "\\\\host\\share" << "smb://host/share" << "dir";
        QTest::newRow("absolute folder") << 5 << "/srv/a b" << "file:///srv/a b" << "dir";
        // This kind sends a signal instead, so no URL may be recorded.
        QTest::newRow("sms kind opens no link") << 11 << "+100" << "" << "sms";
    }
    void linkKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, url);
        QFETCH(QString, description);
        UrlRecorder recorder;
        Card card(kind, value);
        // The description comes from the kind, so it is there even for a value that opens nothing.
        QCOMPARE(card.button()->accessibleDescription(), description);
        card.click();
        if (url.isEmpty()) {
            QVERIFY(recorder.urls.isEmpty());
        } else {
            QCOMPARE(recorder.urls.size(), 1);
            // toString shows blanks decoded, which is why the folder row expects "/srv/a b" and
            // not "%20".
            QCOMPARE(recorder.urls.at(0).toString(), url);
        }
    }

    void networkShareBecomesSmb()
    {
        // "\\host\share\x" names the host and share, not a local path.
        UrlRecorder recorder;
        Card card(9, QStringLiteral("\\\\host\\share\\sub dir\\d#1.pdf"));
        card.click();
        QCOMPARE(recorder.urls.size(), 1);
        const QUrl url = recorder.urls.at(0);
        QCOMPARE(url.scheme(), QStringLiteral("smb"));
        QCOMPARE(url.host(), QStringLiteral("host"));
        QCOMPARE(url.path(), QStringLiteral("/share/sub dir/d#1.pdf"));
        // The # is part of the file name. Parsing the joined text as a URL would cut it there and
        // leave "1.pdf" as a fragment.
        QVERIFY(url.fragment().isEmpty());
    }

    void localFileKeepsItsExactPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("blank and hash") << "x y#1";
        // In a parsed URL the ? would start a query and "%20" would turn into a blank; as a file
        // name both must survive unchanged.
        QTest::newRow("question mark and percent") << "a?b%20c";
    }
    void localFileKeepsItsExactPath()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QFile file(path);
        // Creates an empty file, so the link points to something that exists.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        UrlRecorder recorder;
        Card card(9, path);
        card.click();
        QCOMPARE(recorder.urls.size(), 1);
        QVERIFY(recorder.urls.at(0).isLocalFile());
        QCOMPARE(recorder.urls.at(0).toLocalFile(), path);
    }

    // A program named by a file or folder value opens only after the
    // question; without a host to ask it never opens.
    void programLinksAskFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value"); // %1 is a folder holding tool.jar, run.py and d.pdf
        QTest::addColumn<bool>("asks");
        QTest::newRow("java archive") << 9 << "%1/tool.jar" << true;
        // The file's type decides, not the kind: a script given as a folder value asks too.
        QTest::newRow("python, as a folder value") << 5 << "%1/run.py" << true;
        // This file does not exist, so the name alone has to be enough to ask.
        QTest::newRow("program on a share") << 9 << "\\\\host\\share\\setup.exe" << true;
        QTest::newRow("document") << 9 << "%1/d.pdf" << false;
        QTest::newRow("folder") << 5 << "%1" << false;
    }
    void programLinksAskFirst()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(bool, asks);
        QTemporaryDir folder;
        QVERIFY(writeTree(folder.path(), {{"tool.jar", "PK"}, {"run.py", "print(1)"}, {"d.pdf", "%PDF-1.4"}}));
        // The share row has no %1, and arg would print a warning for it.
        if (value.contains("%1"))
            value = value.arg(folder.path());
        UrlRecorder recorder;
        FakeHost host;
        Card card(kind, value);
        card.control->host = &host;
        // The first click is refused, to show that asking alone does not open the program.
        host.questionAnswer = false;
        card.click();
        QCOMPARE(host.questionsAsked, asks ? 1 : 0);
        // A refused program leaves no URL, while a document or folder opens at once without a
        // question.
        QCOMPARE(recorder.urls.size(), asks ? 0 : 1);
        if (!asks)
            return;
        // The question offers "no" as its default, so confirming without reading does not start
        // the program.
        QCOMPARE(host.questionDefaults, QList<bool>{false});
        host.questionAnswer = true;
        card.click();
        QCOMPARE(recorder.urls.size(), 1);
        card.control->host = nullptr;
        card.click();
        // Still the one URL from the accepted click: with no host the answer cannot be asked for,
        // and the click opens nothing.
        QCOMPARE(recorder.urls.size(), 1);
    }

    void relativeLinkOpensBelowTheProgramFolder()
    {
        TempHome home;
        UrlRecorder recorder;
        Card card(9, QStringLiteral("..\\docs\\a.pdf"));
        card.click();
        QCOMPARE(recorder.urls.size(), 1);
        // The leading ".." stands for the program folder itself, so "..\docs\a.pdf" is docs/a.pdf
        // inside it, not beside it.
        QCOMPARE(recorder.urls.at(0).toLocalFile(), qEnvironmentVariable("VEKO_HOME") + QStringLiteral("/docs/a.pdf"));
    }

    void targetGoesToTheObjectWhateverTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("none") << 0;
        QTest::newRow("web") << 4;
        QTest::newRow("sms") << 11;
    }
    void targetGoesToTheObjectWhateverTheKind()
    {
        QFETCH(int, kind);
        UrlRecorder recorder;
        Card card(kind, QStringLiteral("example.org"));
        // Set after the kind, and it takes over the click: the web row opens no page and the SMS
        // row sends no SMS.
        card.control->setTarget(42);
        QCOMPARE(card.button()->objectName(), QStringLiteral("goto_Obj"));
        QSignalSpy gotos(card.control, &ctrlObjGoto::Goto);
        QSignalSpy sms(card.control, &ctrlObjGoto::SMS);
        card.click();
        QCOMPARE(gotos.size(), 1);
        // First the control's own id, 7 from the card, then the target, 42.
        QCOMPARE(gotos.at(0).at(0).toInt(), 7);
        QCOMPARE(gotos.at(0).at(1).toInt(), 42);
        QVERIFY(sms.isEmpty());
        QVERIFY(recorder.urls.isEmpty());
    }

    void smsCarriesTheUnchangedText()
    {
        Card card(11, QStringLiteral("  +49 170 1234 "));
        QSignalSpy sms(card.control, &ctrlObjGoto::SMS);
        card.click();
        QCOMPARE(sms.size(), 1);
        QCOMPARE(sms.at(0).at(0).toInt(), 7);
        // Unlike a mail address, the number keeps its outer blanks; whoever receives the signal
        // gets the raw text.
        QCOMPARE(sms.at(0).at(1).toString(), QStringLiteral("  +49 170 1234 "));
    }

    void oneServiceOpensItsMap_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fixed"); // the query item beside the address
        QTest::newRow("Google") << 1 << "www.google.com" << "/maps" << "q" << "ie=UTF8";
        QTest::newRow("Bing") << 2 << "www.bing.com" << "/maps/" << "where1" << "v=2";
        QTest::newRow("MapQuest") << 4 << "www.mapquest.com" << "/" << "q" << "";
        QTest::newRow("Yandex") << 5 << "maps.yandex.ru" << "/" << "text" << "l=map";
    }
    void oneServiceOpensItsMap()
    {
        QFETCH(int, service);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, fixed);
        UrlRecorder recorder;
        // Full of characters with a meaning in URLs: & would end the query item, # would start a
        // fragment, and = and % would be misread unless encoded.
        const QString address = QStringLiteral("Main St & 5th #2 = 100%");
        // With a single service enabled, the click opens its map at once, without a menu.
        Card card(7, address, {service});
        QCOMPARE(card.button()->accessibleDescription(), QStringLiteral("map"));
        card.click();
        QCOMPARE(recorder.urls.size(), 1);
        const QUrl url = recorder.urls.at(0);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), host);
        QCOMPARE(url.path(), path);
        QVERIFY(url.fragment().isEmpty());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(key, QUrl::FullyDecoded), address);
        // The count shows that the & in the address did not split off another item: just the
        // address, plus the fixed item where the service has one.
        QCOMPARE(query.queryItems().size(), fixed.isEmpty() ? 1 : 2);
        if (!fixed.isEmpty()) {
            const QStringList pair = fixed.split('=');
            QCOMPARE(query.queryItemValue(pair.at(0)), pair.at(1));
        }
    }

    void menuShowsTheEnabledServicesUnderTheButton()
    {
        UrlRecorder recorder;
        const QList<int> services = servicesOf(QStringLiteral("2;5"));
        QCOMPARE(services, (QList<int>{2, 5}));
        Card card(7, QStringLiteral("Main St"), services);
        QVERIFY(card.control->mapMenu);
        card.click();
        // With two services the click only opens the menu; a map follows when an entry is chosen.
        QVERIFY(recorder.urls.isEmpty());
        // Polled, as the menu may appear only after the click has returned.
        QTRY_VERIFY(card.control->mapMenu->isVisible());
        QCOMPARE(card.visibleServices(), (QList<int>{2, 5}));
        // A popup's geometry is in screen coordinates, so the button's corner is mapped to them
        // before the two are compared.
        const QRect button(card.button()->mapToGlobal(QPoint(0, 0)), card.button()->size());
        const QRect menu = card.control->mapMenu->geometry();
        QCOMPARE(menu.right(), button.right());
        // QRect::bottom is the last row inside the rectangle: a button from 200 with height 34
        // ends at 233, and the menu starts at 234.
        QCOMPARE(menu.top(), button.bottom() + 1);

        // Choosing an entry opens that service's map.
        QAction *yandex = card.control->mapMenu->actions().at(3);
        // Index 3 counts hidden entries too. The menu's order is 2, 1, 4, 5, so service 5 stays
        // fourth although only 2 and 5 are shown.
        QCOMPARE(yandex->data().toInt(), 5);
        yandex->trigger();
        QCOMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.at(0).host(), QStringLiteral("maps.yandex.ru"));
    }

    void menuListsServicesInItsOrder()
    {
        Card card(7, QStringLiteral("Main St"), {5, 4, 1, 2});
        card.click();
        QTRY_VERIFY(card.control->mapMenu->isVisible());
        // The order of the setting, 5, 4, 1, 2, has no effect; the menu keeps its own.
        QCOMPARE(card.visibleServices(), (QList<int>{2, 1, 4, 5}));
    }

    void rightClickShowsTheMenu()
    {
        UrlRecorder recorder;
        Card card(7, QStringLiteral("Main St"), {1, 2});
        // Carries the position twice, inside the button and on the screen, as a real right click
        // would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), card.button()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(card.button(), &event);
        QTRY_VERIFY(card.control->mapMenu->isVisible());
        QCOMPARE(card.visibleServices(), (QList<int>{2, 1}));
        QVERIFY(recorder.urls.isEmpty());
    }

    void noServiceHidesTheButton()
    {
        // An empty setting means no service, not a default one; the button is then hidden and no
        // menu is built.
        const QList<int> services = servicesOf(QString());
        QVERIFY(services.isEmpty());
        Card card(7, QStringLiteral("Main St"), services);
        QVERIFY(card.button()->isHidden());
        QVERIFY(!card.control->mapMenu);
    }

    void unknownServiceDoesNothing()
    {
        UrlRecorder recorder;
        Card card(7, QStringLiteral("Main St"), {1, 2});
        QAction *unknown = card.control->mapMenu->addAction(QStringLiteral("?"));
        // The handler goes by the number in the entry's data. No map belongs to 3, so mapUrl gives
        // an invalid URL and the click must end there.
        unknown->setData(3);
        unknown->trigger();
        QVERIFY(recorder.urls.isEmpty());
        QVERIFY(!ctrlObjGoto::mapUrl(3, QStringLiteral("x")).isValid());
    }
};

QTEST_MAIN(tst_ctrlObjGoto)
#include "tst_ctrlobjgoto.moc"
