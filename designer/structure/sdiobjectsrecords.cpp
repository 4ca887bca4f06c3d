// The initial records of an object and the built-in data sets added to a
// project.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "model/fields/omfield.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>
#include <QTableWidget>

namespace {
// Gives -1 without a selection, which callers catch by testing for a negative row.
int firstSelectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// Built-in data sets arrive as hashes by field id, while objects keep their rows as Record; toHash
// goes the other way for the edit request.
omObject::Record toRecord(const QHash<int, QString> &values)
{
    omObject::Record record;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

QHash<int, QString> toHash(const omObject::Record &record)
{
    QHash<int, QString> values;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}
} // namespace

void sdiObjects::addObjInitialRecord()
{
    // The empty hash and the index -1 stand for a new record; objInitialRecord_ModalResult appends
    // when it gets -1.
    if (omObject *object = currentObject())
        emit OpenModal(object->id, QHash<int, QString>(), -1);
}

void sdiObjects::editObjInitialRecord()
{
    omObject *object = currentObject();
    const int row = firstSelectedRow(ui->tbl_ObjInitialRecords);
    if (!object || row < 0 || row >= object->initialRecords.size())
        return;
    // The row travels with the values so that the result can replace this very record.
    emit OpenModal(object->id, toHash(object->initialRecords.at(row)), row);
}

// Builds a record from texts that each hold a field id and a value joined by Str::sepPair(), then
// appends it for idx -1 or replaces the record at idx.
void sdiObjects::objInitialRecord_ModalResult(int idx, QStringList fieldsList)
{
    omObject *object = currentObject();
    if (!object)
        return;
    omObject::Record record;
    for (const QString &text : qAsConst(fieldsList)) {
        const QStringList parts = text.split(Str::sepPair());
        bool ok = false;
        // Only a text that splits into exactly two parts with an integer first is taken. The parts
        // "7" and "Red" store Red under field 7; for anything else ok stays false and the text is
        // skipped.
        const int fieldId = parts.size() == 2 ? parts.at(0).toInt(&ok) : 0;
        if (ok)
            record.insert(fieldId, parts.at(1));
    }
    if (idx == -1) {
        object->initialRecords.append(record);
    } else if (idx >= 0 && idx < object->initialRecords.size()) {
        object->initialRecords[idx] = record;
    } else {
        // An index that fits no record changes nothing and is only logged; neither the save nor
        // the refill below is reached.
        qDebug() << "initial record" << idx << "is outside the" << object->initialRecords.size() << "records";
        return;
    }
    if (!saveStructure())
        showError(Str::errorSaveStructure());
    fillInitialRecords(object, idx == -1 ? object->initialRecords.size() - 1 : idx);
}

void sdiObjects::deleteObjInitialRecord()
{
    omObject *object = currentObject();
    const int row = firstSelectedRow(ui->tbl_ObjInitialRecords);
    if (!object || row < 0 || !mw)
        return;
    if (mw->question(trText(QStringLiteral("Confirmation")), trText(QStringLiteral("Delete record?")),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    if (row < object->initialRecords.size())
        object->initialRecords.removeAt(row);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    showObjectPage(object, false);
}

void sdiObjects::moveInitialRecord(int step)
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    omObject *object = currentObject();
    const int row = firstSelectedRow(table);
    const int target = row + step;
    // With no selection row is -1, and step 1 would give the valid looking target 0, so row needs
    // its own test beside target.
    if (!object || row < 0 || target < 0 || target >= object->initialRecords.size()
        || row >= object->initialRecords.size())
        return;
    object->initialRecords.move(row, target);
    if (!saveStructure())
        return;
    // Both rows are taken out before either is put back, since a table cell holds one item and
    // filling an occupied one would displace the other row's item.
    const QList<QTableWidgetItem *> moved = takeRowItems(table, row);
    const QList<QTableWidgetItem *> other = takeRowItems(table, target);
    table->clearSelection();
    putRowItems(table, row, other, false);
    putRowItems(table, target, moved, true);
    // The first cell of a row may have no item, so the pointer is tested before it becomes the
    // current item.
    if (!moved.isEmpty() && moved.first())
        table->setCurrentItem(moved.first());
}

void sdiObjects::moveObjInitialRecordUp()
{
    moveInitialRecord(-1);
}

void sdiObjects::moveObjInitialRecordDown()
{
    moveInitialRecord(1);
}

void sdiObjects::objInitialRecordContextMenu(const QPoint &pos)
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    if (table->itemAt(pos))
        menuIR->popup(table->viewport()->mapToGlobal(pos));
}

// Adds the built-in data set eoName to the project as saveName. An object already bearing that
// name gets the records added to its table; otherwise a new object is cloned from the definition.
// An unknown set name does nothing.
void sdiObjects::addEmbeddedObject(QString eoName, QString saveName, QList<QHash<int, QString>> records)
{
    omObject *definition = systemObjects.value(eoName);
    if (!definition || !mw)
        return;
    // The comparison uses the translated name, so eoName must arrive in the interface language.
    // This set alone also has flag variants and image files to maintain.
    const bool countries = eoName == trText(QStringLiteral("Countries"));
    const QString flagName = trText(QStringLiteral("Flag"));
    const int keyField = omObject::firstValueFieldId(definition);
    QStringList keys;
    QList<omObject::Record> rows;
    for (const QHash<int, QString> &values : qAsConst(records)) {
        rows << toRecord(values);
        const QString key = values.value(keyField);
        // Keeps each key once, in order of first appearance: A, B, A gives A, B. The list later
        // serves as the flag variants and as the filter for images.
        if (!keys.contains(key))
            keys << key;
    }
    const QSqlDatabase db = mw->openDatabase(true);

    if (omObject *existing = objByName(saveName, true)) {
        if (countries) {
            auto *flag = dynamic_cast<omRadioField *>(omObject::fieldByFullName(existing, flagName));
            // The cast gives null both for a missing field and for one of another type; in either
            // case no record is inserted.
            if (!flag)
                return;
            bool extended = false;
            for (const QString &key : qAsConst(keys))
                if (!flag->variants.contains(key)) {
                    flag->variants << key;
                    extended = true;
                }
            // New variants are saved before the rows that use them, and a failed save stops the
            // insertion. When no variant is new, the structure is not saved again.
            if (extended && !saveStructure())
                return;
        }
        projectSchema::insertEmbeddedRecords(db, existing->id, rows, keyField);
    } else {
        // The object gets fields of its own: the data set's stay with the set.
        auto *object = new omObject(*definition);
        object->fields.clear();
        for (const omField *field : qAsConst(definition->fields))
            object->fields << omField::clone(field);
        object->id = nextObjId;
        object->name = saveName;
        if (countries)
            if (auto *flag = dynamic_cast<omRadioField *>(omObject::fieldByFullName(object, flagName)))
                flag->variants = keys;
        // The table is made and filled before the structure lists the object,
        // so that a listed object always has its table.
        if (!projectSchema::createObjTable(db, object->id)) {
            model.retire(object);
            return;
        }
        projectSchema::syncObjTable(db, object);
        projectSchema::insertEmbeddedRecords(db, object->id, rows, -1);
        // The id is used up only once the table exists, so a failed createObjTable leaves
        // nextObjId free for the next attempt.
        ++nextObjId;
        objSeq.append(object->id);
        objects.append(object);
        if (!saveStructure()) {
            // Neither the file nor the model keeps an object whose table is
            // dropped again.
            objects.removeOne(object);
            objSeq.removeOne(object->id);
            projectSchema::dropTable(db, object->tableName());
            model.retire(object);
            return;
        }
    }

    if (!countries)
        return;
    QDir project(projectFolder());
    if (!project.mkpath(Str::resourceSuffix()))
        return;
    const QDir resources(project.filePath(Str::resourceSuffix()));
    // The two lists run in parallel: the translated name gives the target file and the other name
    // the embedded image. The loop ends with the shorter list.
    for (int i = 0; i < countryNamesTr.size() && i < countryNames.size(); ++i) {
        if (!keys.contains(countryNamesTr.at(i)))
            continue;
        const QString target = resources.filePath(countryNamesTr.at(i) + QStringLiteral(".png"));
        // An image already in the project is kept, so repeating the import does not replace a file
        // the user has changed.
        if (QFileInfo::exists(target))
            continue;
        // Files copied out of Qt resources come out read-only, so write permission for the owner
        // is added afterwards.
        if (QFile::copy(QStringLiteral(":/emb/img/emb/countries/%1.png").arg(countryNames.at(i)), target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
