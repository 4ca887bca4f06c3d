/*
 * Edits a group field's name, colour and three conditions. The colour control and the condition
 * editors are built in code and placed into the grid of the generated form. setField fills them
 * with loading switched on, and each change slot writes one value back unless loading is set or
 * the field is not a group field.
 */
#include "designer/fields/pagegroup.h"

#include "core/trtext.h"
#include "designer/fields/pagesupport.h"
#include "model/fields/omgroupfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "ui_pagegroup.h"
#include "widgets/smartplaintextedit.h"

pageGroup::pageGroup(QWidget *parent) : pageField(31, parent), ui(new Ui::pageGroup)
{
    ui->setupUi(this);
    colorControl = new ctrlColor(this, true);
    colorControl->setObjectName(QStringLiteral("ctrlGroupColor"));
    colorControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The colour control takes row 1 of column 1; the condition editors follow in rows 3 to 5 of
    // the same column.
    ui->gridGroup->addWidget(colorControl, 1, 1);

    const QString always = trText(QStringLiteral("if there is no condition, the background is always applied"));
    const QString terms = trText(QStringLiteral("[Field]=Value, [Field]=Value, ..."));
    backgroundEdit = addConditionEdit("editGroupBackground", 3, always);
    // A placeholder disappears once text is entered, so the same hint is also given as a tooltip.
    backgroundEdit->setToolTip(always);
    blockEdit = addConditionEdit("editGroupBlock", 4, terms);
    hideEdit = addConditionEdit("editGroupHide", 5, terms);
    translateForm();

    connect(ui->editGroupName, &QLineEdit::textEdited, this, &pageGroup::fieldNameEdited);
    connect(colorControl, &ctrlColor::Color, this, &pageGroup::groupColorChanged);
    connect(backgroundEdit, &QPlainTextEdit::textChanged, this, &pageGroup::groupConditionBgChanged);
    connect(blockEdit, &QPlainTextEdit::textChanged, this, &pageGroup::groupConditionBlockChanged);
    connect(hideEdit, &QPlainTextEdit::textChanged, this, &pageGroup::groupConditionHideChanged);
    for (SmartPlainTextEdit *edit : {backgroundEdit, blockEdit, hideEdit}) {
        // Qt emits customContextMenuRequested under this policy only; otherwise the editor would
        // open its standard menu.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &pageGroup::textContextMenu);
    }

    alignLabels(ui->ivl_Group);
}

pageGroup::~pageGroup()
{
    delete ui;
}

SmartPlainTextEdit *pageGroup::addConditionEdit(const char *name, int row, const QString &placeholder)
{
    auto *edit = new SmartPlainTextEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    ui->gridGroup->addWidget(edit, row, 1);
    return edit;
}

void pageGroup::translateForm()
{
    for (QLabel *label : {ui->labelGroupName, ui->labelGroupBackground, ui->labelGroupCondition, ui->labelGroupBg,
                          ui->labelGroupBlock, ui->labelGroupHide})
        label->setText(trText(label->text()));
}

omGroupField *pageGroup::group() const
{
    // Gives null for no field as well as for a field of another class, so callers test the result
    // before using it.
    return dynamic_cast<omGroupField *>(field);
}

void pageGroup::setField(omField *field)
{
    this->field = field;
    ui->editGroupName->setText(field->name);
    ui->editGroupName->setFocus();
    omGroupField *g = group();
    // The editors emit textChanged on setPlainText too. Without the flag, merely showing a field
    // would write its conditions back trimmed.
    loading = true;
    // Without a group field the colour is built from a null string, which makes an invalid QColor.
    colorControl->setColorOrClear(QColor(g ? g->color : QString()));
    backgroundEdit->setPlainText(g ? g->backgroundCondition : QString());
    blockEdit->setPlainText(g ? g->blockCondition : QString());
    hideEdit->setPlainText(g ? g->hideCondition : QString());
    loading = false;
}

void pageGroup::groupColorChanged(QString color)
{
    if (loading || !group())
        return;
    group()->color = color;
}

void pageGroup::groupConditionBgChanged()
{
    if (loading || !group())
        return;
    // Trimming affects the stored text, not the editor: " [A]=1 " is stored as "[A]=1", and line
    // breaks between terms are kept.
    group()->backgroundCondition = backgroundEdit->toPlainText().trimmed();
}

void pageGroup::groupConditionBlockChanged()
{
    if (loading || !group())
        return;
    group()->blockCondition = blockEdit->toPlainText().trimmed();
}

void pageGroup::groupConditionHideChanged()
{
    if (loading || !group())
        return;
    group()->hideCondition = hideEdit->toPlainText().trimmed();
}

// The menu acts on the editor that asked for it, which need not be the one
// with the keyboard focus.
void pageGroup::textContextMenu(QPoint pos)
{
    // A direct call has no sender, so the cast gives null, matches none of the editors and ends
    // here. The position is relative to the editor that sent the signal.
    auto *editor = qobject_cast<SmartPlainTextEdit *>(sender());
    if (editor != backgroundEdit && editor != blockEdit && editor != hideEdit)
        return;
    openBasicMenu(this, editor, pos);
}
