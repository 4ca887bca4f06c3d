/*
 * Prepares the window of a record card before a record is loaded into it. The constructor finds
 * form and object, then runs steps that feed each other: images and titles are read first, the
 * number requests are built, the fields are indexed by tab, and only then are the tabs without use
 * removed and the wanted one opened. Tab numbers given by callers and fields start at 1, while the
 * lists of kept tabs start at 0. The host may be null, and without an object the field steps do
 * nothing.
 */
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/lists/projectimages.h"
#include "ui_formmodal.h"
#include "widgets/panelprogress.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QShortcut>

namespace {
const char *const detailIcon = ":/tool/img/tool/detail.png";
const char *const passwordProperty = "passwordEcho";
const int tabCount = 8;

// A free function, so that the constructor and destructor can log through a host that may be null;
// it writes only when the host has debug logging on.
void debugWrite(MainHost *host, const QString &text)
{
    if (host && host->debugLog())
        if (logger *log = logger::instance())
            log->write(text);
}

// Radio and object-link fields that hand a value on or take one in, and field
// links that hand one on.
bool passesValues(const omField *field)
{
    if (auto *radio = dynamic_cast<const omRadioField *>(field))
        return !radio->paramOut.isEmpty() || !radio->paramIn.isEmpty();
    if (auto *link = dynamic_cast<const omObjLinkField *>(field))
        return !link->paramOut.isEmpty() || !link->paramIn.isEmpty();
    if (auto *fieldLink = dynamic_cast<const omFieldLinkField *>(field))
        return !fieldLink->paramOut.isEmpty();
    return false;
}
} // namespace

formModal::formModal(MainHost *mw, int formId, int objId, QList<int> tabs, int activeTab, bool autoSave,
                     bool constructorMode, bool singleFileMode)
    : sizeSavingDialog(mw ? mw->mainWidget() : nullptr)
    , ui(new Ui::formModal)
    , mainWindow(mw)
    , autoSave(autoSave)
    , constructorMode(constructorMode)
    , singleFileMode(singleFileMode)
    , objId(objId)
{
    QElapsedTimer clock;
    clock.start();
    setMainWindow(mw);
    // The dialog deletes itself when closed, so it must be created with new, and pointers to it
    // are dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setObjectName(QStringLiteral("formModal_%1").arg(objId));

    // A card that saves by itself starts fully transparent.
    if (autoSave)
        setWindowOpacity(0);
    ui->ctrl_Save->setText(trText(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(trText(QStringLiteral("Cancel")));

    if (mw) {
        // A form id of -1 means no form; the title then falls back to the object's name.
        form = formId != -1 ? mw->formById(formId) : nullptr;
        object = mw->objById(objId);
    }
    setWindowTitle(form ? form->name : object ? object->name : QString());

    if (singleFileMode && object) {
        const QList<omField *> files = omObject::fieldsOfType(object, Enums::FT_File);
        // Only a single file field is an unambiguous target; with none or several the id keeps its
        // declared value.
        if (files.size() == 1)
            singleFileFieldId = files.first()->id;
    }
    // Must be set before buildAutogenRequests, which writes the table name into its sections.
    tableName = object ? object->tableName() : QString();
    allowedTabs = tabs;

    readResourceImages();
    readTabTitles();
    buildAutogenRequests();
    sortFields();
    keepTabs();
    // With no allowed tabs keepTabs has removed them all, so there is none to open.
    if (!allowedTabs.isEmpty())
        openOnTab(activeTab);
    // Copied after keepTabs, so this holds the tabs left by the caller's choice and the fields.
    initialVisibleTabs = visibleTabs;

    // The members above start as their declarations give them: no record, no
    // parent, no focus widget, nothing loading, saving or changing.

    exportHelper = new ExportHelper(mw);
    // Parenting ties the helper's life to the dialog.
    exportHelper->setParent(this);
    progressPanel = new panelProgress(this);
    progressPanel->hide();

    setupButtons();
    setupCloud();

    const qint64 spent = clock.elapsed();
    // Only a build slower than 50 ms is worth a line in the log.
    if (spent > 50)
        debugWrite(mw, QStringLiteral("+fm %1: %2").arg(objId).arg(spent));
}

formModal::~formModal()
{
    // The ui object is no QObject child and needs its own delete; the widgets it points to belong
    // to the dialog.
    delete ui;
    debugWrite(mainWindow, QStringLiteral("~ %1").arg(objectName()));
}

void formModal::logDebug(const QString &text) const
{
    debugWrite(mainWindow, text);
}

// The project's images by lower-case name; the folder is made when missing.
void formModal::readResourceImages()
{
    // Without a current project folder there are no images (and no folder is made).
    const QString folder = projectImages::resourceFolder(mainWindow);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QHash<QString, QString> files = projectImages::imageFiles(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        resourceImages.insert(it.key(), it.value());
}

void formModal::readTabTitles()
{
    if (!object)
        return;
    const QStringList names = object->tabNames();
    // An unnamed tab keeps its number.
    for (int i = 0; i < names.size() && i < ui->tabWidget->count(); ++i)
        if (!names.at(i).isEmpty())
            ui->tabWidget->setTabText(i, names.at(i));
}

// Gives the request for a number field's automatic value, or an empty text for a field without
// one. Field 34 of object 12, kind 1, no decimals, depending on field 7, ends in
// "34||,1||,0||,7||,#depFieldRecId#". The flag is cleared first, so it is valid after every
// return.
QString formModal::autogenSection(int objId, const QString &tableName, const omField *field, bool *dependent)
{
    if (dependent)
        *dependent = false;
    auto *number = dynamic_cast<const omNumberField *>(field);
    if (!number || number->type != Enums::FT_Number || number->initialKind == 0)
        return QString();
    QStringList item = {QString::number(number->id), QString::number(number->initialKind),
                        QString::number(number->decimals)};
    // Only kind 1 can depend on another field; other kinds ignore maxDependsOn.
    const bool counted = number->initialKind == 1 && number->maxDependsOn != -1;
    if (counted)
        item << QString::number(number->maxDependsOn) << QStringLiteral("#depFieldRecId#");
    if (dependent)
        *dependent = counted;
    return QStringList({QString::number(objId), tableName, QString::number(Enums::RC_ReadModal_Autogen),
                        item.join(Str::sepPair())})
        .join(Str::sepParts());
}

void formModal::buildAutogenRequests()
{
    if (!object)
        return;
    for (const omField *field : qAsConst(object->fields)) {
        bool dependent = false;
        const QString section = autogenSection(objId, tableName, field, &dependent);
        if (section.isEmpty())
            continue;
        // A request without a dependency is complete as it stands. A dependent one still lacks a
        // record id, so it is kept apart and found through the field it depends on.
        if (!dependent) {
            autogenRequests.insert(field->id, section);
            continue;
        }
        dependentAutogenRequests.insert(field->id, section);
        // The cast holds because autogenSection returns a text for number fields only.
        const int dependsOn = static_cast<const omNumberField *>(field)->maxDependsOn;
        // One field may have several dependents, but each is noted once.
        if (!autogenDependents.contains(dependsOn, field->id))
            autogenDependents.insert(dependsOn, field->id);
    }
}

void formModal::sortFields()
{
    if (!object)
        return;
    // Fills all the field indexes in one pass; keepTabs reads fieldsByTab and must run after this.
    for (omField *field : qAsConst(object->fields)) {
        fieldVariables.insert(field->id, field->fullName());
        tabFieldIds.insert(field->tab, field->id);
        fieldsByTab[field->tab].append(field);
        if (passesValues(field))
            passFields.append(field);
    }
}

QIcon formModal::tabIcon(const QString &title) const
{
    const QString image = resourceImages.value(projectImages::key(title.trimmed()));
    QPixmap pixmap;
    // A missing or unreadable image falls through to the built-in icon.
    if (!image.isEmpty() && pixmap.load(image)) {
        const int height = uiPrefs::iconSize.height();
        if (height > 0)
            pixmap = pixmap.scaledToHeight(height, Qt::SmoothTransformation);
        return QIcon(pixmap);
    }
    return QIcon(QString::fromLatin1(detailIcon));
}

// Keeps the tabs the caller allows that show at least one field.
void formModal::keepTabs()
{
    // The pages are collected before any removal, because removing a tab shifts the widget's
    // indexes.
    QList<QWidget *> tabPages;
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        tabPages.append(ui->tabWidget->widget(i));
    for (int i = 0; i < tabCount; ++i)
        visibleTabs.append(i);
    // Running from the last tab down keeps index i valid in both the widget and visibleTabs, since
    // a removal shifts only tabs already dealt with.
    for (int i = tabCount - 1; i >= 0; --i) {
        const int number = i + 1;
        const QList<omField *> onTab = fieldsByTab.value(number);
        bool shown = false;
        // Display 3 counts as not shown, so a tab holding only such fields goes.
        for (const omField *field : onTab)
            shown = shown || field->display != 3;
        if (!allowedTabs.contains(number) || !shown) {
            ui->tabWidget->removeTab(i);
            visibleTabs.removeAt(i);
            continue;
        }
        const QString title = ui->tabWidget->tabText(i).trimmed();
        pageByTab.insert(i, tabPages.value(i));
        tabTitles.insert(i, title);
        ui->tabWidget->setTabIcon(i, tabIcon(title));
    }
}

void formModal::openOnTab(int activeTab)
{
    // With tabs 1 and 3 kept, visibleTabs is {0, 2}, so tab 3 is looked up as 2 and opens at
    // position 1. A tab that was removed falls back to the first.
    const int position = visibleTabs.indexOf(activeTab - 1);
    ui->tabWidget->setCurrentIndex(position >= 0 ? position : 0);
}

void formModal::setupButtons()
{
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Save, ui->ctrl_Cancel}, false);
    // Return and the keypad's Enter are separate keys. Both press the button visibly rather than
    // call saveClicked, so a disabled button also blocks the keys.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, ui->ctrl_Save, [this] { ui->ctrl_Save->animateClick(100); });
    }
    // Set after the button texts, because setText on a button replaces its shortcut.
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    ui->ctrl_Cancel->setShortcut(QKeySequence(Qt::SHIFT + Qt::Key_Escape));
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &formModal::saveClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &formModal::cancelClicked);
    // Tied to the dialog's rejection rather than to the Cancel button, so other ways of rejecting
    // it release the lock too.
    connect(this, &QDialog::rejected, this, &formModal::unlockIfNeeded);
}

void formModal::watchEditor(QWidget *editor)
{
    if (!editor)
        return;
    if (QObject *escape = mainWindow ? mainWindow->escapeFilter() : nullptr)
        editor->installEventFilter(escape);
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && line->echoMode() == QLineEdit::Password) {
        // The echo mode changes with the focus and can't identify a password editor later, so the
        // editor is marked with a property.
        line->setProperty(passwordProperty, true);
        line->installEventFilter(this);
    }
}

bool formModal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *line = qobject_cast<QLineEdit *>(watched);
        // The password is readable while its editor has the focus and hidden again when it leaves.
        // The event is passed on, so the editor still handles its focus change.
        if (line && line->property(passwordProperty).toBool())
            line->setEchoMode(event->type() == QEvent::FocusIn ? QLineEdit::Normal : QLineEdit::Password);
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
