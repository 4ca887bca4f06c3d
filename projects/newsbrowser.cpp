#include "projects/newsbrowser.h"

#include <QImage>

QVariant newsDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(name)
    // A null answer would make the document, and the picture drawing, read
    // the name as a local file: a transparent dot stands in.
    if (type == QTextDocument::ImageResource) {
        QImage dot(1, 1, QImage::Format_ARGB32);
        dot.fill(Qt::transparent);
        return dot;
    }
    return QVariant(QByteArray(""));
}

newsBrowser::newsBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new newsDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}
