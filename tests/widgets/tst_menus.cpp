/*
 * Covers three menu classes: the frameless, shadowed look they share, the placing of AlignedMenu
 * relative to its anchor, and the Shift state of smartContextMenu. The look test builds each kind
 * through one factory and compares its flags with those of a plain QMenu. The Shift tests turn on
 * the action handed over by setView(): its text follows the state, and while there is no such
 * action, or it has been deleted, the state cannot be set.
 */
#include "widgets/menus/alignedmenu.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/menus/smartcontextmenu.h"
#include "tests/support/markedtranslator.h"

#include <QGraphicsDropShadowEffect>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The test data holds these as int, which needs no metatype registration; look() casts them back.
enum MenuKind { PlainContext, StyledContext, TitledContext, Aligned, Smart };

std::unique_ptr<QMenu> makeMenu(MenuKind kind, QWidget *anchor)
{
    switch (kind) {
    case PlainContext: return std::make_unique<ContextMenu>(nullptr, false);
    case StyledContext: return std::make_unique<ContextMenu>(nullptr, true);
    case TitledContext: return std::make_unique<ContextMenu>(QStringLiteral("Sub"), nullptr);
    case Aligned: return std::make_unique<AlignedMenu>(anchor, false, anchor, nullptr);
    case Smart: return std::make_unique<smartContextMenu>(nullptr);
    }
    return nullptr;
}

// An anchor button on a frameless container window at a known place.
struct MenuRow {
    MenuRow()
    {
        // Without a window frame the geometry set here is also where the window's content starts
        // on the screen.
        container.setWindowFlags(Qt::FramelessWindowHint);
        container.setGeometry(100, 50, 400, 300);
        anchor = new QToolButton(&container);
        anchor->setGeometry(200, 5, 30, 20); // right edge 229
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
    }
    QWidget container;
    QToolButton *anchor = nullptr;
};

void fill(QMenu &menu)
{
    menu.addAction(QStringLiteral("First entry"));
    menu.addAction(QStringLiteral("A rather longer second entry"));
}

} // namespace

class tst_Menus : public QObject
{
    Q_OBJECT
private slots:
    void look_data();
    void look();
    void titledMenuKeepsItsTitle();
    void alignedMenuRightAlignsUnderTheAnchor();
    void alignedMenuKeepingPositionOpensWhereTold();
    void shiftTogglesTheDeleteText();
    void shiftBeforeViewChangesNothing();
    void deletedActionIsLeftAlone();
};

void tst_Menus::look_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("opaquePaint");
    QTest::newRow("context, plain") << int(PlainContext) << false << false;
    QTest::newRow("context, styled") << int(StyledContext) << true << true;
    QTest::newRow("context, titled") << int(TitledContext) << true << true;
    QTest::newRow("aligned") << int(Aligned) << true << true;
    // The smart menu has the same translucent look but does not promise opaque painting.
    QTest::newRow("smart") << int(Smart) << true << false;
}

void tst_Menus::look()
{
    QFETCH(int, kind);
    QFETCH(bool, styled);
    QFETCH(bool, opaquePaint);
    QWidget anchor;
    const std::unique_ptr<QMenu> menu = makeMenu(MenuKind(kind), &anchor);
    // A fresh QMenu supplies the flags to expect, so Qt's defaults need not be written down here.
    const QMenu plain;

    QCOMPARE(menu->windowFlags().testFlag(Qt::FramelessWindowHint), styled);
    QCOMPARE(menu->windowFlags().testFlag(Qt::NoDropShadowWindowHint), styled);
    // The menu's own flags stay.
    QCOMPARE(menu->windowFlags() & ~(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
             plain.windowFlags() & ~(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint));
    QCOMPARE(menu->windowType(), Qt::Popup);
    QCOMPARE(menu->testAttribute(Qt::WA_TranslucentBackground), styled);
    QCOMPARE(menu->testAttribute(Qt::WA_OpaquePaintEvent), opaquePaint);

    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(menu->graphicsEffect());
    QCOMPARE(shadow != nullptr, styled);
    // Rules out an effect of another class on the plain menu, which the cast above would turn into
    // null.
    QCOMPARE(menu->graphicsEffect() != nullptr, styled);
    if (!shadow)
        return;
    QCOMPARE(shadow->parent(), menu.get());
    QCOMPARE(shadow->blurRadius(), 9.0);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    QCOMPARE(shadow->color(), QColor(0, 0, 0, 255));
}

void tst_Menus::titledMenuKeepsItsTitle()
{
    QWidget parent;
    ContextMenu menu(QStringLiteral("Field type"), &parent);
    QCOMPARE(menu.title(), QStringLiteral("Field type"));
    QCOMPARE(menu.parentWidget(), &parent);
}

void tst_Menus::alignedMenuRightAlignsUnderTheAnchor()
{
    MenuRow row;
    // The expected positions below count from 100, so a window that was moved fails here with a
    // clear cause.
    QCOMPARE(row.container.geometry().left(), 100);
    AlignedMenu menu(row.anchor, false, &row.container);
    fill(menu);
    // The x of 0 is to be replaced by the alignment, while the y of 120 is kept.
    menu.popup(QPoint(0, 120));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    // Right edge: container's left 100 + anchor's right 229 + 9.
    QCOMPARE(menu.geometry().right(), 338);
    // QRect::right() is x + width - 1. For a menu 200 wide, x is 229 + 100 - 199 + 9 = 139 and the
    // right edge 139 + 199 = 338.
    QCOMPARE(menu.x(), 229 + 100 - (menu.width() - 1) + 9);
    QCOMPARE(menu.y(), 120);
    menu.close();
}

void tst_Menus::alignedMenuKeepingPositionOpensWhereTold()
{
    MenuRow row;
    // With true the menu keeps the position passed to popup().
    AlignedMenu menu(row.anchor, true, &row.container);
    fill(menu);
    menu.popup(QPoint(40, 120));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.pos(), QPoint(40, 120));
    menu.close();
}

void tst_Menus::shiftTogglesTheDeleteText()
{
    MarkedTranslator translator;
    translator.useMarked();
    smartContextMenu menu;
    QAction *edit = menu.addAction(QStringLiteral("Edit"));
    QAction *remove = menu.addAction(QStringLiteral("Delete ?"));
    // setView() names the action whose text the Shift state rewrites; edit is the control that
    // must stay as it is.
    menu.setView(remove);
    menu.popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    QTest::keyPress(&menu, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(remove->text(), MarkedTranslator::marked("Delete"));
    QVERIFY(menu.shiftPressed());

    QTest::keyRelease(&menu, Qt::Key_Shift);
    // The question mark is added after translation: the word Delete alone goes through the
    // translator.
    QCOMPARE(remove->text(), MarkedTranslator::marked("Delete") + " ?");
    QVERIFY(!menu.shiftPressed());

    // Other keys leave the state alone.
    QTest::keyClick(&menu, Qt::Key_Down);
    QVERIFY(!menu.shiftPressed());
    QCOMPARE(edit->text(), QStringLiteral("Edit"));
    menu.close();

    // The owning list sets the state while the menu is closed.
    menu.setShiftPressed(true);
    QCOMPARE(remove->text(), MarkedTranslator::marked("Delete"));
    QVERIFY(menu.shiftPressed());
}

void tst_Menus::shiftBeforeViewChangesNothing()
{
    smartContextMenu menu;
    QAction *remove = menu.addAction(QStringLiteral("Remove"));
    // No action is set yet, so the state is refused and not remembered for later.
    menu.setShiftPressed(true);
    QVERIFY(!menu.shiftPressed());
    QCOMPARE(remove->text(), QStringLiteral("Remove"));

    menu.setView(remove);
    QCOMPARE(remove->text(), QStringLiteral("Remove"));
    QVERIFY(!menu.shiftPressed());

    // Without a translator the English text is used.
    menu.setShiftPressed(false);
    // The state was already false, yet setting it rewrites the text from Remove; setView() alone
    // did not.
    QCOMPARE(remove->text(), QStringLiteral("Delete ?"));
}

void tst_Menus::deletedActionIsLeftAlone()
{
    smartContextMenu menu;
    auto *remove = new QAction(QStringLiteral("Delete ?"), &menu);
    menu.addAction(remove);
    menu.setView(remove);
    // Deleting a QAction also takes it off the menu; the menu must notice that the action it was
    // given is gone.
    delete remove;
    menu.setShiftPressed(true);
    QVERIFY(!menu.shiftPressed());
}

QTEST_MAIN(tst_Menus)
#include "tst_menus.moc"
