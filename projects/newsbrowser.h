#pragma once

#include <QTextBrowser>
#include <QTextDocument>

// The news page's document: a resource the pane has not added is an empty
// picture or text. Neither it nor the picture drawing ever reads a file or
// resource the page names.
class newsDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// The news page's browser on a news document; clicked links are left to the
// pane.
class newsBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit newsBrowser(QWidget *parent = nullptr);
};
