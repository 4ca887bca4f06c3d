/*
 * Sets up a mailing form over messages, recipients, gateways and the link object that joins them,
 * with real tables, rows and a picture. The constructor completes the model and form before it
 * creates the tables, then connects the host and inserts the rows. After that, load() fills a
 * caller's sub-list through the host, and rowSection() uses the same path with a list of its own
 * to cut out a single row. Setup failures end the process.
 */
#include "tests/support/runtime/smsfixture.h"

#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "runtime/sublists/avsublistequal.h"

#include <QDir>
#include <QImage>
#include <QLocale>

SmsFixture::SmsFixture(bool withText)
{
    host.project = project.name;
    host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    // The default locale is process-wide, so formatting that uses it no longer follows the
    // machine's regional settings.
    QLocale::setDefault(QLocale::c());
    messages = project.addObject(20, "Messages");
    project.addField(messages, Enums::FT_String, 1, "Subject")->display = 1;
    project.addField(messages, Enums::FT_String, 2, "Template")->display = 1;
    project.addLink(messages, 3, 24, "Sender")->display = 2;
    gateways = project.addObject(24, "Gateways");
    project.addField(gateways, Enums::FT_String, 1, "Name")->display = 1;
    project.addField(gateways, Enums::FT_String, 2, "Parameters")->display = 1;
    project.addField(gateways, Enums::FT_String, 3, "Password")->display = 2;
    recipients = project.addObject(22, "Recipients");
    project.addField(recipients, Enums::FT_String, 1, "Phone")->display = 2;
    project.addLink(recipients, 2, 24, "Gateway")->display = 2;
    project.addField(recipients, Enums::FT_String, 3, "Name")->display = 1;
    project.addField(recipients, Enums::FT_Date, 4, "Born")->display = 2;
    link = project.addObject(33, "Sendings");
    link->type = 2;
    // These two in-links are the ends of the join; in the link table f1 holds the message and f2
    // the recipient.
    for (auto *end : {project.addLink(link, 1, 20, "Message"), project.addLink(link, 2, 22, "Recipient")}) {
        end->inLink = true;
        end->display = 1;
    }
    project.addField(link, Enums::FT_String, 3, "Body")->display = 1;
    auto *state = static_cast<omRadioField *>(project.addField(link, Enums::FT_Radio, 4, "State"));
    state->style = 1;
    state->display = 1;
    auto *paint = static_cast<omPaintField *>(project.addField(link, Enums::FT_Paint, 5, "Hello"));
    paint->color = "#ff0000";
    paint->formula = "[Tries]>2";
    project.addField(link, Enums::FT_Number, 6, "Tries")->display = 2;
    project.addField(link, Enums::FT_Date, 7, "Date")->display = 2;
    project.addField(link, Enums::FT_String, 8, "Time")->display = 2;
    project.addField(link, Enums::FT_String, 9, "Result")->display = 2;
    form = static_cast<omFormSMS *>(project.addForm(Enums::Form_Sms, 60, "Mailing", 20));
    // The field ids below belong to different objects: the template to the messages, phone and
    // gateway to the recipients, and text, date, time and result to the link object.
    form->textTemplateFieldId = 2;
    form->recipientObjId = 22;
    form->recipientPhoneFieldId = 1;
    form->recipientGatewayFieldId = 2;
    // The link object's field ids run from 1 to 9, so 99 matches none of them.
    form->textFieldId = withText ? 3 : 99;
    form->dateFieldId = 7;
    form->timeFieldId = 8;
    form->resultFieldId = 9;
    if (!project.createTables())
        qFatal("fixture tables");
    host.connectionName = project.db().connectionName();
    // This copies the structure's objects as they are now; an object added later needs another
    // call to be found by the host.
    host.registerObjects();
    host.forms.insert(form->id, form);
    exec("INSERT INTO t20 (f0, f1, f2) VALUES (1, 'news', 'Hello, [Name]!'), (2, 'sale', 'Sale')");
    exec("INSERT INTO t24 (f0, f1, f2, f3) VALUES (1, 'gw1', 'p=1', 'secret'), (2, 'gw2', 'p=2', '')");
    exec("INSERT INTO t22 (f0, f1, f2, f3) VALUES (1, '+111', 1, 'Ann'), (2, '+222', 2, 'Bob'), "
         "(3, '+333', 1, 'Cid')");
    // Message 1 gets link records 1 and 2, message 2 gets record 3. With Tries 3, 1 and 0, only
    // record 1 meets the rule [Tries]>2.
    exec("INSERT INTO t20_22 (f0, f1, f2, f3, f4, f6) VALUES (1, 1, 1, 'hello', 'on', 3), "
         "(2, 1, 2, 'hi', 'off', 1), (3, 2, 3, 'hey', 'on', 0)");
    const QString resources = QDir(project.folder()).filePath("_resource");
    QDir().mkpath(resources);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The file name matches the State value "on"; no picture is made for "off".
    if (!image.save(QDir(resources).filePath("on.png")))
        qFatal("fixture picture");
}

SmsFixture::~SmsFixture()
{
    QLocale::setDefault(QLocale::c());
}

void SmsFixture::exec(const QString &statement)
{
    if (!FixtureProject::exec(project.db(), statement))
        qFatal("fixture rows");
}

void SmsFixture::load(avSublistEqual &list, int message, int select)
{
    host.load(list, 20, message, select, list.smsRefs);
}

QString SmsFixture::rowSection(int message, int linkRecId)
{
    avSublistEqual fresh(&host, form, 22, -1, true);
    // The answer is read right after this call, so the load has to finish within it. It also adds
    // an entry to host.sections.
    load(fresh, message);
    const QStringList parts = host.sections.last().split(Str::sepParts());
    // The fifth part holds the rows, each beginning with its link record id. For message 1 and
    // link record 2, the first row is passed over and the second is returned behind the four
    // leading parts. Link record 3 belongs to message 2, so asking for it here gives a null
    // string.
    for (const QString &row : parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts)) {
        if (row.section(Str::sepPair(), 0, 0) == QString::number(linkRecId))
            return QStringList{parts.at(0), parts.at(1), parts.at(2), parts.at(3), row}.join(Str::sepParts());
    }
    return QString();
}
