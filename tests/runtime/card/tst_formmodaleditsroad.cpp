// A link chosen on the record card, on the roads the program uses: the real
// record picker of the main window and the local engine's answer, and a
// remote project whose answer waits under the busy overlay.
#include "runtime/card/formmodal.h"

#include "runtime/card/carddialogs.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/picker/formselect.h"
#include "tests/support/runtime/cardloadproject.h"
#include "tests/support/runtime/cardroad.h"
#include "tests/support/runtime/remotesimroad.h"
#include "widgets/doublespinbox.h"
#include "widgets/panelprogress.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
using P = OrderStructure;

struct Sent {
    int code;
    QString text;
    bool overlay;
};

// The card's requests as they leave, with whether the overlay was up.
QList<Sent> *recordRequests(formModal *card)
{
    auto *sent = new QList<Sent>;
    QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                     [sent, card](Enums::RCode code, QByteArray data, bool) {
                         sent->append({code, QString::fromUtf8(data), card->progressPanel->shown()});
                     });
    QObject::connect(card, &QObject::destroyed, [sent] { delete sent; });
    return sent;
}

// Picks the row showing `name` in the real picker and confirms it.
int pickRow(QDialog *dialog, const QString &name)
{
    auto *picker = qobject_cast<formSelect *>(dialog);
    auto *table = picker ? picker->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
    if (!table)
        return int(QDialog::Rejected);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column) && table->item(row, column)->text() == name) {
                table->selectRow(row);
                QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
                return picker->result();
            }
    return int(QDialog::Rejected);
}

// The orders on the main window, with a client in a city and an order of none.
struct Orders : OrderCardRoad
{
    Orders()
    {
        ready = ready && FixtureProject::exec(project.db(), "INSERT INTO t3 (f0, f1) VALUES (1, 'Paris')")
                && FixtureProject::exec(project.db(),
                                        "INSERT INTO t2 (f0, f7, f8, f10) VALUES (5, 'Ann', 4, 1), (6, 'Bob', 0, 1)")
                && FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1, f2) VALUES (4, 7, 3)");
    }
};

std::unique_ptr<Translator> translator;
} // namespace

class tst_FormModalEditsRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { translator = startOrderCards(); }
    void cleanup() { cardDialogs::current() = cardDialogs(); }

    void aClientChosenInTheRealPickerFillsTheCard();
    void aRemoteAnswerWaitsUnderTheOverlay();
};

// Opened from the pane, the card asks the main window for the picker; the
// chosen client's values come in one request, answered by the local engine
// before it returns, so the overlay never shows.
void tst_FormModalEditsRoad::aClientChosenInTheRealPickerFillsTheCard()
{
    Orders orders;
    QVERIFY(orders.ready);
    TapWindow *pane = orders.pane();
    QVERIFY(pane);
    bool checked = false;
    QVERIFY(orders.onCard(pane, P::Order, 4, false, {1, 2}, [&](formModal *card) {
        QTRY_VERIFY(card->computeDone);
        QCOMPARE(card->linkRecordIds.value(P::ClientLink, -1), -1);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QList<Sent> *sent = recordRequests(card);
        orders.fixture.interaction.expectDialog([](QDialog *picker) { return pickRow(picker, "Ann"); });
        auto *link = card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_9"));
        QVERIFY(link);
        QTest::mouseClick(link->findChild<QPushButton *>(QStringLiteral("obj_icon")), Qt::LeftButton);

        QCOMPARE(orders.fixture.interaction.dialogs().size(), 2);
        QCOMPARE(orders.fixture.interaction.dialogs().last().objectName, QStringLiteral("formSelect_2"));
        QCOMPARE(card->linkRecordIds.value(P::ClientLink), 5);
        QCOMPARE(link->text, QStringLiteral("Ann"));
        QCOMPARE(sent->size(), 1);
        QCOMPARE(sent->first().code, int(Enums::RC_ReadModal));
        // The link's field links (sub-kind 9) and look-ups (8), for the chosen record.
        QCOMPARE(sent->first().text, QStringLiteral("2||;t2||;9||;9||:5||:27||,2||+10||.3||+1|||"
                                                    "2||;t2||;8||;9||:5||:8||,2||+7||:9||,2||+8"));
        QVERIFY(!sent->first().overlay);
        QVERIFY(!card->progressPanel->shown());
        // The engine's answer filled what the client feeds.
        QCOMPARE(card->controlValue(P::CityName), QStringLiteral("Paris"));
        QCOMPARE(card->variables.value(QStringLiteral("Client.Vip")), QStringLiteral("4"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_21"))->text(), QStringLiteral("5"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("composite_24"))->text(), QStringLiteral("7-Ann"));
        QVERIFY(card->changedFields.contains(P::ClientLink));
        checked = true;
    }));
    QVERIFY(checked);
}

// A picker stub chooses Ann for Bob's order; her values come back only when
// the test delivers the server's answer. Until then the overlay covers the
// card and its size stays as it was.
void tst_FormModalEditsRoad::aRemoteAnswerWaitsUnderTheOverlay()
{
    using C = CardLoadProject;
    // The main window's dictionary went with the window of the test before.
    const std::unique_ptr<Translator> dictionary = startOrderCards();
    C p;
    p.remote();
    formModal *card = p.open(C::Order, 21);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    card->LoadData();
    QVERIFY(p.deliverWithLock(QString()));
    while (p.road->pending())
        p.road->deliverNext();
    QCOMPARE(card->linkRecordIds.value(C::ClientLink), 6);
    QCOMPARE(card->fieldValue(C::VipShown).toDouble(), 0.0);
    QVERIFY(!card->progressPanel->shown());

    cardDialogs::current().makePicker = [](MainHost *, omObject *, int fid, int, const QList<cardPassValue> &,
                                           QWidget *parent) -> cardRecordPicker * {
        struct chooseAnn : cardRecordPicker {
            explicit chooseAnn(int fid) : fid(fid) {}
            void loadData() override {}
            int run() override
            {
                emit SelectOne(fid, 5, QStringLiteral("Ann"));
                return 1;
            }
            QDialog *dialog() override { return nullptr; }
            int fid;
        };
        auto *picker = new chooseAnn(fid);
        picker->setParent(parent);
        return picker;
    };
    QStringList expected;
    for (QString section : card->linkRequests.value(C::ClientLink) + card->linkLookupRequests.value(C::ClientLink))
        expected << section.replace(QStringLiteral("#objLinkRecId#"), QStringLiteral("5"));
    QVERIFY(!expected.isEmpty());
    QList<Sent> *sent = recordRequests(card);
    const int before = p.requests.size();
    const QSize size = card->size();

    emit card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_2"))->Click();

    QCOMPARE(sent->size(), 1);
    QCOMPARE(sent->first().code, int(Enums::RC_ReadModal));
    QCOMPARE(sent->first().text, expected.join(QStringLiteral("|||")));
    QVERIFY(sent->first().overlay);
    QCOMPARE(p.requests.size(), before + 1);
    QCOMPARE(p.road->pending(), 1);
    // Waiting: covered, and neither smaller nor larger than before.
    QVERIFY(card->progressPanel->shown());
    QVERIFY(card->progressPanel->isVisible());
    QCOMPARE(card->minimumSize(), size);
    QCOMPARE(card->maximumSize(), size);
    QCOMPARE(card->fieldValue(C::VipShown).toDouble(), 0.0);

    QVERIFY(p.road->deliverNext());
    QVERIFY(!card->progressPanel->shown());
    QVERIFY(!card->progressPanel->isVisible());
    QCOMPARE(card->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(card->size(), size);
    QCOMPARE(card->linkRecordIds.value(C::ClientLink), 5);
    QCOMPARE(card->fieldValue(C::VipShown).toDouble(), 1.0);
    QCOMPARE(p.road->pending(), 0);
}

QTEST_MAIN(tst_FormModalEditsRoad)
#include "tst_formmodaleditsroad.moc"
