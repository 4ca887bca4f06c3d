#pragma once

class QTabWidget;

// Tabs too long for their bar (a long language, a narrow pane) elide their
// text and show it whole as their tip, rather than hiding behind the bar's
// scroll arrows. Call after the tab texts are translated.
void elideTabsWithTips(QTabWidget *tabs);
