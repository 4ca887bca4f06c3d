/*
 * Edits a file field using nothing but settings that other field kinds share. setField copies the
 * field's values into the form, and the buttons are wired directly to slots of pageField, which
 * take the changes from there. No loading guard is used, since clicked and textEdited do not fire
 * when code sets a button or a text.
 */
#include "designer/fields/pagefile.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "model/fields/omfield.h"
#include "ui_pagefile.h"

#include <QRegularExpressionValidator>

pageFile::pageFile(QWidget *parent) : pageField(22, parent), ui(new Ui::pageFile)
{
    ui->setupUi(this);
    // The validator belongs to the line edit and is destroyed with it. It restricts typing and
    // leaves a prefix set by setField untouched.
    ui->editFilePrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editFilePrefix));
    translateForm();

    connect(ui->editFileName, &QLineEdit::textEdited, this, &pageFile::fieldNameEdited);
    // The prefix has two connections: textChanged reports changes by setField too, textEdited just
    // the user's typing.
    connect(ui->editFilePrefix, &QLineEdit::textChanged, this, &pageFile::prefixChanged);
    connect(ui->editFilePrefix, &QLineEdit::textEdited, this, &pageFile::prefixEdited);
    connect(ui->radio_FileDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_FileDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_FileTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_FileTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_FileTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_FileTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_FileTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_FileTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_FileTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_FileTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_FileNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_FileNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->radio_FileFilterNo, &QPushButton::clicked, this, &pageField::FieldSetNoFilter);
    connect(ui->radio_FileFilterBelow, &QPushButton::clicked, this, &pageField::FieldSetFilterBelow);
    connect(ui->radio_FileFilterOnTab, &QPushButton::clicked, this, &pageField::FieldSetFilterOnTab);

    alignLabels(ui->ivl_File);
}

pageFile::~pageFile()
{
    // Frees the form struct alone; the widgets are children of the page and go with it.
    delete ui;
}

void pageFile::translateForm()
{
    // Runs before alignLabels in the constructor, so the labels already carry their translated
    // text when they are aligned.
    for (QLabel *label : {ui->labelFileName, ui->labelFileDisplay, ui->labelFileTab, ui->labelFileNewLine,
                          ui->labelFileFilter, ui->labelFileInFilter})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_FileDisplayList, ui->radio_FileDisplayTab, ui->radio_FileNewLineYes,
                                ui->radio_FileNewLineNo, ui->radio_FileFilterNo, ui->radio_FileFilterBelow,
                                ui->radio_FileFilterOnTab})
        button->setText(trText(button->text()));
}

void pageFile::setField(omField *field, const QStringList &tabNames)
{
    // Set first, because filling the prefix below can call prefixChanged, which should not meet
    // the previously shown field.
    this->field = field;
    ui->editFileName->setText(field->name);
    ui->editFileName->setFocus();
    ui->editFilePrefix->setText(field->prefix);

    // The list runs from tab 1 to tab 8 and is used twice, for the checked tab and for the
    // tooltips, so its order has to match the order of tabNames.
    const QList<QPushButton *> tabs{ui->radio_FileTab1, ui->radio_FileTab2, ui->radio_FileTab3,
                                    ui->radio_FileTab4, ui->radio_FileTab5, ui->radio_FileTab6,
                                    ui->radio_FileTab7, ui->radio_FileTab8};
    pageBoxes::showCommonRows(field, ui->radio_FileDisplayList, ui->radio_FileDisplayTab, tabs, ui->radio_FileNewLineYes,
                              ui->radio_FileNewLineNo);

    // The filter codes are 0, 1 and 3. With 3, the third button is checked; a value of 2 matches
    // none of them.
    ui->radio_FileFilterNo->setChecked(field->filter == 0);
    ui->radio_FileFilterBelow->setChecked(field->filter == 1);
    ui->radio_FileFilterOnTab->setChecked(field->filter == 3);

    // Repeated on each load, so the tooltips follow the tab titles passed for the current field.
    pageTools::setTabTooltips(tabs, tabNames);
}

void pageFile::prefixEdited(QString prefix)
{
    // Sends this page's name box with the prefix, as the form is private to the page.
    emit PrefixEdited(ui->editFileName, prefix);
}
