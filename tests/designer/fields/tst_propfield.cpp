/*
 * Shows fields in the property panel, edits them through the page's widgets and compares the
 * field's members with the signals the host received. Each test builds its own fixture, adds
 * fields and calls open() before it touches the panel. Later lookups go through fx.field(),
 * because the panel edits the loaded copy, not the object that add() returned. A replaced page is
 * watched through a QPointer and checked only after flushDeletes(), since it may outlive the call
 * that replaced it.
 */
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

using PageChecks::marked;

class tst_propField : public QObject
{
    Q_OBJECT
private slots:
    void typeCodes_data();
    void typeCodes();
    void pageClasses_data();
    void pageClasses();
    void names_data();
    void names();
    void ownNameBack();
    void refusedNameThenPrefix();
    void uniqueName_data();
    void uniqueName();
    void hostChangesFieldInsideNameEdited();
};

void tst_propField::typeCodes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");     // the page's class, empty for none
    QTest::addColumn<QString>("nameEdit");
    QTest::newRow("text") << 4 << "pageText" << "editTextName";
    QTest::newRow("time") << 5 << "pageTime" << "editTimeName";
    QTest::newRow("radio") << 8 << "pageRadio" << "editRadioName";
    QTest::newRow("multiple choice") << 21 << "pageCombi" << "editCombiName";
    QTest::newRow("file") << 22 << "pageFile" << "editFileName";
    // The empty page string makes `paged` false in typeCodes(), so these rows check only that the
    // old page goes and no new one comes.
    for (int t : {0, 6, 7, 11, 19, 32, -1})
        QTest::newRow(qPrintable(QString::number(t))) << t << QString() << QString();
}

// Every code without a page leaves the panel empty and the file page before it
// gone. The field keeps its string class: a page must not rely on the class.
void tst_propField::typeCodes()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, nameEdit);
    const bool paged = !page.isEmpty();
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    // Added with type 1 so that the loaded object is an omStringField; the cast near the end of
    // the test depends on it, whatever code the row writes into `type`.
    omField *other = fx.add(1, 11, QStringLiteral("Other"));
    QVERIFY(fx.open());
    fx.show(10);
    QPointer<pageField> first = fx.panel->currentPage();
    QVERIFY(first);
    fx.field(11)->type = type; // the loaded copy decides
    Q_UNUSED(other);
    fx.panel->setField(fx.field(11));
    // A QPointer turns null only when its object is destroyed, and a page still waiting for
    // deletion would be counted by findChildren() below, so pending deletes have to run first.
    FieldPanelFixture::flushDeletes();
    QVERIFY(first.isNull());
    QCOMPARE(fx.panel->currentPage() != nullptr, paged);
    QCOMPARE(fx.panel->findChildren<pageField *>().size(), paged ? 1 : 0);
    if (paged) {
        QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), page);
        QCOMPARE(fx.child<QLineEdit>(qPrintable(nameEdit))->text(), QStringLiteral("Other"));
        fx.type(qPrintable(nameEdit), QStringLiteral("Renamed"));
        QCOMPARE(fx.field(11)->name, QStringLiteral("Renamed"));
        // The page's own editors and buttons leave the string members alone.
        for (QPlainTextEdit *editor : fx.panel->currentPage()->findChildren<QPlainTextEdit *>())
            editor->setPlainText(QStringLiteral("a, b"));
        // setText() would raise textChanged() but not textEdited(), which Qt keeps for user edits.
        // Emitting it by hand runs the connected slots while the edit keeps its text.
        for (QLineEdit *edit : fx.panel->currentPage()->findChildren<QLineEdit *>())
            emit edit->textEdited(QStringLiteral("typed"));
        for (QPushButton *button : fx.panel->currentPage()->findChildren<QPushButton *>())
            button->click();
        auto *string = static_cast<omStringField *>(fx.field(11));
        // The test itself sets neither member, so a text found here could only come from a page
        // slot that treated the field as a string field.
        QCOMPARE(string->defaultValue, QString());
        QCOMPARE(string->copySource, QString());
    }
    // Also runs for the rows without a page, so clearing an already empty panel is covered too.
    fx.panel->clearPage();
    FieldPanelFixture::flushDeletes();
    QVERIFY(!fx.panel->currentPage());
    QVERIFY(fx.panel->findChildren<pageField *>().isEmpty());
}

void tst_propField::pageClasses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("nameEdit");
    QTest::newRow("string") << 1 << "pageString" << "editStringName";
    QTest::newRow("number") << 2 << "pageNumber" << "editNumberName";
    QTest::newRow("date") << 3 << "pageDate" << "editDateName";
    QTest::newRow("object link") << 10 << "pageObjLink" << "editObjLinkName";
    // Here one file page replaces another: the class name is the same before and after, and only
    // the null QPointer proves that a new page was built.
    QTest::newRow("file") << 22 << "pageFile" << "editFileName";
}

// A field of each paged type gets its page, filled, in place of the one before.
void tst_propField::pageClasses()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, nameEdit);
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    // Created with its real type, so class and code agree here, unlike in typeCodes().
    fx.add(type, 11, QStringLiteral("Other"));
    QVERIFY(fx.open());
    fx.show(10);
    QPointer<pageField> first = fx.panel->currentPage();
    fx.show(11);
    FieldPanelFixture::flushDeletes();
    QVERIFY(first.isNull());
    QVERIFY(fx.panel->currentPage());
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), page);
    QCOMPARE(fx.panel->findChildren<pageField *>().size(), 1);
    QCOMPARE(fx.child<QLineEdit>(qPrintable(nameEdit))->text(), QStringLiteral("Other"));
}

// A full name is the prefix directly followed by the name, with no separator added: "P" and "Old"
// give "POld", "X " and "Amount" give "X Amount". Duplicates are judged on full names.
void tst_propField::names_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("edit");    // "editFileName" or "editFilePrefix"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedPrefix");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("emitted");  // the new name NameEdited carries, "-" for none
    QTest::addColumn<bool>("mark");

    // The other fields are "X Amount", "Code" and "QCode".
    QTest::newRow("simplified") << "" << "Old" << "editFileName" << "  A  b " << "" << "A b" << "A b" << false;
    QTest::newRow("duplicate") << "" << "Old" << "editFileName" << "Code" << "" << "Old" << "-" << true;
    // "Amount" alone would be free; it clashes only because "X " in front of it gives "X Amount",
    // the full name of field 11.
    QTest::newRow("duplicate with prefix") << "X " << "Old" << "editFileName" << "Amount" << "X " << "Old" << "-"
                                           << true;
    // A mark does not always mean a refusal: the empty name is stored and announced, and the full
    // name shrinks from "POld" to "P".
    QTest::newRow("emptied") << "P" << "Old" << "editFileName" << "" << "P" << "" << "P" << true;
    // The text is simplified before it is compared, so " Old  " equals the stored "Old" and counts
    // as no change.
    QTest::newRow("blanks only") << "" << "Old" << "editFileName" << " Old  " << "" << "Old" << "-" << false;
    QTest::newRow("prefix trimmed") << "" << "Old" << "editFilePrefix" << " X " << "X" << "Old" << "XOld" << false;
    // " Q " is trimmed to "Q", and "Q" with "Code" gives "QCode", the full name of field 13. The
    // old empty prefix therefore stays.
    QTest::newRow("prefix duplicate") << "" << "Code" << "editFilePrefix" << " Q " << "" << "Code" << "-" << true;
    // Trimming has to come before the duplicate check: untrimmed, "X " would give the taken "X
    // Amount", while "X" gives the free "XAmount".
    QTest::newRow("prefix trimmed, no clash") << "" << "Amount" << "editFilePrefix" << "X " << "X" << "Amount"
                                              << "XAmount" << false;
    // With an empty name, a blank prefix would leave no full name at all, so the prefix edit is
    // refused and "P" stays.
    QTest::newRow("prefix empties full name") << "P" << "" << "editFilePrefix" << " " << "P" << "" << "-" << true;
    QTest::newRow("prefix unchanged") << "P" << "Old" << "editFilePrefix" << "P  " << "P" << "Old" << "-" << false;
}

// One edit on the file page: what is stored, what the host hears, the mark.
void tst_propField::names()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, storedPrefix);
    QFETCH(QString, storedName);
    QFETCH(QString, emitted);
    QFETCH(bool, mark);
    FieldPanelFixture fx;
    fx.add(22, 10, name, prefix);
    fx.add(1, 11, QStringLiteral("Amount"), QStringLiteral("X "));
    fx.add(2, 12, QStringLiteral("Code"));
    fx.add(2, 13, QStringLiteral("QCode"));
    QVERIFY(fx.open());
    // Must stand between open(), which loads the copy being changed, and show(), which fills the
    // page from it. It matters for the row whose name is empty.
    fx.field(10)->name = name; // the fixture names a nameless field
    fx.show(10);
    // Taken before typing, because an accepted edit changes what fullName() returns.
    const QString old = fx.field(10)->fullName();
    fx.type(qPrintable(edit), typed);
    QCOMPARE(fx.field(10)->prefix, storedPrefix);
    QCOMPARE(fx.field(10)->name, storedName);
    if (emitted == QLatin1String("-")) {
        QVERIFY(fx.events.isEmpty());
    } else {
        QCOMPARE(fx.events.size(), 1);
        QCOMPARE(fx.events[0].id, 10);
        QCOMPARE(fx.events[0].oldName, old);
        QCOMPARE(fx.events[0].newName, emitted);
    }
    // The mark is looked for on the name edit even when the prefix was typed, as in "prefix
    // duplicate".
    QCOMPARE(marked(fx.child<QLineEdit>("editFileName")), mark);
    // The panel's kept list must match a fresh one after refused edits as well; a stale entry
    // would make later duplicate checks wrong.
    QCOMPARE(fx.panel->fieldNames, fx.panel->fieldFullNames());
}

// After an emptied and after a refused name the field can take its own name back.
void tst_propField::ownNameBack()
{
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    fx.add(1, 11, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    // There is no prefix, so the full name becomes empty too. The name edit still stores and
    // announces this, while the prefix edit refuses an empty full name.
    fx.type("editFileName", QString());
    QCOMPARE(fx.field(10)->name, QString());
    fx.type("editFileName", QStringLiteral("Scan"));
    QCOMPARE(fx.field(10)->name, QStringLiteral("Scan"));
    QCOMPARE(fx.events.size(), 2);
    QCOMPARE(fx.events[1].oldName, QString());
    QCOMPARE(fx.events[1].newName, QStringLiteral("Scan"));
    QVERIFY(!marked(fx.child<QLineEdit>("editFileName")));

    fx.type("editFileName", QStringLiteral("Code"));
    QCOMPARE(fx.field(10)->name, QStringLiteral("Scan"));
    QVERIFY(marked(fx.child<QLineEdit>("editFileName")));
    fx.type("editFileName", QStringLiteral("Scans"));
    QCOMPARE(fx.field(10)->name, QStringLiteral("Scans"));
    QVERIFY(!marked(fx.child<QLineEdit>("editFileName")));
    // Emptying, taking back "Scan" and typing "Scans" make three; the refused "Code" added none.
    QCOMPARE(fx.events.size(), 3);
}

// The prefix path pairs the prefix with the stored name, not the edit's text.
void tst_propField::refusedNameThenPrefix()
{
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    fx.add(1, 11, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editFileName", QStringLiteral("Code"));
    // The name edit was last given the refused "Code". Pairing the prefix with that text would
    // announce "QCode", which is free in this project, so only the "QScan" below tells the two
    // sources apart.
    fx.type("editFilePrefix", QStringLiteral("Q"));
    QCOMPARE(fx.field(10)->name, QStringLiteral("Scan"));
    QCOMPARE(fx.field(10)->prefix, QStringLiteral("Q"));
    QCOMPARE(fx.events.size(), 1);
    QCOMPARE(fx.events[0].newName, QStringLiteral("QScan"));
}

// The two lists are read in parallel, so each name needs a prefix at the same position, even an
// empty one.
void tst_propField::uniqueName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("out");
    QTest::newRow("counted") << QStringList{"Amount", "Amount 1"} << QStringList{"", ""} << "Amount 2";
    QTest::newRow("no fields") << QStringList{} << QStringList{} << "Amount";
    // The full name is "X Amount", yet "Amount" counts as taken: this check looks at names without
    // their prefixes.
    QTest::newRow("prefixed counts") << QStringList{"Amount"} << QStringList{"X "} << "Amount 1";
    QTest::newRow("case differs") << QStringList{"amount"} << QStringList{""} << "Amount";
    // The lowest free number wins: 1 is free although 2 is in use, so the result is not the
    // highest number plus one.
    QTest::newRow("gap used") << QStringList{"Amount", "Amount 2"} << QStringList{"", ""} << "Amount 1";
}

void tst_propField::uniqueName()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, prefixes);
    QFETCH(QString, out);
    FieldPanelFixture fx;
    for (int i = 0; i < names.size(); ++i)
        fx.add(1, 10 + i, names[i], prefixes[i]);
    QVERIFY(fx.open());
    QCOMPARE(fx.panel->makeUniqueFieldName(QStringLiteral("Amount")), out);
}

// The host's slot on NameEdited selects another field while the page's own
// slot is still running.
void tst_propField::hostChangesFieldInsideNameEdited()
{
    FieldPanelFixture fx;
    fx.add(22, 10, QStringLiteral("Scan"));
    // The same type as field 10, so "editFileName" exists on both the old and the new page.
    fx.add(22, 11, QStringLiteral("Other"));
    QVERIFY(fx.open());
    fx.show(10);
    QPointer<pageField> first = fx.panel->currentPage();
    // The connection is direct, so the lambda runs inside fx.type() and replaces the page whose
    // slot is still on the stack. That page must survive until its slot returns.
    QObject::connect(fx.panel.get(), &propField::NameEdited, fx.panel.get(),
                     [&fx] { fx.panel->setField(fx.field(11)); });
    fx.type("editFileName", QStringLiteral("Scans"));
    FieldPanelFixture::flushDeletes();
    QVERIFY(first.isNull());
    QCOMPARE(fx.field(10)->name, QStringLiteral("Scans"));
    // Read after the old page is destroyed, since both pages have an edit of this name and the
    // lookup could otherwise find the old one.
    QCOMPARE(fx.child<QLineEdit>("editFileName")->text(), QStringLiteral("Other"));
}

QTEST_MAIN(tst_propField)
#include "tst_propfield.moc"
