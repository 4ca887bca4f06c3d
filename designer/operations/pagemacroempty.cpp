/*
 * Sets up its form and frees it; no operation is passed in.
 */
#include "designer/operations/pagemacroempty.h"

#include "ui_pagemacroempty.h"

pageMacroEmpty::pageMacroEmpty(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroEmpty)
{
    ui->setupUi(this);
}

pageMacroEmpty::~pageMacroEmpty()
{
    delete ui;
}
