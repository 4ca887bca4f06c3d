#include "core/enums.h"
#include "core/str.h"
#include "model/balanceentries/omformbalextrafield.h"
#include "model/balanceentries/omformbalobj.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/resultentries/omformrespostcalc.h"
#include "tests/designer/panefixture.h"
#include "widgets/menus/contextmenu.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The rows of a grid as "caption=value", a value line's text or a box's text.
QStringList gridRows(const sdiObjects &pane, const char *name)
{
    auto *grid = pane.findChild<QGridLayout *>(QLatin1String(name));
    QStringList rows;
    if (!grid)
        return {QStringLiteral("<no grid>")};
    for (int r = 0; r < grid->rowCount(); ++r) {
        QLayoutItem *caption = grid->itemAtPosition(r, 0);
        auto *label = caption ? qobject_cast<QLabel *>(caption->widget()) : nullptr;
        if (!label)
            continue;
        QString value;
        if (QLayoutItem *item = grid->itemAtPosition(r, 1); item && item != caption) {
            QWidget *widget = item->widget();
            if (!widget && item->layout() && item->layout()->count() > 0)
                widget = item->layout()->itemAt(0)->widget();
            if (auto *line = qobject_cast<QLineEdit *>(widget))
                value = line->text();
            else if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
                value = box->toPlainText();
        }
        rows << label->text() + QLatin1Char('=') + value;
    }
    return rows;
}

QLineEdit *valueOf(const sdiObjects &pane, const char *grid, const QString &caption)
{
    auto *layout = pane.findChild<QGridLayout *>(QLatin1String(grid));
    for (int r = 0; layout && r < layout->rowCount(); ++r) {
        QLayoutItem *item = layout->itemAtPosition(r, 0);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        if (label && label->text() == caption)
            if (QLayoutItem *value = layout->itemAtPosition(r, 1))
                return qobject_cast<QLineEdit *>(value->widget());
    }
    return nullptr;
}

void clickEntry(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}
} // namespace

class tst_SdiObjectsViews : public QObject
{
    Q_OBJECT

private slots:
    void fieldSummaryByClick();
    void linkEntryByClick();
    void linkWithoutSourceByClick();
    void entryOfDeletedField();
    void initialRecordResult_data();
    void initialRecordResult();
    void initialRecordResultOutOfRange();
    void initialRecordSaveFails();
    void initialRecordView();
    void initialRecordViewFollowsTheTable();
    void postCalcDelete_data();
    void postCalcDelete();
    void postCalcMenuOnlyOverAnItem();
    void balanceLists_data();
    void balanceLists();
};

namespace {
// "Clients" (1): string 1 Name, label 2 Paint, link 3 Maker to "Makers" (4);
// "Makers" (4): string 1 Title. Link form 6 "Desk" on Clients lists Name and Maker.
void buildShop(PaneFixture &f)
{
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    static_cast<omLabelField *>(f.project.addField(clients, Enums::FT_Label, 2, QStringLiteral("Paint")))->color =
        QStringLiteral("red");
    f.project.addLink(clients, 3, 4, QStringLiteral("Maker"));
    omObject *makers = f.project.addObject(4, QStringLiteral("Makers"));
    f.project.addField(makers, Enums::FT_String, 1, QStringLiteral("Title"));
    auto *desk = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 6, QStringLiteral("Desk"), 1));
    desk->fields << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, 1))
                 << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_Object, 3));
}
} // namespace

void tst_SdiObjectsViews::fieldSummaryByClick()
{
    PaneFixture f;
    buildShop(f);
    QVERIFY(f.open());
    f.pane->show();
    QVERIFY(f.select(1));
    clickEntry(f.list("listFields"), 1);
    QCOMPARE(f.pane->selectedFieldName, QStringLiteral("Paint"));
    QLineEdit *colour = valueOf(*f.pane, "gridLayoutField", QStringLiteral("Color"));
    QVERIFY(colour);
    QCOMPARE(colour->text(), QStringLiteral("red"));
    QCOMPARE(colour->styleSheet(), QStringLiteral("QLineEdit{background: #ff0000; }"));
    QVERIFY(colour->isReadOnly());

    clickEntry(f.list("listFields"), 2);
    QVERIFY(gridRows(*f.pane, "gridLayoutField").contains(QStringLiteral("Source=Makers")));
    auto *go = f.pane->findChild<QPushButton *>(QStringLiteral("goto_ObjLink_4"));
    QVERIFY(go && go->isEnabled());
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(f.pane->selectedId, 4);
}

void tst_SdiObjectsViews::linkEntryByClick()
{
    PaneFixture f;
    buildShop(f);
    QVERIFY(f.open());
    f.pane->show();
    QVERIFY(f.select(6));
    clickEntry(f.list("listFormLink_FieldsList"), 0);
    QCOMPARE(gridRows(*f.pane, "gridFormLink_FieldsProp"),
             QStringList({"Name=Name", "In list=" + Enums::showHideText(true), "Initial=",
                          "In filter=" + Enums::filterPlacementName(0)}));
    clickEntry(f.list("listFormLink_FieldsList"), 1);
    QCOMPARE(f.pane->selectedFieldName, QStringLiteral("Maker"));
    auto *go = f.pane->findChild<QPushButton *>(QStringLiteral("goto_ObjLink_4"));
    QVERIFY(go);
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(f.pane->selectedId, 4);
}

void tst_SdiObjectsViews::linkWithoutSourceByClick()
{
    PaneFixture f;
    omObject *notes = f.project.addObject(1, QStringLiteral("Notes"));
    f.project.addField(notes, Enums::FT_String, 1, QStringLiteral("Text"));
    f.project.addLink(notes, 2, -1, QStringLiteral("Nowhere"));
    QVERIFY(f.open());
    f.pane->show();
    QVERIFY(f.select(1));
    clickEntry(f.list("listFields"), 1);
    QCOMPARE(f.pane->selectedFieldName, QStringLiteral("Nowhere"));
    QVERIFY(gridRows(*f.pane, "gridLayoutField").contains(QStringLiteral("Source=(unknown)")));
    auto *go = f.pane->findChild<QPushButton *>(QStringLiteral("goto_ObjLink_-1"));
    QVERIFY(go);
    QVERIFY(!go->isEnabled());
}

void tst_SdiObjectsViews::entryOfDeletedField()
{
    PaneFixture f;
    buildShop(f);
    QVERIFY(f.open());
    QVERIFY(f.select(6));
    QListWidget *list = f.list("listFormLink_FieldsList");
    list->clearSelection();
    list->item(0)->setSelected(true);
    const QStringList before = gridRows(*f.pane, "gridFormLink_FieldsProp");
    QVERIFY(!before.isEmpty());
    list->item(1)->setData(Qt::UserRole, 99); // an entry whose field is gone
    list->clearSelection();
    list->item(1)->setSelected(true);
    QCOMPARE(f.pane->selectedFieldName, QString());
    QCOMPARE(gridRows(*f.pane, "gridFormLink_FieldsProp"), before);
}

void tst_SdiObjectsViews::initialRecordResult_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("stored");
    QTest::newRow("pair") << QStringList{"1||,text"} << "text";
    QTest::newRow("empty value") << QStringList{"1||,"} << "";
    QTest::newRow("bad items skipped") << QStringList{"x||,y", "1", "1||,a||,b", "1||,kept"} << "kept";
}

void tst_SdiObjectsViews::initialRecordResult()
{
    QFETCH(QStringList, items);
    QFETCH(QString, stored);
    PaneFixture f;
    buildShop(f);
    f.project.structure.objects.first()->initialRecords << omObject::Record{{1, QStringLiteral("old")}};
    QVERIFY(f.open());
    QVERIFY(f.select(1));
    f.pane->objInitialRecord_ModalResult(-1, items);
    omObject *clients = f.pane->objById(1);
    QCOMPARE(clients->initialRecords.size(), 2);
    QCOMPARE(clients->initialRecords.at(1), (omObject::Record{{1, stored}}));
    f.pane->objInitialRecord_ModalResult(0, {QStringLiteral("1||,new"), QStringLiteral("2||,blue")});
    QCOMPARE(clients->initialRecords.at(0), (omObject::Record{{1, QStringLiteral("new")}, {2, QStringLiteral("blue")}}));
    QVERIFY(f.host.messages.isEmpty());

    sdiObjects reread(&f.host, nullptr);
    bool read = false;
    QVERIFY(reread.openStructure(f.project.name, read, true) && read);
    QCOMPARE(reread.objById(1)->initialRecords, clients->initialRecords);
    QCOMPARE(f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_ObjInitialRecords"))->rowCount(), 2);
}

void tst_SdiObjectsViews::initialRecordResultOutOfRange()
{
    PaneFixture f;
    buildShop(f);
    QVERIFY(f.open());
    QVERIFY(f.select(1));
    f.pane->objInitialRecord_ModalResult(0, {QStringLiteral("1||,x")});
    f.pane->objInitialRecord_ModalResult(-2, {QStringLiteral("1||,x")});
    QVERIFY(f.pane->objById(1)->initialRecords.isEmpty());
}

void tst_SdiObjectsViews::initialRecordSaveFails()
{
    PaneFixture f;
    buildShop(f);
    QVERIFY(f.open());
    QVERIFY(f.select(1));
    f.breakSaving();
    f.pane->objInitialRecord_ModalResult(-1, {QStringLiteral("1||,x")});
    f.mendSaving();
    QCOMPARE(f.host.messages, QStringList(Str::errorSaveStructure()));
    QCOMPARE(f.pane->objById(1)->initialRecords.size(), 1);
}

void tst_SdiObjectsViews::initialRecordView()
{
    PaneFixture f;
    buildShop(f);
    f.project.structure.objects.first()->initialRecords
        << omObject::Record{{2, QStringLiteral("blue")}, {1, QStringLiteral("Ann")}, {9, QStringLiteral("gone")}};
    QVERIFY(f.open());
    QVERIFY(f.select(1));
    auto *table = f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_ObjInitialRecords"));
    table->clearSelection();
    QVERIFY(!f.pane->btnIREdit->isEnabled() && !f.pane->btnIRUp->isEnabled() && !f.pane->btnIRDown->isEnabled());
    QVERIFY(gridRows(*f.pane, "gridLayoutInitialRecord").isEmpty());
    table->setCurrentCell(0, 0);
    QVERIFY(f.pane->btnIREdit->isEnabled() && f.pane->btnIRUp->isEnabled() && f.pane->btnIRDown->isEnabled());
    QCOMPARE(gridRows(*f.pane, "gridLayoutInitialRecord"), QStringList({"Name=Ann", "Paint=blue"}));
}

void tst_SdiObjectsViews::initialRecordViewFollowsTheTable()
{
    PaneFixture f;
    buildShop(f);
    f.project.structure.objects.first()->initialRecords << omObject::Record{{1, QStringLiteral("Ann")}}
                                                        << omObject::Record{{1, QStringLiteral("Bob")}};
    QVERIFY(f.open());
    // Showing the object selects its first record and shows it at once.
    QVERIFY(f.select(1));
    QCOMPARE(gridRows(*f.pane, "gridLayoutInitialRecord"), QStringList({"Name=Ann"}));
    QVERIFY(f.pane->btnIREdit->isEnabled());
    // A stored card answer shows the stored record.
    f.pane->objInitialRecord_ModalResult(-1, {QStringLiteral("1||,Cid")});
    QCOMPARE(gridRows(*f.pane, "gridLayoutInitialRecord"), QStringList({"Name=Cid"}));
    f.pane->objInitialRecord_ModalResult(0, {QStringLiteral("1||,Ada")});
    QCOMPARE(gridRows(*f.pane, "gridLayoutInitialRecord"), QStringList({"Name=Ada"}));
    // An object without records leaves nothing of the last one.
    QVERIFY(f.select(4));
    QVERIFY(gridRows(*f.pane, "gridLayoutInitialRecord").isEmpty());
    QVERIFY(!f.pane->btnIREdit->isEnabled() && !f.pane->btnIRUp->isEnabled() && !f.pane->btnIRDown->isEnabled());
}

namespace {
// Result form 8 "Report" on Clients with the final calculations "A" and "B".
void addReport(PaneFixture &f)
{
    auto *report = static_cast<omFormRes *>(f.project.addForm(Enums::Form_Result, 8, QStringLiteral("Report"), 1));
    for (const char *name : {"A", "B"}) {
        auto *calc = new omFormResPostCalc;
        calc->id = report->postCalcs.size() + 1;
        calc->name = QString::fromLatin1(name);
        calc->decimals = 2;
        calc->total = calc->id == 2 ? 1 : 0;
        calc->formula = QStringLiteral("[Name]");
        report->postCalcs << omFormResPostCalc::Ptr(calc);
    }
}

QTableWidget *postCalcs(const PaneFixture &f)
{
    return f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormResultPostCalcs"));
}
} // namespace

void tst_SdiObjectsViews::postCalcDelete_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no") << false << true << QStringList{"A", "B"} << QStringList{"Delete calculation field?"};
    QTest::newRow("yes") << true << true << QStringList{"A"} << QStringList{"Delete calculation field?"};
    QTest::newRow("save fails") << true << false << QStringList{"A", "B"}
                                << QStringList{"Delete calculation field?", Str::errorSaveStructure()};
}

void tst_SdiObjectsViews::postCalcDelete()
{
    QFETCH(bool, yes);
    QFETCH(bool, saves);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, messages);
    PaneFixture f;
    buildShop(f);
    addReport(f);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    QTableWidget *table = postCalcs(f);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("B"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("2"));
    QVERIFY(table->item(0, 2)->icon().isNull() && !table->item(1, 2)->icon().isNull());
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("[Name]"));
    QVERIFY(table->item(0, 0)->isSelected());
    QVERIFY(!table->item(1, 0)->isSelected());

    // Nothing selected: nothing asked.
    table->clearSelection();
    f.pane->deleteFormResultPostCalc();
    QVERIFY(f.host.messages.isEmpty());

    table->selectRow(1);
    f.host.questionAnswer = yes;
    if (!saves)
        f.breakSaving();
    f.pane->deleteFormResultPostCalc();
    f.mendSaving();
    QCOMPARE(f.host.messages, messages);
    QCOMPARE(f.host.titles.value(0), QStringLiteral("Confirmation"));
    QCOMPARE(f.host.questionDefaults, QList<bool>({false}));
    auto *report = static_cast<omFormRes *>(f.pane->formById(8));
    QCOMPARE(report->postCalcs.size(), yes ? 1 : 2);
    QStringList shown;
    for (int r = 0; r < table->rowCount(); ++r)
        shown << table->item(r, 0)->text();
    QCOMPARE(shown, rows);
    // A refill selects row 0; otherwise the selection stays.
    QCOMPARE(table->item(0, 0)->isSelected(), yes && saves);
    if (saves) {
        sdiObjects reread(&f.host, nullptr);
        bool read = false;
        QVERIFY(reread.openStructure(f.project.name, read, true) && read);
        QCOMPARE(static_cast<omFormRes *>(reread.formById(8))->postCalcs.size(), rows.size());
    }
}

void tst_SdiObjectsViews::postCalcMenuOnlyOverAnItem()
{
    PaneFixture f;
    buildShop(f);
    addReport(f);
    QVERIFY(f.open());
    QTableWidget *table = postCalcs(f);
    table->setMinimumHeight(160);
    f.pane->resize(700, 500);
    f.pane->show();
    QVERIFY(f.select(8));
    // The final calculations' tab, as the user opens it.
    auto *tabs = f.pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_FormResultData"));
    QVERIFY(tabs);
    tabs->setCurrentWidget(f.pane->findChild<QWidget *>(QStringLiteral("tabFormResultListPostCalc")));
    QApplication::processEvents();
    QVERIFY(table->isVisible());
    const QPoint below(5, table->rowViewportPosition(1) + table->rowHeight(1) + 4);
    QVERIFY2(below.y() < table->viewport()->height(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(below.y()).arg(table->viewport()->height()).arg(table->isVisible())));
    QVERIFY(!table->itemAt(below));
    emit table->customContextMenuRequested(below);
    QVERIFY(!f.pane->menuPostCalc->isVisible());
    const QPoint onB = table->visualItemRect(table->item(1, 0)).center();
    emit table->customContextMenuRequested(onB);
    QVERIFY(f.pane->menuPostCalc->isVisible());
    QCOMPARE(f.pane->menuPostCalc->pos(), table->viewport()->mapToGlobal(onB));
    f.pane->menuPostCalc->close();

    // Its one action deletes the selected calculation.
    table->selectRow(1);
    f.host.questionAnswer = true;
    f.pane->menuPostCalc->actions().value(0)->trigger();
    QCOMPARE(static_cast<omFormRes *>(f.pane->formById(8))->postCalcs.size(), 1);
}

void tst_SdiObjectsViews::balanceLists_data()
{
    QTest::addColumn<bool>("operation");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("all columns") << true << true << QStringList{"oh", "dh", "ih", "eh", "bh", "extra"};
    QTest::newRow("no operation") << false << true << QStringList{"dh", "ih", "eh", "bh", "extra"};
    QTest::newRow("no balance") << true << false << QStringList{"oh", "dh", "extra"};
    QTest::newRow("date only") << false << false << QStringList{"dh", "extra"};
}

void tst_SdiObjectsViews::balanceLists()
{
    QFETCH(bool, operation);
    QFETCH(bool, balance);
    QFETCH(QStringList, fields);
    PaneFixture f;
    buildShop(f);
    auto *form = static_cast<omFormBal *>(f.project.addForm(Enums::Form_Balance, 7, QStringLiteral("Cash"), 1));
    form->operationVisible = operation;
    form->balanceVisible = balance;
    form->operationCaption = QStringLiteral("oh");
    form->dateCaption = QStringLiteral("dh");
    form->incomeCaption = QStringLiteral("ih");
    form->expenseCaption = QStringLiteral("eh");
    form->balanceCaption = QStringLiteral("bh");
    auto *extra = new omFormBalExtraField;
    extra->id = 1;
    extra->type = Enums::FT_String;
    extra->header = QStringLiteral("extra");
    form->extraFields << omFormBalExtraField::Ptr(extra);
    for (int objId : {4, 55}) {
        auto *entry = new omFormBalObj;
        entry->objId = objId;
        form->balObjs << omFormBalObj::Ptr(entry);
    }
    form->filterFields << omFormBalField::Ptr(new omFormBalStringField(99))
                       << omFormBalField::Ptr(new omFormBalStringField(1));
    QVERIFY(f.open());
    QVERIFY(f.select(7));
    QCOMPARE(f.entries("listFormBal_FieldsList"), fields);
    QCOMPARE(f.entries("listFormBal_ObjList"), QStringList({"Makers", "(unknown)"}));
    QCOMPARE(f.list("listFormBal_ObjList")->item(1)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(f.entries("listFormBal_FiltersList"), QStringList({"Name"}));
    QCOMPARE(f.list("listFormBal_FiltersList")->item(0)->data(Qt::UserRole).toInt(), 1);

    f.list("listFormBal_ObjList")->setCurrentRow(1);
    f.list("listFormBal_FieldsList")->setCurrentRow(1);
    f.pane->fillBalanceLists(static_cast<omFormBal *>(f.pane->formById(7)), false);
    QCOMPARE(f.list("listFormBal_ObjList")->currentRow(), 1);
    QVERIFY(f.list("listFormBal_ObjList")->item(1)->isSelected());
    QCOMPARE(f.list("listFormBal_FieldsList")->currentRow(), 1);
    QVERIFY(f.list("listFormBal_FieldsList")->item(1)->isSelected());
}

QTEST_MAIN(tst_SdiObjectsViews)
#include "tst_sdiobjectsviews.moc"
