// The designed form of the detail card beside an object's record list.
#include "runtime/detail/areadetailform.h"

#include "tests/support/markedtranslator.h"

#include "resources/vekoresources.h"

#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

namespace {
// The designed names that do not follow the tab number plainly.
QString numbered(const QString &base, int n, const QString &joint = QString())
{
    // The first name carries no number: verticalLayoutWidget, then verticalLayoutWidget_2 with the
    // joint, or scrollDetailWidgetContents2 without one.
    return n == 1 ? base : base + joint + QString::number(n);
}
} // namespace

// Pins the names, margins and nesting that setupUi builds on a bare QWidget. The eight tabs share
// one structure: a row layout with a splitter, a column with a scroll area on its left and a files
// column on its right. A renamed or moved part fails here, before code that looks parts up by name
// goes wrong.
class tst_AreaDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topLevel();
    void objectNameKept();
    void tabs();
    void splitters();
    void namedTree();
    void retranslateSetsTheTitlesAgain();
    void hooksAreNotTranslated();

private:
    // Shared by the tests. Those that compare texts choose their language first, because an
    // earlier test that failed halfway may have left the marked dictionary in use.
    MarkedTranslator translator;
};

void tst_AreaDetail::topLevel()
{
    translator.useEnglish();
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    QCOMPARE(card.objectName(), QString("areaDetail"));
    QCOMPARE(card.size(), QSize(462, 133));
    QCOMPARE(card.layout(), ui.vl_Main);
    QCOMPARE(ui.vl_Main->objectName(), QString("vl_Main"));
    QCOMPARE(ui.vl_Main->spacing(), 0);
    QCOMPARE(ui.vl_Main->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(ui.vl_Main->indexOf(ui.tabs_Detail), 0);
}

void tst_AreaDetail::objectNameKept()
{
    QWidget card;
    // A name given before setupUi must survive it; the name areaDetail is for a widget that has
    // none yet.
    card.setObjectName("detail_12");
    Ui_areaDetail ui;
    ui.setupUi(&card);
    QCOMPARE(card.objectName(), QString("detail_12"));
}

void tst_AreaDetail::tabs()
{
    translator.useEnglish();
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    QTabWidget *tabs = ui.tabs_Detail;
    QCOMPARE(tabs->objectName(), QString("tabs_Detail"));
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->currentIndex(), 0);
    const QImage detail = QIcon(":/tool/img/tool/detail.png").pixmap(16, 16).toImage();
    // Two null images compare equal, so without this check the icon comparisons in the loop would
    // pass even if no picture could be loaded.
    QVERIFY(!detail.isNull());
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(tabs->widget(n - 1)->objectName(), QString("tab_Det%1").arg(n));
        QCOMPARE(tabs->tabText(n - 1), QString::number(n));
        QCOMPARE(tabs->tabIcon(n - 1).pixmap(16, 16).toImage(), detail);
    }
}

void tst_AreaDetail::splitters()
{
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    // The first splitter has a handle width of its own, 9, and the others keep the style's. If the
    // style used 9 as well, the loop could not tell the two cases apart.
    const int styleWidth = QSplitter().handleWidth();
    QVERIFY(styleWidth != 9);
    for (int n = 1; n <= 8; ++n) {
        auto *splitter = card.findChild<QSplitter *>(QString("splitter%1").arg(n));
        QVERIFY(splitter);
        QCOMPARE(splitter->orientation(), Qt::Horizontal);
        QVERIFY(!splitter->childrenCollapsible());
        QCOMPARE(splitter->handleWidth(), n == 1 ? 9 : styleWidth);
        QCOMPARE(splitter->count(), 2);
        QCOMPARE(splitter->widget(0)->objectName(), numbered("verticalLayoutWidget", n, "_"));
        // The right side is numbered in steps of two: layoutWidget_2 on tab 1, layoutWidget_16 on
        // tab 8.
        QCOMPARE(splitter->widget(1)->objectName(), QString("layoutWidget_%1").arg(2 * n));
    }
}

void tst_AreaDetail::namedTree()
{
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    for (int n = 1; n <= 8; ++n) {
        const QString number = QString::number(n);
        QWidget *tab = card.findChild<QWidget *>("tab_Det" + number);
        auto *row = card.findChild<QHBoxLayout *>(numbered("horizontalLayout", n, "_"));
        QVERIFY(row);
        // Finding a layout by name does not show where it stands, so each one is also compared
        // with the layout its widget really uses.
        QCOMPARE(tab->layout(), row);
        QCOMPARE(row->spacing(), 9);
        QCOMPARE(row->contentsMargins(), QMargins(9, 8, 7, 8));
        auto *splitter = card.findChild<QSplitter *>("splitter" + number);
        QCOMPARE(row->indexOf(splitter), 0);

        QWidget *column = splitter->widget(0);
        auto *fields = card.findChild<QVBoxLayout *>("verticalLayout_" + number);
        QVERIFY(fields);
        QCOMPARE(column->layout(), fields);
        QCOMPARE(fields->contentsMargins(), QMargins(0, 0, 0, 0));
        auto *area = card.findChild<QScrollArea *>("scrollArea" + number);
        QVERIFY(area);
        QCOMPARE(fields->indexOf(area), 0);
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QVERIFY(area->widgetResizable());
        QWidget *contents = area->widget();
        QCOMPARE(contents->objectName(), numbered("scrollDetailWidgetContents", n));
        auto *inner = card.findChild<QVBoxLayout *>("innerLayout" + number);
        QVERIFY(inner);
        QCOMPARE(contents->layout(), inner);
        QCOMPARE(inner->spacing(), 0);
        QCOMPARE(inner->contentsMargins(), QMargins(0, 0, 0, 0));

        QWidget *files = splitter->widget(1);
        auto *fileColumn = card.findChild<QVBoxLayout *>("filesLayout" + number);
        QVERIFY(fileColumn);
        QCOMPARE(files->layout(), fileColumn);
        QCOMPARE(fileColumn->contentsMargins(), QMargins(4, 1, 2, 2));
    }
    // The form object reaches the containers the cards fill.
    QCOMPARE(ui.innerLayout1->objectName(), QString("innerLayout1"));
    QCOMPARE(ui.filesLayout8->objectName(), QString("filesLayout8"));
    QCOMPARE(ui.splitter8->objectName(), QString("splitter8"));
}

void tst_AreaDetail::retranslateSetsTheTitlesAgain()
{
    translator.useEnglish();
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    for (int i = 0; i < 8; ++i)
        ui.tabs_Detail->setTabText(i, QString("Tab %1").arg(i));
    // The order of the tabs is the card's; each title goes by its tab.
    ui.tabs_Detail->removeTab(ui.tabs_Detail->indexOf(ui.tab_Det2));
    // removeTab takes the page out without deleting it, so ui.tab_Det2 is still a valid pointer
    // while the titles are set again.
    ui.retranslateUi(&card);
    // With tab 2 gone, index 1 must read 3 and index 6 must read 8. Titles given by position would
    // read 2 and 7.
    QCOMPARE(ui.tabs_Detail->tabText(0), QString("1"));
    QCOMPARE(ui.tabs_Detail->tabText(1), QString("3"));
    QCOMPARE(ui.tabs_Detail->tabText(6), QString("8"));

    translator.useMarked();
    ui.retranslateUi(&card);
    QCOMPARE(ui.tabs_Detail->tabText(0), MarkedTranslator::marked("1"));
    QCOMPARE(ui.tabs_Detail->tabText(6), MarkedTranslator::marked("8"));
    translator.useEnglish();
}

void tst_AreaDetail::hooksAreNotTranslated()
{
    translator.useMarked();
    // The test dictionary translates the word itself.
    QCOMPARE(trText("transparent"), MarkedTranslator::marked("transparent"));
    QWidget card;
    Ui_areaDetail ui;
    ui.setupUi(&card);
    ui.retranslateUi(&card);
    for (int n = 1; n <= 8; ++n) {
        auto *area = card.findChild<QScrollArea *>(QString("scrollArea%1").arg(n));
        // The accessible name is a marker for the program, not a text for the user. The dictionary
        // in use would change the word, yet it has to come out of setupUi and retranslateUi as it
        // was written.
        QCOMPARE(area->accessibleName(), QString("transparent"));
        QCOMPARE(area->widget()->accessibleName(), QString("transparent"));
    }
    translator.useEnglish();
}

void tst_AreaDetail::initTestCase()
{
    // Qt Test runs this before the first test function; the pictures under :/tool can be loaded
    // only after their resources are registered.
    vekoInitResources();
}

QTEST_MAIN(tst_AreaDetail)
#include "tst_areadetail.moc"
