#pragma once

#include <QStringList>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

// A document for outside HTML (a news page, a form's source): a resource its
// owner has not added is an empty picture or text. Neither it nor the
// picture drawing ever reads a file or resource the page names.
class closedDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

    // The picture names the page uses, as written in its tags, in document order.
    QStringList imageNames() const;
    // Gives each picture the file of its name's file-name part in `folder`,
    // when there is one; nothing else of the folder or the disk is read.
    void addFolderPictures(const QString &folder);
    // The part of a picture name after its last slash or backslash; empty
    // for nothing, "." and "..".
    static QString pictureFileName(const QString &source);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// A browser on a closed document that follows no link itself: clicked links
// are left to its owner.
class closedBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit closedBrowser(QWidget *parent = nullptr);

    closedDocument *closedDoc() const;
    // A web or e-mail address, the only kinds handed to the system.
    static bool isOutsideLink(const QUrl &url);
};
