#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// Checks of what every paged record list does alike.
namespace listPagingChecks {

// `list` holds page 1 of a fill whose total count gives more pages than its
// filtered count: Next turns to page 2 (read through `currentPage`) with one
// PageChanged, and until the answer comes Prev and Next are enabled as the
// total page count says. Fails the running test otherwise.
void nextCountsAllPages(QWidget &list, const std::function<int()> &currentPage);

} // namespace listPagingChecks
