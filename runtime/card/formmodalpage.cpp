/*
 * Keeps a record card's rows in one vertical layout, where a row number is an index that counts
 * spacers as well as row widgets. Rows are appended first; the stretch methods then divide the
 * width of a row already in place. Searches walk the same layout and recognise containers by the
 * text after the underscore in their object names, so renaming a widget changes what they find.
 * Changes aimed at a row that is missing or has no box layout do nothing.
 */
#include "runtime/card/formmodalpage.h"

#include "core/enums.h"
#include "ui_formmodalpage.h"

#include <QBoxLayout>
#include <QSpacerItem>

namespace {
const int openSize = 16777215;

bool isSeparatorRow(const QString &name)
{
    return name == QLatin1String("sep") || name == QLatin1String("sep_bold") || name == QLatin1String("label");
}

int stretchFor(const QList<int> &fieldTypes)
{
    return fieldTypes.contains(Enums::FT_Label) ? 0 : 1;
}
} // namespace

formModalPage::formModalPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::formModalPage)
{
    ui->setupUi(this);
}

formModalPage::~formModalPage()
{
    // The generated object is no QWidget child, so Qt's parent ownership does not free it.
    delete ui;
}

QString formModalPage::nameKey(const QString &objectName)
{
    // Only the first underscore splits: "a_b_c" gives "b_c".
    const int at = objectName.indexOf(QLatin1Char('_'));
    return at < 0 ? QString() : objectName.mid(at + 1);
}

void formModalPage::addWidget(QWidget *row)
{
    ui->verticalLayout->addWidget(row);
}

void formModalPage::addItem(QLayoutItem *item)
{
    ui->verticalLayout->addItem(item);
}

QBoxLayout *formModalPage::rowLayout(int row) const
{
    QLayoutItem *item = ui->verticalLayout->itemAt(row);
    // An index out of range gives no item and a spacer gives no widget; both end as null.
    QWidget *widget = item ? item->widget() : nullptr;
    return widget ? qobject_cast<QBoxLayout *>(widget->layout()) : nullptr;
}

// The layout of the last row widget; spacers after it do not count as rows.
QBoxLayout *formModalPage::lastRowLayout() const
{
    // The search stops at the last widget even when its layout is no box layout, so an earlier row
    // is never changed in its place.
    for (int i = ui->verticalLayout->count() - 1; i >= 0; --i)
        if (ui->verticalLayout->itemAt(i)->widget())
            return rowLayout(i);
    return nullptr;
}

void formModalPage::addLastRowStretch(const QList<int> &fieldTypes)
{
    if (QBoxLayout *layout = lastRowLayout())
        layout->addStretch(stretchFor(fieldTypes));
}

void formModalPage::addRowStretch(int row, const QList<int> &fieldTypes)
{
    if (QBoxLayout *layout = rowLayout(row))
        layout->addStretch(stretchFor(fieldTypes));
}

void formModalPage::setLastRowStretches(const QList<bool> &stretched)
{
    QBoxLayout *layout = lastRowLayout();
    // The count includes stretches added earlier, so a row that already has a trailing stretch no
    // longer matches its flags.
    if (!layout || layout->count() != stretched.size() || stretched.isEmpty())
        return;
    for (int i = 0; i < stretched.size(); ++i)
        layout->setStretch(i, stretched.at(i) ? 1 : 0);
    if (!stretched.contains(true))
        layout->setStretch(stretched.size() - 1, 1);
}

void formModalPage::finishLastRow(const QList<int> &fieldTypes, const QList<bool> &wide)
{
    // With three items and no wide flag, the added stretch makes four layout items against three
    // flags, so the call below changes nothing and the stretch keeps the free width.
    if (!wide.contains(true))
        addLastRowStretch(fieldTypes);
    setLastRowStretches(wide);
}

void formModalPage::setSpacerRowsExpanding(bool expanding)
{
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        QSpacerItem *spacer = ui->verticalLayout->itemAt(i)->spacerItem();
        if (!spacer)
            continue;
        const int width = spacer->sizeHint().width();
        const QSizePolicy::Policy horizontal = spacer->sizePolicy().horizontalPolicy();
        if (expanding)
            spacer->changeSize(width, 20, horizontal, QSizePolicy::Expanding);
        else
            spacer->changeSize(width, 0, horizontal, QSizePolicy::Minimum);
    }
    // Changing a spacer's size does not tell its layout, which would go on using cached sizes.
    ui->verticalLayout->invalidate();
}

void formModalPage::clearRow(int row)
{
    QBoxLayout *layout = rowLayout(row);
    if (!layout)
        return;
    // Runs backwards because each removal shifts the later items down. takeAt hands over
    // ownership, hence the delete.
    for (int i = layout->count() - 1; i >= 1; --i)
        if (layout->itemAt(i)->spacerItem())
            delete layout->takeAt(i);
}

QWidget *formModalPage::findControl(const QString &key) const
{
    for (int r = 0; r < ui->verticalLayout->count(); ++r) {
        QWidget *row = ui->verticalLayout->itemAt(r)->widget();
        if (!row || isSeparatorRow(row->objectName()) || !row->layout())
            continue;
        QLayout *items = row->layout();
        for (int i = 0; i < items->count(); ++i) {
            QWidget *container = items->itemAt(i)->widget();
            if (!container || nameKey(container->objectName()) != key)
                continue;
            // The search goes through nested children too; a container without a match lets the
            // loop go on to the next one.
            const QList<QWidget *> inside = container->findChildren<QWidget *>();
            for (QWidget *control : inside)
                if (nameKey(control->objectName()) == key)
                    return control;
        }
    }
    return nullptr;
}

QWidget *formModalPage::controlByFieldId(int fieldId) const
{
    for (int r = 0; r < ui->verticalLayout->count(); ++r) {
        QWidget *row = ui->verticalLayout->itemAt(r)->widget();
        if (!row || !row->layout())
            continue;
        QLayout *items = row->layout();
        for (int i = 0; i < items->count(); ++i) {
            QWidget *container = items->itemAt(i)->widget();
            if (!container || !container->layout())
                continue;
            bool ok = false;
            // A failed conversion yields 0, so without the ok check a container with no numeric
            // key would pass for field 0.
            const int id = nameKey(container->objectName()).toInt(&ok, 10);
            if (ok && id == fieldId)
                return container;
        }
    }
    return nullptr;
}

void formModalPage::setCollapsed(QWidget *widget, bool collapsed)
{
    if (!widget)
        return;
    widget->setMaximumWidth(collapsed ? 0 : openSize);
    widget->setMaximumHeight(collapsed ? 0 : openSize);
    // Folding a folded widget again keeps the tool tip put aside the first time.
    if (collapsed) {
        // The accessible description is the store for the tool tip, so other code must not use it
        // on these widgets.
        if (!widget->toolTip().isEmpty()) {
            widget->setAccessibleDescription(widget->toolTip());
            widget->setToolTip(QString());
        }
    } else if (!widget->accessibleDescription().isEmpty()) {
        widget->setToolTip(widget->accessibleDescription());
        widget->setAccessibleDescription(QString());
    }
    QLayout *layout = widget->layout();
    if (!layout)
        return;
    if (collapsed)
        layout->setContentsMargins(1, 0, 1, 0);
    else
        layout->setContentsMargins(1, 1, 1, 1);
    // Unfolding shows every direct child widget, including one hidden separately before.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *child = layout->itemAt(i)->widget())
            child->setVisible(!collapsed);
}
