/*
 * Checks a dialog in which the user picks objects and forms of a project. Project builds the data
 * and puts it into a FakeHost, the dialog turns it into table rows, and Picker shows the dialog
 * and records each SelectMulti it emits. Checked rows decide the choice, and the selected row
 * counts only when no box is checked; a double click takes its own row whatever is checked. On
 * finishing, the dialog stores its size with the host under its key and deletes itself through the
 * event loop, so tests must ask for that deletion explicitly.
 */
#include "widgets/selectobjform.h"

#include "core/enums.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/markedtranslator.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString listIcon = QStringLiteral(":/ctrl/img/ctrl/obj_list.png");
const QString linkFormIcon = QStringLiteral(":/ctrl/img/ctrl/form_link.png");
const QString tableFormIcon = QStringLiteral(":/ctrl/img/ctrl/form_table.png");
const QString resultFormIcon = QStringLiteral(":/ctrl/img/ctrl/form_result.png");
// The default key of Picker. It comes back with the choice and is part of the dialog's object
// name, selectObjForm_7, under which the size is stored.
const int key = 7;

// The name shown in a row is prefix and name together. Judging by the expected rows, type 1 gets
// the list icon, type 2 is left out, and type 3 is listed without an icon.
struct ObjectSpec {
    int id;
    QString prefix;
    QString name;
    int type;
};
// The view matters for link forms only: 1 is expected with the link icon and 2 with the table
// icon. A result form has an icon of its own.
struct FormSpec {
    int id;
    QString name;
    int type;
    int view; // of a link form
};
// One row as shown: the full name, the id and the icon's path (empty: none).
struct Row {
    QString name;
    int id;
    QString icon;
};

} // namespace

// The lists need to be known as metatypes to serve as columns of test data. The macro works only
// at global scope, so the unnamed namespace is closed before it and opened again afterwards.
Q_DECLARE_METATYPE(QList<ObjectSpec>)
Q_DECLARE_METATYPE(QList<FormSpec>)
Q_DECLARE_METATYPE(QList<Row>)

namespace {

// A project structure served by the host: objects, forms and the display order.
struct Project {
    Project(const QList<ObjectSpec> &objectSpecs, const QList<FormSpec> &formSpecs, const QList<int> &order)
    {
        window.setGeometry(0, 0, 1200, 900);
        host.window = &window;
        // The order is given apart from the objects and forms, so a test can list ids that do not
        // exist or leave out some that do.
        host.order = order;
        for (const ObjectSpec &spec : objectSpecs) {
            objects.push_back(std::make_unique<omObject>(spec.id, spec.name));
            objects.back()->prefix = spec.prefix;
            objects.back()->type = spec.type;
            // The host gets plain pointers, while the vectors own the objects and forms. Each sits
            // behind its own unique_ptr, so its address stays the same when the vector grows.
            host.objects.insert(spec.id, objects.back().get());
        }
        for (const FormSpec &spec : formSpecs) {
            forms.emplace_back(omForm::create(spec.type, spec.id, spec.name, 1));
            // Only a link form has a view, so for other kinds the cast gives null and the value in
            // the spec is ignored.
            if (auto *link = dynamic_cast<omFormLink *>(forms.back().get()))
                link->view = spec.view;
            host.forms.insert(spec.id, forms.back().get());
        }
    }

    QWidget window;
    FakeHost host;
    std::vector<std::unique_ptr<omObject>> objects;
    std::vector<std::unique_ptr<omForm>> forms;
};

QList<ObjectSpec> sortedObjects()
{
    // Chosen for the edge cases: Zeta occurs twice, alpha is in lower case, Aaa is of the type
    // left out, and Zed sorts by its prefix.
    return {{10, {}, QStringLiteral("Zeta"), 1},  {11, {}, QStringLiteral("alpha"), 1},
            {12, {}, QStringLiteral("Beta"), 3},  {13, {}, QStringLiteral("Aaa"), 2},
            {14, {}, QStringLiteral("Zeta"), 1},  {15, QStringLiteral("A: "), QStringLiteral("Zed"), 1}};
}

QList<FormSpec> sortedForms()
{
    return {{20, QStringLiteral("Orders"), Enums::Form_Link, 1},
            {21, QStringLiteral("Cross"), Enums::Form_Link, 2},
            {22, QStringLiteral("Sums"), Enums::Form_Result, 1},
            // Shares its id with a link-table object: never looked at.
            {13, QStringLiteral("Hidden"), Enums::Form_Link, 1}};
}

// The rows of the sorted project: forms, then objects, each by full name.
QList<Row> sortedRows()
{
    // With the order 10, 20, 11, 99, 12, 13, 21, 14, 15, 22 the name Zeta comes up for 10 and
    // again for 14, and the later id is the one kept. Upper case sorts before lower case, so alpha
    // comes last. 99 belongs to nothing and 13 is a link table, which leaves seven rows.
    return {{QStringLiteral("Cross"), 21, tableFormIcon},  {QStringLiteral("Orders"), 20, linkFormIcon},
            {QStringLiteral("Sums"), 22, resultFormIcon},  {QStringLiteral("A: Zed"), 15, listIcon},
            {QStringLiteral("Beta"), 12, QString()},       {QStringLiteral("Zeta"), 14, listIcon},
            {QStringLiteral("alpha"), 11, listIcon}};
}

// One emission of SelectMulti: the ids in the order reported, and the names by id.
struct Choice {
    int key;
    QList<int> ids;
    QHash<int, QString> names;
};

// The picker over a project, shown, with every choice it reports recorded.
struct Picker {
    // The dialog is made with new because it deletes itself after finishing. The QPointer turns
    // null when that happens, and the destructor then deletes nothing; otherwise it removes a
    // dialog that is still there.
    explicit Picker(Project &project, int pickerKey = key)
        : dialog(new selectObjForm(&project.host, pickerKey))
    {
        // The handler writes into this Picker, so the object has to stay where it was built as
        // long as the dialog lives.
        QObject::connect(dialog.data(), &selectObjForm::SelectMulti,
                         [this](int k, QList<int> ids, QHash<int, QString> names) {
                             choices.append({k, ids, names});
                         });
        dialog->show();
        // Only stored here, since a failed check in a constructor would not stop the test. Tests
        // that use the mouse verify it themselves.
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    ~Picker() { delete dialog.data(); }

    QTableWidget *table() const { return dialog->findChild<QTableWidget *>(QStringLiteral("tbl_List")); }
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }
    // In coordinates of the viewport, which is also where the clicks are sent, because a table
    // receives its mouse events there.
    QPoint cellCentre(int row, int column) const
    {
        return table()->visualItemRect(table()->item(row, column)).center();
    }
    void clickCell(int row, int column) const
    {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(row, column));
    }
    // A user's double click: the first click, then the second press.
    void doubleClickCell(int row, int column) const
    {
        clickCell(row, column);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(row, column));
    }
    QList<Qt::CheckState> checkStates() const
    {
        QList<Qt::CheckState> states;
        for (int row = 0; row < table()->rowCount(); ++row)
            states << table()->item(row, 0)->checkState();
        return states;
    }
    // Runs the deletions the dialog asked for; true when it is gone.
    bool deleted()
    {
        // deleteLater takes effect only when control returns to an event loop, which does not
        // happen inside a test function. Sending the pending deletions by hand makes the result
        // visible at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

    QPointer<selectObjForm> dialog;
    QList<Choice> choices;
    bool exposed = false;
};

// Icons have no comparison of their own, so both are drawn at the same size and compared as
// images.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

class tst_selectObjForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsOfTheProject_data();
    void rowsOfTheProject();
    void saveEmitsCheckedRowsInTableOrder();
    void saveWithoutChecks_data();
    void saveWithoutChecks();
    void doubleClickOnTheCheckCellChoosesThatRow();
    void headerBoxChecksAndClearsAllRows();
    void everyFinishStoresTheSizeUnderTheKey_data();
    void everyFinishStoresTheSizeUnderTheKey();
    void saveFollowsTheSelection();
    void opensAtTheSizeRememberedForItsKey();
    void runsThroughTheSeam();
    void textsAreTranslated();

private:
    // Kept as a member so that the home made in initTestCase lasts through the test functions that
    // follow.
    std::unique_ptr<TempHome> home;
};

void tst_selectObjForm::initTestCase()
{
    vekoInitResources();
    home = std::make_unique<TempHome>();
    // mkpath also creates the missing parent directory.
    QVERIFY(QDir(home->path()).mkpath(QStringLiteral("Project/test")));
}

void tst_selectObjForm::rowsOfTheProject_data()
{
    QTest::addColumn<QList<ObjectSpec>>("objects");
    QTest::addColumn<QList<FormSpec>>("forms");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<Row>>("rows");

    // The form comes last in the order but first in the table, as forms go before objects. The
    // object of type 2 is left out.
    QTest::newRow("two objects, one a link table, and a table form")
        << QList<ObjectSpec>{{1, {}, QStringLiteral("Clients"), 1}, {2, {}, QStringLiteral("~Links"), 2}}
        << QList<FormSpec>{{3, QStringLiteral("Orders"), Enums::Form_Link, 2}} << QList<int>{1, 2, 3}
        << QList<Row>{{QStringLiteral("Orders"), 3, tableFormIcon}, {QStringLiteral("Clients"), 1, listIcon}};
    QTest::newRow("sorted by full name, a repeated name once, unknown ids skipped")
        << sortedObjects() << sortedForms() << QList<int>{10, 20, 11, 99, 12, 13, 21, 14, 15, 22} << sortedRows();
    QTest::newRow("only what the order lists")
        << sortedObjects() << sortedForms() << QList<int>{22, 11}
        << QList<Row>{{QStringLiteral("Sums"), 22, resultFormIcon}, {QStringLiteral("alpha"), 11, listIcon}};
    QTest::newRow("empty order") << sortedObjects() << sortedForms() << QList<int>() << QList<Row>();
}

void tst_selectObjForm::rowsOfTheProject()
{
    QFETCH(QList<ObjectSpec>, objects);
    QFETCH(QList<FormSpec>, forms);
    QFETCH(QList<int>, order);
    QFETCH(QList<Row>, rows);
    Project project(objects, forms, order);
    Picker picker(project);
    QTableWidget *table = picker.table();

    QCOMPARE(table->columnCount(), 3);
    // Must hold before the loop, which then finds an item for each expected row.
    QCOMPARE(table->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const Row &want = rows.at(row);
        QTableWidgetItem *check = table->item(row, 0);
        QTableWidgetItem *name = table->item(row, 1);
        QVERIFY(check && name);
        QCOMPARE(check->checkState(), Qt::Unchecked);
        QVERIFY(check->flags().testFlag(Qt::ItemIsUserCheckable));
        QCOMPARE(name->text(), want.name);
        // The id travels in the user data of the name cell; it is what the choice later reports.
        QCOMPARE(name->data(Qt::UserRole).toInt(), want.id);
        if (want.icon.isEmpty()) {
            QVERIFY2(name->icon().isNull(), qPrintable(want.name));
        } else {
            const QIcon icon(want.icon);
            // Without this check a wrong path would give an empty image, and two empty images
            // compare as equal.
            QVERIFY2(!icon.isNull(), qPrintable(want.icon));
            QVERIFY2(iconImage(name->icon()) == iconImage(icon), qPrintable(want.name + " " + want.icon));
        }
    }
    // The last column takes what the others leave.
    QVERIFY(table->horizontalHeader()->stretchLastSection());
}

void tst_selectObjForm::saveEmitsCheckedRowsInTableOrder()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11, 99, 12, 13, 21, 14, 15, 22});
    Picker picker(project);
    QVERIFY(picker.exposed);
    // Checked in the order 2, 0, 1, so that the ids below can only come out as 21, 20, 22 if the
    // dialog reads the table from top to bottom.
    for (int row : {2, 0, 1})
        picker.table()->item(row, 0)->setCheckState(Qt::Checked);
    // With boxes checked a selected row is not chosen.
    picker.clickCell(5, 1);

    QTest::mouseClick(picker.button("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(picker.choices.size(), 1);
    const Choice &choice = picker.choices.first();
    QCOMPARE(choice.key, key);
    QCOMPARE(choice.ids, QList<int>({21, 20, 22}));
    const QHash<int, QString> names{{21, QStringLiteral("Cross")}, {20, QStringLiteral("Orders")}, {22, QStringLiteral("Sums")}};
    QCOMPARE(choice.names, names);
    // The dialog is finished but not yet deleted, so its result can still be read. deleted must
    // therefore come last.
    QCOMPARE(picker.dialog->result(), int(QDialog::Accepted));
    QVERIFY(picker.deleted());
}

void tst_selectObjForm::saveWithoutChecks_data()
{
    QTest::addColumn<int>("selectedRow"); // -1: none
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("names");
    // Rows are counted from 0 in the sorted table: 2 is Sums with id 22, and 6 is alpha with id
    // 11.
    QTest::newRow("third row selected") << 2 << QList<int>{22} << QStringList{QStringLiteral("Sums")};
    QTest::newRow("an object row selected") << 6 << QList<int>{11} << QStringList{QStringLiteral("alpha")};
    // Save is still a choice here: the signal comes once, with empty lists, and the dialog is
    // accepted.
    QTest::newRow("nothing selected") << -1 << QList<int>() << QStringList();
}

void tst_selectObjForm::saveWithoutChecks()
{
    QFETCH(int, selectedRow);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, names);
    Project project(sortedObjects(), sortedForms(), {10, 20, 11, 99, 12, 13, 21, 14, 15, 22});
    Picker picker(project);
    QVERIFY(picker.exposed);
    if (selectedRow >= 0)
        picker.clickCell(selectedRow, 1);

    QTest::mouseClick(picker.button("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(picker.choices.size(), 1);
    QCOMPARE(picker.choices.first().key, key);
    QCOMPARE(picker.choices.first().ids, ids);
    QHash<int, QString> named;
    for (int i = 0; i < ids.size(); ++i)
        named.insert(ids.at(i), names.at(i));
    QCOMPARE(picker.choices.first().names, named);
    QCOMPARE(picker.dialog->result(), int(QDialog::Accepted));
    QVERIFY(picker.deleted());
}

void tst_selectObjForm::doubleClickOnTheCheckCellChoosesThatRow()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11, 99, 12, 13, 21, 14, 15, 22});
    Picker picker(project);
    QVERIFY(picker.exposed);
    // A box checked in another row must not count: the double click reports only Beta, id 12, from
    // row 4. The check cell is hit on purpose, as a click there could be taken for toggling the
    // box alone.
    picker.table()->item(0, 0)->setCheckState(Qt::Checked);
    picker.doubleClickCell(4, 0);

    QCOMPARE(picker.choices.size(), 1);
    QCOMPARE(picker.choices.first().key, key);
    QCOMPARE(picker.choices.first().ids, QList<int>{12});
    QCOMPARE(picker.choices.first().names, (QHash<int, QString>{{12, QStringLiteral("Beta")}}));
    QCOMPARE(picker.dialog->result(), int(QDialog::Accepted));
}

void tst_selectObjForm::headerBoxChecksAndClearsAllRows()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11, 99, 12, 13, 21, 14, 15, 22});
    Picker picker(project);
    QVERIFY(picker.exposed);
    // One box of seven is checked beforehand. The first click must check them all, whereas merely
    // inverting the boxes would clear this one.
    picker.table()->item(3, 0)->setCheckState(Qt::Checked);
    QHeaderView *header = picker.table()->horizontalHeader();
    // Two pixels inside the header of the name column, not of the check column: a click there
    // switches the boxes as well.
    const QPoint onName(header->sectionViewportPosition(1) + 2, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    QCOMPARE(picker.checkStates(), QVector<Qt::CheckState>(7, Qt::Checked).toList());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    QCOMPARE(picker.checkStates(), QVector<Qt::CheckState>(7, Qt::Unchecked).toList());
}

void tst_selectObjForm::everyFinishStoresTheSizeUnderTheKey_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("result");
    QTest::newRow("save") << QStringLiteral("save") << 1 << int(QDialog::Accepted);
    QTest::newRow("double click") << QStringLiteral("double") << 1 << int(QDialog::Accepted);
    QTest::newRow("cancel, without a choice") << QStringLiteral("cancel") << 0 << int(QDialog::Rejected);
}

void tst_selectObjForm::everyFinishStoresTheSizeUnderTheKey()
{
    QFETCH(QString, how);
    QFETCH(int, choices);
    QFETCH(int, result);
    Project project(sortedObjects(), sortedForms(), {10, 20, 11});
    Picker picker(project);
    QVERIFY(picker.exposed);
    // Resized after showing, so the size expected below is the one the dialog has when it finishes
    // and not the one it opened with.
    picker.dialog->resize(520, 410);
    // Gives the cancel row something to discard: a box is checked, yet no choice may be reported.
    picker.table()->item(1, 0)->setCheckState(Qt::Checked);
    if (how == QLatin1String("save"))
        QTest::mouseClick(picker.button("ctrl_Save"), Qt::LeftButton);
    else if (how == QLatin1String("double"))
        picker.doubleClickCell(0, 1);
    else
        QTest::mouseClick(picker.button("ctrl_Cancel"), Qt::LeftButton);

    QCOMPARE(picker.choices.size(), choices);
    QCOMPARE(picker.dialog->result(), result);
    // The whole list is compared, so the size must be stored exactly once for each way of
    // finishing.
    QCOMPARE(project.host.savedDialogs, QStringList{QStringLiteral("selectObjForm_7=520x410")});
    QVERIFY(picker.deleted());
}

void tst_selectObjForm::saveFollowsTheSelection()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11});
    Picker picker(project);
    QVERIFY(picker.exposed);
    QToolButton *save = picker.button("ctrl_Save");
    // Save is enabled at the start, before a row has been selected. It is disabled only once a
    // selection has been cleared, and a new one enables it again.
    QVERIFY(save->isEnabled());
    picker.clickCell(1, 1);
    QVERIFY(save->isEnabled());
    picker.table()->clearSelection();
    QVERIFY(!save->isEnabled());
    picker.clickCell(0, 1);
    QVERIFY(save->isEnabled());
}

void tst_selectObjForm::opensAtTheSizeRememberedForItsKey()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11});
    // Sizes are looked up by the dialog's object name, which contains the key. The dialog with key
    // 8 must therefore not open at the size kept for key 7.
    project.host.dialogSizes.insert(QStringLiteral("selectObjForm_7"), QSize(610, 420));
    Picker own(project, 7);
    QCOMPARE(own.dialog->objectName(), QStringLiteral("selectObjForm_7"));
    QCOMPARE(own.dialog->size(), QSize(610, 420));
    Picker other(project, 8);
    QCOMPARE(other.dialog->objectName(), QStringLiteral("selectObjForm_8"));
    QVERIFY(other.dialog->size() != QSize(610, 420));
}

void tst_selectObjForm::runsThroughTheSeam()
{
    Project project(sortedObjects(), sortedForms(), {10, 20, 11});
    auto *dialog = new selectObjForm(&project.host, key);
    // The dialog deletes itself, so the plain pointer must not be used after the deletions are
    // sent; the guard tells that it is gone.
    QPointer<selectObjForm> guard(dialog);
    QList<int> chosen;
    QObject::connect(dialog, &selectObjForm::SelectMulti,
                     [&chosen](int, QList<int> ids, QHash<int, QString>) { chosen = ids; });
    ScriptedInteraction seam;
    // The script has to be queued before styledExec, which hands the dialog to it in place of a
    // user. Checking row 2 and pressing Save finishes the dialog inside the script.
    seam.expectDialog([](QDialog *shown) {
        auto *table = shown->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
        table->item(2, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(shown->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return int(QDialog::Rejected); // the dialog's own result counts
    });
    // Accepted comes from the Save button, although the script itself returned Rejected.
    QCOMPARE(dialog->styledExec(), int(QDialog::Accepted));
    QVERIFY(seam.failures().isEmpty());
    QCOMPARE(seam.dialogs().size(), 1);
    QCOMPARE(seam.dialogs().first().objectName, QStringLiteral("selectObjForm_7"));
    // Forms first: Orders, then the objects Zeta and alpha.
    QCOMPARE(chosen, QList<int>{11});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void tst_selectObjForm::textsAreTranslated()
{
    MarkedTranslator translator;
    // Has to be switched on before the dialog is built, as the button, header and tab texts are
    // set from then on through the translator.
    translator.useMarked();
    Project project(sortedObjects(), sortedForms(), {10});
    Picker picker(project);
    // A text that is not passed through translation would appear without the mark and fail the
    // comparison.
    QCOMPARE(picker.button("ctrl_Save")->text(), MarkedTranslator::marked(QStringLiteral("Save")));
    QCOMPARE(picker.button("ctrl_Cancel")->text(), MarkedTranslator::marked(QStringLiteral("Cancel")));
    QCOMPARE(picker.table()->horizontalHeaderItem(1)->text(), MarkedTranslator::marked(QStringLiteral("Name")));
    QCOMPARE(picker.dialog->findChild<QTabWidget *>(QStringLiteral("tab_List"))->tabText(0),
             MarkedTranslator::marked(QStringLiteral("~Objects and forms")));
}

QTEST_MAIN(tst_selectObjForm)
#include "tst_selectobjform.moc"
