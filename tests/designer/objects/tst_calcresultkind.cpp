/*
 * Checks the dry run that tells from a formula's text whether it yields a number (1), a date (2),
 * a time (3) or nothing usable (0). initTestCase fills one table of named fields, which the later
 * tests share and only read. The result test runs each formula under three date formats with a
 * fixed day and time, and compares both the kind and the explaining text. Two smaller tests cover
 * the search for a function name and the date text the dry run writes into a formula.
 */
#include "core/enums.h"
#include "designer/objects/calcresultkind.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"

#include <QTest>
#include <memory>
#include <vector>

// Price, Amount and Cost-Price are numbers, Date, Start and End dates, Clock a
// time, Title a string; Net, Due and Span calculated fields of kind 1, 2, 3.
class tst_CalcResultKind : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resultType_data();
    void resultType();
    void functionName_data();
    void functionName();
    void dateTokensReadBack();

private:
    void add(int type, const QString &name, int kind = 0);
    // Owns the fields, while the hash below holds bare pointers to them. Each field is allocated
    // on its own, so those pointers stay good when the vector grows.
    std::vector<std::unique_ptr<omField>> owned;
    QHash<QString, omField *> fields;
};

void tst_CalcResultKind::add(int type, const QString &name, int kind)
{
    // The size is read before the new entry goes in, so ids run from 1: Price gets 1, Clock 7 and
    // Span 11.
    owned.emplace_back(omField::create(type, int(owned.size()) + 1, name));
    // The cast gives null for other field types, so kind has an effect only on calculated fields.
    if (auto *calc = dynamic_cast<omCalcField *>(owned.back().get()))
        calc->resultKind = kind;
    fields.insert(name, owned.back().get());
}

void tst_CalcResultKind::initTestCase()
{
    for (const char *name : {"Price", "Amount", "Cost-Price"})
        add(Enums::FT_Number, QLatin1String(name));
    for (const char *name : {"Date", "Start", "End"})
        add(Enums::FT_Date, QLatin1String(name));
    add(Enums::FT_Time, QStringLiteral("Clock"));
    add(Enums::FT_String, QStringLiteral("Title"));
    add(Enums::FT_Calc, QStringLiteral("Net"), 1);
    add(Enums::FT_Calc, QStringLiteral("Due"), 2);
    add(Enums::FT_Calc, QStringLiteral("Span"), 3);
}

void tst_CalcResultKind::resultType_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail"); // %today: today's date in the format

    struct Case {
        const char *tag;
        const char *formula;
        int kind;
        // An empty detail is a demand too: the text must have been cleared, because resultType
        // hands in a filled string.
        const char *detail;
    };
    // Fields have no values here, so 10/[Amount] passes as a number while the literal 10/0 is
    // refused.
    const Case cases[] = {
        {"product", "[Price]*2", 1, ""},
        {"date plus days", "[Date]+3", 2, ""},
        {"days between dates", "[End]-[Start]", 1, ""},
        {"time plus number", "[Clock]+[Price]", 3, ""},
        {"difference stays positive", "5-8", 1, ""},
        {"leading sign", "-5*2", 1, ""},
        {"division by zero", "10/0", 0, ""},
        {"division by a field", "10/[Amount]", 1, ""},
        {"lower-case function", "sqrt([Price])", 1, ""},
        {"date argument refused", "SQRT([Date])", 0, "Unknown function argument: %today"},
        {"argument count", "POW(2)", 0, "The number of function POW arguments: 2"},
        {"unknown function", "FOO(1)", 0, "Unknown function name <b>FOO</b>"},
        {"no name, two arguments", "(1;2)", 0, "Function name cannot be empty"},
        {"plain parentheses", "(1)", 1, ""},
        {"date function", "ADDDAY([Date];5)", 2, ""},
        {"today in a product", "[~today]*2", 0, ""},
        {"today plus days", "[~today]+1", 2, ""},
        {"unclosed parenthesis", "SQRT(([Price])", 0, ""},
        {"minus inside a name", "[Cost-Price]", 1, ""},
        {"nested calls", "POW(SQRT([Price]);2)", 1, ""},
        {"date in plain parentheses", "ADDMONTH(([Date]);1)", 2, ""},
        {"date in parentheses plus days", "([Date])+2", 2, ""},
        {"unknown reference", "[Missing]+1", 0, ""},
        {"lone time field", "[Clock]", 3, ""},
        {"lone calculated date", "[Due]", 2, ""},
        {"lone calculated time", "[Span]", 3, ""},
        {"time field in a product", "[Clock]*3", 1, ""},
        {"date field in a quotient", "10/[Date]", 0, ""},
        {"calculated date plus days", "[Due]+1", 2, ""},
        {"string field", "[Title]", 0, ""},
        {"time literal plus minutes", "10:30+15", 3, ""},
        {"empty piece", "POW(1;)", 0, ""},
    };
    // The separators - and / are also operators, so a date put into a formula in these formats
    // must not be split as a calculation. 32 cases in 3 formats make 96 rows.
    const char *formats[] = {"dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yyyy"};
    for (const char *format : formats)
        for (const Case &c : cases)
            QTest::addRow("%s, %s", c.tag, format)
                << QString::fromLatin1(format) << QString::fromLatin1(c.formula) << c.kind
                << QString::fromLatin1(c.detail);
}

void tst_CalcResultKind::resultType()
{
    QFETCH(QString, format);
    QFETCH(QString, formula);
    QFETCH(int, kind);
    QFETCH(QString, detail);
    const QDate today(2026, 12, 16);
    const calcResultKind check(fields, format, today, QTime(9, 30));
    QString found = QStringLiteral("untouched");
    QCOMPARE(check.calcResultType(formula, &found), kind);
    // Today's date stands in for a date field, so SQRT([Date]) reports 16.12.2026 in the first
    // format.
    QCOMPARE(found, QString(detail).replace(QLatin1String("%today"), today.toString(format)));
}

void tst_CalcResultKind::functionName_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("name");
    QTest::newRow("upper-cased") << "1+addDay(" << "ADDDAY";
    QTest::newRow("digit ends it") << "LOG10(" << "";
    QTest::newRow("letters outside ascii") << "Šum(" << "ŠUM";
    QTest::newRow("nothing before") << "(" << "";
}

void tst_CalcResultKind::functionName()
{
    QFETCH(QString, formula);
    QFETCH(QString, name);
    // The position passed is that of the opening parenthesis, and the letters before it form the
    // name: index 8 in 1+addDay( gives ADDDAY, while the 0 of LOG10( ends the search at once.
    QCOMPARE(calcResultKind::calcFunctionName(formula, formula.size() - 1), name);
}

// A date written by the dry run holds no operator character and reads back
// as the same date; a literal in the program's format reads too.
void tst_CalcResultKind::dateTokensReadBack()
{
    const calcResultKind check(fields, QStringLiteral("dd/MM/yyyy"));
    const QDate date(2026, 2, 28);
    const QString token = calcResultKind::dateToken(date);
    for (QChar c : token)
        QVERIFY(!QStringLiteral("*/+-").contains(c));
    QCOMPARE(check.readDate(token), date);
    QCOMPARE(check.readDate(QStringLiteral("28/02/2026")), date);
    // A bare number such as a year must not be taken for a date.
    QVERIFY(!check.readDate(QStringLiteral("2026")).isValid());
}

QTEST_GUILESS_MAIN(tst_CalcResultKind)
#include "tst_calcresultkind.moc"
