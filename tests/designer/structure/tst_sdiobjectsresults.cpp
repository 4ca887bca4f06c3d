/*
 * Works the two linked tables of a result form: its result fields, and the calculations of the
 * field that is selected. Each test builds the project with buildReport, opens the pane and
 * selects form 8; from there it clicks buttons or calls the pane directly. Selecting a result
 * field fills the table of calculations, so tests of that table pick a field first. Dialogs are
 * answered by handlers registered before the click, and questions by an answer set on the host.
 * Results are compared in the model and the table and, where saving matters, in a structure read
 * again.
 */
#include "core/enums.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "designer/forms/modalresultformcalc.h"
#include "designer/forms/modalresultformfield.h"
#include "model/forms/omformres.h"
#include "model/resultentries/omformrespostcalc.h"
#include "tests/designer/panefixture.h"
#include "widgets/menus/contextmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The three ids are fixed and must match buildReport: object 2 is Orders, its field 1 is the link
// to Clients and its field 2 is Amount. Only the sign, the condition and the date differ between
// calculations.
omFormResResFieldCalc::Ptr calc(bool plus, const QString &condition, const QString &dateField)
{
    omFormResResFieldCalc::Ptr entry(new omFormResResFieldCalc);
    entry->objId = 2;
    entry->linkFieldId = 1;
    entry->sumFieldId = 2;
    entry->plus = plus;
    entry->condition = condition;
    entry->dateField = dateField;
    return entry;
}

omFormResResField::Ptr resultField(int id, const QString &name, int dateSign)
{
    omFormResResField::Ptr field(new omFormResResField);
    field->id = id;
    field->name = name;
    // The decimals repeat the id, so the rows show 2, 3 and 4 and can be told apart in the table.
    field->decimals = id;
    // Only Debt, with id 2, has a total, so one row shows the tick and the others show that it can
    // be missing.
    field->total = id == 2 ? 1 : 0;
    field->dateSign = dateSign;
    field->periodMode = 2;
    return field;
}

// Clients (1) and Orders (2, linked to Clients, with an amount); result form
// 8 "Report" on Clients with the next result-field id 5 and the result
// fields Debt (2, three calculations), Credit (3) and Rest (4).
omFormRes *buildReport(PaneFixture &f, int resultType, const QList<omFormResResFieldCalc::Ptr> &calcs = {})
{
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *orders = f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addLink(orders, 1, 1, QStringLiteral("Client"));
    f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
    auto *report = static_cast<omFormRes *>(f.project.addForm(Enums::Form_Result, 8, QStringLiteral("Report"), 1));
    report->resultType = resultType;
    // The counter stands above the ids in use, 2 to 4, so the next new field must get 5.
    report->resultIdCounter = 5;
    omFormResResField::Ptr debt = resultField(2, QStringLiteral("Debt"), 1);
    // The signs run plus, minus, plus, so that a test can tell which calculation was removed. An
    // empty list counts as not given, so Debt always has calculations, while Credit and Rest have
    // none.
    debt->calcs = calcs.isEmpty() ? QList<omFormResResFieldCalc::Ptr>{calc(true, QString(), QString()),
                                                                      calc(false, QString(), QString()),
                                                                      calc(true, QString(), QString())}
                                  : calcs;
    report->resultFields << debt << resultField(3, QStringLiteral("Credit"), 3)
                         << resultField(4, QStringLiteral("Rest"), 4);
    return report;
}

QTableWidget *table(const PaneFixture &f, const char *name)
{
    return f.pane->findChild<QTableWidget *>(QLatin1String(name));
}

QStringList column(const QTableWidget *table, int c)
{
    QStringList texts;
    // Cells without an item count as empty text, which keeps the list as long as the table.
    for (int r = 0; r < table->rowCount(); ++r)
        texts << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return texts;
}

omFormRes *report(const PaneFixture &f)
{
    // Looks the form up anew at each call, so the checks see what the pane holds at that moment.
    // The cast is unchecked and relies on form 8 being a result form.
    return static_cast<omFormRes *>(f.pane->formById(8));
}

QList<int> resultIds(const omFormRes *form)
{
    QList<int> ids;
    for (const omFormResResField::Ptr &field : form->resultFields)
        ids << field->id;
    return ids;
}

// Selects the row as a user would; a refill's own selection shows no calculations.
void pickResultField(const PaneFixture &f, int row)
{
    // Row 0 is already selected after a refill. Without clearing, selecting it again would change
    // nothing, and the calculations would not be filled in.
    table(f, "tbl_FormResultFieldsRes")->clearSelection();
    table(f, "tbl_FormResultFieldsRes")->selectRow(row);
}

QImage iconImage(const QIcon &icon)
{
    // QIcon has no comparison of its own, so icons are compared as pictures drawn at one fixed
    // size.
    return icon.pixmap(16, 16).toImage();
}

template <class T>
T *widget(QDialog *dialog, const char *name)
{
    // The type is part of the search: a child with the right name but another class gives null.
    return dialog->findChild<T *>(QLatin1String(name));
}

bool marked(const QWidget *widget)
{
    // Reads the refusal of a name from the input's style sheet, as there is no other sign of it
    // that the tests use.
    return widget->styleSheet().contains(QStringLiteral(" QWidget { background: rgb(255, 170, 170);}"));
}
} // namespace

class tst_SdiObjectsResults : public QObject
{
    Q_OBJECT

private slots:
    void newFieldTakesTheCounter();
    void editReplacesTheFieldWithItsId();
    void columnsByResultType_data();
    void columnsByResultType();
    void totalHeaders_data();
    void totalHeaders();
    void deleteField_data();
    void deleteField();
    void movesExchangeAndSave();
    void calcColumnsHidden_data();
    void calcColumnsHidden();
    void dateConditionFlag_data();
    void dateConditionFlag();
    void savedCalcSelected();
    void deleteCalc();
    void menusOnlyOverAnItem();
};

void tst_SdiObjectsResults::newFieldTakesTheCounter()
{
    PaneFixture f;
    buildReport(f, 1);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    const QStringList used = omFormRes::usedNames(report(f), f.pane->objById(1));
    // The names a new field may not take: the field of Clients, then the three result fields.
    QCOMPARE(used, QStringList({"Name", "Debt", "Credit", "Rest"}));
    bool openWhileRunning = false;
    bool usedRefused = false;
    bool total = false;
    f.seam.expectDialog([&](QDialog *dialog) {
        if (!qobject_cast<modalResultFormField *>(dialog))
            return int(QDialog::Rejected);
        openWhileRunning = f.pane->dialogOpen;
        // With result type 1 neither the date nor the period can be chosen, so both boxes have to
        // be disabled.
        total = !widget<QComboBox>(dialog, "boxDate")->isEnabled() && !widget<QComboBox>(dialog, "boxPeriod")->isEnabled();
        // "Rest" belongs to field 4, so typing it must mark the input. Only then is it cleared for
        // the free name "Total".
        QTest::keyClicks(widget<QLineEdit>(dialog, "editName"), QStringLiteral("Rest"));
        usedRefused = marked(widget<QLineEdit>(dialog, "editName"));
        widget<QLineEdit>(dialog, "editName")->clear();
        QTest::keyClicks(widget<QLineEdit>(dialog, "editName"), QStringLiteral("Total"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnResFieldAdd->click();
    QVERIFY(f.seam.allUsed());
    QVERIFY(openWhileRunning);
    QVERIFY(usedRefused);
    QVERIFY(total);
    QVERIFY(!f.pane->dialogOpen);
    QCOMPARE(resultIds(report(f)), QList<int>({2, 3, 4, 5}));
    // The new field took 5 and the counter went on to 6.
    QCOMPARE(report(f)->resultIdCounter, 6);
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    QCOMPARE(column(fields, 0), QStringList({"Debt", "Credit", "Rest", "Total"}));
    QVERIFY(fields->item(3, 0)->isSelected());
    // The second column's item carries the field's id, which is 5 here although the row is 3. Row
    // and id must not be mixed up.
    QCOMPARE(fields->item(3, 1)->data(Qt::UserRole).toInt(), 5);

    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    auto *stored = static_cast<omFormRes *>(second->formById(8));
    QCOMPARE(resultIds(stored), QList<int>({2, 3, 4, 5}));
    // The counter has to be stored with the fields; otherwise a structure opened again could give
    // out id 5 a second time.
    QCOMPARE(stored->resultIdCounter, 6);
}

void tst_SdiObjectsResults::editReplacesTheFieldWithItsId()
{
    PaneFixture f;
    buildReport(f, 2);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    table(f, "tbl_FormResultFieldsRes")->selectRow(1);
    QString loaded;
    f.seam.expectDialog([&](QDialog *dialog) {
        // Result type 2 works for a date, so the date box must be enabled. If it isn't, the dialog
        // is rejected and the loaded name stays empty.
        if (!qobject_cast<modalResultFormField *>(dialog) || !widget<QComboBox>(dialog, "boxDate")->isEnabled())
            return int(QDialog::Rejected);
        auto *name = widget<QLineEdit>(dialog, "editName");
        loaded = name->text();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Owed"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnResFieldEdit->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(loaded, QStringLiteral("Credit"));
    QCOMPARE(resultIds(report(f)), QList<int>({2, 3, 4}));
    QCOMPARE(report(f)->resultFields.at(1)->name, QStringLiteral("Owed"));
    // An edit keeps the field's id 3 and uses up no new one, so the counter stays at 5.
    QCOMPARE(report(f)->resultIdCounter, 5);
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    QCOMPARE(column(fields, 0), QStringList({"Debt", "Owed", "Rest"}));
    QVERIFY(fields->item(1, 0)->isSelected());

    // A field whose id the form no longer has changes nothing.
    const QByteArray before = f.structureBytes();
    omFormResResField stray;
    // 42 is none of the form's ids 2, 3 and 4. The call must neither append the field nor save.
    stray.id = 42;
    stray.name = QStringLiteral("Stray");
    f.pane->saveFormResultField(&stray, true);
    QCOMPARE(resultIds(report(f)), QList<int>({2, 3, 4}));
    QCOMPARE(f.structureBytes(), before);
}

void tst_SdiObjectsResults::columnsByResultType_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<bool>("dateShown");
    QTest::addColumn<bool>("periodShown");
    // Type 1 shows neither extra column, type 2 the one for the date and type 3 the one for the
    // period.
    QTest::newRow("total") << 1 << false << false;
    QTest::newRow("for date") << 2 << true << false;
    QTest::newRow("for period") << 3 << false << true;
}

void tst_SdiObjectsResults::columnsByResultType()
{
    QFETCH(int, resultType);
    QFETCH(bool, dateShown);
    QFETCH(bool, periodShown);
    PaneFixture f;
    buildReport(f, resultType);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    QCOMPARE(fields->rowCount(), 3);
    QCOMPARE(!fields->isColumnHidden(4), dateShown);
    QCOMPARE(!fields->isColumnHidden(5), periodShown);
    // The last column is hidden whatever the result type.
    QVERIFY(fields->isColumnHidden(6));
    // The total's column: its letter, whole.
    QCOMPARE(fields->horizontalHeaderItem(3)->text(), trText(QStringLiteral("Total")).left(1));
    // A narrower column would cut the header off, so the width is held against what the header
    // asks for.
    QVERIFY(fields->columnWidth(3) >= fields->horizontalHeader()->sectionSizeHint(3));
    // The refill selects the first row itself, yet the table of calculations is still expected to
    // be empty at the end.
    QVERIFY(fields->item(0, 0)->isSelected());
    QCOMPARE(column(fields, 1), QStringList({"2", "3", "4"}));
    // The alignment is a set of flags, so the right one is tested by itself and a vertical one may
    // be set as well.
    QVERIFY(fields->item(0, 1)->textAlignment() & Qt::AlignRight);
    QCOMPARE(fields->item(0, 2)->text(), Enums::showHideText(true));
    // Debt has a total and gets an icon; Credit in the next row has none.
    QVERIFY(!fields->item(0, 3)->icon().isNull());
    QVERIFY(fields->item(1, 3)->icon().isNull());
    // The signs 1, 3 and 4 from buildReport give three different names. When the column is hidden
    // its cells are empty as well, not merely out of sight.
    QCOMPARE(column(fields, 4), dateShown ? QStringList({Enums::dateConditionName(1), Enums::dateConditionName(3),
                                                         Enums::dateConditionName(4)})
                                          : QStringList({"", "", ""}));
    QCOMPARE(column(fields, 5), periodShown ? repeated(3, Enums::periodRangeName(2)) : QStringList({"", "", ""}));
    // The calculations wait for a selection by the user.
    QCOMPARE(table(f, "tbl_FormResultFieldsCalc")->rowCount(), 0);
}

void tst_SdiObjectsResults::totalHeaders_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("word");
    QTest::newRow("en") << "en" << "T" << "Total";
    QTest::newRow("de") << "de" << "S" << "Summe";
    // The Russian row shows that the header takes the first character and not the first byte,
    // since a Cyrillic letter has two bytes in UTF-8.
    QTest::newRow("ru") << "ru" << QString::fromUtf8("И") << QString::fromUtf8("Итого");
}

// The total columns of the result fields and of the final calculations head
// with the translated word's first letter and show the word as the tip.
void tst_SdiObjectsResults::totalHeaders()
{
    QFETCH(QString, language);
    QFETCH(QString, letter);
    QFETCH(QString, word);
    // The language is set before the pane is opened, so that the headers are made in it. Being
    // declared before the fixture, the translator is also destroyed after it.
    Translator translator(language);
    translator.setLanguages();
    PaneFixture f;
    omFormRes *form = buildReport(f, 1);
    omFormResPostCalc::Ptr post(new omFormResPostCalc);
    post->name = QStringLiteral("Net");
    post->formula = QStringLiteral("[Debt]-[Credit]");
    // A total on the only final calculation gives its table a tick to check as well.
    post->total = 1;
    form->postCalcs << post;
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    // Holds one table, the index of its total column and the English titles of its other named
    // columns from left to right.
    struct Column {
        const char *table;
        int column;
        QStringList others;
    };
    const QList<Column> columns{
        {"tbl_FormResultFieldsRes", 3, {"Name", "Decimals", "In list", "Calc. for date", "Calc. for period"}},
        {"tbl_FormResultPostCalcs", 2, {"Name", "Decimals", "Formula"}}};
    for (const Column &c : columns) {
        QTableWidget *shown = table(f, c.table);
        // The row count matters because the first row's item is used below without a check.
        QVERIFY2(shown && shown->rowCount() > 0, c.table);
        QCOMPARE(shown->horizontalHeaderItem(c.column)->text(), letter);
        QCOMPARE(shown->horizontalHeaderItem(c.column)->toolTip(), word);
        // The column holds the tick of a total.
        QVERIFY(!shown->item(0, c.column)->icon().isNull());
        QStringList titles;
        // The last column is left out because it has no title; it is checked by itself after the
        // comparison. For the result fields that leaves columns 0 to 5, less the total in column
        // 3, which makes five titles.
        for (int column = 0; column < shown->columnCount() - 1; ++column)
            if (column != c.column)
                titles << shown->horizontalHeaderItem(column)->text();
        QStringList expected;
        for (const QString &english : c.others)
            expected << translator.tr(english);
        QCOMPARE(titles, expected);
        QVERIFY(shown->horizontalHeaderItem(shown->columnCount() - 1)->text().isEmpty());
    }
}

void tst_SdiObjectsResults::deleteField_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("messages");
    const QString question = QStringLiteral("Delete field <b>Debt</b>?");
    QTest::newRow("no") << false << true << QStringList{"Debt", "Credit", "Rest"} << QStringList{question};
    QTest::newRow("yes") << true << true << QStringList{"Credit", "Rest"} << QStringList{question};
    // When saving fails, the rows stay in the table although the model has lost the field, and the
    // error follows the question.
    QTest::newRow("save fails") << true << false << QStringList{"Debt", "Credit", "Rest"}
                                << QStringList{question, Str::errorSaveStructure()};
}

void tst_SdiObjectsResults::deleteField()
{
    QFETCH(bool, yes);
    QFETCH(bool, saves);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, messages);
    PaneFixture f;
    buildReport(f, 1);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    QTableWidget *calcs = table(f, "tbl_FormResultFieldsCalc");
    fields->clearSelection();
    // Fills the second table with the three calculations of Debt, so that the later checks can see
    // whether they go or stay.
    fields->selectRow(0);
    QCOMPARE(calcs->rowCount(), 3);

    f.host.questionAnswer = yes;
    if (!saves)
        f.breakSaving();
    // The call asks its question and saves before it returns, so the answer and the broken saving
    // both have to be in place by now.
    f.pane->deleteFormResultField();
    f.mendSaving();
    QCOMPARE(f.host.messages, messages);
    QCOMPARE(f.host.titles.value(0), QStringLiteral("Field deletion"));
    QCOMPARE(f.host.questionDefaults, QList<bool>({false}));
    // The model follows the answer alone: after a yes it has two fields, even when the save failed
    // and the table still shows three.
    QCOMPARE(report(f)->resultFields.size(), yes ? 2 : 3);
    QCOMPARE(column(fields, 0), rows);
    if (yes && saves) {
        QVERIFY(fields->item(0, 0)->isSelected());
        // Credit is now in row 0 and has no calculations, so rows left here would belong to the
        // deleted field.
        QCOMPARE(calcs->rowCount(), 0);
        std::unique_ptr<sdiObjects> second = f.reread();
        QVERIFY(second);
        QCOMPARE(resultIds(static_cast<omFormRes *>(second->formById(8))), QList<int>({3, 4}));
    } else {
        // After a no or a failed save, Debt is still the field shown, with its three calculations.
        QCOMPARE(calcs->rowCount(), 3);
    }
}

void tst_SdiObjectsResults::movesExchangeAndSave()
{
    PaneFixture f;
    buildReport(f, 1);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    const QByteArray before = f.structureBytes();

    fields->clearSelection();
    fields->selectRow(0);
    // The first field can't go up nor the last one down. Equal bytes show that neither click
    // changed the stored structure.
    f.pane->btnResFieldUp->click();
    fields->clearSelection();
    fields->selectRow(2);
    f.pane->btnResFieldDown->click();
    QCOMPARE(f.structureBytes(), before);
    QCOMPARE(column(fields, 0), QStringList({"Debt", "Credit", "Rest"}));

    fields->clearSelection();
    fields->selectRow(0);
    // Debt goes from row 0 to row 1, so the ids change from 2, 3, 4 to 3, 2, 4.
    f.pane->btnResFieldDown->click();
    QCOMPARE(column(fields, 0), QStringList({"Credit", "Debt", "Rest"}));
    // The id moves along with the row; a stale one would make later actions reach Credit instead
    // of Debt.
    QCOMPARE(fields->item(1, 1)->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(fields->selectedItems().first()->row(), 1);
    QVERIFY(!fields->item(0, 0)->isSelected());
    // The moved field's calculations are the ones shown.
    QCOMPARE(table(f, "tbl_FormResultFieldsCalc")->rowCount(), 3);
    QCOMPARE(resultIds(report(f)), QList<int>({3, 2, 4}));
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(resultIds(static_cast<omFormRes *>(second->formById(8))), QList<int>({3, 2, 4}));

    // A failed save ends the move silently: the table stays as it was.
    f.breakSaving();
    // Debt is in row 1 and could go up, so this click does get as far as saving, unlike the moves
    // at the ends.
    f.pane->btnResFieldUp->click();
    f.mendSaving();
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(column(fields, 0), QStringList({"Credit", "Debt", "Rest"}));
}

void tst_SdiObjectsResults::calcColumnsHidden_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<bool>("conditionShown");
    QTest::addColumn<bool>("dateShown");
    // Both calculations have a date, but a total has no use for it, so the date column stays
    // hidden.
    QTest::newRow("total with dates") << 1 << QStringList{"[Amount]>1", ""} << QStringList{"[Day]", "[Day]"} << true
                                      << false;
    // One date among two calculations is enough to show the column. With no condition at all, that
    // column is hidden.
    QTest::newRow("no conditions") << 2 << QStringList{"", ""} << QStringList{"", "[Day]"} << false << true;
    // Here the only condition is in the second row, so looking at the first calculation alone
    // would not do.
    QTest::newRow("no dates") << 3 << QStringList{"", "[Amount]>1"} << QStringList{"", ""} << true << false;
}

void tst_SdiObjectsResults::calcColumnsHidden()
{
    QFETCH(int, resultType);
    QFETCH(QStringList, conditions);
    QFETCH(QStringList, dates);
    QFETCH(bool, conditionShown);
    QFETCH(bool, dateShown);
    PaneFixture f;
    // The given list replaces the three usual calculations: Debt gets one plus and one minus.
    buildReport(f, resultType, {calc(true, conditions.at(0), dates.at(0)), calc(false, conditions.at(1), dates.at(1))});
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    pickResultField(f, 0);
    QTableWidget *calcs = table(f, "tbl_FormResultFieldsCalc");
    QCOMPARE(calcs->rowCount(), 2);
    QVERIFY(calcs->item(0, 0)->isSelected());
    // The text is put together from the ids: object 2 and its link field 1 give "Orders.Client",
    // and sum field 2 gives "Amount".
    QCOMPARE(column(calcs, 0), QStringList({"Orders.Client", "Orders.Client"}));
    QCOMPARE(column(calcs, 1), QStringList({"Amount", "Amount"}));
    QCOMPARE(column(calcs, 3), conditions);
    // The cells hold the dates even where the column is hidden, as in the case of the total.
    QCOMPARE(column(calcs, 4), dates);
    QCOMPARE(!calcs->isColumnHidden(3), conditionShown);
    QCOMPARE(!calcs->isColumnHidden(4), dateShown);
    QCOMPARE(calcs->columnWidth(2), 32);
    QCOMPARE(iconImage(calcs->item(0, 2)->icon()), iconImage(QIcon(QStringLiteral(":/tool/img/tool/plus.png"))));
    QCOMPARE(iconImage(calcs->item(1, 2)->icon()), iconImage(QIcon(QStringLiteral(":/tool/img/tool/minus.png"))));
    // If the pictures could not be loaded, all the images would be empty and the two comparisons
    // before this one would pass. Plus and minus must therefore differ as well.
    QVERIFY(iconImage(calcs->item(0, 2)->icon()) != iconImage(calcs->item(1, 2)->icon()));
}

void tst_SdiObjectsResults::dateConditionFlag_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("flag");
    // Row 0 is Debt with date sign 1 and row 1 is Credit with sign 3. Under type 2 only the latter
    // lets a calculation have a date.
    QTest::newRow("for date, all dates") << 2 << 0 << false;
    QTest::newRow("for date, by date") << 2 << 1 << true;
    // For a period the date is open even to Debt, whose sign closes it under type 2. For a total
    // it is closed whatever the sign.
    QTest::newRow("for period") << 3 << 0 << true;
    QTest::newRow("total") << 1 << 1 << false;
}

void tst_SdiObjectsResults::dateConditionFlag()
{
    QFETCH(int, resultType);
    QFETCH(int, row);
    QFETCH(bool, flag);
    PaneFixture f;
    buildReport(f, resultType);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    pickResultField(f, row);
    QVERIFY(f.pane->btnResCalcAdd->isEnabled());
    // Starts as the opposite of what is expected, so the comparison fails if the handler never
    // sets it.
    bool seen = !flag;
    QStringList links;
    f.seam.expectDialog([&](QDialog *dialog) {
        if (!qobject_cast<modalResultFormCalc *>(dialog))
            return int(QDialog::Rejected);
        seen = widget<QLineEdit>(dialog, "editDate")->isEnabled();
        auto *objects = widget<QComboBox>(dialog, "boxObject");
        // Choosing the object fills the box of link fields, so the fields can be read only after
        // this.
        objects->setCurrentIndex(objects->findText(QStringLiteral("Orders")));
        // The link fields to the form's object.
        for (int i = 0; i < widget<QComboBox>(dialog, "boxField")->count(); ++i)
            links << widget<QComboBox>(dialog, "boxField")->itemText(i);
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    // The ids start at 2 in row order, so row 0 is field 2 and row 1 is field 3. This holds as
    // long as no field has been moved.
    const int before = report(f)->resultFieldById(row + 2)->calcs.size();
    f.pane->btnResCalcAdd->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(seen, flag);
    // Orders also has Amount, but that is no link to Clients and must not be offered.
    QCOMPARE(links, QStringList({"Client"}));
    // The source went to the selected result field.
    QCOMPARE(report(f)->resultFieldById(row + 2)->calcs.size(), before + 1);
}

void tst_SdiObjectsResults::savedCalcSelected()
{
    PaneFixture f;
    buildReport(f, 3);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    pickResultField(f, 0);
    QTableWidget *calcs = table(f, "tbl_FormResultFieldsCalc");
    // The third calculation is chosen because the first is selected after a fill; a wrong row
    // after saving would then show.
    calcs->selectRow(2);
    QVERIFY(f.pane->btnResCalcEdit->isEnabled());
    QString loaded;
    f.seam.expectDialog([&](QDialog *dialog) {
        // The third calculation has the sign plus, so the dialog must open with that button
        // checked. Otherwise it is rejected and nothing is loaded.
        if (!qobject_cast<modalResultFormCalc *>(dialog) || !widget<QPushButton>(dialog, "radio_OperationPlus")->isChecked())
            return int(QDialog::Rejected);
        loaded = widget<QComboBox>(dialog, "boxObject")->currentText() + QLatin1Char('.')
                 + widget<QComboBox>(dialog, "boxField")->currentText();
        widget<QPlainTextEdit>(dialog, "editConditionByValue")->setPlainText(QStringLiteral("[Amount]>5"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnResCalcEdit->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(loaded, QStringLiteral("Orders.Client"));
    // This pointer is kept and used again after the next dialog, so the pane has to add to this
    // same field and not put another in its place.
    const omFormResResField::Ptr debt = report(f)->resultFieldById(2);
    QCOMPARE(debt->calcs.size(), 3);
    QCOMPARE(debt->calcs.at(2)->condition, QStringLiteral("[Amount]>5"));
    // The edited calculation stays selected in its row; the refill must not fall back to the
    // first.
    QCOMPARE(calcs->selectedItems().first()->row(), 2);
    QCOMPARE(calcs->item(2, 3)->text(), QStringLiteral("[Amount]>5"));

    // Editing needs a selected calculation. Adding needs only the result field, which is still
    // selected in the other table.
    calcs->clearSelection();
    QVERIFY(!f.pane->btnResCalcEdit->isEnabled());
    f.seam.expectDialog([&](QDialog *dialog) {
        if (!qobject_cast<modalResultFormCalc *>(dialog))
            return int(QDialog::Rejected);
        auto *objects = widget<QComboBox>(dialog, "boxObject");
        objects->setCurrentIndex(objects->findText(QStringLiteral("Orders")));
        widget<QPushButton>(dialog, "radio_OperationMinus")->click();
        // The date is typed as text and comes back unchanged from the stored structure below,
        // though Orders has no field of that name here.
        QTest::keyClicks(widget<QLineEdit>(dialog, "editDate"), QStringLiteral("[Day]"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnResCalcAdd->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(debt->calcs.size(), 4);
    QVERIFY(!debt->calcs.at(3)->plus);
    QCOMPARE(calcs->rowCount(), 4);
    // The new calculation goes to the end, so row 3 is selected after three existing rows.
    QCOMPARE(calcs->selectedItems().first()->row(), 3);
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    const omFormResResField::Ptr stored = static_cast<omFormRes *>(second->formById(8))->resultFieldById(2);
    QCOMPARE(stored->calcs.size(), 4);
    QCOMPARE(stored->calcs.at(2)->condition, QStringLiteral("[Amount]>5"));
    QCOMPARE(stored->calcs.at(3)->dateField, QStringLiteral("[Day]"));
}

void tst_SdiObjectsResults::deleteCalc()
{
    PaneFixture f;
    buildReport(f, 1);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    pickResultField(f, 0);
    QTableWidget *calcs = table(f, "tbl_FormResultFieldsCalc");
    // The middle calculation is the only one with a minus, which makes its removal easy to tell.
    calcs->selectRow(1);
    f.host.questionAnswer = false;
    f.pane->deleteFormResultCalc();
    QCOMPARE(report(f)->resultFieldById(2)->calcs.size(), 3);
    // The refusal left row 1 selected, so the second call asks about the same calculation and now
    // removes it.
    f.host.questionAnswer = true;
    f.pane->deleteFormResultCalc();
    QCOMPARE(f.host.messages, repeated(2, QStringLiteral("Delete calculation field?")));
    QCOMPARE(f.host.titles, repeated(2, QStringLiteral("Confirmation")));
    QCOMPARE(f.host.questionDefaults, QList<bool>({false, false}));
    const omFormResResField::Ptr debt = report(f)->resultFieldById(2);
    QCOMPARE(debt->calcs.size(), 2);
    // Two plus signs remain only if the minus in the middle was the one removed.
    QVERIFY(debt->calcs.at(0)->plus && debt->calcs.at(1)->plus);
    QCOMPARE(calcs->rowCount(), 2);
    // The deleted row's selection is not passed to its neighbour; the first calculation is
    // selected.
    QCOMPARE(calcs->selectedItems().first()->row(), 0);
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(static_cast<omFormRes *>(second->formById(8))->resultFieldById(2)->calcs.size(), 2);
}

void tst_SdiObjectsResults::menusOnlyOverAnItem()
{
    PaneFixture f;
    buildReport(f, 1);
    QVERIFY(f.open());
    f.pane->resize(900, 700);
    // The menus are judged by visibility and position, so the pane has to be on screen with a real
    // size.
    f.pane->show();
    QVERIFY(f.select(8));
    QTableWidget *fields = table(f, "tbl_FormResultFieldsRes");
    // Without a picked field the table of calculations would be empty and have no item to open its
    // menu over.
    pickResultField(f, 0);
    const QList<QPair<QTableWidget *, ContextMenu *>> cases{{fields, f.pane->menuResField},
                                                            {table(f, "tbl_FormResultFieldsCalc"), f.pane->menuResCalc}};
    for (const auto &entry : cases) {
        QTableWidget *widget = entry.first;
        ContextMenu *menu = entry.second;
        // Makes room for blank space under the rows. The events are processed so that the new
        // height takes effect before anything is measured.
        widget->setMinimumHeight(200);
        QApplication::processEvents();
        const int last = widget->rowCount() - 1;
        // Lies 4 pixels under the last row: with that row at 60 and 30 high, y is 94.
        const QPoint below(5, widget->rowViewportPosition(last) + widget->rowHeight(last) + 4);
        // The point has to be inside the visible area, or the next check would say nothing about
        // the blank space in the table.
        QVERIFY2(below.y() < widget->viewport()->height(), qPrintable(widget->objectName()));
        // The signal is emitted directly in place of a right click, with a point in the
        // coordinates of the viewport.
        emit widget->customContextMenuRequested(below);
        QVERIFY2(!menu->isVisible(), qPrintable(widget->objectName()));
        const QPoint over = widget->visualItemRect(widget->item(0, 0)).center();
        emit widget->customContextMenuRequested(over);
        QVERIFY2(menu->isVisible(), qPrintable(widget->objectName()));
        // The menu opens at the point itself, so the viewport's coordinates must be turned into
        // those of the screen.
        QCOMPARE(menu->pos(), widget->viewport()->mapToGlobal(over));
        // Closed by hand so that it isn't still open when the next table has its turn.
        menu->close();
    }
}

QTEST_MAIN(tst_SdiObjectsResults)
#include "tst_sdiobjectsresults.moc"
