/*
 * Loads HTML and SMS forms through the generic omForm functions, so a test also proves that the
 * type code leads to the right class. The JSON tables compare stored text with what toJson writes
 * back. The XML tests look at single members instead, because some attributes are decoded, ignored
 * or dropped on the way in. Copies are compared by their JSON, with a direct check for a member
 * that the JSON leaves out.
 */
#include "model/forms/omform.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformsms.h"
#include "tests/support/formcases.h"

#include <QtTest>

using FormCases::normal;
using FormCases::text;

namespace {

// The text is encoded as UTF-8 first. Base64 output is plain ASCII, so reading it as Latin-1 loses
// nothing.
QString base64(const QString &plain)
{
    return QString::fromLatin1(plain.toUtf8().toBase64());
}

// The caller owns the result. It is null if nothing was loaded or if the form is not of the
// requested class.
template <class Form>
Form *loadedXml(const QString &xmlText)
{
    omForm *form = omForm::loadXml(FormCases::xml(xmlText).documentElement());
    return dynamic_cast<Form *>(form);
}

} // namespace

// The two small kinds without field entries: HTML pages and SMS forms.
class tst_omFormHtml : public QObject
{
    Q_OBJECT
private slots:
    void htmlDefaults();
    void htmlJson_data();
    void htmlJson();
    void htmlXml_data();
    void htmlXml();
    void htmlCopy();

    void smsJson_data();
    void smsJson();
    void smsXml();
    void smsCopy();
};

void tst_omFormHtml::htmlDefaults()
{
    // An id of -1 asks for the default, and the form ends up with id 1.
    omFormHtml form(-1, "Page");
    QCOMPARE(form.type, 4);
    QCOMPARE(form.id, 1);
    QCOMPARE(form.objId, -1);
    QCOMPARE(form.viewMode, 1);
    QVERIFY(form.source.isEmpty());
    // Even when the factory is given object 12, an HTML form keeps -1, since it belongs to no
    // object.
    QScopedPointer<omForm> made(omForm::create(4, 5, "Page", 12));
    QCOMPARE(made->objId, -1);
}

void tst_omFormHtml::htmlJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("bare") << R"({"t":4,"id":2,"n":"Page"})" << R"({"t":4,"id":2,"n":"Page","v":1})";
    QTest::newRow("every member")
        << R"({"t":4,"id":2,"n":"Page","pr":"1. ","g":"Help","v":3,"src":"<a href=\"Clients\">x</a>"})"
        << R"({"t":4,"id":2,"n":"Page","pr":"1. ","g":"Help","v":3,"src":"<a href=\"Clients\">x</a>"})";
    QTest::newRow("object id is never kept")
        << R"({"t":4,"id":2,"n":"Page","oid":9})" << R"({"t":4,"id":2,"n":"Page","v":1})";
    // A value of the wrong JSON kind is not treated as absent: the string "2" reads as 0, while a
    // missing "v" gives 1.
    QTest::newRow("view mode of the wrong kind")
        << R"({"t":4,"id":2,"n":"Page","v":"2"})" << R"({"t":4,"id":2,"n":"Page","v":0})";
}

void tst_omFormHtml::htmlJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QScopedPointer<omForm> form(omForm::load(FormCases::json(in)));
    QVERIFY(dynamic_cast<omFormHtml *>(form.data()));
    QCOMPARE(text(form->toJson()), normal(out));
}

void tst_omFormHtml::htmlXml_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString page = "<p>Prices</p><img src=\"logo\"/>";
    // The source may be stored plain or encoded, and the reader has to tell which. Both rows must
    // end in the same page.
    QTest::newRow("plain source") << page << page;
    QTest::newRow("Base64 source") << base64(page) << page;
    QTest::newRow("with blanks") << "<p>a b c</p>" << "<p>a b c</p>";
    // Three characters do not make up a full Base64 group of four, so the text has to come back
    // unchanged although every letter is in the alphabet.
    QTest::newRow("three characters") << "abc" << "abc";
}

void tst_omFormHtml::htmlXml()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QDomDocument document;
    // Building the element through the DOM lets the source hold quotes and angle brackets without
    // escaping them by hand.
    QDomElement element = document.createElement("form");
    element.setAttribute("t", 4);
    element.setAttribute("id", 3);
    element.setAttribute("n", "Page");
    element.setAttribute("pr", "P ");
    element.setAttribute("v", 3);
    element.setAttribute("src", source);
    document.appendChild(element);
    QScopedPointer<omForm> form(omForm::loadXml(element));
    auto *html = dynamic_cast<omFormHtml *>(form.data());
    QVERIFY(html);
    QCOMPARE(html->source, expected);
    // The XML carries 3, but this reader does not take the view mode, so the default of 1 stays.
    QCOMPARE(html->viewMode, 1);
    // The prefix and the name are joined with nothing between them. The blank comes from the
    // prefix "P " itself.
    QCOMPARE(html->fullName(), QString("P Page"));
}

void tst_omFormHtml::htmlCopy()
{
    omFormHtml form(7, "Page");
    form.prefix = "A";
    form.group = "G";
    form.viewMode = 2;
    form.source = "<b>x</b>";
    omFormHtml copy(form);
    QCOMPARE(text(copy.toJson()), text(form.toJson()));
    // The target starts with other values, such as id 1 instead of 7, so the assignment has to
    // overwrite them all to give equal JSON.
    omFormHtml assigned;
    assigned = form;
    QCOMPARE(text(assigned.toJson()), text(form.toJson()));
}

void tst_omFormHtml::smsJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("bare") << R"({"t":5,"id":2,"n":"SMS","oid":4})" << R"({"t":5,"id":2,"n":"SMS","oid":4})";
    const QString full = R"({"t":5,"id":2,"n":"SMS","oid":4,"pr":"p","g":"g","ttf":3,"roid":6,"rpfid":7,)"
                         R"("rgfid":8,"textFid":9,"dateFid":10,"timeFid":11,"resFid":12})";
    QTest::newRow("every member") << full << full;
    // The phone and gateway ids depend on the recipient object. Without "roid" both are dropped,
    // while the next row shows that "roid" may stand alone.
    QTest::newRow("phone without recipient object")
        << R"({"t":5,"id":2,"n":"SMS","oid":4,"rpfid":7,"rgfid":8})" << R"({"t":5,"id":2,"n":"SMS","oid":4})";
    QTest::newRow("recipient without phone")
        << R"({"t":5,"id":2,"n":"SMS","oid":4,"roid":6})" << R"({"t":5,"id":2,"n":"SMS","oid":4,"roid":6})";
    QTest::newRow("no record-count or menu keys")
        << R"({"t":5,"id":2,"n":"SMS","oid":4,"hrc":1,"lp":false})" << R"({"t":5,"id":2,"n":"SMS","oid":4})";
}

void tst_omFormHtml::smsJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QScopedPointer<omForm> form(omForm::load(FormCases::json(in)));
    QVERIFY(dynamic_cast<omFormSMS *>(form.data()));
    QCOMPARE(text(form->toJson()), normal(out));
}

void tst_omFormHtml::smsXml()
{
    // "rpfid" is given without "roid", so the phone id must stay at -1 as it does with JSON. The
    // second form adds "roid" and keeps 7 and 8.
    QScopedPointer<omFormSMS> form(loadedXml<omFormSMS>(
        R"(<f t="5" id="2" n="SMS" oid="4" ttf="3" rpfid="7" textFid="9" resFid="12"/>)"));
    QVERIFY(form);
    QCOMPARE(form->textTemplateFieldId, 3);
    QCOMPARE(form->recipientPhoneFieldId, -1);
    QCOMPARE(form->textFieldId, 9);
    QCOMPARE(form->resultFieldId, 12);

    QScopedPointer<omFormSMS> withRecipient(loadedXml<omFormSMS>(
        R"(<f t="5" id="2" n="SMS" oid="4" roid="6" rpfid="7" rgfid="8"/>)"));
    QCOMPARE(withRecipient->recipientObjId, 6);
    QCOMPARE(withRecipient->recipientPhoneFieldId, 7);
    QCOMPARE(withRecipient->recipientGatewayFieldId, 8);
}

void tst_omFormHtml::smsCopy()
{
    omFormSMS form(3, "SMS", 4);
    form.hideRecordCount = true;
    form.recipientObjId = 6;
    form.recipientGatewayFieldId = 8;
    form.dateFieldId = 10;
    omFormSMS copy(form);
    // Checked directly because an SMS form does not write this flag, so the JSON comparison could
    // not notice its loss.
    QVERIFY(copy.hideRecordCount);
    QCOMPARE(text(copy.toJson()), text(form.toJson()));
}

QTEST_GUILESS_MAIN(tst_omFormHtml)
#include "tst_omformhtml.moc"
