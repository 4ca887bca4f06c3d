/*
 * Checks the page of paint fields, which hold a colour and a condition, from both sides: what
 * filling shows and what an edit stores. Colour edits go through the control's inner text or
 * through `setColorOrClear()`, the condition through its plain text edit, and snapshots of the
 * members show that nothing else changes. The field has to be shown before the helpers for the
 * page and its colour text are used, since they work on the current page. A last test opens the
 * context menu of the condition and looks at the page's line edits.
 */
#include "designer/fields/pagepaint.h"
#include "model/fields/ompaintfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QMenu>
#include <QtTest>

namespace {

// Null unless the current page is the one for paint fields.
pagePaint *paintPage(const FieldPanelFixture &fx)
{
    return qobject_cast<pagePaint *>(fx.panel->currentPage());
}

QLineEdit *colorText(const FieldPanelFixture &fx)
{
    return paintPage(fx)->colorControl->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
}

// An unchecked cast, which holds because the tests here add field 10 with type 23.
omPaintField *paint(const FieldPanelFixture &fx)
{
    return static_cast<omPaintField *>(fx.field(10));
}

// A user edit of the colour control's text.
void typeColor(const FieldPanelFixture &fx, const QString &text)
{
    // Both steps are needed: `setText()` changes the text without emitting `textEdited`, which
    // stands for the user's typing.
    QLineEdit *edit = colorText(fx);
    edit->setText(text);
    emit edit->textEdited(text);
}

} // namespace

class tst_pagePaint : public QObject
{
    Q_OBJECT
private slots:
    void filling_data();
    void filling();
    void colorEdits_data();
    void colorEdits();
    void conditionAsTyped();
    void basicMenuNoPrefix();
};

void tst_pagePaint::filling_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no colour") << "banana" << "";
    QTest::newRow("opaque") << "#12ab34" << "#12ab34";
    // Shown in lower case, while the member keeps its capitals.
    QTest::newRow("upper case") << "#12AB34" << "#12ab34";
    // In eight digits the first two are the alpha, here 80, and they must not be lost on display.
    QTest::newRow("with alpha") << "#8012ab34" << "#8012ab34";
}

// The control shows the colour or nothing; the stored text is never rewritten.
void tst_pagePaint::filling()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    FieldPanelFixture fx;
    auto *p = static_cast<omPaintField *>(fx.add(23, 10, QStringLiteral("Debtors")));
    p->color = stored;
    p->formula = QStringLiteral("[Debt]>0, [Name]*=\"A&B\"");
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(paint(fx));
    // Makes sure that opening left the text as it was, so a difference found after `show(10)`
    // comes from filling the page.
    QCOMPARE(paint(fx)->color, stored);
    fx.show(10);
    QCOMPARE(FieldMembers::of(paint(fx)), before);
    QCOMPARE(colorText(fx)->text(), shown);
    QCOMPARE(paintPage(fx)->conditionEdit->toPlainText(), QStringLiteral("[Debt]>0, [Name]*=\"A&B\""));
    QCOMPARE(fx.child<QLineEdit>("editPaintName")->text(), QStringLiteral("Debtors"));
}

void tst_pagePaint::colorEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("cleared") << "" << "";
    QTest::newRow("typed colour") << "#AbCdEf" << "#abcdef";
    // Two digits name no colour, so the colour set at the start of the test remains.
    QTest::newRow("typed, no colour yet") << "#12" << "#010203";
}

// Typing: a colour is stored, a cleared text stores "" (no "col" in the JSON),
// a text naming no colour stores nothing.
void tst_pagePaint::colorEdits()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    static_cast<omPaintField *>(fx.add(23, 10, QStringLiteral("Debtors")))->color = QStringLiteral("#010203");
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(paint(fx));
    typeColor(fx, typed);
    QCOMPARE(paint(fx)->color, stored);
    // In the row where the old colour stays, no member may change; in the others the colour alone
    // does.
    QCOMPARE(PageChecks::changed(before, FieldMembers::of(paint(fx))),
             stored == before.value("color").toString() ? QStringList() : QStringList{"color"});
    QCOMPARE(paint(fx)->toJson().contains("col"), !stored.isEmpty());
}

void tst_pagePaint::conditionAsTyped()
{
    FieldPanelFixture fx;
    fx.add(23, 10, QStringLiteral("Debtors"));
    QVERIFY(fx.open());
    fx.show(10);
    // Blanks at both ends, a line break, quotes and "&" are all kept: the condition is stored
    // letter for letter.
    const QString typed = QStringLiteral(" [Name]*=\"Smith & Sons\",\n[Debt]>=[Limit] ");
    paintPage(fx)->conditionEdit->setPlainText(typed);
    QCOMPARE(paint(fx)->formula, typed);
    // A colour chosen in the palette or the dialog arrives by setColorOrClear.
    paintPage(fx)->colorControl->setColorOrClear(QColor(0x12, 0x34, 0x56));
    QCOMPARE(paint(fx)->color, QStringLiteral("#123456"));
    // An invalid colour means none, so the member becomes empty and its key leaves the JSON.
    paintPage(fx)->colorControl->setColorOrClear(QColor());
    QCOMPARE(paint(fx)->color, QString());
    const QJsonObject json = paint(fx)->toJson();
    QVERIFY(!json.contains("col"));
    QCOMPARE(json.value("fla").toString(), typed);
}

void tst_pagePaint::basicMenuNoPrefix()
{
    FieldPanelFixture fx;
    fx.add(23, 10, QStringLiteral("Debtors"));
    QVERIFY(fx.open());
    fx.show(10);
    pagePaint *page = paintPage(fx);
    page->show();
    // Takes the place of a right click on the condition.
    emit page->conditionEdit->customContextMenuRequested(QPoint(1, 1));
    QVERIFY(page->editMenu->isVisible());
    // The page has to remember which edit the menu was opened for.
    QCOMPARE(page->menuTarget.data(), static_cast<QWidget *>(page->conditionEdit));
    // Comparing the full list also rejects any entry beyond these four.
    QCOMPARE(PageChecks::shownEntries(page->editMenu),
             (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]"}));
    page->editMenu->hide();

    // The name edit and the colour text are the page's only line edits (the
    // colour dialog's are in a window of their own).
    QStringList edits;
    // `findChildren()` goes down through all levels and also reaches a dialog that is a child of
    // the page, so the window decides which edits count.
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        if (e->window() == page->window())
            edits << e->objectName();
    // Sorted because the order found depends on how the page is built.
    edits.sort();
    QCOMPARE(edits, (QStringList{"editPaintName", "lineEdit"}));
    QVERIFY(page->colorControl->lightPalette);
}

QTEST_MAIN(tst_pagePaint)
#include "tst_pagepaint.moc"
