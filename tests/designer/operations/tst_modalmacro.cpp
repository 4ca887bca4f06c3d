// The operation dialogs: the frame they share (names, object or form, tabs,
// keys, the working copy handed over once) and what the set-value,
// run-another and document dialogs add, driven through their widgets.
#include "core/translator.h"
#include "core/uiprefs.h"
#include "designer/operations/modalmacromakedoc.h"
#include "designer/operations/modalmacroprevrecdata.h"
#include "designer/operations/modalmacrorunmacro.h"
#include "designer/operations/modalmacrosetvalue.h"
#include "designer/operations/modalmacrourlencoding.h"
#include "model/operations/omoperationurlencode.h"
#include "tests/designer/operations/macrodialogfixture.h"
#include "widgets/multibox.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCodec>
#include <QToolButton>
#include <QValidator>
#include <memory>
#include <vector>

namespace {

using F = MacroDialogFixture;

// Finds a line edit by its object name, so a renamed widget in a form breaks the tests that ask
// for it. The dialog keeps ownership of the pointer, which is valid while that dialog lives.
QLineEdit *line(QObject *dialog, const char *name)
{
    return F::widget<QLineEdit>(dialog, name);
}

void clickSave(QObject *dialog)
{
    // click() runs the connected slots before it returns, so callers can look at f.saves, marks
    // and focus on the next line without waiting. It also does nothing on a disabled button, which
    // would show up as a missing save.
    F::widget<QToolButton>(dialog, "ctrl_Save")->click();
}

QStringList tabTexts(const modalMacroFrame &dialog)
{
    return F::texts(dialog.tabsBox);
}

// Searches the project by id and can be used before f.open(), which is how tests change an
// object's fields before the dialogs see them. An unknown id gives nullptr, and the callers
// dereference the result at once, so pass ids that the fixture defines.
omObject *objectOf(F &f, int id)
{
    // qAsConst keeps the range loop from detaching a shared Qt container, which would copy the
    // list just to read it.
    for (omObject *object : qAsConst(f.project.structure.objects))
        if (object->id == id)
            return object;
    return nullptr;
}

// An operation added to the project as the structure file gives it.
omOperation *addStored(F &f, const QByteArray &json)
{
    // Parse errors are not reported: a typo in the literal gives an empty object, hence type 0, id
    // 0 and no name. Check the JSON first when a test built on this fails oddly.
    const QJsonObject stored = QJsonDocument::fromJson(json).object();
    // Type, id and name are needed to create the operation; fromJson then fills in the rest from
    // the same object. The tests call this before f.open(), and the stored id counts for
    // numbering: with id 40 present, the next new operation gets 41.
    omOperation *made = f.project.addOperation(stored.value("t").toInt(), stored.value("id").toInt(),
                                               stored.value("n").toString());
    made->fromJson(stored);
    return made;
}

// Lets one data-driven test run on both the previous-record and the URL-encoding dialog through
// their shared base. A type other than Macro_PrevValue falls through to URL encoding, so a further
// type needs a branch of its own here.
std::unique_ptr<modalMacroFrame> newTypeDialog(F &f, int type, int macroId = -1, bool edit = false,
                                               bool copy = false)
{
    if (type == Enums::Macro_PrevValue)
        return f.dialog<modalMacroPrevRecData>(macroId, edit, copy);
    return f.dialog<modalMacroUrlEncoding>(macroId, edit, copy);
}

bool shownActive(QDialog *dialog)
{
    // Focus and typed keys need an active window, so tests that check focusWidget() or send keys
    // go through this first and wrap it in QVERIFY. It returns false if the window does not become
    // active within Qt's timeout. A dialog hidden by an earlier close can be shown again the same
    // way.
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog);
}

} // namespace

class tst_ModalMacro : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void validators_data();
    void validators();
    void prefixWidth();
    void noObjectOrForm();
    void objectFormList();
    void tabs_data();
    void tabs();
    void repeatedTabNames();
    void keys_data();
    void keys();
    void enterThenCtrlSSavesOnce();
    void enterInTheValueEditor();
    void cancelAndEscape();
    void copyAndEdit();
    void unchangedSaveKeepsTheJson_data();
    void unchangedSaveKeepsTheJson();
    void setValueDialog();
    void setValueMessages();
    void runModeNotOfferedSavesTheFirst();
    void staleFieldsSaveNone_data();
    void staleFieldsSaveNone();
    void runMacroDialog();
    void makeDocDialog();
    void templateNames_data();
    void templateNames();
    void newTypeForms_data();
    void newTypeForms();
    void prefixWithoutName_data();
    void prefixWithoutName();
    void prevRecDialog();
    void prevRecDependsOnAnotherObject();
    void urlEncodingDialog();
    void encodings_data();
    void encodings();
    void newTypesLoadWhatTheyOffer_data();
    void newTypesLoadWhatTheyOffer();
    void cleanupTestCase();

private:
    // Declared before the dialogs made from it, so that reverse destruction order removes the
    // dialogs first even if cleanupTestCase has not run.
    std::unique_ptr<MacroDialogFixture> validatorFixture;
    std::vector<std::unique_ptr<modalMacroFrame>> validatorDialogs;
};

// What is compared is prefix plus name, case-sensitively, against the taken names. While typing,
// the full name decides the mark; on Save the name alone must also be non-blank. "p" with three
// blanks therefore goes unmarked while typed and is still refused, whereas "q" with "Fill" is free
// although "pFill" is taken.
void tst_ModalMacro::names_data()
{
    // Full names, prefix included, that the dialog is told are in use. For the edit rows the list
    // also holds "pFill", the full name of operation 30 itself, which must not count as a clash
    // with itself.
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<int>("editId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    // Not checked when the name is empty, because then no key reaches the name editor; the "empty"
    // row's false is just a filler.
    QTest::addColumn<bool>("markedWhileTyping");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty") << QStringList() << -1 << "" << "" << false << false;
    QTest::newRow("blanks") << QStringList() << -1 << "" << "   " << true << false;
    QTest::newRow("blanks after a prefix") << QStringList() << -1 << "p" << "   " << false << false;
    QTest::newRow("blank prefix and blanks") << QStringList() << -1 << " " << "  " << true << false;
    QTest::newRow("taken full name") << QStringList{"pFill"} << -1 << "p" << "Fill" << true << false;
    QTest::newRow("taken in another case") << QStringList{"pFill"} << -1 << "p" << "fill" << false << true;
    QTest::newRow("taken name, other prefix") << QStringList{"pFill"} << -1 << "q" << "Fill" << false << true;
    QTest::newRow("edit keeps its name") << QStringList{"pFill", "Other"} << 30 << "p" << "Fill" << false << true;
    QTest::newRow("edit takes another's") << QStringList{"pFill", "Other"} << 30 << "" << "Other" << true << false;
    QTest::newRow("trimmed") << QStringList() << -1 << " p " << " New one " << false << true;
}

// Typed as a user types: the mark follows every edit; Save refuses with the
// mark and the focus on the name, and takes no id.
void tst_ModalMacro::names()
{
    QFETCH(QStringList, taken);
    QFETCH(int, editId);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(bool, markedWhileTyping);
    QFETCH(bool, saved);
    F f;
    QVERIFY(f.open());
    // An id of -1 opens a new operation, any other id an edit of the stored one, so the edit flag
    // follows from the id.
    auto d = f.dialog<modalMacroSetValue>(editId, editId != -1, false, taken);
    QVERIFY(shownActive(d.get()));
    QLineEdit *editName = line(d.get(), "editName");
    QLineEdit *editPrefix = line(d.get(), "editPrefix");
    // An edit opens with "p" and "Fill" loaded; both editors are emptied so that new and edit rows
    // start typing from the same state.
    editPrefix->clear();
    editName->clear();
    // The prefix goes in first, so the last keystroke in the name editor is judged with the
    // complete prefix in place.
    QTest::keyClicks(editPrefix, prefix);
    QTest::keyClicks(editName, name);
    // A line edit drops keys its validator refuses. This confirms that the whole name arrived, so
    // the results below are about the name and not about lost characters.
    QCOMPARE(editName->text(), name);
    if (!name.isEmpty())
        QCOMPARE(F::marked(editName), markedWhileTyping);
    // A new operation starts without an object, and Save would refuse for that reason too.
    // Choosing one leaves the name as the single possible cause; an edit brings its stored object
    // along.
    if (editId == -1)
        QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    const int next = f.pane->nextMacroId;
    clickSave(d.get());
    QCOMPARE(f.saves.size(), saved ? 1 : 0);
    // 0 equals QDialog::Rejected and is also the result of a dialog that has not been closed, so
    // for a refusal this shows no more than that Save did not accept.
    QCOMPARE(d->result(), saved ? int(QDialog::Accepted) : 0);
    if (saved) {
        QCOMPARE(f.saves.first().json.value("n").toString(), name.trimmed());
        QCOMPARE(f.saves.first().json.value("pr").toString(), prefix.trimmed());
    } else {
        QVERIFY(F::marked(editName));
        QCOMPARE(QApplication::focusWidget(), editName);
        // The id is taken after the checks have passed. If a refused Save consumed one, each
        // failed attempt would leave a gap in the numbering.
        QCOMPARE(f.pane->nextMacroId, next);
    }
}

// The two editors have different rules: the name may hold brackets, slashes, dots, plus and minus,
// while the prefix refuses brackets, dot, plus and minus on top of the characters both refuse.
// Each bad character has a row of its own, so a failure names the character.
void tst_ModalMacro::validators_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name plain") << "editName" << "Fill 2 (all): a/b.c-d+e" << true;
    for (const char *bad : {"a|b", "a<b", "a>b", "a=b", "a\"b", "a&b"})
        QTest::newRow(qPrintable(QStringLiteral("name %1").arg(QLatin1String(bad)))) << "editName" << bad << false;
    QTest::newRow("prefix plain") << "editPrefix" << "p_1 x" << true;
    for (const char *bad : {"a|", "a<", "a>", "a(", "a)", "a=", "a\"", "a&", "a.", "a+", "a-"})
        QTest::newRow(qPrintable(QStringLiteral("prefix %1").arg(QLatin1String(bad)))) << "editPrefix" << bad
                                                                                       << false;
}

void tst_ModalMacro::validators()
{
    QFETCH(QString, editor);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // One project and one dialog of each type serve every row.
    if (!validatorFixture) {
        // Built on the first row and kept in members for the later ones, since only the validators
        // are consulted and no dialog is changed by a row. cleanupTestCase releases them.
        validatorFixture.reset(new F);
        QVERIFY(validatorFixture->open());
        validatorDialogs.emplace_back(validatorFixture->dialog<modalMacroSetValue>());
        validatorDialogs.emplace_back(validatorFixture->dialog<modalMacroRunMacro>());
        validatorDialogs.emplace_back(validatorFixture->dialog<modalMacroMakeDoc>());
        validatorDialogs.emplace_back(validatorFixture->dialog<modalMacroPrevRecData>());
        validatorDialogs.emplace_back(validatorFixture->dialog<modalMacroUrlEncoding>());
    }
    for (const auto &d : validatorDialogs) {
        QLineEdit *edit = line(d.get(), qPrintable(editor));
        QVERIFY(edit->validator());
        // validate() takes the text and the cursor position by reference and may alter them, so
        // each dialog gets a fresh copy of the row's text.
        QString typed = text;
        int pos = typed.size();
        // Acceptable is the only state counted as accepted; an Intermediate result would count as
        // refused, just like Invalid.
        QCOMPARE(edit->validator()->validate(typed, pos) == QValidator::Acceptable, accepted);
    }
}

// The prefix editor is as wide as its text, set or typed; empty, as a "z".
void tst_ModalMacro::prefixWidth()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>();
    QLineEdit *prefix = line(d.get(), "editPrefix");
    const QFontMetrics metrics = f.host.programFontMetrics();
    // Must stay in step with the padding the dialog adds around the text. It is built from uiPrefs
    // instead of a fixed number, so the check follows the configured row height and density.
    const int padding = uiPrefs::rowHeight / 3 + 2 * uiPrefs::density;
    prefix->setText(QStringLiteral("Wide prefix"));
    QCOMPARE(prefix->width(), metrics.horizontalAdvance(QStringLiteral("Wide prefix")) + padding);
    // Without the "z" fallback an empty prefix would shrink the editor to its bare padding,
    // leaving hardly anything to click on.
    prefix->clear();
    QCOMPARE(prefix->width(), metrics.horizontalAdvance(QStringLiteral("z")) + padding);
    // Operation 30 has the prefix "p". Its width must already fit after loading, without a
    // keystroke.
    auto edit = f.dialog<modalMacroSetValue>(30, true);
    QCOMPARE(line(edit.get(), "editPrefix")->width(), metrics.horizontalAdvance(QStringLiteral("p")) + padding);
}

void tst_ModalMacro::noObjectOrForm()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroMakeDoc>();
    // The name is valid, so the missing object or form is the one thing that can stop this Save.
    line(d.get(), "editName")->setText(QStringLiteral("Print it"));
    clickSave(d.get());
    QComboBox *objForm = F::box(d.get(), "boxObjForm");
    QVERIFY(F::marked(objForm));
    QVERIFY(f.saves.isEmpty());
    // The fixture's operations end at 35, which makes 36 the next id. It is still 36 after the
    // refusal and moves to 37 once the second Save succeeds.
    QCOMPARE(f.pane->nextMacroId, 36);
    // 20 is a form, not an object: either kind satisfies the requirement, and choosing one removes
    // the mark at once without another Save.
    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    QVERIFY(!F::marked(objForm));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().id, 36);
    QCOMPARE(f.pane->nextMacroId, 37);
}

// Ordinary objects, then link and e-mail forms, each sorted; one entry per
// definition, with its own id and its kind's icon.
void tst_ModalMacro::objectFormList()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroRunMacro>();
    QComboBox *objForm = F::box(d.get(), "boxObjForm");
    // "bare" comes before "Clients", so case does not decide the order; a plain comparison by
    // character code would put the capitals first. The forms start a new sorted run after the
    // objects instead of being mixed in.
    QCOMPARE(F::texts(objForm), QStringList({"", "bare", "Clients", "Goods", "Tabs", "Twin", "Twin", "List", "Mail"}));
    // The two objects share a name, so their relative order is not part of the contract. Their ids
    // are sorted before comparing, and the rows around them are checked separately.
    QList<int> twins = F::ids(objForm).mid(5, 2);
    std::sort(twins.begin(), twins.end());
    QCOMPARE(twins, QList<int>({5, 6}));
    QCOMPARE(F::ids(objForm).mid(0, 5), QList<int>({-1, 4, 1, 2, 3}));
    QCOMPARE(F::ids(objForm).mid(7), QList<int>({20, 21}));
    // The empty entry with id -1 stands for no choice and has no icon; it is also where a new
    // dialog starts.
    QVERIFY(objForm->itemIcon(0).isNull());
    for (int row = 1; row < objForm->count(); ++row)
        QVERIFY(!objForm->itemIcon(row).isNull());
    QCOMPARE(objForm->currentIndex(), 0);

    // Each twin is saved as itself.
    for (int row : {5, 6}) {
        // A new dialog for each twin, as a dialog hands over its operation once. If the choice
        // were looked up by its text, both saves would carry the same id; the comparison below
        // needs each row's own.
        auto twin = f.dialog<modalMacroRunMacro>();
        F::box(twin.get(), "boxObjForm")->setCurrentIndex(row);
        line(twin.get(), "editName")->setText(QStringLiteral("On twin"));
        clickSave(twin.get());
    }
    QCOMPARE(f.saves.size(), 2);
    QCOMPARE(f.saves.at(0).json.value("ofid").toInt(), F::ids(objForm).at(5));
    QCOMPARE(f.saves.at(1).json.value("ofid").toInt(), F::ids(objForm).at(6));
}

void tst_ModalMacro::tabs_data()
{
    // Form 21 shows the tabs of object 1. In the "tab 5" row the unnamed tabs 3 and 4 hold no
    // field and stay out, so the list jumps from "Extra" to "5". An object with neither names nor
    // used tabs still shows "1", and a longer list stops at eight.
    QTest::addColumn<int>("objFormId");
    QTest::addColumn<QStringList>("shown");
    // Above 0, the tab that the fourth field of object 1 is moved to before the project is opened;
    // 0 leaves the fixture as it is.
    QTest::addColumn<int>("fieldTab");
    // The tabs the object's card has: those it names and those its fields
    // are on, an unnamed one by its number.
    QTest::newRow("two names") << 1 << QStringList{"Main", "Extra"} << 0;
    QTest::newRow("a form takes its object's") << 21 << QStringList{"Main", "Extra"} << 0;
    QTest::newRow("a field on tab 5") << 1 << QStringList{"Main", "Extra", "5"} << 5;
    QTest::newRow("over eight") << 2 << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"} << 0;
    QTest::newRow("none") << 4 << QStringList{"1"} << 0;
    QTest::newRow("the empty entry") << -1 << QStringList() << 0;
}

void tst_ModalMacro::tabs()
{
    QFETCH(int, objFormId);
    QFETCH(QStringList, shown);
    QFETCH(int, fieldTab);
    F f;
    // Done before open(), so the panes and dialogs see the moved field from the start.
    if (fieldTab > 0)
        objectOf(f, 1)->fields.at(3)->tab = fieldTab;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>();
    // Object 3 is chosen first so that the tab list has to be replaced and not merely filled. It
    // also makes choosing -1 a real change: a new dialog already stands on the empty entry, and
    // selecting the current row again emits no change signal.
    QVERIFY(F::choose(d.get(), "boxObjForm", 3));
    QVERIFY(F::choose(d.get(), "boxObjForm", objFormId));
    QCOMPARE(tabTexts(*d), shown);
    // Choosing an object checks all of its tabs, so the number of checked rows must equal the
    // number shown.
    QCOMPARE(d->tabsBox->checkedRows().size(), shown.size());
    // The field list keeps only its empty entry without an object.
    if (objFormId == -1)
        QCOMPARE(F::texts(F::box(d.get(), "boxField")), QStringList({""}));
}

// Tabs by position: the second "Main" is tab 2, never the first of its
// name, and the tab named "4" is tab 3.
void tst_ModalMacro::repeatedTabNames()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>();
    line(d.get(), "editName")->setText(QStringLiteral("Tabbed"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 3));
    QCOMPARE(tabTexts(*d), QStringList({"Main", "Main", "4"}));
    // Rows count from 0 and stored tabs from 1, so row 1 saves as "2". A lookup by text would find
    // the first "Main" and save "1".
    d->tabsBox->setCheckedRows({1});
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value("tabs").toString(), QStringLiteral("2"));

    // Stored choices load and save as they are, also numbers not offered.
    omOperation *made = f.pane->macroById(30);
    // The stored operation is changed directly, so each dialog opened from here on loads the new
    // values. Object 3 has three tabs.
    made->objFormId = 3;
    made->tabs = {2, 3};
    auto edit = f.dialog<modalMacroSetValue>(30, true);
    QCOMPARE(edit->tabsBox->checkedRows(), QList<int>({1, 2}));
    clickSave(edit.get());
    QCOMPARE(f.saves.last().json.value("tabs").toString(), QStringLiteral("2,3"));
    // Tab 7 is not on the card, so just row 0 is checked, yet the number must survive. Checking
    // rows 0 and 2 then saves 1 and 3 together with the hidden 7, as "1,3,7"; without this,
    // opening and saving would silently lose a choice the user could not see.
    made->tabs = {1, 7};
    auto unoffered = f.dialog<modalMacroSetValue>(30, true);
    QCOMPARE(unoffered->tabsBox->checkedRows(), QList<int>({0}));
    unoffered->tabsBox->setCheckedRows({0, 2});
    clickSave(unoffered.get());
    QCOMPARE(f.saves.last().json.value("tabs").toString(), QStringLiteral("1,3,7"));

    // An operation without tabs loads all unchecked, and choosing an object
    // afterwards checks all its card's tabs.
    made->tabs.clear();
    auto empty = f.dialog<modalMacroSetValue>(30, true);
    QVERIFY(empty->tabsBox->checkedRows().isEmpty());
    QCOMPARE(empty->tabsBox->count(), 3);
    QVERIFY(F::choose(empty.get(), "boxObjForm", 1));
    QCOMPARE(tabTexts(*empty), QStringList({"Main", "Extra"}));
    QCOMPARE(empty->tabsBox->checkedRows(), QList<int>({0, 1}));
}

void tst_ModalMacro::keys_data()
{
    // Qt reports the keypad's Enter and the main Return as different keys, so both need a row.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
}

void tst_ModalMacro::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>(30, true);
    QVERIFY(shownActive(d.get()));
    QTest::keyClick(line(d.get(), "editName"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Enter presses the Save button after a delay, so the result is polled for and not compared
    // straight away.
    QTRY_COMPARE(d->result(), int(QDialog::Accepted));
    // The extra wait gives a second, late save time to arrive; without it a doubled save could
    // slip past the count below.
    QTest::qWait(150);
    QCOMPARE(f.saves.size(), 1);
    QVERIFY(f.saves.first().edit);
    QCOMPARE(f.saves.first().id, 30);
}

// Enter's click lands 100 ms late: Ctrl+S and further clicks meanwhile save
// nothing more and take no second id.
void tst_ModalMacro::enterThenCtrlSSavesOnce()
{
    F f;
    QVERIFY(f.open());
    // Opened as a copy because a copy takes a new id on saving. A second save would therefore be
    // visible in the id counter as well as in the list of saves.
    auto d = f.dialog<modalMacroRunMacro>(31, false, true);
    QVERIFY(shownActive(d.get()));
    // All four triggers are fired without letting the delayed click land in between, so whichever
    // saves first must block the rest, including the click still pending.
    QTest::keyClick(line(d.get(), "editName"), Qt::Key_Enter);
    QTest::keyClick(line(d.get(), "editName"), Qt::Key_S, Qt::ControlModifier);
    clickSave(d.get());
    clickSave(d.get());
    // Longer than the 100 ms delay, so the pending click has had its chance. A second save would
    // have left the counter at 38.
    QTest::qWait(250);
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().id, 36);
    QCOMPARE(f.pane->nextMacroId, 37);
}

void tst_ModalMacro::enterInTheValueEditor()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>(30, true);
    QVERIFY(shownActive(d.get()));
    // The value may span several lines, so here Enter belongs to the editor and must not reach the
    // handling that saves the dialog.
    d->valueEdit->setFocus();
    // A freshly focused editor may have its cursor at the start; moving it to the end makes the
    // expected text the stored "[Name]!" followed by what is typed.
    d->valueEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(d->valueEdit, Qt::Key_Return);
    QTest::keyClick(d->valueEdit, Qt::Key_Enter);
    QTest::keyClicks(d->valueEdit, QStringLiteral("more"));
    // Waits past the delay of the Save click, because a save wrongly started by Enter would not
    // show immediately.
    QTest::qWait(250);
    QVERIFY(f.saves.isEmpty());
    QVERIFY(d->isVisible());
    QCOMPARE(d->valueEdit->toPlainText(), QStringLiteral("[Name]!\n\nmore"));
}

void tst_ModalMacro::cancelAndEscape()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>(30, true);
    QVERIFY(shownActive(d.get()));
    line(d.get(), "editName")->setText(QStringLiteral("Changed"));
    QTest::keyClick(line(d.get(), "editName"), Qt::Key_Escape);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    // Rejected is 0, the same value an unclosed dialog reports, so it is the visibility that
    // proves Escape closed the dialog.
    QVERIFY(!d->isVisible());
    // The same dialog object is shown again to try the Cancel button; closing hides it and does
    // not delete it while the test holds it.
    QVERIFY(shownActive(d.get()));
    F::widget<QToolButton>(d.get(), "ctrl_Cancel")->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(f.saves.isEmpty());
    // The edited name was in the widgets when both closings happened, so this shows that typed
    // text does not reach the stored operation.
    QCOMPARE(f.pane->macroById(30)->name, QStringLiteral("Fill"));
}

// A copy shows the name with the suffix and saves as a new operation under
// the next id; an edit keeps the id; neither touches the stored operation.
void tst_ModalMacro::copyAndEdit()
{
    F f;
    QVERIFY(f.open());
    omOperation *stored = f.pane->macroById(30);
    // A snapshot of the whole JSON, so that a change to any saved property of the stored operation
    // is noticed, not just to the name.
    const QJsonObject before = stored->toJson();
    auto copy = f.dialog<modalMacroSetValue>(30, false, true);
    QCOMPARE(line(copy.get(), "editName")->text(), QStringLiteral("Fill - copy"));
    // The whole name is selected, so the user's first keystroke replaces the suggested "Fill -
    // copy".
    QCOMPARE(line(copy.get(), "editName")->selectedText(), QStringLiteral("Fill - copy"));
    QCOMPARE(line(copy.get(), "editPrefix")->text(), QStringLiteral("p"));
    // The dialog works on an operation of its own. If it held the stored one, edits would take
    // effect before Save and Cancel could not undo them.
    QVERIFY(copy->operation() != stored);
    clickSave(copy.get());
    QCOMPARE(f.saves.size(), 1);
    QVERIFY(!f.saves.first().edit);
    QCOMPARE(f.saves.first().id, 36);
    QCOMPARE(f.saves.first().json.value("n").toString(), QStringLiteral("Fill - copy"));
    QCOMPARE(f.pane->nextMacroId, 37);
    // Saving hands the result over and leaves the stored operation alone; putting the result in
    // its place is the receiver's job.
    QCOMPARE(stored->toJson(), before);

    auto edit = f.dialog<modalMacroSetValue>(30, true);
    line(edit.get(), "editName")->setText(QStringLiteral("Fill all"));
    clickSave(edit.get());
    QCOMPARE(f.saves.size(), 2);
    QVERIFY(f.saves.last().edit);
    QCOMPARE(f.saves.last().id, 30);
    // Still 37 from the copy before: an edit saves under its existing id and must not draw a new
    // one.
    QCOMPARE(f.pane->nextMacroId, 37);
    QCOMPARE(stored->toJson(), before);

    // Another class loads nothing.
    auto other = f.dialog<modalMacroSetValue>(31, true);
    // Operation 31 is a run-another operation, which the set-value dialog cannot hold. It starts
    // blank and drops the edit flag even though an edit was asked for, so a Save from there would
    // not overwrite operation 31.
    QVERIFY(line(other.get(), "editName")->text().isEmpty());
    QVERIFY(!other->edit);
}

void tst_ModalMacro::unchangedSaveKeepsTheJson_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("set value") << 30;
    QTest::newRow("run another") << 31;
    QTest::newRow("document") << 32;
}

void tst_ModalMacro::unchangedSaveKeepsTheJson()
{
    QFETCH(int, id);
    F f;
    QVERIFY(f.open());
    // Taken before the dialog opens. Comparing complete objects catches properties lost on
    // loading, defaults newly written out, and values reformatted on their way through the
    // widgets.
    const QJsonObject stored = f.pane->macroById(id)->toJson();
    std::unique_ptr<modalMacroFrame> d;
    // Each id needs the dialog of its own class, since a dialog of another class would load
    // nothing and the comparison would fail for that reason.
    switch (id) {
    case 30: d = f.dialog<modalMacroSetValue>(id, true); break;
    case 31: d = f.dialog<modalMacroRunMacro>(id, true); break;
    default: d = f.dialog<modalMacroMakeDoc>(id, true); break;
    }
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json, stored);
}

void tst_ModalMacro::setValueDialog()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>();
    QCOMPARE(d->height(), 640);
    QComboBox *execution = F::box(d.get(), "boxExecution");
    // The ids are the run modes as stored under "et"; they are checked beside the texts so that a
    // label cannot drift to another mode.
    QCOMPARE(F::ids(execution), QList<int>({1, 4, 5}));
    QCOMPARE(F::texts(execution), QStringList({"manual when editing", "automatic when creating a record",
                                               "automatic when opened for editing"}));
    QComboBox *field = F::box(d.get(), "boxField");
    // Before an object is chosen the field list has no rows at all, not even the empty entry. That
    // entry appears with the first choice.
    QCOMPARE(field->count(), 0);
    QCOMPARE(d->valueEdit->placeholderText(),
             QStringLiteral("const/[field], [~today] is allowed for the date field"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    // String, number, date, time, radio and link fields by full name, each
    // of the two "Name" with its own id.
    QCOMPARE(F::texts(field), QStringList({"", "At", "Born", "Friend", "Kind", "Name", "Name", "Sum"}));
    // The two "Name" fields differ by id alone, 1 and 9, so the list has to carry the id with each
    // row.
    QCOMPARE(F::ids(field), QList<int>({-1, 5, 3, 7, 6, 1, 9, 2}));
    for (int row = 1; row < field->count(); ++row)
        QVERIFY(!field->itemIcon(row).isNull());
    QCOMPARE(field->iconSize(), F::box(d.get(), "boxObjForm")->iconSize());

    line(d.get(), "editName")->setText(QStringLiteral("Set"));
    // Row 6 is the second "Name", id 9. Saving by text would give 1, so the check on "sfid" below
    // tells the two apart.
    field->setCurrentIndex(6);
    execution->setCurrentIndex(2);
    // Blanks and line breaks around the value are cut on Save, leaving "[~today]".
    d->valueEdit->setPlainText(QStringLiteral("  [~today]\n "));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    QCOMPARE(json.value("sfid").toInt(), 9);
    QCOMPARE(json.value("et").toInt(), 5);
    QCOMPARE(json.value("ofid").toInt(), 20);
    QCOMPARE(json.value("val").toString(), QStringLiteral("[~today]"));
    // The card's tabs are "Main" and "Extra", both still checked since the form was chosen. With
    // everything checked, all eight numbers are saved instead of "1,2", so the operation is not
    // tied to the tabs the card has today.
    QCOMPARE(json.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
}

void tst_ModalMacro::setValueMessages()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroSetValue>();
    QVERIFY(shownActive(d.get()));
    // The messages depend on the condition: without one they cannot be typed into.
    QVERIFY(d->successMessageEdit->isReadOnly() && d->failMessageEdit->isReadOnly());
    QTest::keyClicks(d->conditionEdit, QStringLiteral("[Sum]>1"));
    QVERIFY(!d->successMessageEdit->isReadOnly() && !d->failMessageEdit->isReadOnly());
    // Deleting the text by key shows that the lock follows every change of the condition and
    // returns when it becomes empty.
    d->conditionEdit->selectAll();
    QTest::keyClick(d->conditionEdit, Qt::Key_Delete);
    QVERIFY(d->successMessageEdit->isReadOnly() && d->failMessageEdit->isReadOnly());
    // Blanks keep the messages open while typing, and save as no condition.
    QTest::keyClicks(d->conditionEdit, QStringLiteral("   "));
    QVERIFY(!d->successMessageEdit->isReadOnly());
    // setPlainText works regardless of the read-only state, so both messages hold text when Save
    // runs and have to be dropped there, because the condition trims to nothing.
    d->successMessageEdit->setPlainText(QStringLiteral("done"));
    d->failMessageEdit->setPlainText(QStringLiteral("not now"));
    line(d.get(), "editName")->setText(QStringLiteral("Set"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject blank = f.saves.first().json;
    // A missing key and an empty string both read as an empty QString, so these three checks
    // accept either form.
    QCOMPARE(blank.value("cond").toString(), QString());
    QCOMPARE(blank.value("m_ok").toString(), QString());
    QCOMPARE(blank.value("m_fail").toString(), QString());
    // The default of -1 makes a missing key count as no field, the same as a stored -1.
    QCOMPARE(blank.value("sfid").toInt(-1), -1);

    // Loading a condition opens the messages at once; they are kept trimmed.
    auto edit = f.dialog<modalMacroSetValue>(30, true);
    QVERIFY(!edit->successMessageEdit->isReadOnly());
    edit->successMessageEdit->setPlainText(QStringLiteral(" well done "));
    clickSave(edit.get());
    QCOMPARE(f.saves.last().json.value("m_ok").toString(), QStringLiteral("well done"));
    // This "not now" comes from the stored operation 30. The equal text typed above belonged to
    // another dialog, whose save dropped it.
    QCOMPARE(f.saves.last().json.value("m_fail").toString(), QStringLiteral("not now"));
}

void tst_ModalMacro::runModeNotOfferedSavesTheFirst()
{
    F f;
    QVERIFY(f.open());
    // The set-value dialog offers 1, 4 and 5, so 2 has no row. Falling back to the first row keeps
    // the box from having no selection, at the price that an otherwise unchanged save turns 2 into
    // 1.
    f.pane->macroById(30)->runMode = 2;
    auto d = f.dialog<modalMacroSetValue>(30, true);
    QCOMPARE(F::box(d.get(), "boxExecution")->currentIndex(), 0);
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value("et").toInt(), 1);
}

void tst_ModalMacro::staleFieldsSaveNone_data()
{
    // Each row stores a reference the dialog cannot offer, either because its target is gone or
    // because the target is of an unsuitable kind. Both must end on the empty entry and not stay
    // hidden behind it.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stale");
    QTest::newRow("set value, deleted field") << 30 << "sfid" << 99;
    // Field 4 exists but is not among the kinds a set-value operation can write to, so existing in
    // the project is not enough.
    QTest::newRow("set value, a text field") << 30 << "sfid" << 4;
    // Field 3 is a date. The set-value dialog offers it and run-another does not, so the two field
    // lists cannot share one filter.
    QTest::newRow("run another, a date field") << 31 << "sfid" << 3;
    QTest::newRow("run another, deleted operation") << 31 << "mid" << 99;
    QTest::newRow("run another, a document") << 31 << "mid" << 32;
    // Operation 35 is itself a run-another operation. The list leaves that type out, so one chain
    // cannot be chosen as the target of another.
    QTest::newRow("run another, another chain") << 31 << "mid" << 35;
}

void tst_ModalMacro::staleFieldsSaveNone()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(int, stale);
    F f;
    QVERIFY(f.open());
    omOperation *stored = f.pane->macroById(id);
    // The cast picks the class by the object itself; the static casts after it rely on the
    // remaining rows using operation 31, a run-another operation. Both classes save their field
    // under "sfid", so the key alone would not tell them apart.
    if (auto *setValue = dynamic_cast<omOperationSetValue *>(stored))
        setValue->fieldId = stale;
    else if (key == QLatin1String("sfid"))
        static_cast<omOperationRunMacro *>(stored)->fieldId = stale;
    else
        static_cast<omOperationRunMacro *>(stored)->macroId = stale;
    std::unique_ptr<modalMacroFrame> d;
    if (id == 30)
        d = f.dialog<modalMacroSetValue>(id, true);
    else
        d = f.dialog<modalMacroRunMacro>(id, true);
    // Row 0 is the empty entry. Checking it before Save separates a loading mistake from a saving
    // one.
    QCOMPARE(F::box(d.get(), key == QLatin1String("sfid") ? "boxField" : "boxMacro")->currentIndex(), 0);
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value(key).toInt(-1), -1);
}

void tst_ModalMacro::runMacroDialog()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroRunMacro>(31, true);
    QComboBox *execution = F::box(d.get(), "boxExecution");
    QCOMPARE(F::ids(execution), QList<int>({6}));
    QCOMPARE(F::texts(execution), QStringList({"automatic when field editing"}));
    // There is just one run mode, so the box shows it but cannot be opened; the tabs are disabled
    // too, although they are still loaded and saved.
    QVERIFY(!execution->isEnabled());
    QVERIFY(!F::widget<QWidget>(d.get(), "labelTabs")->isEnabled());
    QVERIFY(!d->tabsBox->isEnabled());
    // Tabs 1 and 3 stored; the card has tabs 1 and 2.
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0}));
    // Operations of every type but run-another and document, of any object.
    QComboBox *macro = F::box(d.get(), "boxMacro");
    // Operations appear under their full names, so "Fill" with its prefix is listed and sorted as
    // "pFill", between "Decl" and "Url" regardless of case.
    QCOMPARE(F::texts(macro), QStringList({"", "Decl", "pFill", "Url"}));
    QCOMPARE(F::ids(macro), QList<int>({-1, 33, 30, 34}));
    QCOMPARE(macro->currentData().toInt(), 30);
    QComboBox *field = F::box(d.get(), "boxField");
    QCOMPARE(F::texts(field), QStringList({"", "Friend", "Kind", "Name", "Name", "Sum"}));
    QCOMPARE(field->currentData().toInt(), 6);
    // Unlike the other dialogs' field lists, this one has no icons.
    QVERIFY(field->itemIcon(1).isNull());

    // Another object empties the field list and keeps the operation.
    QVERIFY(F::choose(d.get(), "boxObjForm", 4));
    QCOMPARE(F::texts(field), QStringList({""}));
    QCOMPARE(macro->currentData().toInt(), 30);
    // Row 1 is "Decl", id 33. Changing it after the object shows that the two choices are
    // independent.
    macro->setCurrentIndex(1);
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    QCOMPARE(json.value("mid").toInt(), 33);
    QCOMPARE(json.value("sfid").toInt(-1), -1);
    QCOMPARE(json.value("et").toInt(), 6);
    QCOMPARE(json.value("ofid").toInt(), 4);
    // Choosing object 4 checked its single tab, and everything checked saves as all eight. This
    // happens although the tab list is disabled, and it replaces the stored 1 and 3.
    QCOMPARE(json.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
}

void tst_ModalMacro::makeDocDialog()
{
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroMakeDoc>();
    QCOMPARE(F::ids(F::box(d.get(), "boxExecution")), QList<int>({2}));
    QComboBox *action = F::box(d.get(), "boxActionType");
    QCOMPARE(F::texts(action), QStringList({"Open", "Print"}));
    QCOMPARE(action->currentIndex(), 0);
    QCOMPARE(line(d.get(), "editTemplate")->placeholderText(), QStringLiteral("имя указывается с расширением"));
    line(d.get(), "editName")->setText(QStringLiteral("Letter"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    // Values left at their defaults are not written: "Open" leaves out "p", an empty template
    // leaves out "tmpl", and the run mode leaves out "et". Files with explicit defaults would
    // differ from unchanged ones for no reason.
    QVERIFY(!f.saves.first().json.contains("p"));
    QVERIFY(!f.saves.first().json.contains("tmpl"));
    QVERIFY(!f.saves.first().json.contains("et"));

    // Loaded: the action follows "p"; the run mode stays as it was loaded.
    omOperation *stored = f.pane->macroById(32);
    // 1 is not the mode this dialog offers. Unlike the set-value dialog, it must leave the loaded
    // mode alone and not replace it with its first row.
    stored->runMode = 1;
    auto edit = f.dialog<modalMacroMakeDoc>(32, true);
    QCOMPARE(F::box(edit.get(), "boxActionType")->currentIndex(), 1);
    QCOMPARE(line(edit.get(), "editTemplate")->text(), QStringLiteral("card.odt"));
    // Going from "Print" back to "Open" has to remove "p" from the saved JSON, not keep the loaded
    // value.
    F::box(edit.get(), "boxActionType")->setCurrentIndex(0);
    clickSave(edit.get());
    QCOMPARE(f.saves.size(), 2);
    QVERIFY(!f.saves.last().json.contains("p"));
    // Read from the working operation instead of the JSON, because this dialog's save can leave
    // "et" out and the mode would not be visible there.
    QCOMPARE(edit->operation()->runMode, 1);
}

void tst_ModalMacro::templateNames_data()
{
    // Blanks are trimmed before the check, so " .. " is refused as "..". Both kinds of slash are
    // refused on every platform, since a project may be opened on another system. The stored
    // column is not looked at for refused rows.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("stored");
    QTest::newRow("trimmed") << "  bill.ods " << true << "bill.ods";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("any extension") << "a b.c.txt" << true << "a b.c.txt";
    QTest::newRow("a folder") << "a/b" << false << "";
    QTest::newRow("up") << " .. " << false << "";
    QTest::newRow("a backslash") << "a\\b" << false << "";
}

// Only a plain file name can be stored: the name is joined to the template
// folder when the document is made.
void tst_ModalMacro::templateNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(QString, stored);
    F f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroMakeDoc>(32, true);
    QVERIFY(shownActive(d.get()));
    QLineEdit *editTemplate = line(d.get(), "editTemplate");
    // Operation 32 loads "card.odt"; it is deleted by key so that the editor sees the same events
    // as with a user, also for the row that types nothing.
    editTemplate->selectAll();
    QTest::keyClick(editTemplate, Qt::Key_Delete);
    QTest::keyClicks(editTemplate, typed);
    clickSave(d.get());
    QCOMPARE(f.saves.size(), saved ? 1 : 0);
    QCOMPARE(F::marked(editTemplate), !saved);
    if (saved) {
        QCOMPARE(f.saves.first().json.value("tmpl").toString(), stored);
        return;
    }
    QCOMPARE(f.pane->nextMacroId, 36);
    // The edit itself takes the mark away; the name is not judged again until Save. After "a/b"
    // the text is "a/bx", still not a plain file name, and yet it is unmarked.
    QTest::keyClicks(editTemplate, QStringLiteral("x"));
    QVERIFY(!F::marked(editTemplate));
}


void tst_ModalMacro::newTypeForms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("cells"); // "row,column:name"
    // Rows 1 to 4 are the same in both forms, so a change to the common part is made here once.
    // Row 0 is not checked.
    const QStringList shared{"1,0:labelObjectForm", "1,1:boxObjForm", "2,0:labelTabs", "2,1:tabsBox",
                             "3,0:labelExecution", "3,1:boxExecution", "4,0:labelSourceData"};
    QTest::newRow("previous record")
        << int(Enums::Macro_PrevValue) << "Value from previous record"
        << (shared + QStringList{"5,0:labelField", "5,1:boxField", "6,0:labelDepends", "6,1:boxFieldDepends",
                                 "7,0:labelResult", "8,0:labelFieldResult", "8,1:boxFieldResult"});
    QTest::newRow("url encoding")
        << int(Enums::Macro_UrlEncode) << "URL encoding"
        << (shared + QStringList{"5,0:labelFieldSource", "5,1:boxFieldSource", "6,0:labelEncoding",
                                 "6,1:boxEncoding", "7,0:labelResult", "8,0:labelFieldResult", "8,1:boxFieldResult"});
}

// The forms' rows and titles.
void tst_ModalMacro::newTypeForms()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QStringList, cells);
    F f;
    QVERIFY(f.open());
    std::unique_ptr<modalMacroFrame> d = newTypeDialog(f, type);
    QCOMPARE(d->windowTitle(), QStringLiteral("Operation"));
    auto *tabs = F::widget<QTabWidget>(d.get(), "tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), title);
    QVERIFY(!tabs->tabIcon(0).isNull());
    auto *grid = F::widget<QWidget>(d.get(), "scrollAreaWidgetContents")->findChild<QGridLayout *>("gridLayout");
    QVERIFY(grid);
    // For "5,1:boxField" the part before the comma gives row 5, the part between comma and colon
    // gives column 1, and the rest is the expected object name.
    for (const QString &cell : cells) {
        const int row = cell.section(QLatin1Char(','), 0, 0).toInt();
        const int column = cell.section(QLatin1Char(','), 1).section(QLatin1Char(':'), 0, 0).toInt();
        QLayoutItem *item = grid->itemAtPosition(row, column);
        // Tested before the widget is used, because itemAtPosition returns null for an empty cell;
        // the cell's text is printed to show which one is wrong.
        QVERIFY2(item && item->widget(), qPrintable(cell));
        QCOMPARE(item->widget()->objectName(), cell.section(QLatin1Char(':'), 1));
    }
    for (const char *name : {"boxObjForm", "boxExecution"})
        QCOMPARE(F::box(d.get(), name)->maxVisibleItems(), 20);
    if (type == Enums::Macro_PrevValue)
        for (const char *name : {"boxField", "boxFieldDepends", "boxFieldResult"})
            QCOMPARE(F::box(d.get(), name)->maxVisibleItems(), 50);
    // The form's boxes; the frame's tab list is no form widget.
    for (QComboBox *box : d->findChildren<QComboBox *>())
        if (box != d->tabsBox)
            QVERIFY2(box->focusPolicy() == Qt::NoFocus, qPrintable(box->objectName()));
}

void tst_ModalMacro::prefixWithoutName_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("previous record") << int(Enums::Macro_PrevValue);
    QTest::newRow("url encoding") << int(Enums::Macro_UrlEncode);
}

// The full name is not empty while typing, yet Save wants a name.
void tst_ModalMacro::prefixWithoutName()
{
    QFETCH(int, type);
    F f;
    QVERIFY(f.open());
    std::unique_ptr<modalMacroFrame> d = newTypeDialog(f, type);
    QVERIFY(shownActive(d.get()));
    QLineEdit *editName = line(d.get(), "editName");
    // With "p" typed the full name is "p", so the live check has nothing to mark, although the
    // name editor is still empty.
    QTest::keyClicks(line(d.get(), "editPrefix"), QStringLiteral("p"));
    QVERIFY(!F::marked(editName));
    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    clickSave(d.get());
    QVERIFY(f.saves.isEmpty());
    QVERIFY(F::marked(editName));
    QCOMPARE(QApplication::focusWidget(), editName);
    QCOMPARE(f.pane->nextMacroId, 36);
    // Typing a name removes the mark that Save has set, and the same dialog can then be saved: a
    // refusal must not use up its single handover.
    QTest::keyClicks(editName, QStringLiteral("Carry"));
    QVERIFY(!F::marked(editName));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value("n").toString(), QStringLiteral("Carry"));
    QCOMPARE(f.saves.first().json.value("t").toInt(), type);
}

void tst_ModalMacro::prevRecDialog()
{
    F f;
    // A second link after the first, named to sort before it.
    f.project.addLink(objectOf(f, 1), 11, 2, QStringLiteral("Agent"));
    addStored(f, R"({"id":40,"t":6,"n":"Prev","ofid":21,"et":4,"tabs":"2","sfid":8,"dep":11,"rfid":2})");
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroPrevRecData>();
    // The previous-record dialog is lower than the set-value and URL-encoding dialogs, which are
    // both 640 high.
    QVERIFY(d->height() < 640);
    QComboBox *execution = F::box(d.get(), "boxExecution");
    QCOMPARE(F::ids(execution), QList<int>({1, 4}));
    QCOMPARE(F::texts(execution), QStringList({"manual when editing", "automatic when creating a record"}));
    QComboBox *source = F::box(d.get(), "boxField");
    QComboBox *depends = F::box(d.get(), "boxFieldDepends");
    QComboBox *result = F::box(d.get(), "boxFieldResult");
    // As in the set-value dialog, the lists have no rows, not even an empty entry, until an object
    // is chosen.
    QVERIFY(F::texts(source).isEmpty() && F::texts(depends).isEmpty() && F::texts(result).isEmpty());

    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    // Numbers and strings by full name, each "Name" with its own id; the
    // calculated field only as a source; the links in field order.
    QCOMPARE(F::texts(result), QStringList({"", "Name", "Name", "Sum"}));
    // Field 8, "Total", is calculated: it can be read as a source but is missing here, since a
    // result has to be written into a field.
    QCOMPARE(F::ids(result), QList<int>({-1, 1, 9, 2}));
    QCOMPARE(F::texts(source), QStringList({"", "Name", "Name", "Sum", "Total"}));
    QCOMPARE(F::ids(source), QList<int>({-1, 1, 9, 2, 8}));
    // "Friend" stays before "Agent": this list keeps the field order, whereas the other two are
    // sorted by name.
    QCOMPARE(F::texts(depends), QStringList({"", "Friend", "Agent"}));
    QCOMPARE(F::ids(depends), QList<int>({-1, 7, 11}));
    for (QComboBox *box : {source, depends, result})
        for (int row = 1; row < box->count(); ++row)
            QVERIFY(!box->itemIcon(row).isNull());
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0, 1}));

    // Another object refills every list and checks its eight tabs; the
    // empty entry leaves only empty entries, the links' list too.
    d->tabsBox->setCheckedRows({0});
    // A selection is left in place so that the refill has something to drop. If the old row or id
    // survived the change, the operation could depend on a link of another object.
    depends->setCurrentIndex(2);
    // Object 2 has no field that fits any of the three lists, so each of them shrinks to its empty
    // entry.
    QVERIFY(F::choose(d.get(), "boxObjForm", 2));
    QCOMPARE(tabTexts(*d), QStringList({"a", "b", "c", "d", "e", "f", "g", "h"}));
    QCOMPARE(d->tabsBox->checkedRows().size(), 8);
    for (QComboBox *box : {source, depends, result})
        QCOMPARE(F::texts(box), QStringList({""}));
    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    depends->setCurrentIndex(1);
    QVERIFY(F::choose(d.get(), "boxObjForm", -1));
    QVERIFY(tabTexts(*d).isEmpty());
    for (QComboBox *box : {source, depends, result})
        QCOMPARE(F::texts(box), QStringList({""}));
    line(d.get(), "editName")->setText(QStringLiteral("Carry"));
    clickSave(d.get());
    QVERIFY(F::marked(F::box(d.get(), "boxObjForm")));
    QVERIFY(f.saves.isEmpty());

    // A form is chosen, and the field ids are those of object 1 behind it; "ofid" still saves the
    // form's own id, 21.
    QVERIFY(F::choose(d.get(), "boxObjForm", 21));
    QVERIFY(F::choose(d.get(), "boxField", 8));
    QVERIFY(F::choose(d.get(), "boxFieldDepends", 11));
    QVERIFY(F::choose(d.get(), "boxFieldResult", 9));
    execution->setCurrentIndex(1);
    // One of the two tabs is checked, so its own number is saved, row 1 as "2", and not the full
    // set of eight.
    d->tabsBox->setCheckedRows({1});
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    QCOMPARE(json.value("t").toInt(), 6);
    QCOMPARE(json.value("ofid").toInt(), 21);
    QCOMPARE(json.value("sfid").toInt(), 8);
    QCOMPARE(json.value("dep").toInt(), 11);
    QCOMPARE(json.value("rfid").toInt(), 9);
    QCOMPARE(json.value("et").toInt(), 4);
    QCOMPARE(json.value("tabs").toString(), QStringLiteral("2"));
    // Operation 40 was added before opening, so numbering continues at 41 and not at 36.
    QCOMPARE(f.saves.first().id, 41);

    // Loaded: every list on the stored field; nothing chosen saves no field.
    auto edit = f.dialog<modalMacroPrevRecData>(40, true);
    QCOMPARE(F::box(edit.get(), "boxObjForm")->currentData().toInt(), 21);
    QCOMPARE(F::box(edit.get(), "boxField")->currentData().toInt(), 8);
    QCOMPARE(F::box(edit.get(), "boxFieldDepends")->currentData().toInt(), 11);
    QCOMPARE(F::box(edit.get(), "boxFieldResult")->currentData().toInt(), 2);
    QCOMPARE(F::box(edit.get(), "boxExecution")->currentData().toInt(), 4);
    QCOMPARE(edit->tabsBox->checkedRows(), QList<int>({1}));
    for (const char *name : {"boxField", "boxFieldDepends", "boxFieldResult"})
        F::box(edit.get(), name)->setCurrentIndex(0);
    clickSave(edit.get());
    QCOMPARE(f.saves.size(), 2);
    QCOMPARE(f.saves.last().id, 40);
    // With nothing chosen this type leaves the three keys out, where the URL-encoding operation
    // writes -1. Anything reading the files has to cope with both.
    for (const char *key : {"sfid", "dep", "rfid"})
        QVERIFY2(!f.saves.last().json.contains(key), key);
}

// The links' list leaves out the stored source field, and follows another
// object: a form whose object is gone leaves only its empty entry.
void tst_ModalMacro::prevRecDependsOnAnotherObject()
{
    F f;
    // Source and dependency both point to field 7. As the source is left out of the links' list,
    // the stored dependency is no longer on offer and the box falls back to its empty entry.
    addStored(f, R"({"id":40,"t":6,"n":"Prev","ofid":1,"sfid":7,"dep":7})");
    f.project.addLink(objectOf(f, 1), 11, 2, QStringLiteral("Agent"));
    f.project.addLink(objectOf(f, 3), 12, 1, QStringLiteral("Owner"));
    // The last argument names the form's object, 99, which does not exist, so the form has no
    // fields and no tabs to offer.
    f.project.addForm(1, 23, QStringLiteral("Orphan"), 99);
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroPrevRecData>(40, true);
    QComboBox *depends = F::box(d.get(), "boxFieldDepends");
    QCOMPARE(F::texts(depends), QStringList({"", "Agent"}));
    QCOMPARE(depends->currentIndex(), 0);
    QVERIFY(F::choose(d.get(), "boxObjForm", 3));
    QCOMPARE(F::texts(depends), QStringList({"", "Owner"}));
    // "Owner" is selected first, so that choosing the orphaned form has to clear a real choice.
    depends->setCurrentIndex(1);
    QVERIFY(F::choose(d.get(), "boxObjForm", 23));
    QCOMPARE(F::texts(depends), QStringList({""}));
    QVERIFY(d->tabsBox->count() == 0);
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    // The form alone is enough to satisfy Save, even with its object gone; the fields, however,
    // must not carry over from object 3 or from the stored operation.
    QCOMPARE(f.saves.first().json.value("ofid").toInt(), 23);
    for (const char *key : {"sfid", "dep", "rfid"})
        QVERIFY2(!f.saves.first().json.contains(key), key);
}

void tst_ModalMacro::urlEncodingDialog()
{
    F f;
    // A composite field is text that can be read but not set, so "Label" must turn up among the
    // sources and stay out of the results.
    f.project.addField(objectOf(f, 1), Enums::FT_Composite, 10, QStringLiteral("Label"));
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroUrlEncoding>();
    QCOMPARE(d->height(), 640);
    QComboBox *execution = F::box(d.get(), "boxExecution");
    QCOMPARE(F::ids(execution), QList<int>({1, 6}));
    QCOMPARE(F::texts(execution), QStringList({"manual when editing", "automatic when field editing"}));
    QCOMPARE(F::box(d.get(), "boxEncoding")->currentText(), QStringLiteral("UTF-8"));
    QComboBox *source = F::box(d.get(), "boxFieldSource");
    QComboBox *result = F::box(d.get(), "boxFieldResult");
    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    QCOMPARE(F::texts(result), QStringList({"", "Name", "Name"}));
    QCOMPARE(F::ids(result), QList<int>({-1, 1, 9}));
    QCOMPARE(F::texts(source), QStringList({"", "Label", "Name", "Name"}));
    QCOMPARE(F::ids(source), QList<int>({-1, 10, 1, 9}));
    QCOMPARE(source->currentIndex(), 0);
    QCOMPARE(result->currentIndex(), 0);
    for (QComboBox *box : {source, result})
        for (int row = 1; row < box->count(); ++row)
            QVERIFY(!box->itemIcon(row).isNull());
    QVERIFY(F::choose(d.get(), "boxObjForm", -1));
    QCOMPARE(F::texts(source), QStringList({""}));
    QCOMPARE(F::texts(result), QStringList({""}));
    QVERIFY(tabTexts(*d).isEmpty());

    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    line(d.get(), "editName")->setText(QStringLiteral("Link"));
    QVERIFY(F::choose(d.get(), "boxFieldSource", 10));
    QVERIFY(F::choose(d.get(), "boxFieldResult", 9));
    execution->setCurrentIndex(1);
    QComboBox *encoding = F::box(d.get(), "boxEncoding");
    // Found by text, because the row depends on which codecs the Qt library provides. If the name
    // were absent, findText would give -1 and the next check would stop the test with a clear
    // reason.
    encoding->setCurrentIndex(encoding->findText(QStringLiteral("KOI8-R")));
    QCOMPARE(encoding->currentText(), QStringLiteral("KOI8-R"));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    QCOMPARE(json.value("t").toInt(), 10);
    QCOMPARE(json.value("ofid").toInt(), 20);
    QCOMPARE(json.value("sfid").toInt(), 10);
    QCOMPARE(json.value("rfid").toInt(), 9);
    QCOMPARE(json.value("et").toInt(), 6);
    QCOMPARE(json.value("enc").toString(), QStringLiteral("KOI8-R"));
    QCOMPARE(json.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));

    // Nothing chosen: both fields saved as none.
    auto bare = f.dialog<modalMacroUrlEncoding>();
    line(bare.get(), "editName")->setText(QStringLiteral("Bare"));
    QVERIFY(F::choose(bare.get(), "boxObjForm", 1));
    clickSave(bare.get());
    QCOMPARE(f.saves.size(), 2);
    // Read without a default, so a missing key would give 0 and fail: the -1 has to be written
    // out.
    QCOMPARE(f.saves.last().json.value("sfid").toInt(), -1);
    QCOMPARE(f.saves.last().json.value("rfid").toInt(), -1);
    QCOMPARE(f.saves.last().json.value("enc").toString(), QStringLiteral("UTF-8"));
}

void tst_ModalMacro::encodings_data()
{
    // The language decides how much is offered: "ru" gets just the preferred encodings, the other
    // languages get the library's remaining codecs after them. An empty stored name means a new
    // operation, which starts on UTF-8.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new, en") << "en" << "";
    QTest::newRow("new, ru") << "ru" << "";
    QTest::newRow("UTF-8 kept in en") << "en" << "UTF-8";
    QTest::newRow("windows-1251 kept in en") << "en" << "windows-1251";
    QTest::newRow("IBM866 kept in de") << "de" << "IBM866";
    QTest::newRow("KOI8-R kept in ru") << "ru" << "KOI8-R";
    QTest::newRow("an unknown name kept in en") << "en" << "X-NONE";
    QTest::newRow("an unknown name kept in ru") << "ru" << "X-NONE";
    QTest::newRow("another codec in ru") << "ru" << "ISO-8859-1";
}

// The preferred encodings the library knows come first in every language
// and alone in Russian; the stored one stays selected and is saved again.
void tst_ModalMacro::encodings()
{
    QFETCH(QString, language);
    QFETCH(QString, stored);
    // Created before the fixture and the dialog, because the list of encodings is filled for the
    // language in force at that time.
    Translator translator(language);
    F f;
    // Changed in the project before it is opened. The cast relies on operation 34 being a
    // URL-encoding operation.
    if (!stored.isEmpty())
        for (omOperation *macro : qAsConst(f.project.structure.macros))
            if (macro->id == 34)
                static_cast<omOperationUrlEncode *>(macro)->encoding = stored.toUtf8();
    QVERIFY(f.open());
    auto d = stored.isEmpty() ? f.dialog<modalMacroUrlEncoding>() : f.dialog<modalMacroUrlEncoding>(34, true);
    QComboBox *encoding = F::box(d.get(), "boxEncoding");
    const QString current = stored.isEmpty() ? QStringLiteral("UTF-8") : stored;
    QCOMPARE(encoding->currentText(), current);

    const QStringList preferred{"windows-1251", "KOI8-R", "IBM866", "ISO-8859-5", "UTF-8"};
    // The expected list is worked out from the running library, since the available codecs differ
    // between Qt builds; a fixed list would pass on one machine and fail on another.
    QStringList library;
    for (const QByteArray &name : QTextCodec::availableCodecs())
        library << QString::fromLatin1(name);
    QStringList known5;
    for (const QString &name : preferred)
        if (library.contains(name))
            known5 << name;
    // These two are required outright. Without this, a library lacking them would shorten the
    // expected list and the test could pass with next to nothing on offer.
    QVERIFY(known5.contains(QStringLiteral("UTF-8")));
    QVERIFY(known5.contains(QStringLiteral("windows-1251")));
    // A name not on offer is added last.
    QStringList offered = F::texts(encoding);
    // ISO-8859-1 is a library codec, but in Russian it is not on the short list, so it counts as
    // unlisted and must be the last entry; in English the same name would be in the regular list.
    // "X-NONE" is unlisted in both.
    const bool listed = language == QLatin1String("ru") ? known5.contains(current) : library.contains(current);
    if (!listed) {
        QCOMPARE(offered.last(), current);
        // Taken off so that the regular part of the list can be compared by the same checks in
        // every row.
        offered.removeLast();
    }
    QCOMPARE(offered.mid(0, known5.size()), known5);
    if (language == QLatin1String("ru")) {
        QCOMPARE(offered, known5);
    } else {
        QVERIFY(offered.size() > known5.size());
        for (const QString &name : offered.mid(known5.size())) {
            QVERIFY2(!preferred.contains(name), qPrintable(name));
            QVERIFY2(library.contains(name), qPrintable(name));
        }
        // A preferred name also comes from the library, so it could easily be listed twice; the
        // set has fewer members than the list if any name repeats.
        QCOMPARE(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
    }

    line(d.get(), "editName")->setText(QStringLiteral("Url"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 2));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    // The name is saved exactly as it was stored, also when the library does not know it, so
    // opening a project elsewhere does not change its encoding.
    QCOMPARE(f.saves.first().json.value("enc").toString(), current);
}

void tst_ModalMacro::newTypesLoadWhatTheyOffer_data()
{
    // The two types have different offers: run mode 4 is valid for the previous record and not for
    // URL encoding, and number field 2 can be a result of the former but not of the latter. Each
    // unsuitable value is therefore tried on the dialog that lacks it.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("saved"); // -2: no key
    QTest::newRow("previous record, run mode 3")
        << QByteArray(R"({"id":40,"t":6,"n":"P","ofid":1,"et":3})") << "boxExecution" << "et" << 1;
    QTest::newRow("url encoding, run mode 4")
        << QByteArray(R"({"id":40,"t":10,"n":"U","ofid":1,"et":4})") << "boxExecution" << "et" << 1;
    QTest::newRow("previous record, deleted source")
        << QByteArray(R"({"id":40,"t":6,"n":"P","ofid":1,"sfid":99})") << "boxField" << "sfid" << -2;
    QTest::newRow("previous record, a date as source")
        << QByteArray(R"({"id":40,"t":6,"n":"P","ofid":1,"sfid":3})") << "boxField" << "sfid" << -2;
    QTest::newRow("previous record, deleted link")
        << QByteArray(R"({"id":40,"t":6,"n":"P","ofid":1,"dep":99})") << "boxFieldDepends" << "dep" << -2;
    QTest::newRow("previous record, calculated result")
        << QByteArray(R"({"id":40,"t":6,"n":"P","ofid":1,"rfid":8})") << "boxFieldResult" << "rfid" << -2;
    QTest::newRow("url encoding, deleted source")
        << QByteArray(R"({"id":40,"t":10,"n":"U","ofid":1,"sfid":99})") << "boxFieldSource" << "sfid" << -1;
    QTest::newRow("url encoding, a number as result")
        << QByteArray(R"({"id":40,"t":10,"n":"U","ofid":1,"rfid":2})") << "boxFieldResult" << "rfid" << -1;
}

// What a dialog does not offer loads as its first entry, "manual when
// editing" or no field, and is saved so.
void tst_ModalMacro::newTypesLoadWhatTheyOffer()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(int, saved);
    F f;
    // The type is read back from the created operation, so the JSON alone decides which dialog
    // opens and no separate column can contradict it.
    const int type = addStored(f, stored)->type;
    QVERIFY(f.open());
    std::unique_ptr<modalMacroFrame> d = newTypeDialog(f, type, 40, true);
    QComboBox *combo = F::box(d.get(), qPrintable(box));
    // Row 0 and not -1: a box without a selection would show nothing and leave Save without a
    // valid value.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), key == QLatin1String("et") ? QStringLiteral("manual when editing") : QString());
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    // Presence is tested first, because toInt() reads a missing key as 0 and could not tell it
    // from a stored value.
    QCOMPARE(json.contains(key), saved != -2);
    if (saved != -2)
        QCOMPARE(json.value(key).toInt(), saved);
}

void tst_ModalMacro::cleanupTestCase()
{
    // The dialogs go first, as they were made from the fixture and may still refer to its project
    // and pane.
    validatorDialogs.clear();
    validatorFixture.reset();
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file, so its generated moc code has to be included below it.
QTEST_MAIN(tst_ModalMacro)
#include "tst_modalmacro.moc"
