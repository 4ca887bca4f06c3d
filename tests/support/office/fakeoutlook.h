#pragma once

#include "tests/support/office/officefake.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>

class fakeAutomation;

struct outlookMail
{
    QString templatePath;
    QString to, cc, bcc, subject, body, htmlBody, rtfBody;
    int bodyFormat = 1;
    QStringList attachments;
    bool sent = false;
    bool displayed = false;
    QString savedAs; // the file "SaveAs" wrote, in the template text a mail is made from
};

// The Outlook the tests start: "Outlook.Application" made through the fake
// automation while it lives. A mail item is made from the template file's
// text: header lines "To:", "CC:", "BCC:", "Subject:" and "Format:" (the
// BodyFormat: 2 HTML, 3 rich text, else plain) up to an empty line, then the
// body, which an HTML mail's "Body" shows without its tags. "CreateItem"
// makes an empty mail; "SaveAs" on an item writes it in that text.
class fakeOutlook : public officeProgram
{
public:
    explicit fakeOutlook(fakeAutomation &automation);

    QSharedPointer<outlookMail> mail(int index = -1) const;

    QList<QSharedPointer<outlookMail>> mails;
};
