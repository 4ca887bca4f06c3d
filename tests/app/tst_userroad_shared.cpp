// A local project that another copy of the program changes meanwhile, in the
// real main window: a save to a record the other copy deleted, an SMS result
// stored on such a record, and the side card beside the list after the list
// lost its record or was filtered.
#include "app/mainwindow.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/userroad.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/detaildialogfakes.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {
constexpr int clientsId = 1;
constexpr int nameField = 1;
constexpr int cityField = 2;
constexpr int smsField = 7; // with its result in f6

// "Clients" of Name and City (a filter below the list), in the left menu,
// its rows in id order; its pane open in the main window.
struct SharedClients
{
    explicit SharedClients(const QList<QVariantList> &rows,
                           const std::function<void(FixtureProject &, omObject *)> &moreFields = {})
    {
        omObject *clients = project.addObject(clientsId, QStringLiteral("Clients"));
        clients->inMenu = true;
        clients->sortField = -1;
        project.addField(clients, Enums::FT_String, nameField, QStringLiteral("Name"));
        project.addField(clients, Enums::FT_String, cityField, QStringLiteral("City"))->filter = 1;
        if (moreFields)
            moreFields(project, clients);
        ready = project.writeStructure() && project.createTables();
        for (const QVariantList &row : rows)
            ready = ready && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (?, ?, ?)"), row);
        pane = ready ? fixture.openPane(project.name, clientsId) : nullptr;
        ready = pane && QTest::qWaitFor([this, &rows] { return rowCount() == rows.size(); }, 20000);
    }

    QTableWidget *table() const { return pane ? pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr; }
    int rowCount() const { return table() ? table()->rowCount() : -1; }
    QString rowText(int row) const
    {
        QTableWidgetItem *item = table() ? table()->item(row, 0) : nullptr;
        return item ? item->text() : QString();
    }
    QString currentName() const { return table() ? rowText(table()->currentRow()) : QString(); }
    QString cardName() const { return pane ? pane->card()->fieldEditorText(nameField) : QString(); }
    bool clickRow(const QString &text)
    {
        for (int row = 0; row < rowCount(); ++row) {
            if (rowText(row) != text)
                continue;
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table()->visualItemRect(table()->item(row, 0)).center());
            return true;
        }
        return false;
    }
    // The other copy of the program deletes the record.
    bool deleteElsewhere(int recId)
    {
        return FixtureProject::exec(project.db(), QStringLiteral("DELETE FROM t1 WHERE f0 = ?"), {recId});
    }
    // The left menu entry opens the pane again on its record; a click on the
    // checked entry unchecks it, the next one opens.
    bool reopen()
    {
        auto *entry = fixture.window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(clientsId));
        if (!entry)
            return false;
        QTest::mouseClick(entry, Qt::LeftButton);
        if (!entry->isChecked())
            QTest::mouseClick(entry, Qt::LeftButton);
        return entry->isChecked();
    }
    QStringList stored() const { return FixtureProject::rows(project.db(), QStringLiteral("SELECT f0, f1 FROM t1 ORDER BY f0")); }
    QLineEdit *filterEdit() const
    {
        return pane ? pane->belowFilter()->findChild<QLineEdit *>() : nullptr;
    }
    bool filterButton(const QString &name) const { return clickButton(pane ? pane->belowFilter() : nullptr, name); }

    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    QPointer<formSdi> pane;
    bool ready = false;
};

const QList<QVariantList> companies{{1, QStringLiteral("Acme Ltd"), QStringLiteral("Oslo")},
                                    {2, QStringLiteral("Borg AB"), QStringLiteral("Malmö")},
                                    {3, QStringLiteral("Cirrus Oy"), QStringLiteral("Turku")}};
} // namespace

class tst_UserRoadShared : public QObject
{
    Q_OBJECT
private slots:
    void saveToARecordDeletedElsewhere();
    void smsResultOnARecordDeletedElsewhere();
    void cardFollowsTheRowWhenTheRecordWent();
    void cardFollowsTheRowAfterAFilter();
};

// The card of record 3 is open while the other copy deletes it: Save says the
// record no longer exists, the card keeps what was typed, and nothing is
// written or made anew.
void tst_UserRoadShared::saveToARecordDeletedElsewhere()
{
    SharedClients shop(companies);
    QVERIFY(shop.ready);
    shop.fixture.interaction.runWindowsForReal();
    QVERIFY(shop.clickRow(QStringLiteral("Cirrus Oy")));
    UserRoad user;
    UserRoad::SaveSeen seen;
    user.answerSave(QStringLiteral("formModal_%1").arg(clientsId), QStringLiteral("edit_%1").arg(nameField),
                    QStringLiteral("Cirrus Oy"), QStringLiteral("Cirrus Group"), [&] { return shop.deleteElsewhere(3); },
                    &seen);
    QVERIFY(clickButton(shop.pane, QStringLiteral("btn_Edit")));
    QTRY_VERIFY_WITH_TIMEOUT(seen.done || !user.failures.isEmpty(), 30000);
    QCOMPARE(seen.boxTexts, QStringList{QStringLiteral("The record no longer exists. It may have been deleted by another user.")});
    QVERIFY(seen.keptOpen);
    QCOMPARE(seen.typed, QStringLiteral("Cirrus Group"));
    QVERIFY2(user.allAnswered(), qPrintable(user.report()));
    QCOMPARE(shop.stored(), (QStringList{QStringLiteral("1|Acme Ltd"), QStringLiteral("2|Borg AB")}));
}

// The SMS dialog of record 3's card reports its result after the other copy
// deleted the record: the user is told once that the record no longer
// exists, the dialog closes, the card leaves the record, and nothing is
// written or made anew.
void tst_UserRoadShared::smsResultOnARecordDeletedElsewhere()
{
    SmsMaker maker;
    SharedClients shop(companies, [](FixtureProject &project, omObject *clients) {
        detailCardKit::addSmsFields(project, clients, 2);
    });
    QVERIFY(shop.ready);
    QVERIFY(FixtureProject::exec(shop.project.db(), QStringLiteral("UPDATE t1 SET f3 = '+100', f4 = 'Hello'"), {}));
    QVERIFY(shop.clickRow(QStringLiteral("Cirrus Oy")));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Cirrus Oy"));
    auto *notify = shop.pane->card()->findChild<QWidget *>(QStringLiteral("goto_%1").arg(smsField));
    QPushButton *send = notify ? notify->findChild<QPushButton *>(QStringLiteral("obj_Right")) : nullptr;
    QVERIFY(send);
    // click() presses it whatever part of the card the offscreen window shows.
    send->click();
    QCOMPARE(maker.made.size(), 1);
    FakeSms *dialog = maker.made.first();

    QVERIFY(shop.deleteElsewhere(3));
    shop.fixture.interaction.expect(QMessageBox::Ok);
    dialog->send(smsField, QStringLiteral("Delivered"));
    QTRY_COMPARE(shop.fixture.interaction.boxTexts(),
                 QStringList{QStringLiteral("The record no longer exists. It may have been deleted by another user.")});
    QVERIFY(shop.fixture.interaction.allUsed());
    QCOMPARE(dialog->calls.filter(QStringLiteral("close")).size(), 1);
    QTRY_COMPARE(shop.cardName(), QString());
    QCOMPARE(shop.stored(), (QStringList{QStringLiteral("1|Acme Ltd"), QStringLiteral("2|Borg AB")}));
    QCOMPARE(FixtureProject::rows(shop.project.db(), QStringLiteral("SELECT count(*) FROM t1 WHERE f6 <> ''")),
             QStringList{QStringLiteral("0")});

    // On a record that is there the result is stored, and no box is shown.
    QVERIFY(shop.clickRow(QStringLiteral("Borg AB")));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Borg AB"));
    notify = shop.pane->card()->findChild<QWidget *>(QStringLiteral("goto_%1").arg(smsField));
    send = notify ? notify->findChild<QPushButton *>(QStringLiteral("obj_Right")) : nullptr;
    QVERIFY(send);
    send->click();
    dialog->send(smsField, QStringLiteral("Delivered"));
    QTRY_COMPARE(FixtureProject::rows(shop.project.db(), QStringLiteral("SELECT f0, f6 FROM t1 WHERE f6 <> ''")),
                 QStringList{QStringLiteral("2|Delivered")});
    QCOMPARE(shop.fixture.interaction.boxTexts().size(), 1);
    QVERIFY(shop.fixture.interaction.failures().isEmpty());
}

// The list is loaded again on record 3 after the other copy deleted it: the
// row above becomes current, and the side card shows that row, not the first;
// with no record left it shows none.
void tst_UserRoadShared::cardFollowsTheRowWhenTheRecordWent()
{
    SharedClients shop(companies);
    QVERIFY(shop.ready);
    QVERIFY(shop.clickRow(QStringLiteral("Cirrus Oy")));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Cirrus Oy"));
    QVERIFY(shop.deleteElsewhere(3));
    QVERIFY(shop.reopen());
    QTRY_COMPARE(shop.rowCount(), 2);
    QCOMPARE(shop.currentName(), QStringLiteral("Borg AB"));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Borg AB"));
    QCOMPARE(shop.pane->card()->recId, 2);

    // Every record went: the card shows none.
    QVERIFY(shop.deleteElsewhere(1) && shop.deleteElsewhere(2));
    QVERIFY(shop.reopen());
    QTRY_COMPARE(shop.rowCount(), 0);
    QTRY_COMPARE(shop.cardName(), QString());
    QCOMPARE(shop.pane->card()->recId, -1);
}

// The user looks at Zofia, filters to Kraków, clears the filter, cancels an
// export and applies: the list goes back to the row above the one last
// chosen (Łukasz) and the side card shows him, not the first row (Anna).
void tst_UserRoadShared::cardFollowsTheRowAfterAFilter()
{
    SharedClients shop({{1, QStringLiteral("Anna Berg"), QStringLiteral("Berlin")},
                        {2, QStringLiteral("Łukasz Nowak"), QStringLiteral("Kraków")},
                        {3, QStringLiteral("Zofia Wójcik"), QStringLiteral("Kraków")}});
    QVERIFY(shop.ready);
    QVERIFY(shop.clickRow(QStringLiteral("Zofia Wójcik")));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Zofia Wójcik"));
    QLineEdit *city = shop.filterEdit();
    QVERIFY(city);
    for (const QString &typed : {QStringLiteral("Kra"), QStringLiteral("KRAKÓW")}) {
        city->clear();
        QTest::keyClicks(city, typed);
        QVERIFY(shop.filterButton(QStringLiteral("btn_Apply")));
        QTRY_COMPARE(shop.rowCount(), 2);
        QCOMPARE(shop.currentName(), QStringLiteral("Łukasz Nowak"));
        QTRY_COMPARE(shop.cardName(), QStringLiteral("Łukasz Nowak"));
    }
    QVERIFY(shop.filterButton(QStringLiteral("btn_Clear")));
    shop.fixture.interaction.expectCancel();
    QVERIFY(clickButton(shop.pane->list(), QStringLiteral("btn_Export")));
    QVERIFY(shop.fixture.interaction.allUsed());
    QVERIFY(shop.filterButton(QStringLiteral("btn_Apply")));
    QTRY_COMPARE(shop.rowCount(), 3);
    QCOMPARE(shop.currentName(), QStringLiteral("Łukasz Nowak"));
    QTRY_COMPARE(shop.cardName(), QStringLiteral("Łukasz Nowak"));
    QCOMPARE(shop.pane->card()->recId, 2);
    QVERIFY(shop.fixture.interaction.boxes().isEmpty());
}

QTEST_MAIN(tst_UserRoadShared)
#include "tst_userroad_shared.moc"
