#pragma once

#include "core/usingleton.h"
#include "formula/projectinfo.h"
#include "formula/stringscrambler.h"
#include "formula/textfunc.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QVariantMap>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QStringList>

class MainHost;
class omField;
class QAbstractButton;
class QDir;
class QGraphicsEffect;
class QKeySequence;
class QLayout;
class QListView;
class QShortcut;
class QTabWidget;
class QToolButton;
class QWidget;
class paintEater;
class wheelEater;

// The program's one utility object: the date conventions, the display metrics
// (kept in uiPrefs, which the settings fill), the formula evaluator, date and
// time input, the string scrambler and the shared event filters.
class usefulFunctions : public QObject, public uSingleton<usefulFunctions>
{
    Q_OBJECT
public:
    explicit usefulFunctions(QObject *parent = nullptr);
    ~usefulFunctions() override;

    // --- date conventions
    // The program's date format, as stored in uiPrefs.
    QString dateFormat() const;
    // The date format with every "/" turned into "\", so that "/" stays the
    // division operator of formulas.
    QString formulaDateFormat() const;
    // The date format without its year.
    QString dayMonthFormat() const;
    // The one separator character of the date format.
    QString dateSeparator() const;

    // The program date format derived from a locale's short date format.
    static QString dateFormatFromLocale(const QString &shortFormat);
    // The separator of a date format: its first character other than d, m and
    // y, when that is one of the known date separators, else ".".
    static QString separatorOfFormat(const QString &format);
    static QString dayMonthOfFormat(const QString &format);

    // --- display metrics, held in uiPrefs
    QString styleSheet() const;
    void setStyleSheet(const QString &sheet);
    quint8 fontSize() const;
    void setFontSize(quint8 size);
    QSize iconSize() const;
    void setIconSize(const QSize &size);
    int toolButtonStyle() const;
    void setToolButtonStyle(int style);
    int density() const;
    void setDensity(int density);
    int rowHeight() const;
    void setRowHeight(int height);
    quint16 udpChunkSize() const;
    void setUdpChunkSize(quint16 size);

    // --- keys that come from the program settings
    // Keys the scrambler from the setting's text (decimal, or hexadecimal with
    // "0x"). An empty text leaves the scrambler without a key; a malformed one
    // too, and answers false.
    bool setScramblerKey(const QString &setting);

    // --- formula evaluator
    QString calculate(const QString &formula, int decimals, bool &error, QStringList &messages,
                      const QString &context = QString());
    QString evalArithmetic(const QString &expression, int decimals, bool &error,
                           QStringList &messages, const QString &context = QString());
    bool evalFunctions(const QString &formula, int open, int close, int &start, QString &result);
    QString calcPeriod(const QString &language, const QString &expression, int kind,
                       const QString &fallback, bool &error, QStringList &messages,
                       const QString &context = QString());

    // The years, months and days from one date to a later one, counted the
    // way periods are shown.
    static void periodSpan(const QDate &from, const QDate &to, int &years, int &months,
                           qint64 &days);

    // --- date and time input
    QString normalizeDateText(const QString &text) const;
    QString normalizeTimeText(const QString &text, bool compact) const;
    QString dateFormatSetting() const;
    // Sets the date format from its stored form; a stored form without day or
    // month is refused and the format kept.
    bool setDateFormat(const QString &stored);

    // --- template texts
    // The field names that the markers of a template text refer to, each once,
    // in order of first appearance; applyTextFunctions and templateNames are the
    // same list under the names other callers use.
    static QStringList templateFieldNames(const QString &text, bool withBranches);
    static QStringList applyTextFunctions(const QString &text, bool withBranches);
    static QStringList templateNames(const QString &text, bool withBranches);
    // The function markers of a text other than the picture markers, each once.
    static QStringList templateFunctionMarkers(const QString &text);

    // Resolves the markers of a template for one record (row mode off) or the
    // next row of a list (row mode on); used row lists lose their first value.
    // Events are processed before every marker (through the main window).
    void fillTemplate(const QStringList &markers, bool rowMode, bool digitApostrophe,
                      MainHost *mainWindow, const QHash<int, QString> &fieldNames,
                      const QHash<int, omField *> &fields,
                      const QMap<QString, QString> &recordValues,
                      QMap<QString, QStringList> &rowValues, QHash<QString, QString> &texts,
                      QHash<QString, QString> &images, QHash<QString, QString> &fileInserts,
                      QStringList &imagesToFetch);
    // The same for the next row of a child list, with the smaller function set.
    void fillChildTemplate(const QStringList &markers, MainHost *mainWindow,
                           const QHash<int, QString> &fieldNames,
                           const QHash<int, omField *> &fields,
                           QMap<QString, QStringList> &rowValues,
                           QHash<QString, QString> &texts, QHash<QString, QString> &images,
                           QHash<QString, QString> &fileInserts);

    // An integer between the bounds, both included, in either order.
    static int randomInt(int a, int b);

    // --- widget styling and input marking (usefulstyling.cpp)
    // Every tool button below the root gets the program's button style and
    // icon size; a small icon is redrawn from the file named by the button's
    // "iconSource" property. With `equalWidth` all get the widest one's width.
    void styleToolButtons(QWidget *root, bool equalWidth);
    void styleToolButtons(const QList<QToolButton *> &buttons, bool equalWidth);
    // Red (invalid) or yellow (doubtful) background on the widget and its
    // children; off removes every mark of that kind.
    static void markInvalid(QWidget *widget, bool on);
    static void markWarning(QWidget *widget, bool on);
    // The wheel guard on every combo and spin box of the layout tree.
    void guardWheel(QLayout *layout);
    // Keeps the full tab texts as tab data and elides the shown ones.
    void setupTabElision(QTabWidget *tabs);
    // The widgets of the layout tree, also inside the layouts of its widgets.
    static QList<QWidget *> layoutWidgetsOfClass(QLayout *layout, const QString &className);
    static QList<QWidget *> layoutWidgetsNamed(QLayout *layout, const QString &objectName);
    // The same walk, matching the accessible description (the style tags).
    static QList<QWidget *> layoutWidgetsDescribed(QLayout *layout, const QString &description);
    // Empties the layout tree and deletes its widgets; nested layouts stay,
    // empty.
    static void clearLayout(QLayout *layout);
    // A shortcut, owned by the button, that clicks it while its window is active.
    static QShortcut *addClickShortcut(QAbstractButton *button, const QKeySequence &keys);
    void setupToolbox(QListView *view);
    // An item border when the view shows exactly one row, else no style sheet.
    static void styleListItems(QListView *view);
    // A fixed size that shows every row without scroll bars.
    static void fitListToContents(QListView *view);
    static int listContentHeight(QListView *view);
    int dateEditWidth(const QString &family, int pointSize, bool withButton) const;

    // --- system and file helpers (usefulsystem.cpp)
    // Sets the program's inbound firewall rule again; where the system has no
    // such firewall the commands are only logged.
    static void firewallRule();
    static bool moveToRecycleBin(const QDir &folder);
    static bool recycleExistingFile(const QString &path);
    // Deletes the folder with everything in it. Symbolic links are removed,
    // never followed; read-only files get their owner's write permission first.
    static bool removeFolder(const QDir &folder);
    static QPixmap fileTypeIcon(const QString &suffix);
    QPixmap cachedFileTypeIcon(const QString &suffix);
    // A picture larger than 94 x 94 is written scaled down; a smaller one is
    // copied as it is.
    static bool makeThumbnail(const QString &source, const QString &target, const char *format,
                              int quality);
    QStringList imageSuffixes();
    // The image drawn through the effect with `margin` pixels of room around
    // it. The effect, when given, is taken over and deleted.
    static QImage applyEffect(const QImage &image, QGraphicsEffect *effect, int margin);
    // The root paths of the local volumes, and whether a path lies on one.
    static QStringList localDrives();
    static bool isLocalPath(const QString &path);
    static bool setFileTime(const QString &path, const QDateTime &time);
    // The digest of the file's content in lower-case hexadecimal; empty when
    // the file cannot be read.
    static QString fileHash(const QString &path, QCryptographicHash::Algorithm algorithm);
    static projectInfo projectInfoFromJson(const QJsonObject &structure);
    static projectInfo projectInfoFromText(const QString &structureText);
    static void writeProjectInfo(QJsonObject &structure, const projectInfo &info);
    static QDateTime parseRfc1123Date(const QString &text);
    // Equal texts apart from case are all kept, the later one first.
    static QStringList sortCaseInsensitive(const QStringList &texts);
    static QList<QByteArray> splitBytes(const QByteArray &data, const QByteArray &separator);
    static QList<QByteArray> splitBytesRaw(const char *data, int size, const QByteArray &separator);
    static QString mapToJson(const QVariantMap &map);

    // The stored key text: the main window transforms it in place at start-up.
    // It comes from the program settings; empty until they give one.
    QByteArray storedKeyText;
    int mainWindowMaximized = 0;

    const QStringList dateFormatsDMY{"dd%1MM%1yy", "dd%1MM%1yyyy", "d%1M%1yy",
                                     "d%1M%1yyyy", "dd%1MM",       "d%1M"};
    const QStringList dateFormatsMDY{"MM%1dd%1yy", "MM%1dd%1yyyy", "M%1d%1yy",
                                     "M%1d%1yyyy", "MM%1dd",       "M%1d"};
    const QStringList dateFormatsYMD{"yy%1MM%1dd",   "yy%1M%1d",   "yy%1MM",   "yy%1M",
                                     "yyyy%1MM%1dd", "yyyy%1M%1d", "yyyy%1MM", "yyyy%1M"};
    const QStringList timeFormats{"HH%1mm", "H%1mm", "H%1m"};
    static const QStringList dateSeparators;
    const QStringList timeSeparators{":", " "};

    QStringList imageSuffixCache;
    QMap<QString, QPixmap> fileIconCache;

    StringScrambler scrambler;
    TextFunc textFunc;
    wheelEater *wheelGuard = nullptr;
    paintEater *paintGuard = nullptr;

private:
    QString arithmetic(const QString &expression, int decimals, bool &error,
                       QStringList &messages, const QString &context, bool nested);
};
