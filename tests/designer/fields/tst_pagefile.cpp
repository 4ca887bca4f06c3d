/*
 * Tests the designer page for a file field by running it inside a FieldPanelFixture with real
 * widgets. The usual path is to add fields, call open(), set members on the field, call show(10),
 * act on a widget, and compare FieldMembers snapshots from before and after. One direction checks
 * that clicks and typing reach the field, the other that filling the page shows the members
 * without writing them. The label test builds the page on its own, and the last test follows the
 * edited field through its JSON form.
 */
#include "designer/fields/pagefile.h"
#include "formula/usefulfunctions.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using PageChecks::changed;

namespace {

// The expected lists in filling_data() follow this order, because a QStringList comparison is
// sensitive to order.
const QStringList allButtons{
    "radio_FileDisplayList", "radio_FileDisplayTab", "radio_FileTab1",         "radio_FileTab2",
    "radio_FileTab3",        "radio_FileTab4",       "radio_FileTab5",         "radio_FileTab6",
    "radio_FileTab7",        "radio_FileTab8",       "radio_FileNewLineYes",   "radio_FileNewLineNo",
    "radio_FileFilterBelow", "radio_FileFilterOnTab", "radio_FileFilterNo"};

QStringList checkedButtons(const FieldPanelFixture &fx)
{
    return PageChecks::checkedOf(fx.panel->currentPage(), allButtons);
}

} // namespace

class tst_pageFile : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs each private slot as a test, and the slot of the same name ending in _data
    // supplies its rows.
    void clicks_data();
    void clicks();
    void filling_data();
    void filling();
    void tabTooltips_data();
    void tabTooltips();
    void labelsUnderTranslation();
    void prefixBox_data();
    void prefixBox();
    void jsonRoundTrip();
};

void tst_pageFile::clicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("display list") << "radio_FileDisplayList" << "display" << QVariant(1);
    QTest::newRow("display tab") << "radio_FileDisplayTab" << "display" << QVariant(2);
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("tab %1").arg(i)))
            << QStringLiteral("radio_FileTab%1").arg(i) << "tab" << QVariant(i);
    QTest::newRow("new line") << "radio_FileNewLineYes" << "sameLine" << QVariant(false);
    // The buttons ask about a new line while the member says the opposite, so "No" stores true and
    // "Yes" stores false.
    QTest::newRow("same line") << "radio_FileNewLineNo" << "sameLine" << QVariant(true);
    QTest::newRow("filter below") << "radio_FileFilterBelow" << "filter" << QVariant(1);
    // The filter values are not consecutive: 0, 1 and 3 have a button and 2 has none. The tests
    // use 2 as a value that no button matches.
    QTest::newRow("filter on tab") << "radio_FileFilterOnTab" << "filter" << QVariant(3);
    QTest::newRow("no filter") << "radio_FileFilterNo" << "filter" << QVariant(0);
}

// One click stores exactly one member, also on the button the form keeps on.
void tst_pageFile::clicks()
{
    QFETCH(QString, button);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    QVERIFY(fx.open());
    omField *f = fx.field(10);
    // With 3, 0 and the filter 2 below, no button matches, so the list, tab 1 and no-filter
    // buttons stay on from the form. Clicking one of them leaves its checked state as it was, yet
    // the value must still be stored.
    f->display = 3;
    f->tab = 0;
    // This member is a bool, so no unmatched value exists and it starts as the opposite of the
    // expected one. For "new line" the expected value is false, so it starts true and the click
    // makes a visible change.
    f->sameLine = member == QLatin1String("sameLine") ? !value.toBool() : true;
    f->filter = 2;
    fx.show(10);
    // Taken after show(), so the difference holds only what the click did.
    const QVariantMap before = FieldMembers::of(f);
    QTest::mouseClick(fx.child<QPushButton>(qPrintable(button)), Qt::LeftButton);
    const QVariantMap after = FieldMembers::of(f);
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
    QVERIFY(fx.child<QPushButton>(qPrintable(button))->isChecked());
}

void tst_pageFile::filling_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("sameLine");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("on");
    QTest::newRow("tab only, tab 4, same line, below")
        << 2 << 4 << true << 1
        << QStringList{"radio_FileDisplayTab", "radio_FileTab4", "radio_FileNewLineNo", "radio_FileFilterBelow"};
    QTest::newRow("list, tab 8, on tab") << 1 << 8 << false << 3
                                         << QStringList{"radio_FileDisplayList", "radio_FileTab8",
                                                        "radio_FileNewLineYes", "radio_FileFilterOnTab"};
    // Values no button matches leave the form's button on.
    QTest::newRow("tab 0, filter 2, hidden")
        << 3 << 0 << false << 2
        << QStringList{"radio_FileDisplayList", "radio_FileTab1", "radio_FileNewLineYes", "radio_FileFilterNo"};
}

// The widgets show the members, and filling writes nothing.
void tst_pageFile::filling()
{
    QFETCH(int, display);
    QFETCH(int, tab);
    QFETCH(bool, sameLine);
    QFETCH(int, filter);
    QFETCH(QStringList, on);
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"), QStringLiteral("Doc "));
    QVERIFY(fx.open());
    omField *f = fx.field(10);
    f->display = display;
    f->tab = tab;
    f->sameLine = sameLine;
    f->filter = filter;
    // Taken before show(), unlike in clicks(), because here the filling itself must leave the
    // members alone.
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(checkedButtons(fx), on);
    QCOMPARE(fx.child<QLineEdit>("editFileName")->text(), QStringLiteral("Scan"));
    QCOMPARE(fx.child<QLineEdit>("editFilePrefix")->text(), QStringLiteral("Doc "));
}

void tst_pageFile::tabTooltips_data()
{
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QStringList>("tips"); // of buttons 1 to 8
    // A null QString compares equal to an empty one, so this matches any button without a tooltip.
    const QString none;
    // Titles are split at commas and trimmed, so " Scans " becomes "Scans" on button 2. The first
    // title gives no tooltip, and neither do buttons beyond the last title.
    QTest::newRow("three") << "Main, Scans ,Notes" << QStringList{none, "Scans", "Notes", none, none, none, none, none};
    QTest::newRow("one") << "Main" << QStringList{none, none, none, none, none, none, none, none};
    QTest::newRow("none") << "" << QStringList{none, none, none, none, none, none, none, none};
}

void tst_pageFile::tabTooltips()
{
    QFETCH(QString, titles);
    QFETCH(QStringList, tips);
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    QVERIFY(fx.open());
    // The titles change after open(), so the object is handed to the panel again before the page
    // is shown.
    fx.loaded->tabTitles = titles;
    fx.panel->setObject(fx.loaded);
    fx.show(10);
    QStringList shown;
    for (int i = 1; i <= 8; ++i)
        shown << fx.child<QPushButton>(qPrintable(QStringLiteral("radio_FileTab%1").arg(i)))->toolTip();
    QCOMPARE(shown, tips);
}

// The "fix" labels take the width of the longest translated caption plus "..".
void tst_pageFile::labelsUnderTranslation()
{
    // Declared before the page and put to use before the page is built, so the captions are
    // translated during construction. Being destroyed in reverse order, the page also goes before
    // its translator.
    MarkedTranslator translator;
    translator.useMarked();
    pageFile page(nullptr);
    const QList<QLabel *> fixed{page.findChild<QLabel *>("labelFileDisplay"), page.findChild<QLabel *>("labelFileTab"),
                                page.findChild<QLabel *>("labelFileNewLine"),
                                page.findChild<QLabel *>("labelFileInFilter")};
    // "New line" stands for the longest of the four captions. Another caption that became longer
    // would have to be measured here instead.
    QLabel measure(MarkedTranslator::marked(QStringLiteral("New line")) + QStringLiteral(".."));
    const int width = measure.sizeHint().width();
    QVERIFY(width > 0);
    for (QLabel *label : fixed) {
        QVERIFY(label->text().startsWith(QString::fromUtf8("«")));
        QCOMPARE(label->minimumWidth(), width);
        QCOMPARE(label->maximumWidth(), width);
    }
    // This label is not in the aligned group, so its text has the translation marks but no "..".
    // The digits on the tab buttons stay untranslated.
    QCOMPARE(page.findChild<QLabel *>("labelFileFilter")->text(), MarkedTranslator::marked(QStringLiteral("Filter")));
    QVERIFY(page.findChild<QLabel *>("labelFileName")->maximumWidth() != width);
    QCOMPARE(page.findChild<QPushButton *>("radio_FileTab3")->text(), QStringLiteral("3"));

    // All "fix" labels empty: width 0.
    QWidget holder;
    // The layout belongs to holder, and addWidget() makes each label a child of holder. That lets
    // findChildren() reach them below and lets holder delete them.
    auto *layout = new QVBoxLayout(&holder);
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel;
        label->setAccessibleDescription(QStringLiteral("fix"));
        layout->addWidget(label);
    }
    pageField::alignLabels(layout);
    // A widget's default maximum width is very large, so 0 shows that alignLabels() really set it.
    for (QLabel *label : holder.findChildren<QLabel *>())
        QCOMPARE(label->maximumWidth(), 0);
}

void tst_pageFile::prefixBox_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("measured");
    // An empty prefix is measured as "Z", so the box keeps room for one character instead of
    // shrinking to the bare allowance.
    QTest::newRow("empty") << "" << "Z";
    QTest::newRow("text") << "Invoice " << "Invoice ";
}

// The prefix box fits its text plus the row-height and density allowance.
void tst_pageFile::prefixBox()
{
    QFETCH(QString, prefix);
    QFETCH(QString, measured);
    // This object is not passed to the fixture or the page, so the test relies on the row height
    // and density being shared beyond this instance.
    usefulFunctions useful;
    useful.setRowHeight(31);
    useful.setDensity(4);
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"), prefix);
    QVERIFY(fx.open());
    fx.show(10);
    QLineEdit *edit = fx.child<QLineEdit>("editFilePrefix");
    // QLineEdit emits no change signal when setText() gets the text it already has, so clearing an
    // empty box directly would trigger nothing.
    if (prefix.isEmpty()) { // the box resizes on a change: typed and cleared again
        edit->setText(QStringLiteral("W"));
        edit->setText(QString());
    }
    // The allowance is 31 / 3 = 10 by integer division plus 2 * 4 = 8, so the box is 18 pixels
    // wider than its text. Equal minimum and maximum widths then fix the size.
    QCOMPARE(edit->maximumWidth(), edit->fontMetrics().horizontalAdvance(measured) + 31 / 3 + 2 * 4);
    QCOMPARE(edit->minimumWidth(), edit->maximumWidth());
}

// What the page leaves in the field survives the structure file: written,
// read and written again gives the same entry, a name with '"' included.
void tst_pageFile::jsonRoundTrip()
{
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    fx.add(1, 11, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editFileName", QStringLiteral("Say \"cheese\""));
    fx.type("editFilePrefix", QStringLiteral("P "));
    QTest::mouseClick(fx.child<QPushButton>("radio_FileDisplayTab"), Qt::LeftButton);
    QTest::mouseClick(fx.child<QPushButton>("radio_FileTab6"), Qt::LeftButton);
    QTest::mouseClick(fx.child<QPushButton>("radio_FileNewLineNo"), Qt::LeftButton);
    QTest::mouseClick(fx.child<QPushButton>("radio_FileFilterOnTab"), Qt::LeftButton);
    const QJsonObject first = fx.field(10)->toJson();
    // The unique_ptr takes ownership of the field that readJson() returns.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // Two writes in a row must agree, so writing may not alter what the next write gives.
    QCOMPARE(read->toJson(), read->toJson());
    // toInt() gives 0 for a missing key, so these nonzero values also prove that the keys were
    // written.
    QCOMPARE(first.value("d").toInt(), 2);
    QCOMPARE(first.value("tab").toInt(), 6);
    QCOMPARE(first.value("f").toInt(), 3);
    // The typed "P " is stored without its trailing space.
    QCOMPARE(first.value("pr").toString(), QStringLiteral("P"));
    QVERIFY(first.contains("sl"));
}

QTEST_MAIN(tst_pageFile)
#include "tst_pagefile.moc"
