// The SMS form view's recipients: picked ones linked to the current message,
// each with the message's template filled with its values, and removed ones.
#include "runtime/views/viewformsms.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/picker/pickerdialogs.h"
#include "runtime/sublists/avsublistequal.h"
#include "ui_viewformsms.h"

#include <QDate>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {
// Every plain marker "[name]" that `values` names, in one pass: a value that
// holds a marker itself stays as it is.
QString fillMarkers(const QString &text, const QHash<QString, QString> &values)
{
    static const QRegularExpression marker(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = marker.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const auto found = values.constFind(match.captured(1));
        if (found == values.constEnd())
            continue;
        out += text.midRef(from, match.capturedStart() - from);
        out += found.value();
        from = match.capturedEnd();
    }
    out += text.midRef(from);
    return out;
}
} // namespace

void viewFormSMS::openModalEqual(int objectId, int recId)
{
    omObject *target = mw->objById(objectId);
    if (!target || recId != -1 || isSending() || composing)
        return;
    pickerDialogs::run(mw, objectId, target, true, this, [this](viewRecordPicker *picker) {
        connect(picker, &viewRecordPicker::SelectMulti, this, &viewFormSMS::equalLinkSelectMulti);
    });
}

void viewFormSMS::equalLinkSelectMulti(int sn, QHash<int, QString> recIdsNames)
{
    Q_UNUSED(sn)
    if (recIdsNames.isEmpty() || isSending() || composing || curRecId == -1)
        return;
    pendingRecipients = recIdsNames;
    pendingOrder = recIdsNames.keys();
    std::sort(pendingOrder.begin(), pendingOrder.end());
    // The template as written; its quotes are doubled with the values' once
    // the text is composed.
    templateText = detail->fieldEditorText(form->textTemplateFieldId);
    templateMarkers = usefulFunctions::applyTextFunctions(templateText, true);
    composing = true;
    mw->showProgress(false, false, false);
    markerColumns.clear();
    for (auto it = exportHelper->colNames.cbegin(); it != exportHelper->colNames.cend(); ++it)
        if (templateMarkers.contains(it.value()))
            markerColumns << it.key();
    std::sort(markerColumns.begin(), markerColumns.end());
    composeNextRecipient();
}

void viewFormSMS::composeNextLater()
{
    QTimer::singleShot(0, this, [this] { composeNextRecipient(); });
}

void viewFormSMS::stopComposing()
{
    composing = false;
    awaited = AwaitNone;
    pendingRecipients.clear();
    pendingOrder.clear();
}

void viewFormSMS::composeNextRecipient()
{
    if (!composing)
        return;
    if (pendingOrder.isEmpty()) {
        stopComposing();
        ui->ctrl_Send->setEnabled(!recipients->isEmpty());
        endLoad();
        return;
    }
    currentRecipient = QString::number(pendingOrder.first());
    composedText = templateText;
    // Without a column to ask for the values change nothing.
    if (markerColumns.isEmpty()) {
        addRecipientLink();
        return;
    }
    // The tag of the answer, the record, then one column and its reference
    // per item.
    QStringList items{QStringLiteral("0"), currentRecipient};
    for (int column : qAsConst(markerColumns))
        items << QString::number(column) + Str::sepPair() + exportHelper->colRefs.value(column);
    awaited = AwaitValues;
    emit RequestData(Enums::RC_ReadValues,
                     QStringList{QString::number(form->recipientObjId),
                                 QStringLiteral("t%1").arg(form->recipientObjId),
                                 QString::number(Enums::RC_ReadModal_Formulas), items.join(Str::sepList())}
                         .join(Str::sepParts())
                         .toUtf8());
}

void viewFormSMS::valuesAnswer(const QByteArray &data)
{
    if (awaited != AwaitValues)
        return;
    awaited = AwaitNone;
    for (const QString &section : QString::fromUtf8(data).split(Str::sepSections())) {
        const QStringList parts = section.split(Str::sepMessages());
        if (parts.size() != 2) {
            logLine(QStringLiteral("   fm wrong format, must be data+messages"));
            continue;
        }
        if (!parts.at(0).isEmpty()) {
            stopComposing();
            endLoad();
            mw->messageBox(parts.at(0), 0, this);
            return;
        }
        const int kindEnd = parts.at(1).indexOf(Str::sepParts());
        if (kindEnd < 0) {
            logLine(QStringLiteral("   fm (partsCount < 2)"));
            continue;
        }
        if (parts.at(1).left(kindEnd) != QString::number(Enums::RC_ReadModal_Formulas))
            continue;
        handleFormulasResponse(parts.at(1).mid(kindEnd + Str::sepParts().size()));
        return;
    }
    // Nothing the chain can go on with.
    stopComposing();
    endLoad();
}

void viewFormSMS::handleFormulasResponse(const QString &payload)
{
    QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    if (items.size() < 2) {
        logLine(QStringLiteral("   handleReadModal_FormulasResponse (list.count() < 2)"));
        stopComposing();
        endLoad();
        return;
    }
    items.removeFirst(); // the tag
    QHash<QString, QString> values;
    for (const QString &entry : qAsConst(items)) {
        const QStringList pair = entry.split(Str::sepPair());
        bool ok = false;
        const int column = pair.size() == 2 ? pair.at(0).toInt(&ok) : -1;
        if (!ok || !exportHelper->colNames.contains(column))
            continue;
        QString value = pair.at(1);
        const omField *field = exportHelper->colFields.value(column);
        if (field && field->type == Enums::FT_Date && !value.isEmpty() && value != QLatin1String("0")) {
            bool isDay = false;
            const qint64 day = value.toLongLong(&isDay);
            if (isDay)
                value = QDate::fromJulianDay(day).toString(uiPrefs::dateFormat);
        }
        values.insert(exportHelper->colNames.value(column), value);
    }
    composedText = fillMarkers(composedText, values);
    addRecipientLink();
}

void viewFormSMS::addRecipientLink()
{
    if (pendingOrder.isEmpty()) {
        stopComposing();
        endLoad();
        return;
    }
    const int recId = pendingOrder.takeFirst();
    const QString name = pendingRecipients.take(recId);
    // The engine reads values as inside a double-quoted text: every quote of
    // the composed text is doubled, the values' as well as the template's.
    QString text = composedText;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QStringList fields{QString::number(messageColumn) + Str::sepPair() + QString::number(curRecId),
                             QString::number(recipientColumn) + Str::sepPair() + QString::number(recId),
                             QString::number(linkTextFieldId) + Str::sepPair() + text};
    awaited = AwaitAdd;
    emit RequestData(Enums::RC_AddRecord,
                     QStringList{QString::number(linkObjId), linkTable, fields.join(Str::sepList()), QString(), name}
                         .join(Str::sepParts())
                         .toUtf8());
}

void viewFormSMS::addAnswer(const QByteArray &data)
{
    if (awaited != AwaitAdd) {
        mw->endWait();
        return;
    }
    awaited = AwaitNone;
    QString newId;
    for (const QString &part : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts)) {
        bool ok = false;
        part.toInt(&ok);
        if (ok) {
            newId = part;
            break;
        }
    }
    if (newId.isEmpty()) {
        stopComposing();
        endLoad();
        return;
    }
    currentRecipient = newId;
    refreshRecipientRows(newId, AwaitAddedRow);
}

// --- removal

void viewFormSMS::deleteSublistRecord(int childObjId, int recId)
{
    if (mw->askYesNo(trText(QStringLiteral("Record deletion")), trText(QStringLiteral("Delete record?")), true)
        == QMessageBox::Yes)
        deleteSublistRecordReally(childObjId, recId);
}

void viewFormSMS::deleteSublistRecordReally(int childObjId, int recId)
{
    const omObject *target = mw->objById(childObjId);
    const QString table = target ? target->tableName() : QString();
    if (table.isEmpty())
        return;
    emit RequestData(Enums::RC_DeleteSubRecord,
                     QStringList{QString::number(childObjId), table, QString::number(recId),
                                 recipients->currentRowText()}
                         .join(Str::sepParts())
                         .toUtf8());
}

void viewFormSMS::subDeleteAnswer(const QByteArray &data)
{
    bool ok = false;
    const int answered = QString::fromUtf8(data).trimmed().toInt(&ok);
    if (!ok || answered < 0) {
        mw->endWait();
        return;
    }
    loadStep = 3;
    LoadNext();
}
