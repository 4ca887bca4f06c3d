// The card's preparation tables: dependencies, the request sections of
// linked values, the operations run at opening or by a field, and the bars of
// operation buttons.
#include "runtime/card/formmodal.h"

#include "resources/vekoresources.h"
#include "runtime/controls/ctrlmacros.h"
#include "tests/support/runtime/orderproject.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
using P = OrderProject;

QList<int> sorted(QList<int> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Sorts a copy, so the caller's list keeps its order. The order in which values() lists the
// entries of one key depends on insertion, so a comparison that is about the set of names sorts
// them first.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

// Qt Test runs initTestCase() first and then each private slot, with the matching _data() slot
// supplying rows. Every test builds its own OrderProject and opens its own card. The tests that
// alter the project do so before open(), because the tables checked here are those the opening
// fills.
class tst_FormModalDeps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vekoInitResources();
        qRegisterMetaType<Enums::RCode>();
    }

    void dependencyTables()
    {
        OrderProject p;
        // The days around the opening: a midnight may fall between them.
        const QDate before = QDate::currentDate();
        // Declared after the project, the card is destroyed before it and never outlives the data
        // it was opened on.
        std::unique_ptr<formModal> card(p.open());
        const QDate after = QDate::currentDate();
        // An own field is a dependency; a value through the link names the link.
        QCOMPARE(card->dependents.values(P::Twice), QList<int>{P::Qty});
        // The two tables are checked both ways: a field must stand under its own source and be
        // absent from the other table. Twice reads only Qty, VipPlus only a value behind the
        // client link.
        QVERIFY(card->linkedFields.values(P::Twice).isEmpty());
        QCOMPARE(card->linkedFields.values(P::VipPlus), QList<int>{P::ClientLink});
        QVERIFY(card->dependents.values(P::VipPlus).isEmpty());
        QCOMPARE(card->variableTypes.value(QStringLiteral("Client.Vip")), int(Enums::FT_Number));
        QCOMPARE(card->fieldRefs.value(P::VipPlus), QStringList{"Client.Vip"});
        // Composite, condition, copy and field-link fields.
        QCOMPARE(card->dependents.values(P::Label), QList<int>{P::No});
        QCOMPARE(card->linkedFields.values(P::Label), QList<int>{P::ClientLink});
        QCOMPARE(card->conditionFields, QList<int>{P::Cond});
        QCOMPARE(card->dependents.values(P::Cond), QList<int>{P::Qty});
        // Copy sources are kept without brackets. The dependency tables still take them in: Buyer
        // is an own field, so Contact goes under dependents, while Client.Name puts Mark under the
        // link.
        QCOMPARE(card->copySources.value(P::Contact), QStringLiteral("Buyer"));
        QCOMPARE(card->dependents.values(P::Contact), QList<int>{P::Buyer});
        QCOMPARE(card->copySources.value(P::Mark), QStringLiteral("Client.Name"));
        QCOMPARE(card->linkedFields.values(P::Mark), QList<int>{P::ClientLink});
        QCOMPARE(card->linkedFields.values(P::CityName), QList<int>{P::ClientLink});
        QCOMPARE(card->groupFids, QList<int>{P::Group});
        QCOMPARE(card->groupMembers.values(P::Group), QList<int>{P::Member});
        QCOMPARE(card->periodFormulas.value(P::Days), QStringLiteral("[~today]-[Day]"));
        QCOMPARE(card->dependents.values(P::Days), QList<int>{P::Day});
        // A period operand that is no date field of the object: no period.
        QVERIFY(!card->periodFormulas.contains(P::Alien));
        // Today's date starts the calendar date's variable and "~today".
        const QString today = card->variables.value(QStringLiteral("~today"));
        QVERIFY(today == before.toString(uiPrefs::dateFormat) || today == after.toString(uiPrefs::dateFormat));
        QCOMPARE(card->variables.value(QStringLiteral("Day")), today);
    }

    void operationTables()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open());
        // Operations have tables of their own, keyed by the operation's id and not by a field's.
        // Plain reads Qty directly and Guarded reads through the client link, so each is looked
        // for in the one table and ruled out in the other.
        QCOMPARE(card->variableOnlyUsers.values(P::Plain), QList<int>{P::Qty});
        QVERIFY(card->operationLinks.values(P::Plain).isEmpty());
        QCOMPARE(card->operationLinks.values(P::Guarded), QList<int>{P::ClientLink});
        QVERIFY(card->variableOnlyUsers.values(P::Guarded).isEmpty());
        // Only the run-another-operation kind gets its trigger field.
        QCOMPARE(card->fieldOperations.keys(), QList<int>{P::Qty});
        QCOMPARE(card->fieldOperations.values(P::Qty), QList<int>{P::Trigger});
    }

    void openOperationsByMode_data()
    {
        // A record id of -1 opens a new record; copying takes the id of an existing one together
        // with the copy flag.
        QTest::addColumn<int>("recId");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("add") << -1 << false << QList<int>{P::OnAdd};
        // Run mode 6 waits for the user's edits.
        QTest::newRow("edit") << 5 << false << QList<int>{P::OnEdit};
        QTest::newRow("copy") << 5 << true << QList<int>{};
    }

    void openOperationsByMode()
    {
        QFETCH(int, recId);
        QFETCH(bool, copy);
        QFETCH(QList<int>, expected);
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(recId, copy));
        QCOMPARE(card->openOperations, expected);
    }

    void inactiveAndForeignOperationsAreLeftOut()
    {
        OrderProject p;
        // Operation ids start at 1 and follow the list's order, so id N lies at index N - 1. The
        // one switched off here is the one a new record would run at opening.
        p.project.structure.macros.at(P::OnAdd - 1)->active = false;
        p.project.structure.macros.at(P::Plain - 1)->objFormId = P::Client;
        std::unique_ptr<formModal> card(p.open());
        QVERIFY(card->openOperations.isEmpty());
        QVERIFY(!card->variableOnlyUsers.contains(P::Plain));
        auto *bar = card->findChild<ctrlMacros *>(QStringLiteral("macros_2"));
        QVERIFY(bar);
        QVERIFY(!bar->findChild<QToolButton *>(QStringLiteral("macro_%1").arg(P::Plain)));
    }

    void linkSectionsAreExact()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open());
        // Columns 8 and 9 are "Client.Name" and "Client.Vip": the name is used
        // by the composite and the copy rule, the number by a formula.
        QCOMPARE(card->linkLookupRequests.value(P::ClientLink),
                 QStringList{"2||;t2||;8||;9||:#objLinkRecId#||:8||,2||+7||:9||,2||+8"});
        QCOMPARE(sorted(card->linkVariableFields.values(P::ClientLink)), (QStringList{"Client.Name", "Client.Vip"}));
        QCOMPARE(card->neededLinkFields, QList<int>{P::ClientLink});
        // No formula uses a value of the contact.
        QVERIFY(!card->linkLookupRequests.contains(P::Contact));
        QVERIFY(!card->linkVariableFields.contains(P::Contact));

        // #objLinkRecId# stays in the prepared text. Choosing record 77 sends the section with 77
        // in its place, so one prepared section serves whichever record is chosen.
        QCOMPARE(card->linkRequests.value(P::ClientLink),
                 QStringList{"2||;t2||;9||;9||:#objLinkRecId#||:27||,2||+10||.3||+1"});
        QCOMPARE(card->hiddenLinkRequests.value(P::ClientLink), QStringLiteral("12||;t12||;15||;9||:2||+7||:#objLinkRecId#"));
        QVERIFY(!card->hiddenLinkRequests.contains(P::Contact));
        QCOMPARE(card->chainRequests.value(P::ClientLink), QStringLiteral("9||:2||+7"));
        QCOMPARE(card->chainRequests.value(P::Contact), QStringLiteral("16||:2||+7"));
    }

    // Operation and field ids are counted apart: an operation with the id of
    // a calculated field leaves that field's names and link section alone.
    void operationIdsDoNotShadowFieldIds()
    {
        OrderProject p;
        auto *guarded = static_cast<omOperationSetValue *>(p.project.structure.macros.at(P::Guarded - 1));
        // The operation takes the id of a field, and its condition reads Qty while the field reads
        // Client.Vip. If both shared one table, one entry would replace or join the other and a
        // comparison below would fail.
        guarded->id = P::VipPlus;
        guarded->condition = QStringLiteral("[Qty]=1");
        // Guarded stands first in the project's sequence, so entry 0 must follow the new id;
        // otherwise the sequence would name an operation that no longer exists.
        p.project.structure.macroSeq.replace(0, P::VipPlus);
        std::unique_ptr<formModal> card(p.open());
        QCOMPARE(card->fieldRefs.value(P::VipPlus), QStringList{"Client.Vip"});
        QCOMPARE(card->operationRefs.value(P::VipPlus), QStringList{"Qty"});
        QVERIFY(card->linkLookupRequests.value(P::ClientLink).value(0).endsWith(QLatin1String("||:9||,2||+8")));
    }

    void unusableReferencesAreDropped()
    {
        OrderProject p;
        // Three kinds of bad reference: a name no field has, a bracket left open and a name
        // without brackets. In the formula only Nope is dropped and Qty still counts; a copy rule
        // with a bad source is dropped whole.
        static_cast<omCalcField *>(p.field(P::Twice))->formula = QStringLiteral("[Nope]+[Qty]");
        static_cast<omStringField *>(p.field(P::Note))->copySource = QStringLiteral("[Buyer");
        static_cast<omStringField *>(p.field(P::Kind))->copySource = QStringLiteral("Buyer");
        std::unique_ptr<formModal> card(p.open());
        QCOMPARE(card->fieldRefs.value(P::Twice), QStringList{"Qty"});
        QVERIFY(!card->variables.contains(QStringLiteral("Nope")));
        QVERIFY(!card->copySources.contains(P::Note));
        QVERIFY(!card->copySources.contains(P::Kind));
        QVERIFY(!card->dependents.contains(P::Note));
        QVERIFY(p.host.messages.isEmpty());
    }

    void operationBarsInProjectOrder()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open());
        QVERIFY(!card->findChild<ctrlMacros *>(QStringLiteral("macros_1")));
        auto *bar = card->findChild<ctrlMacros *>(QStringLiteral("macros_2"));
        QVERIFY(bar);
        // Above the tab's scroll area.
        QVBoxLayout *layout = card->tabLayout(1);
        QVERIFY(layout);
        // The number in the bar's name is one above the layout's index: macros_2 lies in
        // tabLayout(1).
        QCOMPARE(layout->itemAt(0)->widget(), bar);
        // -1 remains when no scroll area is found, so the check below fails both for a missing
        // area and for one placed first.
        int scrollAt = -1;
        for (int i = 0; i < layout->count(); ++i)
            if (qobject_cast<QScrollArea *>(layout->itemAt(i)->widget()))
                scrollAt = i;
        QVERIFY(scrollAt > 0);

        QStringList order;
        // The order is read from the layout, because a search for children follows the object
        // tree, which need not match the order on screen. Items without a widget give null and are
        // skipped by the cast.
        auto *row = bar->findChild<QToolButton *>()->parentWidget()->layout();
        for (int i = 0; i < row->count(); ++i)
            if (auto *button = qobject_cast<QToolButton *>(row->itemAt(i)->widget()))
                order << button->objectName();
        QCOMPARE(order, (QStringList{"macro_2", "macro_1"}));
        auto *guarded = bar->findChild<QToolButton *>(QStringLiteral("macro_2"));
        QCOMPARE(guarded->text(), QStringLiteral("Guard"));
        QVERIFY(guarded->property("iconSource").toString().endsWith(QLatin1String("Guard.png")));
        QVERIFY(!guarded->icon().isNull());
        auto *plain = bar->findChild<QToolButton *>(QStringLiteral("macro_1"));
        QVERIFY(!plain->property("iconSource").toString().endsWith(QLatin1String("Guard.png")));

        QSignalSpy clicked(bar, &ctrlMacros::MacroClicked);
        QTest::mouseClick(guarded, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the operation's id, not the button's position, which would be 0 here.
        QCOMPARE(clicked.first().first().toInt(), int(P::Guarded));
    }
};

QTEST_MAIN(tst_FormModalDeps)
#include "tst_formmodaldeps.moc"
