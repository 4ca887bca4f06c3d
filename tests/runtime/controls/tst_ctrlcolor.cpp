/*
 * Drives the colour box as a user would, by keys, by the colour dialog and by the pop-up picker,
 * and checks three things that must agree: the text in the line edit, the colour texts emitted and
 * the background rule in the style sheet. Each widget test builds a fresh Editor, whose spy
 * records the Color signal. Setup steps that emit are followed by clearing the spy, so the counts
 * cover just the action under test. The picker's placement is tested both as plain arithmetic and
 * on a real window.
 */
#include "runtime/controls/ctrlcolor.h"
#include "ui_ctrlcolor.h"

#include "formula/usefulfunctions.h"
#include "runtime/controls/ctrlcolorpicker.h"
#include "tests/support/gui/scriptedinteraction.h"

#include <QColorDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>

namespace {

// The control is a child of window and is deleted with it. Members die in reverse order, so the
// spy goes before the control it listens to.
struct Editor {
    explicit Editor(QPoint at = QPoint(100, 100))
    {
        window.setGeometry(QRect(at, QSize(300, 40)));
        control = new ctrlColor(&window, true);
        control->setGeometry(0, 0, 300, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Created last, so signals sent while the control is built and shown are not recorded.
        spy = std::make_unique<QSignalSpy>(control, &ctrlColor::Color);
    }
    QLineEdit *edit() { return control->ui->lineEdit; }
    QString sheet() { return edit()->styleSheet(); }
    // Takes the first argument of each recorded signal, oldest first.
    QStringList emitted()
    {
        QStringList texts;
        for (const QList<QVariant> &call : *spy)
            texts << call.at(0).toString();
        return texts;
    }
    // Keys go in at the cursor and nothing is selected here, so a test that wants to replace the
    // text calls selectAll first.
    void type(const QString &text)
    {
        edit()->setFocus();
        QTest::keyClicks(edit(), text);
    }

    QWidget window;
    ctrlColor *control = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

// Where a window was placed: the offscreen platform gives every window
// without the frameless hint a frame, a real desktop none to a pop-up.
QRect placed(QWidget *window)
{
    // Joins the outer position with the size inside the frame, so bottom() and right() count from
    // the framed corner.
    return QRect(window->windowHandle()->framePosition(), window->size());
}

} // namespace

class tst_ctrlColor : public QObject
{
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("last");       // the last text emitted
        QTest::addColumn<QString>("background"); // in the box's rule
        QTest::newRow("opaque") << "#ff0000" << "#ff0000" << "#ff0000";
        // The alpha stays in the emitted text, but the background is painted with the opaque
        // colour.
        QTest::newRow("with alpha") << "#80ff0000" << "#80ff0000" << "#ff0000";
        QTest::newRow("upper case") << "#00FF7F" << "#00ff7f" << "#00ff7f";
        // Each digit of the short form is doubled: 0f0 becomes 00ff00.
        QTest::newRow("short form") << "#0f0" << "#00ff00" << "#00ff00";
    }
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, last);
        QFETCH(QString, background);
        Editor editor;
        editor.type(typed);
        QVERIFY(!editor.emitted().isEmpty());
        // Typing passes through texts that are colours themselves, such as "#ff0" on the way to
        // "#ff0000", so only the last emission is compared.
        QCOMPARE(editor.emitted().constLast(), last);
        QCOMPARE(editor.sheet(), QStringLiteral(" QLineEdit{background: %1; }").arg(background));
    }

    void unreadableTextChangesNothing()
    {
        Editor editor;
        editor.control->setColorOrClear(QStringLiteral("#00ff00"));
        const QString before = editor.sheet();
        editor.spy->clear();
        // With the text selected, the first key replaces it in one step. Deleting it beforehand
        // would empty the box, and that emits.
        editor.edit()->selectAll();
        editor.type(QStringLiteral("ff0000"));
        QCOMPARE(editor.edit()->text(), QStringLiteral("ff0000"));
        QVERIFY(editor.emitted().isEmpty());
        QCOMPARE(editor.sheet(), before);
        // Guards the comparison above, which two empty sheets would also pass.
        QVERIFY(before.contains(QStringLiteral("#00ff00")));
    }

    void clearingEmitsEmptyAndDropsTheBackground()
    {
        Editor editor;
        editor.type(QStringLiteral("#ff0000"));
        editor.spy->clear();
        editor.edit()->selectAll();
        QTest::keyClick(editor.edit(), Qt::Key_Backspace);
        // One emission with an empty text; a null and an empty QString compare equal.
        QCOMPARE(editor.emitted(), QStringList{QString()});
        QVERIFY(editor.sheet().isEmpty());
    }

    void setColorOrClear_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("hex") << "#123456" << "#123456";
        QTest::newRow("colour name") << "red" << "#ff0000";
        QTest::newRow("alpha") << "#800000ff" << "#800000ff";
        QTest::newRow("invalid") << "nonsense" << "";
        QTest::newRow("empty") << "" << "";
    }
    void setColorOrClear()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Editor editor;
        // Starting from a colour gives the invalid and empty rows something to clear.
        editor.control->setColorOrClear(QStringLiteral("#abcdef"));
        editor.spy->clear();
        editor.control->setColorOrClear(name);
        QCOMPARE(editor.emitted(), QStringList{text});
        QCOMPARE(editor.edit()->text(), text);
        QCOMPARE(editor.sheet().isEmpty(), text.isEmpty());
    }

    void manyKeystrokesKeepOneRule()
    {
        Editor editor;
        editor.type(QStringLiteral("#abc"));
        // Each round turns the text into "#ab" and then "#abd", about a hundred changes in total.
        // The sheet must be replaced on each colour, because appended rules would pile up and
        // raise the count checked below.
        for (int i = 0; i < 50; ++i) {
            QTest::keyClick(editor.edit(), Qt::Key_Backspace);
            QTest::keyClick(editor.edit(), Qt::Key_D);
        }
        QCOMPARE(editor.edit()->text(), QStringLiteral("#abd"));
        QCOMPARE(editor.sheet().count(QStringLiteral("QLineEdit{")), 1);
        QCOMPARE(editor.sheet(), QStringLiteral(" QLineEdit{background: #aabbdd; }"));
    }

    void onlyOneHashAndHexDigitsCanBeTyped()
    {
        Editor editor;
        // The g, the second hash and the z are refused. The digits 1 to 8 fill the box, and the 9
        // no longer fits.
        editor.type(QStringLiteral("#g1#2z3456789"));
        QCOMPARE(editor.edit()->text(), QStringLiteral("#12345678"));
        editor.edit()->clear();
        // A hash is accepted only at the start, so it is dropped after the a.
        editor.type(QStringLiteral("a#"));
        QCOMPARE(editor.edit()->text(), QStringLiteral("a"));
    }

    void dialogOffersTheFirstSixteenCustomColours()
    {
        Editor editor;
        const QStringList colors = ctrlColor::customColors();
        // The list is longer than the dialog's 16 slots, so its last four colours have no slot
        // there.
        QCOMPARE(colors.size(), 20);
        QCOMPARE(QColorDialog::customCount(), 16);
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QCOMPARE(QColorDialog::customColor(i), QColor(colors.at(i)));
        const QList<QPushButton *> buttons = editor.control->colorDialog->findChildren<QPushButton *>();
        // A loop over no buttons would pass without checking anything.
        QVERIFY(!buttons.isEmpty());
        for (QPushButton *button : buttons)
            QCOMPARE(button->accessibleName(), QStringLiteral("last"));
    }

    void dialogStartsAtTheColourAndSetsTheChoice()
    {
        ScriptedInteraction interaction;
        Editor editor;
        editor.type(QStringLiteral("#336699"));
        editor.spy->clear();
        QColor shown;
        // Runs while the click below is being handled: it notes the colour the dialog opened with,
        // picks another and accepts. That is why shown can be read right after the click.
        interaction.expectDialog([&shown](QDialog *dialog) {
            auto *colors = qobject_cast<QColorDialog *>(dialog);
            shown = colors->currentColor();
            colors->setCurrentColor(QColor(QStringLiteral("#102030")));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(editor.control->ui->obj_Color, Qt::LeftButton);
        QVERIFY(interaction.allUsed());
        QVERIFY(interaction.failures().isEmpty());
        QCOMPARE(shown, QColor(QStringLiteral("#336699")));
        // Exactly one emission, although the dialog's current colour was changed before it was
        // accepted.
        QCOMPARE(editor.emitted(), QStringList{QStringLiteral("#102030")});
        QCOMPARE(editor.edit()->text(), QStringLiteral("#102030"));
    }

    void cancelledDialogChangesNothing()
    {
        ScriptedInteraction interaction;
        Editor editor;
        editor.type(QStringLiteral("#336699"));
        editor.spy->clear();
        interaction.expectDialog(QDialog::Rejected);
        QTest::mouseClick(editor.control->ui->obj_Color, Qt::LeftButton);
        QVERIFY(interaction.allUsed());
        QVERIFY(editor.emitted().isEmpty());
        QCOMPARE(editor.edit()->text(), QStringLiteral("#336699"));
    }

    void dialogTakesTheProgramStyle()
    {
        usefulFunctions functions;
        // The style is set before the Editor exists, and its dialog is expected to have it as soon
        // as the control is built.
        functions.setStyleSheet(QStringLiteral("QPushButton { color: #123456; }"));
        Editor editor;
        QCOMPARE(editor.control->colorDialog->styleSheet(), QStringLiteral("QPushButton { color: #123456; }"));
    }

    void pickerPosition_data()
    {
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QPoint>("position");
        // Picker 290 x 194 on a screen of 800 x 600.
        QTest::newRow("room below") << QRect(370, 100, 30, 28) << QRect(100, 100, 300, 28) << QPoint(110, 128);
        // The picker's right edge lines up with the button's: 370 + 30 - 290 = 110. Its top is 378
        // + 28 = 406, and 406 + 194 = 600 just reaches the screen's end.
        QTest::newRow("just fits") << QRect(370, 378, 30, 28) << QRect(100, 378, 300, 28) << QPoint(110, 406);
        // One pixel lower the picker would end at 601, so it goes above the control: 379 - 194 =
        // 185.
        QTest::newRow("near the bottom") << QRect(370, 379, 30, 28) << QRect(100, 379, 300, 28) << QPoint(110, 185);
    }
    void pickerPosition()
    {
        QFETCH(QRect, button);
        QFETCH(QRect, control);
        QFETCH(QPoint, position);
        QCOMPARE(ctrlColor::pickerPosition(button, control, QSize(290, 194), QRect(0, 0, 800, 600)), position);
    }

    void pickerOpensAboveNearTheScreensBottom()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The control starts about 60 pixels above the screen's end and is 28 high, which leaves
        // far less than the picker's 194 below it.
        Editor editor(QPoint(100, screen.bottom() - 60));
        QVERIFY(QMetaObject::invokeMethod(editor.control, "openColorPicker"));
        auto *picker = editor.control->findChild<ctrlColorPicker *>();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        const QPoint control = editor.control->mapToGlobal(QPoint(0, 0));
        // QRect::bottom() is the last row inside the rectangle, so it is one less than the
        // control's top when the two touch. The width() - 1 below follows the same rule for the
        // right edge.
        QCOMPARE(placed(picker).bottom(), control.y() - 1);
        const QWidget *button = editor.control->ui->obj_Color;
        QCOMPARE(placed(picker).right(), button->mapToGlobal(QPoint(button->width() - 1, 0)).x());
    }

    void pickerCellSetsTheColour()
    {
        Editor editor;
        QVERIFY(QMetaObject::invokeMethod(editor.control, "openColorPicker"));
        // The QPointer turns null when the picker is destroyed, which the last check waits for.
        QPointer<ctrlColorPicker> picker = editor.control->findChild<ctrlColorPicker *>();
        QVERIFY(picker);
        const QPoint control = editor.control->mapToGlobal(QPoint(0, 0));
        QCOMPARE(placed(picker).top(), control.y() + editor.control->ui->obj_Color->height());
        QTableWidget *table = picker->findChild<QTableWidget *>();
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the table. Cell (0, 11) is the black end of the grey row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 11)).center());
        QCOMPARE(editor.emitted(), QStringList{QStringLiteral("#000000")});
        QCOMPARE(editor.edit()->text(), QStringLiteral("#000000"));
        QTRY_VERIFY(picker.isNull());
    }
};

QTEST_MAIN(tst_ctrlColor)
#include "tst_ctrlcolor.moc"
