// Values computed on the card: calculated, period and composite fields, the
// condition test and condition fields, and copy rules.
#include "runtime/card/formmodal.h"

#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "tests/support/runtime/orderproject.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {
using P = OrderProject;
using Values = QHash<QString, QString>;
using FieldValues = QHash<int, QString>;

// A card that records the change propagations it starts.
class recordingCard : public formModal
{
public:
    using formModal::formModal;
    // Replaces the card's own propagation: only the field id is logged and no dependent field is
    // computed from here, so a test sees exactly which changes the card tried to pass on.
    bool handleFieldChanging(int fid, int fType, QList<int> processedFields) override
    {
        Q_UNUSED(fType)
        Q_UNUSED(processedFields)
        changes << fid;
        return false;
    }
    // Ids in call order, duplicates included. Opening or filling a card can add entries too, so
    // tests clear the list just before the step they measure.
    QList<int> changes;
};

// Filled once in initTestCase and kept at namespace scope, so the object lives through all the
// tests rather than ending with the one function that created it.
std::unique_ptr<Translator> translator;

// A missing widget gives a marker text instead of an empty string. Several tests expect an empty
// line, and without the marker they would pass even if the widget had not been built.
QString lineText(QWidget *card, const QString &name)
{
    auto *line = card->findChild<QLineEdit *>(name);
    return line ? line->text() : QStringLiteral("<no %1>").arg(name);
}

QString labelText(QWidget *card, const QString &name)
{
    auto *label = card->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Dates are put into the record as the decimal text of their Julian day: day(2026, 3, 5) gives
// "2461105". Variables, in contrast, hold dates in their shown form.
QString day(int y, int m, int d)
{
    return QString::number(QDate(y, m, d).toJulianDay());
}
} // namespace
// QFETCH and addColumn need these types known to the meta-type system. The aliases are required
// because the comma in QHash<QString, QString> would split the macro's argument, and the macro
// must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(FieldValues)

class tst_FormModalCompute : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { translator = startOrderCards(); }

    // Nothing but opening the card happens here: the result must be in the line without a call to
    // recalcCalculated.
    void calculatedWithoutReferencesShowsAtOnce()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        QCOMPARE(lineText(card.get(), QStringLiteral("lineCalcNum_22")), QStringLiteral("5"));
    }

    void calculatedOverAnEmptyNumberUsesZero()
    {
        OrderProject p;
        // The project is changed before open(), so that the card is built from the new formula.
        // The other tests keep the same order.
        static_cast<omCalcField *>(p.field(P::Twice))->formula = QStringLiteral("[Weight]+5");
        std::unique_ptr<formModal> card(p.open(5));
        // Weight is hidden and so has no widget to type into; its value is taken from
        // recordValues, which the test therefore writes directly.
        QVERIFY(card->hiddenFields.contains(P::Weight));
        card->recalcCalculated(P::Twice, false);
        QCOMPARE(lineText(card.get(), QStringLiteral("lineCalcNum_20")), QStringLiteral("5"));
        card->recordValues.insert(P::Weight, QStringLiteral("2.5"));
        card->recalcCalculated(P::Twice, false);
        // 2.5 + 5 is 7.5, and the line shows it rounded to a whole number.
        QCOMPARE(lineText(card.get(), QStringLiteral("lineCalcNum_20")), QStringLiteral("8"));
    }

    void hiddenCalculatedKeepsItsResult()
    {
        OrderProject p;
        static_cast<omCalcField *>(p.field(P::Twice))->formula = QStringLiteral("[Qty]*2");
        // A display value of 3 puts the field among the card's hidden fields, so its result has to
        // be read from recordValues and not from a line edit.
        p.field(P::Twice)->display = 3;
        std::unique_ptr<formModal> card(p.open(5));
        // Written as the card fills it: the spin box's signal starts nothing.
        card->loading = true;
        card->setFieldValue(P::Qty, QStringLiteral("21"), false, false);
        card->loading = false;
        card->recalcCalculated(P::Twice, true);
        QCOMPARE(card->recordValues.value(P::Twice), QStringLiteral("42"));
        QVERIFY(card->pendingFields.contains(P::Twice));
        // Emptied so that an entry found after the second run can only come from that run, which
        // computes 42 again.
        card->pendingFields.clear();
        card->recalcCalculated(P::Twice, true);
        QVERIFY(!card->pendingFields.contains(P::Twice)); // unchanged: no follow-up
    }

    void childTotalsComputeAsZeroInACopy_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("expected");
        // Qty has no value and counts as zero, so editing gives 0*2+7 = 7.
        QTest::newRow("edit") << false << "7";
        // In a copy the whole result becomes 0, not just the total inside it; zeroing only the
        // operand would still give 7.
        QTest::newRow("copy") << true << "0";
    }

    void childTotalsComputeAsZeroInACopy()
    {
        QFETCH(bool, copy);
        QFETCH(QString, expected);
        OrderProject p;
        static_cast<omCalcField *>(p.field(P::Twice))->formula = QStringLiteral("[Qty]*2+7");
        auto *form = static_cast<omFormLink *>(p.project.addForm(1, 40, QStringLiteral("Orders"), P::Order));
        // Makes Qty a total over a field of the child object. This is what ties the formula of
        // Twice, which reads Qty, to child records.
        auto *total = new omFormLinkNumberField(P::Qty);
        total->childObjId = P::Client;
        total->childFieldId = 8;
        form->fields.append(omFormLinkField::Ptr(total));
        // The key is the same 40 that was given to addForm and is passed to open() below; the
        // three must agree for the card to find this form.
        p.host.forms.insert(40, form);
        std::unique_ptr<formModal> card(p.open(5, copy, 40));
        // Checks the premise first: the card has noticed that Twice depends on a total. Without
        // that entry the copy case would have no reason to differ from the edit case.
        QVERIFY(card->calcOnTotals.contains(P::Twice));
        card->recalcCalculated(P::Twice, false);
        QCOMPARE(lineText(card.get(), QStringLiteral("lineCalcNum_20")), expected);
    }

    void datesAndTimesEnterFormulasInTheirShownForms()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        // The record holds the Julian day, yet the formula result below must read 05.03.2026, so
        // the conversion happens when the value enters the formula.
        card->recordValues.insert(P::Hidden, day(2026, 3, 5));
        card->recalcCalculated(P::WhenDate, false);
        QCOMPARE(labelText(card.get(), QStringLiteral("labelSuffix_32")), QStringLiteral("05.03.2026"));
        card->setFieldValue(P::Start, QStringLiteral("0930"), false, false);
        QCOMPARE(card->fieldValue(P::Start), QStringLiteral("0930"));
        // The same field has two readings: the plain call returns the four digits as set, and
        // TimeRaw returns them with the colon. The formula result below matches the second one.
        QCOMPARE(card->fieldValue(P::Start, formModal::TimeRaw), QStringLiteral("09:30"));
        card->recalcCalculated(P::WhenTime, false);
        QCOMPARE(labelText(card.get(), QStringLiteral("labelSuffix_33")), QStringLiteral("09:30"));
    }

    void periods()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open());
        // The string date starts empty: no period.
        QCOMPARE(card->periodFormulas.value(P::Empty), QStringLiteral("[~today]-[Date]"));
        QCOMPARE(lineText(card.get(), QStringLiteral("calcPeriod_30")), QString());
        // The variable holds text in the user's date format, not a Julian day. With a date three
        // days back, today minus that date gives "3 days".
        card->variables.insert(QStringLiteral("Date"), QDate::currentDate().addDays(-3).toString(uiPrefs::dateFormat));
        card->recalcPeriod(P::Empty);
        QCOMPARE(lineText(card.get(), QStringLiteral("calcPeriod_30")), QStringLiteral("3 days"));
        // Emptying the date must clear the earlier "3 days"; a period that merely skipped the
        // computation would leave the old text standing.
        card->variables.insert(QStringLiteral("Date"), QString());
        card->recalcPeriod(P::Empty);
        QCOMPARE(lineText(card.get(), QStringLiteral("calcPeriod_30")), QString());
        // The operand of another object is never computed.
        card->recalcPeriod(P::Alien);
        QCOMPARE(lineText(card.get(), QStringLiteral("calcPeriod_31")), QString());
    }

    // A hidden period keeps its result in the record and hands it on.
    void periodsComputeAtOnceOnlyInAddMode_data()
    {
        QTest::addColumn<int>("recId");
        QTest::addColumn<bool>("computed");
        QTest::newRow("add") << -1 << true;
        QTest::newRow("edit") << 5 << false;
    }

    void periodsComputeAtOnceOnlyInAddMode()
    {
        QFETCH(int, recId);
        QFETCH(bool, computed);
        OrderProject p;
        p.field(P::Days)->display = 3;
        std::unique_ptr<formModal> card(p.open(recId));
        QVERIFY(card->hiddenFields.contains(P::Days));
        // Looked at straight after opening, before any explicit call: an entry in pendingFields
        // shows that the period was already computed while the card opened.
        QCOMPARE(card->pendingFields.contains(P::Days), computed);
        card->variables.insert(QStringLiteral("Day"), QDate::currentDate().addDays(-2).toString(uiPrefs::dateFormat));
        // An explicit recalculation works in both modes; only the automatic one at opening depends
        // on the record being new.
        card->recalcPeriod(P::Days);
        QCOMPARE(card->recordValues.value(P::Days), QStringLiteral("2 days"));
        QVERIFY(card->pendingFields.contains(P::Days));
    }

    void templates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Values>("variables");
        QTest::addColumn<QString>("expected");
        const Values qtyBig{{"Qty", "11"}};
        const Values qtySmall{{"Qty", "5"}};
        QTest::newRow("choice holds") << "[String(Qty>10?''big'':''small'')]" << qtyBig << "big";
        QTest::newRow("choice fails") << "[String(Qty>10?''big'':''small'')]" << qtySmall << "small";
        // Text between the marks is taken literally, while the bare word Other is looked up as a
        // variable. The next row takes that second branch and gets "no".
        QTest::newRow("choice on text, marks") << "[String(Kind=A?\u00abyes\u00bb:Other)]"
                                               << Values{{"Kind", "A"}, {"Other", "no"}} << "yes";
        QTest::newRow("choice on text, variable") << "[String(Kind=A?\u00abyes\u00bb:Other)]"
                                                  << Values{{"Kind", "B"}, {"Other", "no"}} << "no";
        // When an operand of > is not a number, neither branch is chosen and the whole bracket
        // stays in the text as written.
        QTest::newRow("choice on a non-number") << "<[String(Qty>10?''big'':''small'')]>" << Values{{"Qty", "x"}}
                                                << "<[String(Qty>10?''big'':''small'')]>";
        // Pads with zeros on the left up to the given width: "42" with width 5 becomes "00042".
        QTest::newRow("fill") << "[Fill(No,5)]" << Values{{"No", "42"}} << "00042";
        // Parts are counted from 1, so part 2 of a/b/c is "b".
        QTest::newRow("split") << "[Split(Code,\"/\",2)]" << Values{{"Code", "a/b/c"}} << "b";
        // There is no fourth part, so the bracket is replaced by nothing and the surrounding x and
        // y close up. This differs from a missing variable, where the bracket stays.
        QTest::newRow("split beyond") << "x[Split(Code,\"/\",4)]y" << Values{{"Code", "a/b/c"}} << "xy";
        // Days count from Monday as 1: 16.12.2026 is a Wednesday, hence 3.
        QTest::newRow("week number") << "[Week(Date,number)]" << Values{{"Date", "16.12.2026"}} << "3";
        QTest::newRow("week full") << "[Week(Date,\"full\")]" << Values{{"Date", "16.12.2026"}} << "Wednesday";
        QTest::newRow("lower") << "[Lower(Kind)]" << Values{{"Kind", "AbC"}} << "abc";
        QTest::newRow("upper") << "[Upper(Kind)]" << Values{{"Kind", "AbC"}} << "ABC";
        QTest::newRow("capital") << "[Capital(Kind)]" << Values{{"Kind", "abc"}} << "Abc";
        QTest::newRow("character") << "[3(Code)]" << Values{{"Code", "abcdef"}} << "c";
        // Date is handled as a date, and text that cannot be read as one yields nothing. The same
        // text under the name Code, in the next row, yields its fourth character, "s".
        QTest::newRow("character of an unreadable date") << "[4(Date)]" << Values{{"Date", "nonsense"}} << "";
        QTest::newRow("character of a text") << "[4(Code)]" << Values{{"Code", "nonsense"}} << "s";
        QTest::newRow("day") << "[Day(Date)]" << Values{{"Date", "05.12.2026"}} << "05";
        QTest::newRow("month") << "[Month(Date)]" << Values{{"Date", "05.03.2026"}} << "03";
        QTest::newRow("year") << "[Year(Date)]" << Values{{"Date", "05.03.2026"}} << "2026";
        QTest::newRow("month name") << "[MonthW_en(Date)]" << Values{{"Date", "05.03.2026"}} << "March";
        // The whole part is written in words and the fraction as two digits of hundredths, so .5
        // becomes 50 and not 5.
        QTest::newRow("money en") << "[MoneyW_en(No)]" << Values{{"No", "1234.5"}}
                                  << "One thousand two hundred thirty four dollars 50 ct.";
        QTest::newRow("money ru") << "[MoneyW_ru(No)]" << Values{{"No", "1234.5"}}
                                  << QString::fromUtf8("Одна тысяча двести тридцать четыре рубля 50 коп.");
        // Del removes characters to its left in the text built so far: two characters go from
        // "abcx", leaving "ab", and the bracket itself disappears.
        QTest::newRow("delete before") << "abcx[Del(2)]" << Values{} << "ab";
        QTest::newRow("missing variable") << "a[Upper(Nope)]b" << Values{} << "a[Upper(Nope)]b";
        // No is not among this row's variables and yields "0", while Rate comes from the
        // variables; both kinds of name can stand in one template.
        QTest::newRow("field and variable") << "[No]/[Rate]" << Values{{"Rate", "k"}} << "0/k";
    }

    void templates()
    {
        QFETCH(QString, text);
        QFETCH(Values, variables);
        QFETCH(QString, expected);
        OrderProject p;
        static_cast<omCompositeField *>(p.field(P::Label))->formula = text;
        std::unique_ptr<formModal> card(p.open(5));
        // Inserted after opening, so a row's values replace any that opening the card has put
        // under the same names.
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            card->variables.insert(it.key(), it.value());
        card->applyTemplate(P::Label, false);
        QCOMPARE(lineText(card.get(), QStringLiteral("composite_24")), expected);
    }

    void hiddenTemplateResultPropagates_data()
    {
        QTest::addColumn<int>("recId");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("propagates");
        QTest::newRow("new record") << -1 << false << true;
        QTest::newRow("unchanged record") << 5 << false << false;
        QTest::newRow("forced") << 5 << true << true;
    }

    // The result is stored in all three rows. What differs is whether it is passed on: a new
    // record does so by itself, an existing one only when forced.
    void hiddenTemplateResultPropagates()
    {
        QFETCH(int, recId);
        QFETCH(bool, force);
        QFETCH(bool, propagates);
        OrderProject p;
        p.field(P::Label)->display = 3;
        static_cast<omCompositeField *>(p.field(P::Label))->formula = QStringLiteral("[Upper(Code)]!");
        std::unique_ptr<recordingCard> card(p.open<recordingCard>(recId));
        // Drops what opening the card logged, so that the last check sees only the changes started
        // by applyTemplate.
        card->changes.clear();
        card->variables.insert(QStringLiteral("Code"), QStringLiteral("ab"));
        card->applyTemplate(P::Label, force);
        QCOMPARE(card->recordValues.value(P::Label), QStringLiteral("AB!"));
        QCOMPARE(card->changes.contains(P::Label), propagates);
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldValues>("fields");
        QTest::addColumn<Values>("extra"); // user data, or card variables with "var:"
        QTest::addColumn<bool>("bracketed");
        QTest::addColumn<bool>("gather");
        QTest::addColumn<bool>("expected");
        const QString ge = QStringLiteral("[Weight]>=100");
        QTest::newRow(">= 100 with 100") << ge << FieldValues{{P::Weight, "100"}} << Values{} << false << true << true;
        // The comparison is numeric, so "100.0" meets the limit just as "100" does; text that is
        // no number fails it.
        QTest::newRow(">= 100 with 100.0") << ge << FieldValues{{P::Weight, "100.0"}} << Values{} << false << true << true;
        QTest::newRow(">= 100 with 99.5") << ge << FieldValues{{P::Weight, "99.5"}} << Values{} << false << true << false;
        QTest::newRow(">= 100 with text") << ge << FieldValues{{P::Weight, "abc"}} << Values{} << false << true << false;
        // Conditions separated by a comma must all hold; the next row shows one failing part
        // making the whole test false.
        QTest::newRow("two hold") << "[Weight]>5, [Qty]=7" << FieldValues{{P::Weight, "6"}, {P::Qty, "7"}} << Values{}
                                  << false << true << true;
        QTest::newRow("second fails") << "[Weight]>5, [Qty]=7" << FieldValues{{P::Weight, "6"}, {P::Qty, "8"}}
                                      << Values{} << false << true << false;
        // Field values are set as Julian day text, so the rows compute them from the current date
        // to stay valid on whatever day the test runs.
        const QString today = QString::number(QDate::currentDate().toJulianDay());
        const QString yesterday = QString::number(QDate::currentDate().toJulianDay() - 1);
        QTest::newRow("date today") << "[Date]=~today" << FieldValues{{P::Date, today}} << Values{} << false << true << true;
        QTest::newRow("date not today") << "[Date]=~today" << FieldValues{{P::Date, yesterday}} << Values{} << false << true
                                        << false;
        QTest::newRow("date before today") << "[Date]<~today" << FieldValues{{P::Date, yesterday}} << Values{} << false
                                           << true << true;
        // Two quote marks stand for the empty value, which lets a condition ask whether a field is
        // filled.
        QTest::newRow("empty date = ''") << "[Date]=''" << FieldValues{} << Values{} << false << true << true;
        QTest::newRow("empty date != ''") << "[Date]!=''" << FieldValues{} << Values{} << false << true << false;
        QTest::newRow("set date = ''") << "[Date]=''" << FieldValues{{P::Date, today}} << Values{} << false << true << false;
        // A choice value wraps the chosen item in # marks, while the condition names the bare
        // item.
        QTest::newRow("choice = chosen") << "[Tags]=red" << FieldValues{{P::Tags, "#red#"}} << Values{} << false << true
                                         << true;
        QTest::newRow("choice != chosen") << "[Tags]!=red" << FieldValues{{P::Tags, "#red#"}} << Values{} << false << true
                                          << false;
        QTest::newRow("choice != other") << "[Tags]!=blue" << FieldValues{{P::Tags, "#red#"}} << Values{} << false << true
                                         << true;
        QTest::newRow("empty choice = ''") << "[Tags]=''" << FieldValues{} << Values{} << false << true << true;
        // With nothing chosen, "not red" holds and "is red" fails, so an empty choice is still
        // compared rather than rejected.
        QTest::newRow("empty choice != red") << "[Tags]!=red" << FieldValues{} << Values{} << false << true << true;
        QTest::newRow("empty choice = red") << "[Tags]=red" << FieldValues{} << Values{} << false << true << false;
        QTest::newRow("user data ignores case") << "[~User.Dept]=sales" << FieldValues{} << Values{{"Dept", "Sales"}}
                                                << false << true << true;
        QTest::newRow("user data differs") << "[~User.Dept]=sales" << FieldValues{} << Values{{"Dept", "hr"}} << false
                                           << true << false;
        QTest::newRow("user key missing") << "[~User.Dept]=sales" << FieldValues{} << Values{} << false << true << false;
        // The operator *= looks for the text anywhere in the value and ignores case: "ab" is found
        // in "xxABy".
        QTest::newRow("contains") << "[Kind]*=\"ab\"" << FieldValues{{P::Kind, "xxABy"}} << Values{} << false << true
                                  << true;
        QTest::newRow("does not contain") << "[Kind]*=\"ab\"" << FieldValues{{P::Kind, "zz"}} << Values{} << false << true
                                          << false;
        QTest::newRow("text ignores case") << "[Kind]=abc" << FieldValues{{P::Kind, "ABC"}} << Values{} << false << true
                                           << true;
        // Alphabetically "b" does come after "abc", yet the result is false: > is not applied to
        // text.
        QTest::newRow("text has no order") << "[Kind]>abc" << FieldValues{{P::Kind, "b"}} << Values{} << false << true
                                           << false;
        // An unknown name makes the condition false; it is not skipped as if it were absent.
        QTest::newRow("no such field") << "[Nope]=1" << FieldValues{} << Values{} << false << true << false;
        // Variables are consulted here with bracketed set and gather off. The next row differs
        // only in gather and must fail although the variable is present.
        QTest::newRow("variable of an operation") << "[Rate]=1" << FieldValues{} << Values{{"var:Rate", "1"}} << true
                                                  << false << true;
        QTest::newRow("variable while gathering") << "[Rate]=1" << FieldValues{} << Values{{"var:Rate", "1"}} << true
                                                  << true << false;
        QTest::newRow("absent variable") << "[Rate]=1" << FieldValues{} << Values{} << true << false << false;
        // A bracketed name on the right is replaced by that field's value, so "q" is compared with
        // "Q", again ignoring case.
        QTest::newRow("value names a field") << "[Kind]=[Code]" << FieldValues{{P::Kind, "q"}, {P::Code, "Q"}} << Values{}
                                             << false << true << true;
    }

    void conditions()
    {
        QFETCH(QString, text);
        QFETCH(FieldValues, fields);
        QFETCH(Values, extra);
        QFETCH(bool, bracketed);
        QFETCH(bool, gather);
        QFETCH(bool, expected);
        OrderProject p;
        // User data belongs to the host and is put there before the card opens; entries marked
        // "var:" belong to the card and have to wait until it exists.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            if (!it.key().startsWith(QLatin1String("var:")))
                p.host.user.insert(it.key(), it.value());
        std::unique_ptr<formModal> card(p.open(5));
        // The prefix is four characters long, so mid(4) turns "var:Rate" into "Rate".
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            if (it.key().startsWith(QLatin1String("var:")))
                card->variables.insert(it.key().mid(4), it.value());
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            card->setFieldValue(it.key(), it.value(), false, false);
        QCOMPARE(card->testCondition(text, bracketed, gather), expected);
    }

    void conditionFieldWritesItsValue_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("note");
        QTest::newRow("holds") << "100" << "big" << "big";
        QTest::newRow("fails") << "5" << "big" << "";
        QTest::newRow("a field's value") << "150" << "[Kind]" << "K-1";
        // The row above shows that 150 meets the condition, so the empty note here comes from the
        // unknown source field alone.
        QTest::newRow("no such field") << "150" << "[Nope]" << "";
    }

    void conditionFieldWritesItsValue()
    {
        QFETCH(QString, qty);
        QFETCH(QString, value);
        QFETCH(QString, note);
        OrderProject p;
        static_cast<omConditionField *>(p.field(P::Cond))->assignValue = value;
        std::unique_ptr<formModal> card(p.open(5));
        card->setFieldValue(P::Kind, QStringLiteral("K-1"), false, false);
        card->setFieldValue(P::Qty, qty, false, false);
        // Setting Kind and Qty may mark fields as changed; clearing leaves only what
        // applyCondition marks.
        card->changedFields.clear();
        card->applyCondition(P::Cond);
        QCOMPARE(card->fieldValue(P::Note), note);
        // The target counts as changed only if something was written. A failed condition or an
        // unknown source must not make the record look edited.
        QCOMPARE(card->changedFields.contains(P::Note), !note.isEmpty());
    }

    void conditionFieldOnAHiddenTarget()
    {
        OrderProject p;
        // The target is named in brackets like a field in a formula. Secret has no widget, so the
        // value must land in recordValues.
        static_cast<omConditionField *>(p.field(P::Cond))->assignTo = QStringLiteral("[Secret]");
        std::unique_ptr<recordingCard> card(p.open<recordingCard>(5));
        card->setFieldValue(P::Qty, QStringLiteral("100"), false, false);
        card->changes.clear();
        card->applyCondition(P::Cond);
        QCOMPARE(card->recordValues.value(P::Secret), QStringLiteral("big"));
        // Comparing the whole list proves that the write was passed on once, and for no other
        // field.
        QCOMPARE(card->changes, QList<int>{P::Secret});
        QVERIFY(card->changedFields.contains(P::Secret));
        // The same value again starts nothing.
        card->changes.clear();
        card->applyCondition(P::Cond);
        QVERIFY(card->changes.isEmpty());
    }

    void blockingConditionWritesNothing()
    {
        OrderProject p;
        // Qty 100 meets the condition, as in the "holds" row above, so the untouched note is due
        // to this action and not to a failed test.
        static_cast<omConditionField *>(p.field(P::Cond))->action = 2;
        std::unique_ptr<formModal> card(p.open(5));
        QCOMPARE(card->conditionFields, QList<int>{P::Cond});
        card->setFieldValue(P::Qty, QStringLiteral("100"), false, false);
        card->applyCondition(P::Cond);
        QCOMPARE(card->fieldValue(P::Note), QString());
        QVERIFY(!card->changedFields.contains(P::Note));
    }

    void copyThroughTheLink()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        // The dotted name stands for a field of the linked record: the copy rule reads the value
        // from this variable.
        card->variables.insert(QStringLiteral("Client.Name"), QStringLiteral("Ann"));
        card->uCopy(P::Mark, false, false);
        QCOMPARE(card->fieldValue(P::Mark), QStringLiteral("Ann"));
    }

    void copyIntoHiddenFields()
    {
        OrderProject p;
        static_cast<omDateField *>(p.field(P::Hidden))->copySource = QStringLiteral("[Day]");
        static_cast<omStringField *>(p.field(P::Secret))->copySource = QStringLiteral("[Kind]");
        std::unique_ptr<recordingCard> card(p.open<recordingCard>(5));
        card->variables.insert(QStringLiteral("Day"), QStringLiteral("05.03.2026"));
        card->variables.insert(QStringLiteral("Kind"), QStringLiteral("k"));
        card->pendingFields.clear();
        card->changes.clear();
        // The two flags are gather and propagate. Both copies leave their target in pendingFields,
        // but only this one also reports the change at once.
        card->uCopy(P::Hidden, false, true);
        card->uCopy(P::Secret, false, false);
        // The copied text 05.03.2026 is turned into a Julian day because the target is a date
        // field; the string field takes its text as it is.
        QCOMPARE(card->recordValues.value(P::Hidden), day(2026, 3, 5));
        QCOMPARE(card->recordValues.value(P::Secret), QStringLiteral("k"));
        QVERIFY(card->pendingFields.contains(P::Hidden));
        QVERIFY(card->pendingFields.contains(P::Secret));
        QCOMPARE(card->changes, QList<int>{P::Hidden}); // only with propagate
    }

    void linkCopyLooksTheRecordUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("quote as typed") << "O\"Brien" << "O\"Brien";
        // Only the "||" pair is cut out, since it delimits the parts of the request; the colon
        // alone is harmless and stays.
        QTest::newRow("separators removed") << "O||:Brien" << "O:Brien";
    }

    void linkCopyLooksTheRecordUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        // The signal is overloaded, so the wanted signature is picked explicitly. The spy starts
        // after opening, which keeps requests sent by open() out of the count.
        QSignalSpy requests(card.get(), qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData));
        card->variables.insert(QStringLiteral("Buyer"), typed);
        card->uCopy(P::Contact, false, false);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().at(0).value<Enums::RCode>(), Enums::RC_ReadModal);
        QCOMPARE(QString::fromUtf8(requests.first().at(1).toByteArray()),
                 QStringLiteral("2||;t2||;5||;16||:2||:0||:7||:%1||:1").arg(sent));
        QCOMPARE(requests.first().at(2).toBool(), true);
        // The text is remembered as typed, separators included, although the request carried the
        // shortened form.
        QCOMPARE(card->lookupTexts.value(P::Contact), typed);

        // Gathering keeps the section for later instead.
        card->pendingRequests.clear();
        // The count of sent requests stays at 1 because the section goes to pendingRequests, which
        // was emptied just before so that its size shows this call alone.
        card->uCopy(P::Contact, true, false);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(card->pendingRequests.size(), 1);
        // An empty value looks nothing up.
        card->variables.insert(QStringLiteral("Buyer"), QString());
        card->uCopy(P::Contact, false, false);
        QCOMPARE(requests.count(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_FormModalCompute)
#include "tst_formmodalcompute.moc"
