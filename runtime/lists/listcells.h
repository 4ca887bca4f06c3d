#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

class MainHost;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class omField;

// The pieces the record lists share: what a field shows as a column and how
// a filled table is finished.
namespace listCells {

// A password string: never a column, never a condition column.
bool isPassword(const omField *field);
// The suffix of a Number or Calculated field, empty for every other field.
QString suffixOf(const omField *field);
// The decimals of a Number or Calculated field, 0 for every other field.
int decimalsOf(const omField *field);
// A radio field shown as pictures.
bool isImageRadio(const omField *field);
// The fixed column width of a String field, 0 for none.
int stringWidth(const omField *field);

// A text with line breaks shown on one line, cut at 1,000 characters; a text
// without one is left whole.
QString oneLine(QString text);

// The row height of the lists: the program's, else the font's with room.
int rowHeight(const QWidget *list);

// A hint column holds a button, no item: the row's first item may lie
// further right. Null for an empty row.
QTableWidgetItem *firstItem(const QTableWidget *table, int row);
// The first non-empty text of the current row.
QString currentRowText(const QTableWidget *table);

// The roles every cell of a record's row shares: the record id under
// Qt::UserRole and, unless empty, the fill colour's name as background. A
// row's items are made as copies of it.
QTableWidgetItem rowItem(int recId, const QString &fill);

// After a fill: picture columns keep a one-letter title with the field's name
// as tooltip; every column fits its contents but never grows past the view's
// width (cut when the view first has one), fixed widths win.
void finishColumns(QTableWidget *table, const QHash<int, QString> &imageColumns, const QHash<int, int> &widths);

// The pictures of a fill: the project's image files read once, each picture
// scaled once to 0.9 of the row height.
class pictures
{
public:
    void load(MainHost *host);
    // The picture for a cell value; null when the project has none.
    QPixmap forValue(const QString &value, int rowHeight);

private:
    QHash<QString, QString> files;
    QHash<QString, QPixmap> scaled;
};

// While it lives, a table that does not sort takes its items without one
// change notice per item; when it ends the view hears of all cells at once.
class quietFill
{
public:
    explicit quietFill(QTableWidget *table);
    ~quietFill();
    quietFill(const quietFill &) = delete;
    quietFill &operator=(const quietFill &) = delete;

private:
    QTableWidget *table;
    bool blocked = false;
};

} // namespace listCells
