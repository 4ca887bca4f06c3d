/*
 * Checks how a window takes part in requests, using TapWindow, which records what passes through
 * it. Answers go in through the RequesterWindow interface that requesterWindow finds on an object,
 * and the pane notes for whom they came. Requests go out as signals, with or without an explicit
 * wait flag.
 */
#include "tests/support/gui/tapwindow.h"
#include "widgets/requesterwindow.h"

#include <QSignalSpy>
#include <QTest>

class tst_RequesterWindow : public QObject
{
    Q_OBJECT

private slots:
    void answersReachTheRequester();
    void requestsCarryTheirWaitFlag();
};

void tst_RequesterWindow::answersReachTheRequester()
{
    TapWindow pane(QStringLiteral("formSdi"), 7);
    QCOMPARE(pane.objectName(), QStringLiteral("formSdi_7"));
    QObject plain;
    // An object without the interface must give null, so callers can test for it.
    QVERIFY(!requesterWindow(&plain));
    RequesterWindow *requester = requesterWindow(&pane);
    QVERIFY(requester);

    TapWindow other(QStringLiteral("viewForm"), 3);
    // Names the requester and its kind for an answer arriving at the pane. The lambda refers to
    // other, which must still exist when HandleAnswer runs.
    pane.routing = [&other] { return qMakePair<QObject *, int>(&other, 4); };
    requester->HandleAnswer(4, "rows");
    requester->DownloadFilesReady(true, false);
    QCOMPARE(pane.answers.size(), 1);
    QCOMPARE(pane.answers.at(0).data, QByteArray("rows"));
    QCOMPARE(pane.answers.at(0).requester, &other);
    QCOMPARE(pane.answers.at(0).requesterKind, 4);
    // Both calls are logged in order, flags as 1 and 0, but only HandleAnswer adds to answers.
    QCOMPARE(pane.calls, QStringList({QStringLiteral("HandleAnswer 4"), QStringLiteral("DownloadFilesReady 1 0")}));
}

void tst_RequesterWindow::requestsCarryTheirWaitFlag()
{
    TapWindow card(QStringLiteral("formModal"), 2);
    // RequestData is overloaded, so QOverload has to pick the signal. The request without a flag
    // goes to the first spy and counts as waiting; the one with false goes to the second.
    QSignalSpy waiting(&card, QOverload<Enums::RCode, QByteArray>::of(&TapWindow::RequestData));
    QSignalSpy flagged(&card, QOverload<Enums::RCode, QByteArray, bool>::of(&TapWindow::RequestData));
    card.request(Enums::RC_ReadModal, "2|||5");
    card.request(Enums::RC_SaveValues, "2|||5", false);
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(flagged.size(), 1);
    QCOMPARE(flagged.at(0).at(2).toBool(), false);
    QCOMPARE(card.requests.size(), 2);
    QVERIFY(card.requests.at(0).wait);
    QVERIFY(!card.requests.at(1).wait);
}

QTEST_MAIN(tst_RequesterWindow)
#include "tst_requesterwindow.moc"
