/*
 * Edits one child entry of a link form. For a new entry the constructor lists the objects to
 * choose from; for an edit, setChild copies the stored entry and adds its object to the box.
 * Choosing an object refills the boxes that depend on it, and the dependency object in turn
 * refills the box of data sources, so values have to be set in that order. Boxes carry ids as item
 * data, with -1 for nothing. save checks name, object and relation, writes the widgets into child
 * and emits it before the dialog closes.
 */
#include "designer/forms/modallinkformchild.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formobjectbox.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "ui_modallinkformchild.h"

#include <QList>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

// A box without a current item returns an invalid QVariant, whose toInt() is 0. As 0 is a real
// object id, both that case and a value that is no number are turned into -1.
int itemId(const QVariant &data)
{
    bool ok = false;
    const int id = data.toInt(&ok);
    return data.isValid() && ok ? id : -1;
}

} // namespace

modalLinkFormChild::modalLinkFormChild(sdiObjects *pane, omFormLink *form, bool edit, const QStringList &names,
                                       const QList<int> &excludedIds)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), sdi(pane), form(form),
      formObjId(form ? form->objId : -1), edit(edit), names(names), excludedIds(excludedIds),
      ui(new Ui::modalLinkFormChild)
{
    ui->setupUi(this);
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 1);
    setWindowTitle(trText(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        button->setText(trText(button->text()));
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, trText(ui->tabWidget->tabText(i)));
    for (QWidget *tipped : {static_cast<QWidget *>(ui->widgetRelation), static_cast<QWidget *>(ui->widgetControl)})
        tipped->setToolTip(trText(tipped->toolTip()));

    ui->tabWidget->setCurrentIndex(0);
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_list.png")));
    // The dependency page is not offered; its boxes still carry the values.
    ui->tabWidget->removeTab(1);
    ui->tabWidget->setCurrentIndex(0);
    modalFrame::styleTabs(ui->tabWidget);

    omObject *formObject = sdi ? sdi->objById(formObjId) : nullptr;
    if (!formObject)
        return;
    ui->boxObjectLevel1->addItem(formObject->fullName());
    // The object and the relation of a stored entry are fixed; save leaves childObjId alone for an
    // edit.
    ui->boxObject->setEnabled(!edit);
    ui->radio_RelationChild->setEnabled(!edit);
    ui->radio_RelationEqual->setEnabled(!edit);
    if (!edit)
        fillObjectBox(formObject);
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);

    // textEdited reports typing only, so the names set by setChild and objectChanged do not pass
    // through nameEdited. The object box is connected after its filling, which would otherwise run
    // objectChanged.
    connect(ui->editName, &QLineEdit::textEdited, this, &modalLinkFormChild::nameEdited);
    connect(ui->boxObject, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkFormChild::objectChanged);
    connect(ui->radio_RelationChild, &QPushButton::clicked, this, &modalLinkFormChild::relationChanged);
    connect(ui->radio_RelationEqual, &QPushButton::clicked, this, &modalLinkFormChild::relationChanged);
    connect(ui->boxDepObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkFormChild::depObjChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalLinkFormChild::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalLinkFormChild::~modalLinkFormChild()
{
    delete ui;
}

// Leaves out the form's own object, objects of type 2 and the excluded ids. Object 0 is put aside
// before those tests and added last under its short name, outside the sorting; of several, the
// first counts.
void modalLinkFormChild::fillObjectBox(const omObject *formObject)
{
    ui->boxObject->addItem(QString(), -1);
    QList<omObject *> offered;
    omObject *zero = nullptr;
    for (omObject *object : qAsConst(sdi->objects)) {
        if (object->id == 0) {
            zero = zero ? zero : object;
            continue;
        }
        if (object->id == formObject->id || object->type == 2 || excludedIds.contains(object->id))
            continue;
        offered << object;
    }
    formObjectBox::addObjects(ui->boxObject, formObjectBox::sortedByFullName(offered));
    if (zero)
        ui->boxObject->addItem(zero->name, 0);
}

// The order matters: adding the object to the empty box makes it current and runs objectChanged,
// which selects child.openTarget and proposes a name if the name box is empty, so child and the
// name are set first.
void modalLinkFormChild::setChild(omFormChild *stored, omObject *object)
{
    if (!stored || !object)
        return;
    child = *stored;
    ui->editName->setText(child.name);
    // The entry's own name must not count as taken: with names A and B, editing A can save A again
    // but not B.
    names.removeOne(child.name);
    ui->boxObject->addItem(object->fullName(), object->id);
    if (child.relation == 1)
        ui->radio_RelationChild->setChecked(true);
    else if (child.relation == 2)
        ui->radio_RelationEqual->setChecked(true);
    (child.managed ? ui->radio_ControlAllowed : ui->radio_ControlForbidden)->setChecked(true);
    // boxDepObject comes first because a change of it runs depObjChanged, which clears and refills
    // boxDataFrom; a value selected there earlier would be lost. A value that is not found is left
    // to dependency.
    const QList<QPair<QComboBox *, int>> stores{{ui->boxDepObject, child.dependentObjId},
                                                {ui->boxDependsOn, child.dependsOnChild},
                                                {ui->boxDataFrom, child.dataFromObjId}};
    for (const auto &store : stores) {
        const int index = store.first->findData(store.second);
        if (index >= 0)
            store.first->setCurrentIndex(index);
    }
}

int modalLinkFormChild::chosenObjId() const
{
    return itemId(ui->boxObject->currentData());
}

void modalLinkFormChild::objectChanged()
{
    usefulFunctions::markInvalid(ui->boxObject, false);
    ui->boxGoto->clear();
    const int objId = chosenObjId();
    // Only ids above 0 get targets in boxGoto, while object 0 still passes the -1 test below and
    // gets its dependency boxes.
    omObject *object = objId > 0 ? sdi->objById(objId) : nullptr;
    if (object) {
        ui->boxGoto->addItem(QString(), -1);
        for (omForm *target : sdi->formsOfObj(objId))
            ui->boxGoto->addItem(QIcon(Str::formIcon(target->type, false)), target->fullName(), target->id);
        const QString icon = object->type == 1   ? QStringLiteral(":/ctrl/img/ctrl/obj_list.png")
                             : object->type == 2 ? QStringLiteral(":/ctrl/img/ctrl/obj_link.png")
                                                 : QString();
        ui->boxGoto->addItem(QIcon(icon), object->fullName(), object->id);
        const int index = ui->boxGoto->findData(child.openTarget);
        if (index >= 0)
            ui->boxGoto->setCurrentIndex(index);
    }

    omObject *chosen = objId != -1 ? sdi->objById(objId) : nullptr;
    if (chosen) {
        // clear and the first addItem change the current index; filling keeps depObjChanged out
        // until the boxes are complete.
        filling = true;
        ui->boxDepObject->clear();
        ui->boxDepObject->addItem(QString(), -1);
        for (omField *field : omObject::fieldsOfType(chosen, Enums::FT_Object))
            if (omObject *target = sdi->objById(static_cast<omObjLinkField *>(field)->linkedObjectId))
                ui->boxDepObject->addItem(target->fullName(), target->id);
        ui->boxDependsOn->clear();
        ui->boxDependsOn->addItem(QString(), -1);
        for (const omFormChild::Ptr &entry : form ? form->children : QList<omFormChild::Ptr>())
            if (entry && entry->childObjId != objId)
                if (omObject *other = sdi->objById(entry->childObjId))
                    ui->boxDependsOn->addItem(other->fullName(), other->id);
        filling = false;
    }

    // A name is proposed only into an empty box: choosing a second object keeps the first one's
    // name.
    if (!ui->boxObject->currentText().isEmpty() && ui->editName->text().isEmpty() && chosen)
        ui->editName->setText(chosen->name);
}

void modalLinkFormChild::depObjChanged()
{
    if (filling)
        return;
    ui->boxDataFrom->clear();
    ui->boxDataFrom->addItem(QString(), -1);
    const int objId = chosenObjId();
    const int level3 = itemId(ui->boxDepObject->currentData());
    if (objId == -1 || level3 == -1)
        return;
    // Offers each object that links to the chosen dependency object, apart from the child object
    // itself: with child 5 and dependency 8, object 11 is listed if it has a link field to 8, and
    // 5 is not, even if it has one.
    for (omObject *object : qAsConst(sdi->objects))
        if (object->id != objId && !omObject::linkFieldsTo(object, level3).isEmpty())
            ui->boxDataFrom->addItem(object->fullName(), object->id);
}

void modalLinkFormChild::relationChanged()
{
    ui->tabWidget->setTabEnabled(1, ui->radio_RelationChild->isChecked());
}

void modalLinkFormChild::nameEdited(QString text)
{
    const QString name = text.trimmed();
    usefulFunctions::markInvalid(ui->editName, name.isEmpty() || names.contains(name));
}

// Tells a value the box could not show from one the user cleared: a stored 42 missing from the box
// comes back as 42, but if 42 is listed and the blank item is chosen, the result is -1.
int modalLinkFormChild::dependency(const QComboBox *box, int stored) const
{
    if (edit && stored != -1 && box->findData(stored) < 0)
        return stored;
    return itemId(box->currentData());
}

void modalLinkFormChild::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty() || names.contains(name)) {
        usefulFunctions::markInvalid(ui->editName, true);
        return;
    }
    const int objId = chosenObjId();
    if (objId == -1) {
        usefulFunctions::markInvalid(ui->boxObject, true);
        return;
    }
    // Object 0, on either side, is refused as a child relation. The refusal holds without a host
    // too; only the message is then left out.
    if (ui->radio_RelationChild->isChecked() && (formObjId == 0 || objId == 0)) {
        if (host())
            host()->messageBox(trText(QStringLiteral("System object can only be used in equal link.")), 0, this);
        return;
    }
    child.name = name;
    if (!edit)
        child.childObjId = objId;
    child.relation = ui->radio_RelationChild->isChecked() ? 1 : 2;
    child.managed = ui->radio_ControlAllowed->isChecked();
    child.openTarget = ui->boxGoto->currentText().isEmpty() ? -1 : itemId(ui->boxGoto->currentData());
    // child still holds the stored ids here, which dependency may hand back.
    child.dependentObjId = dependency(ui->boxDepObject, child.dependentObjId);
    child.dependsOnChild = dependency(ui->boxDependsOn, child.dependsOnChild);
    child.dataFromObjId = dependency(ui->boxDataFrom, child.dataFromObjId);
    emit SaveFormChild(&child, edit);
    accept();
}
