/*
 * Runs tables of stored field entries through the shared FieldCases helpers. A JSON row gives the
 * entry, the member values expected after reading and the entry expected on writing; an XML row
 * stops at the values. Many rows show input that changes on the way: keys dropped for a subtype or
 * view, flags taken from presence, numbers cut to size. Two further tests use the field classes
 * directly, one reading into a field that already holds values and one comparing the time reader
 * with Qt's own parsing.
 */
#include "tests/support/fieldcases.h"
#include "model/fields/omtimefield.h"

#include <QtTest>

// String, number, date, text, time and period fields.
class tst_omValueFields : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the one of the same name plus _data: json_data() fills the table,
    // then json() runs once per row. Renaming one of the two alone breaks the pair.
    void json_data();
    void json() { FieldCases::runJson(); }
    void xml_data();
    void xml() { FieldCases::runXml(); }
    void presenceFlagsClearOnRead();
    void storedTimesReadAsQtReadsThem();
};

// HEAD(n) leaves the JSON object of a type n field open, so a row adds either a closing brace or
// text that starts with a comma.
#define HEAD FIELD_ENTRY

void tst_omValueFields::json_data()
{
    FieldCases::jsonColumns();
    QTest::newRow("new string") << HEAD(1) "}" << QVariantMap{{"subtype", 1}}
                                << HEAD(1) R"(,"sub":1})";
    // Subtype 6 still reads the filter but does not write it, and ignores "afit" altogether. The
    // number 1 given for "unq" comes back as the string "1".
    QTest::newRow("password has no filter nor completion")
        << HEAD(1) R"(,"sub":6,"f":3,"afit":true,"unq":1,"mask":"0"})"
        << QVariantMap{{"subtype", 6}, {"filter", 3}, {"autofit", false}, {"unique", true},
                       {"mask", "0"}}
        << HEAD(1) R"(,"sub":6,"mask":"0","unq":"1"})";
    // The keys count by being there, not by their value: "unq":false and "afit":0 both switch the
    // flag on, and are written as "1" and true.
    QTest::newRow("string flags by presence")
        << HEAD(1) R"(,"f":1,"unq":false,"afit":0,"def":"x","regex":"\\d+","copy":"[A]"})"
        << QVariantMap{{"unique", true}, {"autofit", true}, {"defaultValue", "x"},
                       {"regex", "\\d+"}}
        << HEAD(1) R"(,"sub":1,"f":1,"def":"x","afit":true,"regex":"\\d+","unq":"1","copy":"[A]"})";
    // The width wraps instead of being capped: 70000 - 65536 = 4464.
    QTest::newRow("column width keeps 16 bits")
        << HEAD(1) R"(,"cw":70000})" << QVariantMap{{"columnWidth", 4464}}
        << HEAD(1) R"(,"sub":1,"cw":4464})";
    QTest::newRow("subtype 2 has no editor keys")
        << HEAD(1) R"(,"sub":2,"mask":"0","regex":"x","unq":"1","afit":1,"def":"d"})"
        << QVariantMap{{"mask", ""}, {"regex", ""}, {"unique", false}, {"autofit", false}}
        << HEAD(1) R"(,"sub":2,"def":"d"})";
    QTest::newRow("new number") << HEAD(2) "}" << QVariantMap{{"initialNumber", 0.0}}
                                << HEAD(2) R"(,"niv":0})";
    // With "ni" 1 the stored "niv" of 5 is neither read nor written, so the number stays at 0.
    QTest::newRow("number max+1 without dependency")
        << HEAD(2) R"(,"ni":1,"niv":5})"
        << QVariantMap{{"initialKind", 1}, {"initialNumber", 0.0}, {"maxDependsOn", -1}}
        << HEAD(2) R"(,"ni":1})";
    // "max_dep" is ignored for "ni" 2, which leaves maxDependsOn at -1, its value for no
    // dependency.
    QTest::newRow("number last")
        << HEAD(2) R"(,"ni":2,"niv":5,"max_dep":3,"dec":2,"suf":"kg"})"
        << QVariantMap{{"initialKind", 2}, {"maxDependsOn", -1}, {"decimals", 2}}
        << HEAD(2) R"(,"ni":2,"dec":2,"suf":"kg"})";
    QTest::newRow("number fixed value")
        << HEAD(2) R"(,"niv":-1.25,"copy":"[A]"})" << QVariantMap{{"initialNumber", -1.25}}
        << HEAD(2) R"(,"niv":-1.25,"copy":"[A]"})";
    // A JSON string is not converted to a number, so "5" gives 0 and not 5.
    QTest::newRow("number value of the wrong kind")
        << HEAD(2) R"(,"niv":"5"})" << QVariantMap{{"initialNumber", 0.0}}
        << HEAD(2) R"(,"niv":0})";
    QTest::newRow("new date") << HEAD(3) "}" << QVariantMap{{"view", 0}} << HEAD(3) R"(,"v":0})";
    QTest::newRow("date")
        << HEAD(3) R"(,"f":2,"v":1,"copy":"[A]"})" << QVariantMap{{"view", 1}, {"filter", 2}}
        << HEAD(3) R"(,"f":2,"v":1,"copy":"[A]"})";
    QTest::newRow("new text") << HEAD(4) "}" << QVariantMap{{"lineCount", 0}} << HEAD(4) "}";
    QTest::newRow("text")
        << HEAD(4) R"(,"f":1,"def":"a\nb","lc":4,"copy":"[A]"})"
        << QVariantMap{{"defaultValue", "a\nb"}, {"lineCount", 4}}
        << HEAD(4) R"(,"f":1,"def":"a\nb","lc":4,"copy":"[A]"})";
    QTest::newRow("new time")
        << HEAD(5) "}" << QVariantMap{{"minTime", QTime(0, 0)}, {"maxTime", QTime(23, 59)}}
        << HEAD(5) R"(,"v":0,"min":"0000","max":"2359"})";
    // Empty list parts are dropped, so "09:00,,10:30," gives two times. The interval stays at its
    // default 5 because "ivl" belongs to view 2, and the blanks around the initial value are
    // trimmed.
    QTest::newRow("time list")
        << HEAD(5) R"(,"v":3,"min":"0905","list":"09:00,,10:30,","ivl":10,"ini":"  08:00 "})"
        << QVariantMap{{"minTime", QTime(9, 5)}, {"timeList", QStringList{"09:00", "10:30"}},
                       {"interval", 5}, {"initialValue", "08:00"}}
        << HEAD(5) R"(,"v":3,"min":"0905","max":"2359","list":"09:00,10:30","ini":"08:00"})";
    QTest::newRow("time steps ignore the list")
        << HEAD(5) R"(,"v":2,"ivl":15,"list":"09:00","f":1})"
        << QVariantMap{{"interval", 15}, {"timeList", QStringList()}}
        << HEAD(5) R"(,"f":1,"v":2,"min":"0000","max":"2359","ivl":15})";
    QTest::newRow("time view 0 ignores steps and list")
        << HEAD(5) R"(,"ivl":15,"list":"09:00","copy":"[A]"})"
        << QVariantMap{{"interval", 5}, {"timeList", QStringList()}}
        << HEAD(5) R"(,"v":0,"min":"0000","max":"2359","copy":"[A]"})";
    // A bound that is present but unreadable becomes an invalid time, written as "". The defaults
    // 0000 and 2359 stand in for a missing key only.
    QTest::newRow("time that does not parse")
        << HEAD(5) R"(,"min":"9:5x","max":"2400"})"
        << QVariantMap{{"minTime", QTime()}, {"maxTime", QTime()}}
        << HEAD(5) R"(,"v":0,"min":"","max":""})";
    QTest::newRow("new period") << HEAD(25) "}" << QVariantMap{{"format", 1}}
                                << HEAD(25) R"(,"perd":1})";
    QTest::newRow("period")
        << HEAD(25) R"(,"df1":"-1","df2":"~today","perd":3,"neg":"late","f":1})"
        << QVariantMap{{"date1", "-1"}, {"date2", "~today"}, {"format", 3},
                       {"negativeText", "late"}}
        << HEAD(25) R"(,"df1":"-1","df2":"~today","perd":3,"neg":"late"})";
}

// EL(n) leaves the start tag open; a row supplies the attributes and the closing "/>".
#define EL FIELD_ELEMENT

void tst_omValueFields::xml_data()
{
    FieldCases::xmlColumns();
    // "MDAw" is 000 and "SGVsbG8=" Hello in Base64.
    QTest::newRow("string in Base64")
        << EL(1) R"(def="SGVsbG8=" mask="MDAw" regex="XGQr" unq="" afit="" cw="120" copy="[A]"/>)"
        << QVariantMap{{"defaultValue", "Hello"}, {"mask", "000"}, {"regex", "\\d+"},
                       {"unique", true}, {"autofit", true}, {"columnWidth", 120},
                       {"copySource", "[A]"}};
    // Text that is not Base64 is kept as it stands. The same width of 70000 that wraps to 4464 in
    // JSON gives 0 here, so the two readers must not share one conversion.
    QTest::newRow("string plain")
        << EL(1) R"(def="Hello" sub="3" cw="70000"/>)"
        << QVariantMap{{"defaultValue", "Hello"}, {"subtype", 3}, {"columnWidth", 0},
                       {"unique", false}};
    QTest::newRow("password")
        << EL(1) R"(sub="6" afit="" unq=""/>)"
        << QVariantMap{{"autofit", false}, {"unique", true}};
    QTest::newRow("number fixed")
        << EL(2) R"(niv="2.5" dec="2" suf="kg" copy="[A]"/>)"
        << QVariantMap{{"initialNumber", 2.5}, {"decimals", 2}, {"suffix", "kg"},
                       {"copySource", "[A]"}};
    // Unlike the JSON row for "ni" 1, this one names a dependency, and it is kept while "niv" is
    // again passed over.
    QTest::newRow("number max+1")
        << EL(2) R"(ni="1" niv="3" max_dep="4"/>)"
        << QVariantMap{{"initialKind", 1}, {"initialNumber", 0.0}, {"maxDependsOn", 4}};
    QTest::newRow("number not a number")
        << EL(2) R"(niv="nan"/>)" << QVariantMap{{"initialNumber", 0.0}};
    QTest::newRow("date") << EL(3) R"(v="1" copy="[A]"/>)"
                          << QVariantMap{{"view", 1}, {"copySource", "[A]"}};
    QTest::newRow("text") << EL(4) R"(def="SGVsbG8=" lc="3"/>)"
                          << QVariantMap{{"defaultValue", "Hello"}, {"lineCount", 3}};
    // In XML a time field takes neither "ini" nor "copy", so both members stay empty although the
    // attributes are set.
    QTest::newRow("time without initial value")
        << EL(5) R"(v="3" min="0830" max="1700" list="09:00,10:30" ivl="15" ini="x" copy="y"/>)"
        << QVariantMap{{"view", 3}, {"minTime", QTime(8, 30)}, {"maxTime", QTime(17, 0)},
                       {"timeList", QStringList{"09:00", "10:30"}}, {"interval", 5},
                       {"initialValue", ""}, {"copySource", ""}};
    QTest::newRow("time steps") << EL(5) R"(v="2" ivl="30"/>)" << QVariantMap{{"interval", 30}};
    QTest::newRow("period")
        << EL(25) R"(df1="3" df2="~today" perd="4" neg="-"/>)"
        << QVariantMap{{"date1", "3"}, {"date2", "~today"}, {"format", 4},
                       {"negativeText", "-"}};
}

void tst_omValueFields::presenceFlagsClearOnRead()
{
    // The flags are set before reading, so finding them false proves that the read itself resets
    // them. With a fresh field the test could not tell a reset from an untouched default.
    omStringField field(1, "S");
    field.unique = true;
    field.autofit = true;
    field.fromJson(FieldMembers::parseJson(R"({"sub":1})"));
    QVERIFY(!field.unique);
    QVERIFY(!field.autofit);

    // A password keeps its completion flag whatever the entry holds.
    field.autofit = true;
    field.fromJson(FieldMembers::parseJson(R"({"sub":6})"));
    QVERIFY(field.autofit);
}

// The stored forms are read without Qt's parser; every text, of those forms or
// not, must still come out as Qt reads it.
void tst_omValueFields::storedTimesReadAsQtReadsThem()
{
    // The reference tries "HHmm" first and then "HH:mm". If both fail, the invalid time of the
    // second attempt is the answer.
    const auto qtReading = [](const QString &text) {
        const QTime time = QTime::fromString(text, "HHmm");
        return time.isValid() ? time : QTime::fromString(text, "HH:mm");
    };
    // Near misses of the two forms: wrong length, hour or minute out of range, blanks, signs,
    // other separators, and 0930 in Arabic-Indic and fullwidth digits. No result is written down
    // for them, as Qt's reading decides.
    QStringList texts{"",     "0",     "930",   "9:30",   "09:3",  "2400",  "0960",  "24:00", "09:60",
                      "0930 ", " 0930", "09-30", "09:30:00", "093",  "+930",  "-930",  "\u0660\u0669\u0663\u0660",
                      "ab:cd", "0a30",  "12:3x", "\uff10\uff19\uff13\uff10", "9.30",  "09 30"};
    // Covers all 1440 minutes of a day in both forms, which adds 2880 texts to the list.
    for (int hours = 0; hours < 24; ++hours) {
        for (int minutes = 0; minutes < 60; ++minutes) {
            const QTime time(hours, minutes);
            texts << time.toString("HHmm") << time.toString("HH:mm");
            QCOMPARE(omTimeField::readStored(time.toString("HHmm")), time);
            QCOMPARE(omTimeField::readStored(time.toString("HH:mm")), time);
        }
    }
    // Two invalid times compare equal, so a text that both sides refuse counts as agreement. The
    // message names the text that failed.
    for (const QString &text : qAsConst(texts))
        QVERIFY2(omTimeField::readStored(text) == qtReading(text), qPrintable(text));
    // Agreement with Qt does not say which answer was given, so two refusals are also stated
    // outright.
    QVERIFY(!omTimeField::readStored("2400").isValid());
    QVERIFY(!omTimeField::readStored("").isValid());
}

// Starts a QCoreApplication, so the test needs no display. The .moc file has to be included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_omValueFields)
#include "tst_omvaluefields.moc"
