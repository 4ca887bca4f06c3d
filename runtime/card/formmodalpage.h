#pragma once

#include <QList>
#include <QWidget>

class QLayoutItem;
class QBoxLayout;
namespace Ui {
class formModalPage;
}

// One page of field rows on a record card or a detail card. Rows are widgets
// with a horizontal layout of field containers ("FieldWidget_<field id>"),
// each holding a caption label and an editor; spacers may sit between rows.
class formModalPage : public QWidget
{
    Q_OBJECT
public:
    explicit formModalPage(QWidget *parent = nullptr);
    ~formModalPage() override;

    void addWidget(QWidget *row);
    void addItem(QLayoutItem *item);
    // A stretch after the row's items: none (factor 0) when the row holds a
    // label (type 20), else factor 1.
    void addLastRowStretch(const QList<int> &fieldTypes);
    void addRowStretch(int row, const QList<int> &fieldTypes);
    // One flag per item of the last row; a list of another length changes
    // nothing. Without any flag set the last item takes the stretch.
    void setLastRowStretches(const QList<bool> &stretched);
    // Closes the last row, one type and wide flag per item: its wide items
    // take the row's free width; a row without any gets a trailing stretch.
    void finishLastRow(const QList<int> &fieldTypes, const QList<bool> &wide);
    void setSpacerRowsExpanding(bool expanding);
    // Drops the stretches of a row after its first position; widgets stay.
    void clearRow(int row);

    // The control named "<prefix>_<key>" inside the container "<prefix>_<key>";
    // null when none.
    QWidget *findControl(const QString &key) const;
    // The first field container of the field; null when none.
    QWidget *controlByFieldId(int fieldId) const;

    // Folds a widget away (no size, tool tip kept aside, children hidden)
    // without removing it, or unfolds it.
    static void setCollapsed(QWidget *widget, bool collapsed);

    // The text after the first "_" of an object name; empty without one.
    static QString nameKey(const QString &objectName);

    Ui::formModalPage *ui;

private:
    QBoxLayout *rowLayout(int row) const;
    QBoxLayout *lastRowLayout() const;
};
