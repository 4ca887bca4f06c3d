#include "projects/sdipromo.h"

#include "ui_sdipromo.h"

#include "archive/vekozip.h"
#include "core/enums.h"
#include "core/mainhost.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "core/wireanswer.h"
#include "projects/releasedate.h"
#include "widgets/closedbrowser.h"
#include "widgets/picturefetch.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

namespace {
const QString keyDay = QStringLiteral("LU");
const QString keyPage = QStringLiteral("PC");

QGraphicsDropShadowEffect *glow(QWidget *owner)
{
    auto *effect = new QGraphicsDropShadowEffect(owner);
    effect->setBlurRadius(9.0);
    effect->setOffset(0, 0);
    effect->setColor(Qt::white);
    return effect;
}

// The picture's file: the address's SHA-1 with a suffix of a known picture
// kind, never a name the server chose.
QString imageFileName(const QUrl &address)
{
    QString suffix = QFileInfo(address.path()).suffix().toLower();
    if (!QStringList{"png", "jpg", "jpeg", "gif"}.contains(suffix))
        suffix = QStringLiteral("png");
    const QByteArray hash = QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(hash) + QLatin1Char('.') + suffix;
}

} // namespace

sdiPromo::sdiPromo(QWidget *mainWindow, MainHost *host) : QWidget(mainWindow), ui(std::make_unique<Ui::sdiPromo>())
{
    ui->setupUi(this);
    if (!host)
        host = MainHost::instance();
    if (host)
        iniFile = host->iniPath();
    language = interfaceLanguage();

    // The link line: an address and two texts of the program ini's own.
    const QString link = Settings::readIniValue(iniFile, QStringLiteral("NewsLink")).toString();
    if (!link.isEmpty()) {
        const QString anchor = QStringLiteral("<a style=\"text-decoration:none;color:#000;\" href=\"%1\">%2</a>")
                                   .arg(link.toHtmlEscaped(), trText(QStringLiteral("News of VekoBase")) + "<br/>"
                                                                  + trText(QStringLiteral("All news")));
        ui->labelLink->setText(
            QStringLiteral("<html><head/><body><p><span style=\" font-size:6pt;\">%1</span></p></body></html>")
                .arg(anchor));
    }
    connect(ui->labelLink, &QLabel::linkActivated, this, [this](const QString &target) { openLink(QUrl(target)); });
    connect(ui->htmlDetail, &QTextBrowser::anchorClicked, this, &sdiPromo::openLink);

    replyTimer = new QTimer(this);
    replyTimer->setSingleShot(true);
    connect(replyTimer, &QTimer::timeout, this, &sdiPromo::timerReplyTimeout);
    imageManager = new QNetworkAccessManager(this);
    imageManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(imageManager, &QNetworkAccessManager::finished, this, &sdiPromo::downloadImageFinished);

    pageUrl = QUrl(newsAddress(language));
    const QVariant day = Settings::readIniValue(iniFile, keyDay);
    if (day.isValid() && day.toLongLong() == QDate::currentDate().toJulianDay()) {
        // Today's page is never fetched again, even when none was kept.
        const QByteArray packed = Settings::readIniValue(iniFile, keyPage).toByteArray();
        content = QString::fromUtf8(unpackPage(packed));
    } else {
        // Sent from the event loop, once the owner has set the pane up.
        QMetaObject::invokeMethod(this, [this] { startDownload(); }, Qt::QueuedConnection);
    }
}

sdiPromo::~sdiPromo() = default;

QByteArray sdiPromo::unpackPage(const QByteArray &packed)
{
    // Far above any news page, far below what a lying length could ask for.
    bool ok = false;
    return packed.isEmpty() ? QByteArray() : vekoZip::uncompressBlock(packed, &ok, pictureFetch::maxBytes);
}

QString sdiPromo::imageFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/news");
}

QString sdiPromo::newsAddress(const QString &code) const
{
    QString address = Settings::readIniValue(iniFile, QStringLiteral("NewsUrl")).toString();
    return address.replace(QStringLiteral("%1"), code);
}

void sdiPromo::startDownload()
{
    if (attempt >= 2)
        return;
    ++attempt;
    const QUrl address(newsAddress(attempt == 1 ? language : Enums::newsLanguage(language)));
    // No feed configured, or one that is no web address: nothing is asked.
    if (!pictureFetch::isWeb(address))
        return;
    auto *manager = new QNetworkAccessManager(this);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(manager, &QNetworkAccessManager::finished, this, &sdiPromo::downloadFinished);
    replyTimer->start(replyTimeoutMs);
    QNetworkRequest request(address);
    wireAnswer::askUncompressed(request);
    newsReply = wireAnswer::limit(manager->get(request), pictureFetch::maxBytes);
}

void sdiPromo::timerReplyTimeout()
{
    if (newsReply && !newsReply->isFinished())
        newsReply->abort();
}

void sdiPromo::downloadFinished(QNetworkReply *reply)
{
    replyTimer->stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool whole = reply->error() == QNetworkReply::NoError && !wireAnswer::refused(reply, pictureFetch::maxBytes);
    const QByteArray body = whole ? reply->readAll() : QByteArray();
    const QUrl address = reply->url();
    reply->manager()->deleteLater();
    reply->deleteLater();
    if (reply == newsReply)
        newsReply = nullptr;
    // Only a whole page counts; an error, another status or nothing at all
    // takes the next attempt.
    if (status < 200 || status > 299 || body.isEmpty()) {
        startDownload();
        return;
    }
    pageUrl = address;
    content = QString::fromUtf8(body);
    saveCache();
    if (showWhenLoaded)
        showContent();
}

void sdiPromo::forgetPage(const QString &iniFile)
{
    Settings::writeIniValue(iniFile, keyPage, QString());
    Settings::writeIniValue(iniFile, keyDay, QString());
}

void sdiPromo::saveCache()
{
    Settings::writeIniValue(iniFile, keyDay, QDate::currentDate().toJulianDay());
    Settings::writeIniValue(iniFile, keyPage, qCompress(content.toUtf8(), -1));
}

void sdiPromo::showContent()
{
    if (content.isEmpty())
        showWhenLoaded = true;
    ui->htmlDetail->setHtml(content);
    ui->htmlDetail->setGraphicsEffect(glow(ui->htmlDetail));
    ui->labelLink->setGraphicsEffect(glow(ui->labelLink));
    loadImages();
}

void sdiPromo::showHtml(const QString &html)
{
    showWhenLoaded = false;
    ui->htmlDetail->setUpdatesEnabled(false);
    ui->htmlDetail->setHtml(html);
    ui->htmlDetail->setUpdatesEnabled(true);
    loadImages();
}

void sdiPromo::loadImages()
{
    ++generation;
    if (QNetworkReply *running = imageReply) {
        imageReply = nullptr;
        running->abort();
    }
    imageQueue.clear();
    imageIndex = 0;
    QTextDocument *document = ui->htmlDetail->document();
    const QDir folder(imageFolder());
    for (const QString &source : ui->htmlDetail->closedDoc()->imageNames()) {
        const QUrl named(source);
        const QUrl address = named.isRelative() ? pageUrl.resolved(named) : named;
        if (!pictureFetch::isWeb(address))
            continue;
        const QString file = folder.filePath(imageFileName(address));
        const QImage kept(file);
        if (!kept.isNull()) {
            document->addResource(QTextDocument::ImageResource, named, kept);
            continue;
        }
        bool queued = false;
        for (const queuedImage &image : qAsConst(imageQueue))
            queued = queued || image.source == source;
        if (!queued)
            imageQueue.append({address, source, file});
    }
    if (!imageQueue.isEmpty())
        requestImage();
}

void sdiPromo::requestImage()
{
    const queuedImage &image = imageQueue.at(imageIndex);
    imageReply = pictureFetch::get(imageManager, image.address, image.source, generation);
}

void sdiPromo::downloadImageFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A picture of an earlier showing, or one stopped by a new showing.
    if (reply != imageReply || pictureFetch::generationOf(reply) != generation)
        return;
    imageReply = nullptr;
    if (imageIndex >= imageQueue.size())
        return;
    const queuedImage &image = imageQueue.at(imageIndex);
    const QImage picture = pictureFetch::keep(reply, image.file);
    if (!picture.isNull()) {
        ui->htmlDetail->document()->addResource(QTextDocument::ImageResource, QUrl(image.source), picture);
        pictureFetch::relayout(ui->htmlDetail);
    }
    if (++imageIndex < imageQueue.size())
        requestImage();
}

void sdiPromo::openLink(const QUrl &link)
{
    const QUrl target = link.isRelative() ? pageUrl.resolved(link) : link;
    if (closedBrowser::isOutsideLink(target))
        QDesktopServices::openUrl(target);
}
