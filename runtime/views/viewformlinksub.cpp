// The link form view's sub-lists: child records and equal links added,
// picked, edited and deleted, and the deletion of main records.
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkends.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/pane/panerequests.h"
#include "runtime/picker/pickerdialogs.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/sublists/avsublist.h"
#include "widgets/selectobjform.h"

#include <QMessageBox>
#include <QPointer>

namespace {
const QList<int> subCardTabs{1, 2, 3, 4, 5, 6, 7};

QString linkTable(int a, int b)
{
    // Both argument orders give one name: 12 and 5, or 5 and 12, give "t5_12".
    return QStringLiteral("t%1_%2").arg(qMin(a, b)).arg(qMax(a, b));
}

// The table of a link object's two ends, smaller id first; empty unless it
// has exactly two in-link fields.
QString linkObjectTable(const omObject *link)
{
    const QList<omField *> ends = omObject::inLinkFields(link);
    if (ends.size() != 2)
        return QString();
    // The casts rely on inLinkFields returning only object link fields.
    return linkTable(static_cast<const omObjLinkField *>(ends.at(0))->linkedObjectId,
                     static_cast<const omObjLinkField *>(ends.at(1))->linkedObjectId);
}

// One equal link to add: the link object, its table, the two records by
// column (the smaller object's in column 1), an empty part and the name.
QString equalLinkSection(int linkObjId, int mainObjId, int mainRecId, int otherObjId, int pickedId,
                         const QString &displayName)
{
    // Only the column numbers depend on the order of the ids; the main record's pair is written
    // first either way. With main object 4, record 10 and other object 9, record 33, column 1
    // holds 10 and column 2 holds 33. With main object 9 and other object 4 the main record goes
    // to column 2. Equal ids also put it in column 2.
    const bool mainFirst = mainObjId < otherObjId;
    const QString mainValue = Str::fmtPair().arg(Str::sepPair()).arg(mainFirst ? 1 : 2).arg(mainRecId);
    const QString pickedValue = Str::fmtPair().arg(Str::sepPair()).arg(mainFirst ? 2 : 1).arg(pickedId);
    return QStringList{QString::number(linkObjId), linkTable(mainObjId, otherObjId),
                       mainValue + Str::sepList() + pickedValue, QString(), displayName}
        .join(Str::sepParts());
}

// The record ids of an answer: its numeric pieces between "|||".
QList<int> answerIds(const QByteArray &data)
{
    QList<int> ids;
    // Pieces that are not numbers are skipped, so an answer of plain text gives an empty list,
    // which addAnswer takes as nothing added.
    for (const QString &piece : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}
} // namespace

// --- child records

void viewFormLink::openModalSub(int objId, int rId, bool copy, bool isSingleFile)
{
    // The main object and recId go along as the parent, so recId must already be that of the
    // selected main record.
    emit OpenModalSub(-1, objId, rId, subCardTabs, 1, copy, mainObjId, recId, isSingleFile);
}

void viewFormLink::subListRecordDblClicked(int objId, int rId)
{
    emit OpenModalSub(-1, objId, rId, subCardTabs, 1, false, mainObjId, recId, false);
}

// --- equal links

void viewFormLink::openModalEqual(int objId, int rId)
{
    // Chooses between three ways: object 0 opens the chooser for several records, a known record
    // opens its own fields for editing, and -1 opens a picker for one record. The lookup comes
    // first, so it must succeed for object 0 as well.
    omObject *object = mw->objById(objId);
    if (!object)
        return;
    if (objId == 0) {
        // The chooser deletes itself when it closes.
        auto *chooser = new selectObjForm(mw, 0, this);
        connect(chooser, &selectObjForm::SelectMulti, this, &viewFormLink::equalLinkSelectMulti);
        mw->trackDialog(chooser);
        chooser->styledExec();
        return;
    }
    if (rId != -1) {
        // The link already exists, so tracking is off and cancelling the window leaves it in
        // place.
        equalLinkEditExtraFields(objId, rId, false);
        return;
    }
    pickerDialogs::run(mw, objId, object, false, this, [this](viewRecordPicker *picker) {
        connect(picker, &viewRecordPicker::SelectOne, this, &viewFormLink::equalLinkSelect);
    });
}

void viewFormLink::equalLinkSelect(int sn, int pickedId, QString displayName)
{
    // The ids are passed smaller first, whichever side the main object is on. Without a link
    // object between the two there is no table to write to, and nothing is sent.
    const omObject *link = linkEnds::linkObjectBetween(mw, qMin(mainObjId, sn), qMax(mainObjId, sn));
    if (!link)
        return;
    emit RequestData(Enums::RC_AddRecord,
                     equalLinkSection(link->id, mainObjId, recId, sn, pickedId, displayName).toUtf8());
}

void viewFormLink::equalLinkSelectMulti(int sn, QList<int> orderedIds, QHash<int, QString> recIdsNames)
{
    const omObject *link = linkEnds::linkObjectBetween(mw, qMin(mainObjId, sn), qMax(mainObjId, sn));
    if (!link || orderedIds.isEmpty())
        return;
    // All picked records go into one request, in the order given, so a single answer brings back
    // all the new ids. A record missing from the names gets an empty name.
    QStringList sections;
    for (int id : qAsConst(orderedIds))
        sections << equalLinkSection(link->id, mainObjId, recId, sn, id, recIdsNames.value(id));
    emit RequestData(Enums::RC_AddRecord, sections.join(Str::sepSections()).toUtf8());
}

void viewFormLink::equalLinkEditExtraFields(int objId, int rId, bool track)
{
    // Set on every call, so editing an existing link also clears a flag left from an earlier added
    // one.
    trackCancel = track;
    emit OpenModal(-1, objId, rId, {1}, 1, false, mainObjId, recId, false, QHash<int, QString>());
}

void viewFormLink::cancelModal(int objId, int rId)
{
    // A link that was just added is deleted when its field window is cancelled, without a
    // question. The flag is cleared before the deletion, so a later cancel cannot delete a record
    // that was only being edited.
    const bool remove = trackCancel;
    trackCancel = false;
    if (remove)
        deleteSublistRecordReally(objId, rId);
}

void viewFormLink::addAnswer(const QByteArray &data)
{
    const QList<int> ids = answerIds(data);
    // The wait ends before the ids are checked, so an answer without ids does not leave the host
    // waiting.
    mw->endWait();
    avSublist *sublist = currentSublist();
    if (ids.isEmpty() || !sublist)
        return;
    // The link object comes from the open sub-list, since the answer holds nothing but record ids.
    const omObject *link = mw->objById(sublist->rowObjId);
    if (!link)
        return;
    // Labels hold no value and are not counted. Two ends and a number field make 3, which opens
    // the field window; the two ends alone go straight to the sums.
    int ownFields = 0;
    for (const omField *field : link->fields)
        if (field->type != Enums::FT_Label)
            ++ownFields;
    // Fields beyond its two ends are the user's to fill in.
    calcFromRecalcCard = false;
    if (ownFields > 2)
        equalLinkEditExtraFields(link->id, ids.first(), true);
    else
        requestCalcSums(link->id, false);
}

// --- deleting sub-records

void viewFormLink::deleteSublistRecord(int childObjId, int rId)
{
    // The question is asked only here; cancelModal goes directly to the deletion below.
    if (mw->askYesNo(trText(QStringLiteral("Record deletion")), trText(QStringLiteral("Delete record?")), true)
        == QMessageBox::Yes)
        deleteSublistRecordReally(childObjId, rId);
}

void viewFormLink::deleteSublistRecordReally(int childObjId, int rId)
{
    avSublist *sublist = currentSublist();
    const omObject *object = mw->objById(childObjId);
    if (!sublist || !object)
        return;
    // A link object's records live in the table named after its two ends, such as "t5_12", and
    // other objects use their own id, such as "t7". An empty name stops the deletion before
    // anything is noted or sent.
    const QString table = object->type == 2 ? linkObjectTable(object) : QStringLiteral("t%1").arg(childObjId);
    if (table.isEmpty())
        return;
    // Noted before the request goes out, so that the answer finds the deletion it belongs to.
    deletion.start(childObjId, rId);
    emit RequestData(Enums::RC_DeleteSubRecord, QStringList{QString::number(childObjId), table, QString::number(rId),
                                                            sublist->currentRowText()}
                                                    .join(Str::sepParts())
                                                    .toUtf8());
}

// The engine answers the object id; anything else is a refusal that leaves
// the record and its files.
void viewFormLink::subDeleteAnswer(const QByteArray &data)
{
    // Taken before the answer is judged, so a refusal also uses up the noted deletion and the next
    // answer does not meet it.
    const recordDeletion done = deletion.take();
    mw->endWait();
    bool ok = false;
    const int answered = QString::fromUtf8(data).trimmed().toInt(&ok);
    // A text that is not a number and a negative number both count as a refusal.
    if (!ok || answered < 0)
        return;
    calcFromRecalcCard = false;
    requestCalcSums(answered, true);
    // Reached only after the engine has accepted the deletion, so a refused one keeps the record's
    // files.
    done.trash(mw, this);
}

// --- deleting main records

void viewFormLink::deleteRecord(int objId, int rId, bool confirmDel)
{
    if (confirmDel && !paneRequests::confirmRecordDeletion(mw))
        return;
    const omObject *object = mw->objById(objId);
    if (!object)
        return;
    // The records of the child lists that point to it.
    QStringList references;
    // Each child list adds at most one reference, made of table, field id and record id. For
    // relation 1 the pointing field is in the child's own table; for relation 2 it is in the link
    // object, and the table is that of the pair.
    for (const omFormChild::Ptr &child : qAsConst(form->children)) {
        if (!child)
            continue;
        QString table;
        const omField *pointing = nullptr;
        if (child->relation == 1) {
            const omObject *childObject = mw->objById(child->childObjId);
            // If several fields point to the object, the last one is kept.
            for (omField *field : omObject::inLinkFields(childObject))
                if (static_cast<const omObjLinkField *>(field)->linkedObjectId == objId)
                    pointing = field;
            table = QStringLiteral("t%1").arg(child->childObjId);
        } else if (child->relation == 2) {
            const omObject *link = linkEnds::linkObjectBetween(mw, objId, child->childObjId);
            pointing = omObject::inLinkFieldTo(link, objId);
            table = linkTable(objId, child->childObjId);
        }
        // A child with no field pointing back has nothing to report and is left out.
        if (pointing)
            references << QStringList{table, QString::number(pointing->id), QString::number(rId)}.join(
                Str::sepPair());
    }
    deletion.start(objId, rId);
    // The parts have a fixed order: object, table, record, back links, row text and references.
    // Object 4 and record 9 start it with "4", "t4" and "9". Without references the last part is
    // empty, but its separator stays, so the number of parts does not change.
    emit RequestData(Enums::RC_DeleteRecords,
                     QStringList{QString::number(objId), QStringLiteral("t%1").arg(objId), QString::number(rId),
                                 paneRequests::backLinkItems(object), list->currentRowText(),
                                 references.join(Str::sepList())}
                         .join(Str::sepParts())
                         .toUtf8());
}
