// The number condition editor: condition texts, read-only boxes and widths.
#include "formula/usefulfunctions.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "tests/support/fakehost.h"

#include <QtTest>

// Drives one number editor at a time, built without a parent on a FakeHost: two pairs of
// comparison and number go in, and texts, read-only state and widths are read back. Pairs enter
// through setConditions or straight through the boxes; firstCondition and secondCondition give the
// sign with the number when passed true and the bare number when passed false. Each test function
// builds its own editor, so the slots do not depend on their order.
class tst_CtrlFilterNumber : public QObject
{
    Q_OBJECT
private slots:
    void conditionTexts_data();
    void conditionTexts();
    void unknownCodeKeepsComparison();
    void comparisonTogglesReadOnly();
    void widthFollowsNumberAndClearNarrows();
};

// Codes 1, 2, 3, 4 and 6 give >, >=, <, <= and !=, and -1 gives no comparison. The row with 1, 10,
// 4, 20 reads >10;<=20 with signs and 10;20 without.
void tst_CtrlFilterNumber::conditionTexts_data()
{
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<int>("secondCode");
    QTest::addColumn<int>("secondNumber");
    QTest::addColumn<QString>("panelText"); // first ";" second, as the panels join them
    QTest::addColumn<QString>("textForm");
    QTest::newRow("at least") << 2 << 15 << -1 << 0 << ">=15;" << "15;";
    QTest::newRow("only second") << -1 << 0 << 3 << 5 << ";<5" << ";5";
    // Needs a number box whose range goes below zero: a QDoubleSpinBox starts at 0 by default and
    // would clamp -3 to 0.
    QTest::newRow("not equal negative") << 6 << -3 << -1 << 0 << "!=-3;" << "-3;";
    QTest::newRow("both") << 1 << 10 << 4 << 20 << ">10;<=20" << "10;20";
    QTest::newRow("empty code keeps number out") << -1 << 7 << -1 << 9 << ";" << ";";
}

void tst_CtrlFilterNumber::conditionTexts()
{
    QFETCH(int, firstCode);
    QFETCH(int, firstNumber);
    QFETCH(int, secondCode);
    QFETCH(int, secondNumber);
    QFETCH(QString, panelText);
    QFETCH(QString, textForm);
    FakeHost host;
    ctrlFilterNumber editor(nullptr, 4, &host);
    editor.setConditions(firstCode, firstNumber, secondCode, secondNumber);
    QCOMPARE(editor.firstCondition(true) + ";" + editor.secondCondition(true), panelText);
    QCOMPARE(editor.firstCondition(false) + ";" + editor.secondCondition(false), textForm);
}

void tst_CtrlFilterNumber::unknownCodeKeepsComparison()
{
    FakeHost host;
    ctrlFilterNumber editor(nullptr, 4, &host);
    editor.setConditions(5, 3, 2, 1);
    // Neither 42 nor 0 is a known code, so each pair is ignored as a whole: the number 100 must
    // not get in beside the old sign.
    editor.setConditions(42, 100, 0, 100);
    QCOMPARE(editor.firstCondition(true), QString("=3"));
    QCOMPARE(editor.secondCondition(true), QString(">=1"));
    // The empty code is known: it empties the comparison, the number is still set.
    editor.setConditions(-1, 7, 2, 1);
    QCOMPARE(editor.ui.spinNumberFirst->value(), 7.0);
    QCOMPARE(editor.firstCondition(true), QString());
}

void tst_CtrlFilterNumber::comparisonTogglesReadOnly()
{
    FakeHost host;
    ctrlFilterNumber editor(nullptr, 4, &host);
    QVERIFY(editor.ui.spinNumberFirst->isReadOnly());
    QVERIFY(editor.ui.spinNumberSecond->isReadOnly());
    QCOMPARE(editor.ui.boxNumberCondFirst->count(), 7);
    QCOMPARE(editor.ui.boxNumberCondFirst->itemData(2).toInt(), 2);
    QCOMPARE(editor.ui.boxNumberCondFirst->itemText(6), QString("!="));
    // Index 3 is a real comparison and unlocks the second number only; index 0 is the empty choice
    // and locks it again.
    editor.ui.boxNumberCondSecond->setCurrentIndex(3);
    QVERIFY(!editor.ui.spinNumberSecond->isReadOnly());
    QVERIFY(editor.ui.spinNumberFirst->isReadOnly());
    editor.ui.boxNumberCondSecond->setCurrentIndex(0);
    QVERIFY(editor.ui.spinNumberSecond->isReadOnly());
    // Whole numbers only.
    QCOMPARE(editor.ui.spinNumberFirst->decimals(), 0);
    editor.ui.boxNumberCondFirst->setCurrentIndex(1);
    // The box rounds to its decimals when the value is set, so with none 2.6 is held as 3.
    editor.ui.spinNumberFirst->setValue(2.6);
    QCOMPARE(editor.firstCondition(true), QString(">3"));
}

void tst_CtrlFilterNumber::widthFollowsNumberAndClearNarrows()
{
    usefulFunctions useful;
    // The editor is not handed this object, yet its widths follow the row height, so the height is
    // set before the editor is built. With 20 the narrow width is two zeros plus 6 (20 / 3 in
    // whole numbers) plus twice the density.
    useful.setRowHeight(20);
    FakeHost host;
    host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    ctrlFilterNumber editor(nullptr, 4, &host);
    const QFontMetrics metrics(*host.font);
    QCOMPARE(editor.narrowWidth,
             metrics.horizontalAdvance("00") + 20 / 3 + 2 * useful.density());
    QCOMPARE(editor.ui.spinNumberFirst->width(), editor.narrowWidth);
    editor.setConditions(2, 123456789, 3, 5);
    QCOMPARE(editor.ui.spinNumberFirst->width(), metrics.horizontalAdvance("123456789") + 20);
    QVERIFY(editor.ui.spinNumberFirst->width() > editor.narrowWidth);
    editor.clear();
    QCOMPARE(editor.ui.spinNumberFirst->width(), editor.narrowWidth);
    QCOMPARE(editor.ui.spinNumberSecond->width(), editor.narrowWidth);
    QCOMPARE(editor.firstCondition(true), QString());
    QCOMPARE(editor.secondCondition(true), QString());
    QVERIFY(editor.ui.spinNumberFirst->isReadOnly());
}

QTEST_MAIN(tst_CtrlFilterNumber)
#include "tst_ctrlfilternumber.moc"
