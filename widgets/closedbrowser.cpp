/*
 * Fills the pictures of a document from a folder and shows it in a browser that leaves link clicks
 * to its owner. addFolderPictures takes the names found by imageNames, cuts each down to its file
 * name and registers the loaded image as a resource. A resource that was not registered ends up in
 * loadResource, which answers without looking at the name.
 */
#include "widgets/closedbrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>

QStringList closedDocument::imageNames() const
{
    QStringList names;
    for (QTextBlock block = begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    return names;
}

QString closedDocument::pictureFileName(const QString &source)
{
    // Both kinds of slash count, whichever comes last: "a/b\c.png" gives "c.png". With neither,
    // both searches give -1 and the whole name is kept.
    const int cut = qMax(source.lastIndexOf(QLatin1Char('/')), source.lastIndexOf(QLatin1Char('\\')));
    const QString name = source.mid(cut + 1);
    // These two would name the folder itself or its parent. The caller skips the empty result, as
    // it does for a name that ends in a slash.
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

void closedDocument::addFolderPictures(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &source : imageNames()) {
        const QString name = pictureFileName(source);
        if (name.isEmpty())
            continue;
        const QFileInfo file(dir.filePath(name));
        if (!file.isFile())
            continue;
        const QImage picture(file.filePath());
        if (picture.isNull())
            continue;
        // The drawing asks for the name as written, resolved against the base.
        const QUrl written(source);
        addResource(QTextDocument::ImageResource, written, picture);
        addResource(QTextDocument::ImageResource, baseUrl().resolved(written), picture);
    }
}

QVariant closedDocument::loadResource(int type, const QUrl &name)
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

closedBrowser::closedBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // closedDoc casts document() without a check, so the browser must keep a closedDocument for as
    // long as that method is used.
    setDocument(new closedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

closedDocument *closedBrowser::closedDoc() const
{
    return static_cast<closedDocument *>(document());
}

bool closedBrowser::isOutsideLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // A relative link has an empty scheme, so it does not count as an outside link.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}
