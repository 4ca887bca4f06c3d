#pragma once

#include "app/savedrecordcheck.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class MainWindow;
class QDialog;
class QWidget;

// What a record card is made with.
struct CardSpec {
    int formId = -1;
    int objId = -1;
    QList<int> tabs;
    int activeTab = 1;
    bool autoSave = false;
    bool constructorMode = false;
    bool singleFile = false;
};

// Makes the run-time windows of the main area and the record cards opened over
// them, one maker per kind, and carries the calls the main window makes on
// what it made. A kind without a maker makes nothing; the caller logs it.
class FormWindowFactory
{
public:
    // The kinds of main-area window: the object pane, then one per form type.
    enum Kind {
        ObjectPane = 0,
        LinkView = 1,
        ResultView = 2,
        BalanceView = 3,
        HtmlView = 4,
        SmsView = 5,
        EmailNotifyView = 6,
    };
    static constexpr int kindCount = 7;

    struct WindowMaker {
        // (main window, object or form id, custom menu icon or empty)
        std::function<QWidget *(MainWindow *, int id, const QString &icon)> create;
        std::function<void(QWidget *, int rIdToSel, bool warnOnNavFail)> loadData;
        // Object panes only: the list's last page, its last row current.
        std::function<void(QWidget *)> loadLastPage;
        // Object panes only: the rows of the page the list shows.
        std::function<QList<savedRecordCheck::pageRow>(QWidget *)> pageRows;
        // HTML views only.
        std::function<void(QWidget *)> showHtml;
        // SMS views only: true while messages are being sent.
        std::function<bool(QWidget *)> isSending;
        // Empties the window after its connection ended; false when the
        // widget is not of the maker's class.
        std::function<bool(QWidget *)> clear;
    };

    struct CardMaker {
        std::function<QDialog *(MainWindow *, const CardSpec &)> create;
        std::function<void(QDialog *, int recId, bool copy, bool callerObject, bool initialValues,
                           const QHash<int, QString> &presetValues)>
            init;
        std::function<void(QDialog *, int mainObjId, int mainRecId)> setParentRecord;
        std::function<void(QDialog *, const QHash<int, QString> &values)> setPresetValues;
        std::function<void(QDialog *, bool skipPreset, const QHash<int, QString> &presetFids)> applyInitialValues;
        std::function<void(QDialog *)> loadData;
        std::function<void(QDialog *)> addSingleFile;
        // True while the card holds values typed since it was loaded.
        std::function<bool(QDialog *)> hasTypedValues;
        // The record the card shows; -1 for one not yet added.
        std::function<int(QDialog *)> recordId;
        // The object whose record the card shows.
        std::function<int(QDialog *)> objectId;
        // What its save sends: every value as the request carries it (for
        // an edit, those changed), which of them the card shows, and the
        // highest record id known before its first add.
        std::function<savedRecordCheck::sentSave(QDialog *)> sentSave;
        // Its save, whose answer was lost, stored the record as recId: the
        // card goes on as after that answer.
        std::function<void(QDialog *, int code, int recId)> takeSavedRecord;
    };

    // The makers of the program's own window classes.
    FormWindowFactory();

    // The maker of the program's record card.
    static CardMaker recordCardMaker();
    // The maker of the object pane.
    static WindowMaker objectPaneMaker();
    // The maker of the link form view.
    static WindowMaker linkViewMaker();
    // The makers of the result and balance form views.
    static WindowMaker resultViewMaker();
    static WindowMaker balanceViewMaker();
    // The makers of the e-mail notification and HTML form views.
    static WindowMaker emailNotifyViewMaker();
    static WindowMaker htmlViewMaker();
    // The maker of the SMS form view.
    static WindowMaker smsViewMaker();
    // The emptying every form view shares.
    static bool clearFormView(QWidget *widget);

    // The maker of a kind, replacing the one it had.
    void setWindowMaker(int kind, const WindowMaker &maker);
    void setCardMaker(const CardMaker &maker);

    // The main-area kind of a form type; -1 for a type without a view.
    static int viewKind(int formType);
    // A readable name of a kind, for the log.
    static QString kindName(int kind);

    bool canCreate(int kind) const;
    bool canCreateCard() const;

    // Null when the kind has no maker or the maker made nothing.
    QWidget *createWindow(int kind, MainWindow *window, int id, const QString &icon) const;
    void loadData(int kind, QWidget *widget, int rIdToSel, bool warnOnNavFail) const;
    void loadLastPage(int kind, QWidget *widget) const;
    QList<savedRecordCheck::pageRow> pageRows(int kind, QWidget *widget) const;
    void showHtml(QWidget *widget) const;
    bool isSending(QWidget *widget) const;
    // Empties an object pane or a form view; anything else stays.
    void clearWindow(QWidget *widget) const;

    QDialog *createCard(MainWindow *window, const CardSpec &spec) const;
    void initCard(QDialog *card, int recId, bool copy, bool callerObject, bool initialValues,
                  const QHash<int, QString> &presetValues) const;
    void setParentRecord(QDialog *card, int mainObjId, int mainRecId) const;
    void setPresetValues(QDialog *card, const QHash<int, QString> &values) const;
    void applyInitialValues(QDialog *card, bool skipPreset, const QHash<int, QString> &presetFids) const;
    void loadCard(QDialog *card) const;
    void addSingleFile(QDialog *card) const;
    bool hasTypedValues(QDialog *card) const;
    int cardRecordId(QDialog *card) const;
    int cardObjectId(QDialog *card) const;
    savedRecordCheck::sentSave cardSentSave(QDialog *card) const;
    void takeSavedRecord(QDialog *card, int code, int recId) const;

private:
    const WindowMaker *maker(int kind) const;

    WindowMaker windowMakers[kindCount];
    CardMaker cardMaker;
};
