#pragma once

#include "core/enums.h"
#include "runtime/detail/detaillayout.h"
#include "runtime/detail/detailvaluekey.h"
#include "runtime/detail/recordfilelists.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExportHelper;
class MainHost;
class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QUrl;
class QVBoxLayout;
class QWidget;
class ctrlObjGoto;
class detailSmsSending;
class formModalPage;
class omField;
class omGroupField;
class omObject;
class omOperation;

// The containers of one designed tab of a detail card's form.
struct detailCardTab
{
    QWidget *tab = nullptr;
    QSplitter *splitter = nullptr;
    QVBoxLayout *inner = nullptr;
    QVBoxLayout *files = nullptr;
    // The tab's operation buttons go into `buttons` at `buttonsAt` (-1: last).
    QBoxLayout *buttons = nullptr;
    int buttonsAt = -1;
};

// Where the two detail cards differ, as their designs ask.
struct detailCardStyle
{
    // Value lines are at least as wide as a date.
    bool linesAtDateWidth = false;
    // A number frame is at least as wide as its line and its suffix.
    bool framesFitSuffix = false;
    // The object links shown as goto controls, with their targets; a link not
    // listed is a line. Null: every link is one, aimed at its linked object.
    const QHash<int, int> *gotoTargets = nullptr;
    // "line_" and "period_" show the stored text and "flink_" a zero as
    // empty; otherwise the three show the display text, zero included.
    bool storedLineText = false;
    // A link to objects and forms (target 0) shows the object's or form's name.
    bool namesObjectsAndForms = false;
    // The page of a tab of file fields only takes no stretch.
    bool filesOnlyPageFixed = false;
    // A field without a column gets neither caption nor control.
    bool skipFieldsWithoutColumn = false;
    // SMS text fields the card does not show are asked for as columns of
    // their own.
    bool smsTextColumns = false;
    // Folding members updates the page's spacers only when the object has
    // text fields.
    bool spacersOnlyWithTexts = false;
    recordFileLists::options files;
};

// What the two read-only detail cards share: building the rows of a card
// design on the tabs of a designed form, the value controls and the values of
// a record, group colours, folds and the tabs that go with them, the files
// lists, operation buttons and SMS sending. A card owns one, gives it its form
// and its style, and keeps what its own design makes different.
class detailCardCore : public QObject
{
    Q_OBJECT
public:
    detailCardCore(MainHost *host, omObject *object, QWidget *card, const detailCardStyle &style);
    ~detailCardCore() override;

    // Building, in this order. `designed` holds the form's tabs by number.
    void prepare(QTabWidget *tabs, const QMap<int, detailCardTab> &designed);
    bool hasFields() const;
    // An object without fields: one empty tab.
    void showNoFields();
    void buildOperationButtons(const std::function<bool(const omOperation *)> &belongs);
    // Builds the tabs on the tab widget from the last to the first; `numbers`
    // are those on it, `numberAt` gives the number of the tab at a position.
    // A tab that places nothing leaves for good.
    void buildTabs(const QList<int> &numbers, const std::function<int(int position)> &numberAt);
    void finishBuilding();

    // Passes the card's signals on to a card that declares the same ones.
    template <class Card>
    void relayTo(Card *target)
    {
        connect(this, &detailCardCore::Goto, target, &Card::Goto);
        connect(this, &detailCardCore::ExportToOffice, target, &Card::ExportToOffice);
        files->relayTo(target);
    }

    // The values of a "D" answer, joined by "||,", in the order of
    // requestColumns.
    void loadRecord(const QByteArray &values);
    void clearCard();
    QStringList requestColumns() const;
    QWidget *controlOf(int fieldId) const;
    formModalPage *page(int number) const { return pages.value(number); }
    // The designed tab of that number; the first for a number outside them.
    detailCardTab tabOf(int number) const;
    bool conditionsHold(const QString &text) const;
    void setSmsAnswer(const QString &answer);
    void closeSmsDialog();

    int objId = -1;
    int recId = -1;
    QMap<int, QString> valueColumns; // field id -> column reference
    QMap<int, QString> linkColumns;  // object-link field id -> its record id column
    QList<QPair<int, QString>> smsTextColumns;
    QList<detailValueKey> conditionKeys;
    QStringList conditionColumns; // references, in the order of the keys
    QHash<int, int> linkedRecordIds;
    QHash<int, QString> fileValues; // file field id -> file name of the record
    QList<int> hiddenFieldIds;
    detailTabSet tabSet; // keyed by tab number
    recordFileLists *files = nullptr;

signals:
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend);

public slots:
    void gotoObjForm(int fieldId, int targetObjId);
    void macroClicked(int id);
    void sendSMSClicked(int fid, const QString &text);
    void setSendResult(int fid, const QString &comment);

private slots:
    void textLinkClicked(const QUrl &url);

private:
    void makeHelpers();
    void readProjectImages();
    void setTabTitles();
    QIcon tabIcon(const QString &title, bool fallback) const;

    // Rows.
    bool layoutTab(int number);
    // True when the field took its place in the row.
    bool placeField(QWidget *row, omField *field, int number, bool newRow);
    QWidget *makeHolder(QWidget *row, const omField *field);
    void registerColumns(omField *field, const QString &column);
    void registerSmsField(omField *field);
    void registerFileField(omField *field, int number);
    void addSmsTextColumns();
    void alignCaptions();
    void showFilesColumn(int number, bool shown);

    // Controls.
    QWidget *createControl(omField *field);
    QWidget *makeObjectLink(omField *field);
    QWidget *makeFieldLink(omField *field);
    QFrame *makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment);
    QWidget *makeTextView(int fieldId, int lineCount);
    ctrlObjGoto *makeGoto(int fieldId);
    QLineEdit *makeLine(const QString &name);
    int dateWidth() const;

    // Values.
    void showValue(int fieldId, const QString &value);
    void showIn(QWidget *control, omField *field, const QString &value);
    void showInSmsFields(int textFieldId, const QString &value);
    QString shownObjectOrForm(const QString &value) const;

    // Group conditions.
    void registerMember(omField *field);
    void collectConditionColumns(int number);
    void applyGroupConditions();
    void paintGroup(const omGroupField *group, const QList<int> &members);
    bool foldGroup(const omGroupField *group, const QList<int> &members);
    void refreshTabs();

    MainHost *host = nullptr;
    omObject *object = nullptr;
    QWidget *card = nullptr;
    detailCardStyle style;
    QTabWidget *tabs = nullptr;
    QMap<int, detailCardTab> designed;

    QHash<QString, QString> images;
    std::unique_ptr<ExportHelper> smsHelper;
    std::unique_ptr<ExportHelper> conditionHelper;
    QList<int> mapServiceList;
    detailSmsSending *smsSending = nullptr;

    QMap<int, QList<omField *>> fieldsByTab;
    QHash<int, int> fieldTab;
    QList<int> tabsWithFields; // in building order
    QMap<int, formModalPage *> pages;
    QHash<int, detailTabRows> rows;
    QMap<int, QList<QLabel *>> captions; // tab number -> captions that begin a row
    QMap<int, QList<int>> smsByTextField; // text field id -> the SMS fields it feeds
    QHash<detailValueKey, QString> recordValues;

    QMap<int, omGroupField *> groups;
    QMap<int, QList<int>> groupMembers;
};

// The designed tabs of a detail card's form, by number, with the layouts of
// their operation buttons (`rows`, one per tab).
template <class Form>
QMap<int, detailCardTab> detailFormTabs(Form &ui, const QList<QBoxLayout *> &rows, int buttonsAt)
{
    const QList<detailCardTab> tabs{
        {ui.tab_Det1, ui.splitter1, ui.innerLayout1, ui.filesLayout1},
        {ui.tab_Det2, ui.splitter2, ui.innerLayout2, ui.filesLayout2},
        {ui.tab_Det3, ui.splitter3, ui.innerLayout3, ui.filesLayout3},
        {ui.tab_Det4, ui.splitter4, ui.innerLayout4, ui.filesLayout4},
        {ui.tab_Det5, ui.splitter5, ui.innerLayout5, ui.filesLayout5},
        {ui.tab_Det6, ui.splitter6, ui.innerLayout6, ui.filesLayout6},
        {ui.tab_Det7, ui.splitter7, ui.innerLayout7, ui.filesLayout7},
        {ui.tab_Det8, ui.splitter8, ui.innerLayout8, ui.filesLayout8}};
    QMap<int, detailCardTab> byNumber;
    for (int n = 1; n <= tabs.size(); ++n) {
        detailCardTab tab = tabs.at(n - 1);
        tab.buttons = rows.value(n - 1);
        tab.buttonsAt = buttonsAt;
        byNumber.insert(n, tab);
    }
    return byNumber;
}
