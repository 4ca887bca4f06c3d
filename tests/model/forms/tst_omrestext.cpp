/*
 * Checks how omFormRes cuts a comma-separated condition text into single conditions and how it
 * takes one condition apart. Splitting works on a form whose condition member is set first, while
 * parseCondition is static and returns three strings: name without brackets, operator, value. Qt
 * Test runs a slot once per row of the function with the same name plus _data, so a new case needs
 * just a new row.
 */
#include "model/forms/omformres.h"

#include <QtTest>

// Splitting and parsing the condition texts of result forms.
class tst_omResText : public QObject
{
    Q_OBJECT
private slots:
    void splitConditions_data();
    void splitConditions();
    void parseCondition_data();
    void parseCondition();
};

void tst_omResText::splitConditions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("conditions");
    QTest::newRow("two") << "[a]>=1, [b]<[c]" << QStringList({"[a]>=1", "[b]<[c]"});
    QTest::newRow("name as value") << "[a]<[b], [c]>0" << QStringList({"[a]<[b]", "[c]>0"});
    QTest::newRow("blank before operator") << "[a] >1" << QStringList();
    // The valid [a]>1 is lost along with the malformed [b], so a caller gets an empty list and not
    // a partial one.
    QTest::newRow("second malformed") << "[a]>1, [b]" << QStringList();
    QTest::newRow("repeated") << "[a]>1, [a]>1" << QStringList({"[a]>1"});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no brackets") << "a>1" << QStringList();
    // The value ends at the comma. The left-over 5 has no bracketed name and is dropped, yet here
    // the first condition survives.
    QTest::newRow("comma ends a value") << "[a]=1,5" << QStringList({"[a]=1"});
    QTest::newRow("every operator")
        << "[a]>=1,[b]<=2,[c]>3,[d]<4,[e]=5,[f]!=6,[g]*=x,[h]≤8,[i]≥9"
        << QStringList({"[a]>=1", "[b]<=2", "[c]>3", "[d]<4", "[e]=5", "[f]!=6", "[g]*=x",
                        "[h]≤8", "[i]≥9"});
    QTest::newRow("trailing comma") << " [a]>1 ," << QStringList({"[a]>1"});
}

void tst_omResText::splitConditions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, conditions);
    omFormRes form;
    form.condition = text;
    QCOMPARE(form.splitConditions(), conditions);
}

void tst_omResText::parseCondition_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("two-character operator") << "[Sum]>=100" << QStringList({"Sum", ">=", "100"});
    QTest::newRow("blank kept") << "[Sum]>= 100" << QStringList({"Sum", ">=", " 100"});
    QTest::newRow("name as value") << "[a]!=[b]" << QStringList({"a", "!=", "[b]"});
    QTest::newRow("no brackets") << "Sum>100" << QStringList({"", "", ""});
    // With no known operator the name is still returned, and the rest, with its ~, becomes the
    // value.
    QTest::newRow("no operator") << "[Sum]~1" << QStringList({"Sum", "", "~1"});
    QTest::newRow("unicode operator") << "[Sum]≥5" << QStringList({"Sum", "≥", "5"});
    QTest::newRow("empty") << "" << QStringList({"", "", ""});
}

void tst_omResText::parseCondition()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, parts);
    QCOMPARE(omFormRes::parseCondition(condition), parts);
}

QTEST_GUILESS_MAIN(tst_omResText)
#include "tst_omrestext.moc"
