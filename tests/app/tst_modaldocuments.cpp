#include "app/modaldocuments.h"

#include "core/enums.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "tests/support/gui/dialogfixture.h"
#include "widgets/panelprogress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString serverTime = QStringLiteral("20240101120000");

QDateTime serverDateTime()
{
    return QDateTime::fromString(serverTime, QStringLiteral("yyyyMMddHHmmss"));
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// The chooser of object 5 "Clients" over the fixture's window; its template
// folder is "Clients" in the project folder.
struct Chooser {
    Chooser()
    {
        f.host.objects.insert(5, &clients);
        project = QDir(f.host.projectDir(f.host.project, false));
    }

    modalDocuments &make(omForm *form = nullptr) { return show(new modalDocuments(&f.host, &clients, form)); }
    modalDocuments &show(modalDocuments *made)
    {
        dialog.reset(made);
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(made);
        return *dialog;
    }

    // A template file under the project folder, with the server's time
    // moved by `offset` seconds.
    bool touch(const QString &relative, qint64 offset = 0)
    {
        const QString path = project.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("template") != 8)
            return false;
        file.close();
        return usefulFunctions::setFileTime(path, serverDateTime().addSecs(offset));
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(project.filePath(relative)); }

    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listDocuments")); }
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }
    // Each item's text, "(grey)" added to the unusable ones.
    QStringList items() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row) {
            const QListWidgetItem *item = list()->item(row);
            texts << item->text() + (item->foreground().color() == QColor(Qt::gray) ? " (grey)" : "");
        }
        return texts;
    }
    QListWidgetItem *item(const QString &text) const
    {
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void select(const QString &text) const
    {
        if (QListWidgetItem *chosen = item(text))
            chosen->setSelected(true);
    }

    DialogFixture f;
    omObject clients{5, QStringLiteral("Clients")};
    QDir project;
    std::unique_ptr<modalDocuments> dialog;
    bool exposed = false;
};

} // namespace

class tst_modalDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void localListing();
    void buttonsFollowTheSelection();
    void localFolders_data();
    void localFolders();
    void chosenTemplateNamed_data();
    void chosenTemplateNamed();
    void greyTemplateMakesNothing();
    void templateDialogSetting_data();
    void templateDialogSetting();
    void showingStartsAtRememberedSize();
    void formTemplates();
    void formWithoutObject();
    void remoteAnswers_data();
    void remoteAnswers();
    void cacheCleanUp_data();
    void cacheCleanUp();
    void cacheFollowsNoLinks();
    void answersThatDeleteNothing_data();
    void answersThatDeleteNothing();
    void waitingOverlay();
};

void tst_modalDocuments::localListing()
{
    Chooser c;
    c.f.host.wordMajor = 16;
    for (const char *name : {"Clients/Letter.ott", "Clients/Invoice.dotx", "Clients/a.b.dotx", "Clients/notes.txt",
                             "Clients/Sub/Report.dotx"})
        QVERIFY(c.touch(QLatin1String(name)));
    modalDocuments &dialog = c.make();
    dialog.fillTemplates();
    // In plain character order of the file names; sub-folders are not listed.
    QCOMPARE(c.items(), (QStringList{"Invoice", "Letter (grey)", "a.b"}));
    QCOMPARE(c.item("Invoice")->data(Qt::UserRole).toString(), c.project.absoluteFilePath("Clients/Invoice.dotx"));
    const QIcon writer(Str::templateIcon("ott", false));
    QVERIFY(!writer.isNull());
    QCOMPARE(iconImage(c.item("Letter")->icon()), iconImage(writer));
    QCOMPARE(iconImage(c.item("Invoice")->icon()), iconImage(QIcon(Str::templateIcon("dotx", false))));

    // With the suite found the Writer template turns usable, with LibreOffice's icon.
    c.f.host.officeSuite = true;
    c.f.host.libreOffice = true;
    dialog.fillTemplates();
    QCOMPARE(c.items(), (QStringList{"Invoice", "Letter", "a.b"}));
    QCOMPARE(iconImage(c.item("Letter")->icon()), iconImage(QIcon(Str::templateIcon("ott", true))));
    QVERIFY(iconImage(QIcon(Str::templateIcon("ott", true))) != iconImage(writer));
}

void tst_modalDocuments::buttonsFollowTheSelection()
{
    Chooser c;
    c.f.host.wordMajor = 16;
    c.f.host.outlookMajor = 16;
    for (const char *name : {"Clients/Letter.ott", "Clients/Invoice.dotx", "Clients/Mail.oft"})
        QVERIFY(c.touch(QLatin1String(name)));
    modalDocuments &dialog = c.make();
    dialog.fillTemplates();
    QVERIFY(!c.button("ctrl_Ok")->isEnabled());
    QVERIFY(!c.button("ctrl_PrintSend")->isEnabled());

    c.select("Mail");
    QVERIFY(c.button("ctrl_Ok")->isEnabled());
    QCOMPARE(c.button("ctrl_PrintSend")->text(), QStringLiteral("Send"));
    c.select("Invoice");
    QVERIFY(c.button("ctrl_PrintSend")->isEnabled());
    QCOMPARE(c.button("ctrl_PrintSend")->text(), QStringLiteral("Print"));
    c.select("Letter");
    QVERIFY(!c.button("ctrl_Ok")->isEnabled());
    QVERIFY(!c.button("ctrl_PrintSend")->isEnabled());
}

void tst_modalDocuments::localFolders_data()
{
    QTest::addColumn<QString>("subDir");
    QTest::addColumn<QString>("setUp"); // "link": the template folder is a link to a folder elsewhere
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("folder itself") << "" << "" << QStringList{"Invoice"};
    QTest::newRow("sub-folder") << "Sub" << "" << QStringList{"Report"};
    QTest::newRow("missing sub-folder") << "None" << "" << QStringList{};
    QTest::newRow("climbing out") << "../Orders" << "" << QStringList{};
    QTest::newRow("parent") << ".." << "" << QStringList{};
    QTest::newRow("template folder missing") << "" << "missing" << QStringList{};
    QTest::newRow("template folder a link") << "" << "link" << QStringList{};
}

void tst_modalDocuments::localFolders()
{
    QFETCH(QString, subDir);
    QFETCH(QString, setUp);
    QFETCH(QStringList, listed);
    Chooser c;
    c.f.host.wordMajor = 16;
    QVERIFY(c.touch("Orders/Other.dotx"));
    if (setUp == QLatin1String("link")) {
        QVERIFY(QFile::link(c.project.absoluteFilePath("Orders"), c.project.filePath("Clients")));
    } else if (setUp.isEmpty()) {
        QVERIFY(c.touch("Clients/Invoice.dotx"));
        QVERIFY(c.touch("Clients/Sub/Report.dotx"));
    }
    modalDocuments &dialog = c.make();
    dialog.subDir = subDir;
    dialog.fillTemplates();
    QCOMPARE(c.items(), listed);
}

void tst_modalDocuments::chosenTemplateNamed_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("subDir");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("printOrSend");
    QTest::newRow("open") << true << "" << "ctrl_Ok" << false;
    QTest::newRow("print") << true << "" << "ctrl_PrintSend" << true;
    QTest::newRow("open from a sub-folder") << true << "Sub" << "ctrl_Ok" << false;
    QTest::newRow("remote open") << false << "" << "ctrl_Ok" << false;
    QTest::newRow("remote print from a sub-folder") << false << "Sub" << "ctrl_PrintSend" << true;
}

void tst_modalDocuments::chosenTemplateNamed()
{
    QFETCH(bool, local);
    QFETCH(QString, subDir);
    QFETCH(QString, button);
    QFETCH(bool, printOrSend);
    Chooser c;
    c.f.host.wordMajor = 16;
    c.f.host.local = local;
    QVERIFY(c.touch(subDir.isEmpty() ? "Clients/Invoice.dotx" : "Clients/" + subDir + "/Invoice.dotx"));
    modalDocuments &dialog = c.make();
    dialog.subDir = subDir;
    if (local)
        dialog.fillTemplates();
    else
        dialog.handleTemplatesAnswer(("5||;Invoice.dotx:" + serverTime + (subDir.isEmpty() ? "" : ":" + subDir)).toUtf8());
    QSignalSpy named(&dialog, SIGNAL(ExportToOffice(QString, bool, QString)));
    c.select("Invoice");
    QTest::mouseClick(c.button(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.at(0).at(0).toString(), QStringLiteral("Invoice.dotx"));
    QCOMPARE(named.at(0).at(1).toBool(), printOrSend);
    QCOMPARE(named.at(0).at(2).toString(), subDir);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_modalDocuments::greyTemplateMakesNothing()
{
    Chooser c;
    QVERIFY(c.touch("Clients/Invoice.dotx"));
    modalDocuments &dialog = c.make();
    dialog.fillTemplates();
    QCOMPARE(c.items(), QStringList{"Invoice (grey)"});
    QSignalSpy named(&dialog, SIGNAL(ExportToOffice(QString, bool, QString)));
    c.select("Invoice");
    emit c.list()->itemDoubleClicked(c.item("Invoice"));
    dialog.makeDocument(true);
    QCOMPARE(named.size(), 0);
    // Nothing selected makes nothing either.
    c.f.host.wordMajor = 16;
    dialog.fillTemplates();
    dialog.makeDocument();
    QCOMPARE(named.size(), 0);
}

void tst_modalDocuments::templateDialogSetting_data()
{
    QTest::addColumn<bool>("stays");
    QTest::newRow("close") << false;
    QTest::newRow("leave") << true;
}

void tst_modalDocuments::templateDialogSetting()
{
    QFETCH(bool, stays);
    Chooser c;
    c.f.host.wordMajor = 16;
    c.f.host.templateDialogOn = stays;
    QVERIFY(c.touch("Clients/Invoice.dotx"));
    modalDocuments &dialog = c.make();
    dialog.fillTemplates();
    QVERIFY(c.exposed);
    QSignalSpy named(&dialog, SIGNAL(ExportToOffice(QString, bool, QString)));
    c.select("Invoice");
    QTest::mouseClick(c.button("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(named.size(), 1);
    QCOMPARE(dialog.isVisible(), stays);
    if (stays) {
        // The main window's overlay moves onto the dialog, and back when it closes.
        QCOMPARE(c.f.host.progressHosts, QList<QWidget *>{&dialog});
        dialog.reject();
    }
    QCOMPARE(c.f.host.progressHosts.last(), &c.f.window);
}

void tst_modalDocuments::showingStartsAtRememberedSize()
{
    Chooser c;
    c.f.host.dialogSizes.insert(QStringLiteral("modalDocuments"), QSize(520, 410));
    modalDocuments &dialog = c.make();
    QCOMPARE(dialog.size(), QSize(520, 410));
    dialog.resize(700, 600);
    dialog.reject();
    QCOMPARE(c.f.host.savedDialogs, QStringList{"modalDocuments=700x600"});
    dialog.resize(450, 350);
    dialog.restoreSize();
    QCOMPARE(dialog.size(), QSize(700, 600));
    // None remembered: 60 % x 70 % of the main window.
    c.f.host.dialogSizes.clear();
    dialog.restoreSize();
    QCOMPARE(dialog.size(), QSize(720, 630));
}

void tst_modalDocuments::formTemplates()
{
    Chooser c;
    c.f.host.wordMajor = 16;
    std::unique_ptr<omForm> form(omForm::create(Enums::Form_Link, 7, QStringLiteral("Mailing"), 5));
    QVERIFY(form);
    form->prefix = QStringLiteral("f_");
    QVERIFY(c.touch("f_Mailing/Offer.dotx"));
    QVERIFY(c.touch("Clients/Invoice.dotx"));
    // The form's object is looked up again, whatever object the list gave.
    omObject other(9, QStringLiteral("Other"));
    c.show(new modalDocuments(&c.f.host, &other, form.get()));
    c.dialog->fillTemplates();
    QCOMPARE(c.items(), QStringList{"Offer"});
    QCOMPARE(c.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0),
             QStringLiteral("Documents - Clients"));
    // The server's list answers for the form's id.
    c.f.host.local = false;
    c.dialog->handleTemplatesAnswer(("5||;Other.dotx:" + serverTime).toUtf8());
    QCOMPARE(c.items(), QStringList{"Offer"});
    c.dialog->handleTemplatesAnswer(("7||;Remote.dotx:" + serverTime).toUtf8());
    QCOMPARE(c.items(), QStringList{"Remote"});
}

void tst_modalDocuments::formWithoutObject()
{
    Chooser c;
    c.f.host.wordMajor = 16;
    std::unique_ptr<omForm> form(omForm::create(Enums::Form_Link, 7, QStringLiteral("Lost"), 42));
    QVERIFY(c.touch("Lost/Offer.dotx"));
    c.show(new modalDocuments(&c.f.host, &c.clients, form.get()));
    QSignalSpy named(c.dialog.get(), SIGNAL(ExportToOffice(QString, bool, QString)));
    c.dialog->fillTemplates();
    QCOMPARE(c.items(), QStringList{});
    c.f.host.local = false;
    c.dialog->handleTemplatesAnswer(("7||;Offer.dotx:" + serverTime).toUtf8());
    c.dialog->handleTemplatesAnswer(("-1||;Offer.dotx:" + serverTime).toUtf8());
    QCOMPARE(c.items(), QStringList{});
    c.dialog->makeDocument();
    QCOMPARE(named.size(), 0);
    QVERIFY(c.exists("Lost/Offer.dotx"));
}

void tst_modalDocuments::remoteAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("subDir");
    QTest::addColumn<QStringList>("listed");
    const QByteArray two = "7||;Invoice.dotx:20240101120000||:Report.xltx:20240101120000:Sub";
    QTest::newRow("top of two") << two << "" << QStringList{"Invoice"};
    QTest::newRow("sub-folder of two") << two << "Sub" << QStringList{"Report (grey)"};
    QTest::newRow("another owner") << QByteArray("8||;Invoice.dotx:20240101120000") << "" << QStringList{};
    QTest::newRow("one part") << QByteArray("7") << "" << QStringList{};
    QTest::newRow("three parts") << QByteArray("7||;Invoice.dotx:20240101120000||;x") << "" << QStringList{};
    QTest::newRow("owner not a number") << QByteArray("7a||;Invoice.dotx:20240101120000") << "" << QStringList{};
    QTest::newRow("entry of one part") << QByteArray("7||;Invoice.dotx||:Letter.dotx:20240101120000") << ""
                                       << QStringList{"Letter"};
    QTest::newRow("entry of four parts")
        << QByteArray("7||;Invoice.dotx:20240101120000:Sub:x||:Letter.dotx:20240101120000") << ""
        << QStringList{"Letter"};
    QTest::newRow("climbing names")
        << QByteArray("7||;../x.dotx:20240101120000||:a/b:20240101120000||:a\\b.dotx:20240101120000"
                      "||:Up.dotx:20240101120000:..||:Letter.dotx:20240101120000")
        << "" << QStringList{"Letter"};
    QTest::newRow("climbing sub-folder") << QByteArray("7||;Up.dotx:20240101120000:..") << ".." << QStringList{};
    QTest::newRow("no template") << QByteArray("7||;notes.txt:20240101120000||:Letter.DOTX:20240101120000") << ""
                                 << QStringList{"Letter"};
    QTest::newRow("sorted, named once")
        << QByteArray("7||;b.dotx:20240101120000||:B.dotx:20240101120000||:b.dotx:20240101120001") << ""
        << QStringList{"B", "b"};
    QTest::newRow("grey by extension") << QByteArray("7||;Sheet.xltx:20240101120000||:Mail.oft:1") << ""
                                       << QStringList{"Mail (grey)", "Sheet (grey)"};
}

void tst_modalDocuments::remoteAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, subDir);
    QFETCH(QStringList, listed);
    Chooser c;
    c.f.host.local = false;
    c.f.host.wordMajor = 16;
    c.clients.id = 7;
    modalDocuments &dialog = c.make();
    dialog.subDir = subDir;
    dialog.handleTemplatesAnswer(answer);
    QCOMPARE(c.items(), listed);
    // The stored list serves the next showing, with the names as data.
    dialog.refreshTemplates();
    QCOMPARE(c.items(), listed);
    for (int row = 0; row < c.list()->count(); ++row)
        QVERIFY(!c.list()->item(row)->data(Qt::UserRole).toString().contains(QLatin1Char('/')));
}

void tst_modalDocuments::cacheCleanUp_data()
{
    QTest::addColumn<QString>("file");   // inside the template folder
    QTest::addColumn<QString>("entry");  // what the server lists besides "Keep.dotx"; empty: nothing
    QTest::addColumn<qint64>("offset");  // of the file's time from the server's
    QTest::addColumn<bool>("kept");
    const QString listed = "Invoice.dotx:" + serverTime;
    QTest::newRow("same time") << "Invoice.dotx" << listed << qint64(0) << true;
    QTest::newRow("an hour later") << "Invoice.dotx" << listed << qint64(3600) << true;
    QTest::newRow("an hour earlier") << "Invoice.dotx" << listed << qint64(-3600) << true;
    QTest::newRow("a second later") << "Invoice.dotx" << listed << qint64(1) << false;
    QTest::newRow("a day earlier") << "Invoice.dotx" << listed << qint64(-86400) << false;
    QTest::newRow("unreadable server time") << "Invoice.dotx" << "Invoice.dotx:2024-01-01" << qint64(5) << true;
    QTest::newRow("unlisted") << "Invoice.dotx" << "" << qint64(0) << false;
    QTest::newRow("unlisted read-only") << "ReadOnly.dotx" << "" << qint64(0) << false;
    QTest::newRow("unlisted in a sub-folder") << "Sub/Invoice.dotx" << "" << qint64(0) << false;
    QTest::newRow("listed at the top, found in a sub-folder") << "Sub/Invoice.dotx" << listed << qint64(0) << false;
    QTest::newRow("listed in its sub-folder") << "Sub/Invoice.dotx" << listed + ":Sub" << qint64(0) << true;
    QTest::newRow("deeper") << "Sub/Deep/Invoice.dotx" << "" << qint64(0) << true;
    QTest::newRow("no template") << "notes.txt" << "" << qint64(0) << true;
}

void tst_modalDocuments::cacheCleanUp()
{
    QFETCH(QString, file);
    QFETCH(QString, entry);
    QFETCH(qint64, offset);
    QFETCH(bool, kept);
    Chooser c;
    c.f.host.local = false;
    c.f.host.anyLocal = false;
    QVERIFY(c.touch("Clients/Keep.dotx"));
    QVERIFY(c.touch("Clients/" + file, offset));
    if (file.startsWith(QLatin1String("ReadOnly")))
        QVERIFY(QFile::setPermissions(c.project.filePath("Clients/" + file), QFileDevice::ReadOwner));
    QString answer = "5||;Keep.dotx:" + serverTime;
    if (!entry.isEmpty())
        answer += "||:" + entry;
    c.make().handleTemplatesAnswer(answer.toUtf8());
    QCOMPARE(c.exists("Clients/" + file), kept);
    QVERIFY(c.exists("Clients/Keep.dotx"));
}

void tst_modalDocuments::cacheFollowsNoLinks()
{
    Chooser c;
    c.f.host.local = false;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = QDir(outside.path()).filePath("Outside.dotx");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(outside.path()).mkdir("Far"));
    const QString far = QDir(outside.path()).filePath("Far/Old.dotx");
    QFile farFile(far);
    QVERIFY(farFile.open(QIODevice::WriteOnly));
    farFile.close();
    QVERIFY(c.project.mkpath("Clients"));
    QVERIFY(QFile::link(target, c.project.filePath("Clients/Link.dotx")));
    QVERIFY(QFile::link(QDir(outside.path()).filePath("Far"), c.project.filePath("Clients/Far")));
    c.make().handleTemplatesAnswer(("5||;Keep.dotx:" + serverTime).toUtf8());
    QVERIFY(QFileInfo(c.project.filePath("Clients/Link.dotx")).isSymLink());
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(QFileInfo::exists(far));
    QCOMPARE(c.items(), QStringList{"Keep (grey)"});
}

void tst_modalDocuments::answersThatDeleteNothing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("throughServer"); // a multi-user project of this computer
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no entries") << QByteArray("5||;") << false << QStringList{};
    QTest::newRow("only separators") << QByteArray("5||;||:||:") << false << QStringList{};
    QTest::newRow("another owner") << QByteArray("6||;Keep.dotx:20240101120000") << false << QStringList{};
    QTest::newRow("multi-user through the server")
        << QByteArray("5||;Keep.dotx:20240101120000||:Invoice.dotx:20250101120000") << true
        << QStringList{"Invoice", "Keep"};
}

void tst_modalDocuments::answersThatDeleteNothing()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, throughServer);
    QFETCH(QStringList, listed);
    Chooser c;
    c.f.host.wordMajor = 16;
    c.f.host.local = false;
    c.f.host.anyLocal = throughServer;
    QVERIFY(c.touch("Clients/Invoice.dotx"));
    QVERIFY(c.touch("Clients/Unlisted.dotx"));
    QVERIFY(c.touch("Clients/Sub/Unlisted.dotx"));
    c.make().handleTemplatesAnswer(answer);
    QVERIFY(c.exists("Clients/Invoice.dotx"));
    QVERIFY(c.exists("Clients/Unlisted.dotx"));
    QVERIFY(c.exists("Clients/Sub/Unlisted.dotx"));
    QCOMPARE(c.items(), listed);
}

void tst_modalDocuments::waitingOverlay()
{
    Chooser c;
    c.f.host.local = false;
    modalDocuments &dialog = c.make();
    QVERIFY(c.exposed);
    auto *overlay = dialog.findChild<panelProgress *>();
    QVERIFY(overlay && overlay->isHidden());
    dialog.showWaiting();
    QVERIFY(overlay->isVisible());
    QVERIFY(!overlay->cancelVisible());
    QCOMPARE(overlay->size(), dialog.size());
    QCOMPARE(dialog.minimumSize(), dialog.size());
    // Closed before the answer: the answer still hides the overlay.
    dialog.reject();
    dialog.handleTemplatesAnswer("6||;Keep.dotx:20240101120000");
    QVERIFY(overlay->isHidden());
    dialog.show();
    QVERIFY(overlay->isHidden());
    dialog.resize(300, 200);
    QCOMPARE(dialog.size(), QSize(300, 200));
}

QTEST_MAIN(tst_modalDocuments)
#include "tst_modaldocuments.moc"
