/*
 * Drives the control through setValue, resizes and clicks on its child buttons, then compares what
 * the line edit shows with the public text, isSet and recordId. The shown string and the stored
 * one are checked apart, since a narrow control shortens the first and must leave the second
 * whole. Children are found by object name or type. Tests that need a laid-out or visible child
 * put the control on a card and wait until that window is exposed; the others work on a control
 * that was never shown.
 */
#include "runtime/controls/ctrlobjset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class tst_ctrlObjSet : public QObject
{
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
    void longTextElidedAndReElided();
    void clearButton();
    void emptyChoice();
    void pickerButton();
};

namespace {

QLineEdit *editor(ctrlObjSet &control)
{
    return control.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
}

// The line edit's own clear button, a tool button inside it.
QToolButton *clearButtonOf(QLineEdit *edit)
{
    // QLineEdit has no accessor for this button, so the first tool button found is taken. An
    // action with its own button added to the edit could be returned instead.
    const QList<QToolButton *> buttons = edit->findChildren<QToolButton *>();
    return buttons.isEmpty() ? nullptr : buttons.first();
}

} // namespace

void tst_ctrlObjSet::shownText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // A value is cut to its first part when "##" splits it into exactly three; with two or four
    // parts it is shown whole, separators included.
    QTest::newRow("three parts") << "Alpha##12##34" << "Alpha";
    // The shown text is empty here, yet isSet must still be true.
    QTest::newRow("three parts, empty first") << "##12##34" << "";
    QTest::newRow("two parts") << "A##B" << "A##B";
    QTest::newRow("four parts") << "A##B##C##D" << "A##B##C##D";
    QTest::newRow("plain") << "Beta" << "Beta";
}

void tst_ctrlObjSet::shownText()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    ctrlObjSet control(nullptr, 10, false);
    // Wide enough that none of the rows is shortened, so the edit and text can be compared with
    // the same string.
    control.resize(400, 30);
    control.setValue(value);
    QCOMPARE(editor(control)->text(), shown);
    QCOMPARE(control.text, shown);
    QVERIFY(control.isSet);
}

void tst_ctrlObjSet::longTextElidedAndReElided()
{
    QWidget card;
    // The card owns the control and deletes it at the end of the test.
    auto *control = new ctrlObjSet(&card, 10, false);
    control->setGeometry(0, 0, 120, 30);
    card.resize(900, 40);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    const QString whole = QStringLiteral("Northern Regional Distribution Centre of the Company, Building 7");
    control->setValue(whole);
    QVERIFY(editor(*control)->text() != whole);
    // The shortened text ends in the single ellipsis character U+2026, not in three dots.
    QVERIFY(editor(*control)->text().endsWith(QChar(0x2026)));
    QCOMPARE(control->text, whole);

    // The widened edit must be refilled from the stored text, as the cut string has lost its tail.
    // Narrowing again shows that this works in both directions.
    control->resize(850, 30);
    QTRY_COMPARE(editor(*control)->text(), whole);
    control->resize(120, 30);
    QTRY_VERIFY(editor(*control)->text() != whole);
    QCOMPARE(control->text, whole);
}

void tst_ctrlObjSet::clearButton()
{
    QWidget card;
    auto *control = new ctrlObjSet(&card, 10, false);
    control->setGeometry(0, 0, 300, 30);
    card.resize(320, 40);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    control->setValue(QStringLiteral("Alpha"));
    // setValue gets just the text, so the id is set by hand; otherwise the later check for -1
    // would prove nothing.
    control->recordId = 12;

    QSignalSpy cleared(control, qOverload<int>(&ctrlObjSet::Clear));
    QToolButton *clear = clearButtonOf(editor(*control));
    QVERIFY(clear);
    // The button appears once the edit has text, and a click before that could miss it.
    QTRY_VERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);

    QCOMPARE(cleared.count(), 1);
    // The signal carries the number given to the constructor.
    QCOMPARE(cleared.at(0).at(0).toInt(), 10);
    QCOMPARE(control->recordId, -1);
    QVERIFY(!control->isSet);
    QCOMPARE(control->text, QString());
    QCOMPARE(editor(*control)->text(), QString());
}

void tst_ctrlObjSet::emptyChoice()
{
    QWidget card;
    auto *control = new ctrlObjSet(&card, 10, true);
    control->setGeometry(0, 0, 300, 30);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    control->setValue(QStringLiteral("Alpha"));
    control->recordId = 12;
    auto *empty = control->findChild<QPushButton *>(QStringLiteral("obj_Empty"));
    QVERIFY(!empty->isHidden());
    QCOMPARE(empty->toolTip(), QStringLiteral("not set"));

    QSignalSpy chosen(control, &ctrlObjSet::Empty);
    QTest::mouseClick(empty, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 10);
    QCOMPARE(control->recordId, -1);
    QVERIFY(!control->isSet);
    // Unlike clearing, which leaves an empty text, choosing "empty" stores a visible marker, while
    // isSet is false in both cases.
    QCOMPARE(control->text, QStringLiteral("« »"));
    // A resize does not bring the old text back.
    control->resize(200, 30);
    QCOMPARE(editor(*control)->text(), QStringLiteral("« »"));

    ctrlObjSet onCard(nullptr, 10, false);
    // isHidden is used because this control is never shown: isVisible would be false whatever the
    // third constructor argument is.
    QVERIFY(onCard.findChild<QPushButton *>(QStringLiteral("obj_Empty"))->isHidden());
}

void tst_ctrlObjSet::pickerButton()
{
    ctrlObjSet control(nullptr, 10, false);
    QSignalSpy clicked(&control, &ctrlObjSet::Click);
    QTest::mouseClick(control.findChild<QPushButton *>(QStringLiteral("obj_icon")), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(tst_ctrlObjSet)
#include "tst_ctrlobjset.moc"
