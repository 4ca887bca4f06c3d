/*
 * Sets up a notification form over three mail records and drives its list through load and answer.
 * load() stores which record to select and sends the list section; answer() later fills the list
 * with that stored choice, so with two loads under way the later choice applies to both answers.
 * The list's own page and refresh signals lead back into load(). The road holds the host's
 * answerTap while it lives, and both host and list must outlive it.
 */
#include "tests/support/runtime/emailformroad.h"

#include "core/str.h"
#include "model/emailentries/omformemailfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/balance/avlistemail.h"

EmailListFixture::EmailListFixture(const std::function<void(EmailListFixture &)> &setUp)
{
    FixtureProject &p = f.project;
    mails = p.addObject(1, QStringLiteral("Mails"));
    p.addField(mails, Enums::FT_String, 1, QStringLiteral("Subject"));
    p.addField(mails, Enums::FT_Text, 2, QStringLiteral("Body"));
    static_cast<omNumberField *>(p.addField(mails, Enums::FT_Number, 3, QStringLiteral("Amount")))->suffix =
        QStringLiteral("EUR");
    static_cast<omStringField *>(p.addField(mails, Enums::FT_String, 4, QStringLiteral("Pin")))->subtype = 6;
    static_cast<omRadioField *>(p.addField(mails, Enums::FT_Radio, 5, QStringLiteral("State")))->style = 1;
    p.addField(mails, Enums::FT_String, 6, QStringLiteral("Memo"));
    static_cast<omHintField *>(p.addField(mails, Enums::FT_Hint, 7, QStringLiteral("Note")))->formula =
        QStringLiteral("[Subject]");
    p.addField(mails, Enums::FT_String, 8, QStringLiteral("Later"))->tab = 2;
    mails->sortField = -1;

    form = static_cast<omFormEmailNotify *>(p.addForm(Enums::Form_EmailNotify, 300, QStringLiteral("Notices"), 1));
    // Each pair is the entry's kind and the field's id. Field 8 has no pair and so no entry.
    const QList<QPair<int, int>> entries{{Enums::FT_String, 1}, {Enums::FT_String, 2}, {Enums::FT_Number, 3},
                                         {Enums::FT_String, 4}, {Enums::FT_Radio, 5},  {Enums::FT_String, 6},
                                         {Enums::FT_String, 7}};
    for (const auto &entry : entries) {
        // Kinds without an entry of their own (text, hint) keep a string entry.
        omFormEmailField::Ptr made(omFormEmailField::create(entry.first, entry.second));
        made->inList = true;
        form->fields << made;
    }
    form->buttons = {1, 4};
    form->editTabs = {1};

    // The form and its entries are already in place here, so a test can change them as well as the
    // fields, as long as the tables are not yet made.
    if (setUp)
        setUp(*this);
    if (!f.build())
        qFatal("e-mail fixture tables");
    f.host.forms.insert(form->id, form);
    // Taken after setUp, so that objects added there are part of the order.
    f.host.order = p.structure.objSeq;
    // Pin (f4) is in no row. Record 3 has the amount 0, which is a value, while its State is null;
    // the line break in record 1 tests multi-line text in both Body and Memo.
    const bool filled = f.insertRows(1, {"f0", "f1", "f2", "f3", "f5", "f6"},
                                     {{1, "Hello", "a\nb", 12, "red", "a\nb"},
                                      {2, "Offer", QVariant(), 5, "blue", QVariant()},
                                      {3, "Reminder", QVariant(), 0, QVariant(), QVariant()}});
    if (!filled)
        qFatal("e-mail fixture rows");
}

EmailListFixture::~EmailListFixture() = default;

EmailFormRoad::EmailFormRoad(TestFormHost &h, avListEmail &l) : host(h), list(l)
{
    host.answerTap = [this](int code, const QByteArray &data) { answer(code, data); };
    connect(&list, &avListEmail::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { host.sendRequest(code, data); });
    // A page change names no record to select and offers the previous one as the fallback; a
    // refresh names its record and has no fallback.
    connect(&list, &avListEmail::PageChanged, this, [this] { load(-1, list.previousRecordId(), false); });
    connect(&list, &avListEmail::RefreshData, this, [this](int recId) { load(recId, -1, false); });
}

EmailFormRoad::~EmailFormRoad()
{
    // The tap captures this object and, unlike the connections, does not end with it, so a later
    // answer would call into a destroyed road.
    host.answerTap = nullptr;
}

QString EmailFormRoad::listSection(avListEmail &list, const QString &filter)
{
    // The record id, field 0, leads, then the shown columns, then those needed only by conditions,
    // so conditions do not shift the shown ones. For object 1 the section starts with the parts
    // "1", "L" and "t1". An empty filter still keeps its place between the separators.
    QStringList columns{QString::number(list.objId) + Str::sepRef() + QStringLiteral("0")};
    columns << list.columnRefs << list.conditionRefs;
    return QStringList{QString::number(list.objId), QStringLiteral("L"), QStringLiteral("t%1").arg(list.objId),
                       columns.join(Str::sepList()), filter, list.pageLimit(), list.sortOrder(), list.totalsRequest()}
        .join(Str::sepParts());
}

bool EmailFormRoad::load(int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    // Comes before the column check, so Refresh is turned off even when nothing is sent and false
    // is returned.
    list.setRefreshEnabled(false);
    if (list.columnFieldIds.isEmpty())
        return false;
    // Stored before sending, because the host may answer within sendRequest() and answer() reads
    // these values.
    selectOnAnswer = rIdToSel;
    fallbackOnAnswer = fallbackRecId;
    warnOnAnswer = warnOnNavFail;
    ++loads;
    host.sendRequest(Enums::RC_FormData, listSection(list).toUtf8());
    return true;
}

void EmailFormRoad::answer(int code, const QByteArray &data)
{
    switch (code) {
    case Enums::RC_FormData: {
        const QStringList sections = QString::fromUtf8(data).split(QStringLiteral("|||"), Qt::SkipEmptyParts);
        for (const QString &section : sections) {
            // In an answer the kind is the first part of a section, while in the request it is the
            // second. Sections of other kinds are passed over.
            if (section.section(Str::sepParts(), 0, 0) != QLatin1String("L"))
                continue;
            list.notifyAfterFill = false;
            list.fillList(section.toUtf8(), selectOnAnswer, fallbackOnAnswer, warnOnAnswer);
            list.notifyAfterFill = true;
        }
        // Checked after the loop, so an answer with several list sections gives one step. Clearing
        // the flag keeps a later answer without a list section from adding another.
        if (list.fillCompleted) {
            recordSteps << qMakePair(list.currentRecordId(), list.previousRecordId());
            list.fillCompleted = false;
        }
        break;
    }
    case Enums::RC_ChangeNotice:
        list.setRefreshEnabled(true);
        break;
    case Enums::RC_Hint:
        // The first part names the object the hint is for. Text that is not a number reads as 0
        // and so matches no list of a positive object id.
        if (QString::fromUtf8(data).section(Str::sepParts(), 0, 0).toInt() == list.objId)
            list.showHint(code, QString::fromUtf8(data));
        break;
    default:
        break;
    }
}
