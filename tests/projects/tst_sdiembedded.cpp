/*
 * Drives the embedded-data pane through its three sets: icons, countries and SMS gateways. Checked
 * rows leave the pane in one of two ways: countries and gateways as records in the
 * AddEmbeddedObject signal, icons as files copied into the project's resource folder. A test
 * builds its own Embedded, calls open(), picks a set with showSet(), checks rows and clicks the
 * add button, then compares the table, the signal, the files or the database. Answers to dialogs
 * and questions have to be set on the seam or the host before that click, because the click itself
 * runs into them.
 */
#include "projects/sdiembedded.h"

#include "ui_sdiembedded.h"

#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/designer/panefixture.h"
#include "tests/support/markedtranslator.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace {
using Records = QList<QHash<int, QString>>;

// In the order the pane must show them, so a row number in the table is also an index into this
// list.
const QStringList countriesSorted = {"Belarus", "China",   "Kazakhstan", "Lithuania",     "Poland",
                                     "Romania", "Russia", "Ukraine",    "United Kingdom"};

// Gives the list that checks() returns when the first `count` rows share one state, so one
// comparison covers both the row count and the boxes.
QList<bool> same(bool state, int count)
{
    QList<bool> states;
    for (int i = 0; i < count; ++i)
        states << state;
    return states;
}

// The main window's SMS gateway table as the host hands it out.
void setGateways(FakeHost &host)
{
    // "nohelp" is the odd one out: it has a key and two fields but no template, so its parameter
    // cell stays empty and its help has to be put together from the fields.
    host.smsKeys = QStringList{"gw01", "gw02", "nohelp"};
    host.smsTemplates = {{"gw01", "api_id=<api_id>"}, {"gw02", "id=<id>, key=<key>"}};
    host.smsFields.insert("nohelp", "first");
    host.smsFields.insert("nohelp", "second");
}

// The embedded-data pane over a structure pane on a fixture project.
struct Embedded {
    Embedded()
    {
        // The host needs the project name and the gateways before open(), since the pane is built
        // there.
        f.host.project = f.project.name;
        setGateways(f.host);
    }
    bool open()
    {
        if (!f.open())
            return false;
        // Without a parent the unique_ptr is the only owner. If the fixture fails to open, `pane`
        // stays null and the helpers must not be used, which is why the tests wrap open() in
        // QVERIFY.
        pane = std::make_unique<sdiEmbedded>(nullptr, &f.host, f.pane.get());
        return true;
    }
    QTableWidget *table() const { return pane->ui->tableRecords; }
    QToolButton *add() const { return pane->ui->btn_AddToBase; }
    void showSet(int row) const
    {
        // The old selection is dropped first, so that the set asked for ends up as the only one
        // selected. Rows are 0 for icons, 1 for countries and 2 for SMS gateways.
        pane->ui->listObjects->clearSelection();
        pane->ui->listObjects->item(row)->setSelected(true);
    }
    QStringList column(int c) const
    {
        QStringList texts;
        // A cell without an item reads as an empty text, so this list can't tell a missing item
        // from an empty one.
        for (int r = 0; r < table()->rowCount(); ++r)
            texts << (table()->item(r, c) ? table()->item(r, c)->text() : QString());
        return texts;
    }
    QList<bool> checks() const
    {
        QList<bool> states;
        // Relies on an item in column 0 of each row; a row without one would crash here.
        for (int r = 0; r < table()->rowCount(); ++r)
            states << (table()->item(r, 0)->checkState() == Qt::Checked);
        return states;
    }
    QStringList headers() const
    {
        QStringList texts;
        // "?" marks a column that has no header item, as opposed to one whose title is empty.
        for (int c = 0; c < table()->columnCount(); ++c)
            texts << (table()->horizontalHeaderItem(c) ? table()->horizontalHeaderItem(c)->text() : QString("?"));
        return texts;
    }
    // The header item carries the id of the field its column shows. The column must have a header
    // item; one without an id gives 0.
    int headerId(int c) const { return table()->horizontalHeaderItem(c)->data(Qt::UserRole).toInt(); }
    int fieldId(const QString &set, const QString &title) const
    {
        omField *field = omObject::fieldByFullName(f.pane->systemObjects.value(set), title);
        // -100 stands for "no such field" and differs from the 0 that headerId() gives for a
        // header without an id, so two failed lookups don't compare as equal.
        return field ? field->id : -100;
    }
    // Checks the row's box as a click on it would, and reports the click.
    void check(int row) const
    {
        // Setting the state from code doesn't emit itemClicked, and the pane updates its add
        // button on that signal, so it is emitted by hand. The state has to change first because
        // the pane reads the boxes while handling the click.
        table()->item(row, 0)->setCheckState(Qt::Checked);
        emit table()->itemClicked(table()->item(row, 0));
    }
    QString resources() const { return QDir(f.project.folder()).filePath(QStringLiteral("_resource")); }
    QStringList files() const { return QDir(resources()).entryList(QDir::Files, QDir::Name); }

    // Declared before `pane` so that it is destroyed after it: the pane holds pointers to the host
    // and the structure pane that live in here.
    PaneFixture f;
    std::unique_ptr<sdiEmbedded> pane;
};

// Returns a handler that plays the user in the naming dialog: it types the name, presses OK and
// passes on the dialog's result. The name is captured by value because the handler runs after this
// function has returned.
std::function<int(QDialog *)> nameObject(const QString &name)
{
    return [name](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(name);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return dialog->result();
    };
}

// Builds a saved splitter state whose second pane has the size 0. The splitter owns both widgets
// and deletes them with itself; only the bytes are returned.
QByteArray stateWithEmptySecondPane()
{
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(600, 200);
    splitter.setSizes({300, 0});
    return splitter.saveState();
}
} // namespace

class tst_SdiEmbedded : public QObject
{
    Q_OBJECT

private slots:
    void iconsShownAfterConstruction();
    void countriesSortedWithTheirCodes();
    void gatewaysStartWithTheFirstChecked();
    void gatewayWithoutHelpShowsItsParameters();
    void headerCheckBoxSwitchesEveryRow();
    void onlyCheckColumnClicksCount();
    void countriesHandedToTheStructure();
    void gatewaysHandedOver();
    void iconsCopiedOncePerLanguage();
    void definitionWithoutAFieldGetsNoRows();
    void emptySecondPaneComesBackEqual();
    void splittersSavedUnderTheirKeys();
};

void tst_SdiEmbedded::iconsShownAfterConstruction()
{
    Embedded e;
    QVERIFY(e.open());
    QCOMPARE(e.pane->ui->listObjects->count(), 3);
    QCOMPARE(e.pane->ui->listObjects->item(0)->text(), QStringLiteral("Icons"));
    QCOMPARE(e.pane->ui->listObjects->item(2)->text(), QStringLiteral("SMS gateways"));
    QCOMPARE(e.table()->rowCount(), 30);
    QCOMPARE(e.checks(), same(false, 30));
    QCOMPARE(e.column(2), sdiEmbedded::iconNames());
    QCOMPARE(e.column(2).first(), QStringLiteral("check"));
    QCOMPARE(e.column(2).last(), QStringLiteral("stop"));
    // The name cell keeps the icon's name in its user data as well as in its text.
    QCOMPARE(e.table()->item(5, 2)->data(Qt::UserRole).toString(), QStringLiteral("closed"));
    QVERIFY(!e.table()->item(0, 1)->icon().isNull());
    QCOMPARE(e.headers(), QStringList({"", "I", "N", ""}));
    // The last, untitled column belongs to no field and takes up the spare width.
    QCOMPARE(e.table()->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
    QVERIFY(!e.add()->isEnabled());
    QCOMPARE(e.add()->toolTip(), QStringLiteral("Add to base"));
}

void tst_SdiEmbedded::countriesSortedWithTheirCodes()
{
    Embedded e;
    QVERIFY(e.open());
    e.showSet(1);
    QCOMPARE(e.column(2), countriesSorted);
    // The codes must follow their countries through the sorting: "+7" appears twice, at Kazakhstan
    // (row 2) and at Russia (row 6).
    QCOMPARE(e.column(3), QStringList({"+375", "+86", "+7", "+370", "+48", "+40", "+7", "+380", "+44"}));
    QCOMPARE(e.checks(), same(false, 9));
    QCOMPARE(e.headers(), QStringList({"", "F", "N", "C", ""}));
    const QString set = QStringLiteral("Countries");
    // Headers show a short title such as "F", while the field is looked up by its full title
    // "Flag"; the ids tie the two together.
    QCOMPARE(e.headerId(1), e.fieldId(set, "Flag"));
    QCOMPARE(e.headerId(2), e.fieldId(set, "Name"));
    QCOMPARE(e.headerId(3), e.fieldId(set, "Code"));
    QVERIFY(!e.table()->item(0, 1)->icon().isNull());
    QVERIFY(!e.add()->isEnabled());
    QVERIFY(e.pane->ui->textBrowserComment->isHidden());
}

void tst_SdiEmbedded::gatewaysStartWithTheFirstChecked()
{
    Embedded e;
    QVERIFY(e.open());
    e.showSet(2);
    QCOMPARE(e.column(1), QStringList({"gw01", "gw02", "nohelp"}));
    QCOMPARE(e.column(2), QStringList({"api_id=<api_id>", "id=<id>, key=<key>", ""}));
    QCOMPARE(e.checks(), QList<bool>({true, false, false}));
    QCOMPARE(e.table()->currentRow(), 0);
    QCOMPARE(e.table()->currentColumn(), 0);
    QVERIFY(e.table()->item(0, 1)->isSelected());
    // No click has happened yet, so the button must be enabled by the row that starts out checked.
    QVERIFY(e.add()->isEnabled());
    QVERIFY(!e.pane->ui->textBrowserComment->isHidden());
    QVERIFY(e.pane->helpTexts.contains("gw01"));
    QVERIFY(!e.pane->helpTexts.contains("nohelp"));
    QVERIFY(e.pane->ui->textBrowserComment->toPlainText().contains(QStringLiteral("api_id")));
    QCOMPARE(e.headerId(1), e.fieldId("SMS gateways", "Name"));
    QCOMPARE(e.headerId(2), e.fieldId("SMS gateways", "Parameters"));
}

void tst_SdiEmbedded::gatewayWithoutHelpShowsItsParameters()
{
    Embedded e;
    QVERIFY(e.open());
    e.showSet(2);
    // Moving the current cell is enough to change the help; the row's box isn't touched.
    e.table()->setCurrentCell(2, 1);
    // The field inserted last comes first: "second" was added after "first" in setGateways().
    QCOMPARE(e.pane->ui->textBrowserComment->toPlainText(),
             QStringLiteral("Processed parameters:\n\nsecond\nfirst"));
}

void tst_SdiEmbedded::headerCheckBoxSwitchesEveryRow()
{
    Embedded e;
    QVERIFY(e.open());
    e.pane->resize(700, 400);
    e.pane->show();
    // The click below is aimed by the header's real geometry, so the window has to be laid out and
    // exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(e.pane.get()));
    QHeaderView *header = e.table()->horizontalHeader();
    // Five pixels into the first section and halfway down, which must land on the box drawn in the
    // header.
    const QPoint box(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(e.checks(), same(true, 30));
    QVERIFY(e.add()->isEnabled());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(e.checks(), same(false, 30));
    QVERIFY(!e.add()->isEnabled());
}

void tst_SdiEmbedded::onlyCheckColumnClicksCount()
{
    Embedded e;
    QVERIFY(e.open());
    e.table()->item(3, 0)->setCheckState(Qt::Checked);
    // Row 3 is checked by now, but a click in column 2 must not make the pane look at the boxes,
    // so the button stays disabled until column 0 is clicked.
    emit e.table()->itemClicked(e.table()->item(3, 2));
    QVERIFY(!e.add()->isEnabled());
    emit e.table()->itemClicked(e.table()->item(3, 0));
    QVERIFY(e.add()->isEnabled());
    e.table()->item(3, 0)->setCheckState(Qt::Unchecked);
    emit e.table()->itemClicked(e.table()->item(3, 1));
    QVERIFY(e.add()->isEnabled());
    // The click is on row 0, though the box that changed is in row 3. The button still goes off,
    // so the pane must look at the boxes of the other rows too, not just at the clicked one.
    emit e.table()->itemClicked(e.table()->item(0, 0));
    QVERIFY(!e.add()->isEnabled());
}

void tst_SdiEmbedded::countriesHandedToTheStructure()
{
    Embedded e;
    QVERIFY(e.open());
    // Read before the add, because the new object takes this id and its table is then named by it.
    const int id = e.f.pane->nextObjId;
    // The spy can only store the records argument if its type is known to the meta-type system, so
    // this comes before the spy.
    qRegisterMetaType<Records>();
    QSignalSpy spy(e.pane.get(), &sdiEmbedded::AddEmbeddedObject);
    QObject::connect(e.pane.get(), &sdiEmbedded::AddEmbeddedObject, e.f.pane.get(), &sdiObjects::addEmbeddedObject);
    e.showSet(1);
    // Russia (row 6) is checked before Poland (row 4), yet the records below start with Poland:
    // they follow the order of the table, not that of the clicks.
    e.check(e.column(2).indexOf("Russia"));
    e.check(e.column(2).indexOf("Poland"));
    e.f.seam.expectDialog(nameObject(QStringLiteral("Lands")));
    QTest::mouseClick(e.add(), Qt::LeftButton);
    QVERIFY(e.f.seam.allUsed());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Countries"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Lands"));
    const int flag = e.fieldId("Countries", "Flag");
    const int name = e.fieldId("Countries", "Name");
    const int code = e.fieldId("Countries", "Code");
    // The flag field carries the country's name rather than a picture.
    QCOMPARE(spy.at(0).at(2).value<Records>(),
             (Records{{{flag, "Poland"}, {name, "Poland"}, {code, "+48"}},
                      {{flag, "Russia"}, {name, "Russia"}, {code, "+7"}}}));
    // The boxes stay as they were.
    QCOMPARE(e.checks().count(true), 2);
    // The structure pane has created the object, and its table holds one row for each record.
    QVERIFY(e.f.pane->objById(id));
    QCOMPARE(FixtureProject::rows(e.f.project.db(), QStringLiteral("SELECT f%1, f%2 FROM t%3 ORDER BY f0")
                                                        .arg(flag).arg(code).arg(id)),
             QStringList({"Poland|+48", "Russia|+7"}));
}

void tst_SdiEmbedded::gatewaysHandedOver()
{
    Embedded e;
    QVERIFY(e.open());
    qRegisterMetaType<Records>();
    QSignalSpy spy(e.pane.get(), &sdiEmbedded::AddEmbeddedObject);
    e.showSet(2);
    // Row 0 is already checked when the set opens, so two records are expected. "nohelp" keeps its
    // parameters entry, with an empty text.
    e.check(2);
    e.f.seam.expectDialog(nameObject(QStringLiteral("Gateways")));
    QTest::mouseClick(e.add(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SMS gateways"));
    const int name = e.fieldId("SMS gateways", "Name");
    const int params = e.fieldId("SMS gateways", "Parameters");
    QCOMPARE(spy.at(0).at(2).value<Records>(),
             (Records{{{name, "gw01"}, {params, "api_id=<api_id>"}}, {{name, "nohelp"}, {params, ""}}}));
}

void tst_SdiEmbedded::iconsCopiedOncePerLanguage()
{
    MarkedTranslator translator;
    Embedded e;
    QVERIFY(e.open());
    e.check(0);
    e.check(1);
    // Icons ask for confirmation instead of a name, so no dialog is expected on the seam.
    e.f.host.questionAnswer = true;
    QTest::mouseClick(e.add(), Qt::LeftButton);
    QCOMPARE(e.f.host.titles, QStringList({"Confirmation"}));
    QCOMPARE(e.f.host.messages, QStringList({"Add selected icons to resources?"}));
    QCOMPARE(e.files(), QStringList({"check.png", "delete.png"}));
    // Copying icons clears the boxes, unlike handing over countries, where they stay. The next
    // round therefore starts with nothing checked.
    QCOMPARE(e.checks().count(true), 0);
    QFile icon(QDir(e.resources()).filePath("check.png"));
    QVERIFY(icon.open(QIODevice::ReadOnly));
    QFile resource(QStringLiteral(":/emb/img/emb/icons/check.png"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(icon.readAll(), resource.readAll());
    icon.close();

    // The second time an own file of that name stays.
    QVERIFY(icon.open(QIODevice::WriteOnly | QIODevice::Truncate));
    icon.write("mine");
    // Closing writes the text out to disk before the pane meets the file, and lets the same QFile
    // be opened again below.
    icon.close();
    e.check(0);
    QTest::mouseClick(e.add(), Qt::LeftButton);
    QCOMPARE(e.files(), QStringList({"check.png", "delete.png"}));
    QVERIFY(icon.open(QIODevice::ReadOnly));
    QCOMPARE(icon.readAll(), QByteArray("mine"));
    icon.close();

    // Under another language the icon gets a second file, by its translated name.
    translator.useMarked();
    // Built after the switch of language so that its icon names come out translated. It shares the
    // host and the structure pane with the first pane and so copies into the same folder.
    sdiEmbedded marked(nullptr, &e.f.host, e.f.pane.get());
    marked.ui->tableRecords->item(0, 0)->setCheckState(Qt::Checked);
    emit marked.ui->tableRecords->itemClicked(marked.ui->tableRecords->item(0, 0));
    QTest::mouseClick(marked.ui->btn_AddToBase, Qt::LeftButton);
    QCOMPARE(e.files(), QStringList({"check.png", "delete.png", MarkedTranslator::marked("check") + ".png"}));

    // No is no.
    e.f.host.questionAnswer = false;
    // The file is still there from the first copy and would make the last check fail even if
    // nothing were copied now.
    QFile::remove(QDir(e.resources()).filePath("delete.png"));
    e.check(1);
    QTest::mouseClick(e.add(), Qt::LeftButton);
    QVERIFY(!e.files().contains("delete.png"));
}

void tst_SdiEmbedded::definitionWithoutAFieldGetsNoRows()
{
    Embedded e;
    QVERIFY(e.open());
    omObject *countries = e.f.pane->systemObjects.value("Countries");
    omField *code = omObject::fieldByFullName(countries, "Code");
    QVERIFY(code);
    countries->fields.removeAll(code);
    e.showSet(1);
    // Put back before the comparisons, because a failing QCOMPARE leaves the method at once and
    // would skip it.
    countries->fields.append(code);
    QCOMPARE(e.table()->rowCount(), 0);
    QCOMPARE(e.headers().mid(0, 3), QStringList({"", "F", "N"}));
    QVERIFY(!e.table()->horizontalHeaderItem(3) || e.table()->horizontalHeaderItem(3)->text().isEmpty());

    // A set that has no definition shows no columns.
    omObject *gateways = e.f.pane->systemObjects.take("SMS gateways");
    e.showSet(2);
    QCOMPARE(e.table()->columnCount(), 0);
    e.f.pane->systemObjects.insert("SMS gateways", gateways);
}

void tst_SdiEmbedded::emptySecondPaneComesBackEqual()
{
    Embedded e;
    // Must be in the host before open(), since the pane restores its splitters while it is being
    // built.
    e.f.host.splitterStates.insert(QStringLiteral("sdiEmbeddedsplitter"), stateWithEmptySecondPane());
    QVERIFY(e.open());
    const QList<int> sizes = e.pane->ui->splitter->sizes();
    QCOMPARE(sizes.size(), 2);
    // Without this check two panes of size 0 would also pass as equal.
    QVERIFY(sizes.at(0) > 0);
    QCOMPARE(sizes.at(1), sizes.at(0));
}

void tst_SdiEmbedded::splittersSavedUnderTheirKeys()
{
    Embedded e;
    QVERIFY(e.open());
    e.pane->saveSplitters();
    // A key is "sdiEmbedded" followed by the splitter's own name, and the order of saving counts
    // here too.
    QCOMPARE(e.f.host.savedSplitters, QStringList({"sdiEmbeddedsplitter", "sdiEmbeddedsplitterRecords"}));
    QCOMPARE(e.f.host.splitterStates.value("sdiEmbeddedsplitterRecords"), e.pane->ui->splitterRecords->saveState());
}

// Supplies main() with the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_SdiEmbedded)
#include "tst_sdiembedded.moc"
