/*
 * Gives the virtual list operations neutral defaults, so a kind overrides only what it supports.
 * Without overrides a list reports itself empty, has no page window, sort order or row text, and
 * ignores hints, fills and arriving files.
 */
#include "runtime/sublists/avsublist.h"

avSublist::avSublist(QWidget *parent, int kind) : QWidget(parent), kind(kind)
{
}

avSublist::~avSublist() = default;

void avSublist::showHint(int code, QString text)
{
    Q_UNUSED(code)
    Q_UNUSED(text)
}

void avSublist::fillList(QString section, int recIdToSelect)
{
    Q_UNUSED(section)
    Q_UNUSED(recIdToSelect)
}

bool avSublist::isEmpty()
{
    return true;
}

void avSublist::clearList()
{
}

void avSublist::setButtonsEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

QString avSublist::currentRowText()
{
    return QString();
}

QString avSublist::pageWindow()
{
    return QString();
}

QString avSublist::sortOrder()
{
    return QString();
}

void avSublist::fillFiles()
{
}

void avSublist::openFileReady()
{
}
