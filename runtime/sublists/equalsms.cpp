// The equal-link list as the recipients list of an SMS form: the SMS values of
// each recipient row, the Send entry and the update of one row after sending.
#include "runtime/sublists/avsublistequal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "runtime/lists/listcells.h"
#include "runtime/sublists/equalcolumns.h"
#include "runtime/sublists/sublistforms.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QIcon>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

void avSublistEqual::prepareSms()
{
    const auto *sms = dynamic_cast<const omFormSMS *>(form);
    if (!sms || !mainWindow || !linkObject)
        return;
    omObject *recipients = mainWindow->objById(sms->recipientObjId);
    omField *inLink = omObject::inLinkFieldTo(linkObject, sms->recipientObjId);
    omField *phone = recipients ? recipients->field(sms->recipientPhoneFieldId) : nullptr;
    omField *gateway = recipients ? recipients->field(sms->recipientGatewayFieldId) : nullptr;
    omField *text = linkObject->field(sms->textFieldId);
    if (!recipients || !inLink || !phone || !gateway || !text)
        return;
    if (listMenu) {
        auto *send = new QAction(QIcon(Str::formIcon(Enums::Form_Sms, false)), trText(QStringLiteral("Send")), listMenu);
        send->setObjectName(QStringLiteral("actionSend"));
        connect(send, &QAction::triggered, this, &avSublistEqual::sendOne);
        listMenu->addAction(send);
    }
    const auto key = [](int objId, int fieldId) { return QStringLiteral("%1:%2").arg(objId).arg(fieldId); };
    smsKeys << key(linkObject->id, text->id) << key(recipients->id, phone->id) << key(recipients->id, gateway->id);
    const QString linkRef = mainWindow->columnRef(linkObject, inLink, QString());
    // The gateway's own column: a link field's reference would bring the
    // gateway's name, and the view finds gateways by record id.
    const QString gatewayColumn = QString::number(recipients->id) + Str::sepRef() + QString::number(gateway->id);
    smsRefs << mainWindow->columnRef(linkObject, text, QString())
            << equalColumns::throughLink(linkRef, mainWindow->columnRef(recipients, phone, QString()))
            << equalColumns::throughLink(linkRef, gatewayColumn);
}

void avSublistEqual::collectSms(int recId, const QStringList &cells, int from)
{
    if (smsKeys.isEmpty())
        return;
    QHash<QString, QString> &values = smsValues[recId];
    values.clear();
    for (int i = 0; i < smsKeys.size() && from + i < cells.size(); ++i)
        values.insert(smsKeys.at(i), cells.at(from + i));
}

void avSublistEqual::sendOne()
{
    emit SendOne(currentRecId);
}

void avSublistEqual::fillPage(int unused, QString section)
{
    Q_UNUSED(unused)
    const QStringList parts = section.split(Str::sepParts());
    if (parts.size() != 5)
        return;
    const QStringList rows = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);
    if (rows.size() != 1)
        return;
    const QStringList cells = rows.first().split(Str::sepPair());
    bool ok = false;
    const int recId = cells.size() == expectedCells() ? cells.first().toInt(&ok) : -1;
    if (!ok)
        return;
    QTableWidget *table = ui->tbl_List;
    int row = rowRecIds.indexOf(recId);
    if (row < 0) {
        rowRecIds << recId;
        row = rowRecIds.size() - 1;
        table->setRowCount(qMax(table->rowCount(), row + 1));
    }
    records.pictures.load(mainWindow);
    alignments.clear();
    for (int column = 0; column < columns.fields.size(); ++column)
        alignments << (mainWindow ? int(mainWindow->fieldAlignment(columns.owners.at(column), columns.fields.at(column)))
                                  : int(Qt::AlignLeft | Qt::AlignVCenter));
    {
        // One SelRecordChanged at the end, not one per item.
        const QSignalBlocker quiet(table);
        table->clearSelection();
        for (int column = 0; column < columns.fields.size(); ++column) {
            const int cell = columns.cells.at(column);
            QTableWidgetItem *item =
                cellItem(column, cell < 0 ? QString() : cells.at(1 + cell), listCells::rowItem(recId, QString()), true);
            table->setItem(row, column, item);
            item->setSelected(true);
        }
        if (QTableWidgetItem *first = listCells::firstItem(table, row))
            table->setCurrentItem(first, QItemSelectionModel::NoUpdate);
    }

    // Condition cells are not read again; files, go-to targets and SMS values are.
    recordFiles.remove(recId);
    readRecordCells(recId, cells);
    currentRecId = recId;
    // The other rows were fitted by their fill: only this one is measured, or
    // every result of a long run would measure a thousand rows again.
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int wanted = table->sizeHintForIndex(table->model()->index(row, column)).width()
                           + (table->showGrid() ? 1 : 0);
        if (wanted > table->columnWidth(column))
            table->setColumnWidth(column, wanted);
    }
    emit SelRecordChanged(currentRecId);
}
