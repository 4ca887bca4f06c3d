#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class FlowLayout;
class MainHost;
class QBoxLayout;
class QLayout;
class QWidget;
class ctrlTotal;
class omField;

// The total lines under the link and result form lists: made per field,
// asked for in the totals part, shown from the answer and handed to the
// documents as markers.
namespace totalLines {

using Lines = QList<QPair<int, ctrlTotal *>>; // (field id, line)

// The flowing row of total lines ("flowTotals") added under `tab`'s table.
FlowLayout *addFlow(QBoxLayout *tab);

// A line of `field` (its name, suffix and `decimals`) named "total_<id>",
// added to `layout` and to `lines`.
ctrlTotal *addLine(MainHost *host, omField *field, int decimals, QWidget *parent, QLayout *layout, Lines &lines);

// The lines alone, in order.
QList<ctrlTotal *> linesOf(const Lines &lines);

// The (field, decimals) items of the totals part, one per line.
QList<QPair<int, int>> requestItems(const Lines &lines);

// The lines show `values` in turn (an empty value shows empty), all at the
// value width of the longest text.
void show(MainHost *host, const QList<ctrlTotal *> &lines, const QStringList &values);

// "[total.<key>]" with each line's text.
void addMarkers(QHash<QString, QString> &markers, const QList<ctrlTotal *> &lines);

} // namespace totalLines
