/*
 * Creates the lines that show a list's totals and passes data between them and the request, the
 * answer and the text markers. Lines are added to a flow layout and noted with their field ids;
 * requestItems reads that list, and show later fills the lines by position. The answer must
 * therefore keep the order in which the lines were added.
 */
#include "runtime/linklists/totallines.h"

#include "model/fields/omfield.h"
#include "runtime/controls/ctrltotal.h"
#include "runtime/linklists/linklistparts.h"
#include "runtime/linklists/linktotalwidth.h"
#include "runtime/lists/listcells.h"

#include "widgets/flowlayout.h"

#include <QBoxLayout>

namespace totalLines {

FlowLayout *addFlow(QBoxLayout *tab)
{
    auto *flow = new FlowLayout(-1, 4, 2);
    flow->setObjectName(QStringLiteral("flowTotals"));
    tab->addLayout(flow);
    return flow;
}

ctrlTotal *addLine(MainHost *host, omField *field, int decimals, QWidget *parent, QLayout *layout, Lines &lines)
{
    // The empty sample gives a starting width, which show replaces once values are known.
    auto *line = new ctrlTotal(field->fullName(), field->name, listCells::suffixOf(field), decimals,
                               linkTotalWidth::valueWidth(host, QString()), parent);
    line->setObjectName(QStringLiteral("total_%1").arg(field->id));
    lines << qMakePair(field->id, line);
    layout->addWidget(line);
    return line;
}

QList<ctrlTotal *> linesOf(const Lines &lines)
{
    QList<ctrlTotal *> only;
    for (const auto &line : lines)
        only << line.second;
    return only;
}

QList<QPair<int, int>> requestItems(const Lines &lines)
{
    QList<QPair<int, int>> items;
    for (const auto &line : lines)
        items << qMakePair(line.first, line.second->decimals);
    return items;
}

// Needs at least one value per line, as values are read by the line's index.
void show(MainHost *host, const QList<ctrlTotal *> &lines, const QStringList &values)
{
    QString longest;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text =
            values.at(i).isEmpty() ? QString() : linkListParts::totalText(values.at(i), lines.at(i)->decimals);
        lines.at(i)->setTotal(text);
        // Length is compared in characters, not pixels. The winner sets one width for every line;
        // if all texts are empty, the default sample does.
        if (text.size() > longest.size())
            longest = text;
    }
    const int width = linkTotalWidth::valueWidth(host, longest);
    for (ctrlTotal *line : lines)
        line->setValueWidth(width);
}

void addMarkers(QHash<QString, QString> &markers, const QList<ctrlTotal *> &lines)
{
    // Lines with the same key share one marker, and the later line's value replaces the earlier.
    for (const ctrlTotal *line : lines)
        markers.insert(QStringLiteral("[total.%1]").arg(line->key), line->value);
}

} // namespace totalLines
