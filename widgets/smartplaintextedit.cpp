/*
 * Takes both size hints once, at construction, so a later change of uiPrefs::rowHeight leaves
 * existing editors as they were.
 */
#include "widgets/smartplaintextedit.h"

#include "widgets/tworowsize.h"

SmartPlainTextEdit::SmartPlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , hint(twoRowSize())
    , minimumHint(twoRowSize())
{
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize SmartPlainTextEdit::sizeHint() const
{
    return hint;
}

QSize SmartPlainTextEdit::minimumSizeHint() const
{
    return minimumHint;
}
