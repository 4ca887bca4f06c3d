#pragma once

class QLayout;

// Construction steps the value and link pages share.
namespace pageSetup {

// The wheel guard over the page's top layout, then for every combo box under
// it: at most 50 visible items, room for 10 characters, long item texts
// elided at the right.
void guardAndCombos(QLayout *layout);

} // namespace pageSetup
