/*
 * Checks a multi-choice control whose stored text wraps the ticked entries in # signs, as in
 * "#a##b#". The cases build it over the entries a, b and c, tick by setValue, by SetCombination or
 * on the box's model, and compare the ticks, the stored text and the display text. Signal spies
 * count CombiChanged, because the three paths report a change in different ways.
 */
#include "runtime/controls/ctrlcombi.h"

#include "widgets/multibox.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

class tst_ctrlCombi : public QObject
{
    Q_OBJECT
private slots:
    void storedValues_data();
    void storedValues();
    void setValueTicksExactly();
    void setCombination();
    void userTickIsReported();
    void logicFlag();
};

namespace {

const QStringList Values{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

// Reaches past the control to the item in the box's model, so a check state set here comes in the
// way a user's tick does, not through a setter of the control.
QStandardItem *entry(ctrlCombi &control, int row)
{
    return qobject_cast<QStandardItemModel *>(control.box->model())->item(row);
}

} // namespace

void tst_ctrlCombi::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("display");

    QTest::newRow("two") << "#a##b#" << QStringList{"a", "b"} << "#a##b#" << "a, b";
    // The result follows the order of Values, not of the stored text: "#c##a#" ticks a and c and
    // reads back as "#a##c#".
    QTest::newRow("entry order wins") << "#c##a#" << QStringList{"a", "c"} << "#a##c#" << "a, c";
    QTest::newRow("one") << "#b#" << QStringList{"b"} << "#b#" << "b";
    QTest::newRow("nothing") << "" << QStringList() << "" << "";
    QTest::newRow("only separators") << "##" << QStringList() << "" << "";
    QTest::newRow("case-sensitive") << "#A##b#" << QStringList{"b"} << "#b#" << "b";
    QTest::newRow("unknown value") << "#z#" << QStringList() << "" << "";
}

void tst_ctrlCombi::storedValues()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, ticked);
    QFETCH(QString, value);
    QFETCH(QString, display);
    ctrlCombi control(nullptr, 21, Values);
    control.setValue(stored);
    QCOMPARE(control.box->checkedItems(), ticked);
    QCOMPARE(control.value(), value);
    QCOMPARE(control.displayText(), display);
}

void tst_ctrlCombi::setValueTicksExactly()
{
    ctrlCombi control(nullptr, 21, Values);
    control.setValue(QStringLiteral("#a##b#"));
    // Created after the first setValue, so that its ticks stay out of the count below.
    QSignalSpy changed(&control, &ctrlCombi::CombiChanged);
    control.setValue(QStringLiteral("#c#"));
    QCOMPARE(control.value(), QStringLiteral("#c#"));
    QCOMPARE(entry(control, 0)->checkState(), Qt::Unchecked);
    // The two unticks are reported, the tick is not.
    QCOMPARE(changed.count(), 2);

    control.clear();
    QCOMPARE(control.value(), QString());
}

void tst_ctrlCombi::setCombination()
{
    ctrlCombi control(nullptr, 21, Values);
    control.setValue(QStringLiteral("#a##c#"));
    QSignalSpy changed(&control, &ctrlCombi::CombiChanged);
    control.SetCombination(QStringList());
    QCOMPARE(control.value(), QString());
    // The number of signals for two unticks is left open; what counts is that the last one carries
    // the final, empty display text.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toString(), QString());

    changed.clear();
    control.SetCombination({QStringLiteral("b"), QStringLiteral("c")});
    QCOMPARE(control.value(), QStringLiteral("#b##c#"));
    // Two ticks from an empty box give a single signal, whose text already holds both entries.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("b, c"));
}

void tst_ctrlCombi::userTickIsReported()
{
    ctrlCombi control(nullptr, 21, Values);
    control.resize(400, 30);
    QSignalSpy changed(&control, &ctrlCombi::CombiChanged);
    entry(control, 1)->setCheckState(Qt::Checked);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("b"));
    QCOMPARE(control.value(), QStringLiteral("#b#"));
}

void tst_ctrlCombi::logicFlag()
{
    QCOMPARE(ctrlCombi(nullptr, 1, Values).logic, true);
    QCOMPARE(ctrlCombi(nullptr, 1, Values, false).logic, false);
}

QTEST_MAIN(tst_ctrlCombi)
#include "tst_ctrlcombi.moc"
