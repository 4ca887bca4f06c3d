#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class MainHost;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace Ui {
class sdiPromo;
}

// The home pane beside the main area: the news page fetched once a day from
// the address template of the program ini's "NewsUrl" (cached there under
// "LU" and "PC"), or a page the main window hands it (a server's news after
// a login). Pictures of a page come from http(s) addresses only, one at a
// time, and are kept in a private cache folder.
class sdiPromo : public QWidget
{
    Q_OBJECT
public:
    // The program ini is the host's (the host in use when none is given).
    explicit sdiPromo(QWidget *mainWindow, MainHost *host = nullptr);
    ~sdiPromo() override;

    // Shows the pane's own page; while it is empty, the page is shown as soon
    // as it arrives.
    void showContent();
    // Shows the given page in place of the pane's own.
    void showHtml(const QString &html);

    // The folder of the downloaded pictures.
    static QString imageFolder();
    // Empties the kept page and its day, so the next pane fetches it anew.
    static void forgetPage(const QString &iniFile);
    // A page packed as the cache keeps it and a server sends it (qCompress);
    // empty when the block is damaged, its length lies or passes 16 MiB.
    static QByteArray unpackPage(const QByteArray &packed);

    std::unique_ptr<Ui::sdiPromo> ui;
    // The pane's own page.
    QString content;
    // The own page is due once it arrives (no other page was given since).
    bool showWhenLoaded = false;
    // Page requests started; only the first two are sent.
    int attempt = 0;
    // How long a page request may take before the next attempt.
    int replyTimeoutMs = 10000;

private slots:
    void timerReplyTimeout();
    void downloadFinished(QNetworkReply *reply);
    void downloadImageFinished(QNetworkReply *reply);

private:
    struct queuedImage
    {
        QUrl address;  // where it is fetched
        QString source; // as the page names it: the document's resource name
        QString file;   // its file in the picture folder
    };

    QString newsAddress(const QString &language) const;
    void startDownload();
    void saveCache();
    void loadImages();
    void requestImage();
    void openLink(const QUrl &link);

    QString iniFile;
    QString language;
    QUrl pageUrl;
    QNetworkReply *newsReply = nullptr;
    QTimer *replyTimer = nullptr;
    QNetworkAccessManager *imageManager = nullptr;
    QList<queuedImage> imageQueue;
    int imageIndex = 0;
    QNetworkReply *imageReply = nullptr;
    // Each showing has its own number; pictures of an earlier one are dropped.
    quint32 generation = 0;
};
