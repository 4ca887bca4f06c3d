/*
 * Exercises the making of mails from templates, first the text helpers of mailBody alone, then
 * whole exports through a test host, and at the end a click in the real link view. A fixture holds
 * the orders project, the fake automation port and the fake Outlook, and a test sets the order's
 * note, writes pictures and the template, and only then starts the export, because the export
 * reads them. Locally the outcome can be checked as soon as the call returns; with a RemoteSimRoad
 * the answers wait until the test delivers them. The checks then compare what the fake Outlook
 * recorded and whether the engine is idle with its Office objects released.
 */
#include "core/enums.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/outlook/mailbody.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeoutlook.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// Ids of the objects beside the orders. Customers holds the record an order links to; EmptyObject
// gets no field, so an export on it starts with an empty field map.
enum { Customers = 20, EmptyObject = 40 };

using hostKinds = QList<int>;

// Prefix of the row names, so that a failing row tells its host: S for the pane host, L for
// whatever else is passed.
QString kindName(int kind)
{
    return kind == documentHost::paneHost ? QStringLiteral("S") : QStringLiteral("L");
}

// The orders fixture with a second order field's value set, a customer (2)
// the order links, and the fake Outlook.
struct mailFixture
{
    // The empty object is added ahead of build(), so it belongs to the project when that is built.
    mailFixture()
    {
        f.list.project.addObject(EmptyObject, QStringLiteral("Empty"));
        // The steps are joined by &&, so a failed one skips the rest and leaves ready false; the
        // tests check it before anything else. The UPDATE points order 1 at customer 2, which is
        // how [F5.F7] reaches "face.png".
        ready = f.build()
                && f.list.insertRows(Customers, {QStringLiteral("f0"), QStringLiteral("f7")},
                                     {{2, QStringLiteral("face.png")}})
                && FixtureProject::exec(f.list.project.db(), QStringLiteral("UPDATE t12 SET f5 = 2 WHERE f0 = 1"));
    }
    // Sets F3 of order 1, the field behind [F3] and [File(F3)]. Call it before the export, which
    // reads the record. The note is bound as a parameter, so quotes in it need no escaping.
    bool setNote(const QString &note)
    {
        return FixtureProject::exec(f.list.project.db(), QStringLiteral("UPDATE t12 SET f3 = ? WHERE f0 = 1"), {note});
    }
    // A template of that kind's host: the object's folder (S) or the link form's (L).
    QString writeTemplate(int kind, const QString &name, const QByteArray &text) const
    {
        return f.writeTemplate(kind == documentHost::paneHost ? nullptr : f.link, name, text);
    }
    // A picture of 4 x 3 pixels in a record's folder; "GIF" writes a GIF's
    // first bytes, which no picture writer of Qt makes.
    QString writePicture(int objId, int recId, const QString &name, const char *format)
    {
        // The folder comes from the program's own rule, so the picture lies where the engine looks
        // for that record's files.
        const QString folder = recordFileRules::folderOf(&f.list.host, objId, recId);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        // Six bytes are enough, as the row with it expects the file to be passed over. A short
        // write gives an empty path, which the callers check as a failure.
        if (qstrcmp(format, "GIF") == 0) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("GIF89a") == 6 ? path : QString();
        }
        // The size matters: it comes back in the link host's tag as width=4 height=3.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(path, format) ? path : QString();
    }

    // The order of the members counts: outlook is built on automation, so automation must be
    // declared before it and is destroyed after it.
    DocumentFixture f;
    fakeAutomation automation;
    fakeOutlook outlook{automation};
    bool ready = false;
};

// The link form's detail card shows the order's fields and the document
// operation "Mail" (3) with the template "Mail.oft".
void addMailOperation(mailFixture &m, bool print)
{
    // Fields, form and operation must share tab 1: the fields are put on it here, the form gets it
    // as its one tab, and the operation is added for {1}.
    for (omField *field : m.f.orders->fields)
        field->tab = 1;
    static_cast<omFormLink *>(m.f.link)->tabs = {1};
    // The id 3 gives the card's button its name, "macro_3", by which the tests find it.
    m.f.list.project.addDocumentOperation(3, QStringLiteral("Mail"), QStringLiteral("Mail.oft"), print,
                                          DocumentFixture::LinkForm, {1});
    // Taken over only after the operation was added, so the host's list includes it.
    m.f.list.host.operations = m.f.list.project.structure.macros;
    // The view makes its engine through this maker. The tests later cast the view's engine to
    // documentDriver, which holds only with this maker set.
    documentMakers::current().makeExport = &documentDriver::make;
}

// A host of a kind on the fixture with the program's own back ends.
struct mailHost
{
    // Only the link host gets the link form; the pane host works on the object alone. Without an
    // object of its own the host takes the orders, and the stops test passes the empty object
    // here.
    mailHost(mailFixture &m, int kind, omObject *object = nullptr)
        : host(m.f.list.host, kind, kind == documentHost::paneHost ? nullptr : m.f.link, object ? object : m.f.orders)
    {
        // The export works on this record, so both the row's text and the id are set before a test
        // clicks.
        host.rowText = QStringLiteral("Ann");
        host.recId = m.f.orderId;
    }
    documentDriver &engine() { return *host.engine(); }

    DocumentTestHost host;
};

// The recorded calls that begin with the prefix, in the order they were made. The match is on the
// start of the text only, so "Session." finds the calls of whichever member of the session, while
// "Session.GetDefaultFolder" finds those of one.
QStringList callsOf(const fakeAutomation &automation, const QString &prefix)
{
    QStringList found;
    for (const QString &call : automation.calls())
        if (call.startsWith(prefix))
            found << call;
    return found;
}
} // namespace

// The tests share nothing but the template functions: each one that makes a mail builds its own
// fixture, so the counts of mails and calls start at zero in it.
class tst_OutlookDocument : public QObject
{
    Q_OBJECT
private slots:
    // Made once ahead of the first test and kept until the class goes, since the filling of
    // templates uses them.
    void initTestCase() { functions = std::make_unique<usefulFunctions>(); }
    void escapedValues_data();
    void escapedValues();
    void repairedMarkers_data();
    void repairedMarkers();
    void valuesGoInOnce();
    void filledMail_data();
    void filledMail();
    void pictures_data();
    void pictures();
    void hostileLinkRecordAttachesNothing();
    void stops_data();
    void stops();
    void secondMailHasItsOwnMarkers();
    void linkViewCard_data();
    void linkViewCard();
    void linkViewCardWithoutOutlook();

private:
    std::unique_ptr<usefulFunctions> functions; // the template filler's functions
};

// The format numbers are those of a template's "Format:" line: 2 is HTML, 3 is rich text, and 1 or
// an unknown number leaves the value as it is.
void tst_OutlookDocument::escapedValues_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("html") << 2 << "a < b & c" << "a &lt; b &amp; c";
    QTest::newRow("html tag and quote") << 2 << "<a href=\"x\">" << "&lt;a href=&quot;x&quot;&gt;";
    QTest::newRow("rtf groups and controls") << 3 << "{x}\\par" << "\\{x\\}\\\\par";
    QTest::newRow("rtf cyrillic") << 3 << QString::fromUtf8("Иван") << "\\u1048?\\u1074?\\u1072?\\u1085?";
    QTest::newRow("rtf accents") << 3 << QString::fromUtf8("café Müller") << "caf\\u233? M\\u252?ller";
    // RTF takes a signed 16-bit number, so 0xFFFD, 65533, is written as 65533 - 65536 = -3. The
    // "1" after it shows that the "?" keeps a following digit out of the number.
    QTest::newRow("rtf above 32767 is negative") << 3 << QString(QChar(0xFFFD)) + "1" << "\\u-3?1";
    // U+1F600 is the pair D83D DE00, that is 55357 and 56832; less 65536 each they become -10179
    // and -8704.
    QTest::newRow("rtf outside the BMP as surrogates") << 3 << QString::fromUtf8("\xF0\x9F\x98\x80") << "\\u-10179?\\u-8704?";
    QTest::newRow("rtf escapes beside unicode") << 3 << QString::fromUtf8("{é}\\") << "\\{\\u233?\\}\\\\";
    // CR LF counts as one break, and a single LF or CR as one too. The space after \line and \tab
    // ends the control word, so it doesn't show in the text.
    QTest::newRow("rtf line breaks and tabs") << 3 << "a\r\nb\nc\rd\te" << "a\\line b\\line c\\line d\\tab e";
    QTest::newRow("plain") << 1 << "a < b {x}" << "a < b {x}";
    QTest::newRow("unknown format is plain") << 0 << "<b>" << "<b>";
}

void tst_OutlookDocument::escapedValues()
{
    QFETCH(int, format);
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(mailBody::escaped(value, format), written);
}

// A mail editor may put tags inside a marker. The rows show when these tags are dropped: only when
// the text left between the brackets is a known marker.
void tst_OutlookDocument::repairedMarkers_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("repaired");
    // "[Client]" and "[File(Photo)]" are the markers the filling knows.
    QTest::newRow("split marker") << "<p>[Cli<b>ent</b>]</p>" << "<p>[Client]</p>";
    // The round brackets belong to the marker, and the tags inside them are dropped just as
    // elsewhere.
    QTest::newRow("split picture marker") << "[File(<i>Photo</i>)]" << "[File(Photo)]";
    QTest::newRow("split unknown text") << "[Cli<b>ents</b>]" << "[Cli<b>ents</b>]";
    // Without its tags the stretch reads "[ bcd]", which is no known marker, so the paragraphs
    // between the brackets must survive.
    QTest::newRow("stray bracket keeps the markup between")
        << "<p>a [ b</p><p><i>c</i></p><p>d] e</p>" << "<p>a [ b</p><p><i>c</i></p><p>d] e</p>";
    // The first bracket leads to no known marker; the search must go on from the next opening
    // bracket instead of skipping to the closing one, or [Client] would be lost.
    QTest::newRow("stray bracket before a split marker")
        << "<p>[ note</p><p>[Cli<b>ent</b>]</p>" << "<p>[ note</p><p>[Client]</p>";
    // With no closing bracket there is nothing to compare, so the tags stay.
    QTest::newRow("no closing bracket") << "<p>[Cli<b>ent</b></p>" << "<p>[Cli<b>ent</b></p>";
}

void tst_OutlookDocument::repairedMarkers()
{
    QFETCH(QString, body);
    QFETCH(QString, repaired);
    const QStringList known{QStringLiteral("[Client]"), QStringLiteral("[File(Photo)]")};
    // The helper knows no markers itself: it asks the given function whether the cleaned text is
    // one, here by a lookup in a list of two.
    QCOMPARE(mailBody::repairMarkers(body, [&known](const QString &marker) { return known.contains(marker); }),
             repaired);
}

void tst_OutlookDocument::valuesGoInOnce()
{
    // A value holding another marker stays as it is, whatever the order of the entries.
    const QHash<QString, QString> values{{"[A]", "[B]"}, {"[B]", "secret"}, {"[x [C]", "outer"}};
    // Traced from the left: [A] gives "[B]", which isn't read again; the [B] of the text gives
    // "secret"; "[x [C]" is a key with a bracket inside and goes in whole; [C] is no key and "[A"
    // is not closed, so both stay.
    QCOMPARE(mailBody::replaceMarkers(QStringLiteral("[A] [B] [x [C] [C] [A"), values),
             QStringLiteral("[B] secret outer [C] [A"));
}

// Both hosts run the same four mails, as the filling must not depend on the host. The rows mix the
// three formats with sending and showing.
void tst_OutlookDocument::filledMail_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("send");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("filled");
    for (const int kind : {int(documentHost::paneHost), int(documentHost::linkHost)}) {
        const QString k = kindName(kind);
        // Two steps in one row: the split marker is first put together, then the note goes in with
        // "<" and "&" escaped for HTML.
        QTest::newRow(qPrintable(k + " html split marker, sent"))
            << kind << true << 2 << "a < b & c" << "<p>Dear [F<b>3</b>],</p>" << "<p>Dear a &lt; b &amp; c,</p>";
        // The stray bracket keeps its paragraphs while the whole marker behind it is still filled.
        QTest::newRow(qPrintable(k + " html stray bracket, shown"))
            << kind << false << 2 << "Ann" << "<p>a [ b</p><p><i>c</i></p><p>d] [F3]</p>"
            << "<p>a [ b</p><p><i>c</i></p><p>d] Ann</p>";
        // The braces of the template are groups and stay; only those of the value are escaped.
        QTest::newRow(qPrintable(k + " rtf, sent"))
            << kind << true << 3 << "{x}" << "{\\rtf1 Dear [F3]}" << "{\\rtf1 Dear \\{x\\}}";
        QTest::newRow(qPrintable(k + " plain, shown"))
            << kind << false << 1 << "a < b {x}" << "Dear [F3]" << "Dear a < b {x}";
    }
}

// One mail from the template file to the end of the export. The same note goes into the
// recipients, the subject and the body, which shows that only the body is escaped for its format.
void tst_OutlookDocument::filledMail()
{
    QFETCH(int, kind);
    QFETCH(bool, send);
    QFETCH(int, format);
    QFETCH(QString, note);
    QFETCH(QString, body);
    QFETCH(QString, filled);
    mailFixture m;
    QVERIFY(m.ready);
    QVERIFY(m.setNote(note));
    // The template is header lines, an empty line, then the body. Both texts go in with a single
    // arg() call, so a percent sign and digit in the body would not be taken for a place to fill.
    const QString path = m.writeTemplate(kind, QStringLiteral("Mail.oft"),
                                         QStringLiteral("To: [F3]\nCC: cc [F3]\nBCC: bcc [F3]\nSubject: For [F3] [Nope]\n"
                                                        "Format: %1\n\n%2")
                                             .arg(QString::number(format), body)
                                             .toUtf8());
    mailHost on(m, kind);

    // The host is local here, so the export has ended when the call returns.
    on.host.exportToOfficeClicked(QStringLiteral("Mail.oft"), send, QString());

    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    QVERIFY(mail);
    QCOMPARE(mail->templatePath, path);
    // Recipients and subject take the value as it is; an unknown marker stays.
    QCOMPARE(mail->to, note);
    QCOMPARE(mail->cc, QStringLiteral("cc ") + note);
    QCOMPARE(mail->bcc, QStringLiteral("bcc ") + note);
    QCOMPARE(mail->subject, QStringLiteral("For %1 [Nope]").arg(note));
    // The format decides which property of the item gets the body; the filled text is looked for
    // in that one.
    QCOMPARE(format == 2 ? mail->htmlBody : format == 3 ? mail->rtfBody : mail->body, filled);
    // The item is made in the drafts folder.
    QCOMPARE(callsOf(m.automation, QStringLiteral("Session.GetDefaultFolder")).size(), 1);
    QCOMPARE(callsOf(m.automation, QStringLiteral("Session.GetDefaultFolder")).value(0),
             QStringLiteral("Session.GetDefaultFolder 16"));
    // The path goes to Outlook as written, with the folder as the second argument.
    QCOMPARE(callsOf(m.automation, QStringLiteral("Outlook.CreateItemFromTemplate")),
             QStringList{QStringLiteral("Outlook.CreateItemFromTemplate %1,<object>").arg(path)});
    // Sent and displayed exclude each other. A sent mail also ends Outlook, while a shown one must
    // leave it open and bring its window to the front, hence the one Window.Activate.
    QCOMPARE(mail->sent, send);
    QCOMPARE(mail->displayed, !send);
    QCOMPARE(m.outlook.quit, send);
    QCOMPARE(callsOf(m.automation, QStringLiteral("Window.Activate")).size(), send ? 0 : 1);
    QVERIFY(!on.engine().busy());
    QVERIFY(!m.f.list.host.progressShown);
    QVERIFY(m.f.list.host.messages.isEmpty());
    // Both outcomes end with the engine's handles let go. A shown mail stays with Outlook, not
    // with the engine, so no fake object may be left alive.
    QVERIFY(on.engine().state.outlookApp.isNull());
    QVERIFY(on.engine().state.outlookItem.isNull());
    QCOMPARE(officeFake::living(), 0);
    QVERIFY(QDir(m.f.list.project.folder()).exists(Str::resourceSuffix()));
}

void tst_OutlookDocument::pictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("note");      // the order's F3
    QTest::addColumn<QString>("picture");   // written in the order's folder as "name:format", or none
    QTest::addColumn<QString>("attached");  // the file's name in the attachments, or none
    QTest::addColumn<QString>("filled");    // the body's line after filling
    const QString png = QStringLiteral("photo.png");
    // The hosts write different tags: the pane's names the attachment only, the link form's adds
    // the picture's size in pixels.
    const QString sTag = QStringLiteral("<img src=\"cid:photo.png\">");
    const QString lTag = QStringLiteral("<img src=\"cid:photo.png\" width=4 height=3>");
    const int S = documentHost::paneHost, L = documentHost::linkHost;
    const QString own = QStringLiteral("[File(F3)]");
    QTest::newRow("S png") << S << 2 << own << png << "photo.png:PNG" << png << sTag;
    QTest::newRow("L png with its size") << L << 2 << own << png << "photo.png:PNG" << png << lTag;
    // The suffix is recognized in upper case as well, and the name keeps its spelling in the tag
    // and in the attachments.
    QTest::newRow("S upper-case JPG") << S << 2 << own << "photo.JPG" << "photo.JPG:JPG" << "photo.JPG"
                                      << "<img src=\"cid:photo.JPG\">";
    // The file is there, but its kind is not taken: nothing is attached and the marker stays in
    // the body.
    QTest::newRow("L gif") << L << 2 << own << "anim.gif" << "anim.gif:GIF" << QString() << own;
    // A name without a file behind it also leaves the marker, so the reader of the mail sees what
    // is lacking.
    QTest::newRow("S missing file") << S << 2 << own << png << QString() << QString() << own;
    // A plain body can't show a picture: the file is attached all the same and the marker is
    // replaced by nothing. Rich text in the next row does likewise.
    QTest::newRow("L plain body loses the marker") << L << 1 << own << png << "photo.png:PNG" << png << QString();
    QTest::newRow("S rich text loses the marker") << S << 3 << own << png << "photo.png:PNG" << png << QString();
    // In the HTML the name's "&" must be written as "&amp;"; the attachment keeps the plain name.
    QTest::newRow("L name escaped in its tag") << L << 2 << own << "a&b.png" << "a&b.png:PNG" << "a&b.png"
                                               << "<img src=\"cid:a&amp;b.png\" width=4 height=3>";
    // The note climbs out of the record's folder by its dots, and in the next row it is an
    // absolute path. Neither is attached, and the marker stays.
    QTest::newRow("S dots out of the program folder") << S << 2 << own << "a/../../../../etc/hosts" << QString()
                                                      << QString() << own;
    QTest::newRow("L absolute path") << L << 2 << own << "/etc/hosts" << QString() << QString() << own;
    // F5 leads from the order to customer 2 and F7 there names the file, so the picture must come
    // from the customer's folder, not the order's.
    QTest::newRow("L linked record's picture") << L << 2 << "[File(F5.F7)]" << png << "linked" << "face.png"
                                               << "<img src=\"cid:face.png\" width=4 height=3>";
}

void tst_OutlookDocument::pictures()
{
    QFETCH(int, kind);
    QFETCH(int, format);
    QFETCH(QString, marker);
    QFETCH(QString, note);
    QFETCH(QString, picture);
    QFETCH(QString, attached);
    QFETCH(QString, filled);
    mailFixture m;
    QVERIFY(m.ready);
    QVERIFY(m.setNote(note));
    // "linked" is a keyword, not a name: the picture goes into the folder of customer 2.
    if (picture == QLatin1String("linked")) {
        QVERIFY(!m.writePicture(Customers, 2, QStringLiteral("face.png"), "PNG").isEmpty());
    } else if (!picture.isEmpty()) {
        // The part before the colon is the file's name, the rest the picture format:
        // "photo.JPG:JPG" writes photo.JPG as a JPG.
        const QString name = picture.section(QLatin1Char(':'), 0, 0);
        QVERIFY(!m.writePicture(DocumentFixture::Orders, m.f.orderId, name,
                                qPrintable(picture.section(QLatin1Char(':'), 1)))
                     .isEmpty());
    }
    m.writeTemplate(kind, QStringLiteral("Mail.oft"),
                    QStringLiteral("Subject: [F3]\nFormat: %1\n\nSee:\n%2").arg(format).arg(marker).toUtf8());
    mailHost on(m, kind);

    on.host.exportToOfficeClicked(QStringLiteral("Mail.oft"), true, QString());

    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    QVERIFY(mail);
    // Only the names are compared, as the folders differ from run to run.
    QStringList names;
    for (const QString &path : qAsConst(mail->attachments))
        names << QFileInfo(path).fileName();
    QCOMPARE(names, attached.isEmpty() ? QStringList() : QStringList{attached});
    const QString body = format == 2 ? mail->htmlBody : format == 3 ? mail->rtfBody : mail->body;
    // The line "See:" stays in each row, so a marker replaced by nothing leaves just that line and
    // its break.
    QCOMPARE(body, QStringLiteral("See:\n") + filled);
    // A picture that can't be attached doesn't hold the mail back.
    QVERIFY(mail->sent);
    QCOMPARE(officeFake::living(), 0);
}

void tst_OutlookDocument::hostileLinkRecordAttachesNothing()
{
    // A remote answer whose link holds a path in place of a record id: the
    // picture of no folder is attached, the mail still goes.
    mailFixture m;
    QVERIFY(m.ready);
    // With the road in place the record's answer is queued, which lets the test put its own in the
    // way.
    RemoteSimRoad remote(m.f.list.host);
    QVERIFY(!m.writePicture(Customers, 2, QStringLiteral("face.png"), "PNG").isEmpty());
    const QString path = m.writeTemplate(documentHost::linkHost, QStringLiteral("Mail.oft"),
                                         "Subject: x\nFormat: 2\n\n[File(F5.F7)]");
    mailHost on(m, documentHost::linkHost);
    on.host.exportToOfficeClicked(QStringLiteral("Mail.oft"), true, QString());
    Enums::RCode code;
    QByteArray payload;
    // Takes the true answer out of the queue; otherwise it would fill the mail first.
    QVERIFY(remote.takeNext(&code, &payload));
    QCOMPARE(int(code), int(Enums::RC_DocRecord));
    const ExportHelper &map = *on.engine().state.fieldMap;
    // The answer names its columns by number, so the numbers are looked up in the engine's own
    // field map. A column not found gives -1 and ends the test here.
    const int link = map.colNames.key(QStringLiteral("F5"), -1);
    const int name = map.colNames.key(QStringLiteral("F5.F7"), -1);
    QVERIFY(link >= 0 && name >= 0);
    // Each item is a column's number and its value. The link's value starts with the right id, 2,
    // so a reading that stopped at the first digits would still find the picture written above.
    const QStringList items{QString::number(link) + Str::sepPair() + QStringLiteral("2/../.."),
                            QString::number(name) + Str::sepPair() + QStringLiteral("face.png")};
    // The answer must begin with the path of the template under way, since an answer for another
    // path makes no document.
    remote.push(Enums::RC_DocRecord,
                (on.engine().state.templatePath + Str::sepParts() + items.join(Str::sepList())).toUtf8());

    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    QVERIFY(mail);
    QVERIFY(mail->sent);
    QVERIFY(mail->attachments.isEmpty());
    QCOMPARE(mail->htmlBody, QStringLiteral("[File(F5.F7)]"));
    QCOMPARE(mail->templatePath, path);
}

// Each row takes away one thing the engine needs, at a later and later step: the session, the
// drafts folder, the item, its attachments.
void tst_OutlookDocument::stops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("nullMember"); // the member that gives no object
    QTest::addColumn<bool>("noItem");
    QTest::addColumn<bool>("emptyObject");   // the host's object has no field
    for (const int kind : {int(documentHost::paneHost), int(documentHost::linkHost)}) {
        const QString k = kindName(kind);
        QTest::newRow(qPrintable(k + " no session")) << kind << "Session" << false << false;
        QTest::newRow(qPrintable(k + " no drafts folder")) << kind << "GetDefaultFolder" << false << false;
        QTest::newRow(qPrintable(k + " no item")) << kind << QString() << true << false;
        QTest::newRow(qPrintable(k + " pictures without attachments")) << kind << "Attachments" << false << false;
    }
    // Only the link host runs this row; its object has no field at all, so there is nothing to
    // fill.
    QTest::newRow("L empty field map") << int(documentHost::linkHost) << QString() << false << true;
}

// The mail can't be finished, so it must be neither sent nor shown, and the engine has to clean up
// as after a good one: Outlook ended, nothing waiting, no overlay.
void tst_OutlookDocument::stops()
{
    QFETCH(int, kind);
    QFETCH(QString, nullMember);
    QFETCH(bool, noItem);
    QFETCH(bool, emptyObject);
    mailFixture m;
    QVERIFY(m.ready);
    QVERIFY(m.setNote(QStringLiteral("photo.png")));
    // The picture exists, so the row without attachments stops at the missing member and not at a
    // missing file.
    QVERIFY(!m.writePicture(DocumentFixture::Orders, m.f.orderId, QStringLiteral("photo.png"), "PNG").isEmpty());
    m.writeTemplate(kind, QStringLiteral("Mail.oft"), "To: [F3]\nFormat: 2\n\n[File(F3)]");
    if (!nullMember.isEmpty())
        m.outlook.hooks.nullMembers << nullMember;
    // One failure is enough, because an export makes one item.
    m.outlook.hooks.addFailures = noItem ? 1 : 0;
    mailHost on(m, kind, emptyObject ? m.f.list.host.objById(EmptyObject) : nullptr);

    on.host.exportToOfficeClicked(QStringLiteral("Mail.oft"), true, QString());

    QVERIFY(m.outlook.quit);
    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    // How far the export came depends on the row, so there may be no mail at all; if there is one,
    // it stayed unsent and unseen.
    QVERIFY(!mail || (!mail->sent && !mail->displayed));
    QVERIFY(!on.engine().busy());
    QVERIFY(!m.f.list.host.progressShown);
    // These stops are silent, unlike a computer without Outlook, where a box tells the user.
    QVERIFY(m.f.list.host.messages.isEmpty());
    QCOMPARE(officeFake::living(), 0);
    // Without a session the engine must not go on to call a member of it.
    if (nullMember == QLatin1String("Session"))
        QVERIFY(callsOf(m.automation, QStringLiteral("Session.")).isEmpty());
}

void tst_OutlookDocument::secondMailHasItsOwnMarkers()
{
    // Remotely the record's files are fetched for the markers of the mail
    // being made, not for those of the one before.
    mailFixture m;
    QVERIFY(m.ready);
    QVERIFY(m.setNote(QStringLiteral("photo.png")));
    RemoteSimRoad remote(m.f.list.host);
    // The store answers only when the test says so, which makes the wait for the file visible.
    FakeFileStore store(m.f.list.host, recordFileRules::filesFolder(&m.f.list.host));
    QVERIFY(store.isValid());
    m.f.list.host.fileStore = &store;
    // A size of its own, 5 x 2, so that the tag below can only come from the file of the store.
    QImage image(5, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    QVERIFY(store.put(DocumentFixture::Orders, m.f.orderId, QStringLiteral("photo.png"), png));
    // The first template shows F3 as text and has no picture marker, so the record's file isn't
    // wanted, though the field names one.
    m.writeTemplate(documentHost::linkHost, QStringLiteral("First.oft"), "Subject: [F3]\n\nHello");
    m.writeTemplate(documentHost::linkHost, QStringLiteral("Second.oft"), "Subject: pictures\nFormat: 2\n\n[File(F3)]");
    mailHost on(m, documentHost::linkHost);

    // Both mails run through the same host and engine; what the first left in the state must not
    // reach the second.
    on.host.exportToOfficeClicked(QStringLiteral("First.oft"), true, QString());
    QCOMPARE(remote.deliverAll(), 1);
    QVERIFY(m.outlook.mail()->sent);
    QCOMPARE(m.outlook.mail()->subject, QStringLiteral("photo.png"));
    // Nothing was fetched for the first mail. Had a file been asked for here, the second check of
    // the calls would not prove anything.
    QVERIFY(store.calls.isEmpty());

    on.host.exportToOfficeClicked(QStringLiteral("Second.oft"), false, QString());
    QCOMPARE(remote.deliverAll(), 1);
    // One download, named by the object 12, the record 1 and the file.
    QCOMPARE(store.calls, QStringList{QStringLiteral("download file 12|||1|||photo.png")});
    // The mail waits for its file.
    QVERIFY(!m.outlook.mail()->displayed);
    // The file's arrival alone carries the mail on to its end; no further click or answer is
    // needed.
    QCOMPARE(store.deliverAll(), 1);
    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    QVERIFY(mail->displayed);
    QCOMPARE(mail->attachments.size(), 1);
    QCOMPARE(mail->htmlBody, QStringLiteral("<img src=\"cid:photo.png\" width=5 height=2>"));
    QVERIFY(!on.engine().busy());
}

void tst_OutlookDocument::linkViewCard_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("remote");
    QTest::newRow("sent, local") << true << false;
    QTest::newRow("shown, local") << false << false;
    QTest::newRow("sent, remote") << true << true;
    QTest::newRow("shown, remote") << false << true;
}

void tst_OutlookDocument::linkViewCard()
{
    // The real link view: its detail card's document operation, request 15
    // from the engine, the mail from the fake Outlook.
    QFETCH(bool, print);
    QFETCH(bool, remote);
    mailFixture m;
    QVERIFY(m.ready);
    addMailOperation(m, print);
    QVERIFY(m.setNote(QStringLiteral("photo.png")));
    QVERIFY(!m.writePicture(DocumentFixture::Orders, m.f.orderId, QStringLiteral("photo.png"), "PNG").isEmpty());
    m.writeTemplate(documentHost::linkHost, QStringLiteral("Mail.oft"),
                    "To: [F3]@example.org\nSubject: Your [F3]\nFormat: 2\n\n<p>Dear [F<b>3</b>]</p><p>[File(F3)]</p>");
    // Made before the view, so the view finds the host remote from the start, and destroyed after
    // it. Locally it stays null.
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(m.f.list.host) : nullptr);
    LinkViewRoad view(m.f.list.host, static_cast<omFormLink *>(m.f.link));
    // The card's operation works on the view's current record, so it is set before the click.
    view.view->recId = m.f.orderId;
    auto *button = view.view->findChild<QToolButton *>(QStringLiteral("macro_3"));
    QVERIFY(button);

    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(m.f.list.host.requests.last().first, int(Enums::RC_DocRecord));
    const QSharedPointer<outlookMail> mail = m.outlook.mail();
    QVERIFY(mail);
    // Remotely the item is made ahead of the values, so the mail already exists but is neither
    // filled nor sent.
    if (remote) {
        // Nothing shows before the values have arrived.
        QVERIFY(!mail->sent && !mail->displayed);
        QVERIFY(m.f.list.host.progressShown);
        QCOMPARE(road->deliverAll(), 1);
    }
    // One note in three roles: as text in the address and the subject, as text in the body, and as
    // the name of the attached picture. The split marker is repaired on this road too.
    QCOMPARE(mail->to, QStringLiteral("photo.png@example.org"));
    QCOMPARE(mail->subject, QStringLiteral("Your photo.png"));
    QCOMPARE(mail->htmlBody,
             QStringLiteral("<p>Dear photo.png</p><p><img src=\"cid:photo.png\" width=4 height=3></p>"));
    QCOMPARE(mail->attachments.size(), 1);
    QCOMPARE(mail->sent, print);
    QCOMPARE(mail->displayed, !print);
    QCOMPARE(m.outlook.quit, print);
    QCOMPARE(callsOf(m.automation, QStringLiteral("Window.Activate")).size(), print ? 0 : 1);
    QVERIFY(!m.f.list.host.progressShown);
    // The engine belongs to the view, so it is asked for there; the cast succeeds because of the
    // maker set in addMailOperation.
    auto *engine = dynamic_cast<documentDriver *>(view.view->documentEngine());
    QVERIFY(engine && !engine->busy());
    QVERIFY(engine->state.outlookApp.isNull() && engine->state.outlookItem.isNull());
    QCOMPARE(officeFake::living(), 0);
}

void tst_OutlookDocument::linkViewCardWithoutOutlook()
{
    // As on a computer without Outlook: the box, then nothing left.
    mailFixture m;
    QVERIFY(m.ready);
    addMailOperation(m, true);
    // Set before the click, so the export already fails at the start of Outlook.
    m.outlook.available = false;
    m.writeTemplate(documentHost::linkHost, QStringLiteral("Mail.oft"), "To: [F3]\n\nHello");
    LinkViewRoad view(m.f.list.host, static_cast<omFormLink *>(m.f.link));
    view.view->recId = m.f.orderId;
    auto *button = view.view->findChild<QToolButton *>(QStringLiteral("macro_3"));
    QVERIFY(button);

    QTest::mouseClick(button, Qt::LeftButton);

    // Exactly one box: the list is compared as a whole, so a second message would fail the test.
    QCOMPARE(m.f.list.host.messages, QStringList{QStringLiteral("Outlook is not available on this computer.")});
    QVERIFY(!m.f.list.host.progressShown);
    QVERIFY(m.outlook.mails.isEmpty());
    auto *engine = dynamic_cast<documentDriver *>(view.view->documentEngine());
    QVERIFY(engine && !engine->busy());
    QCOMPARE(officeFake::living(), 0);
}

// The mouse clicks need a widget application, which this macro sets up. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_OutlookDocument)
#include "tst_outlookdocument.moc"
