// The page of field rows on record and detail cards.
#include "runtime/card/formmodalpage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QtTest>

namespace {
// A row "RowWidget_<n>" holding a container "FieldWidget_<fid>" per field,
// each with its caption label "QLabel__<type>__<fid>" and an editor
// "edit_<fid>".
QWidget *makeRow(formModalPage &page, const QString &rowName, const QList<int> &fids)
{
    // The page is the parent from the start, so Qt deletes the row, its containers and its editors
    // together with the page. No test frees a row itself.
    auto *row = new QWidget(&page);
    row->setObjectName(rowName);
    auto *rowLayout = new QHBoxLayout(row);
    for (int fid : fids) {
        auto *container = new QWidget(row);
        // These object names are the lookup keys of the tests. For field 12 the row holds
        // "FieldWidget_12", and in it the caption "QLabel__2__12" and the editor "edit_12".
        // Renaming one of them here makes the lookups below come back empty.
        container->setObjectName(QStringLiteral("FieldWidget_%1").arg(fid));
        auto *inner = new QHBoxLayout(container);
        auto *caption = new QLabel(QStringLiteral("F%1").arg(fid), container);
        caption->setObjectName(QStringLiteral("QLabel__2__%1").arg(fid));
        auto *editor = new QLineEdit(container);
        editor->setObjectName(QStringLiteral("edit_%1").arg(fid));
        inner->addWidget(caption);
        inner->addWidget(editor);
        rowLayout->addWidget(container);
    }
    page.addWidget(row);
    return row;
}

// Gives null for a row whose layout is no box layout. The tests use the result unchecked because
// makeRow gives each row a QHBoxLayout.
QBoxLayout *layoutOf(QWidget *row)
{
    return qobject_cast<QBoxLayout *>(row->layout());
}

// Lists one factor per layout item, spacers included, so the expected lists count stretches as
// well as containers: two fields and one added stretch give three entries.
QList<int> stretches(QBoxLayout *layout)
{
    QList<int> factors;
    for (int i = 0; i < layout->count(); ++i)
        factors << layout->stretch(i);
    return factors;
}
} // namespace

// Each test builds its own page on the stack, so no state passes from one slot to the next and
// their order does not matter.
class tst_FormModalPage : public QObject
{
    Q_OBJECT

private slots:
    void designedForm();
    void lastRowStretch_data();
    void lastRowStretch();
    void stretchesOfTheLastRow_data();
    void stretchesOfTheLastRow();
    void rowStretchByIndexAndClearing();
    void spacerRows();
    void findControlMatchesTheWholeKey();
    void findControlSkipsSeparatorRows();
    void controlByFieldId();
    void collapseAndExpand();
};

void tst_FormModalPage::designedForm()
{
    formModalPage page;
    QCOMPARE(page.objectName(), QString("formModalPage"));
    auto *layout = page.findChild<QVBoxLayout *>("verticalLayout");
    QVERIFY(layout);
    // Finding a layout by its name proves only that it exists somewhere below the page; this
    // comparison proves it is the one that lays the page out.
    QCOMPARE(page.layout(), layout);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
}

// The factor depends on whether the list holds 20: {1, 20} expects 0, while {1, 2} and the empty
// list expect 1.
void tst_FormModalPage::lastRowStretch_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("factor");
    QTest::newRow("label in the row") << QList<int>{1, 20} << 0;
    QTest::newRow("no label") << QList<int>{1, 2} << 1;
    QTest::newRow("empty list") << QList<int>{} << 1;
}

void tst_FormModalPage::lastRowStretch()
{
    QFETCH(QList<int>, types);
    QFETCH(int, factor);
    formModalPage page;
    QWidget *first = makeRow(page, "RowWidget_1", {1});
    QWidget *last = makeRow(page, "RowWidget_2", {2, 3});
    // A spacer after the last row is no row of its own.
    page.addItem(new QSpacerItem(10, 10));
    page.addLastRowStretch(types);
    // The row began with two containers, so the added stretch is the third item, at index 2. The
    // first row keeps its single item, which shows that only the last row is touched.
    QCOMPARE(layoutOf(last)->count(), 3);
    QVERIFY(layoutOf(last)->itemAt(2)->spacerItem());
    QCOMPARE(layoutOf(last)->stretch(2), factor);
    QCOMPARE(layoutOf(first)->count(), 1);
}

// There is one flag per item of the last row, and a set flag becomes factor 1, a clear one 0. With
// no flag set the last item gets the 1, so {false, false, false} gives 0, 0, 1.
void tst_FormModalPage::stretchesOfTheLastRow_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QList<int>>("factors");
    QTest::newRow("one set") << QList<bool>{false, true, false} << QList<int>{0, 1, 0};
    QTest::newRow("two set") << QList<bool>{true, false, true} << QList<int>{1, 0, 1};
    QTest::newRow("none set") << QList<bool>{false, false, false} << QList<int>{0, 0, 1};
    // A list of another length leaves the row as it was.
    QTest::newRow("too short") << QList<bool>{true, true} << QList<int>{4, 4, 4};
    QTest::newRow("too long") << QList<bool>{true, true, true, true} << QList<int>{4, 4, 4};
}

void tst_FormModalPage::stretchesOfTheLastRow()
{
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, factors);
    formModalPage page;
    makeRow(page, "RowWidget_1", {1});
    QWidget *row = makeRow(page, "RowWidget_2", {2, 3, 4});
    // The factors start at 4, a value that none of the flags produces. A row left alone therefore
    // reads 4, 4, 4 and can be told from a row that was set to zeros and ones.
    for (int i = 0; i < 3; ++i)
        layoutOf(row)->setStretch(i, 4);
    page.setLastRowStretches(flags);
    QCOMPARE(stretches(layoutOf(row)), factors);
}

void tst_FormModalPage::rowStretchByIndexAndClearing()
{
    formModalPage page;
    QWidget *row = makeRow(page, "RowWidget_1", {1, 2});
    makeRow(page, "RowWidget_2", {3});
    // Each call appends one stretch behind the two containers: the list {20} adds factor 0 at
    // index 2, the list {1} adds factor 1 at index 3. That gives four items with factors 0, 0, 0,
    // 1.
    page.addRowStretch(0, {20});
    page.addRowStretch(0, {1});
    QCOMPARE(layoutOf(row)->count(), 4);
    QCOMPARE(stretches(layoutOf(row)), (QList<int>{0, 0, 0, 1}));
    // A row beyond the page is no fault.
    page.addRowStretch(7, {1});
    page.clearRow(7);

    // A stretch in the first position stays; widgets stay wherever they are.
    auto *leading = new QWidget;
    // The row now reads: new stretch, field 1, field 2, stretch, stretch, and after the next line
    // the extra widget. Clearing takes out the two stretches in the middle, so six items become
    // four and the extra widget moves to index 3.
    layoutOf(row)->insertStretch(0, 2);
    layoutOf(row)->addWidget(leading);
    page.clearRow(0);
    QCOMPARE(layoutOf(row)->count(), 4);
    QVERIFY(layoutOf(row)->itemAt(0)->spacerItem());
    QCOMPARE(layoutOf(row)->itemAt(1)->widget()->objectName(), QString("FieldWidget_1"));
    QCOMPARE(layoutOf(row)->itemAt(2)->widget()->objectName(), QString("FieldWidget_2"));
    QCOMPARE(layoutOf(row)->itemAt(3)->widget(), leading);
}

// Only the vertical side of a spacer row changes: its height goes from 5 to 20 when expanding and
// to 0 when not, while the width 33 and the fixed horizontal policy stay. The page's layout owns
// the spacer once it is added; the pointer is kept just to read it.
void tst_FormModalPage::spacerRows()
{
    formModalPage page;
    makeRow(page, "RowWidget_1", {1});
    auto *spacer = new QSpacerItem(33, 5, QSizePolicy::Fixed, QSizePolicy::Fixed);
    page.addItem(spacer);
    page.setSpacerRowsExpanding(true);
    QCOMPARE(spacer->sizeHint(), QSize(33, 20));
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    page.setSpacerRowsExpanding(false);
    QCOMPARE(spacer->sizeHint(), QSize(33, 0));
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
}

void tst_FormModalPage::findControlMatchesTheWholeKey()
{
    formModalPage page;
    // Field 120 comes first, so a prefix match would find its editor.
    makeRow(page, "RowWidget_1", {120, 3});
    makeRow(page, "RowWidget_2", {12});
    QWidget *control = page.findControl("12");
    QVERIFY(control);
    QCOMPARE(control->objectName(), QString("edit_12"));
    // The result is the editor inside the container, not the container itself, unlike
    // controlByFieldId, which returns the container.
    QCOMPARE(control->parentWidget()->objectName(), QString("FieldWidget_12"));
    QCOMPARE(page.findControl("120")->objectName(), QString("edit_120"));
    // A key without a field and an empty key both give null. The empty key matters because every
    // name contains an empty string, so a loose match would return some control.
    QVERIFY(!page.findControl("7"));
    QVERIFY(!page.findControl(""));
}

void tst_FormModalPage::findControlSkipsSeparatorRows()
{
    formModalPage page;
    // Only a caption label answers in the container of field 12: no control.
    QWidget *labelOnly = makeRow(page, "RowWidget_1", {12});
    // Deleting the editor also takes it out of its layout, which leaves the container with its
    // caption label alone.
    delete labelOnly->findChild<QLineEdit *>("edit_12");
    QVERIFY(!page.findControl("12"));
    // A separator row is never searched, whatever it holds.
    makeRow(page, "sep", {5});
    makeRow(page, "sep_bold", {6});
    makeRow(page, "label", {7});
    for (const char *key : {"5", "6", "7"})
        QVERIFY2(!page.findControl(key), key);
    // Field 5 now sits in the row "sep" and in this later one. The grandparent's name shows that
    // the search passes over the separator row and goes on, and does not stop there.
    makeRow(page, "RowWidget_3", {5});
    QCOMPARE(page.findControl("5")->parentWidget()->parentWidget()->objectName(), QString("RowWidget_3"));
}

void tst_FormModalPage::controlByFieldId()
{
    formModalPage page;
    QVERIFY(!page.controlByFieldId(12));
    page.addItem(new QSpacerItem(1, 1));
    // The page now holds one item that has no widget. The lookup has to step over it without using
    // a null widget.
    QVERIFY(!page.controlByFieldId(12));
    QWidget *row = makeRow(page, "RowWidget_1", {120, 12});
    // A container without a layout is no field container.
    auto *bare = new QWidget(row);
    bare->setObjectName("FieldWidget_9");
    // The bare container goes in front of the others, so the lookups of 12 and 120 have to get
    // past it before they reach their own containers.
    layoutOf(row)->insertWidget(0, bare);
    QWidget *found = page.controlByFieldId(12);
    QVERIFY(found);
    QCOMPARE(found->objectName(), QString("FieldWidget_12"));
    QCOMPARE(page.controlByFieldId(120)->objectName(), QString("FieldWidget_120"));
    QVERIFY(!page.controlByFieldId(9));
    // 1 is the beginning of both 12 and 120, so a null here shows that the id is compared whole.
    QVERIFY(!page.controlByFieldId(1));
}

void tst_FormModalPage::collapseAndExpand()
{
    QWidget group;
    group.setToolTip("Delivery");
    auto *layout = new QHBoxLayout(&group);
    auto *a = new QLineEdit(&group);
    auto *b = new QLabel("b", &group);
    layout->addWidget(a);
    // The stretch between the two widgets is a layout item without a widget, so folding has to
    // pass over it to reach the label behind it.
    layout->addStretch();
    layout->addWidget(b);
    group.show();

    formModalPage::setCollapsed(&group, true);
    QCOMPARE(group.maximumSize(), QSize(0, 0));
    QCOMPARE(group.toolTip(), QString());
    QCOMPARE(group.accessibleDescription(), QString("Delivery"));
    QCOMPARE(layout->contentsMargins(), QMargins(1, 0, 1, 0));
    QVERIFY(a->isHidden());
    QVERIFY(b->isHidden());
    // Folding twice keeps the tool tip put aside.
    formModalPage::setCollapsed(&group, true);
    // At the second fold the tool tip is already empty. Copying it again would overwrite
    // "Delivery" in the accessible description, and unfolding could not bring it back.
    QCOMPARE(group.accessibleDescription(), QString("Delivery"));

    formModalPage::setCollapsed(&group, false);
    // 16777215 is Qt's own upper limit for a widget's size, so the group is free to grow again.
    QCOMPARE(group.maximumSize(), QSize(16777215, 16777215));
    QCOMPARE(group.toolTip(), QString("Delivery"));
    QCOMPARE(group.accessibleDescription(), QString());
    QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
    QVERIFY(!a->isHidden());
    QVERIFY(!b->isHidden());

    // A widget without a layout folds its size only; null is no fault.
    QWidget plain;
    formModalPage::setCollapsed(&plain, true);
    QCOMPARE(plain.maximumSize(), QSize(0, 0));
    formModalPage::setCollapsed(nullptr, true);
}

// QTEST_MAIN creates the application object that widgets need before the first test runs. The moc
// file is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_FormModalPage)
#include "tst_formmodalpage.moc"
