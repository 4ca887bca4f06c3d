// The designed form of the link and e-mail views' detail card.
#include "ui_avdetail.h"

#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

class tst_AvDetail : public QObject
{
    Q_OBJECT

private slots:
    void eightPages();
    void objectNameKept();
};

void tst_AvDetail::eightPages()
{
    QWidget card;
    Ui_avDetail ui;
    ui.setupUi(&card);
    QCOMPARE(card.objectName(), QString("avDetail"));
    QCOMPARE(card.size(), QSize(737, 511));
    QCOMPARE(ui.vl_Main->spacing(), 0);
    QCOMPARE(ui.tabs_Detail->count(), 8);
    QCOMPARE(ui.tabs_Detail->currentIndex(), 0);
    const QString wide[] = {"", "_2", "_3", "_4", "_5", "_6", "_7", "_8"};
    for (int n = 1; n <= 8; ++n) {
        const QString page = QString::number(n);
        QWidget *tab = card.findChild<QWidget *>("tab_Det" + page);
        QVERIFY(tab);
        QCOMPARE(ui.tabs_Detail->indexOf(tab), n - 1);
        QCOMPARE(ui.tabs_Detail->tabText(n - 1), page);
        QVERIFY(!ui.tabs_Detail->tabIcon(n - 1).isNull());
        auto *splitter = card.findChild<QSplitter *>("splitter" + page);
        QVERIFY(splitter);
        QCOMPARE(splitter->handleWidth(), 9);
        QCOMPARE(splitter->count(), 2);
        QVERIFY(!splitter->childrenCollapsible());
        QCOMPARE(splitter->widget(0)->objectName(), "verticalLayoutWidget" + wide[n - 1]);
        QCOMPARE(splitter->widget(1)->objectName(), QString("layoutWidget_%1").arg(2 * n));
        auto *scroll = card.findChild<QScrollArea *>("scrollArea" + page);
        QVERIFY(scroll);
        QCOMPARE(scroll->accessibleName(), QString("transparent"));
        QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
        QVERIFY(scroll->widgetResizable());
        QWidget *contents = scroll->widget();
        QCOMPARE(contents->objectName(), "scrollDetailWidgetContents" + (n == 1 ? QString() : page));
        QCOMPARE(contents->accessibleName(), QString("transparent"));
        auto *inner = contents->findChild<QVBoxLayout *>("innerLayout" + page);
        QVERIFY(inner);
        QCOMPARE(inner->spacing(), 9);
        QCOMPARE(inner->itemAt(0)->layout()->objectName(), "hl_Buttons_" + page);
        QCOMPARE(inner->itemAt(0)->layout()->spacing(), 3);
        QVERIFY(card.findChild<QVBoxLayout *>("filesLayout" + page));
        QVERIFY(card.findChild<QHBoxLayout *>(n == 1 ? QString("horizontalLayout") : "horizontalLayout_" + page));
        QVERIFY(card.findChild<QVBoxLayout *>("verticalLayout_" + page));
    }
    QCOMPARE(ui.filesLayout1->sizeConstraint(), QLayout::SetNoConstraint);
}

void tst_AvDetail::objectNameKept()
{
    QWidget card;
    card.setObjectName("card_7");
    Ui_avDetail ui;
    ui.setupUi(&card);
    QCOMPARE(card.objectName(), QString("card_7"));
}

QTEST_MAIN(tst_AvDetail)
#include "tst_avdetail.moc"
