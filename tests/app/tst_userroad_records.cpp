// A new user's records in the real main window: edited on the card, deleted
// after the question, sorted by the object's order, paged.
#include "app/mainwindow.h"
#include "designer/structure/sdiobjects.h"
#include "runtime/card/formmodal.h"
#include "tests/support/gui/newuserroad.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Clicks the list row whose first cell shows the text.
bool clickRow(QTableWidget *table, const QString &text)
{
    // A null table ends the loop at once and gives false, the same answer as a text that no row
    // shows. With equal texts the topmost row is clicked.
    for (int row = 0; table && row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == text) {
            // The rectangle is in viewport coordinates, so the click below goes to the viewport
            // and not to the table, whose own origin also covers the headers and the frame.
            const QRect cell = table->visualItemRect(table->item(row, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            return true;
        }
    return false;
}

// A project "Shop" with the object "Clients" of Name and Amount, its pane open.
struct Clients {
    // Each step runs only when the one before it worked, so a failed project leaves id at -1 and
    // ready false, and openObject is never called with an id that does not exist. Tests check
    // ready first and print the road's report.
    explicit Clients(int pageSize = 0)
    {
        window = user.start();
        ready = user.createProject(QStringLiteral("Shop"), pageSize);
        id = ready ? user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount")) : -1;
        ready = id != -1 && user.openObject(id);
    }
    bool add(const QString &name, int amount) { return user.addRecord(id, name, QString::number(amount)); }
    // Looked up by name on each call, with the id as suffix: object 3 has the pane formSdi_3. It
    // needs the window that start() returned.
    QWidget *pane() const { return window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(id)); }

    NewUserRoad user;
    MainWindow *window = nullptr;
    int id = -1;
    bool ready = false;
};
} // namespace

class tst_UserRoadRecords : public QObject
{
    Q_OBJECT
private slots:
    void editAndDelete();
    void sortOrderOfTheObject();
    void pagesOfTen();
};

// Walks one list through an edit and a delete, checking after each step both the stored rows and
// the list, because either could change without the other.
void tst_UserRoadRecords::editAndDelete()
{
    Clients shop;
    QVERIFY2(shop.ready, qPrintable(shop.user.report()));
    QVERIFY2(shop.add(QStringLiteral("Ada"), 42), qPrintable(shop.user.report()));
    QVERIFY2(shop.add(QStringLiteral("Bob"), 7), qPrintable(shop.user.report()));
    // The list is waited for, not read once, as it may show the second record only after add has
    // returned.
    QTRY_COMPARE(shop.user.listTexts(shop.id).size(), 2);

    // Edit: the card shows the record; the new values are stored and listed.
    QTableWidget *table = shop.user.listTable(shop.id);
    QVERIFY(clickRow(table, QStringLiteral("Ada")));
    const int nameField = shop.user.stringField(shop.id);
    // The answer has to be registered before btn_Edit is clicked, as allAnswered is asked right
    // after that click. The lambda holds references to shop and nameField, which live until the
    // end of the test.
    shop.user.road.answer(QStringLiteral("formModal_%1").arg(shop.id), [&](QWidget *card) {
        auto *name = child<QLineEdit>(card, QStringLiteral("edit_%1").arg(nameField));
        // The card has its record before the user types.
        if (!QTest::qWaitFor([name] { return name && name->text() == QLatin1String("Ada"); }, 20000))
            shop.user.failed(QStringLiteral("the card did not show Ada"));
        shop.user.fillCard(static_cast<formModal *>(card), QStringLiteral("Adele"), QStringLiteral("43"));
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(clickButton(shop.pane(), QStringLiteral("btn_Edit")));
    QVERIFY2(shop.user.road.allAnswered(), qPrintable(shop.user.report()));
    QTRY_COMPARE(shop.user.storedRows(shop.id), (QStringList{QStringLiteral("Adele|43"), QStringLiteral("Bob|7")}));
    QTRY_VERIFY(shop.user.listTexts(shop.id).contains(QStringLiteral("Adele")));
    // contains on a string list compares whole entries, so "Adele" does not count as "Ada" and
    // this really proves that the old name left the list.
    QVERIFY(!shop.user.listTexts(shop.id).contains(QStringLiteral("Ada")));

    // Delete, after the question; No first keeps the record.
    auto *remove = shop.pane()->findChild<QAction *>(QStringLiteral("actionDelete"));
    QVERIFY(remove);
    // The selection made here serves both questions: after No the action is triggered again
    // without another click, so Bob has to stay the current row.
    QVERIFY(clickRow(table, QStringLiteral("Bob")));
    shop.user.road.answerBox(QStringLiteral("No"));
    remove->trigger();
    QVERIFY2(shop.user.road.allAnswered(), qPrintable(shop.user.report()));
    // Compared at once, without waiting, since No must leave both rows as they were. After Yes the
    // comparison waits for the row to go.
    QCOMPARE(shop.user.storedRows(shop.id).size(), 2);
    shop.user.road.answerBox(QStringLiteral("Yes"));
    remove->trigger();
    QVERIFY2(shop.user.road.allAnswered(), qPrintable(shop.user.report()));
    QTRY_COMPARE(shop.user.storedRows(shop.id), QStringList{QStringLiteral("Adele|43")});
    QTRY_COMPARE(shop.user.listTexts(shop.id), QStringList{QStringLiteral("Adele")});
}

// Sets the sort order in the structure pane's designer and reads it back twice: from the object's
// sortField and from the order of the reopened list.
void tst_UserRoadRecords::sortOrderOfTheObject()
{
    Clients shop;
    QVERIFY2(shop.ready, qPrintable(shop.user.report()));
    for (const auto &record : {qMakePair(QStringLiteral("Cleo"), 5), qMakePair(QStringLiteral("Ada"), 30),
                               qMakePair(QStringLiteral("Bob"), 12)})
        QVERIFY2(shop.add(record.first, record.second), qPrintable(shop.user.report()));
    QTRY_COMPARE(shop.user.listTexts(shop.id).size(), 3);

    // Structure -> the object -> Edit -> Sort by Amount, descending -> Save.
    QAction *structure =
        menuEntry(shop.window->findChild<QToolButton *>(QStringLiteral("toolConstructor")), QStringLiteral("Structure"));
    QVERIFY(structure);
    structure->trigger();
    sdiObjects *pane = shop.window->structurePane;
    QTRY_VERIFY(pane->isVisible());
    auto *objects = child<QListWidget>(pane, QStringLiteral("listObjForm"));
    // Matching by part of the text also finds the entry when its row shows more than the bare
    // name. The check below must come before first(), which needs a list that is not empty.
    const QList<QListWidgetItem *> found = objects->findItems(QStringLiteral("Clients"), Qt::MatchContains);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(objects->viewport(), Qt::LeftButton, Qt::NoModifier,
                      objects->visualItemRect(found.first()).center());
    shop.user.road.answer(QStringLiteral("modalObjList"), [](QWidget *designer) {
        auto *sort = child<QComboBox>(designer, QStringLiteral("boxSortField1"));
        // A missing combo box and a missing Amount entry both give -1, which leaves the sort field
        // as it was. The comparison of sortField after Save then reports it.
        const int amount = sort ? sort->findText(QStringLiteral("Amount"), Qt::MatchContains) : -1;
        if (amount >= 0)
            sort->setCurrentIndex(amount);
        clickButton(designer, QStringLiteral("radio_Descending1"));
        clickButton(designer, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnEdit")));
    QVERIFY2(shop.user.road.allAnswered(), qPrintable(shop.user.report()));
    // Waits until the object itself carries the new field, so that the list opened next is built
    // with the new order.
    QTRY_COMPARE(shop.user.object(shop.id)->sortField, shop.user.numberField(shop.id));

    QVERIFY2(shop.user.openObject(shop.id), qPrintable(shop.user.report()));
    // Descending amounts are 30, 12, 5, hence Ada, Bob, Cleo. The order of entry would give Cleo,
    // Ada, Bob, and ascending amounts Cleo, Bob, Ada.
    QTRY_COMPARE(shop.user.listTexts(shop.id),
                 (QStringList{QStringLiteral("Ada"), QStringLiteral("Bob"), QStringLiteral("Cleo")}));
}

// Thirty records at ten a page make exactly three full pages, so every page must have ten rows and
// two clicks lead from one end to the other.
void tst_UserRoadRecords::pagesOfTen()
{
    Clients shop(10);
    QVERIFY2(shop.ready, qPrintable(shop.user.report()));
    // The number is padded to two digits, so 1 becomes "Client 01". Every name is different, which
    // the count of distinct names below relies on.
    for (int n = 1; n <= 30; ++n)
        QVERIFY2(shop.add(QStringLiteral("Client %1").arg(n, 2, 10, QLatin1Char('0')), n), qPrintable(shop.user.report()));
    QTRY_COMPARE(shop.user.storedRows(shop.id).size(), 30);

    // The list shows ten at a time; after the last record it stands on the
    // last page, Back pages to the first and Forward through all thirty.
    QVERIFY2(shop.user.openObject(shop.id), qPrintable(shop.user.report()));
    QTRY_COMPARE(shop.user.listTexts(shop.id).size(), 10);
    auto *label = child<QLabel>(shop.pane(), QStringLiteral("labelRecCount"));
    QCOMPARE(label->text(), QStringLiteral("10 of 30"));
    auto *prev = child<QToolButton>(shop.pane(), QStringLiteral("btn_Prev"));
    auto *next = child<QToolButton>(shop.pane(), QStringLiteral("btn_Next"));
    QVERIFY(prev && next);
    QVERIFY(shop.user.listTexts(shop.id).contains(QStringLiteral("Client 30")));
    QVERIFY(!next->isEnabled());
    for (int back = 0; back < 2; ++back) {
        // The button is waited for before each click, because a click on a disabled button does
        // nothing and the loop would then stop short of the first page.
        QTRY_VERIFY(prev->isEnabled());
        QTest::mouseClick(prev, Qt::LeftButton);
    }
    QTRY_VERIFY(shop.user.listTexts(shop.id).contains(QStringLiteral("Client 01")));
    QVERIFY(!prev->isEnabled());

    // Collects the names of all pages. A record shown twice adds nothing to a set, so a repeated
    // or skipped record leaves the count below 10, 20 or 30.
    QSet<QString> seen;
    for (int page = 0; page < 3; ++page) {
        QTRY_COMPARE(shop.user.listTexts(shop.id).size(), 10);
        const QStringList texts = shop.user.listTexts(shop.id);
        for (const QString &text : texts)
            seen.insert(text);
        QCOMPARE(seen.size(), 10 * (page + 1));
        if (page < 2) {
            QTRY_VERIFY(next->isEnabled());
            QTest::mouseClick(next, Qt::LeftButton);
            // The old page has ten rows too, so the size check at the top of the loop would pass
            // before the page changed. This waits for a first row not met before. A list that is
            // empty for a moment gives an empty string here, which passes, and the size check then
            // waits for the rows.
            QTRY_VERIFY(!seen.contains(shop.user.listTexts(shop.id).value(0)));
        }
    }
    QVERIFY(!next->isEnabled());
    QCOMPARE(seen.size(), 30);
}

QTEST_MAIN(tst_UserRoadRecords)
#include "tst_userroad_records.moc"
