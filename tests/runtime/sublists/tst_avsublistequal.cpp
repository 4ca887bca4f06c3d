// The equal-link list of link form views on a fixture project, filled over
// the real engine through the host's request road.
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/sublists/avsublistequal.h"
#include "resources/vekoresources.h"
#include "runtime/sublists/sublistsection.h"
#include "widgets/menus/contextmenu.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/runtime/sublisthost.h"
#include "tests/support/temphome.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Clients (12) and goods (14) joined by the link object 30, whose extra
// fields are Role (string, width 120), Weight (number, "kg"), State (radio
// of pictures), a hint, a note (text), two paint fields and a field link
// that leads nowhere. Client 1 has three links, client 2 one.
struct EqualFixture
{
    TempHome home;
    FixtureProject project{QStringLiteral("Shop")};
    // Takes the address of the structure inside project, so it has to stay below project: members
    // are built from top to bottom and destroyed in reverse.
    SublistHost host{&project.structure};
    omObject *clients = nullptr;
    omObject *goods = nullptr;
    omObject *link = nullptr;
    omForm *form = nullptr;

    EqualFixture()
    {
        host.project = project.name;
        host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
        // The default locale belongs to the whole process. Number texts and literals are checked
        // against the C locale unless a test sets another one after building the fixture.
        QLocale::setDefault(QLocale::c());

        clients = project.addObject(12, "Clients");
        project.addField(clients, Enums::FT_String, 1, "Name")->display = 1;
        goods = project.addObject(14, "Goods");
        project.addField(goods, Enums::FT_String, 1, "Title")->display = 1;
        project.addField(goods, Enums::FT_Number, 2, "Price")->display = 1;
        // Display 2 keeps Code out of the list, while Title and Price with display 1 become
        // columns.
        project.addField(goods, Enums::FT_String, 3, "Code")->display = 2;

        link = project.addObject(30, "Clients-Goods");
        link->type = 2;
        // The two ends of the link. Field 1 leads to the client and field 2 to the goods, so in
        // table t12_14 column f1 holds a client's record and f2 a goods record.
        for (auto *end : {project.addLink(link, 1, 12, "Owner"), project.addLink(link, 2, 14, "Item")}) {
            end->inLink = true;
            end->display = 1;
        }
        auto *role = static_cast<omStringField *>(project.addField(link, Enums::FT_String, 3, "Role"));
        // The one column with a width of its own, hence the single entry in columnWidths.
        role->columnWidth = 120;
        static_cast<omNumberField *>(project.addField(link, Enums::FT_Number, 4, "Weight"))->suffix = "kg";
        // Style 1 turns the radio field into a column of pictures.
        static_cast<omRadioField *>(project.addField(link, Enums::FT_Radio, 5, "State"))->style = 1;
        static_cast<omHintField *>(project.addField(link, Enums::FT_Hint, 6, "Tip"))->formula = "[Role]";
        project.addField(link, Enums::FT_Text, 7, "Note");
        paint(8, "Light", "#ff0000", "[Weight]!=5");
        // Reads a field of the far object through the in-link Item. The stored title is "lamp" in
        // small letters, so a match also shows that case is ignored.
        paint(9, "Lamp", "#00ff00", "[Item.Title]=LAMP");
        auto *lost = static_cast<omFieldLinkField *>(project.addField(link, Enums::FT_FieldLink, 10, "Lost"));
        // No field has id 99, so the link cannot be resolved and the field gets neither a column
        // nor a reference.
        lost->linkFieldId = 99;
        lost->shownFieldId = 1;
        // The in-links, fields 1 and 2, were made visible above; this does the same for the fields
        // from 3 on.
        for (omField *field : link->fields) {
            if (field->id > 2)
                field->display = 1;
        }
        form = project.addForm(Enums::Form_Link, 50, "Desk", 12);
        project.addForm(Enums::Form_Link, 51, "Shelf", 14)->prefix = "~";
        // Has to follow the last field, as the inserts below name the columns made from them. A
        // failure ends the run at once, because no test means anything without its tables.
        if (!project.createTables())
            qFatal("fixture tables");
        host.connectionName = project.db().connectionName();
        // Comes after the objects are complete. A test that adds objects later has to call it
        // again.
        host.registerObjects();
        for (omForm *each : project.structure.forms)
            host.forms.insert(each->id, each);

        exec("INSERT INTO t12 (f0, f1) VALUES (1, 'Ann'), (2, 'Bob')");
        // The desk's price of 0 is there to check that zero shows as an empty cell.
        exec("INSERT INTO t14 (f0, f1, f2, f3) VALUES (1, 'lamp', 10, 'L'), (2, 'desk', 0, 'D'), (3, 'chair', 7, 'C')");
        // Rows are link id, client, goods, role, weight, state and note. Weight 5 in links 2 and 3
        // switches off the rule Light, and the bound note of 1,500 letters has no line break,
        // which matters for the cutting of long texts. Link 4 belongs to client 2 and must not
        // show up for client 1.
        exec("INSERT INTO t12_14 (f0, f1, f2, f3, f4, f5, f7) VALUES "
             "(1, 1, 1, 'boss', 4, 'on', 'first line\nsecond'), "
             "(2, 1, 2, 'aide', 5, 'off', ?), "
             "(3, 1, 1, 'guest', 5, '', ''), "
             "(4, 2, 3, 'other', 1, 'on', '')",
             {QString(1500, 'x')});
    }
    // Puts the locale back even if a test changed it and left early through a failed check.
    ~EqualFixture() { QLocale::setDefault(QLocale::c()); }

    // Also called by tests to add a third rule. That happens after the tables were created, so
    // those tests look at the built list and load no rows.
    omPaintField *paint(int id, const QString &name, const QString &colour, const QString &condition)
    {
        auto *field = static_cast<omPaintField *>(project.addField(link, Enums::FT_Paint, id, name));
        field->color = colour;
        field->formula = condition;
        return field;
    }

    // The values fill the "?" placeholders in order. Ends the run on failure, so a test never goes
    // on with half its rows.
    void exec(const QString &statement, const QVariantList &values = QVariantList())
    {
        if (!FixtureProject::exec(project.db(), statement, values))
            qFatal("fixture rows");
    }

    // Saves a plain 32 x 32 picture into the project's "_resource" folder. The file name's suffix
    // picks the format, and false means it could not be written.
    bool drawImage(const QString &fileName, const QColor &colour)
    {
        const QString folder = QDir(project.folder()).filePath("_resource");
        QDir().mkpath(folder);
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(colour);
        return image.save(QDir(folder).filePath(fileName));
    }
};

QTableWidget *tableOf(avSublistEqual &list)
{
    return list.findChild<QTableWidget *>("tbl_List");
}

QStringList headers(QTableWidget *table)
{
    QStringList texts;
    for (int i = 0; i < table->columnCount(); ++i)
        texts << table->horizontalHeaderItem(i)->text();
    return texts;
}

QString text(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString("<none>");
}

// Colours come back as text. The eight-digit form puts alpha first, so "#66ffffff" is a
// translucent white, which here means that no rule matched.
QString background(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    return item ? item->data(Qt::BackgroundRole).toString() : QString("<none>");
}

// Null if the list has no menu or the menu has no such entry, so a test checks the result before
// it triggers anything.
QAction *action(avSublistEqual &list, const QString &name)
{
    return list.listMenu ? list.listMenu->findChild<QAction *>(name) : nullptr;
}

// Column order of the fixture's list.
enum Column { Title, Price, Role, Weight, State, Tip, Note, Filler };

} // namespace

class tst_AvSublistEqual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt must know the type by name before it can carry such an argument through a queued
        // signal.
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        vekoInitResources();
    }
    // Runs before each test function and each data row. These preferences are globals shared by
    // the process, and the picture size checked below follows from the row height of 20.
    void init()
    {
        uiPrefs::rowHeight = 20;
        uiPrefs::iconStyle = Qt::ToolButtonIconOnly;
    }
    void columnsAndReferences();
    void sectionGoesThroughTheEngine();
    void sortOrder_data();
    void sortOrder();
    void sortThroughALinkWithoutValueFieldIsEmpty();
    void fillFromTheEngine();
    void pictureColumn();
    void recordToSelect();
    void sectionAndRowFaults();
    void noRows();
    void recordCountOnlyBeyondAPage();
    void colourRules();
    void unusableColourConditionsDropTheirField_data();
    void unusableColourConditionsDropTheirField();
    void colourLiteralInTheLocale();
    void createEditAndDelete();
    void onlyInLinksHideEdit();
    void notEditableHasNoBar();
    void gotoEntries_data();
    void gotoEntries();
    void projectItemsAsFarSide();
    void clearAndCurrentRowText();
};

void tst_AvSublistEqual::columnsAndReferences()
{
    EqualFixture f;
    // After host and form come the far object (14), the go-to target (-1 for none) and whether the
    // list may be edited. The link object is not passed: the list finds it as the one joining the
    // form's object 12 with 14.
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    QCOMPARE(list.kind, 2);
    QCOMPARE(list.rowObjId, 30);
    QCOMPARE(list.childObjId, 14);
    QCOMPARE(list.linkObject, f.link);
    QCOMPARE(headers(tableOf(list)),
             (QStringList{"Title", "Price", "Role", "Weight\nkg", "State", "Tip", "Note", ""}));
    // The hint has a column but no cell; the lost field link has neither.
    QCOMPARE(list.columnFieldIds, (QList<int>{1, 2, 3, 4, 5, 7}));
    // A field of the link object is named directly, such as "12_14||.3". A far field takes a step
    // through the in-link: field 2 of the link table, then field 1 of object 14. The in-link Owner
    // adds no column, since it leads back to the form's own object.
    QCOMPARE(list.columnRefs, (QStringList{"12_14||.2||,14||.1", "12_14||.2||,14||.2", "12_14||.3",
                                           "12_14||.4", "12_14||.5", "12_14||.7"}));
    // One more than the ids above, because the hint takes a place here. Column numbers index this
    // list and not columnFieldIds: Note is column 6 here but the sixth id, at index 5, there.
    QCOMPARE(list.columnFields.size(), 7);
    QCOMPARE(list.columnFields.at(Tip)->type, int(Enums::FT_Hint));
    // Pairs of object and field in the order of the paint fields: Weight of the link object, then
    // Title of the goods.
    QCOMPARE(list.conditionKeys, (QList<QPair<int, int>>{{30, 4}, {14, 1}}));
    QCOMPARE(list.conditionRefs, (QStringList{"12_14||.4", "12_14||.2||,14||.1"}));
    // Going to the goods needs the record that in-link 2 points to, so that field is requested in
    // addition to the visible ones.
    QCOMPARE(list.gotoFieldIds, QList<int>{2});
    QCOMPARE(list.gotoRefs, QStringList{"12_14||.2"});
    QCOMPARE(list.columnWidths, (QHash<int, int>{{Role, 120}}));
    QCOMPARE(list.imageColumns, (QHash<int, QString>{{State, "State"}}));
    QCOMPARE(list.pageWindow(), QString());
}

void tst_AvSublistEqual::sectionGoesThroughTheEngine()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    // Asks for the links of record 1 of object 12, that is client 1. A fourth argument, where
    // given, is the record to select.
    f.host.load(list, 12, 1);
    QCOMPARE(f.host.requests.size(), 1);
    // The columns part makes ten cells per row: the id, six visible, two for conditions and one
    // for go-to. The title is among the visible and the condition cells. Row parsing counts on
    // this number and order.
    QCOMPARE(QString::fromUtf8(f.host.requests.first().second),
             QString("30||;SL.30||;t12_14||;30||.0||:12_14||.2||,14||.1||:12_14||.2||,14||.2||:12_14||.3"
                     "||:12_14||.4||:12_14||.5||:12_14||.7||:12_14||.4||:12_14||.2||,14||.1||:12_14||.2"
                     "||;10||,1||.1||;||;"));
    QCOMPARE(f.host.messages, QStringList());
    QCOMPARE(f.host.sections.size(), 1);
    // Four rows are in the link table and three of them belong to client 1; these are the second
    // and third part of the answer.
    QVERIFY(f.host.sections.first().startsWith("SL.30||;4||;3||;1||;1||,lamp||,10||,boss||,4||,on||,"));
    QCOMPARE(list.rowRecIds, (QList<int>{1, 2, 3}));
}

void tst_AvSublistEqual::sortOrder_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("firstAscending");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("sort");
    // A level reads as value type, field and direction; here 1 is a number and 0 a string.
    QTest::newRow("number descending") << 4 << false << -1 << "1:4:DESC";
    QTest::newRow("string ascending") << 3 << true << -1 << "0:3:ASC";
    // A link sorts by what it points to, so the far object and its field follow: object 14, field
    // 1, which is the title.
    QTest::newRow("link to the far object") << 2 << true << -1 << "0:2:ASC:14:1";
    QTest::newRow("two levels") << 4 << true << 3 << "1:4:ASC||:0:3:DESC";
    // Without a first level the second one is ignored, although field 3 could be sorted by.
    QTest::newRow("none") << -1 << true << 3 << "";
}

void tst_AvSublistEqual::sortOrder()
{
    QFETCH(int, first);
    QFETCH(bool, firstAscending);
    QFETCH(int, second);
    QFETCH(QString, sort);
    EqualFixture f;
    f.link->sortField = first;
    f.link->sortAscending = firstAscending;
    f.link->sortField2 = second;
    // The second level is descending in all rows, so "two levels" also shows that the directions
    // are kept apart.
    f.link->sortAscending2 = false;
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QCOMPARE(list.sortOrder(), sort);
    if (first == -1)
        return;
    // The engine takes the sort part as it is.
    f.host.load(list, 12, 1);
    QCOMPARE(f.host.messages, QStringList());
    QCOMPARE(list.rowRecIds.size(), 3);
}

void tst_AvSublistEqual::sortThroughALinkWithoutValueFieldIsEmpty()
{
    EqualFixture f;
    f.link->sortField = 4;
    f.link->sortField2 = 2;
    // The far object keeps no value of its own: a link to it sorts by nothing.
    for (omField *field : qAsConst(f.goods->fields))
        f.project.structure.retire(field);
    // Replaces the list because it still holds the retired fields. A label is a field without a
    // value to sort by.
    f.goods->fields = QList<omField *>{omField::create(Enums::FT_Label, 9, "Label")};
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    // The first level by weight would be usable, yet one level that cannot be resolved empties the
    // whole order.
    QCOMPARE(list.sortOrder(), QString());
    // The order is worked out on each call from the link object's current settings, so the same
    // list gives a new result without being rebuilt.
    f.link->sortField2 = -1;
    QCOMPARE(list.sortOrder(), QString("1:4:ASC"));
}

void tst_AvSublistEqual::fillFromTheEngine()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    // Attached before the load, as the selection is announced while the list is being filled.
    QSignalSpy changed(&list, &avSublistEqual::SelRecordChanged);
    f.host.load(list, 12, 1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 3);
    QVERIFY(!table->isHidden());
    QVERIFY(table->updatesEnabled());
    QCOMPARE(text(table, 0, Title), QString("lamp"));
    QCOMPARE(text(table, 0, Price), QString("10"));
    QCOMPARE(text(table, 1, Price), QString()); // zero shows empty
    QCOMPARE(text(table, 0, Role), QString("boss"));
    QCOMPARE(text(table, 0, Weight), QString("4"));
    // The hint cell has an item with an empty text, so it can still carry the row's colour.
    QCOMPARE(text(table, 0, Tip), QString());
    QCOMPARE(text(table, 0, Note), QString("first line second"));
    QCOMPARE(text(table, 1, Note), QString(1500, 'x')); // no line break: not cut
    // Cells carry the record id of their row: the third row is link 3.
    QCOMPARE(table->item(2, Role)->data(Qt::UserRole).toInt(), 3);
    QCOMPARE(background(table, 1, Title), QString("#66ffffff"));
    QCOMPARE(table->columnWidth(Role), 120);
    QCOMPARE(table->columnWidth(Filler), 1);
    // Before the fill this header read "State". A picture column is narrow, so it shows the first
    // letter and keeps the full name as its tool tip.
    QCOMPARE(table->horizontalHeaderItem(State)->text(), QString("S"));
    QCOMPARE(table->horizontalHeaderItem(State)->toolTip(), QString("State"));
    // Nothing asked for: the first row is current.
    QCOMPARE(list.currentRecId, 1);
    QCOMPARE(table->currentRow(), 0);
    QVERIFY(list.btnEdit->isEnabled());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toInt(), 1);
    QVERIFY(!list.isEmpty());

    // A long text with a line break stays on one line, cut at 1,000.
    const QString longNote = QString(700, 'a') + "\n" + QString(799, 'b');
    list.fillList(QString("SL.30||;1||;1||;1||;5||,t||,1||,r||,2||,on||,%1||,2||,t||,3").arg(longNote), -1);
    // The break becomes a space and the text is then cut: 700 + 1 + 299 = 1,000 characters.
    QCOMPARE(text(table, 0, Note), QString(700, 'a') + " " + QString(299, 'b'));
}

void tst_AvSublistEqual::pictureColumn()
{
    EqualFixture f;
    // The stored value is "on", so the picture is found without regard to case. The name with "~"
    // is a second candidate for the same value.
    QVERIFY(f.drawImage("On.png", Qt::red));
    QVERIFY(f.drawImage("~on.jpg", Qt::blue));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    f.host.load(list, 12, 1);
    QTableWidget *table = tableOf(list);
    QTableWidgetItem *item = table->item(0, State);
    QCOMPARE(item->text(), QString());
    QCOMPARE(item->toolTip(), QString("on"));
    const QPixmap picture = item->data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(picture.width(), 18); // 0.9 of the row height 20
    // The first file in name order wins over the downloaded copy.
    QCOMPARE(picture.toImage().pixelColor(1, 1), QColor(Qt::red));
    // A value without a picture file shows neither text nor picture.
    QCOMPARE(table->item(1, State)->text(), QString());
    // Only the tool tip still tells the value, "off", when there is no picture for it.
    QVERIFY(table->item(1, State)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(table->item(1, State)->toolTip(), QString("off"));
}

void tst_AvSublistEqual::recordToSelect()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QSignalSpy changed(&list, &avSublistEqual::SelRecordChanged);
    // Record 3 is the third link of client 1, so row index 2 is expected. Record 4, asked for
    // below, belongs to client 2 and cannot be in this list.
    f.host.load(list, 12, 1, 3);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(table->selectedItems().first()->row(), 2);
    QCOMPARE(list.currentRecId, 3);
    QCOMPARE(changed.last().at(0).toInt(), 3);
    // A record that is not in the list: the first row.
    f.host.load(list, 12, 1, 4);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(list.currentRecId, 1);
    QCOMPARE(changed.last().at(0).toInt(), 1);
}

void tst_AvSublistEqual::sectionAndRowFaults()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    f.host.load(list, 12, 1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 3);
    // Anything but five parts leaves the list as it was.
    list.fillList("SL.30||;1||;1||;1", -1);
    // The section above has four parts and this one six, although its row would be well formed.
    // Neither may touch the rows or the stored ids.
    list.fillList("SL.30||;1||;1||;1||;9||,a||,1||,r||,2||,on||,n||,2||;7", -1);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(list.rowRecIds, (QList<int>{1, 2, 3}));

    // Cells: id, 6 visible, 2 condition, 1 go-to. A row of another count, or
    // whose id is no number, stays empty with -1.
    list.fillList("SL.30||;3||;3||;1||;"
                  "8||,lamp||,1||,short||,2||,on||,n||,2||,lamp||:"
                  "x||,lamp||,1||,bad id||,2||,on||,n||,2||,lamp||,1||:"
                  "9||,desk||,1||,good||,2||,on||,n||,2||,desk||,2",
                  -1);
    // Rejected rows keep their place, so a row index means the same in the table and in rowRecIds.
    // The first row has nine cells instead of ten, the second has ten but the id "x".
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(list.rowRecIds, (QList<int>{-1, -1, 9}));
    QCOMPARE(text(table, 0, Role), QString("<none>"));
    QCOMPARE(text(table, 1, Role), QString("<none>"));
    QCOMPARE(text(table, 2, Role), QString("good"));
    // No record was asked for, and the first two rows have no id, so the selection falls on the
    // first usable row.
    QCOMPARE(list.currentRecId, 9);
    QCOMPARE(table->currentRow(), 2);
}

void tst_AvSublistEqual::noRows()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    f.host.load(list, 12, 1);
    QVERIFY(list.btnEdit->isEnabled());
    QSignalSpy changed(&list, &avSublistEqual::SelRecordChanged);
    // Takes away client 2's only link, number 4. The section then ends in an empty rows part; it
    // still counts as five parts, so the list is emptied and not left as it was.
    f.exec("DELETE FROM t12_14 WHERE f1 = 2");
    f.host.load(list, 12, 2);
    QCOMPARE(f.host.sections.last(), QString("SL.30||;3||;0||;1||;"));
    QCOMPARE(tableOf(list)->rowCount(), 0);
    QVERIFY(list.isEmpty());
    QVERIFY(!list.btnEdit->isEnabled());
    QVERIFY(!changed.isEmpty());
    // Listeners are told with -1, so they do not hold on to the record selected before.
    QCOMPARE(changed.last().at(0).toInt(), -1);
    QCOMPARE(list.currentRecId, -1);
}

void tst_AvSublistEqual::recordCountOnlyBeyondAPage()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    list.resize(500, 300);
    // isVisible() is false for children of a window that is not shown, so without this the frame
    // check after the second load could not pass.
    list.show();
    auto *frame = list.findChild<QFrame *>("framePaging");
    auto *count = list.findChild<QLabel *>("labelRecCount");
    f.host.load(list, 12, 1);
    QVERIFY(!frame->isVisible());
    // The paging frame appears only when there is more than one page, and its label then gives the
    // number of records.
    f.host.pages = 2;
    f.host.load(list, 12, 1);
    QVERIFY(frame->isVisible());
    QCOMPARE(count->text(), QString("3"));
    // Hidden by themselves: their frame is on screen, but this list offers no paging buttons.
    QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isHidden());
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isHidden());
}

void tst_AvSublistEqual::colourRules()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    QCOMPARE(list.paintFields.size(), 2);
    // Conditions are stored under the id of their paint field, 8 for Light.
    QCOMPARE(list.paintConditions.value(8), QStringList{"[Weight]!=5"});
    f.host.load(list, 12, 1);
    QTableWidget *table = tableOf(list);
    // Row 1: weight 4 and a lamp, both match: the first paint field colours.
    // Row 2: weight 5, a desk: none. Row 3: weight 5, "lamp" against "LAMP".
    const QStringList expected{"#ff0000", "#66ffffff", "#00ff00"};
    for (int row = 0; row < 3; ++row) {
        // Includes the hint column: the colour goes to the whole row, not just to cells that hold
        // a value.
        for (int column : {Title, Weight, Tip, Note})
            QCOMPARE(background(table, row, column), expected.at(row));
    }

    // A malformed row takes no colour and leaves the others their own.
    list.fillList("SL.30||;3||;3||;1||;"
                  "8||,short||:"
                  "9||,desk||,1||,r||,5||,on||,n||,5||,desk||,2||:"
                  "10||,lamp||,1||,r||,4||,on||,n||,4||,lamp||,1",
                  -1);
    // The broken first row must not shift the colours: weight 5 with a desk matches nothing, and
    // weight 4 in the row below is red.
    QCOMPARE(background(table, 1, Title), QString("#66ffffff"));
    QCOMPARE(background(table, 2, Title), QString("#ff0000"));
}

void tst_AvSublistEqual::unusableColourConditionsDropTheirField_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("used");
    QTest::newRow("unknown field") << "[Nope]>1" << false;
    QTest::newRow("number against a word") << "[Weight]>heavy" << false;
    // The usable half does not save the field, since the rule would otherwise colour rows it was
    // not meant for.
    QTest::newRow("one of two conditions unknown") << "[Weight]>1, [Nope]=2" << false;
    // A string field of the link object itself is refused, whereas the rule Lamp compares a string
    // reached through the in-link and is kept.
    QTest::newRow("text field is not numeric-valued") << "[Role]=boss" << false;
    QTest::newRow("far field through the in-link") << "[Item.Price]>=10" << true;
    QTest::newRow("radio value") << "[State]=on" << true;
    QTest::newRow("locale-free decimal") << "[Weight]<4.5" << true;
}

void tst_AvSublistEqual::unusableColourConditionsDropTheirField()
{
    QFETCH(QString, condition);
    QFETCH(bool, used);
    EqualFixture f;
    f.paint(11, "Extra", "#0000ff", condition);
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QList<int> ids;
    for (omField *field : list.paintFields)
        ids << field->id;
    // Light and Lamp stay in both cases, so one unusable condition costs no other rule. Order
    // counts too, because the first matching rule gives the colour.
    QCOMPARE(ids, used ? (QList<int>{8, 9, 11}) : (QList<int>{8, 9}));
}

void tst_AvSublistEqual::colourLiteralInTheLocale()
{
    // A number literal written in the locale keeps its paint field.
    EqualFixture f;
    // Must come after the fixture, which sets the C locale, and before the list, which reads the
    // conditions as it is built. With German separators the literal is one million; in the C
    // locale it is no number.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    f.paint(11, "Extra", "#0000ff", "[Weight]<1.000.000");
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QList<int> ids;
    for (omField *field : list.paintFields)
        ids << field->id;
    QCOMPARE(ids, (QList<int>{8, 9, 11}));
}

void tst_AvSublistEqual::createEditAndDelete()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    list.resize(600, 300);
    list.show();
    list.activateWindow();
    // Key events and focus need an active window, and the Delete key is tested further down.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QSignalSpy open(&list, &avSublistEqual::OpenModalEqual);
    QSignalSpy remove(&list, &avSublistEqual::DeleteRecord);
    QCOMPARE(list.btnCreate->text(), QString("Create"));
    QCOMPARE(list.btnCreate->accessibleName(), QString("menu"));
    QCOMPARE(list.btnCreate->property("iconSource").toString(), QString(":/tool/img/tool/add.png"));
    QCOMPARE(list.btnEdit->property("iconSource").toString(), QString(":/ctrl/img/ctrl/edit.png"));
    QCOMPARE(list.btnCreate->maximumWidth(), list.btnEdit->maximumWidth());

    // Delete without a current row asks for nothing.
    QVERIFY(action(list, "actionDelete"));
    action(list, "actionDelete")->trigger();
    // Nothing has been loaded, so there is no current record and the signal must stay silent.
    QCOMPARE(remove.count(), 0);

    QCOMPARE(list.btnCreate->shortcut(), QKeySequence(Qt::Key_Insert));
    list.btnCreate->click();
    // Creating passes the far object 14 and no record; editing passes the link object 30 and the
    // id of the link. takeFirst() also empties the spy, so the next check sees the next signal.
    QCOMPARE(open.takeFirst(), (QVariantList{14, -1}));

    f.host.load(list, 12, 1, 2);
    list.btnEdit->click();
    QCOMPARE(open.takeFirst(), (QVariantList{30, 2}));
    QTableWidget *table = tableOf(list);
    // Sent by hand instead of by mouse. The list has to make the row of the item current itself:
    // record 2 was selected, and 3 is afterwards.
    emit table->itemDoubleClicked(table->item(2, Role));
    QCOMPARE(open.takeFirst(), (QVariantList{30, 3}));
    QCOMPARE(list.currentRecId, 3);

    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(remove.count(), 1);
    // The key and the menu entry must ask for the same deletion, again with the link object and
    // not the far one.
    QCOMPARE(remove.takeFirst(), (QVariantList{30, 3}));
    action(list, "actionDelete")->trigger();
    QCOMPARE(remove.takeFirst(), (QVariantList{30, 3}));

    list.setButtonsEnabled(false);
    QVERIFY(!list.btnCreate->isEnabled());
    QVERIFY(!list.btnEdit->isEnabled());
}

void tst_AvSublistEqual::onlyInLinksHideEdit()
{
    EqualFixture f;
    // Takes fields from the end until just the two in-links are left. A link then has no values of
    // its own to edit, though links can still be created.
    while (f.link->fields.size() > 2)
        f.project.structure.retire(f.link->fields.takeLast());
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.btnEdit->isHidden());
    QVERIFY(!list.btnCreate->isHidden());
    QCOMPARE(list.columnRefs, (QStringList{"12_14||.2||,14||.1", "12_14||.2||,14||.2"}));
    QSignalSpy open(&list, &avSublistEqual::OpenModalEqual);
    f.host.load(list, 12, 1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 3);
    emit table->itemDoubleClicked(table->item(1, 0));
    // Double-clicking is a second way to edit and must be closed along with the button.
    QCOMPARE(open.count(), 0);
}

void tst_AvSublistEqual::notEditableHasNoBar()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, false);
    QVERIFY(list.findChild<QWidget *>("modalTop")->isHidden());
    QVERIFY(!list.listMenu);
    // The reference does not depend on the menu that would use it, so the row layout is the same
    // for editable and fixed lists.
    QCOMPARE(list.gotoRefs, QStringList{"12_14||.2"}); // still requested
    f.host.load(list, 12, 1);
    QCOMPARE(tableOf(list)->rowCount(), 3);

    // Nothing visible: no bar either, however editable.
    for (omField *field : f.link->fields)
        field->display = 3;
    // Display 3 on the link's fields and 2 on those of the goods leave no column at all.
    for (omField *field : f.goods->fields)
        field->display = 2;
    avSublistEqual empty(&f.host, f.form, 14, 14, true);
    QVERIFY(empty.columnFieldIds.isEmpty());
    QVERIFY(empty.findChild<QWidget *>("modalTop")->isHidden());
    QVERIFY(!empty.listMenu);
    // Without columns the go-to reference is dropped too, although target 14 was given.
    QVERIFY(empty.gotoRefs.isEmpty());
}

void tst_AvSublistEqual::gotoEntries_data()
{
    QTest::addColumn<int>("gotoId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::newRow("object") << 14 << "Goods" << ":/ctrl/img/ctrl/obj_list.png";
    // The target may also be a form: 51 is based on object 14, so the same in-link leads there.
    QTest::newRow("form of the object") << 51 << "Shelf" << ":/ctrl/img/ctrl/form_link.png";
}

void tst_AvSublistEqual::gotoEntries()
{
    QFETCH(int, gotoId);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, gotoId, true);
    QAction *entry = action(list, "actionGoto");
    QVERIFY(entry);
    QCOMPARE(entry->text(), name);
    // Guards the next line: if the resource were missing, two empty images would compare as equal.
    QVERIFY(!QIcon(icon).pixmap(16).isNull());
    QCOMPARE(entry->icon().pixmap(16).toImage(), QIcon(icon).pixmap(16).toImage());
    QCOMPARE(entry->data().toString(), QString("2:%1").arg(gotoId));
    QCOMPARE(list.listMenu->actions().last()->objectName(), QString("actionDelete"));

    QSignalSpy go(&list, &avSublistEqual::Goto);
    entry->trigger(); // before any fill: no record behind the row
    // The target is still named, with -1 for the record, as no row is current.
    QCOMPARE(go.takeFirst(), (QVariantList{gotoId, -1}));
    f.host.load(list, 12, 1, 2);
    entry->trigger();
    QCOMPARE(go.takeFirst(), (QVariantList{gotoId, 2})); // link 2 points to goods 2
}

void tst_AvSublistEqual::projectItemsAsFarSide()
{
    EqualFixture f;
    // Object 0 stands for the project's own objects and forms, so a far value is the id of one of
    // these and not of a record.
    omObject *zero = f.project.addObject(0, "~Objects and forms");
    f.project.addField(zero, Enums::FT_String, 1, "Name")->display = 1;
    omObject *items = f.project.addObject(31, "Clients-Items");
    items->type = 2;
    for (auto *end : {f.project.addLink(items, 1, 0, "Item"), f.project.addLink(items, 2, 12, "Owner")}) {
        end->inLink = true;
        end->display = 1;
    }
    f.goods->prefix = "g.";
    // Object 31 was added after the fixture had registered its objects. Its table was never
    // created, so the rows below are given by hand instead of loaded.
    f.host.registerObjects();
    avSublistEqual list(&f.host, f.form, 0, -1, true);
    QCOMPARE(list.rowObjId, 31);
    // The reference stops at the link field and takes no step into object 0, because the cell
    // needs the id itself to find the name and icon.
    QCOMPARE(list.columnRefs, QStringList{"0_12||.1"});
    list.fillList("SL.31||;4||;4||;1||;1||,14||:2||,51||:3||,77||:4||,abc", -1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(text(table, 0, 0), QString("g.Goods"));
    QCOMPARE(table->item(0, 0)->icon().pixmap(16).toImage(),
             QIcon(":/ctrl/img/ctrl/obj_list.png").pixmap(16).toImage());
    QCOMPARE(text(table, 1, 0), QString("~Shelf"));
    QCOMPARE(table->item(1, 0)->icon().pixmap(16).toImage(),
             QIcon(":/ctrl/img/ctrl/form_link.png").pixmap(16).toImage());
    // An id that no object or form has, such as 77, is shown as deleted, while "abc" is no id and
    // leaves the cell empty. Both rows stay valid and keep their record ids.
    QCOMPARE(text(table, 2, 0), QString("(deleted)"));
    QCOMPARE(text(table, 3, 0), QString());
    QCOMPARE(list.rowRecIds, (QList<int>{1, 2, 3, 4}));
}

void tst_AvSublistEqual::clearAndCurrentRowText()
{
    EqualFixture f;
    avSublistEqual list(&f.host, f.form, 14, 14, true);
    f.host.load(list, 12, 1, 2);
    QCOMPARE(list.currentRowText(), QString("desk"));
    // Title and Price are empty, so the text has to come from the third column, Role.
    list.fillList("SL.30||;1||;1||;1||;5||,||,||,late||,2||,on||,n||,2||,x||,2", 5);
    // The first non-empty cell from the left.
    QCOMPARE(list.currentRowText(), QString("late"));
    list.clearList();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRowText(), QString());
    list.showHint(42, QString());
    // An empty hint makes the list ask its host to hide the progress display, and that exactly
    // once.
    QCOMPARE(f.host.progressCalls, QStringList{"hide"});
}

QTEST_MAIN(tst_AvSublistEqual)
#include "tst_avsublistequal.moc"
