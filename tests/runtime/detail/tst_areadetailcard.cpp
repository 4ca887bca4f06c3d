// The detail card beside the object list, built from a fixture object and
// loaded over the real engine.
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/omobject.h"
#include "model/operations/omoperationdocument.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/areadetail.h"
#include "runtime/detail/detaildialogs.h"
#include "designer/structure/structurelookups.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "tests/support/runtime/listfixture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTime>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace detailCardKit;

namespace {

// Orders (12) with every kind of control on tabs 1 to 3, an empty tab 4 and a
// tab 5 of fields that get no row; Clients (40) and Gateways (41) behind links.
struct CardFixture
{
    ListFixture f;
    omObject *orders = nullptr;

    CardFixture()
    {
        // Object 0 is the target of link field 24, whose value is the id of an object and not of a
        // record.
        omObject *zero = f.project.addObject(0, QStringLiteral("~Objects and forms"));
        f.project.addField(zero, Enums::FT_String, 1, QStringLiteral("Name"));
        omObject *clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        f.project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Credit"));
        f.project.addField(clients, Enums::FT_String, 4, QStringLiteral("Phone"));
        omObject *gateways = f.project.addObject(41, QStringLiteral("Gateways"));
        f.project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));

        orders = f.project.addObject(12, QStringLiteral("Orders"));
        // The titles go to tabs 1 to 5 by position. Empty and Meta must not appear on the card,
        // since a title alone does not earn a tab its place.
        orders->tabTitles = QStringLiteral("Main,Notes,Money,Empty,Meta");
        add(Enums::FT_String, 1, "Name");
        // Subtype 3 gives this string field the control goto_2 instead of a plain line, and the
        // last argument puts it on the row of field 1. Field 5 joins field 4 in the same way.
        string(add(Enums::FT_String, 2, "Email", 1, true))->subtype = 3;
        static_cast<omNumberField *>(add(Enums::FT_Number, 3, "Amount"))->suffix = QStringLiteral("kg");
        add(Enums::FT_Date, 4, "Closed");
        add(Enums::FT_Time, 5, "At", 1, true);
        add(Enums::FT_Label, 6, "---");
        add(Enums::FT_Label, 7, "===");
        static_cast<omLabelField *>(add(Enums::FT_Label, 8, "Section"))->color = QStringLiteral("#ff0000");
        f.project.addLink(orders, 9, 40, QStringLiteral("Client"))->tab = 1;
        add(Enums::FT_Radio, 10, "Status");
        add(Enums::FT_Combi, 11, "Tags");
        // Shows field 2 of Clients for the client chosen in link field 9. Field 13 does the same
        // with field 3, a number, which leads to another kind of control.
        fieldLink(12, "City", 9, 2);
        fieldLink(13, "Credit", 9, 3);
        static_cast<omTextField *>(add(Enums::FT_Text, 14, "Note"))->lineCount = 3;
        auto *total = static_cast<omCalcField *>(add(Enums::FT_Calc, 15, "Total"));
        total->suffix = QStringLiteral("EUR");
        total->resultKind = 1;
        add(Enums::FT_Period, 16, "Term");
        add(Enums::FT_Composite, 17, "Code");
        static_cast<omExecField *>(add(Enums::FT_Execute, 18, "Run"))->lineCount = 2;
        // Three SMS fields for three cases: 19 is complete, 20 has a phone path that leads
        // nowhere, and 26 has -1 in place of a result field.
        sms(19, "Notify", "[Client.Phone]", 42);
        sms(20, "<b>Broken</b>", "[Nowhere]", 42);
        add(Enums::FT_String, 22, "Message");
        f.project.addLink(orders, 23, 41, QStringLiteral("Gateway"))->tab = 1;
        f.project.addLink(orders, 24, 0, QStringLiteral("Target"))->tab = 1;
        sms(26, "Plain", "[Client.Phone]", -1);

        static_cast<omTextField *>(add(Enums::FT_Text, 21, "Memo", 2))->lineCount = 0;
        add(Enums::FT_Date, 40, "Sent on", 2);
        add(Enums::FT_Time, 41, "Sent at", 2);
        add(Enums::FT_String, 42, "Result", 2);
        // Remark belongs to group 62, whose hide condition reads the client's city. The card
        // therefore has to ask for that city as a condition value too.
        add(Enums::FT_String, 25, "Remark", 2)->group = 62;

        add(Enums::FT_Number, 30, "Price", 3);
        add(Enums::FT_File, 31, "Scan", 3);

        // None of the fields on tab 5 gets a row: a hint, a paint field, a group, a string of
        // subtype 6 and a string with display 3. The tab stays away although it has fields.
        add(Enums::FT_Hint, 60, "Hint", 5);
        add(Enums::FT_Paint, 61, "Paint", 5);
        auto *group = static_cast<omGroupField *>(add(Enums::FT_Group, 62, "G", 5));
        group->hideCondition = QStringLiteral("[Client.City]=Paris");
        string(add(Enums::FT_String, 63, "Pin", 5))->subtype = 6;
        add(Enums::FT_String, 64, "Quiet", 5)->display = 3;

        // Each operation stands for one case of the button test. 1 is on two tabs, 2 on one; 3 is
        // inactive, 4 has run mode 1 and 5 belongs to object 40, so these three get no button. 6
        // has run mode 2 and does get one, and 7 asks for a tab that does not exist.
        operation(1, "Invoice", "invoice.dotx", true, {1, 3});
        operation(2, "Letter", "letter.dotx", false, {1});
        operation(3, "Off", "off.dotx", false, {1})->active = false;
        operation(4, "Saving", "saving.dotx", false, {1})->runMode = 1;
        operation(5, "Foreign", "foreign.dotx", false, {1})->objFormId = 40;
        omOperation *other = f.project.addOperation(Enums::Macro_SetValue, 6, QStringLiteral("Stamp"));
        other->runMode = 2;
        other->objFormId = 12;
        other->tabs = {3};
        operation(7, "Far", "far.dotx", false, {9});
        f.host.operations = f.project.structure.macros;

        // The tables are built from the structure, so this comes after the last field and before
        // the first row. QVERIFY would merely return from the constructor and let the test run on
        // without tables; qFatal ends the program instead.
        if (!f.build())
            qFatal("fixture tables");
        // Ann's credit is 0 on purpose: it shows whether a linked number keeps its zero or is
        // blanked.
        f.insertRows(40, {"f0", "f1", "f2", "f3", "f4"}, {{1, "Ann", "Paris", 0, "+100"}, {2, "Bob", "Rome", 7, "+200"}});
        f.insertRows(41, {"f0", "f1", "f2"}, {{1, "Main", "key=1"}});
    }

    omField *add(int type, int id, const char *name, int tab = 1, bool sameLine = false)
    {
        return detailCardKit::addField(f.project, orders, type, id, QString::fromUtf8(name), tab, sameLine);
    }
    static omStringField *string(omField *field) { return static_cast<omStringField *>(field); }
    void fieldLink(int id, const char *name, int linkId, int shownId)
    {
        detailCardKit::addFieldLink(f.project, orders, id, QString::fromUtf8(name), linkId, shownId);
    }
    void sms(int id, const char *name, const char *phone, int resultId)
    {
        // The SMS fields share all their sources and targets but two: the text comes from field
        // 22, the gateway from link 23, and the date and time of sending go to 40 and 41. The
        // phone path and the result field are left to the caller.
        auto *field = static_cast<omSMSField *>(add(Enums::FT_Sms, id, name));
        field->phone = QString::fromUtf8(phone);
        field->gateway = QStringLiteral("[Gateway]");
        field->textFid = 22;
        field->dateFid = 40;
        field->timeFid = 41;
        field->resFid = resultId;
    }
    omOperation *operation(int id, const char *name, const char *templ, bool print, const QList<int> &tabs)
    {
        return f.project.addDocumentOperation(id, QString::fromUtf8(name), QString::fromUtf8(templ), print, 12, tabs);
    }
    bool insertOrder(int id, const QVariantList &values)
    {
        // Takes 19 values in the order of this list, which is not the order of the ids: the client
        // link f9 is the eighth value, the gateway link f23 the fourteenth and the target f24 the
        // fifteenth.
        return f.insertRows(12, {"f0", "f1", "f2", "f3", "f4", "f5", "f10", "f11", "f9", "f14", "f16", "f17", "f18",
                                 "f22", "f23", "f24", "f21", "f25", "f30", "f31"},
                            {QVariantList{id} + values});
    }
};

// What a box shows: a text that looks like markup as a rich-text view reads
// it, any other as it stands.
QString shownText(const QString &boxText)
{
    if (!Qt::mightBeRichText(boxText))
        return boxText;
    // Reading the text as HTML turns escaped characters back, so &lt;b&gt; compares as <b>, just
    // as a user would see it. Markup that was not escaped would vanish here and fail the
    // comparison.
    QTextDocument document;
    document.setHtml(boxText);
    return document.toPlainText().replace(QChar(0x2028), QLatin1Char('\n'));
}

// The values of a load: every column part, in the card's order.
QByteArray valuesOf(const QStringList &parts)
{
    // An empty part still adds its separator, so the number of parts survives: a, nothing and c
    // give a||,||,c.
    return parts.join("||,").toUtf8();
}

} // namespace

// The tests build a fixture first and then a card that is given a pointer to the fixture's host,
// so the fixture outlives the card. For data from the engine a card is handed to host.host and
// then loaded with loadDetail; other tests pass a made-up answer straight to loadRecord. Controls
// are found by object name, which makes those names part of what is tested.
class tst_AreaDetailCard : public QObject
{
    Q_OBJECT

private slots:
    // RequestData carries this enum, and QSignalSpy can record an argument only if its type is
    // known to the meta-object system.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    void tabsFromTheDesign();
    void objectWithoutFields();
    void rowsShareAndStretch();
    void controlNames_data();
    void controlNames();
    void labelsAndCaptions();
    void fieldLinkWithoutTarget();
    void hostParts();
    void loadFromEngine();
    void loadEdgeValues();
    void answerOfWrongLength();
    void gotoEmitsTheLinkedRecord();
    void operationButtons();
    void smsCheckedAtConstruction();
    void smsSendWritesTheResult();
    void smsWithoutResultField();
    void textLinksOpenOnlyAllowedSchemes();
};

void tst_AreaDetailCard::tabsFromTheDesign()
{
    CardFixture c;
    // Drawn before the card exists, because the icons are in place once it is built. A picture
    // named like the tab's title, here Money, replaces the default one that Main keeps.
    QVERIFY(c.f.drawImage("Money.png", Qt::red));
    areaDetail card(&c.f.host, c.orders);
    auto *tabs = card.findChild<QTabWidget *>("tabs_Detail");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Main"));
    QCOMPARE(tabs->tabText(1), QString("Notes"));
    QCOMPARE(tabs->tabText(2), QString("Money"));
    QCOMPARE(iconImage(tabs->tabIcon(2)).pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(iconImage(tabs->tabIcon(0)), iconImage(QIcon(":/tool/img/tool/detail.png")));
    for (int n = 1; n <= 3; ++n)
        QVERIFY2(card.findChild<formModalPage *>(QString("page_%1").arg(n)), qPrintable(QString::number(n)));
    // Tab 4 has no fields, and tab 5 has fields but none with a row; both reasons keep a page from
    // being built.
    QVERIFY(!card.findChild<formModalPage *>("page_4"));
    QVERIFY(!card.findChild<formModalPage *>("page_5"));
    QCOMPARE(tabs->currentIndex(), 0);
    // currentTab counts from 1 while QTabWidget counts from 0, so index 2 gives 3.
    QCOMPARE(card.currentTab(), 1);
    tabs->setCurrentIndex(2);
    QCOMPARE(card.currentTab(), 3);

    // Only a tab with a shown file field and files available opens its files pane.
    QCOMPARE(card.findChild<QSplitter *>("splitter3")->handleWidth(), 9);
    QCOMPARE(card.findChild<QSplitter *>("splitter1")->handleWidth(), 0);
    // With files switched off at the host even tab 3, which shows file field 31, keeps its handle
    // at 0.
    c.f.host.files = false;
    areaDetail remote(&c.f.host, c.orders);
    QCOMPARE(remote.findChild<QSplitter *>("splitter3")->handleWidth(), 0);
}

void tst_AreaDetailCard::objectWithoutFields()
{
    CardFixture c;
    omObject *bare = c.f.project.addObject(70, QStringLiteral("Bare"));
    bare->tabTitles = QStringLiteral("Only,Second");
    areaDetail card(&c.f.host, bare);
    auto *tabs = card.findChild<QTabWidget *>("tabs_Detail");
    // An object without fields still gets its first tab, so the card is not blank; the second
    // title is dropped.
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("Only"));
    QCOMPARE(card.findChild<QVBoxLayout *>("innerLayout1")->count(), 1);
    QVERIFY(card.valueColumns.isEmpty());
    QCOMPARE(card.currentTab(), 1);
    // There are no columns that the two parts could belong to. Loading and clearing must both pass
    // over this without a message box.
    card.loadRecord("x||,y");
    card.clearCard();
    QVERIFY(c.f.host.messages.isEmpty());
}

void tst_AreaDetailCard::rowsShareAndStretch()
{
    CardFixture c;
    areaDetail card(&c.f.host, c.orders);
    auto *page = card.findChild<formModalPage *>("page_1");
    // RowWidget_ ends in the position of the row, counted from 0, and FieldWidget_ in the field
    // id. Fields 1 and 2 share row 0, so field 3 stands in row 1.
    auto *first = page->findChild<QWidget *>("RowWidget_0");
    QVERIFY(first);
    QCOMPARE(first->findChild<QWidget *>("FieldWidget_1")->parentWidget(), first);
    QCOMPARE(first->findChild<QWidget *>("FieldWidget_2")->parentWidget(), first);
    QCOMPARE(first->layout()->count(), 2); // both wide: no stretch after them
    QVERIFY(!first->findChild<QWidget *>("FieldWidget_3"));

    // Amount is narrow and alone: a stretch follows it.
    auto *amountRow = page->findChild<QWidget *>("FieldWidget_3")->parentWidget();
    QCOMPARE(amountRow->objectName(), QString("RowWidget_1"));
    QCOMPARE(amountRow->layout()->count(), 2);
    QVERIFY(amountRow->layout()->itemAt(1)->spacerItem());
    // Date and time on one line, both narrow: one stretch after the pair.
    auto *dateRow = page->findChild<QWidget *>("FieldWidget_4")->parentWidget();
    QCOMPARE(page->findChild<QWidget *>("FieldWidget_5")->parentWidget(), dateRow);
    QCOMPARE(dateRow->layout()->count(), 3);
    QVERIFY(dateRow->layout()->itemAt(2)->spacerItem());
    // A name on a tab of automatic text does not make the last spacer grow.
    auto *notes = card.findChild<formModalPage *>("page_2");
    QLayout *rowsLayout = notes->layout();
    QSpacerItem *end = rowsLayout->itemAt(rowsLayout->count() - 1)->spacerItem();
    QVERIFY(end);
    QCOMPARE(end->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // Tab 3 has no text field of automatic height, unlike tab 2 with its Memo of line count 0.
    // Here the spacer at the end has to take up the spare height.
    QLayout *moneyRows = card.findChild<formModalPage *>("page_3")->layout();
    QCOMPARE(moneyRows->itemAt(moneyRows->count() - 1)->spacerItem()->sizePolicy().verticalPolicy(),
             QSizePolicy::Expanding);
}

// Control names end in the field id, with a prefix for the kind of control. A number field yields
// two of them, the frame frameNumber_3 and the line line_3 for its value.
void tst_AreaDetailCard::controlNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("string") << "line_1" << "QLineEdit";
    QTest::newRow("e-mail") << "goto_2" << "ctrlObjGoto";
    QTest::newRow("number") << "frameNumber_3" << "QFrame";
    QTest::newRow("number line") << "line_3" << "QLineEdit";
    QTest::newRow("date") << "date_4" << "QLineEdit";
    QTest::newRow("time") << "time_5" << "QLineEdit";
    QTest::newRow("object link") << "goto_9" << "ctrlObjGoto";
    QTest::newRow("radio") << "radio_10" << "QLineEdit";
    QTest::newRow("choices") << "combi_11" << "QLineEdit";
    // The field at the far end of the link decides the control: City is a string and gets a line,
    // Credit is a number and gets a number frame.
    QTest::newRow("field link to text") << "flink_12" << "QLineEdit";
    QTest::newRow("field link to number") << "frameNumber_13" << "QFrame";
    QTest::newRow("text") << "text_14" << "SmartTextBrowser";
    QTest::newRow("calculated") << "frameNumber_15" << "QFrame";
    QTest::newRow("period") << "period_16" << "QLineEdit";
    QTest::newRow("composite") << "composite_17" << "QLineEdit";
    QTest::newRow("execute") << "exec_18" << "ctrlText";
    QTest::newRow("sms") << "goto_19" << "ctrlObjGoto";
    QTest::newRow("link to objects and forms") << "goto_24" << "ctrlObjGoto";
    QTest::newRow("automatic text") << "text_21" << "SmartTextBrowser";
    QTest::newRow("caption") << "QLabel__2__3" << "QLabel";
}

void tst_AreaDetailCard::controlNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    CardFixture c;
    areaDetail card(&c.f.host, c.orders);
    QWidget *control = card.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Compares the exact class, so a subclass would not pass for its base class.
    QCOMPARE(QString(control->metaObject()->className()), className);
    // Applies to the rows whose control is itself a line; frames, browsers and composed controls
    // are passed over.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        QVERIFY(line->isReadOnly());
}

void tst_AreaDetailCard::labelsAndCaptions()
{
    CardFixture c;
    // Set before the card is built, as the control widths are worked out from it: 80 + 31 makes
    // 111 pixels.
    c.f.host.dateWidth = 80;
    areaDetail card(&c.f.host, c.orders);
    auto *page = card.findChild<formModalPage *>("page_1");
    // The three label fields turn out differently by their text: --- gives the widget sep, ===
    // gives sep_bold, and Section becomes a label that shows its text in the color of the field.
    QVERIFY(page->findChild<QLabel *>("sep"));
    QVERIFY(page->findChild<QLabel *>("sep_bold"));
    auto *label = page->findChild<QLabel *>("ll_");
    QCOMPARE(label->text(), QString("Section"));
    QCOMPARE(label->accessibleName(), QString("ul"));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#ff0000"));
    // An alpha of 0 keeps the label see-through even though it fills its own background.
    QCOMPARE(label->palette().brush(QPalette::Window).color().alpha(), 0);

    // Captions that begin a row share the widest width; a same-line one keeps its own.
    const QList<QLabel *> captions = page->findChildren<QLabel *>(QRegularExpression("^QLabel__"));
    // Tab 1 has 24 fields, and all but the label fields 6, 7 and 8 have a caption, which leaves
    // 21. A field added to this tab of the fixture changes the number.
    QCOMPARE(captions.size(), 21);
    int widest = 0;
    for (QLabel *caption : captions)
        widest = qMax(widest, caption->sizeHint().width());
    QStringList free;
    for (QLabel *caption : captions) {
        // A caption in the shared column is fixed in every respect: its minimum, maximum and
        // actual width equal the widest size hint. What is left over are the captions of fields 2
        // and 5, the two that continue a row.
        if (caption->minimumWidth() == widest && caption->maximumWidth() == widest && caption->width() == widest)
            continue;
        free << caption->objectName();
    }
    QCOMPARE(free, (QStringList{"QLabel__1__2", "QLabel__5__5"}));
    // The first caption would be narrower by itself, so its shared width must come from the
    // alignment and not from its own text.
    QVERIFY(page->findChild<QLabel *>("QLabel__1__1")->sizeHint().width() < widest);

    // Widths from the host's date width.
    QCOMPARE(card.findChild<QLineEdit *>("date_4")->width(), 80 + 31);
    QCOMPARE(card.findChild<QLineEdit *>("line_3")->width(), 80 + 31);
    QCOMPARE(card.findChild<QLineEdit *>("line_1")->minimumWidth(), 80 + 31);
    QCOMPARE(card.findChild<QLineEdit *>("line_3")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    auto *total = card.findChild<QFrame *>("frameNumber_15");
    QCOMPARE(total->findChild<QLabel *>()->text(), QString("EUR"));
    QCOMPARE(card.findChild<QTextBrowser *>("text_14")->height(),
             3 * c.f.host.programFontMetrics().height() + 11);
}

void tst_AreaDetailCard::fieldLinkWithoutTarget()
{
    CardFixture c;
    c.fieldLink(28, "Gone", 9, 99); // Clients has no field 99
    areaDetail card(&c.f.host, c.orders);
    // The field keeps its place among the requested columns although its target is missing. On the
    // card it gets its holder and its caption, but no control for the value.
    QVERIFY(card.valueColumns.contains(28));
    QWidget *holder = card.findChild<QWidget *>("FieldWidget_28");
    QVERIFY(holder);
    QVERIFY(holder->findChild<QLabel *>("QLabel__26__28"));
    QVERIFY(!card.findChild<QWidget *>("flink_28"));
    // The caption stands in its row, not loose over the row's top corner.
    QVERIFY(holder->parentWidget()->layout()->indexOf(holder) >= 0);
}

void tst_AreaDetailCard::hostParts()
{
    CardFixture c;
    areaDetail card(&c.f.host, c.orders);
    QCOMPARE(card.objId, 12);
    QCOMPARE(card.recId, -1);
    // A column path names an object and a field: 12||.4 is field 4 of Orders, and 12||.9||,40||.2
    // goes through link 9 to field 2 of Clients. A link to a real object asks for field 1 of its
    // target, while link 24 to object 0 asks for its own value. Labels, SMS fields and the whole
    // of tab 5 ask for nothing.
    const QMap<int, QString> values{
        {1, "12||.1"}, {2, "12||.2"}, {3, "12||.3"}, {4, "12||.4"}, {5, "12||.5"},
        {9, "12||.9||,40||.1"}, {10, "12||.10"}, {11, "12||.11"}, {12, "12||.9||,40||.2"},
        {13, "12||.9||,40||.3"}, {14, "12||.14"}, {15, "12||.15"}, {16, "12||.16"}, {17, "12||.17"},
        {18, "12||.18"}, {21, "12||.21"}, {22, "12||.22"}, {23, "12||.23||,41||.1"}, {24, "12||.24"},
        {25, "12||.25"}, {30, "12||.30"}, {31, "12||.31"}, {40, "12||.40"}, {41, "12||.41"}, {42, "12||.42"}};
    QCOMPARE(card.valueColumns, values);
    QCOMPARE(card.linkIdColumns, (QMap<int, QString>{{9, "12||.9"}, {23, "12||.23"}}));
    // Asked for with the record although the card shows no such field.
    QCOMPARE(card.conditionColumns, QStringList{"12||.9||,40||.2"});
    // The same city as a key: link field 9, object 40, field 2.
    QCOMPARE(card.conditionValueKeys(), QList<detailValueKey>{detailValueKey(9, 40, 2)});
    // The request is the object id, the letter D, the record id and the list of columns. The order
    // in that list matters: value columns by field id, then link ids, then condition columns.
    // loadRecord assigns the parts of an answer by that order.
    QCOMPARE(TestFormHost::detailSection(card),
             QStringList({"12", "D", "-1", (QStringList(values.values()) + QStringList{"12||.9", "12||.23"}
                                             + QStringList{"12||.9||,40||.2"})
                                                .join("||:")})
                 .join("||;"));
}

void tst_AreaDetailCard::loadFromEngine()
{
    CardFixture c;
    // Stored forms differ from shown ones: a date is a Julian day number, 0930 is shown as 09:30,
    // a##b# as the two choices a and b, and client 1 as Ann.
    const qint64 march = QDate(2026, 3, 1).toJulianDay();
    QVERIFY(c.insertOrder(345, {"Ann's order", "a@x.org", 1500, march, "0930", "red", "a##b#", 1, "see www.a.org",
                                "2 months", "A-1", "echo hi", "Hello", 1, 40, "memo", "quiet", 12, "scan.pdf"}));
    QHash<int, bool> blankZero; // field id -> the zero-as-empty option it was shown with
    // Wraps the host's display call to note the zero option for the card's own fields, then lets
    // the real lookup produce the text. The lambda captures by reference, which holds because the
    // map and the fixture live as long as the test.
    c.f.host.display = [&](const QString &value, omObject *obj, omField *field, bool hideZero, bool noGroups) {
        if (obj == c.orders)
            blankZero.insert(field->id, hideZero);
        return structureLookups(c.f.project.structure).displayValue(value, obj, field, hideZero, noGroups);
    };
    areaDetail card(&c.f.host, c.orders);
    c.f.host.host(card);
    c.f.host.loadDetail(card, 345);
    QCOMPARE(card.recId, 345);
    QCOMPARE(lineText(card, "line_1"), QString("Ann's order"));
    QCOMPARE(gotoText(card, 2), QString("a@x.org"));
    QCOMPARE(lineText(card, "line_3"), QString("1500"));
    QCOMPARE(lineText(card, "date_4"), QString("01.03.2026"));
    QCOMPARE(lineText(card, "time_5"), QString("09:30"));
    QCOMPARE(gotoText(card, 9), QString("Ann"));
    QCOMPARE(lineText(card, "radio_10"), QString("red"));
    QCOMPARE(lineText(card, "combi_11"), QString("a, b"));
    QCOMPARE(lineText(card, "flink_12"), QString("Paris"));
    // Ann's credit of 0 has to stay visible in a number frame.
    QCOMPARE(lineText(card, "line_13"), QString("0"));
    QVERIFY(blankZero.value(12));  // a field link shows zero as empty
    QVERIFY(!blankZero.value(13)); // a number frame does not
    auto *note = card.findChild<QTextBrowser *>("text_14");
    QVERIFY(note->toHtml().contains("href=\"http://www.a.org\""));
    QCOMPARE(note->toPlainText().trimmed(), QString("see www.a.org"));
    QCOMPARE(card.fieldEditorText(14).trimmed(), QString("see www.a.org"));
    QCOMPARE(lineText(card, "period_16"), QString("2 months"));
    QCOMPARE(lineText(card, "composite_17"), QString("A-1"));
    QCOMPARE(card.findChild<ctrlText *>("exec_18")->findChild<QPlainTextEdit *>()->toPlainText(), QString("echo hi"));
    // The stored 40 is looked up as an object, so its name appears and not the number.
    QCOMPARE(gotoText(card, 24), QString("Clients"));
    // The text field of an SMS field shows in its control too.
    QCOMPARE(gotoText(card, 19), QString("Hello"));
    QCOMPARE(card.fieldEditorText(1), QString("Ann's order"));
    QCOMPARE(card.fieldEditorText(3), QString()); // a frame is no line
    // Field 60 is the hint on tab 5; it has no control at all and gives an empty text as well.
    QCOMPARE(card.fieldEditorText(60), QString());
}

void tst_AreaDetailCard::loadEdgeValues()
{
    CardFixture c;
    // Record 345 has the date 0 and no time, record 346 no date and the time 2575, whose hour 25
    // does not exist; the lines must stay empty for all four. Target 12 is the object Orders, and
    // 99 matches nothing and is shown as a number.
    QVERIFY(c.insertOrder(345, {"x", "", 0, 0, "", "", "", 2, "", "", "", "", "", 1, 12, "", "", 0, ""}));
    QVERIFY(c.insertOrder(346, {"y", "", 0, "", "2575", "", "one#", 2, "", "", "", "", "", 1, 99, "", "", 0, ""}));
    areaDetail card(&c.f.host, c.orders);
    c.f.host.host(card);
    c.f.host.loadDetail(card, 345);
    QCOMPARE(lineText(card, "date_4"), QString());
    QCOMPARE(lineText(card, "time_5"), QString());
    QCOMPARE(lineText(card, "flink_12"), QString("Rome"));
    // A link to objects and forms names an object, else a form, else shows the id.
    auto *target = card.findChild<QWidget *>("goto_24")->findChild<QLineEdit *>("lineEdit");
    QCOMPARE(target->text(), QString("Orders"));
    c.f.host.loadDetail(card, 346);
    QCOMPARE(lineText(card, "date_4"), QString());
    QCOMPARE(lineText(card, "time_5"), QString()); // no such time
    // The # that closes a choice must not produce a second, empty one: one# gives one and not one
    // followed by a comma.
    QCOMPARE(lineText(card, "combi_11"), QString("one"));
    QCOMPARE(target->text(), QString("99"));
    // A date that is no day number clears the control.
    QStringList parts;
    // A made-up answer needs one part for each requested column, empty or not, because an answer
    // of another length empties the card.
    for (int i = 0; i < card.valueColumns.size() + card.linkIdColumns.size() + card.conditionColumns.size(); ++i)
        parts << QString();
    // QMap keeps its keys sorted, so the position of a field among the keys is also the position
    // of its part. With ids 1, 2, 3, 4, 5 at the front, the date is part 3 and the time part 4,
    // counted from 0.
    const int dateAt = card.valueColumns.keys().indexOf(4);
    const int timeAt = card.valueColumns.keys().indexOf(5);
    parts[dateAt] = QString::number(QDate(2026, 12, 16).toJulianDay());
    parts[timeAt] = "2359";
    card.loadRecord(valuesOf(parts));
    QCOMPARE(lineText(card, "date_4"), QString("16.12.2026"));
    QCOMPARE(lineText(card, "time_5"), QString("23:59"));
    // A time kept as shown, by cards before the stored form was mended.
    parts[timeAt] = "09:30";
    card.loadRecord(valuesOf(parts));
    QCOMPARE(lineText(card, "time_5"), QString("09:30"));
    parts[dateAt] = "soon";
    card.loadRecord(valuesOf(parts));
    QCOMPARE(lineText(card, "date_4"), QString());
}

void tst_AreaDetailCard::answerOfWrongLength()
{
    CardFixture c;
    QVERIFY(c.insertOrder(345, {"Ann's order", "a@x.org", 1500, 2461000, "0930", "red", "a#", 1, "note", "p", "c",
                                "run", "Hello", 1, 40, "memo", "r", 12, "scan.pdf"}));
    areaDetail card(&c.f.host, c.orders);
    c.f.host.messages.clear(); // the misconfigured SMS field's box
    c.f.host.host(card);
    c.f.host.loadDetail(card, 345);
    // Makes sure that the card holds a record first; otherwise the checks for empty lines further
    // down would prove nothing.
    QCOMPARE(lineText(card, "line_1"), QString("Ann's order"));
    QStringList parts;
    const int count = card.valueColumns.size() + card.linkIdColumns.size() + card.conditionColumns.size();
    // One part fewer than there are columns. It cannot be told which one is missing, and every
    // value after the gap would land in the wrong field, so the card is emptied as a whole.
    for (int i = 0; i < count - 1; ++i)
        parts << "v";
    card.loadRecord(valuesOf(parts));
    for (const QString &name : {"line_1", "line_3", "date_4", "time_5", "radio_10", "combi_11", "flink_12", "line_22"})
        QVERIFY2(lineText(card, name).isEmpty(), qPrintable(name));
    QVERIFY(card.findChild<QTextBrowser *>("text_14")->toPlainText().isEmpty());
    QVERIFY(gotoText(card, 9).isEmpty());
    QVERIFY(gotoText(card, 19).isEmpty());
    // An empty card forgets the linked record as well.
    QSignalSpy gotos(&card, &areaDetail::Goto);
    // Had the link id of record 345 been kept, this would still name client 1. The id -1 stands
    // for no linked record.
    card.gotoObjForm(9, 40);
    QCOMPARE(gotos.takeFirst(), (QVariantList{40, -1}));
    // The mismatch is handled silently, without a box for the user.
    QVERIFY(c.f.host.messages.isEmpty());
}

void tst_AreaDetailCard::gotoEmitsTheLinkedRecord()
{
    CardFixture c;
    QVERIFY(c.insertOrder(345, {"o", "", 0, 0, "", "", "", 2, "", "", "", "", "", 1, 40, "", "", 0, ""}));
    areaDetail card(&c.f.host, c.orders);
    c.f.host.host(card);
    c.f.host.loadDetail(card, 345);
    QSignalSpy gotos(&card, &areaDetail::Goto);
    auto *button = card.findChild<QWidget *>("goto_9")->findChild<QPushButton *>("goto_Obj");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(gotos.count(), 1);
    // The signal names the target object 40 and the client's record 2. That id comes from the link
    // id column, since the visible part of the link holds just the name.
    QCOMPARE(gotos.takeFirst(), (QVariantList{40, 2}));
    card.gotoObjForm(24, 0); // objects and forms: nowhere to go
    QCOMPARE(gotos.count(), 0);

    // The id part of the link is no integer.
    QStringList parts;
    const int count = card.valueColumns.size() + card.linkIdColumns.size() + card.conditionColumns.size();
    for (int i = 0; i < count; ++i)
        parts << "v";
    // The link ids follow straight after the value columns, and field 9 has the lowest id among
    // them, so this part is the client's id. It cannot be read as a number, and the click must
    // send -1 and not the 2 from the earlier load.
    parts[card.valueColumns.size()] = "x";
    card.loadRecord(valuesOf(parts));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(gotos.takeFirst(), (QVariantList{40, -1}));
}

void tst_AreaDetailCard::operationButtons()
{
    CardFixture c;
    areaDetail card(&c.f.host, c.orders);
    // Gives one entry for each panel on the tab, with the button names in their order and joined
    // by commas. One panel with two buttons can thus be told from two panels with one each.
    const auto buttonsOf = [&](int tab) {
        QStringList names;
        const QList<ctrlMacros *> panels = card.findChild<QWidget *>(QString("tab_Det%1").arg(tab))->findChildren<ctrlMacros *>();
        for (ctrlMacros *panel : panels) {
            QStringList row;
            for (QToolButton *button : panel->findChildren<QToolButton *>())
                row << button->objectName();
            names << row.join(",");
        }
        return names;
    };
    // Reverse project order on every listed tab; a tab out of range lands on the first.
    QCOMPARE(buttonsOf(1).size(), 2);
    QVERIFY(buttonsOf(1).contains("macro_2,macro_1"));
    // Operation 7 asks for tab 9. It comes to tab 1 in a panel of its own and does not join the
    // buttons that were meant for this tab.
    QVERIFY(buttonsOf(1).contains("macro_7"));
    QCOMPARE(buttonsOf(3), QStringList{"macro_6,macro_1"});
    QVERIFY(buttonsOf(2).isEmpty());
    auto *left = card.findChild<QVBoxLayout *>("verticalLayout_3");
    // The panel goes in at the top of the left column, above the scroll area that the designed
    // form has there.
    QVERIFY(qobject_cast<ctrlMacros *>(left->itemAt(0)->widget()));

    QSignalSpy exports(&card, &areaDetail::ExportToOffice);
    // The search starts from tab 3, because operation 1 has a button of the same name on tab 1.
    QTest::mouseClick(card.findChild<QWidget *>("tab_Det3")->findChild<QToolButton *>("macro_1"), Qt::LeftButton);
    QCOMPARE(exports.count(), 1);
    QCOMPARE(exports.takeFirst(), (QVariantList{"invoice.dotx", true}));
    card.macroClicked(2);
    QCOMPARE(exports.takeFirst(), (QVariantList{"letter.dotx", false}));
    // None of these steps may export: operation 6 sets a value and has no document, 99 is unknown,
    // and operation 2 loses its template name after the card was built, so the name has to be
    // looked up at the moment of the click.
    QTest::mouseClick(card.findChild<QToolButton *>("macro_6"), Qt::LeftButton);
    card.macroClicked(99);
    static_cast<omOperationDocument *>(c.f.host.macroById(2))->templateName.clear();
    card.macroClicked(2);
    QCOMPARE(exports.count(), 0);
}

void tst_AreaDetailCard::smsCheckedAtConstruction()
{
    CardFixture c;
    areaDetail card(&c.f.host, c.orders);
    // Of the three SMS fields just 20 is reported, as its phone path names no field of Orders. A
    // missing result field, as in 26, is no mistake in the settings.
    QCOMPARE(c.f.host.messages.size(), 1);
    QCOMPARE(c.f.host.messageKinds, QList<int>{0});
    // The name is shown as written, not as markup.
    QCOMPARE(shownText(c.f.host.messages.first()), QString("<b>Broken</b>: Field \"Phone\" not set."));

    // Every check that fails is listed.
    auto *sms = static_cast<omSMSField *>(c.orders->field(20));
    // Orders has no field 77, and Client links to object 40, which is not accepted as a gateway
    // the way object 41 is. With the phone still unset three checks fail; they share one box, in
    // the order text, phone, gateway.
    sms->textFid = 77;
    sms->gateway = "[Client]";
    c.f.host.messages.clear();
    areaDetail again(&c.f.host, c.orders);
    QCOMPARE(c.f.host.messages.size(), 1);
    QCOMPARE(shownText(c.f.host.messages.first()), QString("<b>Broken</b>: Field \"Text\" not set.\n"
                                                           "Field \"Phone\" not set.\nField \"Gateway\" not set."));
}

void tst_AreaDetailCard::smsSendWritesTheResult()
{
    CardFixture c;
    // Has to exist before the first press, since the card obtains its SMS dialog through it. The
    // dialog it makes notes its calls in order and sends nothing.
    SmsMaker maker;
    QVERIFY(c.insertOrder(345, {"o", "", 0, 0, "", "", "", 1, "", "", "", "", "Hello", 1, 40, "", "", 0, ""}));
    areaDetail card(&c.f.host, c.orders);
    c.f.host.host(card);
    c.f.host.loadDetail(card, 345);
    QTime before;
    QTime after;
    // The answer contains the very separators that divide fields and values in a save request.
    // They have to be reduced to a plain colon and comma, or the words after them would be stored
    // as a further field.
    QString comment = "Delivered||:22||,hacked";
    const auto press = [&](int fid) {
        QTest::mouseClick(card.findChild<QWidget *>(QString("goto_%1").arg(fid))->findChild<QPushButton *>(),
                          Qt::LeftButton);
    };
    press(19);
    QCOMPARE(maker.made.size(), 1);
    FakeSms *dialog = maker.made.first();
    QCOMPARE(dialog->calls, (QStringList{"made 12 columns", "init 345 19 Notify Hello", "run"}));

    before = QTime::currentTime();
    dialog->send(19, comment);
    after = QTime::currentTime();
    QByteArray saved;
    // The host notes each request as a pair of code and data. Loading the card leaves entries too,
    // so the loop picks out the save request, the last one if there are several.
    for (const auto &request : c.f.host.requests)
        if (request.first == Enums::RC_SaveValues)
            saved = request.second;
    const QString day = QString::number(QDate::currentDate().toJulianDay());
    // After object, table and record come pairs of field and value: 40 gets the day number, 41 the
    // time as four digits and 42 the answer. Two forms are allowed because the minute may turn
    // while the result is handled.
    const QStringList expected{
        QString("12||;t12||;345||;40||,%1||:41||,%2||:42||,Delivered:22,hacked").arg(day, before.toString("HHmm")),
        QString("12||;t12||;345||;40||,%1||:41||,%2||:42||,Delivered:22,hacked").arg(day, after.toString("HHmm"))};
    QVERIFY2(expected.contains(QString::fromUtf8(saved)), saved.constData());
    // Written by the engine, the dialog closed and the card loaded again.
    QCOMPARE(FixtureProject::rows(c.f.project.db(), "SELECT f40, f22, f42 FROM t12 WHERE f0 = 345"),
             QStringList{day + "|Hello|Delivered:22,hacked"});
    // The first three calls were compared above; a single close is all that may follow them.
    QCOMPARE(dialog->calls.mid(3), QStringList{"close"});
    QCOMPARE(lineText(card, "line_42"), QString("Delivered:22,hacked"));
    QCOMPARE(lineText(card, "date_40"), QDate::currentDate().toString("dd.MM.yyyy"));

    // The same dialog serves the next send, also from a misconfigured field.
    card.sendSMSClicked(20, "typed");
    QCOMPARE(maker.made.size(), 1);
    // Four calls are on record by now. The second send starts the dialog with init and run but
    // without making it again, and the text is the one passed to sendSMSClicked, not one from the
    // record.
    QCOMPARE(dialog->calls.mid(4), (QStringList{"init 345 20 <b>Broken</b> typed", "run"}));
    card.setSmsAnswer("answer text");
    QCOMPARE(dialog->calls.last(), QString("answer answer text"));
    // The dialog's requests go out as the card's own, so a host needs to listen to the card alone.
    QSignalSpy relayed(&card, &areaDetail::RequestData);
    emit dialog->RequestData(Enums::RC_ReadValues, "x");
    QCOMPARE(relayed.count(), 1);
}

void tst_AreaDetailCard::smsWithoutResultField()
{
    CardFixture c;
    SmsMaker maker;
    areaDetail card(&c.f.host, c.orders);
    card.setSmsAnswer("nothing yet"); // no dialog: nothing happens
    card.closeSmsDialog();
    c.f.host.host(card);
    // The record id is enough for sending; nothing has to be loaded into the card first.
    card.setRecId(345);
    card.sendSMSClicked(26, "Hi");
    QCOMPARE(maker.made.size(), 1);
    c.f.host.messages.clear();
    QSignalSpy requests(&card, &areaDetail::RequestData);
    emit maker.made.first()->SendResult(26, "Queued <at> gateway");
    // Field 26 has no result field to write to, so no request goes out, not even for the date and
    // time. The dialog closes, and the answer is shown in a box, with its angle brackets as they
    // were received.
    QCOMPARE(requests.count(), 0);
    QCOMPARE(maker.made.first()->calls.last(), QString("close"));
    QCOMPARE(c.f.host.messages.size(), 1);
    QCOMPARE(shownText(c.f.host.messages.first()), QString("Queued <at> gateway"));
    QCOMPARE(c.f.host.messageKinds.last(), 2);
    // Field 1 is a plain string field, so a result for it must not be written anywhere.
    card.setSendResult(1, "not an sms field");
    QCOMPARE(requests.count(), 0);

    // Without a maker the button does nothing.
    detailDialogs::current().makeSms = nullptr;
    // Needs a new card, because the first one already has its dialog and would go on using it.
    areaDetail bare(&c.f.host, c.orders);
    bare.sendSMSClicked(19, "Hi");
    QCOMPARE(maker.made.size(), 1);
}

void tst_AreaDetailCard::textLinksOpenOnlyAllowedSchemes()
{
    CardFixture c;
    UrlRecorder recorder;
    areaDetail card(&c.f.host, c.orders);
    auto *note = card.findChild<QTextBrowser *>("text_14");
    // With both switches off the browser neither opens nor follows a link by itself. A click
    // merely emits anchorClicked, and the card decides by the scheme of the address.
    QVERIFY(!note->openExternalLinks());
    QVERIFY(!note->openLinks());
    emit note->anchorClicked(QUrl("http://www.a.org"));
    emit note->anchorClicked(QUrl("file:///etc/passwd"));
    emit note->anchorClicked(QUrl("mailto:me@a.org"));
    // The file address must be missing from the list; the web and mail addresses are opened in the
    // order of the clicks.
    QCOMPARE(recorder.urls, (QList<QUrl>{QUrl("http://www.a.org"), QUrl("mailto:me@a.org")}));
}

QTEST_MAIN(tst_AreaDetailCard)
#include "tst_areadetailcard.moc"
