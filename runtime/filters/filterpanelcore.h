#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class MainHost;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QLayout;
class QScrollArea;
class QToolButton;
class ctrlCombi;
class ctrlFilterNumber;
struct omFormLinkNumberFilter;
class ctrlFilterStringTags;
class ctrlObjSet;
class omField;
class omObject;

// How the form-view filter panels differ from one another.
struct filterPanelOptions
{
    // A wheel turn over the panel's line and date editors is swallowed.
    bool swallowWheel = true;
    // An initial-value answer whose record id is no number sets record 0
    // instead of being ignored.
    bool listsNonNumberAsZero = false;
    // "~user" in an initial link text: a locally answered project leaves the
    // chooser empty, and the key must be one of the user's data.
    bool userNeedsRemoteKey = false;
    // Return and Enter apply on their press, which the editor then never
    // sees, and are counted in enterCount; otherwise they apply on release.
    bool applyOnEnterPress = false;
    // A date item carries the empty day and month positions after its range.
    bool dateDayMonthParts = true;
    // The record picker and its dialog are named "formSelect_<linked id>".
    bool namedPicker = false;
};

// What the filter panels of the form views share: rows of editors filed by
// row id (the entry's field id, for a field link the field-link field's id),
// the filter items built from them, the text form of every row, the answers
// to the initial-value and tag-list requests and the record picker of link
// choosers. Each panel builds its rows from its form's entries.
class filterPanelCore : public QWidget
{
    Q_OBJECT
public:
    filterPanelCore(MainHost *mainWindow, omObject *object, const filterPanelOptions &options);
    ~filterPanelCore() override;

    // Rebuilds filterItems; emits FilterChanged when asked, ApplyClicked always.
    void apply(bool emitChanged);
    // The panel's section of the initial-value request.
    QString filterText() const;
    // One answer section: "fid||:recId" pieces joined by "||;".
    void setLists(const QByteArray &answer);
    // A tag-list answer: "fid||;tag||:tag...".
    void setTags(const QByteArray &answer);
    // byLayout: no row is shown (hidden rows count as none); otherwise: no editor.
    bool isEmpty(bool byLayout) const;
    // The text form of every row, empty texts included.
    QMap<int, QString> filterValues() const;
    // One row's item text; `chain` is the field-link chain built so far.
    QString itemText(int rowId, omObject *current, omField *field, bool requestForm,
                     const QString &chain) const;
    static QString itemKey(const omField *field);
    void styleButtons();

    QMultiMap<QString, QString> filterItems;
    MainHost *mainWindow = nullptr;
    omObject *object = nullptr;
    QHash<int, omField *> fields;   // per row; for a field link the field it finally shows
    QList<int> fieldLinkIds;        // rows shown through a field link
    QMultiHash<int, QWidget *> editors;
    QStringList linkInitItems;
    QList<int> rowOrder; // row ids in the order of the rows
    quint8 enterCount = 0; // Enter presses so far, with applyOnEnterPress

signals:
    void ApplyClicked();
    void FilterChanged();
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    virtual void btnApplyClicked();
    virtual void btnClearClicked();

protected:
    struct Row
    {
        int placement = 0;
        int entryType = -1;
        bool logic = true; // how a multiple choice's values combine
    };

    // Rebuilds filterItems from the editors; true when they changed.
    bool buildItems();
    // Opens the record picker for a link chooser whose linked object exists.
    void openRecordPicker(ctrlObjSet *chooser);

    // The layout that holds the rows.
    virtual QFormLayout *rowsLayout() const = 0;

    // Gives the Apply and Clear buttons their texts and icons, styles them
    // and connects them to btnApplyClicked and btnClearClicked.
    void setupButtons(QToolButton *apply, QToolButton *clear);
    // A scroll area that grows with its contents and never scrolls.
    static void fixScrollArea(QScrollArea *area, QWidget *contents);
    // The frame of a panel placed as `placement`: margins of 9 around `main`
    // for placement 3, the scroll area fixed unless `scrollable`.
    static void setUpFrame(QLayout *main, int placement, bool scrollable, QScrollArea *area, QWidget *contents);
    // With a single row the area fits it without a scroll bar; otherwise
    // the contents follow the area's width.
    void settleScrollArea(QScrollArea *area, QWidget *contents, bool singleRow);
    // On show: the panel's height spans the button bar and the rows, at
    // least one row (and `extraMinimum` more).
    void fitHeights(QWidget *buttonBar, QScrollArea *area, QWidget *contents, int extraMinimum = 0);

    // Files the row and puts label and editor into a new last row of the
    // rows layout; a row of placement 2 is hidden. Without `fileEditor` the
    // caller enters the row's editors itself.
    void addRow(int rowId, omField *field, QWidget *editor, const QString &label, const Row &row,
                bool fileEditor = true);
    void registerRow(int rowId, omField *field, const Row &row);

    QLineEdit *createLineEdit(const QString &text);
    // A date row: line edits "begin_<row>" and "end_<row>" starting with the
    // given texts, filed under the row and put into a new last row; returns
    // the frame that holds them.
    QWidget *addDateRow(int rowId, omField *field, const QString &label, const Row &row,
                        const QString &begin = QString(), const QString &end = QString());
    // Normalises the typed dates of the date rows; false, with the editor
    // marked, at the first unreadable date or a range ending before it begins.
    bool validateDates();
    // `requestKey` is the tag-list request: row id ; object id ; field id.
    ctrlFilterStringTags *createTagEditor(omField *field, const QByteArray &requestKey);
    // The editor of a string row: the tag editor of a tag string (through a
    // field link, the tags of the linked column, answered under the row's
    // id), else a line edit starting with `text`. Null for a password, which
    // gets no row: filtering by it would reveal it by probing.
    QWidget *createStringEditor(int rowId, omField *field, const QString &text);
    static int stringSubtype(const omField *field);
    QComboBox *createRadioCombo(omField *field, const QString &initial);
    // Without the linked object the chooser has no picker and no preset.
    ctrlObjSet *createLinkEditor(int rowId, omField *field, const QString &initial, bool withEmpty);
    ctrlCombi *createCombiEditor(int rowId, omField *field, const QString &initial, bool logic);
    ctrlFilterNumber *createNumberEditor(int rowId, int firstCode, int firstNumber, int secondCode,
                                         int secondNumber);
    // The editor of a form entry's row of the kinds every form filters the
    // same way: String (createStringEditor) and Number or Calculated (the
    // number editor of `preset`). False for another type; `editor` is null
    // where the entry gets no row (a password, no preset).
    bool createPlainEditor(int rowId, int type, omField *field, const omFormLinkNumberFilter *preset,
                           QWidget **editor);
    // Resolves "[~user.key]" in a text. False when the reference is incomplete
    // (or, with userNeedsRemoteKey, names no key of the user's data).
    bool resolveUser(QString *text) const;
    // The final field a field link shows from `current`, or null.
    omField *finalField(omObject *current, omField *fieldLink, omObject **finalObject) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    filterPanelOptions options;
    QHash<int, Row> rowInfo;

protected slots:
    void linkObjSelect(int sn, int recId, const QString &displayName);

private slots:
    void objFilterClicked();
    void dateTextEdited();
    void fixScrollContentsWidth();

private:
    QString chainText(int rowId, omObject *current, omField *fieldLink, const QString &chain) const;

    QScrollArea *scrollArea = nullptr;
    QWidget *scrollContents = nullptr;
    QToolButton *applyButton = nullptr;
    QToolButton *clearButton = nullptr;
};
