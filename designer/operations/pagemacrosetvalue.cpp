/*
 * Shows one set-value operation, with its four free texts in editors that are created in code and
 * placed into the form's grid. The constructor appends the editors in a fixed order and
 * setOperation pairs them with the texts by index, so the two lists have to change together.
 */
#include "designer/operations/pagemacrosetvalue.h"

#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationsetvalue.h"
#include "ui_pagemacrosetvalue.h"
#include "widgets/smartplaintextedit.h"

#include <QStringList>
#include <utility>

pageMacroSetValue::pageMacroSetValue(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroSetValue)
{
    ui->setupUi(this);
    // Column 1 of these rows is left free in the form for the editors.
    const std::pair<int, const char *> rows[] = {
        {6, "editValue"}, {7, "editCondition"}, {9, "editMessageSuccess"}, {10, "editMessageFail"}};
    for (const auto &row : rows) {
        auto *editor = new SmartPlainTextEdit(this);
        editor->setObjectName(QLatin1String(row.second));
        editor->setReadOnly(true);
        ui->gridLayout->addWidget(editor, row.first, 1);
        editors << editor;
    }
    pageMacroFill::translateCaptions(this);
    connect(ui->goto_ObjForm, &QPushButton::clicked, this, &pageMacroSetValue::gotoObjFormClicked);
}

pageMacroSetValue::~pageMacroSetValue()
{
    delete ui;
}

void pageMacroSetValue::setOperation(const omOperationSetValue *operation, const omObject *object, const omForm *form)
{
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    ui->lineSourceField->setText(pageMacroFill::fieldName(object, operation->fieldId));
    // Same order as the rows in the constructor: index 0 goes to editValue, index 3 to
    // editMessageFail. The loop runs over the editors, so a fifth editor without a fifth text
    // would read past the end of this list.
    const QStringList texts{operation->value, operation->condition, operation->messageOk, operation->messageFail};
    for (int i = 0; i < editors.size(); ++i)
        editors.at(i)->setPlainText(texts.at(i));
}
