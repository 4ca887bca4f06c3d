#pragma once

#include "core/enums.h"
#include "runtime/filters/ctrlfilter.h"
#include "ui_formselect.h"
#include "widgets/requesterwindow.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class MainHost;
class areaListSelect;
class areaListSelectMulti;
class omObject;
class panelProgress;
class pickerList;
class tabFilter;

// The modal record picker: one object's records page by page under its filter
// panel, from which the user chooses one record (SelectOne) or several
// (SelectMulti). It loads its page through RequestData like the object pane
// and deletes itself when closed.
class formSelect : public sizeSavingDialog, public RequesterWindow
{
    Q_OBJECT
public:
    formSelect(MainHost *mainWindow, int fid, omObject *object, bool multi, int rIdToSel, bool allowEdit,
               const QList<filterParameter> &presets = QList<filterParameter>(), QWidget *parent = nullptr);
    ~formSelect() override;

    areaListSelect *singleList() const { return single; }
    areaListSelectMulti *multiList() const { return several; }
    ctrlFilter *belowFilter() const { return filterBelow; }
    ctrlFilter *tabFilterPanel() const { return filterOnTab; }
    bool editingAllowed() const { return editAllowed; }
    bool busy() const;

    // The main window's error branch and the request time-out end the wait
    // of the requester: the overlay goes and the dialog is free again.
    void requestFailed() override;

signals:
    void SelectOne(int fid, int recId, QString displayName);
    void SelectMulti(int fid, QHash<int, QString> recIdsNames);
    void RequestData(Enums::RCode code, QByteArray data);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);

public slots:
    void LoadData(int rIdToSel);
    void LoadData();
    void HandleAnswer(int code, const QByteArray &data) override;
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void listRecordDoubleClicked(int recId);
    void selectClicked();
    void applyFilter(bool changed);
    void openModal(int objId, int recId, int tabCode, bool copy);
    void editClicked(int recId);
    void saveSplitters();

private:
    pickerList *list() const;
    ctrlFilter *makePanel(int placement, bool belowList, const QList<filterParameter> &presets);
    QString splitterKey() const;
    QString filterPart(int rIdToSel) const;
    void showOwnProgress();
    void hideOwnProgress();
    void selectDataAnswer(const QByteArray &data);
    void filterInitAnswer(const QByteArray &data);
    void logLine(const QString &text) const;

    Ui::formSelect ui;
    MainHost *mainWindow = nullptr;
    // The host may go before the dialog when the main window is deleted.
    QPointer<MainHost> hostAlive;
    int linkFieldId = -1;
    omObject *object = nullptr;
    int objId = -1;
    QString table;
    int recordToSelect = -1;
    const int fallbackRecId = -1;
    bool multi = false;
    bool editAllowed = false;
    bool filtersLookedUp = false;
    // The lookup's answer goes on to the first page even when it changed no item.
    bool firstLoadPending = true;
    bool filterAreaShown = true;
    QList<int> cardTabs{1, 2, 3, 4, 5, 6, 7};
    areaListSelect *single = nullptr;
    areaListSelectMulti *several = nullptr;
    ctrlFilter *filterBelow = nullptr;
    ctrlFilter *filterOnTab = nullptr;
    tabFilter *filterTabs = nullptr;
    panelProgress *progress = nullptr;
    QPointer<QWidget> focusBeforeWait;
};
