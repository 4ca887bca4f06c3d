#include "designer/forms/propbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

namespace {

// A bar as the generated forms make it: auto-exclusive buttons in one frame.
struct Bar {
    explicit Bar(QWidget *parent, int count)
        : frame(new QFrame(parent))
    {
        auto *layout = new QHBoxLayout(frame);
        for (int i = 0; i < count; ++i) {
            auto *b = new QPushButton(QString::number(i), frame);
            b->setCheckable(true);
            b->setAutoExclusive(true);
            layout->addWidget(b);
            buttons << b;
        }
        buttons.first()->setChecked(true);
    }
    QStringList checked() const
    {
        QStringList on;
        for (QAbstractButton *b : buttons)
            if (b->isChecked())
                on << b->text();
        return on;
    }
    QFrame *frame;
    QList<QAbstractButton *> buttons;
};

} // namespace

class tst_propBar : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void noneThenClick();
    void barsIndependent();
    void nullButtonsKeepPlaces();
};

void tst_propBar::check_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("first") << 0 << QStringList{"0"};
    QTest::newRow("last") << 2 << QStringList{"2"};
    QTest::newRow("none") << -1 << QStringList();
    QTest::newRow("past the end") << 3 << QStringList();
}

void tst_propBar::check()
{
    QFETCH(int, index);
    QFETCH(QStringList, checked);
    QWidget page;
    Bar bar(&page, 3);
    bar.buttons.at(1)->setChecked(true);
    QSignalSpy clicks(bar.buttons.at(index < 0 || index > 2 ? 0 : index), &QAbstractButton::clicked);
    propBar::check(bar.buttons, index);
    QCOMPARE(bar.checked(), checked);
    QCOMPARE(propBar::checkedIndex(bar.buttons), checked.isEmpty() ? -1 : index);
    QCOMPARE(clicks.count(), 0);
    for (QAbstractButton *b : bar.buttons)
        QVERIFY(b->autoExclusive());
}

// After "none" the bar is exclusive again: a click checks one button only.
void tst_propBar::noneThenClick()
{
    QWidget page;
    Bar bar(&page, 3);
    propBar::check(bar.buttons, -1);
    bar.buttons.at(2)->click();
    QCOMPARE(bar.checked(), QStringList{"2"});
    bar.buttons.at(0)->click();
    QCOMPARE(bar.checked(), QStringList{"0"});
    bar.buttons.at(0)->setChecked(false);
    QCOMPARE(bar.checked(), QStringList{"0"});
}

void tst_propBar::barsIndependent()
{
    QWidget page;
    Bar first(&page, 2);
    Bar second(&page, 3);
    propBar::check(first.buttons, 1);
    propBar::check(second.buttons, -1);
    QCOMPARE(first.checked(), QStringList{"1"});
    QCOMPARE(second.checked(), QStringList());
    second.buttons.at(1)->click();
    QCOMPARE(first.checked(), QStringList{"1"});
}

void tst_propBar::nullButtonsKeepPlaces()
{
    QWidget page;
    Bar bar(&page, 2);
    const QList<QAbstractButton *> withGap{bar.buttons.at(0), nullptr, bar.buttons.at(1)};
    propBar::check(withGap, 2);
    QCOMPARE(bar.checked(), QStringList{"1"});
    QCOMPARE(propBar::checkedIndex(withGap), 2);
    propBar::check(withGap, 1);
    QCOMPARE(bar.checked(), QStringList());
}

QTEST_MAIN(tst_propBar)
#include "tst_propbar.moc"
