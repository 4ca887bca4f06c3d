/*
 * Checks the execute page's console buttons, line count, mode and group box against the members of
 * the field it shows. Much of it turns on stored values the widgets cannot display: the page shows
 * the nearest or first choice but must leave the member as it was until the user really changes
 * something. The tests therefore put such values into the members before fx.show(10) and compare
 * the members afterwards.
 */
#include "designer/fields/pageexecute.h"
#include "model/fields/omexecfield.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"

#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

namespace {

// An unchecked cast, valid because every test adds type 28 under id 10.
omExecField *exec(const FieldPanelFixture &fx)
{
    return static_cast<omExecField *>(fx.field(10));
}

} // namespace

class tst_pageExecute : public QObject
{
    Q_OBJECT
private slots:
    void filling_data();
    void filling();
    void modeChoice_data();
    void modeChoice();
    void edits_data();
    void edits();
    void groups();
};

void tst_pageExecute::filling_data()
{
    QTest::addColumn<bool>("console");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("consoleOn");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<QString>("shownMode");
    QTest::newRow("new field") << true << 0 << 0 << "radio_ExecuteConsoleVisible" << 0 << "all";
    QTest::newRow("hidden, 7, failed") << false << 7 << 2 << "radio_ExecuteConsoleHide" << 7 << "previous failed";
    // The spin box runs from 0 to 20, so 25 is shown as 20 and, in the next row, -3 as 0. Mode 7
    // there has no entry and falls back to "all".
    QTest::newRow("above range") << true << 25 << 1 << "radio_ExecuteConsoleVisible" << 20 << "previous succeeded";
    QTest::newRow("below range, unknown mode") << true << -3 << 7 << "radio_ExecuteConsoleVisible" << 0 << "all";
}

// Out-of-range values are shown clamped and kept.
void tst_pageExecute::filling()
{
    QFETCH(bool, console);
    QFETCH(int, lines);
    QFETCH(int, mode);
    QFETCH(QString, consoleOn);
    QFETCH(int, shownLines);
    QFETCH(QString, shownMode);
    FieldPanelFixture fx;
    fx.add(28, 10, QStringLiteral("Backup"), QStringLiteral("X "));
    QVERIFY(fx.open());
    exec(fx)->showConsole = console;
    exec(fx)->lineCount = lines;
    exec(fx)->mode = mode;
    const QVariantMap before = FieldMembers::of(exec(fx));
    fx.show(10);
    // Filling moves the spin box, for instance from 0 to 20 for a stored 25, which makes it signal
    // a change. The page must not take that for an edit, or 25 would be lost.
    QCOMPARE(FieldMembers::of(exec(fx)), before);
    QVERIFY(fx.child<QPushButton>(qPrintable(consoleOn))->isChecked());
    QCOMPARE(fx.child<QSpinBox>("spinExecuteLineCount")->value(), shownLines);
    QCOMPARE(fx.child<QComboBox>("boxExecuteMode")->currentText(), shownMode);
    QCOMPARE(fx.child<QLineEdit>("editExecuteName")->text(), QStringLiteral("Backup"));
    QCOMPARE(fx.child<QLineEdit>("editExecutePrefix")->text(), QStringLiteral("X "));
}

void tst_pageExecute::modeChoice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("stored");
    // The field starts with mode 7, shown as row 0. Choosing row 0 again changes nothing in the
    // box, so no signal comes and 7 stays; rows 1 and 2 are real changes.
    QTest::newRow("all again") << 0 << 7;
    QTest::newRow("previous succeeded") << 1 << 1;
    QTest::newRow("previous failed") << 2 << 2;
}

// With an unknown mode, "all" is on already: choosing it writes nothing.
void tst_pageExecute::modeChoice()
{
    QFETCH(int, item);
    QFETCH(int, stored);
    FieldPanelFixture fx;
    fx.add(28, 10, QStringLiteral("Backup"));
    QVERIFY(fx.open());
    exec(fx)->mode = 7;
    fx.show(10);
    fx.child<QComboBox>("boxExecuteMode")->setCurrentIndex(item);
    QCOMPARE(exec(fx)->mode, stored);
    // Writing to JSON does not normalise the unknown mode either: 7 goes out as 7.
    QCOMPARE(exec(fx)->toJson().value("mode").toInt(), stored);
}

void tst_pageExecute::edits_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("hide console") << "radio_ExecuteConsoleHide" << "showConsole" << QVariant(false);
    QTest::newRow("show console") << "radio_ExecuteConsoleVisible" << "showConsole" << QVariant(true);
    QTest::newRow("line count") << "spinExecuteLineCount" << "lineCount" << QVariant(12);
    QTest::newRow("tab 3") << "radio_ExecuteTab3" << "tab" << QVariant(3);
    QTest::newRow("same line") << "radio_ExecuteNewLineNo" << "sameLine" << QVariant(true);
}

// One edit changes one member.
void tst_pageExecute::edits()
{
    QFETCH(QString, widget);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    FieldPanelFixture fx;
    fx.add(28, 10, QStringLiteral("Backup"));
    QVERIFY(fx.open());
    // Starts the console setting at the opposite of the expected value, so the click has something
    // to change: "hide console" expects false and starts from true, "show console" the reverse.
    // Other rows start from true.
    exec(fx)->showConsole = member == QLatin1String("showConsole") ? !value.toBool() : true;
    fx.show(10);
    const QVariantMap before = FieldMembers::of(exec(fx));
    // The lookup by type tells the widgets apart: a name that belongs to no spin box gives null
    // and is clicked as a button.
    if (auto *spin = fx.child<QSpinBox>(qPrintable(widget)))
        spin->setValue(value.toInt());
    else
        QTest::mouseClick(fx.child<QPushButton>(qPrintable(widget)), Qt::LeftButton);
    const QVariantMap after = FieldMembers::of(exec(fx));
    QCOMPARE(PageChecks::changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pageExecute::groups()
{
    FieldPanelFixture fx;
    fx.add(28, 10, QStringLiteral("Backup"));
    fx.add(31, 4, QStringLiteral("Tools"));
    QVERIFY(fx.open());
    exec(fx)->group = 99; // no longer a group of the object
    fx.show(10);
    QComboBox *box = fx.child<QComboBox>("boxExecuteGroup");
    // The empty entry carries -1 for "no group"; the others carry the id of the group field.
    QCOMPARE(PageChecks::items(box), (QStringList{"=-1", "Tools=4"}));
    QCOMPARE(box->currentIndex(), 0);
    // Nothing in the box carries 99, so the empty entry is shown, but the stored id is kept until
    // a choice is made.
    QCOMPARE(exec(fx)->group, 99);
    // The panel is usable because the object has a group to offer, even though the field's own
    // group is stale.
    QVERIFY(fx.child<QWidget>("widgetGroup_Execute")->isEnabled());
    box->setCurrentIndex(1);
    // The entry's data 4 is stored, not its row 1.
    QCOMPARE(exec(fx)->group, 4);
}

QTEST_MAIN(tst_pageExecute)
#include "tst_pageexecute.moc"
