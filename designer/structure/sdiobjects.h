#pragma once

#include "core/enums.h"
#include "formula/projectinfo.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QDropEvent;
class QSqlDatabase;
class recalcEngine;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

class ContextMenu;
class ExportHelper;
class MainHost;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class propMacro;
struct PropertyRows;
namespace propertyRows {
struct Lookups;
}
class omForm;
class omFormChild;
class omFormEmailNotify;
class omFormLink;
class omFormRes;
class omFormBal;
class omFormBalObj;
class omFormResPostCalc;
class omFormResResField;
class omFormResResFieldCalc;
class omFormSMS;
class omObject;
class omOperation;
class QBoxLayout;
namespace Ui {
class sdiObjects;
}

// The designer pane of the main window. It owns the loaded project structure
// (objects, forms, operations, string constants, display orders and id
// counters), reads and writes the structure file, and every other window
// looks definitions up through it.
class sdiObjects : public QWidget
{
    Q_OBJECT
public:
    sdiObjects(MainHost *host, QWidget *mainWindow);
    ~sdiObjects() override;

    // A local project: opens its database and reads its structure file. True
    // means the project may be used; `structureRead` is true only when a
    // structure was read completely (false with a true result: no file yet).
    bool openStructure(const QString &projectName, bool &structureRead, bool showDatabaseMessages);
    // A remote project's structure from the login answer.
    bool readStructure(const QString &structureText, const QString &allowedIds, const QString &templateIdsText);
    // Writes the structure file of the current project; no backup handling.
    bool writeStructure();
    // The current structure file reads back as a non-empty JSON object.
    bool structureFileValid();
    void clearStructure();
    void updatePaintConditions();
    // Every object of the display order has its table in the database.
    bool checkObjectTables();
    // Moves the named files from the top of the project's "_files" into the
    // folders of the records that name them; the number moved.
    int moveFilesToFieldFolders(const QString &projectName, const QStringList &fileNames);
    // The first opening of a project on a day: the automatic archive, the
    // recalculation of the objects that use "~today", its problems appended
    // to "error.txt", and the day stored under "td" when it succeeded.
    void dailyCheck(const QString &projectName);
    // The project's archive in "Backup" when the period of "AutoArchive" is due.
    void autoArchive(const QString &projectName);
    // Appends to "error.txt" the composite formulas' names of fields that do not exist.
    void checkCompositeFormulas(const QString &projectName);
    // Prepares the object `recalcObjectId`, reading its records on the
    // connection; false after the reason was shown.
    bool recalcObject(QSqlDatabase db);
    // Writes the prepared object's fields on the connection; false when one failed.
    bool doRecalcObj(QSqlDatabase db);
    // The daily run over the objects that use "~today", on a connection of its
    // own; it runs on a pool thread.
    bool doRecalcObjects();
    // The run by hand after the question: "~today" is the date.
    void startRecalcForDate(const QDate &date);
    bool recalcRunning() const { return recalcBusy; }

    omObject *objById(int id) const;
    omForm *formById(int id) const;
    // The main window the pane's dialogs open over; null without one.
    MainHost *host() const { return mw; }
    // Look-ups by name (the full name is prefix + name; exact, case-sensitive)
    // and by id; the first match in model order wins.
    omObject *objByName(const QString &name, bool byFullName) const;
    omForm *formByName(const QString &name, bool byFullName) const;
    omOperation *macroById(int id) const;
    QList<omForm *> formsOfObj(int objId) const;
    // The link object joining the two objects, in either order.
    omObject *linkObjBetween(int a, int b) const;
    // Full names of all objects, then of all forms, in model order.
    QStringList structNames() const;
    // Link forms with a relation-2 child entry on either object, once per entry.
    QList<omForm *> linkFormsUsingPair(int a, int b) const;
    // The object has a period field starting or ending "~today", or a
    // calculated field whose formula holds "~today".
    static bool dependsOnToday(const omObject *object);
    // Ids of the objects and forms whose folder in the project holds a template.
    void collectTemplateForms(const QString &projectName);
    // The width every named button of a row gets: the widest, plus three
    // paddings when the text stands beside the icon.
    static int commonButtonWidth(const QList<int> &widths, int iconStyle, int density);
    projectInfo projInfo() const;
    void setProjInfo(const projectInfo &info);

    // Rebuilds the structure tree and the operations list.
    void fillStructureTree(int idToSelect, bool clearFilters, bool operationsPage);
    void addObjectEntry(omObject *object, bool select);
    void addFormEntry(int formId, int formType, bool linkTable, const QString &text, bool select);
    // The first entry carrying the id as its user data; null for -1.
    static QListWidgetItem *findTreeEntry(QListWidget *list, int id);
    void moveOF(int row);
    void moveOperation(int row);
    void showOperationSummary(omOperation *operation);
    void showEmptyDetails();
    void clearObjectPage();
    void setStructButtonsEnabled(bool enabled);
    void showNoSelection();
    static void clearGrid(QGridLayout *grid);
    QLabel *propertyLabel(const QString &text, int indent);
    QLineEdit *propertyValue(const QString &text, const QString &styleTag);
    QPlainTextEdit *formulaValue(const QString &formula);
    QHBoxLayout *makeGotoRow(const QString &text, int id);
    // Puts the rows into the grid from `firstRow` on; the row after the last.
    int showPropertyRows(QGridLayout *grid, const PropertyRows &rows, int firstRow = 0);
    static QList<QTableWidgetItem *> takeRowItems(QTableWidget *table, int row);
    static void putRowItems(QTableWidget *table, int row, const QList<QTableWidgetItem *> &items, bool select);
    void alignToolButtons();
    void saveSplitters();

    // Usage checks before a definition is deleted; false after telling the
    // user what uses it.
    bool canDeleteObj(omObject *object);
    bool canDeleteForm(omForm *form);
    // The read-only pages of an object and of a form.
    void showObjectPage(omObject *object, bool resetTabs);
    void showFormPage(omForm *form);
    static void clearGridLayout(QGridLayout *grid);
    static void clearBoxLayout(QLayout *layout);
    void fillObjectLists(omObject *object);
    void fillInitialRecords(omObject *object, int row);
    void fillInitialRecordTable(omObject *object, int row);
    void fillLinkFormFields(int objId, omFormLink *form);
    void fillResultFormFields(int objId, omForm *form);
    void fillEmailNotifyFields(int objId, omFormEmailNotify *form);
    void fillLinkChildren(omFormLink *form, int selectObjId);
    void fillBalanceLists(omFormBal *form, bool resetTab);
    void fillPostCalcs(omFormRes *form, int row);
    // The result-field table (the row of `fullName` selected, row 0 for an
    // empty name) and the calculation table of one result field.
    void fillResultFields(omFormRes *form, const QString &fullName);
    void fillResultCalcs(int resultType, omFormResResField *field, int row);
    // After reading: every field-link entry of a link or result form gets an
    // inner entry of the type of the field it finally shows.
    void repairFieldLinkEntries();
    void createLinkForm(bool linkTable);
    void createResultForm();
    void createBalanceForm();
    void createHtmlForm();
    void createSMSForm();
    void createEmailNotifyForm();

    // The structure file of a project and its backup copy.
    QString structureFilePath(const QString &projectName) const;

    // The loaded structure: the lists and counters of the pane's model.
    omStructure model;
    int &nextObjId;
    QList<omObject *> &objects;
    QList<int> &templateIds;
    QMap<QString, QString> &constants;
    QList<omForm *> &forms;
    QList<int> &objSeq;
    QList<int> &macroSeq;
    int &nextMacroId;
    QList<omOperation *> &macros;
    // The built-in data sets (id -1), by translated name.
    QHash<QString, omObject *> systemObjects;
    QStringList countryNames;
    QStringList countryNamesTr;

    int selectedId = -1;
    QString selectedFieldName;
    int selectedMacroId = -1;
    bool inDailyCheck = false;
    // The date "~today" stands for in a recalculation.
    QDate today;
    QString progressFormat;
    QAtomicInt progressCurrent; // written by the pool task
    QString progressTotal;
    // Problems found by recalculations; the daily check empties and reads it.
    QStringList recalcErrors;
    // The object a recalculation is at.
    int recalcObjectId = -1;
    // The state of the run; one run at a time.
    std::unique_ptr<recalcEngine> recalc;
    // The clock of the daily check, the archive and the error list.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    bool dialogOpen = false;
    bool fillingMacros = false;
    // Resolves field values along object links for the recalculation.
    ExportHelper *exportHelper = nullptr;

signals:
    void OpenModal(int objId, QHash<int, QString> fidsValues = QHash<int, QString>(), int idx = -1);
    void StructChanged();

public slots:
    bool saveStructure();
    void btnCreateClicked();
    void createObjList();
    void createForm(Enums::FormType formType, bool fT_LinkTable);
    void editOF();
    void copyForm();
    void deleteOF();
    void deleteOFClicked();
    void saveObj(omObject obj, QString lastFieldName);
    void saveEditedObj(omObject obj, QString lastFieldName);
    void saveForm(omForm *form, QString lastFieldName);
    void saveForm(omForm *form);
    void saveEditedForm(omForm *form, QString lastFieldName);
    void saveEditedForm(omForm *form);
    void saveMacro(omOperation *macro, bool edit);
    void openTemplates();
    void dlgTemplatesFinished();
    void addObjInitialRecord();
    void editObjInitialRecord();
    void deleteObjInitialRecord();
    void moveObjInitialRecordUp();
    void moveObjInitialRecordDown();
    void objInitialRecordContextMenu(const QPoint &pos);
    void objInitialRecord_ModalResult(int idx, QStringList fieldsList);
    void addEmbeddedObject(QString eoName, QString saveName, QList<QHash<int, QString>> records);
    void formGotoObjClicked();
    void addFormLinkChild();
    void editFormLinkChild();
    void deleteFormLinkChild();
    void moveFormLinkChildUp();
    void moveFormLinkChildDown();
    void formLinkChildContextMenu(const QPoint &pos);
    void saveFormLinkChild(omFormChild *child, bool edit);
    void deleteFormResultPostCalc();
    // Result fields, their calculations and the final calculations.
    void addFormResultField();
    void editFormResultField();
    void deleteFormResultField();
    void moveFormResultFieldUp();
    void moveFormResultFieldDown();
    void saveFormResultField(omFormResResField *field, bool edit);
    void addFormResultCalc();
    void editFormResultCalc();
    void deleteFormResultCalc();
    void saveFormResultCalc(int resFieldId, omFormResResFieldCalc *calc, int editIdx);
    void addFormResultPostCalc();
    void editFormResultPostCalc();
    void moveFormResultPostCalcUp();
    void moveFormResultPostCalcDown();
    void saveFormResultPostCalc(omFormResPostCalc *calc, int editIdx);
    void formResultFieldContextMenu(const QPoint &pos);
    void formResultCalcContextMenu(const QPoint &pos);
    void selectedResultFieldChanged();
    void selectedResultCalcChanged();
    // Balance objects and the SMS log object.
    void addFormBalanceObj();
    void editFormBalanceObj();
    void deleteFormBalanceObj();
    void saveFormBalObject(omFormBalObj *bobj, int editIdx);
    void formBalanceObjContextMenu(const QPoint &pos);
    void selectedFormBalObjChanged();
    void saveFormSMSSystemObj(omFormSMS *formSMS);
    // Operations.
    void createMacroClicked();
    void createMacro(Enums::MacroType macroType, QLocale::Language lang = QLocale::AnyLanguage);
    void editMacroClicked();
    void copyMacroClicked();
    void setupMacroSetValue(bool edit, bool copy = false);
    void setupMacroRunMacro(bool edit, bool copy = false);
    void setupMacroMakeDocument(bool edit, bool copy = false);
    void setupMacroCase(bool edit, bool copy = false, QLocale::Language lang = QLocale::AnyLanguage);
    void setupMacroDadataINN(bool edit, bool copy = false);
    void setupMacroDataFromPrevRec(bool edit, bool copy = false);
    void setupMacroURLEncoding(bool edit, bool copy = false);
    void deleteMacro();
    void macroContextMenu(const QPoint &pos);
    void recalcObj_Full();
    void recalcObj_ForDate();
    void doRecalcForDate(QDate date);
    void hideProgress();
    void recalcObjFailed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The widget a drop comes from; only a drag in progress has one.
    virtual QObject *dropSource(QDropEvent *event) const;

private slots:
    void progressTimeout();
    void tabObjMacroClicked(int index);
    void tabObjFieldsClicked(int index);
    void tabFormLinkClicked(int idx);
    void selectedOFChanged();
    void selectedMacroChanged();
    void OFContextMenu(const QPoint &pos);
    void structureFilterPrefixChanged(const QString &prefix);
    void fieldFilterPrefixChanged(const QString &prefix);
    void filterStructEdited();
    void gotoForm();
    void macroGotoObjFormClicked(int objFormId);
    void gotoSourceClicked();
    void selectedFieldChanged();
    void selectedObjInitialRecordChanged();
    void selectedFormLinkFieldChanged();
    void selectedFormLinkChildChanged();
    void selectedFormResultFieldChanged();
    void selectedFormBalFilterChanged();
    void selectedFormEmailNotifyFieldChanged();
    void formResultPostCalcContextMenu(const QPoint &pos);

private:
    void showError(const QString &text);
    void connectCommands();
    // Writes to the administrator log when the setting "logUser" is on.
    void adminLog(const QString &text);
    // Gives the template folder `oldName` of the project the name `newName`;
    // false when it exists and cannot be renamed safely.
    bool renameTemplateFolder(const QString &oldName, const QString &newName, bool *moved);
    void trashTemplateFolder(const QString &name);
    QString projectFolder();
    void selectFieldEntry(QListWidget *list, const QString &name);
    void moveInitialRecord(int step);
    void moveLinkChild(int step);
    omObject *currentObject() const;
    omFormLink *currentLinkForm() const;
    omFormRes *currentResultForm() const;
    omFormBal *currentBalanceForm() const;
    void connectFormParts();
    // Moves the selected row of a result table by one, in the list and in the table.
    void moveResultField(int step);
    void movePostCalc(int step);
    // Exchanges the cells of two rows without selection signals and leaves
    // the row `target` selected.
    static void exchangeRows(QTableWidget *table, int row, int target);
    // The opener for an operation type; false for a type without one.
    bool openMacro(int type, bool edit, bool copy, QLocale::Language lang);
    // With edit or copy: the selected operation when it has the type, else
    // null and false.
    bool macroSource(int type, bool edit, bool copy, omOperation *&source) const;
    template <class Dialog>
    void runMacroDialog(Dialog *dialog, omOperation *source, bool edit, bool copy);
    // A new object-link field of `owner` pointing at `target`, with its column.
    void addLinkField(omObject *owner, const QString &name, int target, bool inLink, int display);
    void restoreSplitters();
    void createToolButtons();
    QToolButton *toolButton(const QString &text, const QString &icon);
    void translateForm();
    void createMenus();
    void setupLists();
    void createSystemObjects();
    void connectSignals();
    void fitPrefixEditor(QLineEdit *editor, const QString &text);
    void selectEntry(QListWidgetItem *item);
    void appendTreeEntry(QListWidgetItem *item, bool select);
    bool dropOnList(QListWidget *list, QDropEvent *drop);
    QString entryIcon(int id) const;
    propertyRows::Lookups viewLookups() const;
    // Fills `grid` for the entry of the field selected in `list`.
    template <class Form, class View>
    void showEntryView(QListWidget *list, QGridLayout *grid, int formType, View view);
    QList<QToolButton *> toolButtons() const;

public:
    // The pane's tool buttons, menus and actions.
    QToolButton *btnCreate, *btnEdit, *btnMore, *btnTemplates;
    QToolButton *btnMacroCreate, *btnMacroEdit, *btnMacroCopy;
    QToolButton *btnIRAdd, *btnIREdit, *btnIRUp, *btnIRDown;
    QToolButton *btnChildAdd, *btnChildEdit, *btnChildUp, *btnChildDown;
    QToolButton *btnResFieldAdd, *btnResFieldEdit, *btnResFieldUp, *btnResFieldDown;
    QToolButton *btnResCalcAdd, *btnResCalcEdit;
    QToolButton *btnPostCalcAdd, *btnPostCalcEdit, *btnPostCalcUp, *btnPostCalcDown;
    QToolButton *btnBalObjAdd, *btnBalObjEdit;
    ContextMenu *menuOF, *menuIR, *menuChild, *menuResField, *menuResCalc, *menuPostCalc, *menuBalObj, *menuMacro;
    ContextMenu *menuMore;
    QMenu *menuForms;
    QAction *actDeleteOF, *actCopyForm, *actRecalc, *actRecalcForDate;
    propMacro *macroView = nullptr;

private:

    MainHost *mw;
    Ui::sdiObjects *ui;
    QTimer *progressTimer;

    // The recalculation's run state; one run at a time.
    bool askRecalc(const QDate &date);
    void recalcTask();
    void takeRecalcSettings();
    void finishRecalc(bool ok);
    // A text the pool task wants shown: posted to the GUI thread.
    void showFromRun(const QString &text);
    QString taskConnectionName() const;
    // The folder of the project inside "Project"; empty when there is none.
    QString existingProjectFolder(const QString &projectName) const;
    bool recalcBusy = false;
    bool recalcLog = false;
    QList<int> dailyObjects;
    QFuture<void> recalcFuture;
};
