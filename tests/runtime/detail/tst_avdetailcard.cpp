// The link and e-mail views' detail card, built from fixture forms and loaded
// over the real engine through the test host.
#include "designer/structure/structurelookups.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlobjgoto.h"
#include "runtime/controls/ctrltext.h"
#include "core/uiprefs.h"
#include "runtime/detail/avdetail.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/runtime/listfixture.h"
#include "ui_ctrlobjgoto.h"
#include "widgets/captionroom.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace detailCardKit;

namespace {

// Orders (12): every kind of control on tab 1 "Main", a text on tab 2
// "Second", a number and a file on tab 3 "Photos", only a file on tab 4
// "Files", and the SMS text alone on tab 5 "Hidden"; Clients (40) behind the
// links "Client" (goto in the forms) and "Buyer" (none), also the SMS
// field's phone and gateway.
struct CardFixture
{
    // Cards are given a pointer to the host in here, so a test must declare its CardFixture before
    // its card; locals are destroyed in reverse order and the card goes first.
    ListFixture f;
    omObject *orders = nullptr;

    // The order is fixed: all objects and fields are declared first, then the tables are built
    // from them, and only then can rows go in. A field added after build() would have no part in
    // that build.
    CardFixture()
    {
        omObject *clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        // Two decimals on the linked field itself: the field link "Credit" in Orders shows 1234.5
        // as "1,234.50" without a setting of its own.
        static_cast<omNumberField *>(f.project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Credit")))
            ->decimals = 2;
        f.project.addField(clients, Enums::FT_Date, 4, QStringLiteral("Since"));
        f.project.addField(clients, Enums::FT_String, 5, QStringLiteral("Parameters"));

        orders = f.project.addObject(12, QStringLiteral("Orders"));
        orders->tabTitles = QStringLiteral("Main,Second,Photos,Files,Hidden");
        add(Enums::FT_String, 1, "Name");
        // The subtype decides the control. Subtype 3 here, 4 on field 26 and 7 on field 27 each
        // give a goto control instead of a plain line; field 1 keeps the default and gets line_1.
        string(add(Enums::FT_String, 2, "Email", 1, true))->subtype = 3;
        // Subtype 6 keeps the field off the card altogether. It stands between fields 2 and 3 on
        // purpose of the row check: Amount must still land in RowWidget_1, so a skipped field uses
        // up no row number.
        string(add(Enums::FT_String, 63, "Pin"))->subtype = 6;
        auto *amount = static_cast<omNumberField *>(add(Enums::FT_Number, 3, "Amount"));
        amount->suffix = QStringLiteral("kg");
        amount->decimals = 2;
        add(Enums::FT_Date, 4, "Closed");
        add(Enums::FT_Time, 5, "At", 1, true);
        add(Enums::FT_Label, 6, "---");
        add(Enums::FT_Label, 7, "===");
        static_cast<omLabelField *>(add(Enums::FT_Label, 8, "Section"))->color = QStringLiteral("#ff0000");
        f.project.addLink(orders, 9, 40, QStringLiteral("Client"))->tab = 1;
        add(Enums::FT_Radio, 10, "Status");
        add(Enums::FT_Combi, 11, "Tags");
        // A field link names a link of the same object and a field of the linked one: City follows
        // link 9 to Clients and shows its field 2, which is requested as 12||.9||,40||.2.
        fieldLink(12, "City", 9, 2);
        fieldLink(13, "Credit", 9, 3);
        fieldLink(20, "Since", 9, 4);
        static_cast<omTextField *>(add(Enums::FT_Text, 14, "Note"))->lineCount = 3;
        auto *total = static_cast<omCalcField *>(add(Enums::FT_Calc, 15, "Total"));
        total->suffix = QStringLiteral("EUR");
        // Kind 2 makes the result a date: the stored day number is shown in the date format and
        // the line is centred, though the field also has a suffix.
        total->resultKind = 2;
        add(Enums::FT_Period, 16, "Term");
        add(Enums::FT_Composite, 17, "Code");
        static_cast<omExecField *>(add(Enums::FT_Execute, 18, "Run"))->lineCount = 2;
        // The text comes from field 22, which lies on tab 5. A card without that tab still has to
        // fetch the value, or the control would stay empty.
        auto *sms = static_cast<omSMSField *>(add(Enums::FT_Sms, 19, "Notify"));
        sms->textFid = 22;
        sms->phone = QStringLiteral("[Client.City]");
        sms->gateway = QStringLiteral("[Client]");
        f.project.addLink(orders, 23, 40, QStringLiteral("Buyer"))->tab = 1;
        string(add(Enums::FT_String, 26, "Site"))->subtype = 4;
        string(add(Enums::FT_String, 27, "Map"))->subtype = 7;

        // A line count of 0 lets the text grow with the page, while Note with 3 lines gets a fixed
        // height.
        static_cast<omTextField *>(add(Enums::FT_Text, 21, "Memo", 2))->lineCount = 0;
        add(Enums::FT_Number, 30, "Price", 3);
        add(Enums::FT_File, 31, "Scan", 3);
        add(Enums::FT_File, 32, "Photo", 4);
        add(Enums::FT_String, 22, "Message", 5);

        // A constructor cannot fail a test through the QtTest macros in a way the caller notices,
        // so a table that cannot be built ends the whole run.
        if (!f.build())
            qFatal("fixture tables");
        // The first value is the record id, so an order that stores 1 in a link points to Ann and
        // one that stores 2 points to Bob. Ann's 0 in the last column stands for no date.
        f.insertRows(40, {"f0", "f1", "f2", "f3", "f4"},
                     {{1, "Ann", "Paris", 1234.5, 0}, {2, "Bob", "Rome", 0, QDate(2026, 3, 1).toJulianDay()}});
    }

    omField *add(int type, int id, const char *name, int tab = 1, bool sameLine = false)
    {
        return detailCardKit::addField(f.project, orders, type, id, QString::fromUtf8(name), tab, sameLine);
    }
    // The cast is unchecked: pass only a field that was added as a string field.
    static omStringField *string(omField *field) { return static_cast<omStringField *>(field); }
    void fieldLink(int id, const char *name, int linkId, int shownId)
    {
        detailCardKit::addFieldLink(f.project, orders, id, QString::fromUtf8(name), linkId, shownId);
    }
    // A link form of the object with those tabs; "Client" goes to Clients.
    omFormLink *linkForm(const QList<int> &tabs, omObject *object = nullptr)
    {
        object = object ? object : orders;
        // The id is taken from the number of forms present before the call, so two forms of one
        // fixture differ: with no form yet the first gets 100 and the next 101.
        auto *form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 100 + f.project.structure.forms.size(),
                                                                 QStringLiteral("List"), object->id));
        form->tabs = tabs;
        auto *entry = new omFormLinkObjField(9);
        entry->type = Enums::FT_Object;
        // The target object is what turns link 9 into a goto control; the same number is the first
        // argument of the Goto signal.
        entry->gotoTarget = 40;
        form->fields << omFormLinkField::Ptr(entry);
        // This entry sets no target, so field 23 is shown as the read-only line_23 and not as
        // goto_23.
        auto *plain = new omFormLinkObjField(23);
        plain->type = Enums::FT_Object;
        form->fields << omFormLinkField::Ptr(plain);
        return form;
    }
    // Takes exactly 18 values, in the order of the columns after f0. Mind the order near the end:
    // f22 and f23 come before f21. Fields that are not listed, such as 2, 26 and 27, are left out
    // of the insert.
    bool insertOrder(int id, const QVariantList &values)
    {
        return f.insertRows(12, {"f0", "f1", "f3", "f4", "f5", "f9", "f10", "f11", "f14", "f15", "f16", "f17", "f18",
                                 "f22", "f23", "f21", "f30", "f31", "f32"},
                            {QVariantList{id} + values});
    }
};

// Gives one "objectName=title" for each tab in display order, so a single comparison covers which
// tabs are left, their order and their captions.
QStringList titles(avDetail &card)
{
    auto *tabs = card.findChild<QTabWidget *>("tabs_Detail");
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i)
        shown << tabs->widget(i)->objectName() + "=" + tabs->tabText(i);
    return shown;
}

// Builds an answer with the right number of parts, one for each requested column. With three
// columns and "7" it gives 7||,7||,7. The count matters because loadRecord clears the card when it
// does not match.
QByteArray filled(const avDetail &card, const QString &value)
{
    QStringList parts;
    for (int i = 0; i < card.requestColumns().size(); ++i)
        parts << value;
    return parts.join("||,").toUtf8();
}

} // namespace

// The tests share no members: each builds its own fixture, so changes to the host or the project
// end with the test. A slot whose name ends in _data supplies the rows for the slot of the same
// name without the ending.
class tst_AvDetailCard : public QObject
{
    Q_OBJECT

private slots:
    // Registering the type by name before the first test lets signals that carry it be queued or
    // recorded.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    void tabsOfTheForm();
    void fieldsOnOneTab();
    void unnamedTabKeepsItsNumber();
    void filesOnlyTab();
    void noFilesFolderWithoutProject();
    void objectWithoutFields();
    void noTabLeft();
    void rowsAndCaptions();
    void controls_data();
    void controls();
    void numberFramesAndWidths();
    void emailForm();
    void requestSection();
    void loadFromEngine();
    void valuesAsShown_data();
    void valuesAsShown();
    void wrongAnswerClears_data();
    void wrongAnswerClears();
    void gotoEmitsTheLinkedRecord();
    void fileLinkOfAProgramAsksTheHost();
};

void tst_AvDetailCard::tabsOfTheForm()
{
    CardFixture c;
    // openDetail hands over a bare pointer, or null when no tab is left; the test owns the card
    // from here on.
    std::unique_ptr<avDetail> card(c.f.host.openDetail(c.linkForm({2, 3}), c.orders));
    QVERIFY(card);
    QCOMPARE(titles(*card), (QStringList{"tab_Det2=Second", "tab_Det3=Photos"}));
    QVERIFY(card->findChild<formModalPage *>("page_2"));
    QVERIFY(card->findChild<formModalPage *>("page_3"));
    QVERIFY(!card->findChild<formModalPage *>("page_1"));
    QCOMPARE(card->keptTabs(), (QList<int>{2, 3}));
    QCOMPARE(card->tabCount(), 2);
    // The current tab is given as its designed number, not as its position: position 0 is tab 2
    // here, and position 1 is tab 3.
    QCOMPARE(card->currentTab(), 2);
    card->findChild<QTabWidget *>("tabs_Detail")->setCurrentIndex(1);
    QCOMPARE(card->currentTab(), 3);
    // The page sits in the inner layout of its own designed tab.
    QCOMPARE(card->findChild<formModalPage *>("page_3")->parentWidget()->objectName(),
             QString("scrollDetailWidgetContents3"));
    // Photos has a file field among others: its files column opens.
    QCOMPARE(card->findChild<QSplitter *>("splitter3")->handleWidth(), 9);
    // Second holds no file field, so its splitter has no handle to drag.
    QCOMPARE(card->findChild<QSplitter *>("splitter2")->handleWidth(), 0);
}

void tst_AvDetailCard::unnamedTabKeepsItsNumber()
{
    CardFixture c;
    omObject *flat = c.f.project.addObject(50, QStringLiteral("Flat"));
    // The empty middle title must keep its place. If it were dropped in splitting, "Three" would
    // move to tab 2.
    flat->tabTitles = QStringLiteral("One,,Three");
    for (int tab = 1; tab <= 3; ++tab)
        c.f.project.addField(flat, Enums::FT_String, tab, QStringLiteral("F%1").arg(tab))->tab = tab;
    avDetail card(&c.f.host, c.linkForm({1, 2, 3}, flat), flat);
    QCOMPARE(titles(card), (QStringList{"tab_Det1=One", "tab_Det2=2", "tab_Det3=Three"}));
}

void tst_AvDetailCard::fieldsOnOneTab()
{
    CardFixture c;
    omObject *flat = c.f.project.addObject(50, QStringLiteral("Flat"));
    flat->tabTitles = QStringLiteral("One,Two");
    c.f.project.addField(flat, Enums::FT_String, 1, QStringLiteral("A"))->tab = 1;
    c.f.project.addField(flat, Enums::FT_Number, 2, QStringLiteral("B"))->tab = 1;
    // Drawn before the second card below is constructed, since the icon is read straight after
    // that.
    QVERIFY(c.f.drawImage("~photos.png", Qt::red));
    avDetail card(&c.f.host, c.linkForm({1, 2}, flat), flat);
    // The form asks for tabs 1 and 2, but both fields lie on tab 1, so the tab without fields is
    // dropped although it has a title.
    QCOMPARE(titles(card), QStringList{"tab_Det1=One"});
    QCOMPARE(card.keptTabs(), QList<int>{1});
    QCOMPARE(card.builtTabs(), QList<int>{1});

    // A tab named Photos shows the project image of its lower-case name.
    avDetail photos(&c.f.host, c.linkForm({3}), c.orders);
    auto *tabs = photos.findChild<QTabWidget *>("tabs_Detail");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(iconImage(tabs->tabIcon(0)).pixelColor(8, 8), QColor(Qt::red));
}

void tst_AvDetailCard::filesOnlyTab()
{
    CardFixture c;
    avDetail card(&c.f.host, c.linkForm({3, 4}), c.orders);
    auto *page = card.findChild<formModalPage *>("page_4");
    QVERIFY(page);
    // A file field makes no row of its own. With nothing else on the tab the page holds just a
    // spacer.
    QVERIFY(page->findChildren<QWidget *>(QRegularExpression("^RowWidget_")).isEmpty());
    QCOMPARE(page->layout()->count(), 1);
    QVERIFY(page->layout()->itemAt(0)->spacerItem());
    auto *splitter = card.findChild<QSplitter *>("splitter4");
    // Unlike Photos, where files stand beside other fields and the handle is 9 wide, a tab of
    // files alone leaves nothing to share the width with. The handles are disabled too, so they
    // cannot be dragged.
    QCOMPARE(splitter->handleWidth(), 0);
    for (int i = 0; i < splitter->count(); ++i)
        QVERIFY(!splitter->handle(i)->isEnabled());
    // Having no row does not keep the value from being requested.
    QVERIFY(card.valueColumns.contains(32));
    // Without files on hand no files column opens anywhere.
    c.f.host.files = false;
    avDetail remote(&c.f.host, c.linkForm({3}), c.orders);
    QCOMPARE(remote.findChild<QSplitter *>("splitter3")->handleWidth(), 0);
}

void tst_AvDetailCard::noFilesFolderWithoutProject()
{
    CardFixture c;
    // Cleared before the card is built, so that neither its construction nor the file list can use
    // a project name.
    c.f.host.project.clear();
    const QString root = c.f.host.projectDir(QString(), false);
    avDetail card(&c.f.host, c.linkForm({3}), c.orders);
    // The list has to exist, otherwise the folder check below would pass without proving anything.
    QVERIFY(card.fileList(2));
    // Without a current project there is no project folder to hold "_files".
    QVERIFY(!QDir(root).exists("_files"));
}

void tst_AvDetailCard::objectWithoutFields()
{
    CardFixture c;
    omObject *bare = c.f.project.addObject(70, QStringLiteral("Bare"));
    bare->tabTitles = QStringLiteral("Only,Second");
    avDetail card(&c.f.host, c.linkForm({1, 2}, bare), bare);
    // An object with no fields at all keeps its first tab, while the second is dropped. This
    // differs from an empty tab of an object that has fields, which goes even when it is the only
    // one.
    QCOMPARE(titles(card), QStringList{"tab_Det1=Only"});
    QCOMPARE(card.findChild<QVBoxLayout *>("innerLayout1")->count(), 2); // the buttons row and the empty widget
    QVERIFY(card.requestColumns().isEmpty());
    // Two parts arrive for a card that requests no column. Neither this call nor the clearing
    // after it may stumble over controls that do not exist.
    card.loadRecord("x||,y");
    card.clearCard();
}

void tst_AvDetailCard::noTabLeft()
{
    CardFixture c;
    // Tab 6 holds no field: the card has no tab and the host drops it.
    avDetail card(&c.f.host, c.linkForm({6}), c.orders);
    QCOMPARE(card.tabCount(), 0);
    // With no tab there is no designed number to return, hence -1.
    QCOMPARE(card.currentTab(), -1);
    QVERIFY(!c.f.host.openDetail(c.linkForm({6}), c.orders));
    // A form that lists no tabs ends the same way as one whose tabs are all empty.
    QVERIFY(!c.f.host.openDetail(c.linkForm({}), c.orders));
}

void tst_AvDetailCard::rowsAndCaptions()
{
    CardFixture c;
    avDetail card(&c.f.host, c.linkForm({1}), c.orders);
    auto *page = card.findChild<formModalPage *>("page_1");
    auto *first = page->findChild<QWidget *>("RowWidget_0");
    QVERIFY(first);
    // Email was added with sameLine set, so it joins the row that Name began.
    QCOMPARE(first->findChild<QWidget *>("FieldWidget_1")->parentWidget(), first);
    QCOMPARE(first->findChild<QWidget *>("FieldWidget_2")->parentWidget(), first);
    // The password has neither caption nor control nor column.
    QVERIFY(!card.findChild<QWidget *>("FieldWidget_63"));
    QVERIFY(!card.findChild<QLabel *>("QLabel__1__63"));
    QVERIFY(!card.findChild<QWidget *>("line_63"));
    QVERIFY(!card.valueColumns.contains(63));
    QCOMPARE(page->findChild<QWidget *>("FieldWidget_3")->parentWidget()->objectName(), QString("RowWidget_1"));

    // Captions that begin a row share the widest width; same-line ones keep their own.
    const QList<QLabel *> captions = page->findChildren<QLabel *>(QRegularExpression("^QLabel__"));
    // The maximum runs over all captions, same-line ones included. The check therefore relies on
    // the widest text belonging to a caption that begins a row.
    int widest = 0;
    for (QLabel *caption : captions)
        widest = qMax(widest, caption->sizeHint().width());
    // Collects the captions not pinned to the common width, where minimum and maximum are equal.
    // Only Email and At, the two same-line fields, may be left.
    QStringList free;
    for (QLabel *caption : captions)
        if (caption->minimumWidth() != widest || caption->maximumWidth() != widest)
            free << caption->objectName();
    QCOMPARE(free, (QStringList{"QLabel__1__2", "QLabel__5__5"}));

    // Labels whose text is a run of dashes or equals signs become separators instead of captions.
    QVERIFY(page->findChild<QLabel *>("sep"));
    QVERIFY(page->findChild<QLabel *>("sep_bold"));
    auto *label = page->findChild<QLabel *>("ll_");
    QCOMPARE(label->text(), QString("Section"));
    QCOMPARE(label->accessibleName(), QString("ul"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#ff0000"));
    // An alpha of 0 leaves the label's background see-through, so the colour set on the field
    // affects the text alone.
    QCOMPARE(label->palette().brush(QPalette::Window).color().alpha(), 0);
    QCOMPARE(label->minimumWidth(), 10);
    // Labels hold no data and must not take up a place in the request.
    QVERIFY(!card.valueColumns.contains(6));
}

void tst_AvDetailCard::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("string") << "line_1" << "QLineEdit";
    QTest::newRow("e-mail") << "goto_2" << "ctrlObjGoto";
    QTest::newRow("web link") << "goto_26" << "ctrlObjGoto";
    QTest::newRow("map") << "goto_27" << "ctrlObjGoto";
    // A number is made of two widgets, a frame that also holds the suffix and the line inside it,
    // so both names are looked up.
    QTest::newRow("number") << "frameNumber_3" << "QFrame";
    QTest::newRow("number line") << "line_3" << "QLineEdit";
    QTest::newRow("date") << "date_4" << "QLineEdit";
    QTest::newRow("time") << "time_5" << "QLineEdit";
    QTest::newRow("goto link") << "goto_9" << "ctrlObjGoto";
    QTest::newRow("plain link") << "line_23" << "QLineEdit";
    QTest::newRow("radio") << "radio_10" << "QLineEdit";
    QTest::newRow("choices") << "combi_11" << "QLineEdit";
    QTest::newRow("field link to a string") << "flink_12" << "QLineEdit";
    // A field link follows the kind of the field it shows: a number gets the frame of a number,
    // while a string or a date gets a single line.
    QTest::newRow("field link to a number") << "frameNumber_13" << "QFrame";
    QTest::newRow("field link to a date") << "flink_20" << "QLineEdit";
    QTest::newRow("text") << "text_14" << "SmartTextBrowser";
    QTest::newRow("calculated") << "frameNumber_15" << "QFrame";
    QTest::newRow("period") << "period_16" << "QLineEdit";
    QTest::newRow("composite") << "composite_17" << "QLineEdit";
    QTest::newRow("execute") << "exec_18" << "ctrlText";
    QTest::newRow("sms") << "goto_19" << "ctrlObjGoto";
    QTest::newRow("caption") << "QLabel__2__3" << "QLabel";
}

void tst_AvDetailCard::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    CardFixture c;
    avDetail card(&c.f.host, c.linkForm({1}), c.orders);
    QWidget *control = card.findChild<QWidget *>(name);
    // Stops here when the name is missing; the next line would otherwise follow a null pointer.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString(control->metaObject()->className()), className);
    // Applies to whichever rows yield a line edit, so date, time, radio and choices are covered
    // along with plain strings.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        QVERIFY(line->isReadOnly());
    if (className == "ctrlObjGoto")
        QCOMPARE(control->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void tst_AvDetailCard::numberFramesAndWidths()
{
    CardFixture c;
    // Must be set before the card is built, because the widths are worked out from it: 80 + 31
    // gives 111 for both number and date lines.
    c.f.host.dateWidth = 80;
    // Tab 2 is included for Memo, whose control is checked further down.
    avDetail card(&c.f.host, c.linkForm({1, 2}), c.orders);
    auto *amount = card.findChild<QFrame *>("frameNumber_3");
    auto *suffix = amount->findChild<QLabel *>();
    QCOMPARE(suffix->text(), QString("kg"));
    // The frame has to fit the line and the suffix side by side, so its minimum is 111 plus the
    // width of "kg".
    QCOMPARE(amount->minimumWidth(), 80 + 31 + suffix->width());
    QCOMPARE(card.findChild<QLineEdit *>("line_3")->width(), 80 + 31);
    // The mask drops the vertical flags, which would otherwise make the comparison depend on more
    // than left, right or centre.
    QCOMPARE(card.findChild<QLineEdit *>("line_3")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // A calculated result of kind 2 is centred.
    QCOMPARE(card.findChild<QLineEdit *>("line_15")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    auto *date = card.findChild<QLineEdit *>("date_4");
    QCOMPARE(date->width(), 80 + 31);
    QCOMPARE(date->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(date->alignment(), Qt::AlignCenter);
    // A time as wide as the longest one needs in its own font, the cursor after it.
    auto *time = card.findChild<QLineEdit *>("time_5");
    QCOMPARE(time->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    for (const QString shown : {"00:00", "23:59", "18:48"})
        QVERIFY2(lineEditTextRoom(time, time->width()) >= time->fontMetrics().horizontalAdvance(shown) + 1,
                 qPrintable(shown));
    // Three lines of the program font plus 11 for the surroundings: with a font height of 20 that
    // is 71.
    QCOMPARE(card.findChild<QTextBrowser *>("text_14")->height(), 3 * c.f.host.programFontMetrics().height() + 11);
    QCOMPARE(card.findChild<QTextBrowser *>("text_21")->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // A field link to a narrow date: fixed width, centred.
    auto *since = card.findChild<QLineEdit *>("flink_20");
    QCOMPARE(since->width(), 80 + 31);
    QCOMPARE(since->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(card.findChild<QLineEdit *>("line_13")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(card.findChild<QWidget *>("exec_18")->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void tst_AvDetailCard::emailForm()
{
    CardFixture c;
    auto *form = static_cast<omFormEmailNotify *>(
        c.f.project.addForm(Enums::Form_EmailNotify, 300, QStringLiteral("Mail"), c.orders->id));
    form->tabs = {1, 3};
    // Goto targets work the same in e-mail forms, only the entry class differs. Field 23 has no
    // entry here at all and still falls back to a plain line.
    auto *entry = new omFormEmailObjField(9);
    entry->type = Enums::FT_Object;
    entry->gotoTarget = 40;
    form->fields << omFormEmailField::Ptr(entry);
    std::unique_ptr<avDetail> card(c.f.host.openDetail(form, c.orders));
    QVERIFY(card);
    QCOMPARE(card->formId, 300);
    QCOMPARE(titles(*card), (QStringList{"tab_Det1=Main", "tab_Det3=Photos"}));
    QCOMPARE(card->gotoFields, QList<int>{9});
    QCOMPARE(QString(card->findChild<QWidget *>("goto_9")->metaObject()->className()), QString("ctrlObjGoto"));
    QVERIFY(card->findChild<QLineEdit *>("line_23"));
}

void tst_AvDetailCard::requestSection()
{
    CardFixture c;
    std::unique_ptr<avDetail> card(c.f.host.openDetail(c.linkForm({1, 3, 4}), c.orders));
    // A column is the object id and the field id: 12||.1 is field 1 of Orders. A link adds the
    // linked object and the field to show, so 9 and 23 end in 40||.1, the client's name. The SMS
    // control, field 19, has no column of its own here. As a QMap is sorted by key, the field id
    // sets the order of the request.
    const QMap<int, QString> values{
        {1, "12||.1"}, {2, "12||.2"}, {3, "12||.3"}, {4, "12||.4"}, {5, "12||.5"},
        {9, "12||.9||,40||.1"}, {10, "12||.10"}, {11, "12||.11"}, {12, "12||.9||,40||.2"},
        {13, "12||.9||,40||.3"}, {14, "12||.14"}, {15, "12||.15"}, {16, "12||.16"}, {17, "12||.17"},
        {18, "12||.18"}, {20, "12||.9||,40||.4"}, {23, "12||.23||,40||.1"}, {26, "12||.26"}, {27, "12||.27"},
        {30, "12||.30"}, {31, "12||.31"}, {32, "12||.32"}};
    QCOMPARE(card->valueColumns, values);
    // The value column of a link brings the name, so the id of the linked record has to be asked
    // for separately.
    QCOMPARE(card->linkColumns, (QMap<int, QString>{{9, "12||.9"}, {23, "12||.23"}}));
    // The SMS text is on no tab of the card: it rides as its own column.
    QCOMPARE(card->smsTextColumns, (QList<QPair<int, QString>>{{22, "12||.22"}}));
    // The request lists value columns, then link columns, then SMS texts: 22 + 2 + 1 = 25 here.
    // The answer is matched by position, so this order must not change on one side alone. The
    // record id between the separators is empty until it is set.
    QCOMPARE(TestFormHost::detailSection(*card),
             QString("12||;D||;||;") + (QStringList(values.values()) + QStringList{"12||.9", "12||.23", "12||.22"}).join("||:"));
    card->setRecId(345);
    QVERIFY(TestFormHost::detailSection(*card).startsWith("12||;D||;345||;12||.1||:12||.2||:"));
}

void tst_AvDetailCard::loadFromEngine()
{
    CardFixture c;
    // Grouping and decimal signs come from the default locale; this one gives "1,234.50".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Dates are stored as Julian day numbers, and the same number serves the date field and the
    // calculated date.
    const qint64 march = QDate(2026, 3, 1).toJulianDay();
    QVERIFY(c.insertOrder(345, {"Ann's order", 1234.5, march, "0930", 1, "red", "#Red##Blue#", "a < b & c, www.example.org",
                                march, "2 months", "A-1", "echo hi", "Hello", 2, "", 0, "scan.pdf", "photo.png"}));
    std::unique_ptr<avDetail> card(c.f.host.openDetail(c.linkForm({1, 3, 4}), c.orders));
    c.f.host.loadDetail(*card, 345);
    // Put back before the comparisons, as a failing one leaves the function at once. The controls
    // already hold their formatted text.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(card->recId, 345);
    QCOMPARE(lineText(*card, "line_1"), QString("Ann's order"));
    QCOMPARE(lineText(*card, "line_3"), QString("1,234.50"));
    // Checked on its own because the next comparison would also hold if both sides were empty.
    QVERIFY(!lineText(*card, "date_4").isEmpty());
    QCOMPARE(lineText(*card, "date_4"), QDate(2026, 3, 1).toString(uiPrefs::dateFormat));
    QCOMPARE(lineText(*card, "time_5"), QString("09:30"));
    QCOMPARE(gotoText(*card, 9), QString("Ann"));
    // The plain link shows the name just as the goto link does; it lacks only the button.
    QCOMPARE(lineText(*card, "line_23"), QString("Bob"));
    QCOMPARE(lineText(*card, "radio_10"), QString("red"));
    QCOMPARE(lineText(*card, "combi_11"), QString("Red, Blue"));
    QCOMPARE(lineText(*card, "flink_12"), QString("Paris"));
    QCOMPARE(lineText(*card, "line_13"), QString("1,234.50"));
    auto *note = card->findChild<QTextBrowser *>("text_14");
    QVERIFY(note->toHtml().contains("href=\"http://www.example.org\""));
    // The less-than sign and the ampersand must come through as text, although the browser is
    // filled with HTML for the link.
    QCOMPARE(note->toPlainText().trimmed(), QString("a < b & c, www.example.org"));
    // Total is a calculated date: shown as a date in its centred frame.
    QCOMPARE(lineText(*card, "line_15"), QDate(2026, 3, 1).toString(uiPrefs::dateFormat));
    QCOMPARE(lineText(*card, "period_16"), QString("2 months"));
    QCOMPARE(lineText(*card, "composite_17"), QString("A-1"));
    QCOMPARE(card->findChild<ctrlText *>("exec_18")->findChild<QPlainTextEdit *>()->toPlainText(), QString("echo hi"));
    // The SMS text field is not on the card, yet its value reaches the SMS control.
    QCOMPARE(gotoText(*card, 19), QString("Hello"));
    // File values have no line on the card and are kept by field id.
    QCOMPARE(card->fileValues.value(31), QString("scan.pdf"));
    QCOMPARE(card->fileValues.value(32), QString("photo.png"));
    QCOMPARE(card->linkedRecordIds.value(9), 1);
    QCOMPARE(card->linkedRecordIds.value(23), 2);
}

void tst_AvDetailCard::valuesAsShown_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no date") << 4 << "date_4" << "0" << "";
    QTest::newRow("empty date") << 4 << "date_4" << "" << "";
    QTest::newRow("no day number") << 4 << "date_4" << "soon" << "";
    QTest::newRow("day number") << 4 << "date_4" << QString::number(QDate(2026, 12, 16).toJulianDay())
                                << QDate(2026, 12, 16).toString(uiPrefs::dateFormat);
    // Three digits are not read as 9:30; a time needs all four, as in the next row.
    QTest::newRow("short time") << 5 << "time_5" << "930" << "";
    QTest::newRow("time") << 5 << "time_5" << "0930" << "09:30";
    QTest::newRow("choices") << 11 << "combi_11" << "#Red##Blue#" << "Red, Blue";
    // The hash signs separate entries only for choices. A radio value is shown just as it is
    // stored.
    QTest::newRow("radio as stored") << 10 << "radio_10" << "#a#" << "#a#";
    // A zero is a value and appears with the field's two decimals, whereas a zero date means none.
    QTest::newRow("zero shown") << 3 << "line_3" << "0" << "0.00";
}

void tst_AvDetailCard::valuesAsShown()
{
    QFETCH(int, fieldId);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    CardFixture c;
    avDetail card(&c.f.host, c.linkForm({1}), c.orders);
    QStringList parts;
    for (int i = 0; i < card.requestColumns().size(); ++i)
        parts << "";
    // Value columns open the request in key order, so a field's place among the keys is its place
    // in the answer: date field 4 follows 1, 2 and 3 and gets index 3. The other parts stay empty
    // but must be there for the count to match.
    parts[card.valueColumns.keys().indexOf(fieldId)] = value;
    card.loadRecord(parts.join("||,").toUtf8());
    QCOMPARE(lineText(card, name), shown);
}

void tst_AvDetailCard::wrongAnswerClears_data()
{
    QTest::addColumn<int>("extra");
    QTest::newRow("one too few") << -1;
    QTest::newRow("one too many") << 1;
    // A 0 does not mean the right number of parts here; the test sends an empty answer for it.
    QTest::newRow("empty") << 0;
}

void tst_AvDetailCard::wrongAnswerClears()
{
    QFETCH(int, extra);
    CardFixture c;
    avDetail card(&c.f.host, c.linkForm({1, 3, 4}), c.orders);
    // Fills the card first and proves that values arrived, so that the empty controls at the end
    // are the result of clearing.
    card.loadRecord(filled(card, "7"));
    QCOMPARE(lineText(card, "line_1"), QString("7"));
    QCOMPARE(gotoText(card, 19), QString("7"));
    QCOMPARE(card.fileValues.value(31), QString("7"));
    QStringList parts;
    // With 25 requested columns this makes 24 or 26 parts. An answer that is off by one cannot be
    // matched to fields, so nothing of it may be shown and the old record must go as well.
    for (int i = 0; i < card.requestColumns().size() + extra; ++i)
        parts << "v";
    card.loadRecord(extra == 0 ? QByteArray() : parts.join("||,").toUtf8());
    for (const QString &name : {"line_1", "line_3", "date_4", "time_5", "radio_10", "combi_11", "flink_12", "line_23",
                                "period_16", "composite_17"})
        QVERIFY2(lineText(card, name).isEmpty(), qPrintable(name));
    QVERIFY(card.findChild<QTextBrowser *>("text_14")->toPlainText().isEmpty());
    QVERIFY(card.findChild<ctrlText *>("exec_18")->findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
    QVERIFY(gotoText(card, 9).isEmpty());
    QVERIFY(gotoText(card, 19).isEmpty());
    QVERIFY(card.fileValues.isEmpty());
    // Were the old ids kept, a goto button could still lead to the record shown before.
    QVERIFY(card.linkedRecordIds.isEmpty());
}

void tst_AvDetailCard::gotoEmitsTheLinkedRecord()
{
    CardFixture c;
    // Link 9 holds 2 and link 23 holds 1, so the signal shows which of the two links was followed.
    QVERIFY(c.insertOrder(345, {"o", 0, 0, "", 2, "", "", "", 0, "", "", "", "", 1, "", "", "", ""}));
    std::unique_ptr<avDetail> card(c.f.host.openDetail(c.linkForm({1}), c.orders));
    c.f.host.loadDetail(*card, 345);
    // Attached after loading, so the count covers the click alone.
    QSignalSpy gotos(card.get(), &avDetail::Goto);
    auto *button = card->findChild<QWidget *>("goto_9")->findChild<QPushButton *>("goto_Obj");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(gotos.count(), 1);
    // The arguments are the target object and the record, here Bob in Clients. takeFirst also
    // empties the spy for the second click.
    QCOMPARE(gotos.takeFirst(), (QVariantList{40, 2}));

    // The linked record's id is no number.
    QStringList parts = QString::fromUtf8(filled(*card, "v")).split("||,");
    // The first place after the value columns is the first link column, which belongs to field 9,
    // as 9 sorts before 23.
    parts[card->valueColumns.size()] = "x";
    card->loadRecord(parts.join("||,").toUtf8());
    QCOMPARE(card->linkedRecordIds.value(9), -1);
    QTest::mouseClick(button, Qt::LeftButton);
    // The button still emits for an id that is no number; whoever receives the signal has to be
    // ready for -1.
    QCOMPARE(gotos.takeFirst(), (QVariantList{40, -1}));
}

// A file value naming a program goes to the desktop only after the card's
// host asked.
void tst_AvDetailCard::fileLinkOfAProgramAsksTheHost()
{
    CardFixture c;
    omObject *docs = c.f.project.addObject(50, QStringLiteral("Docs"));
    // Subtype 9 gives a goto control for a file path.
    CardFixture::string(detailCardKit::addField(c.f.project, docs, Enums::FT_String, 1, "Path"))->subtype = 9;
    // Removes the folder with its contents at the end of the test, so it has to live through both
    // clicks.
    QTemporaryDir folder;
    const QString program = folder.filePath("tool.jar");
    QVERIFY(writeFile(program, "PK"));
    std::unique_ptr<avDetail> card(c.f.host.openDetail(c.linkForm({1}, docs), docs));
    auto *link = card->findChild<ctrlObjGoto *>("goto_1");
    QVERIFY(link);
    // The path goes straight into the line, so no record has to be stored and loaded.
    link->ui->lineEdit->setText(program);
    UrlRecorder recorder;
    // The first click is refused: the question is counted and no address is passed on.
    c.f.host.questionAnswer = false;
    QTest::mouseClick(link->findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(c.f.host.questionsAsked, 1);
    QVERIFY(recorder.urls.isEmpty());
    // After a yes the same click passes on the path as a local file URL, and exactly once, since
    // the refused click left nothing behind.
    c.f.host.questionAnswer = true;
    QTest::mouseClick(link->findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(program)});
}

// The macro supplies main with an application object, which widgets need before they can be
// created.
QTEST_MAIN(tst_AvDetailCard)
#include "tst_avdetailcard.moc"
