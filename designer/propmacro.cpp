/*
 * Shows an operation's full name in a label. Clearing is the same as setting null, which empties
 * the text; the operation is kept as a plain pointer and is not deleted here.
 */
#include "designer/propmacro.h"

#include "model/operations/omoperation.h"

#include <QLabel>
#include <QVBoxLayout>

propMacro::propMacro(QWidget *parent) : QWidget(parent), title(new QLabel(this))
{
    title->setObjectName(QStringLiteral("label_MacroName"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    // The stretch takes the spare height and so keeps the label at the top.
    layout->addStretch(1);
}

void propMacro::setOperation(omOperation *operation)
{
    shown = operation;
    title->setText(operation ? operation->fullName() : QString());
}

void propMacro::clearOperation()
{
    setOperation(nullptr);
}
