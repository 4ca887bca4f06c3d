/*
 * Opens or reports what the field's text points to when the button is clicked. A target from
 * setTarget comes first and emits Goto; otherwise the kind from setupActions decides between a
 * link, a map and the SMS signal. Links and maps are built as a QUrl and all pass through open,
 * which logs an unusable one and asks recordFileRules before the desktop gets it. The list of map
 * services is borrowed and read anew at each use, so it must outlive the control.
 */
#include "runtime/controls/ctrlobjgoto.h"

#include "ui_ctrlobjgoto.h"

#include "core/enums.h"
#include "core/logger.h"
#include "runtime/controls/programpath.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One map site. The number identifies it in the enabled list and in the menu actions; host, path
// and query are put together by mapUrl.
struct mapService
{
    int number;
    const char *icon;
    const char *host;
    const char *path;
    const char *query; // %1 is the address
};

// In menu order.
const mapService mapServiceTable[] = {
    {2, ":/map/img/map/bing.png", "www.bing.com", "/maps/", "v=2&where1=%1"},
    {1, ":/map/img/map/google.png", "www.google.com", "/maps", "q=%1&ie=UTF8"},
    {4, ":/map/img/map/mapquest.png", "www.mapquest.com", "/", "q=%1"},
    {5, ":/map/img/map/yandex.png", "maps.yandex.ru", "/", "text=%1&l=map"},
};

// The result points into the static table, so it stays valid; an unknown number gives null.
const mapService *findService(int number)
{
    for (const mapService &service : mapServiceTable) {
        if (service.number == number)
            return &service;
    }
    return nullptr;
}

QUrl mailUrl(const QString &address)
{
    const QUrl url(QStringLiteral("mailto:") + address);
    return url.isValid() ? url : QUrl();
}

// Only pages: http and https; a text without a scheme is an http address.
QUrl webUrl(QString text)
{
    // An encoded "&" is turned back, so "x=1%26y=2" becomes two parameters.
    text.replace(QLatin1String("%26"), QLatin1String("&"));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression hostAndPort(QStringLiteral("^[A-Za-z0-9.-]+:[0-9]+([/?#]|$)"));
    if (!scheme.match(text).hasMatch() || hostAndPort.match(text).hasMatch())
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    const QString given = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (given != QLatin1String("http") && given != QLatin1String("https")))
        return QUrl();
    return url;
}

// A folder or file: a path below the program folder (".."), a network share
// ("\\host\share\..."), or a local path; never read as a URL of its own.
QUrl pathUrl(const QString &text)
{
    QString path = ProgramPath::isRelative(text) ? ProgramPath::resolve(text) : text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1String("//"))) {
        // "\\host\share\a" is "//host/share/a" by now: the slash found at 6 gives the host "host"
        // and the path "/share/a". With no further slash the rest is the host and the path becomes
        // "/".
        const int slash = path.indexOf(QLatin1Char('/'), 2);
        const QString host = path.mid(2, slash < 0 ? -1 : slash - 2);
        QUrl url;
        url.setScheme(QStringLiteral("smb"));
        url.setHost(host);
        url.setPath(slash < 0 ? QStringLiteral("/") : path.mid(slash));
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

} // namespace

ctrlObjGoto::ctrlObjGoto(QWidget *parent, int sn, const QList<int> *mapServices)
    : QWidget(parent)
    , sn(sn)
    , mapServices(mapServices)
    , ui(std::make_unique<Ui::ctrlObjGoto>())
{
    ui->setupUi(this);
    ui->lineEdit->adjustSize();
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &ctrlObjGoto::ctrlTextChanged);
    connect(ui->obj_Right, &QPushButton::clicked, this, &ctrlObjGoto::btnRightClicked);
}

void ctrlObjGoto::setTarget(int objectId)
{
    // Any value but -1 makes a click emit Goto, whatever the kind and the text are.
    targetObjectId = objectId;
    ui->obj_Right->setObjectName(QStringLiteral("goto_Obj"));
}

void ctrlObjGoto::setupActions(int kind)
{
    this->kind = kind;
    static const QHash<int, QString> descriptions{
        {3, QStringLiteral("email")}, {4, QStringLiteral("web")}, {5, QStringLiteral("dir")},
        {9, QStringLiteral("file")},  {11, QStringLiteral("sms")},
    };
    if (descriptions.contains(kind))
        ui->obj_Right->setAccessibleDescription(descriptions.value(kind));
    if (kind != 7)
        return;

    // With no service enabled at this moment the button is hidden and no menu is made, so
    // mapContextMenu does nothing.
    ui->obj_Right->setVisible(!enabledServices().isEmpty());
    if (enabledServices().isEmpty())
        return;
    ui->obj_Right->setAccessibleDescription(QStringLiteral("map"));
    // The menu gets an entry for every service in the table, not just the enabled ones;
    // mapContextMenu picks the visible ones each time, so a changed list needs no new menu.
    mapMenu = new ContextMenu(this, true);
    for (const mapService &service : mapServiceTable) {
        QAction *action = mapMenu->addAction(QIcon(QString::fromLatin1(service.icon)),
                                             Enums::mapServiceName(service.number));
        action->setData(service.number);
    }
    connect(mapMenu, &QMenu::triggered, this, &ctrlObjGoto::mapActionTriggered);
    connect(ui->obj_Right, &QWidget::customContextMenuRequested, this,
            QOverload<const QPoint &>::of(&ctrlObjGoto::mapContextMenu));
}

// An empty QUrl means there is nothing to open. Kinds 7 and 11 get one too, because
// btnRightClicked handles them without this method.
QUrl ctrlObjGoto::linkUrl(int kind, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return QUrl();
    switch (kind) {
    case 3:
        return mailUrl(text);
    case 4:
        return webUrl(text);
    case 5:
    case 9:
        return pathUrl(text);
    default:
        return QUrl();
    }
}

QUrl ctrlObjGoto::mapUrl(int service, const QString &address)
{
    const mapService *found = findService(service);
    if (!found)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(found->host));
    url.setPath(QString::fromLatin1(found->path));
    // The address is one query value: "&", "#" and "=" in it stay its own.
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed()));
    // "A & B" arrives as "A%20%26%20B", giving "q=A%20%26%20B&ie=UTF8" for service 1. Strict mode
    // takes the query as already encoded.
    url.setQuery(QString::fromLatin1(found->query).arg(value), QUrl::StrictMode);
    return url;
}

QList<int> ctrlObjGoto::mapServiceOrder()
{
    QList<int> order;
    for (const mapService &service : mapServiceTable)
        order << service.number;
    return order;
}

void ctrlObjGoto::ctrlTextChanged(const QString &text)
{
    ui->obj_Right->setEnabled(!text.isEmpty());
}

void ctrlObjGoto::btnRightClicked()
{
    if (targetObjectId != -1) {
        emit Goto(sn, targetObjectId);
        return;
    }
    const QString value = ui->lineEdit->text();
    switch (kind) {
    case 3:
    case 4:
    case 5:
    case 9:
        open(linkUrl(kind, value), value);
        break;
    case 7:
        // A single enabled service needs no choice, so its map opens directly.
        if (enabledServices().size() == 1)
            open(mapUrl(enabledServices().constFirst(), value), value);
        else
            mapContextMenu();
        break;
    case 11:
        emit SMS(sn, value);
        break;
    default:
        break;
    }
}

void ctrlObjGoto::mapContextMenu(const QPoint &)
{
    mapContextMenu();
}

void ctrlObjGoto::mapContextMenu()
{
    if (!mapMenu)
        return;
    const QList<int> enabled = enabledServices();
    // Visibility is set before the size is asked for, since hidden entries take no room in the
    // menu.
    for (QAction *action : mapMenu->actions())
        action->setVisible(enabled.contains(action->data().toInt()));
    const QSize size = mapMenu->sizeHint();
    // Lines up the right edges: for a button 24 wide and a menu 150 wide, x is -126, just below
    // the button.
    mapMenu->popup(ui->obj_Right->mapToGlobal(QPoint(ui->obj_Right->width() - size.width(), ui->obj_Right->height())));
}

void ctrlObjGoto::mapActionTriggered(QAction *a)
{
    bool ok = false;
    // A null action leaves ok false, so it ends at the next check like data that is no number.
    const int service = a ? a->data().toInt(&ok) : 0;
    if (!ok || !findService(service))
        return;
    open(mapUrl(service, ui->lineEdit->text()), ui->lineEdit->text());
}

QList<int> ctrlObjGoto::enabledServices() const
{
    // A null list counts as no enabled services.
    return mapServices ? *mapServices : QList<int>();
}

void ctrlObjGoto::open(const QUrl &url, const QString &value)
{
    // The URL builders answer with an empty QUrl for values they cannot use; those end here with a
    // log entry and nothing shown to the user.
    if (!url.isValid() || url.isEmpty()) {
        if (logger *log = logger::instance())
            log->write(QStringLiteral("Link \"%1\" of kind %2 is not opened").arg(value).arg(kind));
        return;
    }
    // A refusal ends the click without a log entry from this method.
    if (!recordFileRules::mayOpenUrl(host, url, this))
        return;
    QDesktopServices::openUrl(url);
}

ctrlObjGoto::~ctrlObjGoto() = default;
