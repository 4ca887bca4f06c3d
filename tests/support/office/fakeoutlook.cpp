#include "tests/support/office/fakeoutlook.h"

#include "tests/support/fakeplatform.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Says ok to every member, stores nothing and leaves the result untouched, so nothing can be read
// back from it.
class outlookSink : public officeFake
{
public:
    using officeFake::officeFake;

protected:
    qint32 answer(const QString &, int, const QVariantList &, automationValue *) override { return automationResult::ok; }
};

class outlookAttachments : public officeFake
{
public:
    outlookAttachments(officeHooks *hooks, QSharedPointer<outlookMail> mail)
        : officeFake(QStringLiteral("Attachments"), hooks), mail(mail)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Count"))
            return give(result, mail->attachments.size());
        if (member != QLatin1String("Add"))
            return automationResult::memberNotFound;
        const QString path = arguments.value(0).toString();
        // A missing file is refused before anything is recorded, so the list holds paths that
        // existed when they were added. The same path added twice is listed twice.
        if (!QFile::exists(path))
            return automationResult::exception;
        mail->attachments << path;
        return give(result, new outlookSink(QStringLiteral("Attachment"), hooks));
    }

private:
    QSharedPointer<outlookMail> mail;
};

class outlookItem : public officeFake
{
public:
    outlookItem(officeHooks *hooks, QSharedPointer<outlookMail> mail)
        : officeFake(QStringLiteral("MailItem"), hooks), mail(mail)
    {
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        // Runs parallel to the names below: the position of a name picks the field, so both lists
        // must keep the same order. It is rebuilt on each call because it points into this item's
        // mail, while the names are shared.
        QString *texts[] = {&mail->to, &mail->cc, &mail->bcc, &mail->subject, &mail->body, &mail->htmlBody, &mail->rtfBody};
        static const QStringList names{QStringLiteral("To"),   QStringLiteral("CC"),       QStringLiteral("BCC"),
                                       QStringLiteral("Subject"), QStringLiteral("Body"), QStringLiteral("HTMLBody"),
                                       QStringLiteral("RTFBody")};
        const int index = names.indexOf(member);
        if (index >= 0) {
            if (isPut(kinds))
                *texts[index] = arguments.value(0).toString();
            // A put answers with the value just stored.
            return give(result, *texts[index]);
        }
        if (member == QLatin1String("BodyFormat")) {
            if (isPut(kinds))
                mail->bodyFormat = arguments.value(0).toInt();
            return give(result, mail->bodyFormat);
        }
        if (member == QLatin1String("Attachments"))
            return give(result, new outlookAttachments(hooks, mail));
        if (member == QLatin1String("Send")) {
            // Sending sets a mark and no more; the mail stays in the list and can still be read or
            // changed.
            mail->sent = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("Display")) {
            mail->displayed = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("GetInspector"))
            return give(result, new outlookSink(QStringLiteral("Inspector"), hooks));
        if (member == QLatin1String("Close"))
            return automationResult::ok;
        if (member == QLatin1String("SaveAs"))
            return saveAs(arguments.value(0).toString());
        return automationResult::memberNotFound;
    }

private:
    qint32 saveAs(const QString &path)
    {
        // Writes the form CreateItemFromTemplate reads: headers, an empty line, the body. Headers
        // without a value are left out.
        QStringList lines;
        const QList<QPair<QString, QString>> headers{{QStringLiteral("To"), mail->to},
                                                     {QStringLiteral("CC"), mail->cc},
                                                     {QStringLiteral("BCC"), mail->bcc},
                                                     {QStringLiteral("Subject"), mail->subject}};
        for (const auto &header : headers)
            if (!header.second.isEmpty())
                lines << header.first + QStringLiteral(": ") + header.second;
        if (mail->bodyFormat != 1)
            lines << QStringLiteral("Format: %1").arg(mail->bodyFormat);
        // Ends the headers. It is written even if there are none, or the first line of the body
        // would be read as a header.
        lines << QString();
        // Format 2 saves the HTML text, 3 the RTF text, and any other number the plain body.
        lines << (mail->bodyFormat == 2 ? mail->htmlBody : mail->bodyFormat == 3 ? mail->rtfBody : mail->body);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return automationResult::exception;
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        mail->savedAs = path;
        return automationResult::ok;
    }

    QSharedPointer<outlookMail> mail;
};

class outlookSession : public officeFake
{
public:
    using officeFake::officeFake;

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        if (member != QLatin1String("GetDefaultFolder"))
            return automationResult::memberNotFound;
        return give(result, new outlookSink(QStringLiteral("Folder"), hooks));
    }
};

class outlookApplication : public officeFake
{
public:
    outlookApplication(officeHooks *hooks, fakeOutlook *outlook)
        : officeFake(QStringLiteral("Outlook"), hooks), outlook(outlook)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Session"))
            return give(result, new outlookSession(QStringLiteral("Session"), hooks));
        if (member == QLatin1String("ActiveWindow"))
            return give(result, new outlookSink(QStringLiteral("Window"), hooks));
        if (member == QLatin1String("Quit")) {
            outlook->quit = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("CreateItem")) {
            // On failure the caller gets no object, and no mail is added to the list.
            if (hooks->failAdd())
                return give(result, static_cast<officeFake *>(nullptr));
            outlook->mails << QSharedPointer<outlookMail>::create();
            return give(result, new outlookItem(hooks, outlook->mails.last()));
        }
        if (member != QLatin1String("CreateItemFromTemplate"))
            return automationResult::memberNotFound;
        QFile file(arguments.value(0).toString());
        if (hooks->failAdd() || !file.open(QIODevice::ReadOnly))
            return give(result, static_cast<officeFake *>(nullptr));
        auto mail = QSharedPointer<outlookMail>::create();
        mail->templatePath = file.fileName();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Declared outside the loop because the body starts from it: it ends on the first empty
        // line, or at the number of lines if there is none.
        int line = 0;
        for (; line < lines.size() && !lines.at(line).isEmpty(); ++line) {
            // Only the first colon divides, so "Subject: Re: Offer" gives "Subject" and "Re:
            // Offer". Lines with other names are passed over.
            const QString header = lines.at(line).section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = lines.at(line).section(QLatin1Char(':'), 1).trimmed();
            if (header == QLatin1String("To"))
                mail->to = value;
            else if (header == QLatin1String("CC"))
                mail->cc = value;
            else if (header == QLatin1String("BCC"))
                mail->bcc = value;
            else if (header == QLatin1String("Subject"))
                mail->subject = value;
            else if (header == QLatin1String("Format"))
                mail->bodyFormat = value.toInt();
        }
        // Skips the empty line itself. Without one, mid() starts past the end and the body is
        // empty.
        mail->body = lines.mid(line + 1).join(QLatin1Char('\n'));
        // Outlook's "Body" of a formatted mail is its text without the markup.
        if (mail->bodyFormat == 2) {
            // The markup must be saved before the tags are cut from the body: "<b>Hi</b>" stays in
            // htmlBody, and body becomes "Hi".
            mail->htmlBody = mail->body;
            mail->body.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        } else if (mail->bodyFormat == 3) {
            mail->rtfBody = mail->body;
        }
        // The list and the item share one mail, so later puts on the item show up in the list.
        outlook->mails << mail;
        return give(result, new outlookItem(hooks, mail));
    }

private:
    fakeOutlook *outlook;
};
}

// Every application object made by the lambda works on this same fakeOutlook and its list of
// mails.
fakeOutlook::fakeOutlook(fakeAutomation &automation)
    : officeProgram(automation, QStringLiteral("Outlook.Application"), [this] { return new outlookApplication(&hooks, this); })
{
}

// Counts from 0, and a negative index means the newest mail. The pointer is null when there is no
// such mail.
QSharedPointer<outlookMail> fakeOutlook::mail(int index) const
{
    if (mails.isEmpty())
        return QSharedPointer<outlookMail>();
    return mails.value(index < 0 ? mails.size() - 1 : index);
}
