#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "runtime/lists/listdialogs.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

// The dialogs the main window opens from its menu, and the journal dialog the
// record lists reach through it.
class tst_MainWindowMenu : public QObject
{
    Q_OBJECT
private slots:
    void journalListsTheNoticesAtOpening();
    void aboutShowsTheOpenProject_data();
    void aboutShowsTheOpenProject();
    void feedbackRunsTracked();
};

void tst_MainWindowMenu::journalListsTheNoticesAtOpening()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QVERIFY(listDialogs::current().runJournal);
    window->Response(Enums::RC_ChangeNotice,
                     QByteArray(R"({"action":10,"time":"10:01","objId":"12","recKey":"5","user":"ann"})"));
    window->Response(Enums::RC_ChangeNotice,
                     QByteArray(R"({"action":"10","time":"10:02","objId":"12","recKey":"6","user":"bob"})"));
    QList<QStringList> shown;
    QString name;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->objectName();
        // Arriving while the dialog is open: not listed.
        window->Response(Enums::RC_ChangeNotice,
                         QByteArray(R"({"action":"11","time":"10:03","objId":"12","recKey":"7","user":"cy"})"));
        QCoreApplication::processEvents();
        auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Journal"));
        for (int row = 0; table && row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << table->item(row, column)->text();
            shown << cells;
        }
        return int(QDialog::Accepted);
    });
    listDialogs::current().runJournal(window->host, window->host->journal.all());
    QCOMPARE(name, QStringLiteral("modalNetworkJournal"));
    // A JSON number is no decimal text: the action reads 0.
    const QList<QStringList> expected{{"10:02", "Editing", "bob", "6"}, {"10:01", "(?)", "ann", "5"}};
    QCOMPARE(shown, expected);
    QCOMPARE(window->host->journal.all().size(), 3);
    QVERIFY(fixture.interaction.allUsed());
}

void tst_MainWindowMenu::aboutShowsTheOpenProject_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("no project") << false;
    QTest::newRow("open project") << true;
}

void tst_MainWindowMenu::aboutShowsTheOpenProject()
{
    QFETCH(bool, open);
    MainWindowFixture fixture;
    FixtureProject project;
    project.structure.projectName = QStringLiteral("Shop & Co");
    project.structure.remark = QStringLiteral("first\nsecond\nthird");
    QVERIFY(project.writeStructure() && project.createTables());
    if (open)
        fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QString name, remark, version;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->findChild<QLabel *>(QStringLiteral("lineProjectName"))->text();
        remark = dialog->findChild<QPlainTextEdit *>(QStringLiteral("editRemarks"))->toPlainText();
        version = dialog->findChild<QLabel *>(QStringLiteral("labelVekoVersion"))->text();
        return int(QDialog::Accepted);
    });
    window->openAbout();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(name, open ? project.structure.projectName : QString());
    QCOMPARE(remark, open ? project.structure.remark : QString());
    QCOMPARE(version, QStringLiteral("VekoBase 6.0.7 from June 14, 2021"));
}

void tst_MainWindowMenu::feedbackRunsTracked()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QString name;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->objectName();
        return int(QDialog::Rejected);
    });
    window->openFeedback();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(name, QStringLiteral("modalFeedback"));
}

QTEST_MAIN(tst_MainWindowMenu)
#include "tst_mainwindowmenu.moc"
