#include "runtime/lists/listcells.h"

#include "core/uiprefs.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "runtime/lists/projectimages.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QtMath>

namespace listCells {

namespace {

const int maxCellText = 1000;

// Cuts the columns a fill fitted to their contents to the width of the
// table's viewport. A table filled before it has a width of its own (its
// window not shown yet) is cut once it gets one. Fixed widths are left.
class viewWidthCap : public QObject
{
public:
    explicit viewWidthCap(QTableWidget *capped) : QObject(capped), table(capped), viewport(capped->viewport())
    {
        viewport->installEventFilter(this);
    }

    // The cap of the table, made on its first fill.
    static viewWidthCap *of(QTableWidget *table)
    {
        for (QObject *child : table->children())
            if (auto *cap = dynamic_cast<viewWidthCap *>(child))
                return cap;
        return new viewWidthCap(table);
    }

    void fitted(const QHash<int, int> &fixedWidths)
    {
        fixed = fixedWidths;
        // A view not shown since it was made or resized has no width yet:
        // the resize it is about to get brings it.
        pending = viewport->testAttribute(Qt::WA_PendingResizeEvent) || !apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the type is read first: the filter also hears the viewport
        // while the table is being taken down.
        if (pending && event->type() == QEvent::Resize && watched == viewport)
            pending = !apply();
        return false;
    }

private:
    // False while the viewport has no width (a collapsed splitter).
    bool apply() const
    {
        const int room = viewport->width();
        if (room <= 0)
            return false;
        for (int column = 0; column < table->columnCount(); ++column)
            if (!fixed.contains(column) && table->columnWidth(column) > room)
                table->setColumnWidth(column, room);
        return true;
    }

    QTableWidget *table;
    QWidget *viewport;
    QHash<int, int> fixed;
    bool pending = false;
};

} // namespace

bool isPassword(const omField *field)
{
    return field && field->type == 1 && static_cast<const omStringField *>(field)->subtype == 6;
}

QString suffixOf(const omField *field)
{
    if (field && field->type == 2)
        return static_cast<const omNumberField *>(field)->suffix;
    if (field && field->type == 24)
        return static_cast<const omCalcField *>(field)->suffix;
    return QString();
}

int decimalsOf(const omField *field)
{
    if (field && field->type == 2)
        return static_cast<const omNumberField *>(field)->decimals;
    if (field && field->type == 24)
        return static_cast<const omCalcField *>(field)->decimals;
    return 0;
}

bool isImageRadio(const omField *field)
{
    return field && field->type == 8 && static_cast<const omRadioField *>(field)->style == 1;
}

int stringWidth(const omField *field)
{
    return field && field->type == 1 ? static_cast<const omStringField *>(field)->columnWidth : 0;
}

QString oneLine(QString text)
{
    if (text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.truncate(maxCellText);
    }
    return text;
}

int rowHeight(const QWidget *list)
{
    return uiPrefs::rowHeight > 0 ? uiPrefs::rowHeight : list->fontMetrics().height() + 8;
}

QTableWidgetItem *firstItem(const QTableWidget *table, int row)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        if (QTableWidgetItem *item = table->item(row, column))
            return item;
    }
    return nullptr;
}

QString currentRowText(const QTableWidget *table)
{
    const int row = table->currentRow();
    if (row < 0)
        return QString();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        if (item && !item->text().isEmpty())
            return item->text();
    }
    return QString();
}

QTableWidgetItem rowItem(int recId, const QString &fill)
{
    QTableWidgetItem item;
    item.setData(Qt::UserRole, recId);
    if (!fill.isEmpty())
        item.setData(Qt::BackgroundRole, fill);
    return item;
}

void finishColumns(QTableWidget *table, const QHash<int, QString> &imageColumns, const QHash<int, int> &widths)
{
    for (auto it = imageColumns.constBegin(); it != imageColumns.constEnd(); ++it) {
        QTableWidgetItem *title = table->horizontalHeaderItem(it.key());
        if (!title)
            continue;
        if (title->text().size() > 2)
            title->setText(title->text().left(1));
        title->setToolTip(it.value());
    }
    // A fixed width wins: its column's texts need no measuring.
    if (widths.isEmpty()) {
        table->resizeColumnsToContents();
    } else {
        for (int column = 0; column < table->columnCount(); ++column)
            if (!widths.contains(column))
                table->resizeColumnToContents(column);
    }
    viewWidthCap::of(table)->fitted(widths);
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it)
        table->setColumnWidth(it.key(), it.value());
}

void pictures::load(MainHost *host)
{
    files = projectImages::imageFiles(projectImages::resourceFolder(host));
    scaled.clear();
}

QPixmap pictures::forValue(const QString &value, int rowHeight)
{
    const QString key = projectImages::key(value);
    auto found = scaled.constFind(key);
    if (found != scaled.constEnd())
        return *found;
    QPixmap pixmap(files.value(key));
    if (!pixmap.isNull())
        pixmap = pixmap.scaledToWidth(qRound(0.9 * rowHeight), Qt::SmoothTransformation);
    scaled.insert(key, pixmap);
    return pixmap;
}

quietFill::quietFill(QTableWidget *filled) : table(filled)
{
    // A sorting table moves rows as items come, which the view must follow.
    if (table && table->model() && !table->isSortingEnabled())
        blocked = !table->model()->blockSignals(true);
}

quietFill::~quietFill()
{
    if (!blocked)
        return;
    QAbstractItemModel *model = table->model();
    model->blockSignals(false);
    if (model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
}

} // namespace listCells
