/*
 * Checks a dialog that shows a list of texts and emits the one chosen. The local Dialog struct
 * opens it over a fixture, finds its widgets by name and records each emitted item with the
 * dialog's result at that moment. The tests follow the choice from the preselected entry, through
 * clicks that change the selection, to Save or a double click. Save is enabled only while
 * something is selected, and several tests build on that.
 */
#include "projects/modallist.h"

#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// "Arial" stands at rows 0 and 3 on purpose, to show which of two equal entries is preselected.
const QStringList fonts{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Serif"),
                        QStringLiteral("Arial"), QStringLiteral("Ubuntu")};

// The dialog over the fixture's window, shown, recording what it emits.
struct Dialog {
    Dialog(DialogFixture &fixture, const QString &current, const QString &title = QStringLiteral("Font"))
        : dialog(new modalList(&fixture.host, title, fonts, current))
    {
        // The lambda writes to members through this, so the struct must not be copied or moved
        // once built.
        QObject::connect(dialog.data(), &modalList::Select, [this](const QString &item) {
            chosen << item;
            // Tells whether the dialog was already accepted when the item was emitted, which a
            // check after the click could not show.
            acceptedFirst << (dialog->result() == QDialog::Accepted);
        });
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // Covers both endings: a dialog still open is deleted here, and one that deleted itself has
    // left a null pointer.
    ~Dialog() { delete dialog.data(); }

    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QToolButton *saveButton() const { return dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")); }
    // The rectangle is in viewport coordinates, so clicks at this point must go to the viewport
    // and not to the list widget. The row has to exist, as item() gives null otherwise.
    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
    void clickRow(int row) const { QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row)); }

    QPointer<modalList> dialog;
    QStringList chosen;
    QList<bool> acceptedFirst;
    bool exposed = false;
};

} // namespace

class tst_modalList : public QObject
{
    Q_OBJECT
private slots:
    void currentEntryIsPreselected_data();
    void currentEntryIsPreselected();
    void saveFollowsTheSelection();
    void doubleClickChoosesAtOnce();
    void returnIsNoShortcut();
    void cancelEmitsNothing();
    void theTitleStaysAsGiven();
};

void tst_modalList::currentEntryIsPreselected_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("row"); // -1: nothing selected
    QTest::newRow("in the list") << "Noto Serif" << 2;
    // Two rows match; row 0 is expected and row 3 must not be selected as well, which the
    // selection count of 1 confirms.
    QTest::newRow("twice in the list: the first") << "Arial" << 0;
    QTest::newRow("not in the list") << "Comic" << -1;
    // The list has "Ubuntu" at row 4; the match is case-sensitive, so nothing is selected.
    QTest::newRow("another case") << "ubuntu" << -1;
    QTest::newRow("a part of an entry") << "Noto" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_modalList::currentEntryIsPreselected()
{
    QFETCH(QString, current);
    QFETCH(int, row);
    DialogFixture fixture;
    Dialog dialog(fixture, current);
    QVERIFY(dialog.exposed);
    QCOMPARE(dialog.list()->count(), fonts.size());
    for (int i = 0; i < fonts.size(); ++i)
        QCOMPARE(dialog.list()->item(i)->text(), fonts.at(i));
    // Checked apart from currentRow(), because in an item view the current item and the selected
    // items are two different things.
    QCOMPARE(dialog.list()->selectedItems().size(), row < 0 ? 0 : 1);
    if (row >= 0) {
        QCOMPARE(dialog.list()->row(dialog.list()->selectedItems().first()), row);
        QCOMPARE(dialog.list()->currentRow(), row);
    }
    QCOMPARE(dialog.saveButton()->isEnabled(), row >= 0);

    // Clicked in the rows without a selection too: a disabled button ignores the mouse, so nothing
    // is emitted and the dialog stays open.
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    if (row >= 0) {
        QCOMPARE(dialog.chosen, QStringList{fonts.at(row)});
        QCOMPARE(dialog.acceptedFirst, QList<bool>{true});
    } else {
        QVERIFY(dialog.chosen.isEmpty());
        QVERIFY(dialog.dialog->isVisible());
    }
}

void tst_modalList::saveFollowsTheSelection()
{
    DialogFixture fixture;
    // "Comic" is not in the list, so the test starts with no selection and Save disabled.
    Dialog dialog(fixture, QStringLiteral("Comic"));
    QVERIFY(dialog.exposed);
    QVERIFY(!dialog.saveButton()->isEnabled());
    dialog.clickRow(4);
    QVERIFY(dialog.saveButton()->isEnabled());
    // Shows that Save is switched off again when the selection goes, not merely switched on by the
    // first click.
    dialog.list()->clearSelection();
    QVERIFY(!dialog.saveButton()->isEnabled());
    dialog.clickRow(1);
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Row 1 is the last one clicked; the earlier click on row 4, "Ubuntu", must leave no trace.
    QCOMPARE(dialog.chosen, QStringList{QStringLiteral("DejaVu Sans")});
    QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
}

void tst_modalList::doubleClickChoosesAtOnce()
{
    DialogFixture fixture;
    // Starts on "Arial", so a dialog that ignored the clicked row would be caught emitting the
    // preselected entry.
    Dialog dialog(fixture, QStringLiteral("Arial"));
    QVERIFY(dialog.exposed);
    dialog.clickRow(2);
    QTest::mouseDClick(dialog.list()->viewport(), Qt::LeftButton, Qt::NoModifier, dialog.rowCentre(2));
    // Exactly one entry: the single click before must not emit, and the double click must not emit
    // twice.
    QCOMPARE(dialog.chosen, QStringList{QStringLiteral("Noto Serif")});
    QCOMPARE(dialog.acceptedFirst, QList<bool>{true});
    QVERIFY(!dialog.dialog->isVisible());
}

void tst_modalList::returnIsNoShortcut()
{
    DialogFixture fixture;
    // With "Arial" preselected Save is enabled. Without a selection, Return could do nothing for
    // that reason and the test would prove little.
    Dialog dialog(fixture, QStringLiteral("Arial"));
    QVERIFY(dialog.exposed);
    dialog.dialog->activateWindow();
    QTest::keyClick(dialog.dialog.data(), Qt::Key_Return);
    // Leaves time for a delayed reaction; checking at once could pass before it came.
    QTest::qWait(200);
    QVERIFY(dialog.chosen.isEmpty());
    QVERIFY(dialog.dialog->isVisible());
}

void tst_modalList::cancelEmitsNothing()
{
    DialogFixture fixture;
    Dialog dialog(fixture, QStringLiteral("Arial"));
    QTest::mouseClick(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QVERIFY(dialog.chosen.isEmpty());
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
    // The dialog hands its state to the host on cancel as well, exactly once.
    QCOMPARE(fixture.host.savedDialogs.size(), 1);
    QVERIFY(fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalList=")));
}

void tst_modalList::theTitleStaysAsGiven()
{
    MarkedTranslator translator;
    // Comes before the dialog is built, so that its texts are fetched through the marking
    // translator.
    translator.useMarked();
    DialogFixture fixture;
    Dialog dialog(fixture, QString(), QStringLiteral("Font"));
    const auto m = &MarkedTranslator::marked;
    // The title is the caller's text and must come out unmarked, in the window and on the tab;
    // only the dialog's own button texts are translated.
    QCOMPARE(dialog.dialog->windowTitle(), QStringLiteral("Font"));
    QCOMPARE(dialog.dialog->findChild<QTabWidget *>(QStringLiteral("tab_List"))->tabText(0), QStringLiteral("Font"));
    QCOMPARE(dialog.saveButton()->text(), m(QStringLiteral("Save")));
    QCOMPARE(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"))->text(), m(QStringLiteral("Cancel")));
}

QTEST_MAIN(tst_modalList)
#include "tst_modallist.moc"
