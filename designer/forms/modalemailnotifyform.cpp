// The e-mail notification form designer: properties, record actions, tabs
// and the field list. The sending settings are in modalemailnotifysending.cpp.
#include "designer/forms/modalemailnotifyform.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/propformemailnotify.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "ui_modalemailnotifyform.h"

#include <QHash>
#include <QLabel>
#include <QToolButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

} // namespace

modalEmailNotifyForm::modalEmailNotifyForm(sdiObjects *parent, QStringList names, bool edit, bool copy)
    : modalFormOn(parent, host(), names, edit, copy), ui(new Ui::modalEmailNotifyForm)
{
    ui->setupUi(this);
    // Qt::CustomizeWindowHint turns off the default title-bar buttons; the two hints after it
    // bring back the title and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Comes before setupWidgets() adds the property panel, whose labels the recursive search would
    // otherwise find as well.
    translateTexts();
    buildFrame(widgetsOf(ui), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_Fields->setCurrentIndex(0);
    setupWidgets();
    // Last, because connectOwn() connects to the field list that setupWidgets() makes.
    connectFrame();
}

modalEmailNotifyForm::~modalEmailNotifyForm()
{
    delete ui;
}

void modalEmailNotifyForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    // The recipient's e-mail row keeps its English words.
    for (QLabel *label : findChildren<QLabel *>())
        if (label != ui->labelRecipEmail && label != ui->labelRecipEmail_Hint)
            label->setText(trText(label->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Fields})
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, trText(tabs->tabText(i)));
    for (QToolButton *button : {ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
}

void modalEmailNotifyForm::setupWidgets()
{
    // The panel is given the address of `formEdit`, into which setForm() later assigns, so the
    // address stays good. It is made before the field list because the list's options refer to it.
    prop = new propFormEmailNotify(this, structurePane(), &formEdit);
    prop->showEmptyPage();
    ui->layoutProp->addWidget(prop);

    ui->tabWidget_FormProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/letter.png")));
    // This title is set after translateTexts() has run over the tabs, so it has to be translated
    // here.
    ui->tabWidget_FormProp->setTabText(0, trText(QStringLiteral("Email-sending form")));
    ui->tabWidget_FormProp->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    ui->tabWidget_Fields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Fields->setTabIcon(1, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Fields})
        modalFrame::styleTabs(tabs);

    fillObjectBox();
    makeRecordBoxes(ui->tab_2, ui->gridControl, 1, 3, 4, QSizePolicy::Fixed);

    // The field list: both lists with the kit's delegate; the tool list
    // keeps its focus; entries for the seven kinds the form knows.
    formFieldList::Options options;
    options.panel = prop;
    options.keepLastOfObjectZero = false;
    options.toolListFocus = true;
    // An entry is created with the type and id of the object's field, and that shared id is what
    // showEntry() later uses to find it.
    const formFieldList::Entries entries = fieldEntries<omFormEmailField::Ptr>(
        formEdit.fields, [](omField *field) { return omFormEmailField::Ptr(omFormEmailField::create(field->type, field->id)); });
    makeFieldList(ui->listFields, ui->listUsedFields, entries, options);

    // The casts give labels and combo box the one pointer type the list needs. The widgets are
    // hidden, not deleted, so their pointers in `ui` stay valid.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->labelCondition), static_cast<QWidget *>(ui->boxCondition),
                            static_cast<QWidget *>(ui->labelCondition_Hint)})
        hidden->hide();
    fillMailServers();
}

void modalEmailNotifyForm::connectOwn()
{
    connect(ui->boxRecipient, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::recipientChanged);
    connect(fieldList(), &formFieldList::EntrySelected, this, &modalEmailNotifyForm::showEntry);
}

void modalEmailNotifyForm::setForm(omForm *form, const QString &lastFieldName)
{
    // Null for a missing form or one of another class, in which case the dialog is left as it was.
    auto *email = dynamic_cast<omFormEmailNotify *>(form);
    if (!email)
        return;
    // An edit works on a copy as well: what the panel changes stays in the
    // dialog until Save.
    formEdit = omFormEmailNotify::copy(*email);
    loadNames(*email);
    // The object comes first because the fields and the sending boxes depend on it. If it cannot
    // be selected, the record boxes, field list and sending settings are not loaded.
    if (!selectStoredObject())
        return;
    checkRecordBoxes();
    fieldList()->load(lastFieldName);
    loadSending();
}

void modalEmailNotifyForm::objectChosen(omObject *object, bool fresh)
{
    // The sending boxes offer choices that belong to the object, so they are refilled on each
    // call, whether the choice is fresh or not.
    Q_UNUSED(fresh)
    fillSendingBoxes(object);
}

// --- the field list editor

void modalEmailNotifyForm::showEntry(int fieldId)
{
    // With -1 the panel keeps its present page; an id that has no entry in the form leads to the
    // empty page instead.
    if (fieldId == -1)
        return;
    const omFormEmailField::Ptr entry = omFormEmailNotify::fieldById(&formEdit, fieldId);
    // The panel holds only a bare pointer, so the entry must stay in the form copy for as long as
    // it is shown.
    if (entry)
        prop->setField(entry.data());
    else
        prop->showEmptyPage();
}
