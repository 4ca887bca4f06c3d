/*
 * Clicks Next on a paged list and checks the turn through the buttons, the signal and the caller's
 * page reader.
 */
#include "tests/support/runtime/listpaging.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

namespace listPagingChecks {

void nextCountsAllPages(QWidget &list, const std::function<int()> &currentPage)
{
    auto *next = list.findChild<QToolButton *>(QStringLiteral("btn_Next"));
    auto *prev = list.findChild<QToolButton *>(QStringLiteral("btn_Prev"));
    // A failed check returns from this function only; the calling code goes on.
    QVERIFY(next && prev);
    QVERIFY(next->isEnabled());
    QSignalSpy pages(&list, SIGNAL(PageChanged()));
    next->click();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(currentPage(), 2);
    QVERIFY(next->isEnabled());
    QVERIFY(prev->isEnabled());
}

} // namespace listPagingChecks
