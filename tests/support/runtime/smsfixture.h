#pragma once

#include "tests/support/data/fixtureproject.h"
#include "tests/support/runtime/sublisthost.h"
#include "tests/support/temphome.h"

#include <QString>

class avSublistEqual;
class omFormSMS;
class omObject;

// An SMS form over the real engine. Messages (20: Subject 1, Template 2, Sender
// 3 linking the gateways) and
// recipients (22: Phone 1, Gateway 2 linking the gateways 24, Name 3, Born 4 a
// date) joined by the link object 33: Body (3, the text to send), State (4,
// radio of pictures), a paint field colouring rows whose Tries (6) is above 2,
// and the results' Date 7, Time 8 and Result 9. The gateways (Name 1,
// Parameters 2, Password 3) are 1 "gw1" and 2 "gw2". Message 1 "news" has the
// recipients 1 Ann and 2 Bob (link records 1 and 2), message 2 "sale"
// recipient 3 Cid. Form 60 "Mailing" on the messages; without `withText` its
// Text field names no field of the link object.
struct SmsFixture
{
    explicit SmsFixture(bool withText = true);
    ~SmsFixture();

    void exec(const QString &statement);
    // The sub-list of message `message` as the SMS view requests it.
    void load(avSublistEqual &list, int message, int select = -1);
    // The answer section for one link record, as the view's RC_SubListData
    // answer carries it: a fresh list's fill restricted to that record.
    QString rowSection(int message, int linkRecId);

    TempHome home;
    FixtureProject project{QStringLiteral("Post")};
    SublistHost host{&project.structure};
    omObject *messages = nullptr;
    omObject *recipients = nullptr;
    omObject *gateways = nullptr;
    omObject *link = nullptr;
    omFormSMS *form = nullptr;
};
