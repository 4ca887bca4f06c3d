/*
 * Drives a dialog that adds a built-in data set to the project, using typed keys, clicks and
 * shortcuts on its widgets. Project fills the host with two data sets and the objects a test asks
 * for; Dialog opens the dialog over that host and records the names it emits. Objects must be
 * registered before the dialog opens, because the proposed name is looked up right then. A new
 * name is added at once, an existing object only when its fields fit the opened set, and a misfit
 * leaves the dialog open with a message.
 */
#include "projects/modalembeddedobj.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Compared literally with contains() and endsWith(), so the leading blank and the spacing must
// match what the dialog appends to the field's style sheet.
const QString invalidSheet = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");
const QString warningSheet = QStringLiteral(" QWidget { background: rgb(255, 248, 153);}");
const QString existsNotice = QStringLiteral("The object with this name exists. Only not existing records will be added.");

// A field as "prefix|name|type".
using FieldSpec = QPair<QString, int>;
using FieldList = QList<FieldSpec>;

// The order counts: the dialog reports the first failing field in this order, so an object without
// fields fails on "Flag". The test rows also pick these entries by index.
const FieldList countryFields{{QStringLiteral("Flag"), Enums::FT_Radio},
                              {QStringLiteral("Name"), Enums::FT_Composite},
                              {QStringLiteral("Code"), Enums::FT_String}};
const FieldList gatewayFields{{QStringLiteral("Name"), Enums::FT_String},
                              {QStringLiteral("Parameters"), Enums::FT_String},
                              {QStringLiteral("Password"), Enums::FT_String}};

// The project's objects and the built-in data sets, as the host serves them.
struct Project {
    // Both data sets are registered up front, so a dialog opened for any other name, such as
    // "Icons", meets a set the host does not know.
    Project()
    {
        dataSet(QStringLiteral("Countries"), countryFields);
        dataSet(QStringLiteral("SMS gateways"), gatewayFields);
    }

    // Makes an object that this struct owns but does not register it; object() and dataSet()
    // decide where the host finds it.
    omObject *build(int id, const QString &name, const FieldList &fields)
    {
        owned.push_back(std::make_unique<omObject>(id, name, 1));
        // The raw pointer stays valid when the vector grows, since only the unique_ptr moves and
        // not the object behind it.
        omObject *object = owned.back().get();
        for (const FieldSpec &spec : fields) {
            // The post-increment gives each field its own id and leaves nextFieldId ready for the
            // next one.
            omField *field = omField::create(spec.second, object->nextFieldId++, spec.first);
            field->setParent(object); // deleted with its object
            object->fields.append(field);
        }
        return object;
    }
    // Registers the object under its id and also in the host's order list; a data set gets
    // neither, so its name alone does not count as an existing object.
    omObject *object(int id, const QString &name, const FieldList &fields, const QString &prefix = QString())
    {
        omObject *object = build(id, name, fields);
        object->prefix = prefix;
        fixture.host.objects.insert(id, object);
        fixture.host.order << id;
        return object;
    }
    void dataSet(const QString &name, const FieldList &fields)
    {
        omObject *set = build(-1, name, fields);
        set->id = -1;
        fixture.host.embedded.insert(name, set);
    }

    // Declared before the fixture and therefore destroyed after it: the host goes first and is not
    // left holding pointers to deleted objects.
    std::vector<std::unique_ptr<omObject>> owned;
    DialogFixture fixture;
};

// The dialog over the project's window, shown, recording every name it adds.
struct Dialog {
    // The lambda captures this, so a Dialog must stay where it was built and not be copied or
    // moved.
    Dialog(Project &project, const QString &dataSet) : dialog(new modalEmbeddedObj(&project.fixture.host, dataSet))
    {
        QObject::connect(dialog.data(), &modalEmbeddedObj::AddObject, [this](const QString &name) {
            added << name;
            // Read while the signal is being delivered: true means the dialog was accepted before
            // it emitted the name, not afterwards.
            acceptedFirst << (dialog->result() == QDialog::Accepted);
        });
        dialog->show();
        // The result is kept for the test to check, because a QVERIFY here would only leave the
        // constructor and the test would run on.
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // The dialog can delete itself after closing. The QPointer is null by then and deleting null
    // does nothing, so there is no double delete.
    ~Dialog() { delete dialog.data(); }

    QLineEdit *edit() const { return dialog->findChild<QLineEdit *>(QStringLiteral("editName")); }
    QString comment() const { return dialog->findChild<QLabel *>(QStringLiteral("label_Comment"))->text(); }
    // Red and yellow are looked up separately because both sheets can be present at once; the one
    // that comes last decides the colour seen.
    bool red() const { return edit()->styleSheet().contains(invalidSheet); }
    bool yellow() const { return edit()->styleSheet().contains(warningSheet); }
    // The user's typing over the whole field.
    void type(const QString &text) const
    {
        // With the whole text selected the first key replaces it. An empty text sends no keys
        // through keyClicks, hence the Backspace that removes the selection. Longer texts pass
        // through their prefixes, so typing "Countries " is "Countries" for one step.
        edit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(edit(), text);
    }
    void add() const { QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton); }

    QPointer<modalEmbeddedObj> dialog;
    QStringList added;
    QList<bool> acceptedFirst;
    bool exposed = false;
};

// The name after the break is normally the failing field, for example "Code"; when the data set is
// unknown it is the object's own name.
QString mismatchText(const QString &name)
{
    return QStringLiteral("Structure mismatch in object:\n") + name;
}

} // namespace

// Needed for a FieldList to travel through addColumn and QFETCH, which store values as QVariant.
// It has to stand outside the anonymous namespace and before the first use.
Q_DECLARE_METATYPE(FieldList)

class tst_modalEmbeddedObj : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: this one fills the table and the slot without "_data" then
    // runs once per row. Renaming one means renaming both.
    void structureOfAnExistingObject_data();
    void structureOfAnExistingObject();
    void aRenamedTargetIsCheckedAgainstTheOpenedSet();
    void aNewNameIsAddedTrimmed();
    void anExistingProposedNameOpensWithTheWarning();
    void trailingBlankWarnsNotWhileTypingButAddChecks();
    void blankNameIsRedAndAddDoesNothing();
    void typingANewNameClearsEveryMark();
    void saveKeysActLikeAdd();
    void cancelAddsNothing();
    void textsAreTranslated();
};

void tst_modalEmbeddedObj::structureOfAnExistingObject_data()
{
    QTest::addColumn<FieldList>("fields");
    QTest::addColumn<QString>("prefix"); // of the object's "Code" field
    QTest::addColumn<QString>("mismatch"); // empty: it fits

    QTest::newRow("same fields") << countryFields << QString() << QString();
    // Gives Code, Flag, Name: the same three fields are found by name, so their position in the
    // object is irrelevant.
    QTest::newRow("fields in another order") << FieldList{countryFields.at(2), countryFields.at(0), countryFields.at(1)}
                                             << QString() << QString();
    QTest::newRow("extra fields ignored")
        << FieldList{countryFields.at(0), {QStringLiteral("Capital"), Enums::FT_String}, countryFields.at(1),
                     countryFields.at(2), {QStringLiteral("Area"), Enums::FT_Number}}
        << QString() << QString();
    QTest::newRow("a missing field") << FieldList{countryFields.at(0), countryFields.at(1)} << QString()
                                     << QStringLiteral("Code");
    // "Name" is present but as FT_String, where the set has FT_Composite; a matching name alone is
    // not enough.
    QTest::newRow("a field of another type")
        << FieldList{countryFields.at(0), {QStringLiteral("Name"), Enums::FT_String}, countryFields.at(2)} << QString()
        << QStringLiteral("Name");
    // Two fields fail here: "Name" is missing and "Code" has another type. "Name" is expected
    // although "Code" stands first in the object, because the walk follows the set: Flag fits,
    // Name fails, stop.
    QTest::newRow("the first failing field in the set's order")
        << FieldList{{QStringLiteral("Code"), Enums::FT_Number}, countryFields.at(0)} << QString()
        << QStringLiteral("Name");
    QTest::newRow("names compared case-sensitively")
        << FieldList{countryFields.at(0), countryFields.at(1), {QStringLiteral("code"), Enums::FT_String}}
        << QString() << QStringLiteral("Code");
    // The field becomes "x.Code", so the set's "Code" finds no partner even though name and type
    // are unchanged.
    QTest::newRow("a prefixed field is another full name") << countryFields << QStringLiteral("x.")
                                                           << QStringLiteral("Code");
    QTest::newRow("no fields at all") << FieldList() << QString() << QStringLiteral("Flag");
}

void tst_modalEmbeddedObj::structureOfAnExistingObject()
{
    QFETCH(FieldList, fields);
    QFETCH(QString, prefix);
    QFETCH(QString, mismatch);
    Project project;
    omObject *existing = project.object(5, QStringLiteral("Countries"), fields);
    // Looked up while the field still has no prefix. Rows without a "Code" field give no pointer
    // here and are left as they are.
    if (omField *code = omObject::fieldByFullName(existing, QStringLiteral("Code")))
        code->prefix = prefix;
    Dialog dialog(project, QStringLiteral("Countries"));
    QVERIFY(dialog.exposed);
    // Asked before Add is clicked, so the answer rests on the proposed name alone and must not
    // depend on the click.
    QCOMPARE(dialog.dialog->structureMismatch(), mismatch);
    dialog.add();

    if (mismatch.isEmpty()) {
        QCOMPARE(dialog.added, QStringList{QStringLiteral("Countries")});
        QCOMPARE(dialog.acceptedFirst, QList<bool>{true});
        QVERIFY(!dialog.dialog->isVisible());
    } else {
        QVERIFY(dialog.added.isEmpty());
        // A refused Add must leave the window open, so that the user can type another name.
        QVERIFY(dialog.dialog->isVisible());
        QCOMPARE(dialog.comment(), mismatchText(mismatch));
        QVERIFY(dialog.red());
    }
}

void tst_modalEmbeddedObj::aRenamedTargetIsCheckedAgainstTheOpenedSet()
{
    // Each case below has its own block, so one dialog is destroyed before the next one opens over
    // the same project.
    Project project;
    project.object(5, QStringLiteral("MyCountries"), countryFields);
    project.object(6, QStringLiteral("SMS gateways"), gatewayFields);
    project.object(7, QStringLiteral("Cities"), countryFields);
    {
        // No data set has the typed name: the one opened for decides, and it fits.
        Dialog dialog(project, QStringLiteral("Countries"));
        // The existing object is recognised by the typed name, while its structure is compared
        // with "Countries", the set the dialog was opened for.
        dialog.type(QStringLiteral("MyCountries"));
        QVERIFY(dialog.yellow());
        QCOMPARE(dialog.comment(), existsNotice);
        dialog.add();
        QCOMPARE(dialog.added, QStringList{QStringLiteral("MyCountries")});
    }
    {
        // The typed name is another data set that this object fits; the
        // countries' records would not.
        Dialog dialog(project, QStringLiteral("Countries"));
        dialog.type(QStringLiteral("SMS gateways"));
        dialog.add();
        QVERIFY(dialog.added.isEmpty());
        // "Flag" is the first country field and the gateway object has none. Had the check used
        // the set of the typed name, the object would have fitted and been added.
        QCOMPARE(dialog.comment(), mismatchText(QStringLiteral("Flag")));
        QVERIFY(dialog.red());
    }
    {
        // A data set the host does not know: nothing to check against.
        Dialog dialog(project, QStringLiteral("Icons"));
        dialog.type(QStringLiteral("Cities"));
        dialog.add();
        QVERIFY(dialog.added.isEmpty());
        // With no set there is no field to blame, so the message carries the object's name.
        // "Cities" has the country fields and is refused all the same.
        QCOMPARE(dialog.comment(), mismatchText(QStringLiteral("Cities")));
    }
}

void tst_modalEmbeddedObj::aNewNameIsAddedTrimmed()
{
    Project project;
    // This object has no fields and would fail the structure check. The Add below succeeds only
    // because the new name belongs to no object and nothing is compared.
    project.object(5, QStringLiteral("Countries"), FieldList());
    Dialog dialog(project, QStringLiteral("Countries"));
    dialog.type(QStringLiteral("  World countries "));
    QVERIFY(!dialog.red() && !dialog.yellow());
    QCOMPARE(dialog.comment(), QString());
    dialog.add();
    // Outer blanks go, the inner one stays: "  World countries " becomes "World countries".
    QCOMPARE(dialog.added, QStringList{QStringLiteral("World countries")});
    // Read before the deletion check, since the dialog may be gone after it. This also needs the
    // dialog to survive the click itself.
    QCOMPARE(dialog.dialog->result(), int(QDialog::Accepted));
    QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
}

void tst_modalEmbeddedObj::anExistingProposedNameOpensWithTheWarning()
{
    Project project;
    project.object(5, QStringLiteral("Countries"), countryFields);
    {
        Dialog dialog(project, QStringLiteral("Countries"));
        QCOMPARE(dialog.edit()->text(), QStringLiteral("Countries"));
        QVERIFY(dialog.yellow());
        QVERIFY(!dialog.red());
        QCOMPARE(dialog.comment(), existsNotice);
    }
    // "SMS gateways" exists here only as a data set, not as a project object, so it opens without
    // a mark.
    Dialog fresh(project, QStringLiteral("SMS gateways"));
    QCOMPARE(fresh.edit()->text(), QStringLiteral("SMS gateways"));
    QVERIFY(!fresh.yellow() && !fresh.red());
    QCOMPARE(fresh.comment(), QString());
}

void tst_modalEmbeddedObj::trailingBlankWarnsNotWhileTypingButAddChecks()
{
    Project project;
    // Only "Flag" is given, so the comparison passes the first field and stops at "Name", which is
    // the text expected after Add.
    project.object(5, QStringLiteral("Countries"), FieldList{countryFields.at(0)});
    Dialog dialog(project, QStringLiteral("Countries"));
    // While typing, the text is compared untrimmed: "Countries " equals no object name and the
    // warning is absent.
    dialog.type(QStringLiteral("Countries "));
    QVERIFY(!dialog.yellow() && !dialog.red());
    QCOMPARE(dialog.comment(), QString());

    // Add trims first, finds "Countries" after all and runs the structure check, so a stray blank
    // cannot slip past it.
    dialog.add();
    QVERIFY(dialog.added.isEmpty());
    QCOMPARE(dialog.comment(), mismatchText(QStringLiteral("Name")));
    QVERIFY(dialog.red());
}

void tst_modalEmbeddedObj::blankNameIsRedAndAddDoesNothing()
{
    Project project;
    Dialog dialog(project, QStringLiteral("Countries"));
    dialog.type(QStringLiteral("   "));
    QVERIFY(dialog.red());
    dialog.add();
    QVERIFY(dialog.added.isEmpty());
    QVERIFY(dialog.dialog->isVisible());
    // Rejected is also the result of a dialog that was not closed yet, so the visibility check
    // above is what tells the two apart.
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
}

void tst_modalEmbeddedObj::typingANewNameClearsEveryMark()
{
    Project project;
    project.object(5, QStringLiteral("Countries"), countryFields);
    Dialog dialog(project, QStringLiteral("Countries"));
    QVERIFY(dialog.yellow());
    // Erased: the red mark goes on top of the yellow one, and the notice goes.
    dialog.type(QString());
    QVERIFY(dialog.red() && dialog.yellow());
    // The order matters: both sheets use the same QWidget selector, and for equal rules the later
    // one wins, so the field looks red.
    QVERIFY(dialog.edit()->styleSheet().endsWith(invalidSheet));
    QCOMPARE(dialog.comment(), QString());
    dialog.type(QStringLiteral("Lands"));
    QVERIFY(!dialog.red() && !dialog.yellow());
    QCOMPARE(dialog.comment(), QString());
    dialog.type(QStringLiteral("Countries"));
    QVERIFY(dialog.yellow() && !dialog.red());
    QCOMPARE(dialog.comment(), existsNotice);
}

void tst_modalEmbeddedObj::saveKeysActLikeAdd()
{
    Project project;
    Dialog dialog(project, QStringLiteral("Countries"));
    QVERIFY(dialog.exposed);
    // Shortcuts are matched only in the active window, so the dialog is activated before the keys
    // are sent.
    dialog.dialog->activateWindow();
    QTest::keySequence(dialog.dialog.data(), QKeySequence(QKeySequence::Save));
    // Polled instead of compared at once, which leaves time for events to be handled. No object is
    // named "Countries" here, so Add has nothing to refuse.
    QTRY_COMPARE(dialog.added, QStringList{QStringLiteral("Countries")});
}

void tst_modalEmbeddedObj::cancelAddsNothing()
{
    Project project;
    Dialog dialog(project, QStringLiteral("Countries"));
    QTest::mouseClick(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QVERIFY(dialog.added.isEmpty());
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
    // Cancelling still hands the dialog's state to the host, once, under the class name as key.
    QCOMPARE(project.fixture.host.savedDialogs.size(), 1);
    QVERIFY(project.fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalEmbeddedObj=")));
}

void tst_modalEmbeddedObj::textsAreTranslated()
{
    MarkedTranslator translator;
    // The translator must be in use before the dialog is built, or texts set during construction
    // would come out unmarked.
    translator.useMarked();
    Project project;
    project.object(5, QStringLiteral("Countries"), FieldList());
    Dialog dialog(project, QStringLiteral("Countries"));
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(dialog.dialog->windowTitle(), m(QStringLiteral("Embedded object")));
    QCOMPARE(dialog.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), m(QStringLiteral("Embedded object")));
    QCOMPARE(dialog.dialog->findChild<QLabel *>(QStringLiteral("label_Name"))->text(), m(QStringLiteral("Object name")));
    QCOMPARE(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->text(), m(QStringLiteral("Add")));
    // Object 5 has the proposed name, so the notice is already there on opening and can be checked
    // without typing.
    QCOMPARE(dialog.comment(), m(existsNotice));
    dialog.add();
    // Only the phrase is translated; the colon, the break and the field name are joined on
    // afterwards. A translation key that included the colon would break this.
    QCOMPARE(dialog.comment(), m(QStringLiteral("Structure mismatch in object")) + QStringLiteral(":\nFlag"));
}

// Creates the application object that widgets need. The .moc include that follows is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_modalEmbeddedObj)
#include "tst_modalembeddedobj.moc"
