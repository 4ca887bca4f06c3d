/*
 * Drives the period page through its own widgets and checks both directions: stored members of the
 * field showing up in the boxes, and choices or typing ending up in the members. Tests that need
 * an object build a PeriodFixture, call open(), set any stored values on field 10 and then call
 * show(10), since showing is what fills the page. The tables address combo items by index, so the
 * order in which the fixture adds fields decides what those numbers mean. Caption and format item
 * tests build a bare page with a null argument under a marking translator instead.
 */
#include "designer/fields/pageperiod.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using PageChecks::changed;
using PageChecks::items;
using PageChecks::marked;

namespace {

// "Clients": the period field 10, the date fields "Start" (11) and "P End"
// (12), a string and a group; date items: empty, Start, P End, ~today.
struct PeriodFixture : FieldPanelFixture {
    // Adds the fields but leaves open() to the test, so a test can still add more first, as
    // filling() does with group 14.
    PeriodFixture(bool withDates = true)
    {
        add(25, 10, QStringLiteral("Span"));
        // Without the dates the period field stands alone, which leaves the date boxes with just
        // the empty item and "~today".
        if (withDates) {
            add(3, 11, QStringLiteral("Start"));
            // The string field sits between the two dates, so a date box has to skip it without
            // leaving a gap: index 1 is field 11, index 2 is field 12 and index 3 is "~today".
            add(1, 13, QStringLiteral("Code"));
            add(3, 12, QStringLiteral("End"), QStringLiteral("P "));
        }
    }
    // Gives null when field 10 is not a period field; the tests dereference the result directly,
    // so 10 must stay the id of the period field.
    omPeriodField *period() const { return dynamic_cast<omPeriodField *>(field(10)); }
    QComboBox *box(int n) const { return child<QComboBox>(n == 1 ? "boxPeriodDate1" : "boxPeriodDate2"); }
};

} // namespace

// Qt Test runs a slot once for every row its "_data" partner adds. The fixtures are local
// variables, so one row cannot leave values behind for the next.
class tst_pagePeriod : public QObject
{
    Q_OBJECT
private slots:
    void formatItems();
    void dateItems_data();
    void dateItems();
    void choices_data();
    void choices();
    void filling_data();
    void filling();
    void edits_data();
    void edits();
    void labelsUnderTranslation();
    void jsonRoundTrip();
};

void tst_pagePeriod::formatItems()
{
    // The translator is switched on before the page is built, so texts set during construction
    // already carry the marks.
    MarkedTranslator translator;
    translator.useMarked();
    pagePeriod page(nullptr);
    auto *box = page.findChild<QComboBox *>("boxPeriodFormat");
    // Each entry is the item's text and its stored number. The numbers do not follow the list
    // order: index 1 stores 4, index 2 stores 2, index 3 stores 3, and the index tables in the
    // other tests depend on this.
    QCOMPARE(items(box), (QStringList{QString::fromUtf8("«Years months days»=1"), QString::fromUtf8("«Years months»=4"),
                                      QString::fromUtf8("«Years»=2"), QString::fromUtf8("«Days»=3")}));
    QCOMPARE(box->currentIndex(), 0);
}

void tst_pagePeriod::dateItems_data()
{
    QTest::addColumn<bool>("withDates");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two date fields") << true << QStringList{"=-1", "Start=11", "P End=12", "~today=~today"};
    QTest::newRow("none") << false << QStringList{"=-1", "~today=~today"};
}

// "~today" stays untranslated; the date fields come in field order by full name.
void tst_pagePeriod::dateItems()
{
    QFETCH(bool, withDates);
    QFETCH(QStringList, expected);
    MarkedTranslator translator;
    translator.useMarked();
    PeriodFixture fx(withDates);
    QVERIFY(fx.open());
    fx.show(10);
    // The meta object names the page the panel really chose for this field type, so a wrong page
    // fails here with a clear message before its boxes are looked up.
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), QStringLiteral("pagePeriod"));
    QCOMPARE(items(fx.box(1)), expected);
    QCOMPARE(items(fx.box(2)), expected);
    QCOMPARE(fx.box(1)->currentIndex(), 0);
}

// A choice is accepted when the two boxes differ. An accepted choice writes both members; a
// refused one writes neither and marks both boxes.
void tst_pagePeriod::choices_data()
{
    QTest::addColumn<QString>("df1");
    QTest::addColumn<QString>("df2");
    QTest::addColumn<QString>("steps"); // "box:index" choices in order
    QTest::addColumn<QString>("out1");
    QTest::addColumn<QString>("out2");
    QTest::addColumn<bool>("mark");
    // The second box gets "12", and the first member turns from "" into "-1" although its box was
    // not touched, because the pair is written together.
    QTest::newRow("first choice, other empty") << "" << "" << "2:2" << "-1" << "12" << false;
    // The first step stores "11" and "-1". The second would give "11" twice, so it is refused and
    // "-1" stays.
    QTest::newRow("same field refused") << "" << "" << "1:1,2:1" << "11" << "-1" << true;
    QTest::newRow("today in both refused") << "" << "" << "1:3,2:3" << "~today" << "-1" << true;
    // Emptying the first box would leave both empty, so nothing is written: "11" stays, and the
    // second member is still "" and not "-1".
    QTest::newRow("both empty by a choice") << "11" << "" << "1:0" << "11" << "" << true;
    QTest::newRow("other choice clears") << "" << "" << "1:1,2:1,2:2" << "11" << "12" << false;
    // The second box still shows the refused field 11. Moving the first box to "~today" makes the
    // pair differ, so the earlier refused "11" is now stored too.
    QTest::newRow("other choice in the first box clears") << "" << "" << "1:1,2:1,1:3" << "~today" << "11" << false;
    QTest::newRow("today and a field") << "11" << "12" << "2:3" << "11" << "~today" << false;
}

void tst_pagePeriod::choices()
{
    QFETCH(QString, df1);
    QFETCH(QString, df2);
    QFETCH(QString, steps);
    QFETCH(QString, out1);
    QFETCH(QString, out2);
    QFETCH(bool, mark);
    PeriodFixture fx;
    QVERIFY(fx.open());
    fx.period()->date1 = df1;
    fx.period()->date2 = df2;
    fx.show(10);
    for (const QString &step : steps.split(QLatin1Char(','))) {
        const QStringList parts = step.split(QLatin1Char(':'));
        QComboBox *box = fx.box(parts[0].toInt());
        // Setting a combo box to the index it already has emits no change signal, so such a step
        // would test nothing. This check catches a table row with that mistake.
        QVERIFY(box->currentIndex() != parts[1].toInt());
        box->setCurrentIndex(parts[1].toInt());
    }
    QCOMPARE(fx.period()->date1, out1);
    QCOMPARE(fx.period()->date2, out2);
    QCOMPARE(marked(fx.box(1)), mark);
    QCOMPARE(marked(fx.box(2)), mark);
}

void tst_pagePeriod::filling_data()
{
    QTest::addColumn<QString>("df1");
    QTest::addColumn<QString>("df2");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("index1");
    QTest::addColumn<int>("index2");
    QTest::addColumn<int>("formatIndex");
    QTest::newRow("field and today, days") << "12" << "~today" << 3 << 2 << 3 << 3;
    // Field 99 does not exist, so its box falls back to the empty item at 0; format 4 is the
    // second item, hence index 1.
    QTest::newRow("stale field, years months") << "99" << "11" << 4 << 0 << 1 << 1;
    // An equal pair is refused only as a choice; when it comes from storage it is shown unmarked.
    // Format 9 has no item, so the first one is shown.
    QTest::newRow("equal pair, format 9") << "11" << "11" << 9 << 1 << 1 << 0;
    QTest::newRow("unset and no date") << "" << "-1" << 2 << 0 << 0 << 2;
}

// The boxes show the stored values, nothing is written and nothing is marked.
void tst_pagePeriod::filling()
{
    QFETCH(QString, df1);
    QFETCH(QString, df2);
    QFETCH(int, format);
    QFETCH(int, index1);
    QFETCH(int, index2);
    QFETCH(int, formatIndex);
    PeriodFixture fx;
    fx.add(31, 14, QStringLiteral("Box"));
    QVERIFY(fx.open());
    omPeriodField *p = fx.period();
    p->date1 = df1;
    p->date2 = df2;
    p->format = format;
    p->negativeText = QStringLiteral("overdue");
    p->display = 2;
    p->tab = 5;
    p->sameLine = true;
    p->group = 14;
    // Taken after the members are set and before the page is shown, so a write made while filling,
    // such as format 9 becoming 1, would be seen as a difference.
    const QVariantMap before = FieldMembers::of(p);
    fx.show(10);
    QCOMPARE(FieldMembers::of(p), before);
    QCOMPARE(fx.box(1)->currentIndex(), index1);
    QCOMPARE(fx.box(2)->currentIndex(), index2);
    QCOMPARE(fx.child<QComboBox>("boxPeriodFormat")->currentIndex(), formatIndex);
    QVERIFY(!marked(fx.box(1)) && !marked(fx.box(2)));
    QCOMPARE(fx.child<QLineEdit>("editPeriodNegString")->text(), QStringLiteral("overdue"));
    QCOMPARE(fx.child<QLineEdit>("editPeriodName")->text(), QStringLiteral("Span"));
    QVERIFY(fx.child<QPushButton>("radio_PeriodDisplayTab")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_PeriodTab5")->isChecked());
    // The button answers "new line?", so a true sameLine checks its "No" button.
    QVERIFY(fx.child<QPushButton>("radio_PeriodNewLineNo")->isChecked());
    QCOMPARE(fx.child<QComboBox>("boxPeriodGroup")->currentData().toInt(), 14);
    QVERIFY(fx.child<QWidget>("widgetGroup_Period")->isEnabled());
}

void tst_pagePeriod::edits_data()
{
    QTest::addColumn<QString>("action"); // "click:<button>", "format:<index>", "neg:<text>", "group:<index>"
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("format years months") << "format:1" << "format" << QVariant(4);
    QTest::newRow("format days") << "format:3" << "format" << QVariant(3);
    // The blanks at both ends are kept, so this text must not be trimmed on its way to the member.
    QTest::newRow("negative text as typed") << "neg: late  " << "negativeText" << QVariant(" late  ");
    QTest::newRow("group") << "group:1" << "group" << QVariant(14);
    QTest::newRow("display tab") << "click:radio_PeriodDisplayTab" << "display" << QVariant(2);
    QTest::newRow("tab 7") << "click:radio_PeriodTab7" << "tab" << QVariant(7);
    QTest::newRow("same line") << "click:radio_PeriodNewLineNo" << "sameLine" << QVariant(true);
}

// One edit changes exactly one member.
void tst_pagePeriod::edits()
{
    QFETCH(QString, action);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    PeriodFixture fx;
    fx.add(31, 14, QStringLiteral("Box"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.period());
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon with blanks intact, which the " late  " row needs.
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("click"))
        QTest::mouseClick(fx.child<QPushButton>(qPrintable(arg)), Qt::LeftButton);
    else if (kind == QLatin1String("format"))
        fx.child<QComboBox>("boxPeriodFormat")->setCurrentIndex(arg.toInt());
    else if (kind == QLatin1String("group"))
        fx.child<QComboBox>("boxPeriodGroup")->setCurrentIndex(arg.toInt());
    else
        fx.type("editPeriodNegString", arg);
    const QVariantMap after = FieldMembers::of(fx.period());
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pagePeriod::labelsUnderTranslation()
{
    MarkedTranslator translator;
    translator.useMarked();
    pagePeriod page(nullptr);
    // The number stands outside the marks: only the word is translated and the digit is added to
    // it.
    QCOMPARE(page.findChild<QLabel *>("labelPeriodDate1")->text(), QString::fromUtf8("«Date» 1"));
    QCOMPARE(page.findChild<QLabel *>("labelPeriodDate2")->text(), QString::fromUtf8("«Date» 2"));
    QCOMPARE(page.findChild<QLabel *>("labelPeriodNegString")->text(), QString::fromUtf8("«Value» -"));
    QCOMPARE(page.findChild<QLabel *>("labelPeriodFormat")->text(), QString::fromUtf8("«Format»"));
    auto *neg = page.findChild<QLineEdit *>("editPeriodNegString");
    QCOMPARE(neg->placeholderText(), QString::fromUtf8("«if the result is negative»"));
    QCOMPARE(neg->toolTip(), QString::fromUtf8("«if the result is negative»"));
    QCOMPARE(page.findChild<QLabel *>("labelPeriodGroupHeader")->text(), QString::fromUtf8("«Group membership»"));
    QCOMPARE(page.findChild<QPushButton *>("radio_PeriodTab2")->text(), QStringLiteral("2"));
    // The longest "fix" caption is the translated "New line".
    const int width = pageField::labelWidthFor(MarkedTranslator::marked(QStringLiteral("New line")));
    for (const char *name : {"labelPeriodDate1", "labelPeriodNegString", "labelPeriodGroup"})
        QCOMPARE(page.findChild<QLabel *>(name)->maximumWidth(), width);
}

void tst_pagePeriod::jsonRoundTrip()
{
    PeriodFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editPeriodName", QStringLiteral("Age \"now\""));
    // The first box goes to field 11 and the second to "~today", a pair that differs and so is
    // stored.
    fx.box(1)->setCurrentIndex(1);
    fx.box(2)->setCurrentIndex(3);
    fx.child<QComboBox>("boxPeriodFormat")->setCurrentIndex(2);
    fx.type("editPeriodNegString", QStringLiteral("none yet"));
    const QJsonObject first = fx.field(10)->toJson();
    // The reader hands over a raw pointer, which the unique_ptr deletes when the test ends, also
    // when a check returns early.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // Fixed keys and values are checked besides the round trip, which would still pass if a key
    // were renamed in both writing and reading.
    QCOMPARE(first.value("df1").toString(), QStringLiteral("11"));
    QCOMPARE(first.value("df2").toString(), QStringLiteral("~today"));
    QCOMPARE(first.value("perd").toInt(), 2);
    QCOMPARE(first.value("neg").toString(), QStringLiteral("none yet"));
}

QTEST_MAIN(tst_pagePeriod)
#include "tst_pageperiod.moc"
