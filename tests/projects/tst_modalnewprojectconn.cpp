/*
 * Opens the dialog on a fake host, clicks one button found by its object name, and compares the
 * signals that arrive with the row's expected list. Each entry records the dialog's result and
 * visibility as the slot saw them, so the order of closing and signalling is tested too. A second
 * case reads the header and description labels without showing the dialog.
 */
#include "projects/modalnewprojectconn.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_modalNewProjectConn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void oneSignalAfterAccept_data();
    void oneSignalAfterAccept();
    void boldHeadings();
};

void tst_modalNewProjectConn::oneSignalAfterAccept_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::newRow("project") << "toolProject" << QStringList{"NewProject Accepted hidden"};
    QTest::newRow("connection") << "toolConnection" << QStringList{"NewConnection Accepted hidden"};
    QTest::newRow("cancel") << "ctrl_Cancel" << QStringList();
}

void tst_modalNewProjectConn::oneSignalAfterAccept()
{
    QFETCH(QString, button);
    QFETCH(QStringList, signalsSeen);
    FakeHost host;
    usefulFunctions functions;
    // QPointer turns null if closing deletes the dialog, so the visibility check can be skipped
    // and the final delete does nothing.
    QPointer<modalNewProjectConn> dialog = new modalNewProjectConn(&host);
    QStringList seen;
    // Reads the state while the signal is being delivered: a signal sent before the dialog is
    // accepted and hidden would be noted as "Rejected" or "shown" and fail the comparison.
    auto note = [&](const char *name) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(QLatin1String(name), dialog->result() == QDialog::Accepted ? "Accepted" : "Rejected",
                         dialog->isVisible() ? "shown" : "hidden");
    };
    connect(dialog.data(), &modalNewProjectConn::NewProject, [&] { note("NewProject"); });
    connect(dialog.data(), &modalNewProjectConn::NewConnection, [&] { note("NewConnection"); });
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::mouseClick(dialog->findChild<QToolButton *>(button), Qt::LeftButton);
    // Comparing whole lists also catches a signal sent twice, and for cancel one sent at all.
    QCOMPARE(seen, signalsSeen);
    if (dialog)
        QVERIFY(!dialog->isVisible());
    delete dialog.data();
}

void tst_modalNewProjectConn::boldHeadings()
{
    FakeHost host;
    usefulFunctions functions;
    modalNewProjectConn dialog(&host);
    QCOMPARE(dialog.findChild<QLabel *>("label_Project_Header")->text(), QStringLiteral("<b>New project</b>"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Conn_Header")->text(),
             QStringLiteral("<b>Connection to server project</b>"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Conn_Description")->textFormat(), Qt::PlainText);
    QVERIFY(dialog.findChild<QLabel *>("label_Conn_Description")->text().contains(QLatin1String("using VekoManager.")));
}

QTEST_MAIN(tst_modalNewProjectConn)
#include "tst_modalnewprojectconn.moc"
