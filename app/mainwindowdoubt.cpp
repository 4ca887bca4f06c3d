// A card's save in doubt, at its next Save: the pane's list read again where
// the record would be, the records the check compares read from the server,
// and the question whether the record goes once more.
#include "app/mainwindow.h"

#include "app/formwindowfactory.h"
#include "app/savedrecordread.h"
#include "core/enums.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "network/netclient.h"
#include "widgets/requesterwindow.h"

#include <QMessageBox>
#include <QTimer>

namespace {
bool isAdd(Enums::RCode code, int recId)
{
    return code == Enums::RC_AddRecord || recId == -1;
}

QString idList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}
} // namespace

QWidget *MainWindow::paneOfCard(QObject *card) const
{
    const int objId = formMakers->cardObjectId(qobject_cast<QDialog *>(card));
    return objId == -1 ? nullptr : formWindows.value(objId).data();
}

bool MainWindow::holdDoubtfulSave(Enums::RCode rcode, const QByteArray &data)
{
    if (!doubtfulSave.card || doubtfulSave.card != requester
        || (rcode != Enums::RC_AddRecord && rcode != Enums::RC_EditRecord))
        return false;
    doubtfulSave.kind = requesterKind;
    doubtfulSave.code = rcode;
    doubtfulSave.data = data;
    doubtfulSave.pane = nullptr;
    doubtfulSave.readingRecords = false;
    doubtfulSave.read = savedRecordCheck::readBack();
    QWidget *pane = paneOfCard(doubtfulSave.card.data());
    if (pane) {
        doubtfulSave.pane = pane;
        waiting = false;
        // The list is read where the record would be: an edited one on its
        // page and current; a new one where it lands, on the last page.
        const int recId = formMakers->cardRecordId(qobject_cast<QDialog *>(doubtfulSave.card.data()));
        if (isAdd(rcode, recId))
            formMakers->loadLastPage(FormWindowFactory::ObjectPane, pane);
        else
            formMakers->loadData(FormWindowFactory::ObjectPane, pane, recId, false);
    }
    // A pane that asks nothing has nothing more to show.
    if (!pane || !waiting) {
        doubtfulSave.pane = nullptr;
        QTimer::singleShot(0, this, &MainWindow::readDoubtfulRecords);
    }
    return true;
}

// The records made since the save began (a new record) or the edited one,
// read whole: the page shows some fields only, and those of its own page.
void MainWindow::readDoubtfulRecords()
{
    auto *card = qobject_cast<QDialog *>(doubtfulSave.card.data());
    if (!card || doubtfulSave.pane || doubtfulSave.readingRecords)
        return;
    const savedRecordCheck::sentSave save = formMakers->cardSentSave(card);
    const int objId = formMakers->cardObjectId(card);
    const int recId = formMakers->cardRecordId(card);
    const bool add = isAdd(doubtfulSave.code, recId);
    QList<int> fids;
    for (const auto &value : save.values)
        fids << value.first;
    // Without what was there before, nothing made since can be told apart.
    if (!net || objId == -1 || (add && save.ceiling < 0)) {
        askToSaveAgain();
        return;
    }
    const QString request = add ? savedRecordRead::addRequest(objId, save.table, save.ceiling, fids)
                                : savedRecordRead::editRequest(objId, save.table, recId, fids);
    doubtfulSave.readingRecords = true;
    requester = doubtfulSave.card;
    requesterKind = doubtfulSave.kind;
    waiting = true;
    awaitedCode = qint8(Enums::RC_ReadModal);
    sendToServer(Enums::RC_ReadModal, request.toUtf8(), true);
}

// The answer of that read is the check's, not the card's.
bool MainWindow::doubtfulRecordsAnswer(int code, const QByteArray &data)
{
    if (code != Enums::RC_ReadModal || !doubtfulSave.readingRecords || !doubtfulSave.card
        || doubtfulSave.card != requester)
        return false;
    waiting = false;
    doubtfulSave.readingRecords = false;
    auto *card = qobject_cast<QDialog *>(doubtfulSave.card.data());
    const int recId = formMakers->cardRecordId(card);
    doubtfulSave.read = savedRecordRead::parse(QString::fromUtf8(data), isAdd(doubtfulSave.code, recId),
                                               formMakers->cardSentSave(card).ceiling, recId);
    QTimer::singleShot(0, this, &MainWindow::askToSaveAgain);
    return true;
}

// What the server holds of the doubtful card's save.
savedRecordCheck::finding MainWindow::doubtFinding(const DoubtfulSave &doubt) const
{
    auto *card = qobject_cast<QDialog *>(doubt.card.data());
    omObject *object = objById(formMakers->cardObjectId(card));
    const savedRecordCheck::sentSave save = formMakers->cardSentSave(card);
    const int recId = formMakers->cardRecordId(card);
    if (isAdd(doubt.code, recId)) {
        const QList<savedRecordCheck::pageRow> rows =
            formMakers->pageRows(FormWindowFactory::ObjectPane, paneOfCard(card));
        return savedRecordCheck::findNewRecord(object, save, doubt.read, rows);
    }
    return savedRecordCheck::findEdit(object, save, doubt.read, recId);
}

// Fields by their names with their values as the list shows them; values a
// list shows otherwise (a link's id, a file) are left out.
QString MainWindow::namedValues(int objId, const savedRecordCheck::fieldValues &values) const
{
    omObject *object = objById(objId);
    QStringList items;
    for (const auto &value : values) {
        omField *field = omObject::fieldById(object, value.first);
        if (!field || !savedRecordCheck::listedAsSent(field->type))
            continue;
        const QString shown = displayValue(value.second, object, field, false, false);
        items << QStringLiteral("%1: \u201c%2\u201d").arg(field->name, shown);
    }
    return items.join(QStringLiteral(", "));
}

// Why the check cannot tell, in words the user can check over the list.
QString MainWindow::doubtReason(int objId, const savedRecordCheck::finding &found) const
{
    using savedRecordCheck::reason;
    const QString values = namedValues(objId, found.sent);
    switch (found.why) {
    case reason::nothingMade:
        return trText(QStringLiteral("No record was made after the save began."));
    case reason::noneHolds:
        return trText(QStringLiteral("No record made after the save began holds the values of the card (%1)."))
            .arg(values);
    case reason::several:
        return trText(QStringLiteral("Records made after the save began that hold the values of the card (%1): %2."))
            .arg(values, idList(found.matches));
    case reason::ceilingUnknown:
        return trText(QStringLiteral("The records there before the save are not known."));
    case reason::uncompared: {
        omField *field = omObject::fieldById(objById(objId), found.uncomparedFid);
        return trText(QStringLiteral("The value of the field %1 cannot be compared."))
            .arg(field ? field->name : QString::number(found.uncomparedFid));
    }
    case reason::recordGone:
        return trText(QStringLiteral("Record %1 was not found.")).arg(found.editedRecId);
    case reason::unread:
    case reason::none:
        break;
    }
    return trText(QStringLiteral("The records could not be read."));
}

// The question once the server was read again: what the check found.
QString MainWindow::saveAgainQuestion(const DoubtfulSave &doubt, const savedRecordCheck::finding &found) const
{
    using savedRecordCheck::outcome;
    const int objId = formMakers->cardObjectId(qobject_cast<QDialog *>(doubt.card.data()));
    QString what;
    if (found.result == outcome::saved && found.newRecord)
        what = trText(QStringLiteral("Record %1 was made after the save began and holds every value the card "
                                     "sent (%2): the record was saved."))
                   .arg(found.matchedRecId)
                   .arg(namedValues(objId, found.sent));
    else if (found.result == outcome::saved)
        what = trText(QStringLiteral("Record %1 holds the values of the card (%2): the record was saved."))
                   .arg(found.matchedRecId)
                   .arg(namedValues(objId, found.sent));
    else if (found.result == outcome::differs)
        what = trText(QStringLiteral("Record %1 holds %2; the card has %3."))
                   .arg(found.editedRecId)
                   .arg(namedValues(objId, found.stored), namedValues(objId, found.sent));
    else
        what = trText(QStringLiteral("The check cannot tell whether the record was saved.")) + QLatin1Char(' ')
               + doubtReason(objId, found);
    if (!found.olderTwins.isEmpty())
        what += QLatin1Char(' ')
                + trText(QStringLiteral("The list shows records with these values that were there before the "
                                        "save: %1."))
                      .arg(idList(found.olderTwins));
    const QString lead = doubt.connectionLost
                             ? trText(QStringLiteral("The connection is back and the list was read again."))
                             : trText(QStringLiteral("The list was read again."));
    return lead + QLatin1Char(' ') + what + QLatin1Char(' ') + trText(QStringLiteral("Save it again?"));
}

// The list shows what the server holds now: the user chooses whether the
// card goes once more; Enter and Escape keep it from going twice. Not saving
// a record the check proved the card's goes on as after the save's answer;
// any other stays in doubt, so that its next Save reads and asks again.
void MainWindow::askToSaveAgain()
{
    const DoubtfulSave doubt = doubtfulSave;
    if (!doubt.card || doubt.pane || doubt.readingRecords) {
        if (!doubt.card)
            doubtfulSave = DoubtfulSave();
        return;
    }
    const savedRecordCheck::finding found = doubtFinding(doubt);
    const int choice = askChoice(
        trText(QStringLiteral("Alert")), saveAgainQuestion(doubt, found),
        QMessageBox::Question, {trText(QStringLiteral("Do not save")), trText(QStringLiteral("Save again"))},
        qobject_cast<QWidget *>(doubt.card.data()), 0);
    doubtfulSave = DoubtfulSave();
    if (!doubt.card)
        return;
    if (choice == 1 && net) {
        requester = doubt.card;
        requesterKind = doubt.kind;
        waiting = true;
        awaitedCode = qint8(doubt.code);
        sendToServer(doubt.code, doubt.data, true);
        return;
    }
    if (found.result == savedRecordCheck::outcome::saved) {
        formMakers->takeSavedRecord(qobject_cast<QDialog *>(doubt.card.data()), doubt.code, found.matchedRecId);
        return;
    }
    // Asked again, the question follows no interruption.
    doubtfulSave = doubt;
    doubtfulSave.connectionLost = false;
    doubtfulSave.read = savedRecordCheck::readBack();
    if (RequesterWindow *card = requesterWindow(doubt.card.data()))
        card->requestFailed();
}
