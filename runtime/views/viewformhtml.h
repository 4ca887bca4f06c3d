#pragma once

#include "runtime/views/viewform.h"

#include <QMap>
#include <QString>

#include <memory>

class MainHost;
class QNetworkAccessManager;
class QNetworkReply;
class omFormHtml;

namespace Ui {
class viewFormHtml;
}

// The run-time view of an HTML form: the designer's page, read-only, with
// its pictures from the project's picture folder, from the program's cache
// or downloaded into the cache, and its links opened in the system's browser
// or, for any other text, as the object or form of that name. It asks the
// project for nothing. Shown in the main area (view mode 1) or as a window
// of its own (2, and 3 kept above the others).
class viewFormHtml : public viewForm
{
    Q_OBJECT
public:
    viewFormHtml(MainHost *mainWindow, omFormHtml *form, int formId);
    ~viewFormHtml() override;

    // Puts the form's page in and resolves its pictures.
    void showHtml();
    // The folder of downloaded pictures, this program's own.
    static QString cacheFolder();
    // The name in the cache folder of a picture the page names by `source`:
    // one per project and address (host, path and query), so that pictures of
    // one file name never stand in for each other.
    static QString cacheName(MainHost *host, const QString &source);

    std::unique_ptr<Ui::viewFormHtml> ui;
    omFormHtml *form = nullptr;
    int htmlFormId = -1;
    // Pictures to download: the source as the page names it -> its cache name.
    QMap<QString, QString> pendingImages;
    int downloadIndex = 0;
    QString pressedAnchor;

signals:
    void Close(int formId);

private slots:
    void downloadImageFinished(QNetworkReply *reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void resolvePictures();
    // Starts the next download from downloadIndex on; pictures the cache got
    // meanwhile (another source of the same address) are taken from it.
    void requestNext();
    void addPicture(const QString &source, const QImage &picture);
    void openLink(const QString &link);

    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *running = nullptr;
    // Each showing has its own number; pictures of an earlier one are dropped.
    quint32 generation = 0;
};
