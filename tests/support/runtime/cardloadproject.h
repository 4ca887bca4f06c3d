#pragma once

#include "core/enums.h"
#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>

#include <functional>
#include <memory>

class RemoteSimRoad;
class formModal;
class omObject;

// A local project for loading record cards over the real engine. City (3):
// Name. Client (2): Name (autocompleted), Vip (number), City (link). Office
// (4): City (a link as its first value field), Name. Order (12): No
// (numbered), Client (in-link), Note, Weight (hidden number), Office
// (in-link), Seq (numbered within Client), Loop (a link to Loop, 7, whose
// first value field links back to it), Size (hidden radio S or M), VipShown
// (field link to the client's Vip). Records: City 1 "Oslo", 2 "Rome"; Client
// 5 "Ann" (Vip 1, Oslo), 6 "Bob" (Rome); Office 8 (Rome, "Main"); Loop 30
// (itself); Order 20 (No 7, Ann, "first", Weight 2.5, Office 8, Seq 3, Size
// "X"), 21 (No 9, Bob, Seq 1, Loop 30, Size "M").
struct CardLoadProject
{
    enum Objects { City = 3, Client = 2, Office = 4, Order = 12, Loop = 7 };
    enum Fields { No = 1, ClientLink = 2, Note = 3, Weight = 4, OfficeLink = 5, Seq = 6, LoopLink = 7, Size = 8, VipShown = 9 };

    CardLoadProject();
    // `more` adds objects or fields of a test's own before the tables are made.
    explicit CardLoadProject(const std::function<void(CardLoadProject &)> &more);
    ~CardLoadProject();

    // A card as the main window makes it, hosted on the road; the parent
    // record is given before Init when parentObjId is not -1.
    formModal *open(int objId, int recId, bool copy = false, int parentObjId = -1, int parentRecId = -1,
                    int formId = -1, bool autoSave = false);
    // Connects a card's requests to the road and the answers back to it.
    void host(formModal *card);
    // The project becomes a remote one whose answers wait for the test.
    RemoteSimRoad &remote();
    // The awaited answer is lost: the host tells the asking card, as the main
    // window does on a request time-out.
    bool loseAnswer();
    // Answers the oldest queued request, an edit card's first: the lock with
    // the refusal text (empty: granted), the rest through the engine.
    bool deliverWithLock(const QString &refusal);

    // The requests the card sent, as text, and their codes.
    QStringList sent() const;
    // The requests of one code, as text.
    QStringList sentOf(Enums::RCode code) const;

    ListFixture f;
    omObject *city = nullptr;
    omObject *client = nullptr;
    omObject *office = nullptr;
    omObject *order = nullptr;
    omObject *loop = nullptr;
    QPointer<formModal> card;
    QList<QPair<int, QByteArray>> requests;
    std::unique_ptr<RemoteSimRoad> road;
};
