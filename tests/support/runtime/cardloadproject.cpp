/*
 * Builds a small project with known records, opens a real record card on it and carries the card's
 * requests to the host and the answers back. Each request is logged before it goes out, and sent()
 * and sentOf() read that one log, which runs on across cards. Answers reach whichever card was
 * hosted last. After remote() a RemoteSimRoad exists on the host, and loseAnswer() and
 * deliverWithLock() do nothing but return false until then.
 */
#include "tests/support/runtime/cardloadproject.h"

#include "data/engine/localrequest.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "core/str.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"
#include "tests/support/runtime/remotesimroad.h"

CardLoadProject::CardLoadProject() : CardLoadProject(std::function<void(CardLoadProject &)>()) {}

CardLoadProject::CardLoadProject(const std::function<void(CardLoadProject &)> &more)
{
    FixtureProject &p = f.project;
    city = p.addObject(City, QStringLiteral("City"));
    p.addField(city, Enums::FT_String, 1, QStringLiteral("Name"));
    client = p.addObject(Client, QStringLiteral("Client"));
    static_cast<omStringField *>(p.addField(client, Enums::FT_String, 1, QStringLiteral("Name")))->autofit = true;
    p.addField(client, Enums::FT_Number, 2, QStringLiteral("Vip"));
    p.addLink(client, 3, City, QStringLiteral("City"));
    office = p.addObject(Office, QStringLiteral("Office"));
    p.addLink(office, 1, City, QStringLiteral("City"));
    p.addField(office, Enums::FT_String, 2, QStringLiteral("Name"));
    loop = p.addObject(Loop, QStringLiteral("Loop"));
    p.addLink(loop, 1, Loop, QStringLiteral("Back"));
    order = p.addObject(Order, QStringLiteral("Order"));
    static_cast<omNumberField *>(p.addField(order, Enums::FT_Number, No, QStringLiteral("No")))->initialKind = 1;
    p.addLink(order, ClientLink, Client, QStringLiteral("Client"))->inLink = true;
    p.addField(order, Enums::FT_String, Note, QStringLiteral("Note"));
    auto *weight = static_cast<omNumberField *>(p.addField(order, Enums::FT_Number, Weight, QStringLiteral("Weight")));
    weight->decimals = 1;
    weight->display = 3;
    p.addLink(order, OfficeLink, Office, QStringLiteral("Office"))->inLink = true;
    auto *seq = static_cast<omNumberField *>(p.addField(order, Enums::FT_Number, Seq, QStringLiteral("Seq")));
    seq->initialKind = 1;
    // Seq counts within the client: in the rows below Ann's order has 3 and Bob's has 1.
    seq->maxDependsOn = ClientLink;
    p.addLink(order, LoopLink, Loop, QStringLiteral("Loop"));
    auto *size = static_cast<omRadioField *>(p.addField(order, Enums::FT_Radio, Size, QStringLiteral("Size")));
    size->variants = QStringList{"S", "M"};
    size->display = 3;
    auto *vip = static_cast<omFieldLinkField *>(p.addField(order, Enums::FT_FieldLink, VipShown, QStringLiteral("VipShown")));
    vip->linkFieldId = ClientLink;
    // This is field 2 of Client (Vip), not field 2 of Order. Through ClientLink order 20 leads to
    // Ann's 1 and order 21 to Bob's 0.
    vip->shownFieldId = 2;
    // Runs after the fixed objects exist, so a test can extend or change them, and before build(),
    // which makes the tables.
    if (more)
        more(*this);
    if (!f.build())
        qFatal("card load fixture tables");
    f.insertRows(City, {"f0", "f1"}, {{1, "Oslo"}, {2, "Rome"}});
    f.insertRows(Client, {"f0", "f1", "f2", "f3"}, {{5, "Ann", 1, 1}, {6, "Bob", 0, 2}});
    f.insertRows(Office, {"f0", "f1", "f2"}, {{8, 2, "Main"}});
    f.insertRows(Loop, {"f0", "f1"}, {{30, 30}});
    // Order 20 holds Size "X", which is not among the variants S and M. Order 21 has an empty Note
    // but null Weight and Office. VipShown (9) gets no column here, as its value comes from the
    // client.
    f.insertRows(Order, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8"},
                 {{20, 7, 5, "first", 2.5, 8, 3, QVariant(), "X"}, {21, 9, 6, "", QVariant(), QVariant(), 1, 30, "M"}});
}

CardLoadProject::~CardLoadProject()
{
    // The card was given a pointer to f.host, so it goes before the members do. The QPointer is
    // null if the card is already gone, and deleting null is harmless.
    delete card.data();
}

formModal *CardLoadProject::open(int objId, int recId, bool copy, int parentObjId, int parentRecId, int formId,
                                 bool autoSave)
{
    // One card at a time: a pointer returned by an earlier open() dangles from here on.
    delete card.data();
    card = new formModal(&f.host, formId, objId, {1, 2, 3, 4, 5, 6, 7, 8}, 1, autoSave, false, false);
    // Hosting and the parent record come before Init(), so that whatever Init() requests is logged
    // and answered.
    host(card);
    if (parentObjId != -1)
        card->setParentRecord(parentObjId, parentRecId);
    card->Init(recId, copy, false, true, {});
    return card;
}

void CardLoadProject::host(formModal *hosted)
{
    card = hosted;
    QObject::connect(hosted, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), &f.host,
                     [this](Enums::RCode code, const QByteArray &data, bool) {
                         // Logged first because the host may answer inside sendRequest(), and a
                         // request made from that answer would otherwise be logged ahead of this
                         // one.
                         requests << qMakePair(int(code), data);
                         f.host.sendRequest(code, data);
                     });
    f.host.answerTap = [this](int code, const QByteArray &data) {
        if (!card)
            return;
        // A negative code stands for a failed request and carries no answer to handle.
        if (code < 0)
            card->requestFailed();
        else
            card->HandleAnswer(code, data);
    };
}

RemoteSimRoad &CardLoadProject::remote()
{
    // Made on first use and kept, so later calls return the same road. It is declared after f and
    // therefore destroyed before the host it refers to.
    if (!road)
        road = std::make_unique<RemoteSimRoad>(f.host);
    return *road;
}

bool CardLoadProject::loseAnswer()
{
    if (!road || !road->loseNext())
        return false;
    f.host.hideProgress();
    if (card)
        card->requestFailed();
    return true;
}

QStringList CardLoadProject::sent() const
{
    QStringList texts;
    for (const auto &request : requests)
        texts << QString::fromUtf8(request.second);
    return texts;
}

QStringList CardLoadProject::sentOf(Enums::RCode code) const
{
    QStringList texts;
    for (const auto &request : requests)
        if (request.first == code)
            texts << QString::fromUtf8(request.second);
    return texts;
}

bool CardLoadProject::deliverWithLock(const QString &refusal)
{
    Enums::RCode code = Enums::RC_ReadModal;
    QByteArray payload;
    if (!road || !road->takeNext(&code, &payload))
        return false;
    QStringList sections = QString::fromUtf8(payload).split(Str::sepSections());
    // The separators on both sides make the whole part match, so a code 3 would not be found in
    // 13.
    const QString lockKind = Str::sepParts() + QString::number(Enums::RC_ReadModal_Lock) + Str::sepParts();
    if (sections.isEmpty() || !sections.first().contains(lockKind))
        return false;
    sections.removeFirst();
    // The server answers the lock; the rest as the engine does, in one answer.
    QStringList answer{Str::sepMessages() + QString::number(Enums::RC_ReadModal_Lock) + Str::sepParts() + refusal};
    const auto tap = f.host.answerTap;
    // Collects the engine's answers instead of passing them to the card one by one. The lambda
    // refers to the local list, so it must not stay installed after this call.
    f.host.answerTap = [&answer](int, const QByteArray &data) { answer << QString::fromUtf8(data); };
    if (!sections.isEmpty())
        localRequest::run(&f.host, code, sections.join(Str::sepSections()).toUtf8());
    // Put back before the card handles the answer, since the card may send new requests while
    // doing so.
    f.host.answerTap = tap;
    if (card)
        card->HandleAnswer(code, answer.join(Str::sepSections()).toUtf8());
    return true;
}
