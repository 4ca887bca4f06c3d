/*
 * Drives the tool list and the used list of a link form dialog through adds, inserts, moves,
 * deletes and drops, and compares the used list's texts with the entries of the edited form after
 * the changes. Each test builds its own fixture, opens it and then puts a dialog on it, since the
 * dialog takes its pane from the opened fixture. The drop decision is also tested alone, as a
 * table of inputs and results that needs no dialog. The helpers look tools up by the field id
 * stored on the item, so they don't depend on the order of the tool list.
 */
#include "designer/forms/formfieldlist.h"
#include "model/fields/omfield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "tests/designer/forms/linkformdialog.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace dp = designerProject;

namespace {

// The full names of the entries whose fields A has, in entry order: what
// the used list must show.
QStringList entryNames(const LinkFormDialog &d)
{
    QStringList names;
    omObject *object = d.f.pane->objById(d.dialog->formEdit.objId);
    // An entry without a field gives no name, so list rows and entry indexes can differ: with the
    // entries String, 77, Number the list shows two rows, and row 1 is the entry at index 2.
    for (const omFormLinkField::Ptr &entry : d.dialog->formEdit.fields)
        if (omField *field = omObject::fieldById(object, entry->id))
            names << field->fullName();
    return names;
}

// Only selects the tool and sends no double-click, so the form is unchanged until insertField or
// dropAt takes the selected tool. False when no tool carries the id.
bool selectTool(const LinkFormDialog &d, int fieldId)
{
    for (int row = 0; row < d.tools()->count(); ++row)
        if (d.tools()->item(row)->data(Qt::UserRole).toInt() == fieldId) {
            d.tools()->clearSelection();
            d.tools()->item(row)->setSelected(true);
            return true;
        }
    return false;
}

// Gives an invalid QColor both when the tool has no foreground of its own and when no tool carries
// the id; callers compare with QColor() to mean "not greyed".
QColor toolColour(const LinkFormDialog &d, int fieldId)
{
    for (int row = 0; row < d.tools()->count(); ++row)
        if (d.tools()->item(row)->data(Qt::UserRole).toInt() == fieldId)
        {
            const QVariant colour = d.tools()->item(row)->data(Qt::ForegroundRole);
            return colour.isValid() ? colour.value<QBrush>().color() : QColor();
        }
    return QColor();
}

} // namespace

class tst_FormFieldList : public QObject
{
    Q_OBJECT

private slots:
    void oneSequence_data();
    void oneSequence();
    void drops_data();
    void drops();
    void dropStepRule_data();
    void dropStepRule();
    void entriesByKind();
    void usedToolsTurnGrey();
};

void tst_FormFieldList::oneSequence_data()
{
    QTest::addColumn<bool>("orphan");
    QTest::newRow("entries of the object") << false;
    QTest::newRow("with an orphan entry") << true;
}

void tst_FormFieldList::oneSequence()
{
    QFETCH(bool, orphan);
    FormDesignerFixture f;
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    // The entry goes into the project before open(), so the form that the pane hands to the dialog
    // already contains it.
    if (orphan) // an entry of a field A no longer has, between String and Number
        list->fields.insert(1, omFormLinkField::Ptr(omFormLinkField::create(2, 77)));
    QVERIFY(f.open());
    LinkFormDialog d(f, true, false, false, dp::LinkForm);
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    auto same = [&] { return d.usedTexts() == entryNames(d); };
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"String", "Number", "Date", "FieldLink"}));

    QVERIFY(d.add(5)); // append
    QVERIFY(same());
    QCOMPARE(d.used()->selectedItems().first()->text(), QStringLiteral("Time"));
    QVERIFY(selectTool(d, 8));
    // The argument is a row of the used list, not an entry index. With the orphan at index 1, row
    // 1 still means "before Number", and the shown order must be the same in both data rows.
    d.dialog->insertField(1);
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"String", "Radio", "Number", "Date", "FieldLink", "Time"}));
    d.selectUsed(3); // Date up
    d.dialog->moveField(2);
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"String", "Radio", "Date", "Number", "FieldLink", "Time"}));
    QCOMPARE(d.used()->selectedItems().first()->text(), QStringLiteral("Date"));
    // The target is the row to land before, counted while the moved item is still in place: Date
    // at row 2 with target 4 goes before FieldLink and ends at row 3.
    d.dialog->moveField(4); // Date down, before FieldLink
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"String", "Radio", "Number", "Date", "FieldLink", "Time"}));
    d.selectUsed(0);
    d.dialog->moveFieldToEnd();
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"Radio", "Number", "Date", "FieldLink", "Time", "String"}));
    d.selectUsed(1);
    d.dialog->findChild<formFieldList *>()->deleteAction()->trigger(); // delete by the menu
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"Radio", "Date", "FieldLink", "Time", "String"}));
    d.selectUsed(0);
    d.dialog->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the key press has to
    // wait for the activation and then for the focus.
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    d.used()->setFocus();
    QTRY_VERIFY(d.used()->hasFocus());
    QTest::keyClick(d.used(), Qt::Key_Delete); // and by the key
    QVERIFY(same());
    QCOMPARE(d.usedTexts(), QStringList({"Date", "FieldLink", "Time", "String"}));

    // The orphan stayed where it was and is saved with the rest.
    QCOMPARE(d.entryIds().contains(77), orphan);
    // The orphan began at index 1, behind String. String has moved to the end, and Radio and
    // Number are deleted, so nothing is left in front of it.
    if (orphan)
        QCOMPARE(d.entryIds().indexOf(77), 0);
    d.save();
    QCOMPARE(f.saves.size(), 1);
    // Four fields are still shown; the orphan is the fifth saved entry although the list has no
    // row for it.
    QCOMPARE(f.saves.first().form.value("FF").toArray().size(), orphan ? 5 : 4);
}

void tst_FormFieldList::drops_data()
{
    QTest::addColumn<int>("source");   // 1 tool list, 2 used list, 0 foreign
    QTest::addColumn<int>("row");      // -1: below the last item
    QTest::addColumn<int>("where");    // 0 upper half, 1 middle line, 2 lower half
    QTest::addColumn<int>("selected"); // the used list's selection
    QTest::addColumn<QStringList>("after");
    const QStringList start{"String", "Number", "Date"};
    QTest::newRow("tool, upper half") << 1 << 1 << 0 << -1 << QStringList({"String", "Time", "Number", "Date"});
    QTest::newRow("tool, middle line") << 1 << 1 << 1 << -1 << QStringList({"String", "Time", "Number", "Date"});
    QTest::newRow("tool, lower half") << 1 << 1 << 2 << -1 << QStringList({"String", "Number", "Time", "Date"});
    QTest::newRow("tool, empty area") << 1 << -1 << 0 << -1 << QStringList({"String", "Number", "Date", "Time"});
    QTest::newRow("used, onto itself") << 2 << 1 << 2 << 1 << start;
    // Below String means row 1, which is where the selected Number already is, so the order stays.
    QTest::newRow("used, lower half of the item above") << 2 << 0 << 2 << 1 << start;
    QTest::newRow("used, upper half of the first") << 2 << 0 << 0 << 2 << QStringList({"Date", "String", "Number"});
    // The lower half of row 1 means before row 2. String leaves row 0, Number moves up, and String
    // ends at row 1.
    QTest::newRow("used, lower half of the next") << 2 << 1 << 2 << 0 << QStringList({"Number", "String", "Date"});
    QTest::newRow("used, empty area") << 2 << -1 << 0 << 0 << QStringList({"Number", "Date", "String"});
    QTest::newRow("used, nothing selected") << 2 << 0 << 0 << -1 << start;
    QTest::newRow("foreign source") << 0 << 1 << 0 << 1 << start;
}

void tst_FormFieldList::drops()
{
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(int, where);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    d.chooseObject(dp::A);
    for (int id : {1, 2, 3})
        QVERIFY(d.add(id));
    // Time is selected as a tool for used and foreign drops too, so a drop that took its field
    // from the wrong list would show up as Time in the result.
    QVERIFY(selectTool(d, 5));
    // An add leaves its new row selected, so without this the rows with -1 would run with Date
    // selected.
    d.used()->clearSelection();
    if (selected >= 0)
        d.selectUsed(selected);
    QPoint point;
    if (row < 0) {
        const QRect last = d.used()->visualItemRect(d.used()->item(d.used()->count() - 1));
        point = QPoint(last.center().x(), last.bottom() + 10);
        QVERIFY(!d.used()->itemAt(point));
    } else {
        const QRect rect = d.used()->visualItemRect(d.used()->item(row));
        // For an item with top 0 and height 20 the tested points are at 1, 10 and 11. The middle
        // line itself counts as the upper half.
        const int middle = rect.top() + rect.height() / 2;
        point = QPoint(rect.center().x(), where == 0 ? rect.top() + 1 : where == 1 ? middle : middle + 1);
        QCOMPARE(d.used()->row(d.used()->itemAt(point)), row);
    }
    QWidget foreign;
    QObject *from = source == 1 ? static_cast<QObject *>(d.tools()) : source == 2 ? d.used() : &foreign;
    // The drop is handed over directly with its source object, so no mouse drag is simulated; the
    // source and the point decide the outcome together with the selections.
    d.dialog->findChild<formFieldList *>()->dropAt(from, point);
    QCOMPARE(d.usedTexts(), after);
    QCOMPARE(d.usedTexts(), entryNames(d));
}

void tst_FormFieldList::dropStepRule_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("itemRow");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("row");
    using D = formFieldList::Drop;
    QTest::newRow("foreign") << 0 << 2 << false << 1 << int(D::Ignore) << -1;
    QTest::newRow("tool over nothing") << 1 << -1 << false << -1 << int(D::Append) << -1;
    QTest::newRow("used over nothing") << 2 << -1 << false << 0 << int(D::MoveToEnd) << -1;
    // A hit on the upper half keeps the item's row and one on the lower half adds one: row 2 gives
    // 2 or 3. Ignore, Append and MoveToEnd need no row and give -1.
    QTest::newRow("tool upper") << 1 << 2 << false << -1 << int(D::Insert) << 2;
    QTest::newRow("tool lower") << 1 << 2 << true << -1 << int(D::Insert) << 3;
    QTest::newRow("used on own row") << 2 << 2 << true << 2 << int(D::Ignore) << -1;
    QTest::newRow("used without selection") << 2 << 2 << false << -1 << int(D::Ignore) << -1;
    QTest::newRow("used lower of another") << 2 << 0 << true << 2 << int(D::Move) << 1;
}

void tst_FormFieldList::dropStepRule()
{
    QFETCH(int, source);
    QFETCH(int, itemRow);
    QFETCH(bool, lower);
    QFETCH(int, selected);
    QFETCH(int, action);
    QFETCH(int, row);
    const formFieldList::DropStep step = formFieldList::dropStep(source, itemRow, lower, selected);
    QCOMPARE(int(step.action), action);
    QCOMPARE(step.row, row);
}

void tst_FormFieldList::entriesByKind()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    // add() returns true when the tool exists and was double-clicked. It says nothing about an
    // entry, so the entries are checked separately.
    d.chooseObject(dp::A);
    // An execute field is offered but has no entry.
    QVERIFY(d.add(28));
    QVERIFY(d.dialog->formEdit.fields.isEmpty());
    QCOMPARE(d.used()->count(), 0);
    // A field link gets the inner entry of the field it shows, when it
    // resolves.
    QVERIFY(d.add(26));
    QVERIFY(d.add(dp::LostLink));
    auto *shown = qobject_cast<omFormLinkFLinkField *>(omFormLink::fieldById(&d.dialog->formEdit, 26).data());
    auto *lost = qobject_cast<omFormLinkFLinkField *>(
        omFormLink::fieldById(&d.dialog->formEdit, dp::LostLink).data());
    QVERIFY(shown && lost);
    QVERIFY(shown->inner());
    // The outer entry is a field link whatever it shows; the type of the shown field is found on
    // the inner entry.
    QCOMPARE(shown->inner()->type, int(Enums::FT_String));
    QVERIFY(!lost->inner());
    // A second add of a field changes nothing.
    QVERIFY(d.add(26));
    QCOMPARE(d.entryIds(), QList<int>({26, dp::LostLink}));
    QCOMPARE(d.usedTexts(), QStringList({"FieldLink", "LostLink"}));
}

void tst_FormFieldList::usedToolsTurnGrey()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, true, false, false, dp::LinkForm);
    QCOMPARE(toolColour(d, 1), QColor(QStringLiteral("#aaa")));
    QCOMPARE(toolColour(d, 5), QColor());
    // Row 0 is String, the field with id 1, whose tool was grey above. Deleting its entry must
    // give the tool its default colour back.
    d.selectUsed(0);
    d.dialog->deleteField();
    QCOMPARE(toolColour(d, 1), QColor());
    QVERIFY(d.add(5));
    QCOMPARE(toolColour(d, 5), QColor(QStringLiteral("#aaa")));
}

QTEST_MAIN(tst_FormFieldList)
#include "tst_formfieldlist.moc"
