#pragma once

#include "core/enums.h"
#include "runtime/documenthost.h"
#include "runtime/pane/splitterkeys.h"
#include "runtime/recordfiles/recordfileops.h"
#include "runtime/views/viewform.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class MainHost;
class avDetail;
class avListLink;
class avSublist;
class ctrlFilterLink;
class omFormChild;
class omFormLink;
class omObject;
class tabFilter;

namespace Ui {
class viewFormLink;
}

// The run-time window of a link form: the main object's records as a list
// or a cross table, the filter panels, the card of the current record and a
// tab per child entry with its sub-list. It loads in steps, one request and
// one answer each (LoadData, HandleAnswer, LoadNext), and opens record cards
// through the main window.
class viewFormLink : public viewForm, public documentHost
{
    Q_OBJECT
public:
    viewFormLink(MainHost *mainWindow, omFormLink *form);
    ~viewFormLink() override;

    // What its documents are made of.
    int documentHostKind() const override { return linkHost; }
    omForm *documentForm() const override;
    omObject *documentObject() const override { return mainObj; }
    int documentRecordId() const override { return recId; }
    QWidget *documentWidget() override { return this; }
    QString currentRowText() const override;
    QString listSortOrder() const override;
    QString listRequestPart() const override;
    QHash<QString, QString> listTotals() const override;
    int listTotalRecords() const override;
    bool filtersEmpty() const override;
    bool applyFiltersChanged() override;
    void reloadList() override { applyFilter(); }
    QMap<int, QString> filterValues(int panel) const override;
    bool hasSublist(int objId) const override { return sublistOf(objId) != nullptr; }
    QString sublistSortOrder(int objId) const override;
    void sendDocumentRequest(int code, const QByteArray &data) override;

    std::unique_ptr<Ui::viewFormLink> ui;
    omFormLink *form = nullptr;
    QString iniPath;
    avListLink *list = nullptr;
    avDetail *detail = nullptr;
    ctrlFilterLink *filterMain = nullptr;
    ctrlFilterLink *filterList = nullptr;
    QMap<int, avSublist *> sublists; // by tab index of "tabs_Sublist"
    bool hasFilterPane = false;
    bool hasDetailPane = false;
    int subRecIdToSel = -1;
    QStringList gotoRecIds;
    bool formulasChecked = false;

    // The chain after a save or a deletion: whether sums were asked for, the
    // object saved or deleted and whether it was deleted; a link record added
    // with its extra-fields card open, removed again when that card is
    // cancelled.
    bool calcSumSent = false;
    int calcObjId = -1;
    bool calcAfterSubDelete = false;
    bool trackCancel = false;
    // The main record's recalculation card runs: its own save ends the chain
    // with a reload instead of opening it again.
    bool recalcCardOpen = false;
    bool calcFromRecalcCard = false;
    // The saves of preset child cards while their batch runs; -1 outside.
    int batchSaves = -1;

signals:
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                   int mainRecId = -1, bool autoSave = false, QHash<int, QString> fieldValues = QHash<int, QString>());
    void OpenModalSub(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                      int mainRecId, bool isSingleFile = false);
    void OpenModalSubBatch(QList<int> objIds, int mainObjId, int mainRecId);

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel = -1) override;
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext() override;
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void startFileDownloads() override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void RenameDeleteFileReady(bool ok) override;

    void openModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void tableRecordChanged(QStringList recIds, bool requestData);
    void tableGotoList(QStringList recIds);
    void tabSublistChanged(int idx);
    void applyFilter();
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void tableRecordDblClicked(int recId, QString colText, QString rowText);
    void downloadFiles(QStringList files, bool thumbs, bool forTemplate = false);

    // Sub-lists and equal links.
    void openModalSub(int objId, int recId, bool copy, bool isSingleFile);
    void subListRecordDblClicked(int objId, int recId);
    void openModalEqual(int objId, int recId);
    void equalLinkSelect(int sn, int recId, QString displayName);
    void equalLinkSelectMulti(int sn, QList<int> orderedIds, QHash<int, QString> recIdsNames);
    void equalLinkEditExtraFields(int objId, int recId, bool trackCancel);
    void cancelModal(int objId, int recId);
    void deleteSublistRecord(int childObjId, int recId);
    void deleteSublistRecordReally(int childObjId, int recId);
    // The main record: asked first when confirmDel is set.
    void deleteRecord(int objId, int recId, bool confirmDel);

    // Record files of the card (main record) and of the sub-lists.
    void fileChangedSub(QString filePath);
    void renameFileSub(int subObjId, int subRecId, int fileFid, QString fileName);
    void deleteFileSub(int subObjId, int subRecId, int fileFid, QString fileName);
    void renameFileYandex(int objId, int recId, int fileFid, QString fileName, QString newName);
    void deleteFileYandex(int subObjId, int subRecId, int fileFid, QString fileName);
    void exportToOfficeClicked(QString templateNameExt, bool printOrSend, QString subDir = QString());
    void exportToOfficeMacro(QString templateNameExt, bool printOrSend);
    void axError(int code, QString source, QString desc, QString help);
    void emulateHumanTimeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction, in its order.
    void buildDetail();
    void buildFilters();
    void restoreSplitters();
    void buildSublists();
    void addSublist(const omFormChild &child, const QHash<QString, QString> &images);
    void wireSublist(avSublist *sublist, const omFormChild &child);
    void wireDetailFiles();
    void downloadFor(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate);
    void wireList();
    void saveSplitters();

    // Requests and answers.
    void send(const QString &text);
    QString detailRequest(const QString &recIdText) const;
    avSublist *currentSublist() const;
    avSublist *sublistOf(int objId) const;
    QString sublistRequest(avSublist *sublist) const;
    bool requestCurrentSublist();
    void formDataAnswer(const QByteArray &data) override;
    int rowAboveCurrent() const;
    void addAnswer(const QByteArray &data);
    void subDeleteAnswer(const QByteArray &data);

    // The chain after saving (viewformlinkchain.cpp), in its steps.
    void requestCalcSums(int objId, bool afterDelete);
    void requestCompositeFields(int objId, bool afterDelete);
    void checkCalcFieldsAfterCalcSum();
    void finishProcessSubRecord(bool afterDelete);
    void stopChain();
    QStringList compositeItems(int objId) const;
    void hintAnswer(const QByteArray &data) override;
    void changeNoticed() override;
    void documentsListed(const QByteArray &data) override;
    void documentAnswer(int code, const QByteArray &data);
    void showLoadProgress();
    void followRecord(const QString &logText);
    void clearSublists();
    void setSublistButtons(bool enabled);
    void openCard(int recId, const QHash<int, QString> &values);
    int cardTab() const;

};
