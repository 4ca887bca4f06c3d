#pragma once

#include <QTextBrowser>

// The news page's browser: it shows only the pictures the pane added to its
// document, never reads a file or resource a page names, and leaves clicked
// links to the pane.
class newsBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit newsBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};
