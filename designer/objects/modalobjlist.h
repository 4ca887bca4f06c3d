#pragma once

#include "model/omobject.h"
#include "widgets/sizesavingdialog.h"

#include <QAtomicInt>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ContextMenu;
class QCloseEvent;
class QTimer;
class compositeValues;
class panelProgress;
class QEvent;
class ExportHelper;
class MainHost;
class QListWidget;
class QListWidgetItem;
class omField;
class propField;
class sdiObjects;
namespace Ui {
class modalObjList;
}

// The object designer: edits an object's name, prefix, menu placing, sort
// fields, record-card tabs and group, and its list of fields, each field in
// the hosted property panel. The working copy shares its fields with the
// structure pane's object; Cancel, Escape and closing put the copies made at
// loading back. Fields the dialog creates or copies, and those it takes out on
// a revert, are handed to the pane's definition store and not freed here
// (without a pane, the copies are).
class modalObjList : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalObjList(sdiObjects *structurePane, const QStringList &names, bool newObject);
    ~modalObjList() override;

    void setObject(omObject *obj, const QString &lastFieldName);

    // The checks before saving; on success the shown settings are taken into
    // the working copy (a new object takes its id then).
    bool checkFields();
    bool checkCalcFields();
    // The result kind of a formula over the fields now registered, with the
    // detail of a refused function call.
    int calcResultType(const QString &formula, QString *detail) const;

    // The row a drop at `point` (viewport coordinates of `list`) lands on:
    // the item's row, or the row after it below the item's middle; -1 below
    // the last item.
    static int dropRow(const QListWidget *list, const QPoint &point);
    // Handles a drop from `source` at `point` on the field list's viewport;
    // true: the event is used up (every drop is).
    bool dropAt(QObject *source, const QPoint &point);

    omObject editedObject;
    QList<omField *> originalFields;
    QStringList existingNames;
    QString originalName;
    bool editMode = false;
    int selectedToolType = -1;
    sdiObjects *structurePane = nullptr;
    propField *fieldPanel = nullptr;
    ContextMenu *fieldMenu = nullptr;
    ExportHelper *exportHelper = nullptr;

    // The composite formula run over every record of the object.
    bool isApplyingFormula() const { return applying; }
    bool updateCompositeValues(QSqlDatabase db);
    int fieldInProcess = -1;
    panelProgress *progressPanel = nullptr;
    QTimer *progressTimer = nullptr;
    QString progressFormat;
    QAtomicInt progressCurrent;
    QString progressTotal;
    QMap<int, QString> firstValues;
    std::unique_ptr<compositeValues> composite;
    // Called on the worker before each record with its 1-based number.
    std::function<void(int)> beforeRecord;

signals:
    void SaveObject(omObject obj, QString lastFieldName);

public slots:
    void objectNameEdited(QString name);
    void objectPrefixChanged(QString prefix);
    void objectPrefixEdited(QString prefix);
    void objectTabsEdited(QString tabstr);
    void sortField1Changed(int idx);
    void sortField2Changed(int idx);
    void saveAndClose();
    void revertChanges();
    void saveSplitters();
    void setFocusDelayed();
    void showFirstStartHint();

    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteFieldClicked();
    void deleteField(QListWidgetItem *item2Del);
    void fieldContextMenu(QPoint pos);
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldNameEdited(int fieldId, QString oldName, QString newName);

    void applyCompositeFormula(int fieldId);
    void doApplyCompositeFormula();
    void progressTimeout();
    void hideProgress();
    void applyFormulaFailed();
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupToolbox();
    void setupFieldList();
    void translateForm();
    void restoreSplitters();
    void showTypeIcon();
    QListWidgetItem *fieldItem(const omField *field) const;
    void addSortEntry(const omField *field);
    void createField(int row);
    // The message that refuses the deletion of the field; empty when free.
    QString deletionRefusal(const omField *field) const;
    void showError(const QString &title, const QString &text);
    void adminLog(const QString &text);
    MainHost *host() const;
    QString compositeWarnings(int fieldId) const;
    void showProgress(bool showCancel);
    void setProgressText(const QString &text);
    void finishRun(bool ok);

    Ui::modalObjList *ui;
    // Fields created here that no saved object holds yet.
    QList<omField *> createdFields;
    bool saved = false;
    bool applying = false;
    MainHost *runHost = nullptr; // opens the run's own project connection
    QFuture<void> worker;
};
