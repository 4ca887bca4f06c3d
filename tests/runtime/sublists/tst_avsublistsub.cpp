// The child-record list of link form views on a fixture project, filled over
// the real engine through the host's request road, and its files box.
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/sublists/avsublistsub.h"
#include "widgets/hintwidget.h"
#include "widgets/menus/contextmenu.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/runtime/sublisthost.h"
#include "tests/support/temphome.h"
#include "tests/support/temptrash.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Orders (10) list their lines (12), notes (18) and photos (16), and the
// project items (object 0). Lines link to their order and to a client (14)
// and have Title (width 80), Sum ("kg"), Status (radio of pictures), Note
// (text), a hint, a paint field on Sum and the files Scan and Contract.
// Photos keep one file each. Order 1 has the lines 345 and 346 and three
// photos; order 2 has line 347.
struct SubFixture
{
    // Members are built in this order and torn down in reverse. The temporary home stands before
    // the project is made, and the host, which holds a pointer to the project's structure, is made
    // after the project and gone before it.
    TempHome home;
    FixtureProject project{QStringLiteral("Shop")};
    SublistHost host{&project.structure};
    omObject *orders = nullptr;
    omObject *clients = nullptr;
    omObject *lines = nullptr;
    omObject *notes = nullptr;
    omObject *photos = nullptr;
    omObject *zero = nullptr;
    omFormLink *form = nullptr;
    omFormChild lineEntry, noteEntry, photoEntry, zeroEntry;

    SubFixture()
    {
        host.project = project.name;
        host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
        // The C locale is the base for the expected texts, such as "150" for a sum. A test that
        // wants another locale must set it after building the fixture, because this line
        // overwrites the default.
        QLocale::setDefault(QLocale::c());

        orders = project.addObject(10, "Orders");
        project.addField(orders, Enums::FT_String, 1, "No")->display = 1;
        clients = project.addObject(14, "Clients");
        project.addField(clients, Enums::FT_String, 1, "Name")->display = 1;

        lines = project.addObject(12, "Lines");
        inLink(lines, 1, 10, "Order");
        inLink(lines, 2, 14, "Client");
        // The width shows up in the list as the one entry of columnWidths, keyed by the column's
        // position and not by the field id: Title is field 3 but column 1.
        static_cast<omStringField *>(shown(project.addField(lines, Enums::FT_String, 3, "Title")))->columnWidth = 80;
        // The suffix goes into the column header on a second line, "Sum\nkg", while the cells keep
        // the bare number.
        static_cast<omNumberField *>(shown(project.addField(lines, Enums::FT_Number, 4, "Sum")))->suffix = "kg";
        static_cast<omRadioField *>(shown(project.addField(lines, Enums::FT_Radio, 5, "Status")))->style = 1;
        shown(project.addField(lines, Enums::FT_Text, 6, "Note"));
        // The hint field is not marked as shown and still gets a column. Its cells hold a button,
        // and the text of the formula is asked for only when the button is pressed.
        static_cast<omHintField *>(project.addField(lines, Enums::FT_Hint, 7, "Tip"))->formula = "[Title]";
        // The paint field gets no column. Its formula makes the list ask for Sum a second time, as
        // an extra cell in each row, and that cell decides the background: 150 is above 100 and
        // gives red, 5 does not.
        auto *big = static_cast<omPaintField *>(project.addField(lines, Enums::FT_Paint, 8, "Big"));
        big->color = "#ff0000";
        big->formula = "[Sum]>100";
        // File fields are no table columns. Their names travel as the last cells of a row and end
        // up in the files box, Scan before Contract.
        project.addField(lines, Enums::FT_File, 9, "Scan")->display = 0;
        project.addField(lines, Enums::FT_File, 10, "Contract")->display = 0;

        notes = project.addObject(18, "Notes");
        inLink(notes, 1, 10, "Order");
        // The hint has the lower id, so it takes column 0 of the notes list and leaves no item
        // there. hintColumnFirst relies on this to check that the record id and the row text come
        // from a later column.
        static_cast<omHintField *>(project.addField(notes, Enums::FT_Hint, 2, "Tip"))->formula = "[Text]";
        shown(project.addField(notes, Enums::FT_String, 3, "Text"));

        photos = project.addObject(16, "Photos");
        inLink(photos, 1, 10, "Order");
        // The client link is a shown field, yet an object whose own content is one file is still
        // treated as a single-file child, as singleFileChild checks.
        inLink(photos, 2, 14, "Client");
        project.addField(photos, Enums::FT_File, 3, "Image")->display = 0;

        zero = project.addObject(0, "~Objects and forms");
        shown(project.addField(zero, Enums::FT_String, 1, "Item"));

        form = static_cast<omFormLink *>(project.addForm(Enums::Form_Link, 50, "Desk", 10));
        // The prefix is part of the name in the list of project items ("~Shelf"), but the jump
        // action in the menu shows the bare name ("Shelf").
        project.addForm(Enums::Form_Link, 51, "Shelf", 14)->prefix = "~";
        entry(lineEntry, 12);
        entry(noteEntry, 18);
        entry(photoEntry, 16);
        entry(zeroEntry, 0);
        // The tables can be made only now that every object has its fields, and the inserts below
        // need them. A failure ends the whole run, since every test that uses the fixture would
        // otherwise work on missing tables.
        if (!project.createTables())
            qFatal("fixture tables");
        host.connectionName = project.db().connectionName();
        host.registerObjects();
        // The host finds forms by id. Form 51 is looked up this way of naming it, as a bare
        // number, both as a project item and as a jump target.
        for (omForm *each : project.structure.forms)
            host.forms.insert(each->id, each);

        // Tables are named t and the object id, columns f and the field id, and f0 is the record
        // id. So f1 of t10 is the field "No" of the orders.
        exec("INSERT INTO t10 (f0, f1) VALUES (1, 'A-1'), (2, 'B-2')");
        exec("INSERT INTO t14 (f0, f1) VALUES (1, 'Ann'), (2, 'Bob')");
        // There are no values for f7 and f8, the hint and the paint field, because both are worked
        // out from other fields. The sums 150 and 5 lie on either side of the paint limit of 100,
        // and the titles sort in the opposite order to the record ids.
        exec("INSERT INTO t12 (f0, f1, f2, f3, f4, f5, f6, f9, f10) VALUES "
             "(345, 1, 1, 'bolt', 150, 'on', 'two\nlines', '', 'deal.pdf'), "
             "(346, 1, 2, 'axe', 5, 'off', '', 'photo.GIF', ''), "
             "(347, 2, 1, 'nut', 1, '', '', '', '')");
        exec("INSERT INTO t18 (f0, f1, f3) VALUES (1, 1, 'first'), (2, 1, 'second')");
        // Photo 4 belongs to order 2. It must stay out of the box when order 1 is loaded, so three
        // names are expected there and not four.
        exec("INSERT INTO t16 (f0, f1, f2, f3) VALUES (1, 1, 1, 'a.pdf'), (2, 1, 2, 'b.pdf'), (3, 1, 1, 'c.txt'),"
             " (4, 2, 1, 'd.pdf')");
    }
    // The default locale belongs to the whole process. Without this reset a test run under de_DE
    // would pass its locale on to code that runs after it.
    ~SubFixture() { QLocale::setDefault(QLocale::c()); }

    omField *shown(omField *field)
    {
        // Returning the field lets the caller mark it as shown and set a property of its concrete
        // type in one statement.
        field->display = 1;
        return field;
    }
    void inLink(omObject *object, int id, int target, const char *name)
    {
        omObjLinkField *link = project.addLink(object, id, target, name);
        // Both links of a child object are set up alike, the one to the parent and the one to the
        // client. Which of them becomes a column is decided by the list, from the object of the
        // form it stands on.
        link->inLink = true;
        link->display = 1;
    }
    void entry(omFormChild &child, int objId)
    {
        // The defaults describe a list with buttons and menu and without a jump target: -1 gives
        // no jump action. Tests that need something else change the entry before they build the
        // list, since the constructor already reads it for the bar and the menu.
        child.childObjId = objId;
        child.relation = 1;
        child.managed = true;
        child.openTarget = -1;
    }
    void exec(const QString &statement)
    {
        if (!FixtureProject::exec(project.db(), statement, QVariantList()))
            qFatal("fixture rows");
    }
    QString filesDir(int objId, int recId) const
    {
        return QDir(project.folder()).filePath(QStringLiteral("_files/%1/%2").arg(objId).arg(recId));
    }
    // A file in a record's folder; an image when `image` is set.
    QString put(int objId, int recId, const QString &name, bool image = false, const QByteArray &bytes = "x")
    {
        const QString folder = filesDir(objId, recId);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        // The format is given by hand because the name may carry another suffix: "~~photo.jpg" is
        // written as a PNG here too. Otherwise QImage would choose the format from the suffix.
        if (image) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            picture.save(path, "PNG");
        } else {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        return path;
    }
    bool drawImage(const QString &fileName)
    {
        // Pictures of a radio field are found by the value's text, so "on.png" belongs to the
        // value "on". A value without such a file gets an empty picture.
        const QString folder = QDir(project.folder()).filePath("_resource");
        QDir().mkpath(folder);
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image.save(QDir(folder).filePath(fileName));
    }
};

QTableWidget *tableOf(avSublistSub &list)
{
    return list.findChild<QTableWidget *>("tbl_List");
}

QListWidget *filesOf(avSublistSub &list)
{
    return list.findChild<QListWidget *>("listFiles");
}

QStringList headers(QTableWidget *table)
{
    QStringList texts;
    // Every column must have a header item, the filler at the end included, or the call on the
    // missing item would crash.
    for (int i = 0; i < table->columnCount(); ++i)
        texts << table->horizontalHeaderItem(i)->text();
    return texts;
}

QString text(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    // The marker tells a cell without an item from one whose item has an empty text. Cells with a
    // hint button and rows that were refused have no item.
    return item ? item->text() : QString("<none>");
}

QStringList entries(avSublistSub &list)
{
    QStringList names;
    QListWidget *files = filesOf(list);
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    return names;
}

QAction *menuAction(ContextMenu *menu, const QString &name)
{
    // A list without control has no menu at all, so a null menu is taken here and gives a null
    // action. The same result stands for an action that is not in the menu, which is how a missing
    // jump action is checked.
    return menu ? menu->findChild<QAction *>(name) : nullptr;
}

QImage iconImage(const QIcon &icon)
{
    // QIcon cannot be compared for equality, so icons are compared by their pixels at one fixed
    // size.
    return icon.pixmap(16).toImage();
}

using Cells = QList<QPair<int, int>>;

// Column order of the lines list.
enum Column { Client, Title, Sum, Status, Note, Tip, Filler };

} // namespace

class tst_AvSublistSub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The request code is an enum of the program's own. Registering it by name lets it travel
        // as a signal argument in a QVariant, as signal spies need, or through a queued
        // connection.
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        vekoInitResources();
    }
    void init()
    {
        // These are global settings, so they are put back before every test. pictureColumn depends
        // on the 20: its pictures are 0.9 of the row height, which makes 18 pixels.
        uiPrefs::rowHeight = 20;
        uiPrefs::iconStyle = Qt::ToolButtonIconOnly;
    }
    void columnModel_data();
    void columnModel();
    void requestThroughTheEngine();
    void fillFromTheEngine();
    void answerFaults();
    void pictureColumn();
    void projectItems();
    void selectionAndPaging();
    void hintColumnFirst();
    void colourInTheLocale_data();
    void colourInTheLocale();
    void buttonsAndMenu();
    void withoutControl();
    void hintThroughTheEngine();
    void clearAndRowText();
    void filePlacement_data();
    void filePlacement();
    void remoteRecordWithoutFolder();
    void emptyThumbnailIsMadeAgain();
    void filesSortedByName();
    void singleFileChild();
    void deleteFile_data();
    void deleteFile();
    void deleteFileOfRecordWithoutFolder();
    void openLocal();
    void openRemoteIsDownloadedAndWatched();
};

void tst_AvSublistSub::columnModel_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("fieldIds");
    QTest::addColumn<QStringList>("refs");
    QTest::addColumn<Cells>("fileCells");
    // The link back to the order gives no column; the client link shows the
    // client's name under the object's name.
    QTest::newRow("lines") << 12 << QStringList{"Clients", "Title", "Sum\nkg", "Status", "Note", "Tip", ""}
                           << QList<int>{1, 3, 4, 5, 6}
                           << QStringList{"12||.2||,14||.1", "12||.3", "12||.4", "12||.5", "12||.6"}
                           << Cells{{9, 6}, {10, 7}};
    QTest::newRow("hint and string") << 18 << QStringList{"Tip", "Text", ""} << QList<int>{3}
                                     << QStringList{"18||.3"} << Cells{};
    // The link to the clients still gives a column here, but the file's cell is 1, directly after
    // the record id. For a single-file child the values of the columns are not requested.
    QTest::newRow("single file") << 16 << QStringList{"Clients", ""} << QList<int>{1}
                                 << QStringList{"16||.2||,14||.1"} << Cells{{3, 1}};
    QTest::newRow("project items") << 0 << QStringList{"Item", ""} << QList<int>{1} << QStringList{"0||.1"}
                                   << Cells{};
}

void tst_AvSublistSub::columnModel()
{
    QFETCH(int, objId);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, fieldIds);
    QFETCH(QStringList, refs);
    // The alias is needed because the comma in the pair type would split the macro's arguments.
    QFETCH(Cells, fileCells);
    SubFixture f;
    omFormChild entry;
    f.entry(entry, objId);
    avSublistSub list(&f.host, f.form, &entry);
    QCOMPARE(list.kind, 1);
    QCOMPARE(list.rowObjId, objId);
    QCOMPARE(list.childObjId, objId);
    // Until an answer has filled the list there is no current record, which is written as -1.
    QCOMPARE(list.currentRecId, -1);
    QCOMPARE(list.objectName(), QString("avSublistSub"));
    // The scope operator is needed because the fetched variable of the same name hides the helper
    // function.
    QCOMPARE(::headers(tableOf(list)), headers);
    QCOMPARE(list.columnFieldIds, fieldIds);
    QCOMPARE(list.columnRefs, refs);
    QCOMPARE(list.fileColumns, fileCells);
    // The filler at the end has a header but no field behind it, so there is one field less than
    // there are headers. The hint column does count as a field: the lines have seven headers and
    // six fields.
    QCOMPARE(list.columnFields.size(), headers.size() - 1);
    QCOMPARE(list.pageWindow(), QString());
}

void tst_AvSublistSub::requestThroughTheEngine()
{
    SubFixture f;
    // Set before the list is built. It ends up as the last part of the request, "0:3:ASC", and it
    // turns the rows round: without it record 345, "bolt", comes first.
    f.lines->sortField = 3;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    // The constructor has already read the paint formula: "[Sum]" became the pair of object 12 and
    // field 4. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(list.conditionKeys, (QList<QPair<int, int>>{{12, 4}}));
    QCOMPARE(list.columnWidths, (QHash<int, int>{{Title, 80}}));
    QCOMPARE(list.radioImageColumns, (QHash<int, QString>{{Status, "Status"}}));
    f.host.load(list, 10, 1);
    QCOMPARE(f.host.requests.size(), 1);
    // Record id, values, the paint column, the files; no page window; the sort.
    QCOMPARE(QString::fromUtf8(f.host.requests.first().second),
             QString("12||;SL.12||;t12||;12||.0||:12||.2||,14||.1||:12||.3||:12||.4||:12||.5||:12||.6"
                     "||:12||.4||:12||.9||:12||.10||;10||,1||.1||;||;0:3:ASC"));
    QCOMPARE(f.host.messages, QStringList());
    QCOMPARE(f.host.sections.size(), 1);
    QCOMPARE(tableOf(list)->rowCount(), 2);
    QCOMPARE(text(tableOf(list), 0, Title), QString("axe")); // sorted by title
}

void tst_AvSublistSub::fillFromTheEngine()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    f.host.load(list, 10, 1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(!table->isHidden());
    QVERIFY(table->updatesEnabled());
    QCOMPARE(text(table, 0, Client), QString("Ann"));
    QCOMPARE(text(table, 1, Client), QString("Bob"));
    QCOMPARE(text(table, 0, Title), QString("bolt"));
    QCOMPARE(text(table, 0, Sum), QString("150"));
    // The stored note has a line break. It becomes a space, so that a row stays one line high.
    QCOMPARE(text(table, 0, Note), QString("two lines"));
    // The hint cell has a button as its widget and no item. Code that reads a row must therefore
    // not take it for granted that each column has an item.
    QCOMPARE(text(table, 0, Tip), QString("<none>"));
    QVERIFY(qobject_cast<QPushButton *>(table->cellWidget(0, Tip)));
    // The record id is kept on the items themselves, which is how a click or a selection finds its
    // record.
    QCOMPARE(table->item(1, Title)->data(Qt::UserRole).toInt(), 346);
    QCOMPARE(table->item(0, Title)->data(Qt::BackgroundRole).toString(), QString("#ff0000")); // Sum > 100
    QCOMPARE(table->item(1, Title)->data(Qt::BackgroundRole).toString(), QString("#66ffffff"));
    QCOMPARE(table->columnWidth(Title), 80);
    QCOMPARE(table->columnWidth(Filler), 1);
    // No record was named in the load, so the first row becomes current, and with it the Edit
    // button is usable.
    QCOMPARE(list.currentRecId, 345);
    QVERIFY(list.btnEdit->isEnabled());
    QVERIFY(!list.isEmpty());
}

void tst_AvSublistSub::answerFaults()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    f.host.load(list, 10, 1);
    QTableWidget *table = tableOf(list);
    // Anything but five parts changes nothing.
    list.fillList("SL.12||;1||;1||;1", -1);
    list.fillList("SL.12||;1||;1||;1||;9||,a||,b||,1||,||,n||,1||,||,||;7", -1);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(text(table, 0, Title), QString("bolt"));
    // A row of the wrong cell count stays empty and adds no paint value: the
    // row after it takes its own.
    list.fillList("SL.12||;3||;3||;1||;"
                  "1||,Ann||,short||:"
                  "2||,Ann||,b||,500||,||,||,500||,||,||:"
                  "3||,Bob||,c||,1||,||,||,1||,||,",
                  -1);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(text(table, 0, Title), QString("<none>"));
    QCOMPARE(table->item(1, Title)->data(Qt::BackgroundRole).toString(), QString("#ff0000"));
    QCOMPARE(table->item(2, Title)->data(Qt::BackgroundRole).toString(), QString("#66ffffff"));
    QCOMPARE(list.currentRecId, 2);
    // A row whose record id is no number is no record either: it takes no
    // paint value from the rows after it.
    list.fillList("SL.12||;3||;3||;1||;"
                  "x||,Ann||,a||,500||,||,||,500||,||,||:"
                  "2||,Ann||,b||,500||,||,||,500||,||,||:"
                  "3||,Bob||,c||,1||,||,||,1||,||,",
                  -1);
    QVERIFY(!table->item(0, Title));
    QCOMPARE(table->item(1, Title)->data(Qt::BackgroundRole).toString(), QString("#ff0000"));
    QCOMPARE(table->item(2, Title)->data(Qt::BackgroundRole).toString(), QString("#66ffffff"));

    // A long text with a line break on one line, cut at 1,000; a text without
    // one whole.
    const QString note = QString(700, 'a') + "\n" + QString(799, 'b');
    list.fillList(QString("SL.12||;2||;2||;1||;5||,x||,t||,1||,||,%1||,1||,||,||:6||,x||,t||,1||,||,%2||,1||,||,")
                      .arg(note, QString(1500, 'c')),
                  -1);
    QCOMPARE(text(table, 0, Note), QString(700, 'a') + " " + QString(299, 'b'));
    QCOMPARE(text(table, 1, Note), QString(1500, 'c'));
}

void tst_AvSublistSub::pictureColumn()
{
    SubFixture f;
    QVERIFY(f.drawImage("on.png"));
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    f.host.load(list, 10, 1);
    QTableWidget *table = tableOf(list);
    // A column of pictures is narrow, so its header is cut to the first letter and the full name
    // moves to the tooltip. The cells do the same with their value: no text, only the tooltip.
    QCOMPARE(table->horizontalHeaderItem(Status)->text(), QString("S"));
    QCOMPARE(table->horizontalHeaderItem(Status)->toolTip(), QString("Status"));
    QTableWidgetItem *on = table->item(0, Status);
    QCOMPARE(on->text(), QString());
    QCOMPARE(on->toolTip(), QString("on"));
    const QPixmap picture = on->data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(picture.width(), 18); // 0.9 of the row height
    // No picture for "off": an empty one.
    QTableWidgetItem *off = table->item(1, Status);
    QCOMPARE(off->toolTip(), QString("off"));
    // The value without a picture must still have a decoration that is an empty pixmap, and must
    // not fall back to showing its text.
    QVERIFY(off->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(off->text(), QString());
}

void tst_AvSublistSub::projectItems()
{
    SubFixture f;
    f.clients->prefix = "c.";
    avSublistSub list(&f.host, f.form, &f.zeroEntry);
    // For object 0 the cell holds the id of an object or a form. 14 is an object and 51 a form,
    // each shown with its prefix and name. 77 is neither and reads "(deleted)", while "abc" is no
    // number and gives an empty text. Every row remains a record with its own id.
    list.fillList("SL.0||;4||;4||;1||;1||,14||:2||,51||:3||,77||:4||,abc", -1);
    QTableWidget *table = tableOf(list);
    QCOMPARE(text(table, 0, 0), QString("c.Clients"));
    QCOMPARE(text(table, 1, 0), QString("~Shelf"));
    QCOMPARE(text(table, 2, 0), QString("(deleted)"));
    QCOMPARE(text(table, 3, 0), QString());
    QCOMPARE(table->item(3, 0)->data(Qt::UserRole).toInt(), 4);
}

void tst_AvSublistSub::selectionAndPaging()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    // The last argument names the record to select, so the second row is current and not the
    // first.
    f.host.load(list, 10, 1, 346);
    QTableWidget *table = tableOf(list);
    QCOMPARE(list.currentRecId, 346);
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(list.findChild<QFrame *>("framePaging")->isHidden());
    // A record that is not listed: the first row.
    f.host.pages = 1;
    f.host.load(list, 10, 1, 999);
    QCOMPARE(list.currentRecId, 345);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->selectedItems().first()->data(Qt::UserRole).toInt(), 345);
    // More rows than a page: the count, never the paging buttons.
    QVERIFY(!list.findChild<QFrame *>("framePaging")->isHidden());
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), QString("2"));
    QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isHidden());
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isHidden());
    // A user's selection makes the record current.
    table->selectRow(1);
    QCOMPARE(list.currentRecId, 346);
}

void tst_AvSublistSub::hintColumnFirst()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.noteEntry);
    f.host.load(list, 10, 1, 2);
    QTableWidget *table = tableOf(list);
    QCOMPARE(table->rowCount(), 2);
    // The button's name is built from the hint field and the record: field 2, record 1. This is
    // also how the record of a pressed button can be told, as "btn_7_345" shows for the lines.
    QVERIFY(table->findChild<QPushButton *>("btn_2_1"));
    QCOMPARE(text(table, 1, 1), QString("second"));
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(list.currentRecId, 2);
    // Column 0 holds the button and has no text, so the row text is taken from the next column
    // that has an item.
    QCOMPARE(list.currentRowText(), QString("second"));
}

// A literal in the neutral form; the row's value read in the locale only.
void tst_AvSublistSub::colourInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("colour");
    QTest::newRow("German value above") << "de_DE" << "[Sum]>100.5" << "100.7" << "#ff0000";
    // The pair of 100.7 and 100.2 around 100.5 shows that the fraction counts. If the point were
    // dropped as a thousands mark, 100.2 would become 1002 and this row would turn red as well.
    QTest::newRow("German value below") << "de_DE" << "[Sum]>100.5" << "100.2" << "#66ffffff";
    QTest::newRow("English value above") << "en_US" << "[Sum]>100.5" << "100.7" << "#ff0000";
    QTest::newRow("not a number: the rule is dropped") << "de_DE" << "[Sum]>much" << "100.7" << "#66ffffff";
}

void tst_AvSublistSub::colourInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, condition);
    QFETCH(QString, sum);
    QFETCH(QString, colour);
    SubFixture f;
    // The locale has to be set after the fixture, whose constructor sets C, and before the list is
    // built and filled. The fixture's destructor puts C back.
    QLocale::setDefault(QLocale(locale));
    // Field 8 is the paint field. Its formula must be in place before the list is built, as the
    // conditions are read in the constructor.
    static_cast<omPaintField *>(omObject::fieldById(f.lines, 8))->formula = condition;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    // A dropped rule asks for no paint cell.
    const QString paintCell = list.conditionKeys.isEmpty() ? QString() : "||," + sum;
    QCOMPARE(list.conditionKeys.isEmpty(), colour == "#66ffffff" && condition.contains("much"));
    list.fillList(QString("SL.12||;1||;1||;1||;5||,x||,t||,%1||,||,%2||,||,").arg(sum, paintCell), -1);
    QTableWidgetItem *item = tableOf(list)->item(0, Title);
    QVERIFY(item);
    QCOMPARE(item->data(Qt::BackgroundRole).toString(), colour);
}

void tst_AvSublistSub::buttonsAndMenu()
{
    SubFixture f;
    // The jump target is an object here. The menu is made in the constructor, so the target must
    // be set before it.
    f.lineEntry.openTarget = 14;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy open(&list, &avSublistSub::OpenModalSub);
    QSignalSpy twice(&list, &avSublistSub::DoubleClick);
    QSignalSpy jump(&list, &avSublistSub::Goto);
    QSignalSpy remove(&list, &avSublistSub::DeleteRecord);
    QVERIFY(!list.findChild<QWidget *>("modalTop")->isHidden());
    QCOMPARE(list.btnCreate->text(), QString("Create"));
    QCOMPARE(list.btnCreate->property("iconSource").toString(), QString(":/tool/img/tool/add.png"));
    QCOMPARE(list.btnCopy->accessibleName(), QString("menu"));

    // Without a current record Delete, Edit and Copy do nothing.
    menuAction(list.menu, "actionDelete")->trigger();
    list.btnEdit->click();
    QCOMPARE(remove.size(), 0);
    QCOMPARE(open.size(), 0);

    f.host.load(list, 10, 1, 346);
    list.btnCreate->click();
    list.btnEdit->click();
    list.btnCopy->click();
    QCOMPARE(open.size(), 3);
    // The arguments are object, record, copy and single file. Create sends -1 as the record. Edit
    // and Copy send the same record 346 and differ only in the third argument.
    QCOMPARE(open.at(0), (QVariantList{12, -1, false, false}));
    QCOMPARE(open.at(1), (QVariantList{12, 346, false, false}));
    QCOMPARE(open.at(2), (QVariantList{12, 346, true, false}));

    QTableWidget *table = tableOf(list);
    // The double click hits record 345 while 346 is current. It must make its own record current
    // first, and the jump and the deletion below are then expected to carry 345.
    emit table->itemDoubleClicked(table->item(0, Title));
    QCOMPARE(twice.size(), 1);
    QCOMPARE(twice.first(), (QVariantList{12, 345}));
    QCOMPARE(list.currentRecId, 345);

    QAction *go = menuAction(list.menu, "actionGoto");
    QVERIFY(go);
    QCOMPARE(go->text(), QString("Clients"));
    QCOMPARE(iconImage(go->icon()), iconImage(QIcon(":/ctrl/img/ctrl/obj_list.png")));
    go->trigger();
    QCOMPARE(jump.size(), 1);
    // The target object goes together with the record of this list, not with a record of the
    // target.
    QCOMPARE(jump.first(), (QVariantList{14, 345}));
    QAction *del = menuAction(list.menu, "actionDelete");
    QCOMPARE(del->shortcut(), QKeySequence(QKeySequence::Delete));
    del->trigger();
    QCOMPARE(remove.size(), 1);
    QCOMPARE(remove.first(), (QVariantList{12, 345}));
    QCOMPARE(list.menu->actions().size(), 2);

    // A form as the jump target: its name and icon; neither object nor form: none.
    f.lineEntry.openTarget = 51;
    // A new list is needed for each target, because the jump action is made once, with the menu.
    // An id that is neither object nor form leaves the menu with Delete alone.
    avSublistSub toForm(&f.host, f.form, &f.lineEntry);
    QCOMPARE(menuAction(toForm.menu, "actionGoto")->text(), QString("Shelf"));
    QCOMPARE(iconImage(menuAction(toForm.menu, "actionGoto")->icon()),
             iconImage(QIcon(":/ctrl/img/ctrl/form_link.png")));
    f.lineEntry.openTarget = 77;
    avSublistSub nowhere(&f.host, f.form, &f.lineEntry);
    QVERIFY(!menuAction(nowhere.menu, "actionGoto"));
    QCOMPARE(nowhere.menu->actions().size(), 1);
}

void tst_AvSublistSub::withoutControl()
{
    SubFixture f;
    f.lineEntry.managed = false;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy open(&list, &avSublistSub::OpenModalSub);
    QSignalSpy twice(&list, &avSublistSub::DoubleClick);
    QVERIFY(list.findChild<QWidget *>("modalTop")->isHidden());
    QVERIFY(!list.menu);
    f.host.load(list, 10, 1);
    QTableWidget *table = tableOf(list);
    // The second row is hit, record 346, and the current record must stay 345: without control a
    // double click neither reports nor selects.
    emit table->itemDoubleClicked(table->item(1, Title));
    // click() also works on a button that is hidden, as this one is with its bar. The button
    // itself must therefore stay silent, and hiding the bar alone would not be enough.
    list.btnCreate->click();
    QCOMPARE(twice.size(), 0);
    QCOMPARE(open.size(), 0);
    QCOMPARE(list.currentRecId, 345);
}

void tst_AvSublistSub::hintThroughTheEngine()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    // The list only emits its request and does not send it. With this connection the host answers
    // within the signal, so the result can be checked right after the press.
    connect(&list, &avSublistSub::RequestData, &f.host, &TestFormHost::sendRequest);
    f.host.load(list, 10, 1);
    auto *button = tableOf(list)->findChild<QPushButton *>("btn_7_345");
    QVERIFY(button);
    QCOMPARE(button->text(), QString());
    QCOMPARE(button->accessibleName(), QString("hint"));
    QVERIFY(button->isEnabled());
    emit button->pressed();
    QCOMPARE(f.host.requests.size(), 2);
    QCOMPARE(f.host.requests.last().first, int(Enums::RC_Hint));
    QCOMPARE(f.host.requests.last().second, QByteArray("12||;7||;345"));
    QCOMPARE(f.host.hints, QStringList{"bolt"});
    QVERIFY(!f.host.progressShown);
    auto *panel = list.findChild<hintWidget *>();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // Hidden by hand first, so that a wrong reaction to one of the two calls below would be seen
    // as the panel coming up again.
    panel->hide();
    // Other answers and empty hints leave the panel alone.
    list.showHint(Enums::RC_FormData, "x");
    list.showHint(Enums::RC_Hint, QString());
    QVERIFY(!panel->isVisible());
}

void tst_AvSublistSub::clearAndRowText()
{
    SubFixture f;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    f.host.load(list, 10, 1);
    // The row text is the first column's text, here the name of the client. After clearing there
    // is no row left and the text is empty.
    QCOMPARE(list.currentRowText(), QString("Ann"));
    list.setButtonsEnabled(false);
    QVERIFY(!list.btnCreate->isEnabled());
    QVERIFY(!list.btnCopy->isEnabled());
    list.clearList();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRowText(), QString());
    QCOMPARE(filesOf(list)->count(), 0);
    // No rows: no current record.
    f.host.load(list, 10, 2);
    // An empty last part is still a valid answer of five parts, so it replaces the row of order 2
    // and does not leave it standing. The current record must go with the row.
    list.fillList("SL.12||;0||;0||;1||;", -1);
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRecId, -1);
    QVERIFY(!list.btnEdit->isEnabled());
}

// Where a record's files stand in the box: (storage, local, files on disk)
// -> entries and the thumbnails asked for.
void tst_AvSublistSub::filePlacement_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("asked");
    // Only a contract: an empty entry first, the contract second.
    QTest::newRow("contract only") << 1 << true << "" << "deal.pdf" << true << QStringList{"", "deal.pdf"}
                                   << QStringList{};
    QTest::newRow("local image gets its thumbnail made")
        << 1 << true << "scan.png" << "deal.pdf" << true << QStringList{"scan.png", "deal.pdf"} << QStringList{};
    QTest::newRow("remote image without thumbnail is asked for")
        << 1 << false << "scan.png" << "" << true << QStringList{"scan.png", ""}
        << QStringList{"12|||345|||scan.png"};
    QTest::newRow("cloud image without thumbnail is asked for")
        << 2 << true << "scan.png" << "" << true << QStringList{"scan.png", ""}
        << QStringList{"12|||345|||scan.png"};
    QTest::newRow("other storage shows no image") << 3 << true << "scan.png" << "deal.pdf" << true
                                                  << QStringList{"deal.pdf"} << QStringList{};
    QTest::newRow("unsafe name is shown, never asked for")
        << 2 << false << "../x.png" << "deal.pdf" << true << QStringList{"../x.png", "deal.pdf"} << QStringList{};
}

void tst_AvSublistSub::filePlacement()
{
    QFETCH(int, storage);
    QFETCH(bool, local);
    QFETCH(QString, scan);
    QFETCH(QString, contract);
    QFETCH(bool, onDisk);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, asked);
    SubFixture f;
    f.host.storage = storage;
    f.host.local = local;
    if (onDisk) {
        // A name with a slash is not written to disk: "../x.png" would end up outside the folder
        // of record 345.
        if (!scan.isEmpty() && !scan.contains('/'))
            f.put(12, 345, scan, true);
        if (!contract.isEmpty())
            f.put(12, 345, contract);
    }
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy downloads(&list, &avSublistSub::DownloadFiles);
    list.fillList(QString("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,%1||,%2").arg(scan, contract), -1);
    QCOMPARE(entries(list), shown);
    QListWidget *files = filesOf(list);
    // An empty entry carries the record id too. It only keeps the place of a file field without a
    // file, so that Contract stays second.
    for (int i = 0; i < files->count(); ++i)
        QCOMPARE(files->item(i)->data(Qt::UserRole).toInt(), 345);
    if (asked.isEmpty()) {
        // The signal may be left out or sent with an empty list. Both mean that nothing was asked
        // for.
        QVERIFY(downloads.isEmpty() || downloads.first().at(0).toStringList().isEmpty());
    } else {
        QCOMPARE(downloads.size(), 1);
        QCOMPARE(downloads.first().at(0).toStringList(), asked);
        // The second argument tells a request for thumbnails (true) from one for the file itself
        // (false). Until the thumbnail is there, the entry shows the loading picture.
        QCOMPARE(downloads.first().at(1).toBool(), true);
        QCOMPARE(iconImage(files->item(0)->icon()), iconImage(QIcon(":/img/img/load.png")));
        // The thumbnail arrives: the entry takes it.
        f.put(12, 345, "~~scan.png", true);
        list.fillFiles();
        QVERIFY(iconImage(files->item(0)->icon()) != iconImage(QIcon(":/img/img/load.png")));
    }
    // With own storage on this machine no thumbnail is requested. The list makes it from the image
    // and leaves it in the record's folder.
    if (storage == 1 && local && scan == "scan.png")
        QVERIFY(QFileInfo::exists(QDir(f.filesDir(12, 345)).filePath("~~scan.png")));
}

void tst_AvSublistSub::remoteRecordWithoutFolder()
{
    SubFixture f;
    f.host.local = false;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy downloads(&list, &avSublistSub::DownloadFiles);
    const QString answer = "SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,photo.jpg||,deal.pdf";
    list.fillList(answer, -1);
    // The PDF at once, the JPEG only as a thumbnail asked for.
    QCOMPARE(entries(list), QStringList{"deal.pdf"});
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.first().at(0).toStringList(), QStringList{"12|||345|||photo.jpg"});
    // The thumbnail arrives; the next showing lists the JPEG.
    f.put(12, 345, "~~photo.jpg", true);
    // fillFiles() renews the pictures of entries that are there and adds none, so the JPEG has to
    // wait for the next answer.
    list.fillFiles();
    QCOMPARE(entries(list), QStringList{"deal.pdf"});
    list.fillList(answer, -1);
    QCOMPARE(entries(list), (QStringList{"photo.jpg", "deal.pdf"}));
    QCOMPARE(downloads.size(), 1); // the thumbnail is there: nothing more asked for
}

void tst_AvSublistSub::emptyThumbnailIsMadeAgain()
{
    SubFixture f;
    f.put(12, 346, "scan.png", true);
    // The thumbnail exists but has no bytes and is read-only. An empty one counts as missing, and
    // the write protection must not stop the list from replacing it; the size check below fails if
    // either goes wrong.
    const QString thumb = f.put(12, 346, "~~scan.png", false, QByteArray());
    QFile::setPermissions(thumb, QFile::ReadOwner);
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    list.fillList("SL.12||;1||;1||;1||;346||,Ann||,t||,1||,||,||,1||,scan.png||,photo.GIF", -1);
    QCOMPARE(entries(list), (QStringList{"scan.png", "photo.GIF"}));
    QVERIFY(QFileInfo(thumb).size() > 0);
    QCOMPARE(iconImage(filesOf(list)->item(0)->icon()), iconImage(QIcon(thumb)));
    // A GIF is never a thumbnail: it gets its type icon.
    QVERIFY(!QFileInfo::exists(QDir(f.filesDir(12, 346)).filePath("~~photo.GIF")));
    // The GIF was never put on disk and still does not get the picture for a missing file.
    QVERIFY(iconImage(filesOf(list)->item(1)->icon()) != iconImage(QIcon(":/img/img/nofile.png")));
    QVERIFY(!filesOf(list)->item(1)->icon().isNull());
}

void tst_AvSublistSub::filesSortedByName()
{
    SubFixture f;
    f.put(12, 345, "b.pdf");
    f.put(12, 345, "a.pdf");
    const QString answer = "SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,b.pdf||,a.pdf";
    avSublistSub unsorted(&f.host, f.form, &f.lineEntry);
    unsorted.fillList(answer, -1);
    // Without a sort field the names stay in the order of the file fields, Scan before Contract. A
    // descending sort gives the same order for these two names, and only the ascending one turns
    // them round.
    QCOMPARE(entries(unsorted), (QStringList{"b.pdf", "a.pdf"}));
    f.lines->sortField = 3;
    f.lines->sortAscending = false;
    avSublistSub descending(&f.host, f.form, &f.lineEntry);
    descending.fillList(answer, -1);
    QCOMPARE(entries(descending), (QStringList{"b.pdf", "a.pdf"}));
    f.lines->sortAscending = true;
    avSublistSub ascending(&f.host, f.form, &f.lineEntry);
    ascending.fillList(answer, -1);
    QCOMPARE(entries(ascending), (QStringList{"a.pdf", "b.pdf"}));
}

void tst_AvSublistSub::singleFileChild()
{
    SubFixture f;
    f.put(16, 1, "a.pdf");
    f.put(16, 2, "b.pdf");
    f.put(16, 3, "c.txt");
    avSublistSub list(&f.host, f.form, &f.photoEntry);
    QVERIFY(list.singleFileOnly);
    // The table is not removed but its area is squeezed to no width, so the files box fills the
    // list. The table stays empty, and the current record comes from the box.
    QCOMPARE(tableOf(list)->parentWidget()->maximumWidth(), 0);
    QCOMPARE(list.btnCreate->text(), QString("Add"));
    QVERIFY(list.btnEdit->isHidden());
    QVERIFY(list.btnCopy->isHidden());
    QSignalSpy open(&list, &avSublistSub::OpenModalSub);
    list.btnCreate->click();
    // The record is -1 as for any new one, but the last argument is true: what is to be added is a
    // single file.
    QCOMPARE(open.first(), (QVariantList{16, -1, false, true}));

    f.host.load(list, 10, 1, 2);
    // Only the record id and the file travel.
    QVERIFY(QString::fromUtf8(f.host.requests.last().second).contains("||;16||.0||:16||.3||;"));
    QCOMPARE(tableOf(list)->rowCount(), 0);
    QCOMPARE(entries(list), (QStringList{"a.pdf", "b.pdf", "c.txt"}));
    QCOMPARE(list.currentRecId, 2);

    QSignalSpy remove(&list, &avSublistSub::DeleteRecord);
    QSignalSpy files(&list, &avSublistSub::DelFile);
    QListWidget *box = filesOf(list);
    box->setCurrentItem(box->item(2));
    // Entry 2 is "c.txt" of record 3. In this kind of list each entry stands for a record of its
    // own, so selecting an entry makes that record current and clearing the selection leaves none.
    QCOMPARE(list.currentRecId, 3);
    QAction *del = menuAction(list.fileMenu, "actionDelete");
    QCOMPARE(list.fileMenu->actions().first(), del);
    del->trigger();
    // The whole record, not only its file.
    QCOMPARE(remove.size(), 1);
    QCOMPARE(remove.first(), (QVariantList{16, 3}));
    QCOMPARE(files.size(), 0);
    QVERIFY(QFileInfo::exists(QDir(f.filesDir(16, 3)).filePath("c.txt")));
    box->clearSelection();
    QCOMPARE(list.currentRecId, -1);
}

void tst_AvSublistSub::deleteFile_data()
{
    QTest::addColumn<int>("storage");
    QTest::newRow("own storage") << 1;
    QTest::newRow("cloud disk") << 2;
}

void tst_AvSublistSub::deleteFile()
{
    QFETCH(int, storage);
    // Made before the fixture and so destroyed after it: everything the test throws away lands in
    // this temporary trash.
    TempTrash trash;
    QVERIFY(trash.isValid());
    SubFixture f;
    f.host.storage = storage;
    f.host.local = false;
    // The name has markup characters in it. The question is shown as rich text and must escape
    // them, or the "<b>" in the name would be read as a tag.
    f.put(12, 345, "a<b>.pdf");
    const QString thumb = f.put(12, 345, "~~a<b>.pdf");
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy own(&list, &avSublist::DelFile);
    QSignalSpy cloud(&list, &avSublist::YandexDelete);
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,a<b>.pdf", -1);
    QListWidget *box = filesOf(list);
    // The contract is entry 1, since the empty Scan field keeps entry 0.
    box->setCurrentItem(box->item(1));

    // No: nothing happens.
    f.host.questionAnswer = false;
    menuAction(list.fileMenu, "actionDeleteFile")->trigger();
    QCOMPARE(f.host.titles.last(), QString("File deletion"));
    QCOMPARE(f.host.messages.last(), QString("Delete <b>a&lt;b&gt;.pdf</b>?"));
    QCOMPARE(f.host.questionDefaults.last(), false);
    QCOMPARE(box->count(), 2);

    f.host.questionAnswer = true;
    menuAction(list.fileMenu, "actionDeleteFile")->trigger();
    // Only the file itself goes to the trash. Its thumbnail can be made again and is simply
    // deleted. The contract's entry goes as well, and the empty one for Scan stays.
    QCOMPARE(trash.trashedNames(), QStringList{"a<b>.pdf"});
    QVERIFY(!QFileInfo::exists(thumb));
    QCOMPARE(entries(list), QStringList{""});
    // Object, record, file field and name. The storage decides which of the two signals carries
    // them, and exactly one of them is sent.
    const QVariantList ids{12, 345, 10, QString("a<b>.pdf")};
    QCOMPARE(own.size(), storage == 1 ? 1 : 0);
    QCOMPARE(cloud.size(), storage == 2 ? 1 : 0);
    QCOMPARE(storage == 1 ? own.first() : cloud.first(), ids);
}

void tst_AvSublistSub::deleteFileOfRecordWithoutFolder()
{
    SubFixture f;
    f.host.local = false;
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy own(&list, &avSublist::DelFile);
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,deal.pdf", -1);
    QListWidget *box = filesOf(list);
    // With no folder for the record there is no empty entry for Scan either, so the contract is
    // entry 0 here and not 1.
    QCOMPARE(entries(list), QStringList{"deal.pdf"});
    box->setCurrentItem(box->item(0));
    menuAction(list.fileMenu, "actionDeleteFile")->trigger();
    QCOMPARE(f.host.questionsAsked, 1);
    // The question is asked, but no deletion is reported, the entry stays in the box and the
    // record's folder is not made along the way.
    QCOMPARE(own.size(), 0);
    QCOMPARE(box->count(), 1);
    QVERIFY(!QDir(f.filesDir(12, 345)).exists());
}

void tst_AvSublistSub::openLocal()
{
    SubFixture f;
    fakeFileLauncher launcher;
    const QString path = f.put(12, 345, "deal.pdf");
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy downloads(&list, &avSublistSub::DownloadFiles);
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,deal.pdf", -1);
    QListWidget *box = filesOf(list);
    emit box->itemDoubleClicked(box->item(1));
    // A local file is opened where it lies. It is neither fetched nor watched, since there is no
    // other copy that would have to be brought up to date.
    QCOMPARE(launcher.calls, QStringList{"default " + QDir::toNativeSeparators(path)});
    QCOMPARE(downloads.size(), 0);
    QVERIFY(list.fileWatcher->files().isEmpty());
    box->setCurrentItem(box->item(1));
    menuAction(list.fileMenu, "actionLocation")->trigger();
    QCOMPARE(launcher.calls.last(), "folder " + QDir::toNativeSeparators(f.filesDir(12, 345)));
    // A script opens only after the question.
    const QString script = f.put(12, 345, "run.sh");
    f.host.questionAnswer = false;
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,run.sh", -1);
    emit box->itemDoubleClicked(box->item(1));
    // The two calls are those for the PDF and its folder. The script was refused and must not add
    // a third.
    QCOMPARE(launcher.calls.size(), 2);
    QCOMPARE(f.host.questionsAsked, 1);
}

void tst_AvSublistSub::openRemoteIsDownloadedAndWatched()
{
    SubFixture f;
    f.host.local = false;
    fakeFileLauncher launcher;
    launcher.apps << fileLauncher::application{"Viewer", "viewer", {"--new"}};
    const QString path = f.put(12, 345, "deal.pdf");
    QFile::setPermissions(path, QFile::ReadOwner);
    avSublistSub list(&f.host, f.form, &f.lineEntry);
    QSignalSpy downloads(&list, &avSublistSub::DownloadFiles);
    QSignalSpy changed(&list, &avSublist::FileChanged);
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,deal.pdf", -1);
    QListWidget *box = filesOf(list);
    emit box->itemDoubleClicked(box->item(1));
    // The stale copy goes (read-only as it was) and the file is asked for anew.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(downloads.size(), 1);
    // The request is for the whole file, hence false. Nothing may be started yet, because the file
    // is gone until the download is done.
    QCOMPARE(downloads.last(), (QVariantList{QStringList{"12|||345|||deal.pdf"}, false}));
    QVERIFY(launcher.calls.isEmpty());

    // This plays the part of the finished download. The read-only copy was removed, so the file is
    // created afresh and can be written to, which the append below needs.
    f.put(12, 345, "deal.pdf");
    list.openFileReady();
    QCOMPARE(launcher.calls, QStringList{"default " + QDir::toNativeSeparators(path)});
    QVERIFY(list.fileWatcher->files().isEmpty());
    // The watch starts only some time after the file was opened, so the list is empty at first and
    // the test waits up to four seconds for the path.
    QTRY_COMPARE_WITH_TIMEOUT(list.fileWatcher->files(), QStringList{path}, 4000);
    {
        // The file is closed at the end of this block. That brings the buffered text to disk,
        // where the watcher can notice it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("more");
    }
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 4000);
    QCOMPARE(changed.first().at(0).toString(), path);

    // Open with, file present: the chosen program at once, watched at once.
    const QString other = f.put(12, 345, "b.pdf");
    list.fillList("SL.12||;1||;1||;1||;345||,Ann||,t||,1||,||,||,1||,||,b.pdf", -1);
    box->setCurrentItem(box->item(1));
    launcher.calls.clear();
    recordFileDialogs::current().chooseApplication = [](const QStringList &names, QWidget *) {
        return names == QStringList{"Viewer"} ? 0 : -1;
    };
    menuAction(list.fileMenu, "actionOpenWith")->trigger();
    // The hook is shared state outside the test object and would stay in place for whatever runs
    // next.
    recordFileDialogs::current().chooseApplication = nullptr;
    // The program's own arguments come before the file. The file was already there, so it is
    // opened without a download, although the host is remote.
    QCOMPARE(launcher.calls, QStringList{"start viewer --new " + QDir::toNativeSeparators(other)});
    QVERIFY(list.fileWatcher->files().contains(other));
}

QTEST_MAIN(tst_AvSublistSub)
#include "tst_avsublistsub.moc"
