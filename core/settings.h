#pragma once

#include "core/storageinfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// The program settings of "Veko6_0.ini" in the program folder, and the window
// sizes, splitter states and file storages of the current project.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(QObject *parent = nullptr);
    Settings(const Settings &other);
    Settings &operator=(const Settings &other);

    // Program ini file.
    void load(const QString &iniPath);
    // False when the file could not be written; the values stay in force.
    bool save(const QString &iniPath);
    void setFontSize(int points);
    void applyProxy() const;
    static bool writeIniValue(const QString &iniPath, const QString &key, const QVariant &value);
    static QVariant readIniValue(const QString &iniPath, const QString &key, const QVariant &defaultValue = QVariant());

    // A connection's "Dw": the stored bytes of a password (the UTF-8 bytes of
    // its protected text; empty for an empty password) and the password read
    // back. Reading also takes the older qCompress'ed UTF-8 form. `ok` is
    // false when the password could not be protected or recovered; nothing
    // plain is ever returned for storing.
    static QByteArray projectPasswordBytes(const QString &password, bool *ok = nullptr);
    static QString projectPassword(const QByteArray &stored, bool *ok = nullptr);

    // Project ini file.
    void writeDialogSizes(const QString &iniPath) const;
    void writeSplitterStates(const QString &iniPath) const;
    void readWindowStates(const QString &iniPath);
    void readStorage(const QString &iniPath);
    static storageInfo parseStorage(const QString &text);
    storageInfo storageByName(const QString &name) const;

    // Office programs and the style sheet.
    static int wordVersion();
    static int excelVersion();
    static int outlookVersion();
    static bool isLibreOffice();
    static quint32 processIdByName(const QString &name);
    // Whether the office suite's service manager is registered: looked up
    // at once, without starting the office, so that windows opened before
    // the check has answered already know.
    static bool officeSuiteFound();
    void checkOpenOffice();
    static bool runOpenOfficeCheck();
    // Waits until no start-up check runs, `ms` at the longest: a check ends
    // the office it started, also one another user of the office began to
    // fill meanwhile. True when none runs.
    static bool waitForOfficeCheck(int ms);
    // The callers waiting in waitForOfficeCheck now.
    static int officeCheckWaiters();
    QString styleSheet() const;

    // The light colour of the style sheet: `color` mixed with white.
    static QString lightColor(const QString &color);
    // Pixel height of the interface font at a size.
    static int fontHeightFor(const QString &family, int points);
    // The family the interface is drawn in for a stored one: itself when the
    // system has it, else the application font of the system's configuration.
    static QString familyInUse(const QString &family);

    QString fontFamily = QStringLiteral("Segoe UI Semilight");
    quint8 fontSize = 10;
    QString color = QStringLiteral("#b0c4de");
    QString wallpaper;
    quint8 density = 1;
    quint8 blur = 0;
    int iconStyle = 3;
    QString lang;
    QString langName;
    QString csvSeparator = QStringLiteral(";");
    // The signs a CSV separator may be made of, as a pattern for the options
    // dialog's editor, and whether a text is such a separator or a tab (not
    // empty).
    static QString csvSeparatorPattern();
    static bool isCsvSeparator(const QString &text);
    bool templateDialog = false;
    bool printerDialog = false;
    // "RunTemplateMacro": a filled template's macro "veko" runs at its end.
    bool runTemplateMacro = true;
    // "DF" as stored (blanks for the date separator); empty when the file has
    // none. The main window hands it to the utility singleton.
    QString dateFormat;
    QList<int> mapServices {5, 1};
    int proxyType = 2;
    QString proxyHost;
    quint16 proxyPort = 0;
    QString proxyLogin;
    QString proxyPassword;
    // "DbStart": statements run on every project database right after it is
    // opened, in order; none by default.
    QStringList dbStartStatements;
    // "DbKey": the key of project databases, kept protected in the file.
    QString dbKey;
    // "DtlsPsk": the pre-shared key of the DTLS associations to the relays
    // and the manager, kept protected in the file; the program's own unless a
    // deployment sets one. Never logged or shown.
    QString dtlsPsk = defaultDtlsPsk();
    static QString defaultDtlsPsk();
    QString lastProject;
    QByteArray windowGeometry;
    QRect normalGeometry;
    bool maximized = false;
    QString lastPath;
    // "ZipPw": the passwords of zip-packed structure files of older versions,
    // tried in turn on import; none by default.
    QStringList legacyZipPasswords;
    // "SmsBuiltIn": the built-in value of each SMS gateway, in the gateways'
    // order, plain or protected; none by default. Read only.
    QStringList smsBuiltins;
    bool debugLog = false;
    QString debugLogPath;
    bool adminLogging = false;
    int networkPriority = 6;
    bool skipLan = false;
    bool tcpOnly = false;
    int socketBuffer = 0;
    // "TcpLogin": 1 lets the login cross the LAN over plain TCP, where the
    // password would travel in clear; off by default. Read only.
    bool tcpLogin = false;
    int writerPictureDelay = 3;
    quint16 datagramChunk = 1000;
    quint16 udpPort = 91;
    // "Relays": the host names of the relay servers, in the order they are
    // asked; none by default. Read only.
    QStringList relays;
    // "ScramblerKey": the key of the program's string scrambler, decimal or
    // hexadecimal with "0x"; empty, the scrambler has no key. Read only.
    QString scramblerKey;

    int fontHeight = 0;
    QSize iconSize = QSize(-1, -1);

    QHash<QString, QSize> dialogSizes;
    QHash<QString, QByteArray> splitterStates;
    QList<storageInfo> storages;

signals:
    void OpenOfficeCheckFinished(bool ooInstalled);

private:
    void copyFrom(const Settings &other);
    void updateFontHeight();
    void handAppearanceOn() const;
    QString storedProxyPassword(const QString &stored) const;
    void readProxyPassword(const QVariant &value);

    // The stored password could not be read; saving keeps it while none is set.
    bool proxyPasswordUnreadable = false;
    bool dbKeyUnreadable = false;
    bool dtlsPskUnreadable = false;
};
