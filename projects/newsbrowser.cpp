#include "projects/newsbrowser.h"

newsBrowser::newsBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant newsBrowser::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    // Empty but not null: the document reads a local file itself when its
    // loader returns nothing.
    return QVariant(QByteArray(""));
}
