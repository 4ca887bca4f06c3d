/*
 * Checks the read-only detail pages an sdiObjects pane shows for the selected object or form. A
 * test builds a small project in memory, opens the pane, selects an entry by id and compares the
 * widgets, found by object name, with the texts, icons and columns expected. Model data has to be
 * complete before f.open(), as the pane is filled from it; a test that alters fields later must do
 * so on the pane's own object and have the page shown again. Several projects contain ids that
 * lead to no field, to pin down what a page shows then.
 */
#include "core/enums.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformsms.h"
#include "tests/designer/panefixture.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

namespace {
// A missing widget yields a marker with its name instead of an empty text. Several checks expect
// an empty line, and these would otherwise pass on a misspelled or removed widget.
QString line(const PaneFixture &f, const char *name)
{
    QLineEdit *edit = f.pane->findChild<QLineEdit *>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}
} // namespace

class tst_SdiObjectsPages : public QObject
{
    Q_OBJECT

private slots:
    void objectPage();
    void initialRecordColumns_data();
    void initialRecordColumns();
    void linkPageTableTab();
    void htmlPage();
    void smsServiceLines();
    void emailPage();
};

// Covers the object page with a prefix, one sort field, tab titles, a menu group and a link field
// that is marked inLink.
void tst_SdiObjectsPages::objectPage()
{
    PaneFixture f;
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    clients->prefix = QStringLiteral("a.");
    clients->tabTitles = QStringLiteral("Main, Extra");
    clients->menuGroup = QStringLiteral("People");
    clients->inMenu = false;
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addField(clients, Enums::FT_Number, 2, QStringLiteral("Age"));
    omObjLinkField *back = f.project.addLink(clients, 3, 1, QStringLiteral("Self"));
    back->inLink = true;
    // Only the first sort field is set, so the second line stays empty and its arrow label takes
    // no room.
    clients->sortField = 2;
    clients->sortAscending = false;
    QVERIFY(f.open());
    QVERIFY(f.select(1));

    QCOMPARE(line(f, "lineName"), QStringLiteral("a.Clients"));
    QCOMPARE(line(f, "lineSort1"), QStringLiteral("Age"));
    QCOMPARE(line(f, "lineSort2"), QString());
    QCOMPARE(line(f, "lineTabs"), QStringLiteral("Main, Extra"));
    QCOMPARE(line(f, "lineGroup"), QStringLiteral("People"));
    QCOMPARE(line(f, "line_ObjInMenu"), Enums::showHideText(false));
    auto *first = f.pane->findChild<QLabel *>(QStringLiteral("label_SortAsc1"));
    auto *second = f.pane->findChild<QLabel *>(QStringLiteral("label_SortAsc2"));
    QVERIFY(!first->pixmap(Qt::ReturnByValue).isNull());
    // 16777215 is Qt's default maximum widget size, meaning no limit: the used arrow label is free
    // to grow, while the unused one is squeezed to width 0.
    QCOMPARE(first->maximumWidth(), 16777215);
    // Rebuilds the expected arrow from the same icon, scaled to the height the label really shows.
    // The images are compared pixel by pixel, so the scaling mode has to match as well.
    const QImage descending = QPixmap(Str::sortIcon(false))
                                  .scaledToHeight(first->pixmap(Qt::ReturnByValue).height(), Qt::SmoothTransformation)
                                  .toImage();
    QCOMPARE(first->pixmap(Qt::ReturnByValue).toImage(), descending);
    QVERIFY(second->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(second->maximumWidth(), 0);

    QCOMPARE(f.entries("listFields"), QStringList({"Name", "Age", "Self"}));
    // Third entry, the inLink field, which is set apart from ordinary fields by grey italic text.
    QListWidgetItem *inLink = f.list("listFields")->item(2);
    QCOMPARE(inLink->foreground().color(), QColor(QStringLiteral("#aaa")));
    QVERIFY(inLink->font().italic());
    QVERIFY(f.list("listFields")->item(0)->isSelected());
}

void tst_SdiObjectsPages::initialRecordColumns_data()
{
    QTest::addColumn<bool>("shownFields");
    QTest::newRow("display-1 fields") << true;
    QTest::newRow("no display-1 field") << false;
}

// Shows two initial records as a table, once with columns for the fields and once with every
// field's display changed so that no column remains.
void tst_SdiObjectsPages::initialRecordColumns()
{
    QFETCH(bool, shownFields);
    PaneFixture f;
    omObject *countries = f.project.addObject(1, QStringLiteral("Countries"));
    auto *flag = static_cast<omRadioField *>(f.project.addField(countries, Enums::FT_Radio, 1, QStringLiteral("Flag")));
    // With this style the column is compact: the header is cut to "F" with the full name as tool
    // tip, the width is 32, and cells show an icon instead of text.
    flag->style = 1;
    flag->variants = QStringList({"Poland", "China"});
    f.project.addField(countries, Enums::FT_String, 2, QStringLiteral("Code"));
    // The first record writes "poland" in lower case while the variant and the image file say
    // "Poland", so the icon is found only if case is bridged. The second record has no value for
    // field 1 and must show no icon.
    countries->initialRecords << omObject::Record{{1, "poland"}, {2, "PL"}} << omObject::Record{{2, "CN"}};
    QVERIFY(f.open());
    QDir(f.project.folder()).mkpath(QStringLiteral("_resource"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The image has to exist before the object is selected, because selecting it is what fills the
    // table.
    QVERIFY(red.save(QDir(f.project.folder()).filePath(QStringLiteral("_resource/Poland.png"))));
    QVERIFY(f.select(1));
    if (!shownFields) {
        // Changes the object held by the pane, not the project's, and shows the page again, since
        // the selection above already filled the table with the old display values.
        omObject *stored = f.pane->objById(1);
        for (omField *field : stored->fields)
            field->display = 2;
        f.pane->showObjectPage(stored, true);
    }

    auto *table = f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_ObjInitialRecords"));
    QCOMPARE(table->rowCount(), 2);
    if (!shownFields) {
        QCOMPARE(table->columnCount(), 1); // only the stretching empty column
        return;
    }
    // Two fields plus the empty last column that stretches over the remaining width.
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("F"));
    QCOMPARE(table->horizontalHeaderItem(0)->toolTip(), QStringLiteral("Flag"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Code"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString());
    QCOMPARE(table->columnWidth(0), 32);
    QVERIFY(table->item(0, 0)->text().isEmpty());
    QVERIFY(!table->item(0, 0)->icon().isNull());
    // Sampling a pixel shows that the icon really is the red test image and not some other
    // non-null icon.
    QCOMPARE(table->item(0, 0)->icon().pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(table->item(1, 0)->icon().isNull());
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("PL"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("CN"));
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QCOMPARE(table->currentRow(), 0);
}

// Switches between a form with a table view and one without, and back, to check that the extra tab
// comes and goes with the selection.
void tst_SdiObjectsPages::linkPageTableTab()
{
    PaneFixture f;
    omObject *orders = f.project.addObject(1, QStringLiteral("Orders"));
    orders->tabTitles = QStringLiteral("Main");
    f.project.addField(orders, Enums::FT_Date, 1, QStringLiteral("Day"));
    f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Sum"));
    auto *table = static_cast<omFormLink *>(f.project.addForm(1, 2, QStringLiteral("Grid"), 1));
    table->view = 2;
    table->tableType = 1;
    table->columnFieldId = 1;
    table->rowFieldId = 9; // gone
    table->valueFieldId = 2;
    // The object has one tab title, so 1 is shown as "Main" and 3, having no title, as the bare
    // number: "Main, 3".
    table->tabs = {1, 3};
    auto *plain = static_cast<omFormLink *>(f.project.addForm(1, 3, QStringLiteral("List"), 1));
    plain->fields << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_Number, 2))
                  << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, 9));
    QVERIFY(f.open());
    auto *tabs = f.pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_FormLink"));
    // Looked up once and kept: taking a page out of a QTabWidget does not delete it, so the
    // pointer stays valid and indexOf simply gives -1 while the tab is out.
    QWidget *tableTab = f.pane->findChild<QWidget *>(QStringLiteral("tabLinkTable"));

    QVERIFY(f.select(2));
    QCOMPARE(tabs->indexOf(tableTab), 2);
    QCOMPARE(tabs->tabText(2), QStringLiteral("Table view"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Form of table"));
    QCOMPARE(line(f, "line_FormLinkName"), QStringLiteral("Grid"));
    QCOMPARE(line(f, "line_FormLinkObj"), QStringLiteral("Orders"));
    QCOMPARE(line(f, "line_FormLinkTableType"), Enums::tableFormName(1));
    QCOMPARE(line(f, "line_FormLinkColumn"), QStringLiteral("Day"));
    QCOMPARE(line(f, "line_FormLinkRow"), QStringLiteral("(unknown)"));
    QCOMPARE(line(f, "line_FormLinkValue"), QStringLiteral("Sum"));
    QCOMPARE(line(f, "line_FormLinkTabs"), QStringLiteral("Main, 3"));

    QVERIFY(f.select(3));
    QCOMPARE(tabs->indexOf(tableTab), -1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Form of link"));
    QCOMPARE(f.entries("listFormLink_FieldsList"), QStringList({"Sum"})); // the missing field is left out

    // Coming back must put the tab at index 2 again, and a count of 3 shows that it was not added
    // twice.
    QVERIFY(f.select(2));
    QCOMPARE(tabs->indexOf(tableTab), 2);
    QCOMPARE(tabs->count(), 3);
}

void tst_SdiObjectsPages::htmlPage()
{
    PaneFixture f;
    // The object id is -1 here: this form is built without an object.
    auto *html = static_cast<omFormHtml *>(f.project.addForm(4, 2, QStringLiteral("Page"), -1));
    html->group = QStringLiteral("Web");
    html->viewMode = 3;
    html->source = QStringLiteral("<b>hi</b>");
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    QCOMPARE(line(f, "line_FormHTMLName"), QStringLiteral("Page"));
    QCOMPARE(line(f, "line_FormHTMLGroup"), QStringLiteral("Web"));
    QCOMPARE(f.pane->findChild<QLabel *>(QStringLiteral("label_FormHTMLView_Value"))->text(),
             Enums::htmlFormModeName(3));
    // The tags must appear as text. Had the source been set as rich text, toPlainText() would
    // return only "hi".
    QCOMPARE(f.pane->findChild<QTextEdit *>(QStringLiteral("text_FormHTMLContent"))->toPlainText(),
             QStringLiteral("<b>hi</b>"));
}

// Field ids are unique only within an object, so each line must be resolved in the right one. Id 1
// is Template in Messages, Phone in People and a link in the joining object.
void tst_SdiObjectsPages::smsServiceLines()
{
    PaneFixture f;
    omObject *messages = f.project.addObject(7, QStringLiteral("Messages"));
    f.project.addField(messages, Enums::FT_Text, 1, QStringLiteral("Template"));
    omObject *people = f.project.addObject(3, QStringLiteral("People"));
    f.project.addField(people, Enums::FT_String, 1, QStringLiteral("Phone"));
    f.project.addField(people, Enums::FT_String, 2, QStringLiteral("Gateway"));
    omObject *link = f.project.addObject(9, QStringLiteral("People-Messages"));
    // Object 9 joins People (3) and Messages (7) by its two link fields; the service text and
    // date, ids 3 and 4, are fields of this object and not of either end.
    link->type = 2;
    f.project.addLink(link, 1, 3)->inLink = true;
    f.project.addLink(link, 2, 7)->inLink = true;
    f.project.addField(link, Enums::FT_Text, 3, QStringLiteral("Sent text"));
    f.project.addField(link, Enums::FT_Date, 4, QStringLiteral("Sent on"));
    auto *sms = static_cast<omFormSMS *>(f.project.addForm(5, 10, QStringLiteral("Mailing"), 7));
    sms->textTemplateFieldId = 1;
    sms->recipientObjId = 3;
    sms->recipientPhoneFieldId = 1;
    sms->recipientGatewayFieldId = 2;
    sms->textFieldId = 3;
    sms->dateFieldId = 4;
    // No object here has a field 8, and the line stays empty, unlike the table row on the link
    // page, which shows "(unknown)".
    sms->timeFieldId = 8;
    QVERIFY(f.open());
    QVERIFY(f.select(10));
    QCOMPARE(line(f, "line_FormSMSObject"), QStringLiteral("Messages"));
    QCOMPARE(line(f, "line_FormSMSTextTemplate"), QStringLiteral("Template"));
    QCOMPARE(line(f, "line_FormSMSRecipObj"), QStringLiteral("People"));
    QCOMPARE(line(f, "line_FormSMSRecipPhone"), QStringLiteral("Phone"));
    QCOMPARE(line(f, "line_FormSMSRecipGateway"), QStringLiteral("Gateway"));
    QCOMPARE(line(f, "line_FormSMSServiceText"), QStringLiteral("Sent text"));
    QCOMPARE(line(f, "line_FormSMSServiceDate"), QStringLiteral("Sent on"));
    QCOMPARE(line(f, "line_FormSMSServiceTime"), QString());
}

void tst_SdiObjectsPages::emailPage()
{
    PaneFixture f;
    omObject *people = f.project.addObject(3, QStringLiteral("People"));
    f.project.addField(people, Enums::FT_String, 1, QStringLiteral("Mail"));
    omObject *letters = f.project.addObject(4, QStringLiteral("Letters"));
    f.project.addLink(letters, 1, 3, QStringLiteral("To"));
    f.project.addField(letters, Enums::FT_String, 2, QStringLiteral("Subject"));
    auto *email = static_cast<omFormEmailNotify *>(f.project.addForm(6, 5, QStringLiteral("Notify"), 4));
    // Both ids are 1 but belong to different objects: the recipient is the link "To" in Letters,
    // and the address field is looked up in the object that link points to, where 1 is "Mail".
    email->recipientFieldId = 1;
    email->emailFieldId = 1;
    email->subjectFieldId = 2;
    email->emailServer = QStringLiteral("smtp.local");
    email->doneValue = QStringLiteral("sent");
    // The list names a form field by the object's field it refers to, so id 2 appears as
    // "Subject".
    email->fields << omFormEmailField::Ptr(omFormEmailField::create(Enums::FT_String, 2));
    QVERIFY(f.open());
    QVERIFY(f.select(5));
    QCOMPARE(line(f, "line_FormEmailNotifyName"), QStringLiteral("Notify"));
    QCOMPARE(line(f, "line_FormEmailNotifyObj"), QStringLiteral("Letters"));
    QCOMPARE(line(f, "line_FormEmailNotifyMailServer"), QStringLiteral("smtp.local"));
    QCOMPARE(line(f, "line_FormEmailNotify_Recipient"), QStringLiteral("To"));
    QCOMPARE(line(f, "line_FormEmailNotify_Email"), QStringLiteral("Mail"));
    QCOMPARE(line(f, "line_FormEmailNotify_Subject"), QStringLiteral("Subject"));
    QCOMPARE(line(f, "line_FormEmailNotify_DoneValue"), QStringLiteral("sent"));
    QCOMPARE(f.entries("listFormEmailNotify_FieldsList"), QStringList({"Subject"}));
}

QTEST_MAIN(tst_SdiObjectsPages)
#include "tst_sdiobjectspages.moc"
