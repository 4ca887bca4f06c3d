// The link form view made by the main window on a fixture project: opened
// from its id, its record edited on the card, its splitters kept.
#include "app/mainwindow.h"
#include "core/settings.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/userroad.h"
#include "ui_viewformlink.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

namespace {
QTableWidget *tableOf(QWidget *list)
{
    return list ? list->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
}

int currentId(QTableWidget *table)
{
    const QTableWidgetItem *item = table ? table->item(table->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -2;
}

QString cellText(QTableWidget *table, int row)
{
    return table && table->item(row, 0) ? table->item(row, 0)->text() : QString();
}
} // namespace

class tst_ViewFormLinkMaker : public QObject
{
    Q_OBJECT
private slots:
    void openEditAndReopen();
    void childAddedUpdatesTheSum();
};

void tst_ViewFormLinkMaker::openEditAndReopen()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    SalesProject sales(project, 30, 31, 12);
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'First', 2, 10), "
                                               "(2, 'Second', 2, 20)"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t31 (f0, f1, f5) VALUES (1, 'Bolt', 2), (2, 'Nut', 2)"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);

    window->openSdiForm(12, 2, QString(), false);
    auto *view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QTableWidget *table = tableOf(view->list);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(currentId(table), 2);
    QCOMPARE(view->detail->recId, 2);
    QCOMPARE(tableOf(view->sublists.value(0))->rowCount(), 2);
    QVERIFY(view->filterMain->isVisible());

    // A new row: the card and the sub-list follow.
    table->selectRow(0);
    QCOMPARE(view->detail->recId, 1);
    QCOMPARE(tableOf(view->sublists.value(0))->rowCount(), 0);

    // Edit opens the card of the row; Save stores and the view reloads there.
    fixture.interaction.runWindowsForReal();
    UserRoad road;
    road.answer(QStringLiteral("formModal_30"), [&](QWidget *card) {
        auto *name = card->findChild<QLineEdit *>(QStringLiteral("edit_1"));
        if (!QTest::qWaitFor([name] { return name && name->text() == QLatin1String("First"); }, 20000))
            road.failures << QStringLiteral("the card did not show First");
        if (!typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Primo")))
            road.failures << QStringLiteral("no editor of Name");
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(clickButton(view->list, QStringLiteral("btn_Edit")));
    QVERIFY2(road.allAnswered(), qPrintable(road.report()));
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f1 FROM t30 ORDER BY f0"),
                 (QStringList{"Primo", "Second"}));
    QTRY_COMPARE(cellText(table, 0), QString("Primo"));
    QCOMPARE(currentId(table), 1);

    // Deleted from the cache: its splitters are stored; rebuilt as left.
    QSplitter *splitter = view->ui->splitter;
    splitter->setSizes({splitter->width() - 60, 60});
    const QList<int> left = splitter->sizes();
    window->clearUiCashed(-1);
    QVERIFY(!window->findChild<viewFormLink *>(QStringLiteral("viewForm_12")));
    window->openSdiForm(12, -1, QString(), false);
    view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    QCOMPARE(view->ui->splitter->sizes(), left);
    QCOMPARE(currentId(tableOf(view->list)), 1);

    // Not while the main window closes.
    Settings before;
    before.readWindowStates(window->projectIniPath());
    view->ui->splitter->setSizes({100, view->ui->splitter->width() - 100});
    const QString iniPath = window->projectIniPath();
    fixture.closeWindow();
    Settings after;
    after.readWindowStates(iniPath);
    QCOMPARE(after.splitterStates.value("vfl_12_splitter"), before.splitterStates.value("vfl_12_splitter"));
}

// A new item through the real card of the Items tab: the engine sums the
// items into the order, and the order's row shows the sum after the reload.
void tst_ViewFormLinkMaker::childAddedUpdatesTheSum()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    SalesProject sales(project, 30, 31, 12);
    sales.addItemSum();
    static_cast<omNumberField *>(omObject::fieldById(sales.object(30), SalesProject::Sum))->decimals = 2;
    for (omField *field : sales.object(31)->fields)
        field->tab = 1;
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'First', 2, 0), "
                                               "(2, 'Second', 2, 2.25)"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t31 (f0, f1, f5, f6) VALUES (1, 'Bolt', 2, 2.25)"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    window->openSdiForm(12, 2, QString(), false);
    auto *view = window->findChild<viewFormLink *>(QStringLiteral("viewForm_12"));
    QVERIFY(view);
    QTableWidget *items = tableOf(view->sublists.value(0));
    QCOMPARE(items->rowCount(), 1);

    fixture.interaction.runWindowsForReal();
    UserRoad road;
    road.answer(QStringLiteral("formModal_31"), [&](QWidget *card) {
        auto *amount = card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_6"));
        if (!QTest::qWaitFor([card] { return card->findChild<QLineEdit *>(QStringLiteral("edit_1")); }, 20000)
            || !amount) {
            road.failures << QStringLiteral("the card has no Name or Amount");
            return;
        }
        if (!typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Nut")))
            road.failures << QStringLiteral("no editor of Name");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("4"));
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    auto *create = view->sublists.value(0)->findChild<QToolButton *>(QStringLiteral("btnCreate"));
    QVERIFY(create);
    create->click();
    QVERIFY2(road.allAnswered(), qPrintable(road.report()));
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f1, f5 FROM t31 ORDER BY f0"),
                 (QStringList{"Bolt|2", "Nut|2"}));
    QTRY_COMPARE(FixtureProject::rows(project.db(), "SELECT f7 FROM t30 WHERE f0 = 2"), QStringList{"6.25"});
    QTableWidget *table = tableOf(view->list);
    QTRY_COMPARE(currentId(table), 2);
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->item(table->currentRow(), column))
            cells << table->item(table->currentRow(), column)->text();
    QVERIFY2(cells.contains(QStringLiteral("6.25")), qPrintable(cells.join('|')));
    QTRY_COMPARE(items->rowCount(), 2);
}

QTEST_MAIN(tst_ViewFormLinkMaker)
#include "tst_viewformlinkmaker.moc"
