/*
 * Checks the date page's view and filter buttons, copy source and group box against the members of
 * a date field shown in a panel fixture. Filling is tested by setting members before fx.show(10)
 * and comparing snapshots around it; clicks and typing are tested by asking which member differs
 * afterwards. Values that no button stands for serve to show that filling keeps them and that a
 * click replaces them. Two further tests cover translated texts on a page without a panel and a
 * round trip through JSON.
 */
#include "designer/fields/pagedate.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using PageChecks::changed;

namespace {
// The result is null if field 10 is missing or is no date field.
omDateField *dateField(const FieldPanelFixture &fx) { return dynamic_cast<omDateField *>(fx.field(10)); }
// The expected lists in filling_data name their buttons in this order, view before filter.
const QStringList ownButtons{"radio_DateViewCalendar", "radio_DateViewString", "radio_DateFilterBelow",
                             "radio_DateFilterOnTab", "radio_DateFilterNo"};
} // namespace

class tst_pageDate : public QObject
{
    Q_OBJECT
private slots:
    void filling_data();
    void filling();
    void clicks_data();
    void clicks();
    void copySimplified();
    void translated();
    void jsonRoundTrip();
};

void tst_pageDate::filling_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("on");
    QTest::newRow("string, below") << 1 << 1 << QStringList{"radio_DateViewString", "radio_DateFilterBelow"};
    QTest::newRow("calendar, on tab") << 0 << 3 << QStringList{"radio_DateViewCalendar", "radio_DateFilterOnTab"};
    // Values no button matches leave the form's buttons on.
    QTest::newRow("view 7, filter 2") << 7 << 2 << QStringList{"radio_DateViewCalendar", "radio_DateFilterNo"};
}

// The buttons show the members, and filling writes nothing.
void tst_pageDate::filling()
{
    QFETCH(int, view);
    QFETCH(int, filter);
    QFETCH(QStringList, on);
    FieldPanelFixture fx;
    fx.add(3, 10, QStringLiteral("Due"));
    // Type 31 is a group. Without it the box would have no entry carrying 11, and the group set
    // below could not be shown.
    fx.add(31, 11, QStringLiteral("Box"));
    QVERIFY(fx.open());
    omDateField *f = dateField(fx);
    f->view = view;
    f->filter = filter;
    f->group = 11;
    f->copySource = QStringLiteral("[Start]");
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(PageChecks::checkedOf(fx.panel->currentPage(), ownButtons), on);
    QCOMPARE(fx.child<QLineEdit>("editDateCopy")->text(), QStringLiteral("[Start]"));
    QCOMPARE(fx.child<QComboBox>("boxDateGroup")->currentData().toInt(), 11);
}

// The rows expect the value stored in the member, which is not the position of the button: "filter
// on tab" stores 3.
void tst_pageDate::clicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("string") << "radio_DateViewString" << "view" << QVariant(1);
    QTest::newRow("calendar") << "radio_DateViewCalendar" << "view" << QVariant(0);
    QTest::newRow("filter on tab") << "radio_DateFilterOnTab" << "filter" << QVariant(3);
    QTest::newRow("no filter") << "radio_DateFilterNo" << "filter" << QVariant(0);
    QTest::newRow("display tab") << "radio_DateDisplayTab" << "display" << QVariant(2);
    QTest::newRow("tab 8") << "radio_DateTab8" << "tab" << QVariant(8);
}

void tst_pageDate::clicks()
{
    QFETCH(QString, button);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    FieldPanelFixture fx;
    fx.add(3, 10, QStringLiteral("Due"));
    QVERIFY(fx.open());
    // Neither 7 nor 2 has a button, so every view and filter row makes a visible change. The
    // calendar button is already on when the page opens, yet clicking it must take view from 7 to
    // 0; "no filter" likewise takes filter from 2 to 0.
    dateField(fx)->view = 7;
    dateField(fx)->filter = 2;
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    QTest::mouseClick(fx.child<QPushButton>(qPrintable(button)), Qt::LeftButton);
    const QVariantMap after = FieldMembers::of(fx.field(10));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pageDate::copySimplified()
{
    FieldPanelFixture fx;
    fx.add(3, 10, QStringLiteral("Due"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    // White space goes at both ends and each inner run shrinks to one blank, so "  [A]   x " is
    // stored as "[A] x".
    fx.type("editDateCopy", QStringLiteral("  [A]   x "));
    QCOMPARE(changed(before, FieldMembers::of(fx.field(10))), QStringList{"copySource"});
    QCOMPARE(dateField(fx)->copySource, QStringLiteral("[A] x"));
}

void tst_pageDate::translated()
{
    // The translator is switched before the page is built, because the texts are read right after
    // construction. Marked texts differ from their keys, so a text that skipped translation would
    // stand out.
    MarkedTranslator translator;
    translator.useMarked();
    pageDate page(nullptr);
    QCOMPARE(page.findChild<QLabel *>("labelDateView")->text(), MarkedTranslator::marked("View"));
    QCOMPARE(page.findChild<QLineEdit *>("editDateCopy")->placeholderText(),
             MarkedTranslator::marked("[Field] or [Object.Field]"));
    QCOMPARE(page.findChild<QLineEdit *>("editDateCopy")->toolTip(),
             MarkedTranslator::marked("[Field] or [Object.Field]"));
    // Tab numbers are not dictionary keys and stay plain.
    QCOMPARE(page.findChild<QPushButton *>("radio_DateTab2")->text(), QStringLiteral("2"));
}

void tst_pageDate::jsonRoundTrip()
{
    FieldPanelFixture fx;
    fx.add(3, 10, QStringLiteral("Due"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.click("radio_DateViewString");
    fx.click("radio_DateFilterBelow");
    fx.type("editDateCopy", QStringLiteral("[Orders.Date]"));
    const QJsonObject first = fx.field(10)->toJson();
    // The pointer takes ownership of the field that was read back.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // The keys are checked one by one because the comparison above would also pass if writing and
    // reading both left a member out.
    QCOMPARE(first.value("v").toInt(), 1);
    QCOMPARE(first.value("f").toInt(), 1);
    QCOMPARE(first.value("copy").toString(), QStringLiteral("[Orders.Date]"));
}

QTEST_MAIN(tst_pageDate)
#include "tst_pagedate.moc"
