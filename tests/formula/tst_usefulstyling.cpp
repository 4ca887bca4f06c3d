#include "formula/usefulfunctions.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

namespace {

const QString Red = " QWidget { background: rgb(255, 170, 170);}";
const QString Yellow = " QWidget { background: rgb(255, 248, 153);}";

QPixmap square(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::blue);
    return pixmap;
}

// Whether the widget lets a wheel event through to itself.
bool wheelReaches(QWidget *widget)
{
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    const auto *spin = qobject_cast<QSpinBox *>(widget);
    const int before = spin ? spin->value() : 0;
    QCoreApplication::sendEvent(widget, &wheel);
    return spin && spin->value() != before;
}

} // namespace

class tst_UsefulStyling : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void toolButtonsStyled();
    void smallIconRedrawnFromSource();
    void equalWidths();
    void equalWidthsWithoutButtons();
    void marks_data();
    void marks();
    void walksNestedLayouts();
    void guardWheel();
    void tabElision();
    void clearLayout();
    void clickShortcut();
    void toolbox();
    void listItemStyle();
    void listFitsContents();
    void dateEditWidth();

private:
    std::unique_ptr<usefulFunctions> uf;
};

void tst_UsefulStyling::init()
{
    uf = std::make_unique<usefulFunctions>();
    uf->setIconSize(QSize(32, 32));
    uf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    uf->setRowHeight(20);
    uf->setDensity(3);
}

void tst_UsefulStyling::toolButtonsStyled()
{
    QWidget root;
    QGroupBox box(&root);
    auto *deep = new QToolButton(&box);
    auto *plain = new QToolButton(&root);
    plain->setIcon(QIcon(square(64)));
    const qint64 before = plain->icon().cacheKey();
    uf->styleToolButtons(&root, false);
    for (QToolButton *button : {deep, plain}) {
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->iconSize(), QSize(32, 32));
    }
    // Tall enough already, and no source to redraw from: both keep their icons.
    QCOMPARE(plain->icon().cacheKey(), before);
    QVERIFY(deep->icon().isNull());
}

void tst_UsefulStyling::smallIconRedrawnFromSource()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("big.png");
    QVERIFY(QPixmap(square(128)).scaled(128, 64).save(source));
    QWidget root;
    auto *small = new QToolButton(&root);
    small->setIcon(QIcon(square(16)));
    small->setProperty("iconSource", source);
    auto *noSource = new QToolButton(&root);
    noSource->setIcon(QIcon(square(16)));
    const qint64 kept = noSource->icon().cacheKey();

    uf->styleToolButtons(&root, false);
    QCOMPARE(small->icon().actualSize(QSize(100, 100)), QSize(64, 32));
    QCOMPARE(noSource->icon().cacheKey(), kept);
}

void tst_UsefulStyling::equalWidths()
{
    QWidget root;
    auto *shortText = new QToolButton(&root);
    shortText->setText("A");
    auto *longText = new QToolButton(&root);
    longText->setText("A much longer caption");
    uf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    uf->styleToolButtons(&root, true);
    QVERIFY(longText->width() > QFontMetrics(longText->font()).horizontalAdvance("A much longer"));
    QCOMPARE(shortText->width(), longText->width());
    QCOMPARE(shortText->minimumWidth(), shortText->maximumWidth());
}

void tst_UsefulStyling::equalWidthsWithoutButtons()
{
    QWidget root;
    auto *edit = new QLineEdit(&root);
    const QSize min = edit->minimumSize();
    const QSize max = edit->maximumSize();
    uf->styleToolButtons(&root, true);
    QCOMPARE(edit->minimumSize(), min);
    QCOMPARE(edit->maximumSize(), max);
}

void tst_UsefulStyling::marks_data()
{
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("invalid") << true << Red;
    QTest::newRow("warning") << false << Yellow;
}

void tst_UsefulStyling::marks()
{
    QFETCH(bool, invalid);
    QFETCH(QString, sheet);
    auto markIt = invalid ? &usefulFunctions::markInvalid : &usefulFunctions::markWarning;
    QLineEdit edit;
    edit.setStyleSheet("QLineEdit { color: blue; }");
    markIt(&edit, false);
    QCOMPARE(edit.styleSheet(), QString("QLineEdit { color: blue; }"));
    markIt(&edit, true);
    QCOMPARE(edit.styleSheet(), "QLineEdit { color: blue; }" + sheet);
    markIt(&edit, true);
    markIt(&edit, false);
    QCOMPARE(edit.styleSheet(), QString("QLineEdit { color: blue; }"));
    // The two marks are independent.
    usefulFunctions::markInvalid(&edit, true);
    usefulFunctions::markWarning(&edit, true);
    markIt(&edit, false);
    QCOMPARE(edit.styleSheet(), "QLineEdit { color: blue; }" + (invalid ? Yellow : Red));
}

void tst_UsefulStyling::walksNestedLayouts()
{
    QWidget window;
    auto *top = new QVBoxLayout(&window);
    auto *row = new QHBoxLayout;
    top->addLayout(row);
    auto *first = new QComboBox;
    first->setObjectName("pick");
    row->addWidget(first);
    auto *box = new QGroupBox;
    top->addWidget(box);
    auto *inner = new QVBoxLayout(box);
    auto *second = new QComboBox;
    inner->addWidget(second);
    auto *label = new QLabel;
    label->setObjectName("pick");
    top->addWidget(label);

    QCOMPARE(usefulFunctions::layoutWidgetsOfClass(top, "QComboBox"), QList<QWidget *>({first, second}));
    QCOMPARE(usefulFunctions::layoutWidgetsOfClass(top, "QGroupBox"), QList<QWidget *>({box}));
    QCOMPARE(usefulFunctions::layoutWidgetsNamed(top, "pick"), QList<QWidget *>({first, label}));
    QVERIFY(usefulFunctions::layoutWidgetsOfClass(nullptr, "QComboBox").isEmpty());
}

void tst_UsefulStyling::guardWheel()
{
    QWidget window;
    auto *top = new QVBoxLayout(&window);
    auto *box = new QGroupBox;
    top->addWidget(box);
    auto *inner = new QVBoxLayout(box);
    auto *guarded = new QSpinBox;
    inner->addWidget(guarded);
    QSpinBox outside;
    QVERIFY(wheelReaches(&outside));
    uf->guardWheel(top);
    QVERIFY(!wheelReaches(guarded));
}

void tst_UsefulStyling::tabElision()
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, "A very long tab caption that cannot fit");
    tabs.addTab(new QWidget, "Short");
    uf->setupTabElision(&tabs);
    QCOMPARE(tabs.tabBar()->tabData(0).toString(), QString("A very long tab caption that cannot fit"));
    QCOMPARE(tabs.tabBar()->tabData(1).toString(), QString("Short"));
    tabs.resize(120, 80);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    tabs.resize(100, 80);
    QTRY_VERIFY(tabs.tabText(0) != tabs.tabBar()->tabData(0).toString());
}

void tst_UsefulStyling::clearLayout()
{
    QWidget window;
    auto *top = new QVBoxLayout(&window);
    QPointer<QLabel> label = new QLabel("x");
    top->addWidget(label);
    top->addStretch();
    auto *row = new QHBoxLayout;
    top->addLayout(row);
    QPointer<QComboBox> nested = new QComboBox;
    row->addWidget(nested);
    row->addSpacing(5);

    usefulFunctions::clearLayout(top);
    QVERIFY(!label);
    QVERIFY(!nested);
    QCOMPARE(row->count(), 0);
    QCOMPARE(top->count(), 1); // the emptied row stays
    QCOMPARE(top->itemAt(0)->layout(), row);
}

void tst_UsefulStyling::clickShortcut()
{
    QWidget window;
    auto *button = new QToolButton(&window);
    QShortcut *shortcut = usefulFunctions::addClickShortcut(button, QKeySequence("Ctrl+K"));
    QCOMPARE(shortcut->parent(), button);
    QCOMPARE(shortcut->context(), Qt::WindowShortcut);
    QCOMPARE(shortcut->key(), QKeySequence("Ctrl+K"));
    QSignalSpy clicks(button, &QToolButton::clicked);
    emit shortcut->activated();
    QVERIFY(button->isDown());
    QTRY_COMPARE(clicks.count(), 1);
}

void tst_UsefulStyling::toolbox()
{
    QListView view;
    uf->setupToolbox(&view);
    QCOMPARE(view.accessibleName(), QString("toolbox"));
    QCOMPARE(view.gridSize(), QSize(86, 86));
    QCOMPARE(view.minimumSize(), QSize(86, 86));
    QCOMPARE(view.iconSize(), QSize(94, 94));
    QCOMPARE(view.viewMode(), QListView::IconMode);
    QCOMPARE(view.movement(), QListView::Static);
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
}

void tst_UsefulStyling::listItemStyle()
{
    QListView view;
    QStringListModel model({"one"});
    view.setModel(&model);
    usefulFunctions::styleListItems(&view);
    QCOMPARE(view.styleSheet(), QString("QListView::item {  border-radius: 2px;  border: 1px solid #66666666; }"));
    model.setStringList({"one", "two"});
    usefulFunctions::styleListItems(&view);
    QVERIFY(view.styleSheet().isEmpty());
}

void tst_UsefulStyling::listFitsContents()
{
    QListView view;
    QStringListModel model({"one", "two", "three and more"});
    view.setModel(&model);
    const int frame = 2 * view.frameWidth();
    const int expected = view.sizeHintForRow(0) * 3 + frame;
    QCOMPARE(usefulFunctions::listContentHeight(&view), expected);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    usefulFunctions::fitListToContents(&view);
    QCOMPARE(view.size(), QSize(view.sizeHintForColumn(0) + frame, expected));
    QCOMPARE(view.minimumSize(), view.maximumSize());
}

void tst_UsefulStyling::dateEditWidth()
{
    const QFont font("Sans", 12);
    const int text = QFontMetrics(font).horizontalAdvance("09.09.2009----");
    QCOMPARE(uf->dateEditWidth("Sans", 12, false), text + 6);
    uf->setRowHeight(21);
    QCOMPARE(uf->dateEditWidth("Sans", 12, true), text + 6 + 31);
}

QTEST_MAIN(tst_UsefulStyling)
#include "tst_usefulstyling.moc"
