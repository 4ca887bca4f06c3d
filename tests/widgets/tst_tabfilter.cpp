/*
 * Checks the tab filter widget from outside: its one translated tab and icon size, the stacking of
 * added widgets on that tab's page, and the reported bar height before and after showing. Each
 * test builds its own filter and reaches the inner QTabWidget by object name through one helper.
 * The resources loaded before the first test are the one thing they share.
 */
#include "widgets/tabfilter.h"

#include "resources/vekoresources.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// Returns null when no descendant has the object name tabWidget; the first test checks for that,
// the other two dereference the result directly.
QTabWidget *tabsOf(tabFilter &filter)
{
    return filter.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
}

} // namespace

class tst_TabFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void oneTranslatedFilterTabWithTheOwnersIconSize();
    void panelsStackTopToBottomInTheFilterTab();
    void barHeightIsTheBarsHeightWhenAsked();
};

void tst_TabFilter::oneTranslatedFilterTabWithTheOwnersIconSize()
{
    // Set up before the filter is built, because the tab's text is compared right after
    // construction.
    MarkedTranslator translator;
    translator.useMarked();
    tabFilter filter(QSize(24, 24));
    QTabWidget *tabs = tabsOf(filter);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), MarkedTranslator::marked("Filter"));
    QVERIFY(!tabs->tabIcon(0).availableSizes().isEmpty());
    QCOMPARE(tabs->tabBar()->iconSize(), QSize(24, 24));
}

void tst_TabFilter::panelsStackTopToBottomInTheFilterTab()
{
    tabFilter filter(QSize(16, 16));
    auto *first = new QLabel(QStringLiteral("A"));
    auto *second = new QLabel(QStringLiteral("B"));
    filter.addWidget(first);
    filter.addWidget(second);
    filter.resize(232, 185);
    filter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filter));

    QWidget *page = tabsOf(filter)->widget(0);
    QCOMPARE(first->parentWidget(), page);
    QCOMPARE(second->parentWidget(), page);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
    // The page's margins: 9 to the left and above the first panel.
    QCOMPARE(first->geometry().topLeft(), QPoint(9, 9));
    QCOMPARE(second->x(), 9);
    QVERIFY(second->geometry().top() > first->geometry().bottom());
}

void tst_TabFilter::barHeightIsTheBarsHeightWhenAsked()
{
    tabFilter filter(QSize(16, 16));
    QTabBar *bar = tabsOf(filter)->tabBar();
    // Taken before barHeight() is first called, so the later comparison shows that asking left the
    // bar's size alone.
    const int designed = bar->height();
    QCOMPARE(filter.barHeight(), designed);
    // Asking neither shows nor lays out the widget.
    QVERIFY(!filter.isVisible());
    QCOMPARE(bar->height(), designed);

    filter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filter));
    QCOMPARE(filter.barHeight(), bar->height());
    QCOMPARE(filter.barHeight(), bar->sizeHint().height());
}

QTEST_MAIN(tst_TabFilter)
#include "tst_tabfilter.moc"
