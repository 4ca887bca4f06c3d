// The card's tables and computed values on the main window's road: the orders
// opened from the object pane in add, edit and copy mode.
#include "runtime/card/formmodal.h"

#include "runtime/controls/ctrlmacros.h"
#include "tests/support/runtime/cardroad.h"
#include "tests/support/runtime/orderproject.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
using P = OrderStructure;
using Orders = OrderCardRoad;
} // namespace

// The counterpart of tst_FormModalDeps with the main window in place: for each way of opening an
// order, the card reached from the object pane must hold the same dependencies and request
// sections.
class tst_FormModalDepsRoad : public QObject
{
    Q_OBJECT

private slots:
    void openedFromThePane_data()
    {
        QTest::addColumn<int>("recId");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QList<int>>("atOpening");
        QTest::newRow("add") << -1 << false << QList<int>{P::OnAdd};
        // Run mode 6 waits for the user's edits.
        QTest::newRow("edit") << 4 << false << QList<int>{P::OnEdit};
        // A copy starts from record 4 yet runs no opening operation, neither OnAdd nor OnEdit.
        QTest::newRow("copy") << 4 << true << QList<int>{};
    }

    void openedFromThePane()
    {
        QFETCH(int, recId);
        QFETCH(bool, copy);
        QFETCH(QList<int>, atOpening);
        Orders orders;
        QVERIFY(orders.ready);
        TapWindow *pane = orders.pane();
        // A null pane must end the test here, before it is handed to the road.
        QVERIFY(pane);
        // A failed QCOMPARE or QVERIFY inside the lambda returns only from the lambda, so the test
        // function would go on. The flag is set on the lambda's last line and read after the call,
        // so it also catches a card that never opened.
        bool checked = false;
        QVERIFY(orders.onCard(pane, P::Order, recId, copy, {1, 2}, [&](formModal *card) {
            QCOMPARE(card->openOperations, atOpening);
            QCOMPARE(card->fieldOperations.values(P::Qty), QList<int>{P::Trigger});
            QCOMPARE(card->dependents.values(P::Twice), QList<int>{P::Qty});
            QCOMPARE(card->linkedFields.values(P::VipPlus), QList<int>{P::ClientLink});
            // The main window's captions and columns give the same sections.
            QCOMPARE(card->hiddenLinkRequests.value(P::ClientLink),
                     QStringLiteral("12||;t12||;15||;9||:2||+7||:#objLinkRecId#"));
            // The texts equal those of linkSectionsAreExact() in tst_FormModalDeps, character for
            // character: a change of the format must be made in both.
            QCOMPARE(card->linkRequests.value(P::ClientLink),
                     QStringList{"2||;t2||;9||;9||:#objLinkRecId#||:27||,2||+10||.3||+1"});
            QCOMPARE(card->linkLookupRequests.value(P::ClientLink),
                     QStringList{"2||;t2||;8||;9||:#objLinkRecId#||:8||,2||+7||:9||,2||+8"});
            auto *bar = card->findChild<ctrlMacros *>(QStringLiteral("macros_2"));
            QVERIFY(bar);
            auto *guarded = bar->findChild<QToolButton *>(QStringLiteral("macro_2"));
            QVERIFY(guarded);
            QVERIFY(guarded->property("iconSource").toString().endsWith(QLatin1String("Guard.png")));
            QVERIFY(bar->findChild<QToolButton *>(QStringLiteral("macro_1")));
            auto *fixed = card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_22"));
            QVERIFY(fixed);
            // Expected in all three modes, so the value may not depend on how the record was
            // opened.
            QCOMPARE(fixed->text(), QStringLiteral("5"));
            checked = true;
        }));
        QVERIFY(checked);
    }
};

QTEST_MAIN(tst_FormModalDepsRoad)
#include "tst_formmodaldepsroad.moc"
