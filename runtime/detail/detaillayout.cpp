/*
 * Keeps the rows, spacers, group colours and tabs of a detail card in step with the fields that
 * are folded or shown. detailTabRows collects each row's fields while a tab is built; closeRow()
 * and updateRowStretch() read those records to decide whether a row needs a trailing stretch.
 * detailTabSet works one level higher and takes whole tabs off the tab widget or puts them back.
 */
#include "runtime/detail/detaillayout.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/fields/omtextfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"

#include <QColor>
#include <QLayout>
#include <QTabWidget>

#include <algorithm>

// The three lists run in parallel: index i of a row is the same field in each. Recording row 2
// first creates empty rows 0 and 1. The row must not be negative.
void detailTabRows::record(int row, const omField *field, bool isWide)
{
    while (fields.size() <= row) {
        fields.append(QList<int>());
        wide.append(QList<bool>());
        types.append(QList<int>());
    }
    rowOf.insert(field->id, row);
    fields[row].append(field->id);
    wide[row].append(isWide);
    types[row].append(field->type);
}

namespace detailLayout {

void closeRow(formModalPage *page, const detailTabRows &rows, int row)
{
    if (row < 0 || row >= rows.types.size())
        return;
    page->finishLastRow(rows.types.at(row), rows.wide.at(row));
}

void updateRowStretch(formModalPage *page, const detailTabRows &rows, int fieldId, bool hidden)
{
    const int row = rows.rowOf.value(fieldId, -1);
    if (!page || row < 0 || row >= rows.wide.size())
        return;
    // Works on a copy, so the recorded flags survive for unfolding. With flags true, false, hiding
    // the first field leaves false and the row gets a stretch; showing it again leaves the row
    // without one.
    QList<bool> wide = rows.wide.at(row);
    if (hidden) {
        const int at = rows.fields.at(row).indexOf(fieldId);
        if (at >= 0)
            wide.removeAt(at);
    }
    if (wide.isEmpty())
        return;
    // At most one trailing stretch per row, however many records were shown.
    page->clearRow(row);
    if (!wide.contains(true))
        page->addRowStretch(row, rows.types.at(row));
}

void updateSpacers(formModalPage *page, const omObject *object)
{
    if (!page || !object)
        return;
    bool openText = false;
    for (omField *field : object->fields) {
        const auto *text = field->type == Enums::FT_Text ? dynamic_cast<const omTextField *>(field) : nullptr;
        if (!text || text->lineCount != 0 || !page->findControl(QString::number(field->id)))
            continue;
        QWidget *holder = page->controlByFieldId(field->id);
        // A container with maximum height 0 counts as folded, so its text does not claim the free
        // height.
        if (holder && holder->maximumHeight() > 0)
            openText = true;
    }
    page->setSpacerRowsExpanding(!openText);
    if (QLayout *layout = page->layout()) {
        // The layout is recalculated right away instead of at the next event.
        layout->invalidate();
        layout->update();
        layout->activate();
    }
}

void paintMembers(const QList<QWidget *> &containers, const QString &colour, bool on)
{
    if (colour.isEmpty())
        return;
    for (QWidget *container : containers) {
        if (!on)
            container->setStyleSheet(QString());
        else if (QColor::isValidColor(colour))
            container->setStyleSheet(
                QStringLiteral("QWidget#%1 {background-color: %2; }").arg(container->objectName(), colour));
    }
}

} // namespace detailLayout

void detailTabSet::refresh(const std::function<bool(int)> &allHidden,
                           const std::function<QIcon(const QString &)> &icon)
{
    // Removal waits for the second loop. Until then kept still matches the tab widget, which the
    // insert positions below depend on.
    QList<int> marked;
    for (const int t : built) {
        QWidget *widget = pages.value(t);
        if (!widget)
            continue;
        if (allHidden(t)) {
            marked << t;
        } else if (!kept.contains(t)) {
            // Back at its old place among the tabs shown now.
            const int position = int(std::count_if(kept.cbegin(), kept.cend(), [t](int s) { return s < t; }));
            const QString title = titles.value(t);
            tabs->insertTab(position, widget, icon(title), title);
            kept.insert(std::lower_bound(kept.begin(), kept.end(), t), t);
        }
    }
    for (const int t : marked) {
        kept.removeAll(t);
        const int at = tabs->indexOf(pages.value(t));
        // removeTab() does not delete the page, so the widget in pages can be inserted again
        // later.
        if (at >= 0)
            tabs->removeTab(at);
    }
}
