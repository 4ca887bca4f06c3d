/*
 * Pushes literal JSON and XML through the mail form and its field entries, then compares what
 * toJson writes back, so the expected strings show what a load drops or normalises as well as what
 * survives. Each slot ending in _data fills a table, and the slot with the same base name runs
 * once per row and fetches the columns by name, so the names in a pair must agree. Entries sit in
 * the form's list behind shared pointers, which is why the later tests separate copying a form
 * from cloning its entries. Completeness is checked by starting from a filled form and clearing
 * one setting at a time.
 */
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/emailentries/omformemailstringfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformemailnotify.h"
#include "tests/support/formcases.h"

#include <QtTest>

using FormCases::normal;
using FormCases::text;

namespace {

// The caller owns the returned form. The cast gives null both when nothing was loaded and when the
// form is of another kind, so a single QVERIFY in the test covers the two cases.
omFormEmailNotify *loaded(const QString &jsonText)
{
    return dynamic_cast<omFormEmailNotify *>(omForm::load(FormCases::json(jsonText)));
}

// Builds an entry in two steps: the kind and id are taken from the attributes first, because
// create needs them to choose the class, and only then does fromXml read the rest. An absent or
// non-numeric attribute reaches create as 0.
omFormEmailField::Ptr entryFromXml(const QString &xmlText)
{
    const QDomElement element = FormCases::xml(xmlText).documentElement();
    omFormEmailField::Ptr entry(omFormEmailField::create(element.attribute("t").toInt(),
                                                         element.attribute("id").toInt()));
    // create returns null for a code that has no class, so the guard lets such an entry come back
    // as an empty pointer.
    if (entry)
        entry->fromXml(element);
    return entry;
}

// A form with everything a sending needs.
omFormEmailNotify completeForm()
{
    // Every id differs from the others, so a mix-up between two members would show. The ids not
    // assigned here keep their unset value of -1.
    omFormEmailNotify form(1, "Mail", 4);
    form.emailServer = "office";
    form.recipientFieldId = 2;
    form.emailFieldId = 3;
    form.bodyFieldId = 5;
    form.dateFieldId = 6;
    form.timeFieldId = 7;
    return form;
}

} // namespace

class tst_omFormEmailNotify : public QObject
{
    Q_OBJECT
private slots:
    void createKinds_data();
    void createKinds();
    void entryJson_data();
    void entryJson();
    void entryXml_data();
    void entryXml();

    void formJson_data();
    void formJson();
    void firstEntryBecomesColumn();
    void olderFormatKeepsIdentityOnly();
    void copies();
    void lookups();
    void isComplete_data();
    void isComplete();
};

void tst_omFormEmailNotify::createKinds_data()
{
    // An empty class name marks a code for which create must return null, as in the last three
    // rows.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("className");
    QTest::newRow("string") << 1 << "omFormEmailStringField";
    QTest::newRow("number") << 2 << "omFormEmailNumberField";
    QTest::newRow("date") << 3 << "omFormEmailDateField";
    QTest::newRow("time") << 5 << "omFormEmailTimeField";
    QTest::newRow("radio") << 8 << "omFormEmailRadioField";
    QTest::newRow("composite") << 9 << "omFormEmailCompositeField";
    QTest::newRow("object link") << 10 << "omFormEmailObjField";
    QTest::newRow("text") << 4 << "";
    QTest::newRow("combi") << 21 << "";
    QTest::newRow("none") << -1 << "";
}

void tst_omFormEmailNotify::createKinds()
{
    QFETCH(int, code);
    QFETCH(QString, className);
    // create hands over a plain pointer, so the scoped pointer is what frees the entry on each way
    // out, including a failed check.
    QScopedPointer<omFormEmailField> entry(omFormEmailField::create(code, 12));
    if (className.isEmpty()) {
        QVERIFY(!entry);
        return;
    }
    QVERIFY(entry);
    // The run-time class name comes from the Q_OBJECT macro. A subclass without it would report
    // the name of its nearest base that has it, and this comparison would fail.
    QCOMPARE(QString(entry->metaObject()->className()), className);
    QCOMPARE(entry->id, 12);
    QCOMPARE(entry->type, code);
    // A newly created entry starts in the list. Loading is different: an entry stored without "l"
    // is written back without it, as the date row of entryJson shows.
    QVERIFY(entry->inList);
    QCOMPARE(entry->filter, 0);
}

void tst_omFormEmailNotify::entryJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("string") << R"({"id":3,"t":1,"l":1,"f":2})" << R"({"id":3,"t":1,"l":1,"f":2})";
    // The number, date and time kinds drop "f" altogether, while string, composite, radio and
    // object link entries keep it.
    QTest::newRow("number has no filter") << R"({"id":3,"t":2,"l":1,"f":2})" << R"({"id":3,"t":2,"l":1})";
    QTest::newRow("date has no filter") << R"({"id":3,"t":3,"f":1})" << R"({"id":3,"t":3})";
    QTest::newRow("time has no filter") << R"({"id":3,"t":5,"f":1})" << R"({"id":3,"t":5})";
    QTest::newRow("composite") << R"({"id":3,"t":9,"f":1})" << R"({"id":3,"t":9,"f":1})";
    QTest::newRow("radio with filter") << R"({"id":3,"t":8,"f":1,"fini":"Yes"})"
                                       << R"({"id":3,"t":8,"f":1,"fini":"Yes"})";
    // A filter value means nothing without a filter, so "fini" goes when "f" is absent. The row
    // before it has "f":1 and keeps "Yes".
    QTest::newRow("radio value needs a filter") << R"({"id":3,"t":8,"fini":"Yes"})" << R"({"id":3,"t":8})";
    QTest::newRow("object link every member")
        << R"({"id":3,"t":10,"l":1,"f":2,"ini":"[~User.Dep]","fini":"Sales","goto":7})"
        << R"({"id":3,"t":10,"l":1,"f":2,"ini":"[~User.Dep]","fini":"Sales","goto":7})";
    // Only the filter side depends on "f": "fini" and "femp" disappear, but the initial value "x"
    // stays.
    QTest::newRow("object filter needs a filter")
        << R"({"id":3,"t":10,"ini":"x","fini":"Sales","femp":true})" << R"({"id":3,"t":10,"ini":"x"})";
}

void tst_omFormEmailNotify::entryJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormEmailField::Ptr entry = omFormEmailField::load(FormCases::json(in));
    QVERIFY(entry);
    QCOMPARE(text(entry->toJson()), normal(out));
}

void tst_omFormEmailNotify::entryXml_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // In XML the presence of "l" is what counts, not its value, so the empty attribute becomes
    // "l":1.
    QTest::newRow("radio") << R"(<e id="3" t="8" l="" f="1" fini="No"/>)" << R"({"id":3,"t":8,"l":1,"f":1,"fini":"No"})";
    QTest::newRow("radio without filter") << R"(<e id="3" t="8" fini="No"/>)" << R"({"id":3,"t":8})";
    // For an object link the XML reader leaves "ini" alone although the JSON reader takes it. The
    // "goto" beside it proves that the rest of the element was read.
    QTest::newRow("object initial not read")
        << R"(<e id="3" t="10" ini="x" goto="5"/>)" << R"({"id":3,"t":10,"goto":5})";
    // The user field wins over the fixed value: "S" is discarded and "Dep" is wrapped into
    // "[~User.Dep]".
    QTest::newRow("object user field")
        << R"(<e id="3" t="10" f="1" fini="S" fini_usr="Dep"/>)"
        << R"({"id":3,"t":10,"f":1,"fini":"[~User.Dep]"})";
    // Brackets already around the name are not doubled, so "[Dep]" and "Dep" give the same result.
    QTest::newRow("object user field in brackets")
        << R"(<e id="3" t="10" f="1" fini_usr="[Dep]"/>)" << R"({"id":3,"t":10,"f":1,"fini":"[~User.Dep]"})";
    // Without "f" neither source of the filter value is kept, not even the fixed "S".
    QTest::newRow("object user field needs a filter")
        << R"(<e id="3" t="10" fini="S" fini_usr="Dep"/>)" << R"({"id":3,"t":10})";
}

void tst_omFormEmailNotify::entryXml()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormEmailField::Ptr entry = entryFromXml(in);
    QVERIFY(entry);
    QCOMPARE(text(entry->toJson()), normal(out));
}

void tst_omFormEmailNotify::formJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // The shared start ends in a comma, so each row has to add at least one member to stay valid
    // JSON. The bare row uses the unknown key "x" for this, and it must not come back.
    const QString head = R"("t":6,"id":2,"n":"Mail","oid":4,)";
    QTest::newRow("bare")
        << "{" + head + R"("x":0})"
        << "{" + head + R"("lp":true,"btn":"","etabs":"","tabs":"","FF":[]})";
    // Serves as both input and expected output, so a member that is read but not written, or
    // written under another key, breaks the comparison.
    const QString full = "{" + head
        + R"("lp":false,"pr":"p","g":"g","btn":"1,3,4","etabs":"2","tabs":"1,2",)"
          R"("emailServer":"office","doneValue":"Yes","doneResultValue":"OK","recipientFid":5,)"
          R"("emailFid":6,"subjectFid":7,"bodyFid":8,"doneFid":9,"conditionFid":10,"dateFid":11,)"
          R"("timeFid":12,"resultFid":13,"FF":[{"id":5,"t":10,"l":1},{"id":7,"t":1,"f":1}]})";
    QTest::newRow("every member") << full << full;
    // Empty and non-numeric parts are dropped from all id lists, but repeats only from the tab
    // lists: "1,x,,1" leaves buttons "1,1", while tabs "1,1" shrink to "1".
    QTest::newRow("lists cleaned")
        << "{" + head + R"("btn":"1,x,,1","etabs":"2,2,3","tabs":"1,1"})"
        << "{" + head + R"("lp":true,"btn":"1,1","etabs":"2,3","tabs":"1","FF":[]})";
    // Four entries are skipped in turn: type 4 has no class, one has no id, one has id -1 and one
    // has no type. The survivor, id 6, is a number and so loses its "f".
    QTest::newRow("entries skipped")
        << "{" + head + R"("FF":[{"id":5,"t":4},{"t":1},{"id":-1,"t":1},{"id":5},{"id":6,"t":2,"l":1,"f":3}]})"
        << "{" + head + R"("lp":true,"btn":"","etabs":"","tabs":"","FF":[{"id":6,"t":2,"l":1}]})";
    // The other defaults are still written, so the expected text differs from the input by more
    // than the missing "hrc".
    QTest::newRow("no record-count key")
        << "{" + head + R"("hrc":1})" << "{" + head + R"("lp":true,"btn":"","etabs":"","tabs":"","FF":[]})";
}

void tst_omFormEmailNotify::formJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QScopedPointer<omFormEmailNotify> form(loaded(in));
    QVERIFY(form);
    QCOMPARE(text(form->toJson()), normal(out));
}

void tst_omFormEmailNotify::firstEntryBecomesColumn()
{
    omFormEmailNotify form(1, "Mail", 4);
    form.fields << omFormEmailField::Ptr(omFormEmailField::create(1, 3))
                << omFormEmailField::Ptr(omFormEmailField::create(2, 4));
    // create puts new entries in the list, so both flags have to be cleared to reach the state
    // under test.
    form.fields[0]->inList = false;
    form.fields[1]->inList = false;
    // Writing is not read-only here: with no entry in the list, toJson sets the flag on the first
    // one in the form itself. It must therefore run before the checks on inList.
    const QJsonArray entries = form.toJson().value("FF").toArray();
    QVERIFY(form.fields[0]->inList);
    QCOMPARE(entries.at(0).toObject().value("l").toInt(), 1);
    QVERIFY(!entries.at(1).toObject().contains("l"));
}

void tst_omFormEmailNotify::olderFormatKeepsIdentityOnly()
{
    // The attributes and the entry are really present in the XML, so the empty members checked
    // below show that they are ignored and not merely absent.
    const QDomDocument document = FormCases::xml(
        R"(<f t="6" id="3" n="Mail" oid="4" pr="p" emailServer="office" bodyFid="8" btn="1">)"
        R"(<FF><e id="5" t="1"/></FF></f>)");
    QScopedPointer<omForm> form(omForm::loadXml(document.documentElement()));
    // The scoped pointer keeps ownership. This is only a typed view of the same form and must not
    // be deleted.
    auto *mail = dynamic_cast<omFormEmailNotify *>(form.data());
    QVERIFY(mail);
    QCOMPARE(mail->id, 3);
    QCOMPARE(mail->objId, 4);
    QVERIFY(mail->prefix.isEmpty());
    QVERIFY(mail->emailServer.isEmpty());
    QCOMPARE(mail->bodyFieldId, -1);
    QVERIFY(mail->buttons.isEmpty());
    QVERIFY(mail->fields.isEmpty());
}

void tst_omFormEmailNotify::copies()
{
    omFormEmailNotify form = completeForm();
    form.inMenu = false;
    form.tabs = {1, 2};
    // This local hides the text() helper imported at the top, which is why the JSON comparison
    // further down spells out FormCases::text.
    auto *text = new omFormEmailStringField(3);
    text->text = "carried";
    auto *link = new omFormEmailObjField(5);
    link->filter = 1;
    link->filterInitial = "Sales";
    // From here on the shared pointers own both entries. The raw pointers stay usable as long as
    // the form lists them, and a write through them changes the form's own entry.
    form.fields << omFormEmailField::Ptr(text) << omFormEmailField::Ptr(link);

    // The copy constructor duplicates the list but not the entries, so both forms point at the
    // same objects.
    omFormEmailNotify shared(form);
    QVERIFY(!shared.inMenu);
    QCOMPARE(shared.emailServer, QString("office"));
    QCOMPARE(shared.fields.at(0).data(), form.fields.at(0).data());

    // The static copy clones each entry, so the pointers differ while the content, including the
    // string entry's text, is the same.
    omFormEmailNotify cloned = omFormEmailNotify::copy(form);
    QVERIFY(!cloned.inMenu);
    QCOMPARE(cloned.tabs, form.tabs);
    QCOMPARE(cloned.fields.size(), 2);
    QVERIFY(cloned.fields.at(0).data() != form.fields.at(0).data());
    QCOMPARE(qobject_cast<omFormEmailStringField *>(cloned.fields.at(0).data())->text, QString("carried"));
    QCOMPARE(FormCases::text(cloned.toJson()), FormCases::text(form.toJson()));
    // Changes the original after cloning. The clone must keep "Sales", which it would not if the
    // entry were shared.
    link->filterInitial = "changed";
    QCOMPARE(qobject_cast<omFormEmailObjField *>(cloned.fields.at(1).data())->filterInitial, QString("Sales"));

    // An entry whose type no longer matches its kind is not cloned.
    form.fields.at(0)->type = 10;
    // The string entry now claims type 10, so only the real object link is cloned and the count
    // falls from 2 to 1.
    QCOMPARE(omFormEmailNotify::copy(form).fields.size(), 1);
}

void tst_omFormEmailNotify::lookups()
{
    omFormEmailNotify form(1, "Mail", 4);
    // Id 3 is used twice on purpose, first by a string entry and last by a radio entry. The lookup
    // by id must return the first in list order, hence type 1.
    form.fields << omFormEmailField::Ptr(omFormEmailField::create(1, 3))
                << omFormEmailField::Ptr(omFormEmailField::create(2, 4))
                << omFormEmailField::Ptr(omFormEmailField::create(1, 5))
                << omFormEmailField::Ptr(omFormEmailField::create(8, 3));
    const QList<omFormEmailField::Ptr> strings = omFormEmailNotify::fieldsOfType(&form, 1);
    QCOMPARE(strings.size(), 2);
    QCOMPARE(strings.at(1)->id, 5);
    QCOMPARE(omFormEmailNotify::fieldById(&form, 3)->type, 1);
    QVERIFY(!omFormEmailNotify::fieldById(&form, 9));
    // Both lookups are static and accept a null form, answering with an empty pointer or an empty
    // list.
    QVERIFY(!omFormEmailNotify::fieldById(nullptr, 3));
    QVERIFY(omFormEmailNotify::fieldsOfType(nullptr, 1).isEmpty());
}

void tst_omFormEmailNotify::isComplete_data()
{
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<bool>("complete");
    // The empty word matches neither branch of the test, so nothing is cleared and the form stays
    // complete.
    QTest::newRow("all set") << "" << true;
    QTest::newRow("no server") << "server" << false;
    QTest::newRow("no recipient") << "recipient" << false;
    QTest::newRow("no address") << "email" << false;
    QTest::newRow("no body") << "body" << false;
    QTest::newRow("no date") << "date" << false;
    QTest::newRow("no time") << "time" << false;
}

void tst_omFormEmailNotify::isComplete()
{
    QFETCH(QString, cleared);
    QFETCH(bool, complete);
    QVERIFY(!omFormEmailNotify().isComplete());
    omFormEmailNotify form = completeForm();
    // Maps the word in the row to the address of the id it clears, so the pointers are good only
    // while this local form exists. The server is a string and is therefore handled on its own.
    const QHash<QString, int *> ids{{"recipient", &form.recipientFieldId}, {"email", &form.emailFieldId},
                                    {"body", &form.bodyFieldId},           {"date", &form.dateFieldId},
                                    {"time", &form.timeFieldId}};
    if (cleared == "server")
        form.emailServer.clear();
    else if (ids.contains(cleared))
        *ids.value(cleared) = -1;
    // Subject, done, condition and result fields are never required.
    QCOMPARE(form.subjectFieldId, -1);
    QCOMPARE(form.isComplete(), complete);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_omFormEmailNotify)
#include "tst_omformemailnotify.moc"
