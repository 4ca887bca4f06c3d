/*
 * Shows a fixed HTML page and fills in its pictures, downloading those it lacks one at a time.
 * showHtml sets the page, then resolvePictures takes what it can from local folders and queues the
 * rest in pendingImages; requestNext and downloadImageFinished hand over to each other until the
 * queue is through. downloadIndex is the place in that queue, running the reply waited for and
 * generation the showing it belongs to, and a new showing resets them together. Clicks are caught
 * on the page's viewport and end in openLink.
 */
#include "runtime/views/viewformhtml.h"

#include "core/mainhost.h"
#include "model/forms/omformhtml.h"
#include "runtime/lists/projectimages.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/views/htmllinkrule.h"
#include "ui_viewformhtml.h"
#include "widgets/picturefetch.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
QImage pictureIn(const QString &folder, const QString &name)
{
    // An empty folder name would make QDir look in the working directory, so it is refused. A null
    // image stands for a missing file as well as for one that cannot be read.
    if (folder.isEmpty())
        return QImage();
    const QFileInfo file(QDir(folder).filePath(name));
    return file.isFile() ? QImage(file.filePath()) : QImage();
}
} // namespace

viewFormHtml::viewFormHtml(MainHost *host, omFormHtml *htmlForm, int id)
    : viewForm(host, 4), ui(new Ui::viewFormHtml), form(htmlForm), htmlFormId(id)
{
    ui->setupUi(this);
    formId = id;
    if (form->viewMode == 2 || form->viewMode == 3) {
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint;
        if (form->viewMode == 3)
            flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
        setWindowTitle(form->name);
    }
    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &viewFormHtml::downloadImageFinished);
    // The text widget's mouse events arrive at its viewport, so the filter has to sit there.
    ui->htmlDetail->viewport()->installEventFilter(this);
}

viewFormHtml::~viewFormHtml() = default;

QString viewFormHtml::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/html");
}

QString viewFormHtml::cacheName(MainHost *host, const QString &source)
{
    const QString project = host ? host->projectDir(host->currentProject(), false) : QString();
    const QUrl address = QUrl(source, QUrl::TolerantMode).adjusted(QUrl::RemoveFragment);
    // The project and the address are joined by a line feed to keep the two apart in the key. The
    // fragment is gone by now, so a.png and a.png#top share one cached file.
    const QByteArray key = project.toUtf8() + '\n' + address.toEncoded();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    // The picture's own suffix, when it is a plain one, tells its kind to a reader.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(closedDocument::pictureFileName(source)).suffix();
    // A suffix PNG gives 40 hex digits and .png; an empty suffix, or one longer than five
    // characters, leaves the digits alone.
    return plain.match(suffix).hasMatch() ? name + QLatin1Char('.') + suffix.toLower() : name;
}

void viewFormHtml::showHtml()
{
    ui->htmlDetail->setHtml(form->source);
    resolvePictures();
}

void viewFormHtml::resolvePictures()
{
    ++generation;
    if (QNetworkReply *reply = running) {
        // running is cleared before abort(), which reports the reply as finished at once.
        // downloadImageFinished then sees a reply that is not the running one and returns;
        // otherwise it would go on with the old queue in the middle of this reset.
        running = nullptr;
        reply->abort();
    }
    pendingImages.clear();
    downloadIndex = 0;
    const QString resources = projectImages::resourceFolder(mw);
    if (!resources.isEmpty())
        QDir().mkpath(resources);
    const QString cache = cacheFolder();
    for (const QString &source : ui->htmlDetail->closedDoc()->imageNames()) {
        const QString name = closedDocument::pictureFileName(source);
        if (name.isEmpty())
            continue;
        const QString cached = cacheName(mw, source);
        // The project's folder goes first and is searched by the picture's file name, the cache by
        // the hashed name. What neither holds is queued under the source as the page writes it.
        QImage picture = pictureIn(resources, name);
        if (picture.isNull())
            picture = pictureIn(cache, cached);
        if (!picture.isNull())
            addPicture(source, picture);
        else
            pendingImages.insert(source, cached);
    }
    requestNext();
}

void viewFormHtml::addPicture(const QString &source, const QImage &picture)
{
    QTextDocument *document = ui->htmlDetail->document();
    document->addResource(QTextDocument::ImageResource, QUrl(source), picture);
    // A source such as img\a.png is also registered as img/a.png, so the document finds the
    // picture under either spelling.
    QString slashed = source;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (slashed != source)
        document->addResource(QTextDocument::ImageResource, QUrl(slashed), picture);
}

void viewFormHtml::requestNext()
{
    // The index counts through the map's sorted keys, so pendingImages must not gain or lose
    // entries while downloads run; a removed key would make the index skip a source.
    const QList<QString> sources = pendingImages.keys();
    for (; downloadIndex < sources.size(); ++downloadIndex) {
        const QString &source = sources.at(downloadIndex);
        const QString name = pendingImages.value(source);
        const QImage kept = pictureIn(cacheFolder(), name);
        if (!kept.isNull()) {
            addPicture(source, kept);
            pictureFetch::relayout(ui->htmlDetail);
            continue;
        }
        running = pictureFetch::get(manager, QUrl(source, QUrl::TolerantMode), source, generation);
        // One download runs at a time. The index stays on its source until the reply has come; if
        // no request could be started, the loop moves on to the next source.
        if (running)
            return;
    }
}

void viewFormHtml::downloadImageFinished(QNetworkReply *reply)
{
    // Stale replies are released too, hence before the test. Qt asks for deleteLater here, as a
    // reply must not be deleted inside its own finished signal.
    reply->deleteLater();
    // A picture of an earlier showing, or one stopped by a new showing.
    if (reply != running || pictureFetch::generationOf(reply) != generation)
        return;
    running = nullptr;
    const QString source = pictureFetch::sourceOf(reply);
    const QString name = pendingImages.value(source);
    const QImage picture = pictureFetch::keep(reply, name.isEmpty() ? QString() : QDir(cacheFolder()).filePath(name));
    if (!picture.isNull()) {
        addPicture(source, picture);
        pictureFetch::relayout(ui->htmlDetail);
    }
    // The index moves on after a failure as well, so a broken picture does not hold up the rest
    // and is not tried again until the next showing.
    ++downloadIndex;
    requestNext();
}

bool viewFormHtml::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->htmlDetail->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press with another button clears the anchor. A link opens only if the left button is
        // released over the same anchor, so dragging away from it cancels the click.
        pressedAnchor = mouse->button() == Qt::LeftButton ? ui->htmlDetail->anchorAt(mouse->pos()) : QString();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !pressedAnchor.isEmpty()) {
            // The anchor is copied and cleared before openLink, which may ask the user something,
            // so a further release cannot open the same link again.
            const QString pressed = pressedAnchor;
            pressedAnchor.clear();
            if (ui->htmlDetail->anchorAt(mouse->pos()) == pressed) {
                openLink(pressed);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void viewFormHtml::openLink(const QString &link)
{
    QUrl target;
    switch (htmlLinkRule::classify(link, &target)) {
    case htmlLinkRule::Web:
    case htmlLinkRule::File:
        // Web and file links both need the consent of mayOpenUrl before the system opens them; a
        // name goes to the view's host, if there is one.
        if (recordFileRules::mayOpenUrl(mw, target, this))
            QDesktopServices::openUrl(target);
        break;
    case htmlLinkRule::Name:
        if (viewHost)
            viewHost->OpenSdi(link.trimmed());
        break;
    case htmlLinkRule::Nothing:
        break;
    }
}

void viewFormHtml::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // In view mode 1 the page is part of the main area and its closing is not announced; as a
    // window it reports its form id.
    if (form->viewMode != 1)
        emit Close(htmlFormId);
}
