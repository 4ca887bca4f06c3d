/*
 * Types and pastes into a DoubleSpinBox under several locales and checks the text it shows and the
 * value it holds. Every test sets the default locale first and then builds a Spin, whose box picks
 * that locale up when it is made. QtTest calls init and cleanup around each data row, so a row's
 * locale and clipboard text do not leak into the next one. The clipboard is compared once more
 * after the last test.
 */
#include "widgets/doublespinbox.h"

#include "tests/support/gui/clipboardkeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// A shown, focused spin box with an empty line edit and room for large
// numbers; made after the test's locale is set.
struct Spin
{
    explicit Spin(int decimals = 2)
    {
        // A plain QDoubleSpinBox runs from 0 to 99.99, which would rule out the negative and
        // four-digit rows.
        box.setRange(-1e9, 1e9);
        box.setDecimals(decimals);
        box.show();
        // Kept for the tests to verify, as a failed check has to end the test function itself.
        exposed = QTest::qWaitForWindowExposed(&box);
        box.activateWindow();
        box.setFocus();
        // Removes the number shown at the start, which the typed keys would otherwise join.
        edit()->clear();
    }

    // Searched as a child, because lineEdit() is protected in Qt's spin boxes.
    QLineEdit *edit() const { return box.findChild<QLineEdit *>(); }
    QString text() const { return edit()->text(); }

    // Pasted by key press on the box, so the box's own key handling is what gets tested.
    void paste() { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }

    DoubleSpinBox box;
    bool exposed = false;
};

} // namespace

class tst_DoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedTextTakesEitherSeparator_data();
    void typedTextTakesEitherSeparator();
    void patternLimitsTheDecimals_data();
    void patternLimitsTheDecimals();
    void pasteCleansANumberAndKeepsTheClipboard_data();
    void pasteCleansANumberAndKeepsTheClipboard();
    void pasteIntoAReadOnlyBoxChangesNothing();

private:
    QString usersClipboard;
    QLocale savedLocale;
    std::unique_ptr<ClipboardKeeper> clipboard;
};

void tst_DoubleSpinBox::initTestCase()
{
    // Read before the first ClipboardKeeper is made.
    usersClipboard = QGuiApplication::clipboard()->text();
}

// The pastes leave the clipboard as the user left it.
void tst_DoubleSpinBox::cleanupTestCase()
{
    QCOMPARE(QGuiApplication::clipboard()->text(), usersClipboard);
}

void tst_DoubleSpinBox::init()
{
    // A default-made QLocale is the current default, which cleanup sets again.
    savedLocale = QLocale();
    clipboard = std::make_unique<ClipboardKeeper>();
}

void tst_DoubleSpinBox::cleanup()
{
    clipboard.reset();
    QLocale::setDefault(savedLocale);
}

void tst_DoubleSpinBox::typedTextTakesEitherSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::newRow("C, point") << "C" << "1.5" << 1.5;
    QTest::newRow("C, comma") << "C" << "1,5" << 1.5;
    QTest::newRow("German, point") << "de_DE" << "1.5" << 1.5;
    QTest::newRow("German, comma") << "de_DE" << "1,5" << 1.5;
    QTest::newRow("German, negative") << "de_DE" << "-12.25" << -12.25;
    QTest::newRow("English, no decimals") << "en_US" << "1234" << 1234.0;
    // A lone sign is the start of a number: it stays in the text and counts as 0.
    QTest::newRow("only a sign") << "C" << "-" << 0.0;
}

void tst_DoubleSpinBox::typedTextTakesEitherSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    Spin spin;
    QVERIFY(spin.exposed);
    // Starts from 7, a value no row expects, so each result must come from the typed text, the 0
    // of the lone sign included.
    spin.box.setValue(7);
    spin.edit()->clear();

    QTest::keyClicks(&spin.box, typed);

    // The separator stays as typed: under C, "1,5" is still shown with its comma while the value
    // is 1.5.
    QCOMPARE(spin.text(), typed);
    QCOMPARE(spin.box.value(), value);
}

void tst_DoubleSpinBox::patternLimitsTheDecimals_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals, third refused") << 2 << "1.234" << "1.23";
    QTest::newRow("two decimals, comma") << 2 << "1,239" << "1,23";
    // The second point is refused but the 3 after it is taken as the second decimal, giving
    // "1.23".
    QTest::newRow("one separator only") << 2 << "1.2.3" << "1.23";
    QTest::newRow("no decimals, trailing separator") << 0 << "5," << "5,";
    // Without decimals the separator itself passes, and only the digit behind it is refused.
    QTest::newRow("no decimals, digit refused") << 0 << "5.1" << "5.";
    QTest::newRow("three decimals") << 3 << "0.12345" << "0.123";
    // The "e" is refused as well, so there is no exponent notation.
    QTest::newRow("letters refused") << 2 << "1a2e" << "12";
    QTest::newRow("sign only in front") << 2 << "1-2" << "12";
}

void tst_DoubleSpinBox::patternLimitsTheDecimals()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale::c());
    Spin spin(decimals);
    QVERIFY(spin.exposed);

    // Keys are judged one at a time: a refused one is dropped and the next is tried on the text so
    // far.
    QTest::keyClicks(&spin.box, typed);

    QCOMPARE(spin.text(), shown);
}

void tst_DoubleSpinBox::pasteCleansANumberAndKeepsTheClipboard_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English grouped") << "en_US" << "1,234.50" << "1234.50";
    QTest::newRow("English negative grouped") << "en_US" << "-1,000" << "-1000";
    // Would show "1212" if the box and its line edit both handled the key.
    QTest::newRow("plain integer pasted once") << "en_US" << "12" << "12";
    // In German the point groups and the comma separates decimals, so only the point is removed.
    QTest::newRow("German grouped") << "de_DE" << "1.234,50" << "1234,50";
    // A paste is taken whole or not at all, while the same text typed would leave "1.23".
    QTest::newRow("too many decimals refused") << "en_US" << "1.234" << "";
    QTest::newRow("word refused") << "en_US" << "apples" << "";
    QTest::newRow("blanks are no number") << "en_US" << "1 234" << "";
}

void tst_DoubleSpinBox::pasteCleansANumberAndKeepsTheClipboard()
{
    QFETCH(QString, locale);
    QFETCH(QString, copied);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    Spin spin;
    QVERIFY(spin.exposed);
    QGuiApplication::clipboard()->setText(copied);

    spin.paste();

    QCOMPARE(spin.text(), shown);
    // The clipboard keeps the grouped text that was copied, not the cleaned form that was
    // inserted.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void tst_DoubleSpinBox::pasteIntoAReadOnlyBoxChangesNothing()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Spin spin;
    QVERIFY(spin.exposed);
    // Typed before the box becomes read-only, since it takes no keys afterwards.
    QTest::keyClicks(&spin.box, QStringLiteral("3"));
    spin.box.setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("1,234.50"));

    spin.paste();

    QCOMPARE(spin.text(), QStringLiteral("3"));
    QCOMPARE(spin.box.value(), 3.0);
}

QTEST_MAIN(tst_DoubleSpinBox)
#include "tst_doublespinbox.moc"
