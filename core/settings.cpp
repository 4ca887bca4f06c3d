#include "core/settings.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/uiprefs.h"
#include "platform/protectedstore.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace {
const QString projectFolderName = QStringLiteral("Project");

QString currentLanguageCode()
{
    return Enums::languageCode(QLocale().language());
}

// Keys missing from the file leave their member as it is.
template <typename T>
void readIfPresent(const QSettings &ini, const QString &key, T &member)
{
    if (ini.contains(key))
        member = ini.value(key).value<T>();
}

int textToInt(const QVariant &value)
{
    return value.toString().toInt();
}

QList<int> parseMapServices(const QString &text)
{
    QList<int> services;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int service = part.toInt();
        if (!services.contains(service))
            services.append(service);
    }
    return services;
}

QString joinMapServices(const QList<int> &services)
{
    QStringList parts;
    for (int service : services)
        parts << QString::number(service);
    return parts.join(QLatin1Char(';'));
}

// The text to store for a secret: the stored protected text again when it
// still holds the secret (so that saving twice writes the same file), else a
// new protected text. A null text leaves the stored value alone, because the
// secret could not be protected and must not be written plain, or because it
// could not be read at loading and is not to be lost for that.
QString storedSecret(const QString &stored, const QString &secret, bool unreadable, const QString &what)
{
    if (secret.isEmpty())
        return unreadable ? QString() : QStringLiteral("");
    protectedStore *store = protectedStore::current();
    QString plain;
    if (protectedStore::isProtected(stored) && store->unprotect(stored, plain) && plain == secret)
        return stored;
    QString text;
    if (store->protect(secret, text))
        return text;
    if (logger::instance())
        logger::instance()->write(QStringLiteral("Settings: %1 not saved: %2").arg(what, store->lastError()));
    return QString();
}

// A plain value is taken as it is; the load protects it in the file.
void readSecret(const QVariant &value, QString &secret, bool &unreadable, const QString &what)
{
    const QString text = value.toString();
    unreadable = false;
    if (!protectedStore::isProtected(text)) {
        secret = text;
        return;
    }
    protectedStore *store = protectedStore::current();
    if (!store->unprotect(text, secret)) {
        secret.clear();
        unreadable = true;
        if (logger::instance())
            logger::instance()->write(QStringLiteral("Settings: %1 not readable: %2").arg(what, store->lastError()));
    }
}

// A secret written in the clear by hand is protected as soon as it is read: it
// does not wait in the file for a save that may never come. When it cannot be
// protected it stays as it is, and the log says why.
void protectPlainSecret(QSettings &ini, const QString &key, const QString &secret, const QString &what)
{
    const QString stored = ini.value(key).toString();
    if (stored.isEmpty() || protectedStore::isProtected(stored))
        return;
    const QString text = storedSecret(QString(), secret, false, what);
    if (!text.isEmpty())
        ini.setValue(key, text);
}
}

QString Settings::defaultDtlsPsk()
{
    return QStringLiteral("v6K#pm");
}

Settings::Settings(QObject *parent)
    : QObject(parent), lang(currentLanguageCode()), langName(Enums::languageNameByCode(lang)),
      lastPath(QDir::homePath())
{
}

Settings::Settings(const Settings &other)
    : QObject(nullptr)
{
    copyFrom(other);
}

QString Settings::csvSeparatorPattern()
{
    return QStringLiteral("([|;,:.]+$)");
}

bool Settings::isCsvSeparator(const QString &text)
{
    static const QRegularExpression signs(QRegularExpression::anchoredPattern(csvSeparatorPattern()));
    // A tab, written into the file by hand, separates as well as a sign.
    return text == QLatin1String("\t") || signs.match(text).hasMatch();
}

Settings &Settings::operator=(const Settings &other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Everything but the network priority, the icon size and the window tables,
// which belong to the running main window.
void Settings::copyFrom(const Settings &other)
{
    fontFamily = other.fontFamily;
    legacyZipPasswords = other.legacyZipPasswords;
    smsBuiltins = other.smsBuiltins;
    fontSize = other.fontSize;
    color = other.color;
    wallpaper = other.wallpaper;
    density = other.density;
    blur = other.blur;
    iconStyle = other.iconStyle;
    lang = other.lang;
    langName = other.langName;
    csvSeparator = other.csvSeparator;
    templateDialog = other.templateDialog;
    printerDialog = other.printerDialog;
    runTemplateMacro = other.runTemplateMacro;
    dateFormat = other.dateFormat;
    mapServices = other.mapServices;
    proxyType = other.proxyType;
    proxyHost = other.proxyHost;
    proxyPort = other.proxyPort;
    proxyLogin = other.proxyLogin;
    proxyPassword = other.proxyPassword;
    proxyPasswordUnreadable = other.proxyPasswordUnreadable;
    dbStartStatements = other.dbStartStatements;
    dbKey = other.dbKey;
    dbKeyUnreadable = other.dbKeyUnreadable;
    dtlsPsk = other.dtlsPsk;
    dtlsPskUnreadable = other.dtlsPskUnreadable;
    lastProject = other.lastProject;
    windowGeometry = other.windowGeometry;
    normalGeometry = other.normalGeometry;
    maximized = other.maximized;
    lastPath = other.lastPath;
    debugLog = other.debugLog;
    debugLogPath = other.debugLogPath;
    adminLogging = other.adminLogging;
    skipLan = other.skipLan;
    tcpOnly = other.tcpOnly;
    socketBuffer = other.socketBuffer;
    tcpLogin = other.tcpLogin;
    writerPictureDelay = other.writerPictureDelay;
    datagramChunk = other.datagramChunk;
    udpPort = other.udpPort;
    relays = other.relays;
    scramblerKey = other.scramblerKey;
    fontHeight = other.fontHeight;
    storages = other.storages;
}

void Settings::load(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);

    readIfPresent(ini, QStringLiteral("FF"), fontFamily);
    if (ini.contains(QStringLiteral("FS")))
        fontSize = quint8(std::clamp(textToInt(ini.value(QStringLiteral("FS"))), 8, 24));
    updateFontHeight();

    readIfPresent(ini, QStringLiteral("Color"), color);
    readIfPresent(ini, QStringLiteral("Bg"), wallpaper);
    if (ini.contains(QStringLiteral("Density")))
        density = quint8(ini.value(QStringLiteral("Density")).toInt());
    if (ini.contains(QStringLiteral("Blur")))
        blur = quint8(ini.value(QStringLiteral("Blur")).toInt());
    if (ini.contains(QStringLiteral("IStyle")))
        iconStyle = textToInt(ini.value(QStringLiteral("IStyle")));

    if (ini.contains(QStringLiteral("Lg"))) {
        lang = ini.value(QStringLiteral("Lg")).toString();
    } else {
        lang = currentLanguageCode();
        ini.setValue(QStringLiteral("Lg"), lang);
    }
    // Codes of earlier versions; the file keeps them until the next save.
    if (lang.isEmpty())
        lang = QStringLiteral("ru");
    else if (lang == QLatin1String("es2"))
        lang = QStringLiteral("esl");
    else if (lang == QLatin1String("uz_l"))
        lang = QStringLiteral("uzl");
    langName = Enums::languageNameByCode(lang);

    if (ini.contains(QStringLiteral("Se"))) {
        csvSeparator = ini.value(QStringLiteral("Se")).toString();
        // An empty or foreign separator would glue every export's cells
        // together or cut them inside quoted texts.
        if (!isCsvSeparator(csvSeparator))
            csvSeparator = QStringLiteral(";");
    } else {
        csvSeparator = QStringLiteral(";");
        ini.setValue(QStringLiteral("Se"), csvSeparator);
    }

    readIfPresent(ini, QStringLiteral("TemplateDlg"), templateDialog);
    readIfPresent(ini, QStringLiteral("PrinterDlg"), printerDialog);
    readIfPresent(ini, QStringLiteral("RunTemplateMacro"), runTemplateMacro);
    readIfPresent(ini, QStringLiteral("DF"), dateFormat);

    mapServices = ini.contains(QStringLiteral("MT"))
                      ? parseMapServices(ini.value(QStringLiteral("MT")).toString())
                      : QList<int> {5, 1};

    if (ini.contains(QStringLiteral("ProxyType"))) {
        proxyType = ini.value(QStringLiteral("ProxyType"), 2).toInt();
        proxyHost = ini.value(QStringLiteral("ProxyHost")).toString();
        proxyPort = quint16(ini.value(QStringLiteral("ProxyPort"), 0).toUInt());
        proxyLogin = ini.value(QStringLiteral("ProxyLogin")).toString();
        readProxyPassword(ini.value(QStringLiteral("ProxyPwd")));
        protectPlainSecret(ini, QStringLiteral("ProxyPwd"), proxyPassword, QStringLiteral("proxy password"));
    }

    if (ini.contains(QStringLiteral("DbStart")))
        dbStartStatements = ini.value(QStringLiteral("DbStart")).toStringList();
    readSecret(ini.value(QStringLiteral("DbKey")), dbKey, dbKeyUnreadable, QStringLiteral("database key"));
    protectPlainSecret(ini, QStringLiteral("DbKey"), dbKey, QStringLiteral("database key"));
    if (ini.contains(QStringLiteral("DtlsPsk"))) {
        readSecret(ini.value(QStringLiteral("DtlsPsk")), dtlsPsk, dtlsPskUnreadable, QStringLiteral("DTLS key"));
        protectPlainSecret(ini, QStringLiteral("DtlsPsk"), dtlsPsk, QStringLiteral("DTLS key"));
    }

    readIfPresent(ini, QStringLiteral("DB"), lastProject);
    readIfPresent(ini, QStringLiteral("Si"), windowGeometry);
    readIfPresent(ini, QStringLiteral("Pgm"), normalGeometry);
    readIfPresent(ini, QStringLiteral("Pst"), maximized);
    readIfPresent(ini, QStringLiteral("LP"), lastPath);
    if (ini.contains(QStringLiteral("ZipPw")))
        legacyZipPasswords = ini.value(QStringLiteral("ZipPw")).toStringList();
    if (ini.contains(QStringLiteral("SmsBuiltIn"))) {
        smsBuiltins.clear();
        for (const QString &stored : ini.value(QStringLiteral("SmsBuiltIn")).toStringList()) {
            QString value;
            bool unreadable = false;
            readSecret(stored, value, unreadable, QStringLiteral("SMS gateway value"));
            smsBuiltins << value;
        }
    }
    if (ini.contains(QStringLiteral("log")))
        debugLog = ini.value(QStringLiteral("log")).toInt() == 1;
    readIfPresent(ini, QStringLiteral("logPath"), debugLogPath);
    if (ini.contains(QStringLiteral("logUser")))
        adminLogging = ini.value(QStringLiteral("logUser")).toInt() == 1;
    if (ini.contains(QStringLiteral("priority")))
        networkPriority = ini.value(QStringLiteral("priority")).toInt();
    if (networkPriority < 1 || networkPriority > 6)
        networkPriority = 6;
    skipLan = ini.contains(QStringLiteral("inet"));
    tcpOnly = ini.contains(QStringLiteral("tcp"));
    if (ini.contains(QStringLiteral("buffer")))
        socketBuffer = textToInt(ini.value(QStringLiteral("buffer")));
    tcpLogin = ini.contains(QStringLiteral("TcpLogin")) && textToInt(ini.value(QStringLiteral("TcpLogin"))) == 1;
    if (ini.contains(QStringLiteral("oo")))
        writerPictureDelay = std::clamp(textToInt(ini.value(QStringLiteral("oo"))), 0, 50);
    if (ini.contains(QStringLiteral("ups")))
        datagramChunk = quint16(ini.value(QStringLiteral("ups")).toUInt());
    if (ini.contains(QStringLiteral("udp")))
        udpPort = quint16(textToInt(ini.value(QStringLiteral("udp"))));
    if (ini.contains(QStringLiteral("Relays"))) {
        relays.clear();
        for (const QString &host : ini.value(QStringLiteral("Relays")).toStringList()) {
            if (!host.trimmed().isEmpty())
                relays << host.trimmed();
        }
    }
    readIfPresent(ini, QStringLiteral("ScramblerKey"), scramblerKey);

    ini.sync(); // stores "Lg" and "Se" when they were missing, and secrets read in the clear protected

    uiPrefs::fontSize = fontSize;
    uiPrefs::iconSize = iconSize;
    uiPrefs::iconStyle = iconStyle;
    uiPrefs::datagramChunk = datagramChunk;
    uiPrefs::udpPort = udpPort;
    handAppearanceOn();

    if (!lastProject.isEmpty()) {
        if (isPlainFolderName(lastProject))
            readStorage(programPath(projectFolderName + QLatin1Char('/') + lastProject + QLatin1Char('/')
                                     + Enums::iniFileName()));
        else
            storages.clear();
    }
}

bool Settings::save(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(QStringLiteral("log"), debugLog ? QVariant(1) : QVariant(QString()));
    ini.setValue(QStringLiteral("logUser"), adminLogging ? QVariant(1) : QVariant(QString()));
    ini.setValue(QStringLiteral("logPath"), debugLogPath);
    ini.setValue(QStringLiteral("priority"), networkPriority);
    ini.setValue(QStringLiteral("Lg"), lang);
    ini.setValue(QStringLiteral("FF"), fontFamily);
    ini.setValue(QStringLiteral("FS"), int(fontSize));
    ini.setValue(QStringLiteral("IStyle"), iconStyle);
    ini.setValue(QStringLiteral("Color"), color);
    ini.setValue(QStringLiteral("Bg"), wallpaper);
    ini.setValue(QStringLiteral("Density"), int(density));
    ini.setValue(QStringLiteral("Blur"), int(blur));
    // An empty format would replace the program's date format on the next start.
    if (!dateFormat.isEmpty())
        ini.setValue(QStringLiteral("DF"), dateFormat);
    ini.setValue(QStringLiteral("ProxyType"), proxyType);
    ini.setValue(QStringLiteral("ProxyHost"), proxyHost);
    ini.setValue(QStringLiteral("ProxyPort"), int(proxyPort));
    ini.setValue(QStringLiteral("ProxyLogin"), proxyLogin);
    const QString storedPassword = storedProxyPassword(ini.value(QStringLiteral("ProxyPwd")).toString());
    if (!storedPassword.isNull())
        ini.setValue(QStringLiteral("ProxyPwd"), storedPassword);
    // No key is written where none was ever stored.
    if (!dbKey.isEmpty() || ini.contains(QStringLiteral("DbKey"))) {
        const QString storedKey = storedSecret(ini.value(QStringLiteral("DbKey")).toString(), dbKey, dbKeyUnreadable,
                                               QStringLiteral("database key"));
        if (!storedKey.isNull())
            ini.setValue(QStringLiteral("DbKey"), storedKey);
    }
    // The program's own key is not written until a file holds one.
    if (dtlsPsk != defaultDtlsPsk() || ini.contains(QStringLiteral("DtlsPsk"))) {
        const QString storedKey = storedSecret(ini.value(QStringLiteral("DtlsPsk")).toString(), dtlsPsk,
                                               dtlsPskUnreadable, QStringLiteral("DTLS key"));
        if (!storedKey.isNull())
            ini.setValue(QStringLiteral("DtlsPsk"), storedKey);
    }
    ini.setValue(QStringLiteral("Se"), csvSeparator);
    ini.setValue(QStringLiteral("TemplateDlg"), templateDialog);
    ini.setValue(QStringLiteral("PrinterDlg"), printerDialog);
    ini.setValue(QStringLiteral("RunTemplateMacro"), runTemplateMacro);
    ini.setValue(QStringLiteral("MT"), joinMapServices(mapServices));
    ini.sync();

    updateFontHeight();
    handAppearanceOn();
    return ini.status() == QSettings::NoError;
}

QString Settings::storedProxyPassword(const QString &stored) const
{
    return storedSecret(stored, proxyPassword, proxyPasswordUnreadable, QStringLiteral("proxy password"));
}

void Settings::readProxyPassword(const QVariant &value)
{
    readSecret(value, proxyPassword, proxyPasswordUnreadable, QStringLiteral("proxy password"));
}

void Settings::setFontSize(int points)
{
    fontSize = quint8(points);
    updateFontHeight();
}

int Settings::fontHeightFor(const QString &family, int points)
{
    // Font metrics need the GUI application; tools without one estimate at 96 dpi.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return qRound(points * 96.0 / 72.0);
    QFont font(family);
    font.setPointSize(points);
    return QFontMetrics(font).height();
}

QString Settings::familyInUse(const QString &family)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return family;
    // A family that several foundries make is listed as "Name [foundry]", a
    // name hasFamily does not find.
    const QFontDatabase fonts;
    if (fonts.hasFamily(family) || fonts.families().contains(family, Qt::CaseInsensitive))
        return family;
    return QFontInfo(QGuiApplication::font()).family();
}

void Settings::updateFontHeight()
{
    fontHeight = fontHeightFor(fontFamily, fontSize);
    iconSize = QSize(fontHeight + 6, fontHeight + 6);
}

// After loading and after saving alike, the row height is that of the style
// sheet's list rows, so lists do not change their rows when options are saved.
void Settings::handAppearanceOn() const
{
    uiPrefs::density = density;
    uiPrefs::rowHeight = fontHeight + 2 * density + 4;
    uiPrefs::styleSheet = styleSheet();
}

void Settings::applyProxy() const
{
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    if (proxyType != QNetworkProxy::NoProxy && proxyType >= QNetworkProxy::DefaultProxy
        && proxyType <= QNetworkProxy::FtpCachingProxy) {
        proxy = QNetworkProxy(QNetworkProxy::ProxyType(proxyType), proxyHost, proxyPort);
        if (!proxyLogin.isEmpty()) {
            proxy.setUser(proxyLogin);
            proxy.setPassword(proxyPassword);
        }
    }
    QNetworkProxy::setApplicationProxy(proxy);
}

bool Settings::writeIniValue(const QString &iniPath, const QString &key, const QVariant &value)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(key, value);
    if (ini.value(key) != value)
        return false;
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QVariant Settings::readIniValue(const QString &iniPath, const QString &key, const QVariant &defaultValue)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    return ini.value(key, defaultValue);
}

QByteArray Settings::projectPasswordBytes(const QString &password, bool *ok)
{
    if (ok)
        *ok = true;
    if (password.isEmpty())
        return QByteArray();
    QString text;
    if (!protectedStore::current()->protect(password, text)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    return text.toUtf8();
}

QString Settings::projectPassword(const QByteArray &stored, bool *ok)
{
    if (ok)
        *ok = true;
    if (stored.isEmpty())
        return QString();
    const QString text = QString::fromUtf8(stored);
    if (protectedStore::isProtected(text)) {
        QString plain;
        const bool recovered = protectedStore::current()->unprotect(text, plain);
        if (ok)
            *ok = recovered;
        return recovered ? plain : QString();
    }
    QByteArray raw = qUncompress(stored);
    const int zero = raw.indexOf('\0');
    if (zero >= 0)
        raw.truncate(zero);
    return QString::fromUtf8(raw);
}
