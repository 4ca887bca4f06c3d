/*
 * Shows the source field, the encoding and the result field of a URL-encoding operation; the
 * encoding is the one value that has to be cut out of raw bytes first.
 */
#include "designer/operations/pagemacrourlencode.h"

#include "designer/operations/pagemacrofill.h"
#include "model/operations/omoperationurlencode.h"
#include "ui_pagemacrourlencode.h"

pageMacroUrlEncode::pageMacroUrlEncode(QWidget *parent) : QWidget(parent), ui(new Ui::pageMacroUrlEncode)
{
    ui->setupUi(this);
    pageMacroFill::translateCaptions(this);
}

pageMacroUrlEncode::~pageMacroUrlEncode()
{
    delete ui;
}

void pageMacroUrlEncode::setOperation(const omOperationUrlEncode *operation, const omObject *object,
                                      const omForm *form)
{
    if (!pageMacroFill::showCommonRows(this, operation, object, form))
        return;
    ui->lineFieldSource->setText(pageMacroFill::fieldName(object, operation->sourceFieldId));
    // Stored as bytes: the name ends at the first zero byte.
    const QByteArray &encoding = operation->encoding;
    // indexOf gives -1 when there is no zero byte, and the whole array is then the name. For
    // "cp1251" followed by two zero bytes it gives 6, and left(6) keeps just the name.
    const int end = encoding.indexOf('\0');
    ui->lineEncoding->setText(QString::fromUtf8(end < 0 ? encoding : encoding.left(end)));
    ui->lineFieldResult->setText(pageMacroFill::fieldName(object, operation->resultFieldId));
}
