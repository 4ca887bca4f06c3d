/*
 * Edits one balance entry in a dialog whose field rows are rebuilt for each object chosen. A
 * change in the object box runs objChanged(), which deletes the old rows and makes combo boxes of
 * the new object's fitting fields, each item carrying its field id. setBalObj() therefore selects
 * the object first and only then restores the stored fields in the fresh boxes. save() reads the
 * ids back into the working copy, and either marks a missing choice and stays open or emits the
 * copy and closes. The row pointers are shared by these steps and may be null when no rows exist.
 */
#include "designer/forms/modalbalanceformobj.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlcolor.h"
#include "ui_modalbalanceformobj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QSpacerItem>
#include <QToolButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

// Makes the entry carrying `id` current; false when the box has none.
bool selectData(QComboBox *box, int id)
{
    // A null box counts as no match, so setBalObj() can try to restore rows that were not built.
    const int index = box ? box->findData(id) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

// Income and expense exclude each other: a choice in one empties and
// disables the other; the empty entry enables it again.
void excludeOther(QComboBox *changed, QComboBox *other, int idx)
{
    usefulFunctions::markInvalid(changed, false);
    if (!other)
        return;
    // Emptying the other box can send its own signal, which comes back here with the roles
    // swapped. Choosing income entry 2 while expense stands at 1 sets expense to 0; the nested
    // call enables income and goes no deeper, and then expense is disabled.
    if (idx > 0)
        other->setCurrentIndex(0);
    other->setEnabled(idx <= 0);
}

// Gives -1 for a null box, for a box without a current item and for an empty entry added without
// data, so callers have a single value for "nothing chosen".
int dataOf(const QComboBox *box)
{
    const QVariant data = box ? box->currentData() : QVariant();
    return data.isValid() ? data.toInt() : -1;
}

} // namespace

modalBalanceFormObj::modalBalanceFormObj(sdiObjects *pane, omFormBal *form, int editIdx)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), sdi(pane), form(form), editIdx(editIdx),
      ui(new Ui::modalBalanceFormObj)
{
    ui->setupUi(this);
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 2);

    ui->boxObject->addItem(QString(), -1);
    const int mainId = form ? form->objId : -1;
    // Offers only objects with at least one link field to the form's object, so every real entry
    // can fill the link field box.
    for (omObject *object : sdi ? sdi->objects : QList<omObject *>())
        if (!omObject::linkFieldsTo(object, mainId).isEmpty())
            ui->boxObject->addItem(object->fullName(), object->id);
    // The object can be picked for a new entry only. Disabling stops the user, not
    // setCurrentIndex(), so setBalObj() can still select the stored object.
    ui->boxObject->setEnabled(editIdx == -1);

    color = new ctrlColor(this, true);
    color->setObjectName(QStringLiteral("colorEditor"));
    color->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    ui->vl_Top->addWidget(color, 2, 1);

    setWindowTitle(trText(windowTitle()));
    for (QLabel *label : {ui->labelObject, ui->labelField, ui->labelColor})
        label->setText(trText(label->text()));
    for (QToolButton *button : {ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);

    // Measured after the captions are translated, as the translated text decides the width.
    alignCaptionColumns();

    // Connected after the box is filled: adding the first item already moves the current index
    // from -1 to 0, which would run objChanged() in the middle of construction.
    connect(ui->boxObject, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalBalanceFormObj::objChanged);
    connect(color, &ctrlColor::Color, this, &modalBalanceFormObj::objColorChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalBalanceFormObj::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalBalanceFormObj::~modalBalanceFormObj()
{
    delete ui;
}

void modalBalanceFormObj::clearRows()
{
    QLayout *grid = ui->gridLayout;
    // The items are gathered first because removing one shifts the indexes of the rest, and a loop
    // that removed as it counted would skip some.
    QSet<QLayoutItem *> items;
    for (int i = 0; i < grid->count(); ++i)
        items.insert(grid->itemAt(i));
    for (QLayoutItem *item : items) {
        // removeItem() only detaches the item, so the widget and the item are both deleted here,
        // the widget first because it is reached through the item. A spacer has no widget, and
        // deleting null does nothing.
        grid->removeItem(item);
        delete item->widget();
        delete item;
    }
    // The map holds bare pointers to boxes just deleted, so it is emptied here; the QPointer
    // members turn null on their own.
    extraBoxes.clear();
}

QLabel *modalBalanceFormObj::newRowLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QComboBox *modalBalanceFormObj::newFieldBox(const QString &name, int type)
{
    // Besides the type itself, a row accepts links, and string and number rows accept one further
    // type each. A number row thus lists FT_Number and FT_Calc fields, and links that lead to a
    // number.
    QList<int> accepted{type, Enums::FT_FieldLink};
    if (type == Enums::FT_String)
        accepted << Enums::FT_Composite;
    else if (type == Enums::FT_Number)
        accepted << Enums::FT_Calc;
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    // Entry 0 is empty and has no data. The index tests in excludeOther() and save() rely on it
    // being first.
    box->addItem(QString());
    MainHost *mainHost = host();
    for (omField *field : omObject::fieldsOfTypes(current, accepted)) {
        if (field->type == Enums::FT_FieldLink) {
            // A link is judged by the field at the end of its path. It is left out when there is
            // no host, no such field, or one whose type is not exactly `type`, so a link ending in
            // FT_Calc is not offered in a number row.
            const omField *shown = mainHost ? mainHost->fieldByPath(current, field) : nullptr;
            if (!shown || shown->type != type)
                continue;
        }
        box->addItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName(), field->id);
    }
    return box;
}

// The top rows and the field rows are two grids, one of them in the scroll
// area: their captions share one width, so that every box starts at one x.
void modalBalanceFormObj::alignCaptionColumns()
{
    int widest = 0;
    for (QGridLayout *grid : {ui->vl_Top, ui->gridLayout}) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            // A cell may be empty or hold the spacer, which has no widget; only labels count. With
            // widest captions of 80 and 95 in the two grids, both first columns become at least
            // 95.
            QLayoutItem *item = grid->itemAtPosition(row, 0);
            if (item && item->widget() && qobject_cast<QLabel *>(item->widget()))
                widest = qMax(widest, item->widget()->sizeHint().width());
        }
    }
    for (QGridLayout *grid : {ui->vl_Top, ui->gridLayout}) {
        grid->setColumnMinimumWidth(0, widest);
        grid->setColumnStretch(1, 1);
    }
}

void modalBalanceFormObj::addRow(int row, const QString &caption, QComboBox *box)
{
    ui->gridLayout->addWidget(newRowLabel(caption), row, 0);
    ui->gridLayout->addWidget(box, row, 1);
}

void modalBalanceFormObj::objChanged(int idx)
{
    usefulFunctions::markInvalid(ui->boxObject, false);
    // The old rows go before any early return, so no boxes of the previous object remain when the
    // empty entry is chosen.
    clearRows();
    ui->boxField->clear();
    current = nullptr;
    if (idx == -1 || !form)
        return;
    current = sdi ? sdi->objById(ui->boxObject->itemData(idx).toInt()) : nullptr;
    if (!current)
        return;
    // This box gets no empty entry, so the first link is chosen by default and save() does not
    // check it.
    for (omField *link : omObject::linkFieldsTo(current, form->objId))
        ui->boxField->addItem(QIcon(Str::fieldTypeIcon(Enums::FT_Object)), link->fullName(), link->id);

    // Counting up keeps the rows without gaps: the first extra column stands in row 3 with the
    // balance columns shown and in row 1 without them.
    int row = 0;
    boxDate = newFieldBox(QStringLiteral("boxDate"), Enums::FT_Date);
    connect(boxDate, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalBalanceFormObj::dateIndexChanged);
    addRow(row++, form->dateCaption, boxDate);
    if (form->balanceVisible) {
        boxIncome = newFieldBox(QStringLiteral("boxIncome"), Enums::FT_Number);
        connect(boxIncome, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &modalBalanceFormObj::incomeIndexChanged);
        addRow(row++, form->incomeCaption, boxIncome);
        boxExpense = newFieldBox(QStringLiteral("boxExpense"), Enums::FT_Number);
        connect(boxExpense, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &modalBalanceFormObj::expenseIndexChanged);
        addRow(row++, form->expenseCaption, boxExpense);
    }
    for (const omFormBalExtraField::Ptr &extra : form->extraFields) {
        QComboBox *box = newFieldBox(QStringLiteral("box_%1").arg(extra->id), extra->type);
        addRow(row++, extra->header, box);
        extraBoxes.insert(extra->id, box);
    }
    // The stretching spacer below the last row takes the spare height, so the rows stay together
    // at the top.
    ui->gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
    alignCaptionColumns();
    if (usefulFunctions *functions = usefulFunctions::instance()) {
        functions->guardWheel(ui->gridLayout);
        setStyleSheet(functions->styleSheet());
    }
}

void modalBalanceFormObj::dateIndexChanged(int)
{
    usefulFunctions::markInvalid(boxDate, false);
}

void modalBalanceFormObj::incomeIndexChanged(int idx)
{
    excludeOther(boxIncome, boxExpense, idx);
}

void modalBalanceFormObj::expenseIndexChanged(int idx)
{
    excludeOther(boxExpense, boxIncome, idx);
}

void modalBalanceFormObj::objColorChanged(QString name)
{
    colorText = name;
}

void modalBalanceFormObj::setBalObj(omFormBalObj *source)
{
    if (!source)
        return;
    balObj = *source;
    const int index = ui->boxObject->findData(balObj.objId);
    if (index < 0)
        return;
    // QComboBox signals only a real change of index. If the object is already current,
    // objChanged() is called directly, as the rows must be built before fields can be restored.
    if (ui->boxObject->currentIndex() == index)
        objChanged(index);
    else
        ui->boxObject->setCurrentIndex(index);
    color->setColorOrClear(QColor(balObj.colour));
    selectData(ui->boxField, balObj.linkFieldId);
    // Each stored choice is restored on its own: a date field that is gone
    // does not lose the income, expense and extra fields.
    selectData(boxDate, balObj.dateFieldId);
    if (balObj.incomeFieldId != -1)
        selectData(boxIncome, balObj.incomeFieldId);
    // Restored after income, and excludeOther() runs for both: if an entry holds both ids and both
    // are found, expense stays and income is emptied.
    if (balObj.expenseFieldId != -1)
        selectData(boxExpense, balObj.expenseFieldId);
    // A stored column that the form no longer has finds no box, and value() then gives null, which
    // selectData() ignores.
    for (auto pair = balObj.extraFieldMap.cbegin(); pair != balObj.extraFieldMap.cend(); ++pair)
        selectData(extraBoxes.value(pair.key()), pair.value());
}

void modalBalanceFormObj::save()
{
    const int objId = ui->boxObject->currentIndex() < 0 ? -1 : dataOf(ui->boxObject);
    if (objId == -1) {
        usefulFunctions::markInvalid(ui->boxObject, true);
        return;
    }
    // The date box is null as long as no rows have been built, so the pointer is tested before its
    // choice.
    if (!boxDate || dataOf(boxDate) == -1) {
        usefulFunctions::markInvalid(boxDate, true);
        return;
    }
    // False also when the rows do not exist, so the income and expense boxes are used below only
    // when both are there.
    const bool balanceShown = form && form->balanceVisible && boxIncome && boxExpense;
    if (balanceShown && boxIncome->currentIndex() <= 0 && boxExpense->currentIndex() <= 0) {
        usefulFunctions::markInvalid(boxIncome, true);
        usefulFunctions::markInvalid(boxExpense, true);
        return;
    }
    balObj.objId = objId;
    balObj.colour = colorText;
    balObj.linkFieldId = dataOf(ui->boxField);
    balObj.dateFieldId = dataOf(boxDate);
    // Without the balance columns the stored income and expense stay.
    if (balanceShown) {
        balObj.incomeFieldId = boxIncome->currentIndex() >= 1 ? dataOf(boxIncome) : -1;
        balObj.expenseFieldId = boxExpense->currentIndex() >= 1 ? dataOf(boxExpense) : -1;
    }
    // Rebuilt from the present boxes, so a column left empty has no key at all: with boxes 1 and 2
    // and only 1 chosen, the map holds just key 1.
    balObj.extraFieldMap.clear();
    for (auto box = extraBoxes.cbegin(); box != extraBoxes.cend(); ++box)
        if (dataOf(box.value()) != -1)
            balObj.extraFieldMap.insert(box.key(), dataOf(box.value()));
    emit SaveBalObj(&balObj, editIdx);
    accept();
}
