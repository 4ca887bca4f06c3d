/*
 * Edits an omOperationSetValue: a target field, the value for it, a condition and two messages.
 * The four text editors are made in code and added to the form's grid. The condition controls the
 * messages twice: conditionChanged locks or unlocks them during typing, and writeOwn empties them
 * when no condition remains after trimming.
 */
#include "designer/operations/modalmacrosetvalue.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/operations/omoperationsetvalue.h"
#include "ui_modalmacrosetvalue.h"
#include "widgets/smartplaintextedit.h"

modalMacroSetValue::modalMacroSetValue(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationSetValue), ui(new Ui::modalMacroSetValue)
{
    ui->setupUi(this);
    // The editors are made before buildFrame is called, so an override run from there finds them
    // set. Their parent widget owns them, which is why the destructor frees only ui.
    valueEdit = new SmartPlainTextEdit(ui->scrollAreaWidgetContents);
    valueEdit->setObjectName(QStringLiteral("valueEdit"));
    valueEdit->setPlaceholderText(trText(QStringLiteral("const/[field], [~today] is allowed for the date field")));
    conditionEdit = new SmartPlainTextEdit(ui->scrollAreaWidgetContents);
    conditionEdit->setObjectName(QStringLiteral("conditionEdit"));
    successMessageEdit = new SmartPlainTextEdit(ui->scrollAreaWidgetContents);
    successMessageEdit->setObjectName(QStringLiteral("successMessageEdit"));
    failMessageEdit = new SmartPlainTextEdit(ui->scrollAreaWidgetContents);
    failMessageEdit->setObjectName(QStringLiteral("failMessageEdit"));
    // Both messages start locked to match the empty condition; conditionChanged unlocks them.
    for (SmartPlainTextEdit *message : {successMessageEdit, failMessageEdit})
        message->setReadOnly(true);
    ui->gridLayout->addWidget(valueEdit, 6, 1);
    ui->gridLayout->addWidget(conditionEdit, 7, 1);
    ui->gridLayout->addWidget(successMessageEdit, 9, 1);
    ui->gridLayout->addWidget(failMessageEdit, 10, 1);
    const QList<int> modes{1, 4, 5};
    buildFrame(widgetsOf(ui), modes, true);
    ui->boxField->setIconSize(QSize(iconSide(), iconSide()));
}

modalMacroSetValue::~modalMacroSetValue()
{
    delete ui;
}

omOperation *modalMacroSetValue::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationSetValue>(source, copying);
}

void modalMacroSetValue::objectChosen(const omObject *object)
{
    fillFieldBox(ui->boxField, object,
                 {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Time, Enums::FT_Radio,
                  Enums::FT_Object},
                 true, true);
}

void modalMacroSetValue::connectOwn()
{
    // textChanged fires for setPlainText as well as for typing, so once this connection exists a
    // condition filled in by loadOwn unlocks the messages too.
    connect(conditionEdit, &SmartPlainTextEdit::textChanged, this, &modalMacroSetValue::conditionChanged);
}

void modalMacroSetValue::conditionChanged()
{
    // Blanks count as a condition while typing; Save drops them.
    const bool none = conditionEdit->toPlainText().isEmpty();
    successMessageEdit->setReadOnly(none);
    failMessageEdit->setReadOnly(none);
    // Qt does not re-evaluate style rules that select on a property such as readOnly when that
    // property changes; setting the sheet again makes it do so.
    if (usefulFunctions *functions = usefulFunctions::instance())
        setStyleSheet(functions->styleSheet());
}

void modalMacroSetValue::loadOwn()
{
    const auto *macro = working<omOperationSetValue>();
    selectId(ui->boxField, macro->fieldId);
    valueEdit->setPlainText(macro->value);
    conditionEdit->setPlainText(macro->condition);
    // Read-only stops typing, not setPlainText, so the messages load whether or not they are
    // locked.
    successMessageEdit->setPlainText(macro->messageOk);
    failMessageEdit->setPlainText(macro->messageFail);
}

void modalMacroSetValue::writeOwn()
{
    auto *macro = working<omOperationSetValue>();
    macro->runMode = currentId(ui->boxExecution);
    macro->fieldId = currentId(ui->boxField);
    macro->value = valueEdit->toPlainText().trimmed();
    macro->condition = conditionEdit->toPlainText().trimmed();
    // Tested on the trimmed text, unlike in conditionChanged: a condition of two blanks leaves the
    // messages open for typing, yet it becomes empty here and both messages are stored empty.
    const bool withCondition = !macro->condition.isEmpty();
    macro->messageOk = withCondition ? successMessageEdit->toPlainText().trimmed() : QString();
    macro->messageFail = withCondition ? failMessageEdit->toPlainText().trimmed() : QString();
}
