#pragma once

#include <QList>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// Helpers the field pages share: the length cap of their plain-text editors,
// the readers of their value lists and the tab button tooltips.
namespace pageTools {

// Removes the characters just before the cursor until the editor holds `max`
// characters (the end of the text gives the rest when the cursor is nearer
// the start than the excess); the cursor stays where the removal ended. No
// change signal is sent. True when the text was cut.
bool capText(QPlainTextEdit *editor, int max);

// Radio variants: split at every "," keeping empty parts, each simplified.
QStringList radioVariants(const QString &text);
// Multiple-choice variants: the characters |^<>()="# removed, then one
// variant per line (commas removed) or, on one line, split at ",".
QStringList combiVariants(const QString &text);
// Times of a list: every "&" removed, then as the multiple-choice variants.
QStringList timeEntries(const QString &text);

// Tab buttons 2 to 8 show the matching tab title; button 1 shows none.
void setTabTooltips(const QList<QPushButton *> &tabs, const QStringList &titles);

} // namespace pageTools
