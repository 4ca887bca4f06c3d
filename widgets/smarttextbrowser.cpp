/*
 * Takes both size hints once, at construction; a later change of uiPrefs::rowHeight does not reach
 * existing browsers.
 */
#include "widgets/smarttextbrowser.h"

#include "widgets/tworowsize.h"

SmartTextBrowser::SmartTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
    , hint(twoRowSize())
    , minimumHint(twoRowSize())
{
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize SmartTextBrowser::sizeHint() const
{
    return hint;
}

QSize SmartTextBrowser::minimumSizeHint() const
{
    return minimumHint;
}
