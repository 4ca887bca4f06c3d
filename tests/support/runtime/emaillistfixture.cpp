/*
 * Describes one object and its notification form, then turns them into tables with rows that a
 * test host can serve. The order matters: fields and form entries come first, then the caller's
 * hook, then the build, and finally the host registration and the rows. A failed build or insert
 * ends the run through qFatal, so a test never starts on a half-filled fixture.
 */
#include "tests/support/runtime/emaillistfixture.h"

#include "model/emailentries/omformemailfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"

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

    // The hook sees mails and form already filled, but neither the tables nor the host's form list
    // exist yet. Fields it adds therefore still reach the build, while anything that needs rows or
    // a host request has to wait until the constructor is done.
    if (setUp)
        setUp(*this);
    if (!f.build())
        qFatal("e-mail fixture tables");
    f.host.forms.insert(form->id, form);
    f.host.order = p.structure.objSeq;
    // Values pair with the column list by position, and f4, f7 and f8 are left out. Record 1 thus
    // gets 12 in f3, "red" in f5 and "a\nb" in f6.
    const bool filled = f.insertRows(1, {"f0", "f1", "f2", "f3", "f5", "f6"},
                                     {{1, "Hello", "a\nb", 12, "red", "a\nb"},
                                      {2, "Offer", QVariant(), 5, "blue", QVariant()},
                                      {3, "Reminder", QVariant(), 0, QVariant(), QVariant()}});
    if (!filled)
        qFatal("e-mail fixture rows");
}

EmailListFixture::~EmailListFixture() = default;
