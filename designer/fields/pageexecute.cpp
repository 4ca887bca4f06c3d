/*
 * Shows an execute field in the designer and stores the console choice, the line count and the
 * chaining mode in it. setField loads the field with the loading flag raised, and the slots that
 * write to the field test that flag, so filling the widgets changes nothing. Name and group are
 * handled by base class slots, tab and line buttons by base class signals. As on other pages with
 * a group list, setGroupFields has to run before setField.
 */
#include "designer/fields/pageexecute.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "model/fields/omexecfield.h"
#include "ui_pageexecute.h"

#include <QRegularExpressionValidator>

pageExecute::pageExecute(QWidget *parent) : pageField(28, parent), ui(new Ui::pageExecute)
{
    ui->setupUi(this);
    ui->editExecutePrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editExecutePrefix));
    setupCombos(ui->ivl_Execute);
    // The number beside each text is what the field stores as its mode; the entries can be
    // reordered or translated without changing stored modes. They are added before the connections
    // are made, so filling the box does not run execModeChanged.
    ui->boxExecuteMode->addItem(trText(QStringLiteral("all")), 0);
    ui->boxExecuteMode->addItem(trText(QStringLiteral("previous succeeded")), 1);
    ui->boxExecuteMode->addItem(trText(QStringLiteral("previous failed")), 2);
    translateForm();
    alignLabels(ui->ivl_Execute);

    connect(ui->editExecuteName, &QLineEdit::textEdited, this, &pageExecute::fieldNameEdited);
    connect(ui->editExecutePrefix, &QLineEdit::textChanged, this, &pageExecute::prefixChanged);
    connect(ui->editExecutePrefix, &QLineEdit::textEdited, this, &pageExecute::prefixEdited);
    connect(ui->radio_ExecuteTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_ExecuteTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_ExecuteTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_ExecuteTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_ExecuteTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_ExecuteTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_ExecuteTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_ExecuteTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_ExecuteNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_ExecuteNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->boxExecuteGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageExecute::fieldGroupChanged);
    connect(ui->radio_ExecuteConsoleVisible, &QPushButton::clicked, this, &pageExecute::execSetConsoleShow);
    connect(ui->radio_ExecuteConsoleHide, &QPushButton::clicked, this, &pageExecute::execSetConsoleHide);
    connect(ui->spinExecuteLineCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &pageExecute::execLineCountChanged);
    connect(ui->boxExecuteMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageExecute::execModeChanged);
}

pageExecute::~pageExecute()
{
    delete ui;
}

void pageExecute::translateForm()
{
    for (QLabel *label : {ui->labelExecuteName, ui->labelExecuteTab, ui->labelExecuteNewLine, ui->labelExecuteMode,
                          ui->labelExecuteConsole, ui->labelExecuteLineCount, ui->labelExecuteLineCountComment,
                          ui->labelExecuteGroupHeader, ui->labelExecuteGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_ExecuteNewLineYes, ui->radio_ExecuteNewLineNo,
                                ui->radio_ExecuteConsoleVisible, ui->radio_ExecuteConsoleHide})
        button->setText(trText(button->text()));
}

omExecField *pageExecute::exec() const
{
    // Gives null for a missing field as well as for one of another class; the slots rely on this
    // to do nothing then.
    return dynamic_cast<omExecField *>(field);
}

void pageExecute::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Execute, ui->boxExecuteGroup);
}

void pageExecute::setField(omField *field, const QStringList &)
{
    // The parameter hides the member of the same name, and exec() reads the member, so this
    // assignment comes first.
    this->field = field;
    ui->editExecuteName->setText(field->name);
    ui->editExecuteName->setFocus();
    ui->editExecutePrefix->setText(field->prefix);
    const QList<QPushButton *> tabs{ui->radio_ExecuteTab1, ui->radio_ExecuteTab2, ui->radio_ExecuteTab3,
                                    ui->radio_ExecuteTab4, ui->radio_ExecuteTab5, ui->radio_ExecuteTab6,
                                    ui->radio_ExecuteTab7, ui->radio_ExecuteTab8};
    // This page has no display buttons, hence the two null pointers.
    pageBoxes::showCommonRows(field, nullptr, nullptr, tabs, ui->radio_ExecuteNewLineYes,
                              ui->radio_ExecuteNewLineNo);

    loading = true;
    if (omExecField *e = exec()) {
        if (e->showConsole)
            ui->radio_ExecuteConsoleVisible->setChecked(true);
        else
            ui->radio_ExecuteConsoleHide->setChecked(true);
        // setValue emits valueChanged. If the spin box limits the count to its range, the loading
        // flag keeps the limited number out of the field.
        ui->spinExecuteLineCount->setValue(e->lineCount);
        // Searches by stored mode, not by position. For a mode that no entry carries findData
        // gives -1, and the selection is left alone.
        const int item = ui->boxExecuteMode->findData(e->mode);
        if (item >= 0)
            ui->boxExecuteMode->setCurrentIndex(item);
    }
    // Stays inside the loading section because it moves the combo index and so triggers
    // fieldGroupChanged.
    selectGroup(ui->boxExecuteGroup);
    loading = false;
}

void pageExecute::prefixEdited(QString prefix)
{
    // The page does not store the prefix itself; it hands the typed prefix on together with the
    // name box it belongs to.
    emit PrefixEdited(ui->editExecuteName, prefix);
}

void pageExecute::execSetConsoleShow()
{
    if (!loading && exec())
        exec()->showConsole = true;
}

void pageExecute::execSetConsoleHide()
{
    if (!loading && exec())
        exec()->showConsole = false;
}

void pageExecute::execLineCountChanged(int count)
{
    if (!loading && exec())
        exec()->lineCount = count;
}

void pageExecute::execModeChanged(int idx)
{
    // An index of -1 means no selection and leaves the mode as it is. Otherwise the entry's data
    // is stored: choosing "previous failed" stores 2.
    if (!loading && exec() && idx >= 0)
        exec()->mode = ui->boxExecuteMode->itemData(idx).toInt();
}
