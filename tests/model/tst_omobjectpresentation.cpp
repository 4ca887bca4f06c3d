/*
 * Checks how omObject turns field definitions into what a user sees: conditions split out of free
 * text, the cell alignment for a field, and the value a new record starts with. The omObject
 * functions under test are static, so no structure or file is needed and the fields are built on
 * the spot. Qt Test runs the slot ending in _data first, then calls its partner once per row,
 * where QFETCH picks columns up by name and type. The one piece of shared state is
 * uiPrefs::dateFormat, which the date test changes and puts back.
 */
#include "core/uiprefs.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtimefield.h"
#include "model/omobject.h"

#include <QScopedPointer>
#include <QtTest>

class tst_omObjectPresentation : public QObject
{
    Q_OBJECT
private slots:
    void splitConditions_data();
    void splitConditions();
    void parseCondition_data();
    void parseCondition();
    void alignment_data();
    void alignment();
    void linkAlignment();
    void numberDefaults_data();
    void numberDefaults();
    void timeDefaults_data();
    void timeDefaults();
    void dateDefaults();
    void otherDefaults();
};

void tst_omObjectPresentation::splitConditions_data()
{
    // Raw strings keep the quotes of a condition readable. The first row shows two rules at once:
    // the space in "[A]>= 5" is dropped, while the comma and space inside the quotes of "x, y"
    // neither split nor change that condition.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("conditions");
    QTest::newRow("three kinds") << R"([A]>= 5,[B]*="x, y",[C]=1)"
                                 << QStringList({"[A]>=5", R"([B]*="x, y")", "[C]=1"});
    // A condition found twice is listed once, so the result can be shorter than the number of
    // matches in the text.
    QTest::newRow("repeated") << "[A]>5,[A]>5" << QStringList({"[A]>5"});
    QTest::newRow("unknown operator") << "[A]~5" << QStringList();
    QTest::newRow("unclosed quote") << R"([A]*="x)" << QStringList();
    QTest::newRow("no bracket") << "A=1" << QStringList();
    // Text that forms no condition is passed over without spoiling its neighbours: "junk" here and
    // "and" in the next row vanish, and the conditions around them are still returned.
    QTest::newRow("trailing junk") << "[A]=1, junk" << QStringList({"[A]=1"});
    QTest::newRow("words between") << R"([A] = 1, and [B]<2)" << QStringList({"[A]=1", "[B]<2"});
    QTest::newRow("unicode operator") << "[A]≥[B],[C]!=2" << QStringList({"[A]≥[B]", "[C]!=2"});
    QTest::newRow("empty") << "" << QStringList();
}

void tst_omObjectPresentation::splitConditions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, conditions);
    QCOMPARE(omObject::splitConditions(text), conditions);
}

void tst_omObjectPresentation::parseCondition_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QStringList>("parts");
    // The result is field, operator and value. "<=" must come out whole; matching "<" first would
    // leave "=100" as the value.
    QTest::newRow("less or equal") << "[Price]<=100" << false << QStringList({"Price", "<=", "100"});
    // The strip flag removes the brackets around the value, so a comparison with another field
    // yields the bare name Start. Without it, the next row keeps "[Start]" and a caller can still
    // tell a field from a literal.
    QTest::newRow("stripped") << "[Date]≥[Start]" << true << QStringList({"Date", "≥", "Start"});
    QTest::newRow("kept brackets") << "[Date]>=[Start]" << false << QStringList({"Date", ">=", "[Start]"});
    // A bracketed name alone still gives three parts, the last two empty. A text whose opening
    // bracket is absent or never closed gives an empty list instead, so the list must be checked
    // before it is indexed.
    QTest::newRow("no operator") << "[A]" << false << QStringList({"A", "", ""});
    QTest::newRow("quoted value") << R"([B]*="x, y")" << false << QStringList({"B", "*=", R"("x, y")"});
    QTest::newRow("no bracket") << "Price<5" << false << QStringList();
    QTest::newRow("unclosed") << "[Price<5" << false << QStringList();
}

void tst_omObjectPresentation::parseCondition()
{
    QFETCH(QString, condition);
    QFETCH(bool, strip);
    QFETCH(QStringList, parts);
    QCOMPARE(omObject::parseCondition(condition, strip), parts);
}

void tst_omObjectPresentation::alignment_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("resultKind");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("number") << 2 << 0 << int(Qt::AlignRight);
    QTest::newRow("date") << 3 << 0 << int(Qt::AlignHCenter);
    QTest::newRow("time") << 5 << 0 << int(Qt::AlignHCenter);
    QTest::newRow("radio") << 8 << 0 << int(Qt::AlignHCenter);
    // For type 24 the result kind decides: 1 goes right, 2 and 3 go to the centre, and a kind
    // outside these, such as 7, falls back to the right.
    QTest::newRow("calc number") << 24 << 1 << int(Qt::AlignRight);
    QTest::newRow("calc date") << 24 << 2 << int(Qt::AlignHCenter);
    QTest::newRow("calc time") << 24 << 3 << int(Qt::AlignHCenter);
    QTest::newRow("calc other") << 24 << 7 << int(Qt::AlignRight);
    QTest::newRow("string") << 1 << 0 << int(Qt::AlignLeft);
    QTest::newRow("text") << 4 << 0 << int(Qt::AlignLeft);
}

void tst_omObjectPresentation::alignment()
{
    QFETCH(int, type);
    QFETCH(int, resultKind);
    QFETCH(int, horizontal);
    QScopedPointer<omField> field(omField::create(type, 1, QStringLiteral("x")));
    // resultKind exists on omCalcField alone, so the cast picks out the type 24 rows and the 0 in
    // the other rows goes unused.
    if (auto *calc = dynamic_cast<omCalcField *>(field.data()))
        calc->resultKind = resultKind;
    QCOMPARE(int(omObject::fieldAlignment(field.data(), nullptr)), horizontal | int(Qt::AlignVCenter));
}

void tst_omObjectPresentation::linkAlignment()
{
    omObjLinkField link(1, QStringLiteral("Client"));
    const int vcenter = int(Qt::AlignVCenter);
    // The expected value joins both directions because fieldAlignment returns a combined flag. No
    // field, and a link whose object is not given, both fall back to left.
    QCOMPARE(int(omObject::fieldAlignment(nullptr, nullptr)), int(Qt::AlignLeft) | vcenter);
    QCOMPARE(int(omObject::fieldAlignment(&link, nullptr)), int(Qt::AlignLeft) | vcenter);

    omObject linked;
    QScopedPointer<omField> onlyLabel(omField::create(20, 1, QStringLiteral("l")));
    // The list borrows its pointers: the scoped pointers and the stack keep ownership, so the test
    // relies on omObject not deleting its fields.
    linked.fields = {onlyLabel.data()};
    QCOMPARE(int(omObject::fieldAlignment(&link, &linked)), int(Qt::AlignLeft) | vcenter);

    QScopedPointer<omField> number(omField::create(2, 2, QStringLiteral("n")));
    // With the fields {type 20, number} the link goes right, so type 20 is passed over and the
    // number supplies the alignment. With type 20 alone there was nothing to take it from.
    linked.fields.append(number.data());
    QCOMPARE(int(omObject::fieldAlignment(&link, &linked)), int(Qt::AlignRight) | vcenter);

    // A main field that is itself a link aligns left.
    omObjLinkField mainLink(3, QStringLiteral("m"));
    linked.fields = {&mainLink, number.data()};
    QCOMPARE(int(omObject::fieldAlignment(&link, &linked)), int(Qt::AlignLeft) | vcenter);
}

void tst_omObjectPresentation::numberDefaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("initial");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("emptyForGenerated");
    QTest::addColumn<QString>("text");
    // Kind 0 formats the initial number with the given decimals, so 2.5 with two gives "2.50".
    // emptyForGenerated has no effect on it, as the next row shows; for kinds 1 and 2 that flag
    // turns the text empty.
    QTest::newRow("fixed") << 0 << 2.5 << 2 << false << "2.50";
    QTest::newRow("fixed no decimals") << 0 << 7.0 << 0 << true << "7";
    QTest::newRow("fixed negative") << 0 << -3.14159 << 2 << false << "-3.14";
    QTest::newRow("max+1") << 1 << 3.0 << 0 << false << "0";
    QTest::newRow("max+1 empty") << 1 << 3.0 << 0 << true << "";
    QTest::newRow("last empty") << 2 << 3.0 << 0 << true << "";
}

void tst_omObjectPresentation::numberDefaults()
{
    QFETCH(int, kind);
    QFETCH(double, initial);
    QFETCH(int, decimals);
    QFETCH(bool, emptyForGenerated);
    QFETCH(QString, text);
    omNumberField field(1, QStringLiteral("n"));
    field.initialKind = kind;
    field.initialNumber = initial;
    field.decimals = decimals;
    QCOMPARE(omObject::defaultValueText(&field, true, emptyForGenerated), text);
}

void tst_omObjectPresentation::timeDefaults_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("shown");
    // Two steps are traced: 25:00 is no valid time, so the clock's 20:15 is taken, and that is
    // then limited to the maximum, 18:00.
    QTest::newRow("invalid, clock past max") << "25:00" << "08:00" << "18:00" << "20:15" << "18:00";
    QTest::newRow("empty, clock before min") << "" << "08:00" << "18:00" << "06:10" << "08:00";
    QTest::newRow("empty, clock inside") << "" << "08:00" << "18:00" << "09:41" << "09:41";
    QTest::newRow("initial inside") << "10:30" << "08:00" << "18:00" << "20:15" << "10:30";
    QTest::newRow("initial above max") << "19:00" << "08:00" << "18:00" << "09:00" << "18:00";
    // With the limits crossed, 12:00 is first cut to the maximum 10:00 and then raised to the
    // minimum 14:00. Swapping the two steps would give 10:00.
    QTest::newRow("min wins over max") << "12:00" << "14:00" << "10:00" << "09:00" << "14:00";
}

void tst_omObjectPresentation::timeDefaults()
{
    QFETCH(QString, initial);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, now);
    QFETCH(QString, shown);
    omTimeField field(1, QStringLiteral("t"));
    field.initialValue = initial;
    field.minTime = QTime::fromString(min, "HH:mm");
    field.maxTime = QTime::fromString(max, "HH:mm");
    const QDateTime clock(QDate(2024, 3, 9), QTime::fromString(now, "HH:mm"));
    QCOMPARE(omObject::defaultValueText(&field, false, false, clock), shown);
    // With the second argument true the colon is left out, so 18:00 becomes "1800". remove() edits
    // in place, hence the copy of shown.
    QCOMPARE(omObject::defaultValueText(&field, true, false, clock), QString(shown).remove(':'));
    // View 2 has no default at all, even with an initial value and limits set.
    field.view = 2;
    QCOMPARE(omObject::defaultValueText(&field, false, false, clock), QString());
}

void tst_omObjectPresentation::dateDefaults()
{
    omDateField field(1, QStringLiteral("d"));
    const QDateTime clock(QDate(2024, 3, 9), QTime(12, 0));
    // The format is shared by the whole process, so it is put back as soon as the displayed text
    // has been compared.
    const QString saved = uiPrefs::dateFormat;
    uiPrefs::dateFormat = QStringLiteral("yyyy/MM/dd");
    QCOMPARE(omObject::defaultValueText(&field, false, false, clock), QStringLiteral("2024/03/09"));
    uiPrefs::dateFormat = saved;
    // The second argument selects the stored form, a Julian day number: 1 January 2024 is 2460311
    // and 9 March lies 68 days later, which gives 2460379.
    QCOMPARE(omObject::defaultValueText(&field, true, false, clock), QStringLiteral("2460379"));
    field.view = 1;
    QCOMPARE(omObject::defaultValueText(&field, true, false, clock), QString());

    // Without a given time the clock's today is used.
    field.view = 0;
    QCOMPARE(omObject::defaultValueText(&field, true, false),
             QString::number(QDate::currentDate().toJulianDay()));
}

void tst_omObjectPresentation::otherDefaults()
{
    omStringField string(1, QStringLiteral("s"));
    string.defaultValue = QStringLiteral("abc");
    // A string default comes back unchanged although emptyForGenerated is true.
    QCOMPARE(omObject::defaultValueText(&string, true, true), QStringLiteral("abc"));

    QScopedPointer<omField> text(omField::create(4, 2, QStringLiteral("t")));
    QVERIFY(omObject::defaultValueText(text.data(), false, false).isEmpty());

    omRadioField radio(3, QStringLiteral("r"));
    radio.initialValue = QStringLiteral("B");
    // The initial value counts only when there are variants to choose from. Once they are set, "B"
    // is used, and with no initial value the first variant, "A", takes its place.
    QCOMPARE(omObject::defaultValueText(&radio, false, false), QString()); // no variants
    radio.variants = QStringList({"A", "B"});
    QCOMPARE(omObject::defaultValueText(&radio, false, false), QStringLiteral("B"));
    radio.initialValue.clear();
    QCOMPARE(omObject::defaultValueText(&radio, false, false), QStringLiteral("A"));

    omObjLinkField link(4, QStringLiteral("l"));
    link.defaultValue = QStringLiteral("12");
    QCOMPARE(omObject::defaultValueText(&link, true, false), QStringLiteral("12"));

    QScopedPointer<omField> calc(omField::create(24, 5, QStringLiteral("c")));
    QVERIFY(omObject::defaultValueText(calc.data(), true, false).isEmpty());
    QVERIFY(omObject::defaultValueText(nullptr, true, false).isEmpty());
}

// Alignment flags and texts need no window, so a QCoreApplication is enough and the test runs
// without a display. The moc include below is needed because the Q_OBJECT class is declared in a
// .cpp.
QTEST_GUILESS_MAIN(tst_omObjectPresentation)
#include "tst_omobjectpresentation.moc"
