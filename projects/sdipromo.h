#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTextBrowser;

// The home pane beside the main area: the maker's news, or a page the main
// window hands it (a server's news after a login). The news page itself is
// not fetched yet: until it is, the pane's own content is empty.
class sdiPromo : public QWidget
{
    Q_OBJECT
public:
    explicit sdiPromo(QWidget *mainWindow);

    // Shows the pane's own page; while it is empty, the page is shown as soon
    // as it arrives.
    void showContent();
    // Shows the given page in place of the pane's own.
    void showHtml(const QString &html);

    // The pane's own page.
    QString content;
    // The own page is due once it arrives (no other page was given since).
    bool showWhenLoaded = false;

private:
    QLabel *labelLink = nullptr;
    QTextBrowser *htmlDetail = nullptr;
};
