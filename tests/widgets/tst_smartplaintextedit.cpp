// The sizing and the common switches of the kit's small text widgets: the
// plain-text editor, the text browser and the editor with the find bar.
#include "widgets/scrollplaintextedit.h"
#include "widgets/smartplaintextedit.h"
#include "widgets/smarttextbrowser.h"
#include "formula/usefulfunctions.h"

#include <QAbstractScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

enum Kind { Plain, Browser, Scroll };

// The caller owns the widget even when a parent is given, so the returned pointer must go before
// the parent does. A value outside the enum gives null.
std::unique_ptr<QAbstractScrollArea> make(Kind kind, QWidget *parent = nullptr)
{
    switch (kind) {
    case Plain: return std::make_unique<SmartPlainTextEdit>(parent);
    case Browser: return std::make_unique<SmartTextBrowser>(parent);
    case Scroll: return std::make_unique<scrollPlainTextEdit>(parent);
    }
    return nullptr;
}

} // namespace

// Runs the same three checks on each kind of widget; the rows come from one shared table.
class tst_SmartPlainTextEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row. It is needed because the size hint test leaves the
    // shared row height at 30, and the next row expects 20.
    void init() { functions.setRowHeight(20); }

    void sizeHintsKeepTheRowHeightOfConstruction_data();
    void sizeHintsKeepTheRowHeightOfConstruction();
    void layoutShrinksToTwoRows_data() { sizeHintsKeepTheRowHeightOfConstruction_data(); }
    void layoutShrinksToTwoRows();
    void noDropsNoSidewaysScrolling_data() { sizeHintsKeepTheRowHeightOfConstruction_data(); }
    void noDropsNoSidewaysScrolling();

private:
    usefulFunctions functions;
};

void tst_SmartPlainTextEdit::sizeHintsKeepTheRowHeightOfConstruction_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("plain editor") << int(Plain);
    QTest::newRow("browser") << int(Browser);
    QTest::newRow("editor with find bar") << int(Scroll);
}

void tst_SmartPlainTextEdit::sizeHintsKeepTheRowHeightOfConstruction()
{
    QFETCH(int, kind);
    auto widget = make(Kind(kind));
    // Two rows of 20 make the height of 40.
    QCOMPARE(widget->sizeHint(), QSize(50, 40));
    QCOMPARE(widget->minimumSizeHint(), QSize(50, 40));

    // Existing widgets keep the height they read when constructed, so 40 must stay and not become
    // 60.
    functions.setRowHeight(30);
    QCOMPARE(widget->sizeHint(), QSize(50, 40));
    QCOMPARE(widget->minimumSizeHint(), QSize(50, 40));

    // A widget made now takes the new height.
    QCOMPARE(make(Kind(kind))->sizeHint(), QSize(50, 60));
}

void tst_SmartPlainTextEdit::layoutShrinksToTwoRows()
{
    QFETCH(int, kind);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Declared after the window, so it is destroyed first and takes itself out of the parent,
    // which then does not delete it again.
    auto widget = make(Kind(kind), &window);
    layout->addWidget(widget.get());
    // With the margins at zero, the window's minimum is the widget's own two rows.
    QCOMPARE(window.minimumSizeHint().height(), 40);
    window.resize(50, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(widget->height(), 40);
}

void tst_SmartPlainTextEdit::noDropsNoSidewaysScrolling()
{
    QFETCH(int, kind);
    auto widget = make(Kind(kind));
    QVERIFY(!widget->acceptDrops());
    // The viewport is a widget of its own with its own drop setting, so both are checked.
    QVERIFY(!widget->viewport()->acceptDrops());
    QCOMPARE(widget->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

QTEST_MAIN(tst_SmartPlainTextEdit)
#include "tst_smartplaintextedit.moc"
