#include "widgets/captionroom.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A scroll area around `page` that scrolls it up and down only.
QScrollArea *verticalArea(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(page);
    return area;
}
} // namespace

// A pane that scrolls up and down beside a list in a splitter: its page is
// shown whole, however the splitter is dragged and whatever its captions
// become.
class tst_CaptionRoom : public QObject
{
    Q_OBJECT

private slots:
    void pageKeptWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("short page") << 2;
        QTest::newRow("page taller than the pane") << 40;
    }

    void pageKeptWhole()
    {
        QFETCH(int, rows);
        QSplitter splitter;
        splitter.addWidget(new QListWidget);
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        QLabel *caption = nullptr;
        for (int row = 0; row < rows; ++row) {
            caption = new QLabel(QStringLiteral("Caption %1").arg(row));
            grid->addWidget(caption, row, 0);
        }
        QScrollArea *area = verticalArea(page);
        splitter.addWidget(area);
        keepPageWidth(area);
        splitter.resize(400, 300);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        // Dragged as far as it goes toward the pane.
        splitter.setSizes({390, 10});
        const auto whole = [&] {
            const int bar = area->verticalScrollBar()->isVisible() ? area->verticalScrollBar()->width() : 0;
            return page->minimumSizeHint().width() <= area->width() - 2 * area->frameWidth() - bar
                   && page->width() <= area->viewport()->width();
        };
        QTRY_VERIFY2(whole(), qPrintable(QStringLiteral("page %1, pane %2, viewport %3")
                                         .arg(page->minimumSizeHint().width())
                                         .arg(area->width())
                                         .arg(area->viewport()->width())));
        caption->setText(QStringLiteral("Einstellungen der Datenbankverbindung"));
        QTRY_VERIFY(whole());
        QVERIFY(caption->width() >= caption->sizeHint().width());
    }

    // The pane around the area asks for "at least 200 pixels" of its own,
    // an explicit minimum that would hide the page's need from the splitter:
    // the page still shows whole, and a narrower page later gives the pane
    // back its own floor.
    void paneWithAFloorOfItsOwn()
    {
        QSplitter splitter;
        splitter.addWidget(new QListWidget);
        auto *pane = new QTabWidget;
        pane->setMinimumWidth(200);
        auto *tab = new QWidget;
        auto *tabLayout = new QVBoxLayout(tab);
        auto *page = new QWidget;
        auto *caption = new QLabel(QStringLiteral("Name"));
        (new QVBoxLayout(page))->addWidget(caption);
        QScrollArea *area = verticalArea(page);
        tabLayout->addWidget(area);
        pane->addTab(tab, QStringLiteral("Detail"));
        splitter.addWidget(pane);
        keepPageWidth(area);
        splitter.resize(700, 300);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        splitter.setSizes({690, 10});
        caption->setText(QStringLiteral("Einstellungen der Datenbankverbindung, lang und breit"));
        // Whole, in a pane that holds it.
        QTRY_VERIFY(caption->width() >= caption->sizeHint().width() && page->width() <= area->viewport()->width()
                    && tab->rect().contains(area->geometry()));
        QVERIFY(pane->minimumWidth() > 200);
        caption->setText(QStringLiteral("Name"));
        QTRY_COMPARE(pane->minimumWidth(), 200);
    }
};

QTEST_MAIN(tst_CaptionRoom)
#include "tst_captionroom.moc"
