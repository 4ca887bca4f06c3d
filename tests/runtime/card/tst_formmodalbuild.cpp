// Card building: pages, rows and one editor per field, and the values written
// into the editors and read back.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "data/transfer/exporthelper.h"
#include "core/str.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "designer/structure/structurelookups.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "runtime/controls/ctrldatestring.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/controls/ctrltime.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/temphome.h"
#include "widgets/doublespinbox.h"
#include "widgets/escapekeyeater.h"
#include "widgets/scrollplaintextedit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QValidator>
#include <QSet>
#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// These ids are arbitrary but fixed: the project, the host's form map and several expected values
// in the tests use them, such as the 12 in the distinct request of field 5 and in the log line of
// the last test. The enum is unscoped so that the names pass as plain int ids.
enum { Clients = 12, Towns = 40, Parents = 41, LinkForm = 30 };

// The cast is unchecked, so the class named must fit the type number the field was added with:
// as<omNumberField> goes with type 2, as<omCalcField> with type 24. A mismatch compiles and then
// writes into memory of another layout.
template <class T> T *as(omField *field)
{
    return static_cast<T *>(field);
}

// A card that counts the change propagations its value writes start.
class countingCard : public formModal
{
public:
    using formModal::formModal;
    // The base version is not called, so a propagation ends here: it is recorded, and no dependent
    // field is recalculated by it. That keeps the recorded list down to the changes the card's own
    // writes start.
    bool handleFieldChanging(int fid, int fType, QList<int> processedFields) override
    {
        Q_UNUSED(processedFields)
        changes << qMakePair(fid, fType);
        return false;
    }
    // Pairs of field id and field type in the order the changes came; {16, 10} is the object link
    // field 16. Tests clear it after opening, before the write they measure.
    QList<QPair<int, int>> changes;
};

// The project "Shop": "Clients" (12) holds every field kind on the tabs 1 to 3
// (and one field on tab 4, which the cards leave out); "Towns" (40) is the
// object its links point to, "Parents" (41) the parent of its records.
struct Shop
{
    // Objects come first because the build functions add fields to them. The host receives
    // addresses of members and a lambda holding this, so a Shop must stay where it was built, and
    // a card, which is given the host's address, has to be deleted before its Shop goes.
    Shop()
    {
        clients = project.addObject(Clients, QStringLiteral("Clients"));
        towns = project.addObject(Towns, QStringLiteral("Towns"));
        project.addObject(Parents, QStringLiteral("Parents"));
        buildTowns();
        buildTab1();
        buildTab2();
        buildTab3();
        auto *form = static_cast<omFormLink *>(project.addForm(1, LinkForm, QStringLiteral("Links"), Clients));
        // The total carries the number 27, the id of a number field on tab 2. That match is what
        // makes field 27 a child total when a card opens with this form: readOnlyRules expects it
        // read-only, together with calculated field 19, whose formula is [F27]*2.
        auto *total = new omFormLinkNumberField(27);
        total->childObjId = Towns;
        total->childFieldId = 1;
        form->fields.append(omFormLinkField::Ptr(total));
        project.registerIn(host);
        host.forms.insert(LinkForm, form);
        host.project = project.name;
        host.escapeEater = &eater;
        host.window = &mainWidget;
        // The lookup goes through the host's path function, which lets a test replace it, as the
        // test of slow building does with a version that sleeps.
        host.path = [this](omObject *obj, omField *field) { return lookups.fieldByPath(obj, field); };
        // One project image: the first radio item's picture.
        const QString images = QDir(project.folder()).filePath(QStringLiteral("_resource"));
        QDir().mkpath(images);
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The file is named after the variant "Red" of radio field 13. No picture exists for
        // "Green" or "Blue", so a test can tell a button with an icon from one without.
        red.save(QDir(images).filePath(QStringLiteral("Red.png")));
    }

    // Adds a field to Clients and returns it for further settings. Without a name the fixture's
    // own naming applies, which the tests expect to be F and the id, such as F60. The tab decides
    // whether a card shows the field, as open() asks for tabs 1 to 3.
    omField *add(int type, int id, int tab = 1, const QString &name = QString())
    {
        omField *field = project.addField(clients, type, id, name);
        field->tab = tab;
        return field;
    }

    // The six fields have the ids 1 to 6 because buildTab2 links to them by counting: Clients
    // field 39 + n shows Towns field n. Changing the type or id of one changes the editor expected
    // for its link, for example field 43 for the date with id 4.
    void buildTowns()
    {
        auto *population = as<omNumberField>(project.addField(towns, 2, 1));
        // Three decimals here and none set on the link, so that a link editor showing three
        // decimals proves that it took them from the field it shows.
        population->decimals = 3;
        population->suffix = QStringLiteral("p");
        as<omCalcField>(project.addField(towns, 24, 2))->resultKind = 1;
        as<omTextField>(project.addField(towns, 4, 3))->lineCount = 2;
        project.addField(towns, 3, 4);
        project.addField(towns, 1, 5);
        as<omRadioField>(project.addField(towns, 8, 6))->variants = QStringList{"x", "y"};
    }

    // One field for nearly each type and variant, with the ids that editorNames_data lists.
    // Settings such as subtype and view choose among the editors of one type: a date with view 0
    // gets the calendar editor, one with view 1 the typed one.
    void buildTab1()
    {
        auto *name = as<omStringField>(add(1, 5));
        // Field 5 is the one string with autofit and unique set. The tests count on that: one
        // distinct request, one unique id, and field 61 as the plain string to compare with.
        name->autofit = true;
        name->unique = true;
        name->tip = QStringLiteral("who");
        as<omStringField>(add(1, 6))->subtype = 5;
        as<omStringField>(add(1, 7))->subtype = 9;
        auto *weight = as<omNumberField>(add(2, 8));
        weight->decimals = 2;
        weight->suffix = QStringLiteral("kg");
        as<omDateField>(add(3, 9))->view = 0;
        as<omDateField>(add(3, 10))->view = 1;
        as<omTextField>(add(4, 11))->lineCount = 3;
        add(5, 12);
        auto *colour = as<omRadioField>(add(8, 13));
        colour->variants = QStringList{"Red", "Green", "Blue"};
        // The initial value is the second variant on purpose. A button checked merely because it
        // comes first would be "Red", so "Green" shows that the value was applied.
        colour->initialValue = QStringLiteral("Green");
        auto *size = as<omRadioField>(add(8, 14));
        size->variants = QStringList{"S", "M"};
        size->view = 1;
        add(9, 15);
        as<omObjLinkField>(add(10, 16))->linkedObjectId = Towns;
        as<omCombiField>(add(21, 17))->variants = QStringList{"a", "b", "c"};
        add(22, 18);
        auto *sum = as<omCalcField>(add(24, 19));
        // The result kind decides the editor: 1 gives the number frame, 2 the date control, and
        // field 35 on tab 2 with kind 5 gets none.
        sum->resultKind = 1;
        sum->decimals = 0;
        // The formula reads field 27, which the link form totals. This reference is what puts
        // field 19 among the calculated fields that depend on totals.
        sum->formula = QStringLiteral("[F27]*2");
        as<omCalcField>(add(24, 20))->resultKind = 2;
        add(25, 21);
        as<omLabelField>(add(20, 22, 1, QStringLiteral("Note")))->color = QStringLiteral("#ff0000");
        // These types get no editor and no row. Their ids are 50 plus the type, so type 23 becomes
        // field 73; noEditorWithoutARow_data repeats the same sum and has to change along with it.
        for (int type : {23, 27, 29, 30, 31})
            add(type, 50 + type);
    }

    // Holds the time variants, strings with a special editor, the field links and the layout
    // cases. Field 12 on tab 1 leaves its time view unset, so views 1 to 3 here complete the four
    // time editors.
    void buildTab2()
    {
        as<omTimeField>(add(5, 24, 2))->view = 1;
        as<omTimeField>(add(5, 25, 2))->view = 2;
        auto *list = as<omTimeField>(add(5, 26, 2));
        list->view = 3;
        list->timeList = QStringList{"09:00", "10:00"};
        add(2, 27, 2);
        // The two initial kinds differ in what the user may do: kind 1 makes the number read-only,
        // kind 2 leaves it editable. readOnlyRules compares fields 28 and 29 for this.
        as<omNumberField>(add(2, 28, 2))->initialKind = 1;
        as<omNumberField>(add(2, 29, 2))->initialKind = 2;
        as<omStringField>(add(1, 32, 2))->subtype = 6;
        as<omStringField>(add(1, 33, 2))->mask = QStringLiteral("999");
        as<omStringField>(add(1, 34, 2))->regex = QStringLiteral("[a-z]+");
        // Every link goes through object link 16, which points to Towns, and shows one of its
        // fields. Target 1 becomes field 40 and shows the number, target 6 becomes field 45 and
        // shows the radio field.
        for (int target = 1; target <= 6; ++target) {
            auto *link = as<omFieldLinkField>(add(26, 39 + target, 2));
            link->linkFieldId = 16;
            link->shownFieldId = target;
        }
        auto *broken = as<omFieldLinkField>(add(26, 46, 2));
        // Clients has no field 99, so this link cannot be resolved. It gets no editor, yet the
        // card still lists it among the fields cleared with their link.
        broken->linkFieldId = 99;
        as<omCalcField>(add(24, 35, 2))->resultKind = 5;
        // The text of a label makes it a separator: "---" gives the thin one, "===" the bold one.
        add(20, 47, 2, QStringLiteral("---"));
        add(20, 48, 2, QStringLiteral("==="));
        // A line count of 0 asks for an automatic height. Such a text expands, and its page ends
        // with a spacer that does not compete with it for the room.
        as<omTextField>(add(4, 36, 2))->lineCount = 0;
        add(1, 37, 2);
        // Field 38 has to follow directly after field 37, since it joins the row of the field
        // before it.
        add(1, 38, 2)->sameLine = true;
    }

    // Collects the fields that get no row or no editor for different reasons: a hidden field,
    // links to the parent, to the own object and to a missing object, and fields on a tab that is
    // not opened. Field 61 is the ordinary one among them.
    void buildTab3()
    {
        add(1, 60, 3)->display = 3;
        add(1, 61, 3);
        auto *parent = as<omObjLinkField>(add(10, 63, 3));
        // open() sets a record of Parents as the parent, so this link repeats what the card knows
        // already. It gets no row, but counts as changed from the start.
        parent->linkedObjectId = Parents;
        parent->inLink = true;
        auto *self = as<omObjLinkField>(add(10, 64, 3));
        // A link from Clients back to Clients. It appears when Init is told to show self links and
        // is left out otherwise.
        self->linkedObjectId = Clients;
        self->inLink = true;
        // 77 is an object id here, and the project has no such object. It has nothing to do with
        // field 77, which buildTab1 adds.
        as<omObjLinkField>(add(10, 65, 3))->linkedObjectId = 77;
        add(1, 62, 4);
        add(26, 66, 4);
        as<omFieldLinkField>(clients->field(66))->linkFieldId = 16;
        as<omFieldLinkField>(clients->field(66))->shownFieldId = 5;
    }

    // A card built and initialised as the main window does it for a record
    // opened from a form view.
    template <class Card = formModal>
    Card *open(int recId = -1, bool copy = false, bool showSelfLinks = false, int formId = LinkForm)
    {
        // The caller owns the card and deletes it, mostly through a unique_ptr declared after the
        // Shop, so that the card goes first. Passing -1 as the form id opens the card without the
        // link form and so without totals.
        auto *card = new Card(&host, formId, Clients, {1, 2, 3}, 1, false, false, false);
        // The parent record is set before Init. changedFromTheStart expects field 63, the link to
        // that parent, among the changed fields as soon as Init is done.
        card->setParentRecord(Parents, 3);
        card->Init(recId, copy, showSelfLinks, true, {});
        return card;
    }

    // Members are built in the order they stand here and destroyed in reverse. The temporary home
    // therefore exists before the project writes its files, and outlives it.
    TempHome home;
    usefulFunctions functions;
    FixtureProject project{QStringLiteral("Shop")};
    // Has to stay below the project, because it is built from the project's structure.
    structureLookups lookups{project.structure};
    FakeHost host;
    escapeKeyEater eater;
    omObject *clients = nullptr;
    omObject *towns = nullptr;
    QWidget mainWidget;
};

// Searches all levels below the card by object name and returns null when nothing fits. The type
// counts too: asking for a QLineEdit does not find a frame of the same name. Most callers use the
// result at once, so a wrong name ends the test with a crash, not a message.
template <class T = QWidget> T *editor(QWidget *card, const QString &name)
{
    return card->findChild<T *>(name);
}

// Null means that the field has no row on the card, which several tests use as proof. The
// container holds the caption and the editor, and its parent is the row it may share with other
// fields.
QWidget *container(QWidget *card, int fid)
{
    return card->findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(fid));
}

// Dates are stored as Julian day numbers written as text; 01.01.2020 is "2458850".
QString todayNumber()
{
    return QString::number(QDate::currentDate().toJulianDay());
}
} // namespace

// Each test builds its own Shop and card, so no project data passes from one test to the next. A
// test with a _data partner runs once per row of that table. The tests work below the public
// surface: they read the card's maps and find its widgets by object name, so renaming a widget
// breaks them.
class tst_FormModalBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorNames_data();
    void editorNames();
    void noEditorWithoutARow_data();
    void noEditorWithoutARow();
    void stringEditorKeys();
    void numberEditorTakesItsDecimals();
    void textEditorHeights();
    void radioEditors();
    void readOnlyEditors();
    void fieldLinkEditors();
    void dateWideEditorsTakeTheHostsDateWidth();
    void editorsStartInOneColumn();
    void labelWidgets();
    void pagesAndRows();
    void readOnlyRules();
    void hiddenFieldsAndRowlessLinks();
    void selfLinksOnlyWhenAsked();
    void changedFromTheStart();
    void focus_data();
    void focus();
    void values_data();
    void values();
    void todayIsStoredAsItsDayNumber();
    void linkRecordIds();
    void radioFramePropagatesOnce();
    void calcFrame_data();
    void calcFrame();
    void calcDateRaisesLoadingOnlyForTheSameText();
    void periodWithNotify();
    void linkLabel_data();
    void linkLabel();
    void reader();
    void heldValuesFormatted();
    void copyModeKeepsNoRecord();
    void exportColumnsLeavePasswordsOut();
    void slowBuildingIsLoggedOnlyWithDebugLogging();
};

// Runs once before the tests. The resources have to be present before a card is built, and the
// registration lets values of this enum travel as arguments of queued signals.
void tst_FormModalBuild::initTestCase()
{
    vekoInitResources();
    qRegisterMetaType<Enums::RCode>();
}

// The name is a prefix for the kind of editor and the field id. Two fields of one type can differ
// in the prefix: strings 5 and 6 give edit_5 and ctrlDirSet_6.
void tst_FormModalBuild::editorNames_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<QString>("name");
    QTest::newRow("string") << 5 << "edit_5";
    QTest::newRow("folder") << 6 << "ctrlDirSet_6";
    QTest::newRow("file path") << 7 << "ctrlFileSet_7";
    QTest::newRow("number") << 8 << "frameNumber_8";
    QTest::newRow("calendar date") << 9 << "ctrlDateCalendar_9";
    QTest::newRow("string date") << 10 << "ctrlDateString_10";
    QTest::newRow("text") << 11 << "text_11";
    QTest::newRow("time value") << 12 << "ctrlTimeValue_12";
    QTest::newRow("time string") << 24 << "ctrlTimeString_24";
    QTest::newRow("time interval") << 25 << "ctrlTimeInterval_25";
    QTest::newRow("time list") << 26 << "ctrlTimeList_26";
    QTest::newRow("radio buttons") << 13 << "frameRadio_13";
    QTest::newRow("radio combo") << 14 << "comboRadio_14";
    QTest::newRow("composite") << 15 << "composite_15";
    QTest::newRow("object link") << 16 << "ctrlObjSet_16";
    QTest::newRow("multiple choice") << 17 << "ctrlCombi_17";
    QTest::newRow("file") << 18 << "ctrlFile_18";
    QTest::newRow("calc number") << 19 << "frameCalc_19";
    QTest::newRow("calc date") << 20 << "calcDateCtrl_20";
    QTest::newRow("period") << 21 << "calcPeriod_21";
    // A field link takes its editor from the field it shows, under its own id. Number, calculated
    // and text fields keep their usual form, while a date, a string or a radio field becomes a
    // plain line edit.
    QTest::newRow("link to number") << 40 << "frameNumber_40";
    QTest::newRow("link to calculated") << 41 << "frameCalc_41";
    QTest::newRow("link to text") << 42 << "text_42";
    QTest::newRow("link to date") << 43 << "edit_43";
    QTest::newRow("link to string") << 44 << "edit_44";
    QTest::newRow("link to radio") << 45 << "edit_45";
    QTest::newRow("label") << 22 << "ll_22";
    // Separators carry no id in their names. The test can still tell them apart because it
    // searches inside the container of the field.
    QTest::newRow("thin separator") << 47 << "sep";
    QTest::newRow("bold separator") << 48 << "sep_bold";
}

// Each field's container holds its caption and the editor of its kind, which
// the card keeps under the field id.
void tst_FormModalBuild::editorNames()
{
    QFETCH(int, fid);
    QFETCH(QString, name);
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QWidget *box = container(card.get(), fid);
    QVERIFY(box);
    QWidget *ctrl = box->findChild<QWidget *>(name);
    QVERIFY2(ctrl, qPrintable(name));
    // A label is its own caption, so it has no caption widget. The checks on the controls map and
    // the caption do not apply to it; instead it has to be known among the card's field variables.
    if (shop.clients->field(fid)->type == Enums::FT_Label) {
        QVERIFY(!box->findChild<QLabel *>(QStringLiteral("QLabel__20__%1").arg(fid)));
        QVERIFY(card->cardFieldVariables.contains(fid));
        return;
    }
    QCOMPARE(card->controls.value(fid), ctrl);
    auto *caption = box->findChild<QLabel *>(QStringLiteral("QLabel__%1__%2").arg(shop.clients->field(fid)->type).arg(fid));
    QVERIFY(caption);
    QCOMPARE(caption->text(), shop.clients->field(fid)->name);
    // The page finds the editor, never the caption.
    QCOMPARE(card->pages.value(shop.clients->field(fid)->tab)->findControl(QString::number(fid)), ctrl);
}

void tst_FormModalBuild::noEditorWithoutARow_data()
{
    QTest::addColumn<int>("fid");
    // The ids follow the sum used in buildTab1, so type 31 is field 81.
    for (int type : {23, 27, 29, 30, 31})
        QTest::newRow(qPrintable(QString::number(type))) << 50 + type;
    QTest::newRow("calculated of another kind") << 35;
    QTest::newRow("unresolved field link") << 46;
    QTest::newRow("link to a missing object") << 65;
}

void tst_FormModalBuild::noEditorWithoutARow()
{
    QFETCH(int, fid);
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QVERIFY(!card->controls.contains(fid));
    QVERIFY(!container(card.get(), fid));
    // Checks more than the missing container: no widget anywhere on the card may have a name whose
    // key is this field's id, or a search by id would find a leftover widget.
    for (QWidget *widget : card->findChildren<QWidget *>())
        QVERIFY2(formModalPage::nameKey(widget->objectName()) != QString::number(fid), qPrintable(widget->objectName()));
}

void tst_FormModalBuild::stringEditorKeys()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *name = editor<QLineEdit>(card.get(), "edit_5");
    QCOMPARE(name->placeholderText(), QString("who"));
    QCOMPARE(name->toolTip(), QString("who"));
    QVERIFY(!name->isReadOnly());
    QCOMPARE(card->distinctRequests.value(5), QString("12||;t12||;6||;5||:12"));
    QCOMPARE(card->distinctRequests.size(), 1);
    QCOMPARE(card->uniqueFids, QList<int>{5});
    QCOMPARE(editor<QLineEdit>(card.get(), "edit_32")->echoMode(), QLineEdit::Password);
    // QLineEdit returns the mask with a semicolon and the blank character appended, so only its
    // beginning can be compared.
    QVERIFY(editor<QLineEdit>(card.get(), "edit_33")->inputMask().startsWith("999"));
    const QValidator *check = editor<QLineEdit>(card.get(), "edit_34")->validator();
    QVERIFY(check);
    QString text = "abc";
    int pos = 0;
    // "abc" matches [a-z]+ completely. "Abc" is Invalid, not Intermediate, because no further
    // typing can turn a leading capital into a match. The validator takes text and position by
    // reference, hence the two variables.
    QCOMPARE(check->validate(text, pos), QValidator::Acceptable);
    text = "Abc";
    QCOMPARE(check->validate(text, pos), QValidator::Invalid);
}

// The spin box takes the field's decimals, not a fixed two.
void tst_FormModalBuild::numberEditorTakesItsDecimals()
{
    Shop shop;
    // Changed before the card opens, since the spin box gets its decimals when it is built. Field
    // 29 with three decimals beside field 8 with two rules out a fixed number.
    as<omNumberField>(shop.clients->field(29))->decimals = 3;
    std::unique_ptr<formModal> card(shop.open());
    QWidget *frame = editor(card.get(), "frameNumber_8");
    auto *spin = frame->findChild<DoubleSpinBox *>("dspin_8");
    QVERIFY(spin);
    QCOMPARE(spin->decimals(), 2);
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(spin->accessibleName(), QString("number"));
    // A double spin box starts with the range 0 to 99.99 and would cut stored values down to it,
    // so the card has to widen the range to almost that of a double.
    QVERIFY(spin->minimum() < -1e300 && spin->maximum() > 1e300);
    auto *suffix = frame->findChild<QLabel *>();
    QVERIFY(suffix);
    QCOMPARE(suffix->text(), QString("kg"));
    // Typing stops at the field's decimals.
    const auto typed = [](DoubleSpinBox *box) {
        // The keys go to the inner line edit one by one and pass the spin box's validator, which
        // setting a value would not test. With two decimals the 4 and the 5 are refused, which
        // leaves "1.23": the input is cut off, not rounded.
        QLineEdit *line = box->findChild<QLineEdit *>();
        line->clear();
        QTest::keyClicks(line, "1.2345");
        return line->text();
    };
    QCOMPARE(typed(spin), QString("1.23"));
    auto *three = editor(card.get(), "frameNumber_29")->findChild<DoubleSpinBox *>("dspin_29");
    QCOMPARE(three->decimals(), 3);
    QCOMPARE(typed(three), QString("1.234"));
}

void tst_FormModalBuild::textEditorHeights()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *fixed = editor<scrollPlainTextEdit>(card.get(), "text_11");
    QCOMPARE(fixed->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Three lines as set on field 11, plus 11 pixels. With a font height of 16 that makes 59.
    // Minimum and maximum are both set to it, so the layout cannot stretch the editor.
    const int expected = shop.host.programFontMetrics().height() * 3 + 11;
    QCOMPARE(fixed->minimumHeight(), expected);
    QCOMPARE(fixed->maximumHeight(), expected);
    auto *automatic = editor<scrollPlainTextEdit>(card.get(), "text_36");
    QCOMPARE(automatic->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(automatic->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QVERIFY(card->hasAutoHeightRow);
}

void tst_FormModalBuild::radioEditors()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    // All buttons of the field share the object name radio_13, so they are fetched as children of
    // the frame. The accessible name gives the position of each in the group.
    const QList<QRadioButton *> buttons = editor(card.get(), "frameRadio_13")->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 3);
    QStringList names, texts;
    for (QRadioButton *button : buttons) {
        names << button->accessibleName();
        texts << button->text();
        QCOMPARE(button->objectName(), QString("radio_13"));
    }
    QCOMPARE(names, (QStringList{"first", "mid", "last"}));
    QCOMPARE(texts, (QStringList{"Red", "Green", "Blue"}));
    QVERIFY(!buttons.at(0)->icon().isNull());
    QVERIFY(buttons.at(1)->icon().isNull());
    QVERIFY(buttons.at(1)->isChecked());
    // The initial value has to arrive in two places: the variables, keyed by the field's name, and
    // the record values, keyed by its id.
    QCOMPARE(card->variables.value("F13"), QString("Green"));
    QCOMPARE(card->recordValues.value(13), QString("Green"));

    auto *combo = editor<QComboBox>(card.get(), "comboRadio_14");
    QCOMPARE(combo->count(), 2);
    // Field 14 has no initial value, so the combo box shows its first variant. What it shows is
    // also its value, so the variable is filled as well.
    QCOMPARE(combo->currentText(), QString("S"));
    QCOMPARE(combo->accessibleName(), QString("combo"));
    QCOMPARE(combo->maxVisibleItems(), 50);
    QCOMPARE(card->variables.value("F14"), QString("S"));
}

void tst_FormModalBuild::readOnlyEditors()
{
    Shop shop;
    // The setting is read while the editors are built. Changing it later does nothing to an open
    // card, which is why the second half of the test opens another one.
    shop.host.files = false;
    std::unique_ptr<formModal> card(shop.open());
    QVERIFY(editor<QLineEdit>(card.get(), "composite_15")->isReadOnly());
    QVERIFY(editor<QLineEdit>(card.get(), "calcPeriod_21")->isReadOnly());
    QVERIFY(editor(card.get(), "ctrlObjSet_16")->isEnabled());
    // Builds a further editor for field 16 directly. The one on the card is enabled, so the second
    // argument alone makes this one disabled.
    QWidget *readOnlyLink = card->createEditor(shop.clients->field(16), true);
    QVERIFY(!readOnlyLink->isEnabled());
    // Without reachable files the file editor offers no adding.
    auto *file = editor<ctrlFile>(card.get(), "ctrlFile_18");
    // The card is never shown here, so isVisible() would be false in either case. isHidden() tells
    // whether the button itself was hidden.
    QVERIFY(file->findChild<QPushButton *>("obj_Add")->isHidden());
    shop.host.files = true;
    std::unique_ptr<formModal> other(shop.open());
    QVERIFY(!editor<ctrlFile>(other.get(), "ctrlFile_18")->findChild<QPushButton *>("obj_Add")->isHidden());
    QCOMPARE(other->fileControls.value(18), editor<ctrlFile>(other.get(), "ctrlFile_18"));
    QCOMPARE(other->linkControls.value(16), editor<ctrlObjSet>(other.get(), "ctrlObjSet_16"));
}

void tst_FormModalBuild::fieldLinkEditors()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *spin = editor<DoubleSpinBox>(card.get(), "dspin_40");
    QVERIFY(spin->isReadOnly());
    // The three decimals belong to Towns field 1. The link field sets none itself.
    QCOMPARE(spin->decimals(), 3);
    QVERIFY(editor(card.get(), "frameCalc_41")->findChild<QLineEdit *>("lineCalcNum_41"));
    QVERIFY(editor<scrollPlainTextEdit>(card.get(), "text_42")->isReadOnly());
    QCOMPARE(editor<scrollPlainTextEdit>(card.get(), "text_42")->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    auto *date = editor<QLineEdit>(card.get(), "edit_43");
    QVERIFY(date->isReadOnly());
    QCOMPARE(date->alignment(), Qt::AlignCenter);
    // Equal minimum and maximum mean a fixed width; the check that follows rules out that both are
    // simply 0.
    QCOMPARE(date->minimumWidth(), date->maximumWidth());
    QVERIFY(date->minimumWidth() > 0);
    QVERIFY(editor<QLineEdit>(card.get(), "edit_44")->isReadOnly());
    // Holds every field link on the open tabs, including the unresolved field 46. Field 66 is
    // missing because its tab is not opened.
    QCOMPARE(card->clearedWithLink, (QList<int>{40, 41, 42, 43, 44, 45, 46}));
}

// Number, calculated, period and date-link editors are as wide as the main
// window's date editor, with its button room.
void tst_FormModalBuild::dateWideEditorsTakeTheHostsDateWidth()
{
    Shop shop;
    // A width of the test's own choosing, set before the card is built, so that matching widths
    // must come from the host and not from a default.
    shop.host.dateWidth = 90;
    const int wide = shop.host.dateEditWidth(true);
    std::unique_ptr<formModal> card(shop.open());
    QCOMPARE(editor(card.get(), "dspin_8")->maximumWidth(), wide);
    QCOMPARE(editor(card.get(), "dspin_8")->minimumWidth(), wide);
    QCOMPARE(editor(card.get(), "lineCalcNum_19")->maximumWidth(), wide);
    QCOMPARE(editor(card.get(), "calcPeriod_21")->minimumWidth(), wide);
    QCOMPARE(editor(card.get(), "edit_43")->maximumWidth(), wide);
    auto *calendar = editor(card.get(), "ctrlDateCalendar_9")->findChild<QWidget *>("dateEdit");
    QVERIFY(calendar);
    QCOMPARE(calendar->maximumWidth(), wide);
    auto *typed = editor(card.get(), "ctrlDateString_10")->findChild<QLineEdit *>("editDate");
    // The typed date has no calendar button, so its width is the one without the button room.
    QCOMPARE(typed->maximumWidth(), shop.host.dateEditWidth(false));
}

void tst_FormModalBuild::editorsStartInOneColumn()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    card->resize(1000, 700);
    card->show();
    // Layouts give their widgets final positions when the window is shown, so the coordinates mean
    // nothing before this wait.
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QWidget *page = card->pages.value(1);
    QVERIFY(page);
    // Line, number, calendar date, typed date and link: each the second item
    // of its field's box, after the caption.
    QStringList starts;
    QSet<int> lefts;
    for (int fid : {5, 8, 9, 10, 16}) {
        QWidget *box = container(card.get(), fid);
        QVERIFY(box && box->layout() && box->layout()->count() >= 2);
        QWidget *shown = box->layout()->itemAt(1)->widget();
        QVERIFY(shown && shown->isVisible());
        // What the user sees of a composed editor: its first part.
        if (shown->layout() && shown->layout()->count() > 0 && shown->layout()->itemAt(0)->widget())
            shown = shown->layout()->itemAt(0)->widget();
        // Positions are relative to the parent widget, and these editors have different parents.
        // Mapping them to the page makes them comparable.
        const int left = shown->mapTo(page, QPoint(0, 0)).x();
        starts << QStringLiteral("%1 %2").arg(shown->objectName()).arg(left);
        lefts.insert(left);
    }
    // One element in the set means that all five fields start at the same x. The collected names
    // and positions serve the failure message, which then shows which editor is out of line.
    QVERIFY2(lefts.size() == 1, qPrintable(starts.join(QStringLiteral(", "))));
}

void tst_FormModalBuild::labelWidgets()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *note = editor<QLabel>(card.get(), "ll_22");
    QCOMPARE(note->text(), QString("Note"));
    QCOMPARE(note->accessibleName(), QString("ul"));
    QCOMPARE(note->palette().color(QPalette::WindowText), QColor("#ff0000"));
    QCOMPARE(note->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(editor<QLabel>(card.get(), "sep")->text().isEmpty());
    QVERIFY(editor<QLabel>(card.get(), "sep_bold")->text().isEmpty());
    // The function is called directly, with an id that no field has. A colour that cannot be read
    // must leave the label without a filled background.
    QLabel *plain = qobject_cast<QLabel *>(card->createLabelWidget(70, "Plain", "not a colour"));
    QVERIFY(!plain->autoFillBackground());
}

void tst_FormModalBuild::pagesAndRows()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QCOMPARE(card->pages.keys().size(), 3);
    for (int tab = 1; tab <= 3; ++tab) {
        formModalPage *page = card->pages.value(tab);
        QCOMPARE(page->objectName(), QString("page_%1").arg(tab));
        QCOMPARE(page->parentWidget(), card->findChild<QWidget *>(QString("scrollDetailWidgetContents%1").arg(tab)));
    }
    // Fields with "sl" share the row of the one before; only that one's caption
    // stands for the row.
    QWidget *row = container(card.get(), 37)->parentWidget();
    QCOMPARE(container(card.get(), 38)->parentWidget(), row);
    QVERIFY(row->objectName().startsWith("RowWidget_"));
    // The row labels are kept under the tab's index, counted from 0, while the pages are kept
    // under the tab number. Index 1 is therefore tab 2, where fields 37 and 38 stand.
    const QList<QLabel *> tab2Labels = card->rowLabelsByTab.values(1);
    QVERIFY(tab2Labels.contains(container(card.get(), 37)->findChild<QLabel *>("QLabel__1__37")));
    QVERIFY(!tab2Labels.contains(container(card.get(), 38)->findChild<QLabel *>("QLabel__1__38")));
    // Two wide fields: no trailing stretch, they share the width.
    auto *shared = qobject_cast<QBoxLayout *>(row->layout());
    // Exactly two items: the containers of fields 37 and 38. A trailing stretch would be a third
    // and would take width away from them.
    QCOMPARE(shared->count(), 2);
    QCOMPARE(shared->stretch(0), 1);
    QCOMPARE(shared->stretch(1), 1);

    // A label row ends with a stretch of factor 0.
    auto *labelRow = qobject_cast<QBoxLayout *>(container(card.get(), 22)->parentWidget()->layout());
    QCOMPARE(labelRow->count(), 2);
    QVERIFY(labelRow->itemAt(1)->spacerItem());
    // The spacer has factor 0, so it takes no share of its own against the label. The narrow date
    // row below has factor 1, which keeps its editor at the left.
    QCOMPARE(labelRow->stretch(1), 0);
    // A narrow field's row ends with a stretch of factor 1.
    auto *dateRow = qobject_cast<QBoxLayout *>(container(card.get(), 9)->parentWidget()->layout());
    QCOMPARE(dateRow->count(), 2);
    QCOMPARE(dateRow->stretch(1), 1);
    // A field link to a radio field spans its row.
    auto *radioLinkRow = qobject_cast<QBoxLayout *>(container(card.get(), 45)->parentWidget()->layout());
    QCOMPARE(radioLinkRow->count(), 1);
    QCOMPARE(radioLinkRow->stretch(0), 1);

    // The bottom spacer: Minimum on the page with an auto-height text, else Expanding.
    const auto bottom = [&](int tab) {
        QLayout *layout = card->pages.value(tab)->layout();
        return layout->itemAt(layout->count() - 1)->spacerItem();
    };
    QCOMPARE(bottom(2)->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(bottom(1)->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void tst_FormModalBuild::readOnlyRules()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    // A child total of the link form is read-only, and so is the calculated field using it.
    QVERIFY(card->readOnlyFids.contains(27));
    // Field 19 is found through its formula, which reads field 27, the total of the form.
    QCOMPARE(card->calcOnTotals, QList<int>{19});
    QVERIFY(editor<DoubleSpinBox>(card.get(), "dspin_27")->isReadOnly());
    // Field 28 is read-only for another reason, its initial kind, and so would be without the form
    // too.
    QVERIFY(editor<DoubleSpinBox>(card.get(), "dspin_28")->isReadOnly());
    QVERIFY(!editor<DoubleSpinBox>(card.get(), "dspin_29")->isReadOnly());
    // Without the form there are no totals.
    std::unique_ptr<formModal> plain(shop.open(-1, false, false, -1));
    QVERIFY(plain->calcOnTotals.isEmpty());
    QVERIFY(!editor<DoubleSpinBox>(plain.get(), "dspin_27")->isReadOnly());
}

void tst_FormModalBuild::hiddenFieldsAndRowlessLinks()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QCOMPARE(card->hiddenFields.value(60), QString("F60"));
    QCOMPARE(card->hiddenValueFields.value(60), QString("F60"));
    // Field 62 is an ordinary string; it counts as hidden because the card was not given its tab.
    // Field 60 is hidden by its display setting on a tab that is open.
    QCOMPARE(card->hiddenFields.value(62), QString("F62"));
    // A field link on a removed tab counts when what it shows holds a value.
    QCOMPARE(card->hiddenFields.value(66), QString("F66"));
    QVERIFY(!card->hiddenValueFields.contains(66));
    QVERIFY(!card->controls.contains(60));
    QVERIFY(!card->controls.contains(62));
    QVERIFY(card->controls.contains(61));
    // The link to the parent object gets no row.
    QVERIFY(!container(card.get(), 63));
    QVERIFY(!card->linkFids.contains(63));
    // Field 16 remains as the single link. The link to the parent, the self link that was not
    // asked for and the link to the missing object are all left out.
    QCOMPARE(card->linkFids, QList<int>{16});
}

void tst_FormModalBuild::selfLinksOnlyWhenAsked()
{
    Shop shop;
    std::unique_ptr<formModal> without(shop.open(-1, false, false));
    QVERIFY(!without->controls.contains(64));
    std::unique_ptr<formModal> with(shop.open(-1, false, true));
    QVERIFY(with->controls.contains(64));
    // Asking for self links does not bring back the link to the parent, although both fields have
    // inLink set.
    QVERIFY(!with->controls.contains(63));
}

void tst_FormModalBuild::changedFromTheStart()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QList<int> changed = card->changedFields;
    // Sorted because this test is about which fields are changed, not about the order in which
    // building reached them.
    std::sort(changed.begin(), changed.end());
    // Number, date, time, radio, multiple-choice, composite and calculated
    // fields, and the link to the parent record.
    QCOMPARE(changed, (QList<int>{8, 9, 10, 12, 13, 14, 15, 17, 19, 20, 24, 25, 26, 27, 28, 29, 40, 41, 63}));
}

void tst_FormModalBuild::focus_data()
{
    // The wait before the focus is set depends on whether the host is local: 50 milliseconds, or
    // 500 when it is not.
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("delay");
    QTest::newRow("local") << true << 50;
    QTest::newRow("remote") << false << 500;
}

void tst_FormModalBuild::focus()
{
    QFETCH(bool, local);
    QFETCH(int, delay);
    Shop shop;
    shop.host.local = local;
    // The card opens on tab 2, whose first field is read-only (a numbered
    // number): the first editable simple field of the card takes the focus.
    for (omField *field : qAsConst(shop.clients->fields))
        if (field->tab == 1)
            field->tab = 5;
    shop.clients->fields.move(shop.clients->fields.indexOf(shop.clients->field(28)), 0);
    // Built by hand, because open() would give the card the tabs 1 to 3 and the link form. Here
    // tab 2 alone is opened, as the current one.
    auto *card = new formModal(&shop.host, -1, Clients, {2}, 2, false, false, false);
    // The focus waits from the building of the editors on.
    QElapsedTimer sinceBuilt;
    // Started before Init, so it never shows less time than has passed since the editors were
    // built. The check below can then excuse an early focus on a slow machine.
    sinceBuilt.start();
    card->Init(-1, false, false, true, {});
    QCOMPARE(card->focusWidget, editor(card, "ctrlTimeString_24"));
    card->show();
    card->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(card));
    QWidget *inner = editor(card, "ctrlTimeString_24")->findChild<QLineEdit *>();
    // Half the wait is 250 milliseconds in the remote case, when the focus must not have moved
    // yet. For the local case 25 milliseconds are too short to judge, so the check lets a delay of
    // 50 pass.
    QTest::qWait(delay / 2);
    // Not yet, unless a loaded machine let the whole wait pass meanwhile.
    QVERIFY(!inner->hasFocus() || delay == 50 || sinceBuilt.elapsed() >= delay);
    // The control may keep the focus itself or hand it to its line edit, so either is accepted,
    // for up to four times the delay.
    QTRY_VERIFY_WITH_TIMEOUT(inner->hasFocus() || card->focusWidget->hasFocus(), delay * 4);
    delete card;

    // A first number editor gets the focus with its text selected.
    Shop numbers;
    numbers.host.local = local;
    // Field 8 becomes the first field, so that the focus falls on a number editor. This needs a
    // fresh Shop, since the first one has its fields moved to other tabs.
    numbers.clients->fields.move(numbers.clients->fields.indexOf(numbers.clients->field(8)), 0);
    auto *first = new formModal(&numbers.host, -1, Clients, {1}, 1, false, false, false);
    first->Init(-1, false, false, true, {});
    first->show();
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first));
    auto *spin = editor<DoubleSpinBox>(first, "dspin_8");
    QTRY_VERIFY(spin->hasFocus());
    // Tried repeatedly, as the selection may come a little after the focus.
    QTRY_VERIFY(!spin->findChild<QLineEdit *>()->selectedText().isEmpty());
    delete first;
}

void tst_FormModalBuild::values_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("read");
    // The same number steers both sides in the test: it is passed as the read flags, and its
    // LinkAsId bit also decides how the value is written. 0 is the plain reading.
    const int raw = formModal::DateRaw;
    QTest::newRow("calendar shown") << 9 << "2458850" << 0 << "01.01.2020";
    QTest::newRow("calendar raw") << 9 << "2458850" << raw << "2458850";
    QTest::newRow("date string shown") << 10 << "2458850" << 0 << "01.01.2020";
    QTest::newRow("date string raw") << 10 << "2458850" << raw << "2458850";
    // A shown date is accepted for writing too. The day number follows from 2458850 for
    // 01.01.2020: 366 days of a leap year lead to 01.01.2021, and 60 more to 02.03.2021, which
    // makes 2459276.
    QTest::newRow("date string from text") << 10 << "02.03.2021" << raw << "2459276";
    QTest::newRow("date zero empties") << 10 << "0" << 0 << "";
    QTest::newRow("date junk empties") << 10 << "x" << 0 << "";
    // A time is read in its stored form, and raw as it is shown (for formulas).
    QTest::newRow("time stored") << 12 << "0930" << 0 << "0930";
    QTest::newRow("time raw") << 12 << "0930" << int(formModal::TimeRaw) << "09:30";
    QTest::newRow("time string") << 24 << "0930" << 0 << "0930";
    QTest::newRow("multiple stored") << 17 << "#a##b#" << 0 << "#a##b#";
    QTest::newRow("multiple shown") << 17 << "#a##b#" << int(formModal::MultiDisplay) << "a, b";
    // The variants are S and M. A value outside them leaves the combo box where it was, on "S",
    // and so does a lower-case "m".
    QTest::newRow("combo without item") << 14 << "XL" << 0 << "S";
    QTest::newRow("combo item") << 14 << "M" << 0 << "M";
    QTest::newRow("combo is case-sensitive") << 14 << "m" << 0 << "S";
    QTest::newRow("number") << 8 << "12.5" << 0 << "12.5";
    QTest::newRow("string") << 61 << "Bob" << 0 << "Bob";
    QTest::newRow("text") << 11 << "one\ntwo" << 0 << "one\ntwo";
    QTest::newRow("composite") << 15 << "A-1" << 0 << "A-1";
    QTest::newRow("folder") << 6 << "/tmp/a" << 0 << "/tmp/a";
    QTest::newRow("file") << 18 << "a.png" << 0 << "a.png";
    QTest::newRow("radio buttons") << 13 << "Blue" << 0 << "Blue";
    QTest::newRow("link text") << 16 << "Paris" << 0 << "Paris";
    QTest::newRow("link id") << 16 << "34" << int(formModal::LinkAsId) << "34";
    // This field and the next have no editor, so what is read back is the value the card holds for
    // them.
    QTest::newRow("hidden field") << 60 << "kept" << 0 << "kept";
    QTest::newRow("field on a removed tab") << 62 << "kept" << 0 << "kept";
}

void tst_FormModalBuild::values()
{
    QFETCH(int, fid);
    QFETCH(QString, value);
    QFETCH(int, flags);
    QFETCH(QString, read);
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    const bool asId = flags & formModal::LinkAsId;
    card->setFieldValue(fid, value, asId, false);
    QCOMPARE(card->fieldValue(fid, formModal::ReadFlags(flags)), read);
    // Without an editor the value must have been stored unchanged in the record values. Fields 60
    // and 62 take this path.
    if (!card->controls.contains(fid))
        QCOMPARE(card->recordValues.value(fid), value);
}

void tst_FormModalBuild::todayIsStoredAsItsDayNumber()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    // The placeholder is replaced when it is written, so the stored value is a fixed day and not
    // the text. This goes by the type: the string field below keeps the same text as it is.
    card->setFieldValue(10, "[~today]", false, false);
    QCOMPARE(card->recordValues.value(10), todayNumber());
    QCOMPARE(card->fieldValue(10, formModal::DateRaw), todayNumber());
    card->setFieldValue(60, "[~today]", false, false);
    QCOMPARE(card->recordValues.value(60), QString("[~today]")); // a string keeps the text
}

void tst_FormModalBuild::linkRecordIds()
{
    Shop shop;
    std::unique_ptr<countingCard> card(shop.open<countingCard>());
    // The initial values written at opening are changes of their own.
    card->changes.clear();
    // The third argument says that the text is a record id. The id must then reach the card's map,
    // the link control and the record values, and start exactly one propagation.
    card->setFieldValue(16, "34", true, false);
    QCOMPARE(card->linkRecordIds.value(16), 34);
    QCOMPARE(card->linkControls.value(16)->recordId, 34);
    QCOMPARE(card->recordValues.value(16), QString("34"));
    QVERIFY(card->changedFields.contains(16));
    QCOMPARE(card->changes, (QList<QPair<int, int>>{{16, 10}}));
    // With loading raised a link write starts no propagation, so the list stays at one entry. "x"
    // is no number, so the id becomes -1, while the record value keeps the text as written.
    card->loading = true;
    card->setFieldValue(16, "x", true, false);
    QCOMPARE(card->linkRecordIds.value(16), -1);
    QCOMPARE(card->changes.size(), 1);
    // A shown text is no record value.
    card->setFieldValue(16, "Paris", false, false);
    QCOMPARE(card->recordValues.value(16), QString("x"));
    // Unknown fields do nothing.
    card->setFieldValue(-1, "1", false, false);
    card->setFieldValue(999, "1", false, false);
    QVERIFY(!card->recordValues.contains(999));
    // An unknown field reads as an empty text, so callers cannot tell it from an empty field by
    // the value alone.
    QCOMPARE(card->fieldValue(999), QString());
}

void tst_FormModalBuild::radioFramePropagatesOnce()
{
    Shop shop;
    std::unique_ptr<countingCard> card(shop.open<countingCard>());
    card->changes.clear();
    card->setFieldValue(13, "Blue", false, false);
    // The second write finds "Blue" checked already. Nothing changes in the frame, so no further
    // propagation follows.
    card->setFieldValue(13, "Blue", false, false);
    QCOMPARE(card->changes, (QList<QPair<int, int>>{{13, 8}}));
    QCOMPARE(card->fieldValue(13), QString("Blue"));
    // No button is called "Purple". The frame keeps its choice and is not cleared.
    card->setFieldValue(13, "Purple", false, false);
    QCOMPARE(card->fieldValue(13), QString("Blue"));
    // A string without autocompletion propagates each write; one with it does
    // not (the card's own writes: its editors' signals start nothing).
    card->changes.clear();
    // Raising loading silences the editors' signals, so whatever is recorded now comes from the
    // write itself. Field 61 still propagates, unlike the link in the previous test, and field 5
    // with autofit does not.
    card->loading = true;
    card->setFieldValue(61, "a", false, false);
    card->setFieldValue(5, "b", false, false);
    QCOMPARE(card->changes, (QList<QPair<int, int>>{{61, 1}}));
}

void tst_FormModalBuild::calcFrame_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("invalid");
    // A sign may follow an operator: 5+-3 is 5 minus 3, and 5--3 is 5 plus 3. The results have no
    // decimals because field 19 is set to 0 of them.
    QTest::newRow("plus minus") << "5+-3" << "2" << false;
    QTest::newRow("minus minus") << "5--3" << "8" << false;
    QTest::newRow("bad formula") << "(5+3" << "" << true;
}

void tst_FormModalBuild::calcFrame()
{
    QFETCH(QString, formula);
    QFETCH(QString, shown);
    QFETCH(bool, invalid);
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *line = editor<QLineEdit>(card.get(), "lineCalcNum_19");
    // The line starts with some text, so that the empty result of the bad formula proves that it
    // was cleared.
    line->setText("old");
    card->setFieldValue(19, formula, false, false);
    QCOMPARE(line->text(), shown);
    QCOMPARE(card->fieldValue(19), shown);
    // The red mark of an invalid value is a style sheet on the editor.
    QCOMPARE(!line->styleSheet().isEmpty(), invalid);
    if (invalid) {
        // The mark must not outlast the error: the next valid value removes it.
        card->setFieldValue(19, "1+1", false, false);
        QVERIFY(line->styleSheet().isEmpty());
    }
}

// The text the editor shows already is written with loading raised; a new
// text is written with loading clear, so that its change counts.
void tst_FormModalBuild::calcDateRaisesLoadingOnlyForTheSameText()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *date = editor<ctrlDateString>(card.get(), "calcDateCtrl_20");
    auto *line = date->findChild<QLineEdit *>("editDate");
    QList<bool> seen;
    // Records the state of loading at the moment the line reports a change, which is when handlers
    // of the card would look at it. Checking after the write would be too late, as loading is
    // restored by then.
    connect(line, &QLineEdit::textChanged, [&] { seen << card->loading; });
    card->setFieldValue(20, "2458850", false, false);
    QCOMPARE(line->text(), QString("01.01.2020"));
    QCOMPARE(seen, QList<bool>{false});
    // The same text again: no change is reported, and loading is back as it was.
    card->setFieldValue(20, "2458850", false, false);
    // QLineEdit does not report a change when the text stays the same, so the list keeps its one
    // entry.
    QCOMPARE(seen, QList<bool>{false});
    QVERIFY(!card->loading);
    card->setFieldValue(20, "", false, false);
    QCOMPARE(line->text(), QString());
    // A day number of 0 stands for no date, so the line stays empty and does not show a day.
    card->setFieldValue(20, "0", false, false);
    QCOMPARE(line->text(), QString());
    QVERIFY(date->isEnabled());
}

void tst_FormModalBuild::periodWithNotify()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    auto *line = editor<QLineEdit>(card.get(), "calcPeriod_21");
    // With false as the last argument the text goes into the line unchecked. With true it is taken
    // as a period: what cannot be read as one is marked.
    card->setFieldValue(21, "as it is", false, false);
    QCOMPARE(line->text(), QString("as it is"));
    card->setFieldValue(21, "no period", false, true);
    QVERIFY(!line->styleSheet().isEmpty());
    // The later date stands first here. The period is still accepted, and the mark left by the
    // write before it goes away.
    card->setFieldValue(21, "10.01.2020-01.01.2020", false, true);
    QVERIFY(!line->text().isEmpty());
    QVERIFY(line->styleSheet().isEmpty());
    card->setFieldValue(21, "no period", false, true);
    // Empty is a valid value: it clears both the text and the mark.
    card->setFieldValue(21, "", false, true);
    QVERIFY(line->text().isEmpty());
    QVERIFY(line->styleSheet().isEmpty());
}

void tst_FormModalBuild::linkLabel_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("text");
    QTest::newRow("mail") << "a@b.org" << "mailto:a@b.org" << "a@b.org";
    QTest::newRow("bare web") << "example.org" << "http://example.org" << "example.org";
    QTest::newRow("web") << "http://example.org/x" << "http://example.org/x" << "http://example.org/x";
    // The value goes into rich text, so its angle brackets are escaped in the target as well as in
    // the visible text; left as they are, the label would render them as bold type.
    QTest::newRow("markup") << "<b>x</b>" << "http://&lt;b&gt;x&lt;/b&gt;" << "&lt;b&gt;x&lt;/b&gt;";
}

// A link label: an address shown as a link, markup in the value shown as text.
void tst_FormModalBuild::linkLabel()
{
    QFETCH(QString, value);
    QFETCH(QString, href);
    QFETCH(QString, text);
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    // A link label in the field's container, as link-value controls place it.
    auto *label = new QLabel(container(card.get(), 61));
    label->setObjectName("label_61");
    container(card.get(), 61)->layout()->addWidget(label);
    // The line edit gives up the name edit_61, so that the write to field 61 reaches the label, as
    // the check of its text shows.
    editor(card.get(), "edit_61")->setObjectName("edit__61");
    card->setFieldValue(61, value, false, false);
    QCOMPARE(label->text(), QString("<a href=\"%1\">%2</a>").arg(href, text));
    UrlRecorder urls;
    emit label->linkActivated(QString("http://example.org"));
    // Activated between the two others on purpose. The recorder must end up with the web and the
    // mail address alone, so a file link opens nothing.
    emit label->linkActivated(QString("file:///etc/passwd"));
    emit label->linkActivated(QString("mailto:a@b.org"));
    QCOMPARE(urls.urls, (QList<QUrl>{QUrl("http://example.org"), QUrl("mailto:a@b.org")}));
}

void tst_FormModalBuild::reader()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    editor<scrollPlainTextEdit>(card.get(), "text_11")->setPlainText(" a||b ");
    // Reading a text drops the "||" and the blanks at both ends, so " a||b " becomes "ab".
    QCOMPARE(card->fieldValue(11), QString("ab"));
    editor<ctrlDateString>(card.get(), "ctrlDateString_10")->findChild<QLineEdit *>("editDate")->setText("?");
    // The line holds a text that is no date. It reads as empty in both forms, so what was typed
    // never passes for a value.
    QCOMPARE(card->fieldValue(10), QString());
    QCOMPARE(card->fieldValue(10, formModal::DateRaw), QString());
    editor<QLineEdit>(card.get(), "edit_61")->setText("  a   b ");
    // A string is trimmed, and runs of blanks inside it shrink to one.
    QCOMPARE(card->fieldValue(61), QString("a b"));

    // A default-built QLocale is a copy of the current default. It is put back below because the
    // default holds for the whole process and later tests would inherit the German one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    card->setFieldValue(8, "1234.5", false, false);
    // The formatted reading uses the locale's comma, fills up to the two decimals of field 8 and
    // puts no separator between the thousands. The plain reading keeps the point, whatever the
    // locale.
    QCOMPARE(card->fieldValue(8, formModal::NumberFormatted), QString("1234,50"));
    QCOMPARE(card->fieldValue(8), QString("1234.5"));
    QLocale::setDefault(before);

    // A time is stored compact and read raw as shown.
    auto *times = editor<ctrlTime>(card.get(), "ctrlTimeString_24");
    times->findChild<QLineEdit *>()->setText("09:30");
    QCOMPARE(card->fieldValue(24), QString("0930"));
    QCOMPARE(card->fieldValue(24, formModal::TimeRaw), QString("09:30"));
    // An empty time read raw is the current time.
    times->findChild<QLineEdit *>()->clear();
    QCOMPARE(card->fieldValue(24), QString());
    const QString now = card->fieldValue(24, formModal::TimeRaw);
    const QTime read = QTime::fromString(now, Str::timeFormat());
    QVERIFY2(read.isValid(), qPrintable(now));
    // The shown time may leave out the seconds, which alone can make almost a minute of
    // difference; two minutes leave room for a slow run.
    QVERIFY(qAbs(read.secsTo(QTime::currentTime())) < 120);

    // A field on no tab of the card reads empty.
    QCOMPARE(card->controlValue(62), QString());
    QCOMPARE(card->controlValue(999), QString());
}

void tst_FormModalBuild::heldValuesFormatted()
{
    Shop shop;
    // Fields on tab 4 have no editor on the card, so their readings come from the record values.
    // They are added before opening, while the card can still learn of them.
    shop.add(3, 90, 4);
    shop.add(5, 91, 4);
    shop.add(21, 92, 4);
    std::unique_ptr<formModal> card(shop.open());
    card->recordValues.insert(90, "2458850");
    card->recordValues.insert(91, "0930");
    card->recordValues.insert(92, "#a##b#");
    QCOMPARE(card->fieldValue(90, formModal::Formatted), QString("01.01.2020"));
    QCOMPARE(card->fieldValue(90), QString("2458850"));
    QCOMPARE(card->fieldValue(91, formModal::Formatted), QString("09:30"));
    QCOMPARE(card->fieldValue(92, formModal::Formatted), QString("a, b"));
    // 0 is no day to format, so the held text comes back unchanged. A date editor given the same
    // value shows nothing.
    card->recordValues.insert(90, "0");
    QCOMPARE(card->fieldValue(90, formModal::Formatted), QString("0"));
}

void tst_FormModalBuild::copyModeKeepsNoRecord()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open(7, true));
    QCOMPARE(card->mode, int(formModal::ModeCopy));
    // The copy is a new record and has no id yet; the record it was copied from is kept apart as
    // the source. Mixing up the two ids would point a save at the original.
    QCOMPARE(card->recId, -1);
    QCOMPARE(card->copySourceRecId, 7);
    QVERIFY(!card->controls.isEmpty());
    // In copy mode a written string is kept for saving.
    card->setFieldValue(61, "copied", false, false);
    QVERIFY(card->changedFields.contains(61));
    std::unique_ptr<formModal> edit(shop.open(7, false));
    edit->setFieldValue(61, "edited", false, false);
    // While editing, a string written by the card itself does not count as a change. In copy mode
    // it must, since the new record has none of these values stored yet.
    QVERIFY(!edit->changedFields.contains(61));
}

// The text functions see every field but password strings.
void tst_FormModalBuild::exportColumnsLeavePasswordsOut()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.open());
    QList<int> exported;
    for (omField *field : card->exportHelper->colFields.values())
        exported << field->id;
    QVERIFY(exported.contains(5));
    QVERIFY(exported.contains(33));
    // Field 32 is the string with the password subtype. It is left out of the export columns but
    // still has its entry among the column names.
    QVERIFY(!exported.contains(32));
    QCOMPARE(card->fieldColumnNames.value(5), QString("F5"));
    QVERIFY(card->fieldColumnNames.contains(32));
}

void tst_FormModalBuild::slowBuildingIsLoggedOnlyWithDebugLogging()
{
    Shop shop;
    logger log;
    // A slow look-up makes building take more than half a second.
    const auto slow = shop.host.path;
    bool slept = false;
    shop.host.path = [&](omObject *obj, omField *field) {
        // Sleeps once per arming: 520 milliseconds are enough to pass the limit of half a second,
        // and the many later look-ups of the same build stay quick. Setting slept back to false
        // arms it for the next card.
        if (!slept) {
            QTest::qSleep(520);
            slept = true;
        }
        return slow(obj, field);
    };
    std::unique_ptr<formModal> quiet(shop.open());
    QVERIFY(slept);
    // The build was slow, but logging is off, so not even the file is created.
    QVERIFY(!QFile::exists(log.logPath));
    shop.host.logOn = true;
    slept = false;
    std::unique_ptr<formModal> logged(shop.open());
    QFile file(log.logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The number in the line is the object id, that of Clients.
    QVERIFY2(text.contains("  fm::Init 12: "), qPrintable(text));
    // A quick build leaves no line. Whether a build was quick is known only
    // when it took less than the limit seen from outside too (a loaded
    // machine or a sanitizer can make any build slow).
    file.close();
    QVERIFY(QFile::remove(log.logPath));
    // Counts as slept already, so the look-up for the next card does not wait.
    slept = true;
    QElapsedTimer took;
    took.start();
    std::unique_ptr<formModal> quick(shop.open());
    if (took.elapsed() >= 500)
        return;
    // Another message may have created the file, so its existence alone is no failure; what counts
    // is that no Init line is in it.
    QVERIFY(!QFile::exists(log.logPath) || !QString::fromUtf8([&] {
                QFile again(log.logPath);
                again.open(QIODevice::ReadOnly);
                return again.readAll();
            }()).contains("fm::Init"));
}

// Supplies main() with the application object that widgets need. The test class is declared in
// this source file, so its generated meta-object code is included after it.
QTEST_MAIN(tst_FormModalBuild)
#include "tst_formmodalbuild.moc"
