// The dialogs of the two web-service operations, declension and company data,
// on the operation frame: their lists, checks, loading and saving, the masked
// credentials and the addresses they hand to the browser.
#include "core/enums.h"
#include "designer/operations/modalmacrocase.h"
#include "designer/operations/modalmacrodadatainn.h"
#include "model/fields/omfield.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "tests/designer/operations/macrodialogfixture.h"
#include "tests/support/gui/urlrecorder.h"
#include "widgets/multibox.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <memory>

namespace {

using F = MacroDialogFixture;

// Besides the fixture's project: Clients gets the composite Label (10) and
// the strings beta (11) and Alpha (12); Decl (33) is a declension on Clients
// and Firm (40) a company-data operation on Clients.
enum { Label = 10, Beta = 11, Alpha = 12, Firm = 40 };

// These ten names stand in the same order as the keys in resultKeys. companyFields fills boxes by
// name and compares the saved values by position, so a box added or moved here needs its key at
// the same place there.
const char *const resultBoxes[] = {"boxShortNameOPF", "boxFullNameOPF", "boxShortName",       "boxOPFShort",
                                   "boxKPP",          "boxOGRN",        "boxAddressShort",    "boxAddressPostcode",
                                   "boxPerson",       "boxPosition"};
// The tenth key, "r_pos", is what Save writes for "boxPosition", the tenth box, and "r_ad_pc" at
// position 7 belongs to "boxAddressPostcode".
const char *const resultKeys[] = {"r_sn", "r_fn", "r_short", "r_lfs", "r_kpp",
                                  "r_ogrn", "r_ad", "r_ad_pc", "r_per", "r_pos"};

// The constructor changes the project before open() is called, so the pane starts with the added
// fields and the Firm operation. decl() and firm() go through the pane, and the tests call open()
// before using either of them.
struct Fixture : F {
    // The fields are added in an order that differs from their sorted order, so a list in field
    // order (Label, beta, Alpha) cannot be mistaken for one sorted by name (Alpha before beta).
    Fixture()
    {
        omObject *clients = project.structure.objects.first();
        project.addField(clients, Enums::FT_Composite, Label, QStringLiteral("Label"));
        project.addField(clients, Enums::FT_String, Beta, QStringLiteral("beta"));
        project.addField(clients, Enums::FT_String, Alpha, QStringLiteral("Alpha"));
        // The cast is unchecked and holds only while Macro_CompanyData makes addOperation create
        // an omOperationDadataINN.
        auto *firm = static_cast<omOperationDadataINN *>(
            project.addOperation(Enums::Macro_CompanyData, Firm, QStringLiteral("Firm")));
        firm->objFormId = 1;
        firm->tabs = {1, 2};
        firm->sourceFieldId = 1;
        firm->apiKey = QStringLiteral("key-1");
        firm->secretKey = QStringLiteral("secret-1");
        // Fields 9 and 1 both carry the text "Name". Storing them in two different boxes shows
        // whether the dialog selects an entry by id or merely by its text.
        firm->shortNameOpf = 9;
        firm->fullNameOpf = 1;
        firm->person = Alpha;
        firm->notify = 2;
    }
    // The cast is unchecked as well, so id 33 has to stay a declension in the base fixture's
    // project.
    omOperationCase *decl() { return static_cast<omOperationCase *>(pane->macroById(33)); }
    omOperationDadataINN *firm() { return static_cast<omOperationDadataINN *>(pane->macroById(Firm)); }
    // Without arguments this opens a new operation, since the id is -1. With edit it opens the
    // stored one, and with copy a duplicate of it. The caller owns the dialog, and a test declares
    // it after its Fixture, so it is destroyed before the pane it works on.
    std::unique_ptr<modalMacroCase> declension(int macroId = -1, bool edit = false, bool copy = false,
                                               QLocale::Language lang = QLocale::AnyLanguage)
    {
        return dialog<modalMacroCase>(macroId, edit, copy, QStringList(), lang);
    }
    // The QSettings object is local, so its destructor flushes the value and the setting is in
    // place when this returns. A test can therefore set a value before the dialog is built or
    // between building and clicking, depending on which reading it checks.
    void setIni(const QString &key, const QString &value)
    {
        QSettings ini(host.iniPath(), QSettings::IniFormat);
        ini.setValue(key, value);
    }
};

// click() runs the connected slots before it returns, so a test can look at f.saves on the next
// line. On a disabled button it would do nothing.
void clickSave(QObject *dialog)
{
    F::widget<QToolButton>(dialog, "ctrl_Save")->click();
}

QLineEdit *line(QObject *dialog, const char *name)
{
    return F::widget<QLineEdit>(dialog, name);
}

// The two radio_Inform choices are push buttons too, so their checked state is read through this
// helper.
QPushButton *button(QObject *dialog, const char *name)
{
    return F::widget<QPushButton>(dialog, name);
}

// The row of the grid that holds the widget.
int gridRow(QObject *dialog, QWidget *widget)
{
    // The grid is looked up by name below the scroll area's contents. If it is not found, the
    // index below stays -1 and the helper reports -1 instead of using a null grid.
    auto *grid = F::widget<QWidget>(dialog, "scrollAreaWidgetContents")->findChild<QGridLayout *>(
        QStringLiteral("gridLayout"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // indexOf() knows just the widgets placed directly in this grid and gives -1 for others,
    // including those nested in an inner layout.
    const int index = grid ? grid->indexOf(widget) : -1;
    if (index < 0)
        return -1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // A widget outside column 1 also gives -1, so comparing the result with a row number checks
    // the column at the same time.
    return column == 1 ? row : -1;
}

// The link targets of a label's rich text.
QStringList links(const QLabel *label)
{
    // Parsing the text as HTML undoes the escaping: a target written as "?a&lt;b" comes back as
    // "?a<b", which is what a label would hand on when the link is clicked.
    QTextDocument document;
    document.setHtml(label->text());
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                found << it.fragment().charFormat().anchorHref();
    // One link can be split into several fragments when its formatting changes, and each fragment
    // repeats the target.
    found.removeDuplicates();
    return found;
}

// A path that is empty or cannot be opened gives an empty string, so a caller cannot tell it from
// an empty file.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs each _data slot before its namesake and then calls that test once per row. Every
// test builds its own Fixture, so no project, pane or setting made in one row reaches the next.
class tst_ModalMacroServices : public QObject
{
    Q_OBJECT

private slots:
    void declensionLanguages_data();
    void declensionLanguages();
    void declensionFields();
    void declensionSameField();
    void declensionLoadAndSave_data();
    void declensionLoadAndSave();
    void companyFields();
    void companyLoadAndSave_data();
    void companyLoadAndSave();
    void apiKeyPage_data();
    void apiKeyPage();
    void serviceSite_data();
    void serviceSite();
    void credentialsStayHidden_data();
    void credentialsStayHidden();
};

// The "shown" column is a row of the language box. Rows 0, 1 and 2 hold Russian, Ukrainian and
// Kazakh, and a language without a row of its own, such as English, falls back to row 0.
void tst_ModalMacroServices::declensionLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("shown");
    QTest::newRow("Russian") << int(QLocale::Russian) << 0;
    QTest::newRow("Ukrainian") << int(QLocale::Ukrainian) << 1;
    QTest::newRow("Kazakh") << int(QLocale::Kazakh) << 2;
    QTest::newRow("English") << int(QLocale::English) << 0;
    QTest::newRow("any") << int(QLocale::AnyLanguage) << 0;
}

// A new operation: the language of the chooser, fixed; the four cases from
// the genitive; the one run mode; saved with what it shows.
void tst_ModalMacroServices::declensionLanguages()
{
    // Languages travel through the data table as int, which needs no metatype registration, and
    // are turned back into QLocale::Language for the dialog.
    QFETCH(int, language);
    QFETCH(int, shown);
    Fixture f;
    QVERIFY(f.open());
    auto d = f.declension(-1, false, false, QLocale::Language(language));
    QComboBox *languages = F::box(d.get(), "boxLanguage");
    QVERIFY(!languages->isEnabled());
    QVERIFY(!F::widget<QLabel>(d.get(), "labelLang")->isEnabled());
    // The ids are spelled out as numbers because the chosen one is written to the saved operation.
    // A change in the numbering would give stored operations another language, and this line would
    // catch it.
    QCOMPARE(F::ids(languages), QList<int>({96, 129, 63}));
    QCOMPARE(F::texts(languages), QStringList({Enums::languageName(QLocale::Russian),
                                               Enums::languageName(QLocale::Ukrainian),
                                               Enums::languageName(QLocale::Kazakh)}));
    for (int row = 0; row < languages->count(); ++row)
        QVERIFY(!languages->itemIcon(row).isNull());
    QCOMPARE(languages->currentIndex(), shown);
    QComboBox *cases = F::box(d.get(), "boxCase");
    QCOMPARE(F::texts(cases), QStringList({"Genitive", "Dative", "Accusative", "Instrumental"}));
    QCOMPARE(F::ids(cases), QList<int>({2, 3, 4, 5}));
    QCOMPARE(cases->currentIndex(), 0);
    QCOMPARE(F::ids(F::box(d.get(), "boxExecution")), QList<int>({1}));
    QCOMPARE(gridRow(d.get(), d->tabsBox), 4);
    QVERIFY(button(d.get(), "radio_InformWhenError")->isChecked());

    line(d.get(), "editName")->setText(QStringLiteral("Decline"));
    QVERIFY(F::choose(d.get(), "boxObjForm", 1));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    // For the Ukrainian row "shown" is 1, so the saved value has to be 129.
    QCOMPARE(json.value("lang").toInt(), F::ids(languages).at(shown));
    QCOMPARE(json.value("case").toInt(), 2);
    QCOMPARE(json.value("notif").toInt(), 1);
    // The id -1 means that no field is chosen. A new operation can be saved with both fields left
    // that way.
    QCOMPARE(json.value("sfid").toInt(), -1);
    QCOMPARE(json.value("rfid").toInt(), -1);
    // The default of 1 lets a missing "et" pass as well as a written 1, so this check rejects just
    // a different run mode.
    QCOMPARE(json.value("et").toInt(1), 1);
}

// Results are strings, sources strings and composites, both in field order;
// another object or form empties both and checks every tab.
void tst_ModalMacroServices::declensionFields()
{
    Fixture f;
    QVERIFY(f.open());
    // The stored operation is changed before the dialog is built, because the dialog takes its
    // initial state from it.
    f.decl()->tabs = {1};
    f.decl()->sourceFieldId = Label;
    f.decl()->resultFieldId = Beta;
    auto d = f.declension(33, true);
    QComboBox *source = F::box(d.get(), "boxField");
    QComboBox *result = F::box(d.get(), "boxFieldResult");
    // Fields 1 and 9 share the text "Name", so the texts alone do not tell them apart and the ids
    // are compared as well. Label, a composite, appears here and is absent from the result list.
    QCOMPARE(F::texts(source), QStringList({"", "Name", "Name", "Label", "beta", "Alpha"}));
    QCOMPARE(F::ids(source), QList<int>({-1, 1, 9, Label, Beta, Alpha}));
    QCOMPARE(F::ids(result), QList<int>({-1, 1, 9, Beta, Alpha}));
    QCOMPARE(source->currentData().toInt(), int(Label));
    QCOMPARE(result->currentData().toInt(), int(Beta));
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0}));

    // The link form of the same object starts over.
    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    QCOMPARE(source->currentIndex(), 0);
    QCOMPARE(result->currentIndex(), 0);
    // One tab was checked on loading and two are now, so the earlier selection is not carried over
    // to the new form.
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0, 1}));
    // An object without strings offers the empty entries only.
    QVERIFY(F::choose(d.get(), "boxObjForm", 4));
    QCOMPARE(F::texts(source), QStringList({""}));
    QCOMPARE(F::texts(result), QStringList({""}));
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0}));
    // Both boxes hold -1 at this point and Save still goes through. Two empty entries do not count
    // as the same field chosen twice, unlike the case in declensionSameField.
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value("sfid").toInt(), -1);
    QCOMPARE(f.saves.first().json.value("rfid").toInt(), -1);
}

// One field cannot be both source and result. Choosing it a second time marks just the box changed
// last, while Save marks both, sends nothing and leaves the dialog open.
void tst_ModalMacroServices::declensionSameField()
{
    Fixture f;
    QVERIFY(f.open());
    auto d = f.declension(33, true);
    QComboBox *source = F::box(d.get(), "boxField");
    QComboBox *result = F::box(d.get(), "boxFieldResult");
    // The order matters: the source is chosen first, so the mark appears on the result box. The
    // copy below chooses in the opposite order and gets its mark on the source box.
    QVERIFY(F::choose(d.get(), "boxField", 1));
    QVERIFY(F::choose(d.get(), "boxFieldResult", 1));
    QVERIFY(F::marked(result));
    QVERIFY(!F::marked(source));
    // The counter is noted before the first refused Save and compared after each of the two, since
    // a refused attempt must not use up an id.
    const int next = f.pane->nextMacroId;
    clickSave(d.get());
    QVERIFY(F::marked(source) && F::marked(result));
    QVERIFY(f.saves.isEmpty());
    // A result of 0 is QDialog::Rejected, also the value before a dialog finishes, so this shows
    // that Save did not accept it.
    QCOMPARE(d->result(), 0);
    QCOMPARE(f.pane->nextMacroId, next);
    // A copy refused so takes no id either.
    auto copy = f.declension(33, false, true);
    QVERIFY(F::choose(copy.get(), "boxFieldResult", 9));
    QVERIFY(F::choose(copy.get(), "boxField", 9));
    QVERIFY(F::marked(F::box(copy.get(), "boxField")));
    QVERIFY(!F::marked(F::box(copy.get(), "boxFieldResult")));
    clickSave(copy.get());
    QVERIFY(f.saves.isEmpty());
    QCOMPARE(f.pane->nextMacroId, next);

    // The empty source clears both marks; then Save goes through.
    QVERIFY(F::choose(d.get(), "boxField", -1));
    QVERIFY(!F::marked(source) && !F::marked(result));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().json.value("sfid").toInt(), -1);
    // Clearing the source leaves the result choice alone, so field 1 is still saved.
    QCOMPARE(f.saves.first().json.value("rfid").toInt(), 1);
}

// The "shown" and "saved" columns are separate because the dialog may display a fallback without
// writing it back. Language 51 is shown as row 0, yet 51 is what Save writes.
void tst_ModalMacroServices::declensionLoadAndSave_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("runMode");
    QTest::addColumn<int>("notify");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("shownLanguage");
    QTest::addColumn<int>("savedNotify");
    QTest::addColumn<QString>("savedToken");
    QTest::newRow("as stored") << 129 << 1 << 2 << "tok" << 1 << 2 << "tok";
    // The box cannot show it, and Save keeps it.
    QTest::newRow("language not offered") << 51 << 1 << 1 << "tok" << 0 << 1 << "tok";
    // The box offers run mode 1 alone, but a stored 3 survives Save here. The company dialog
    // behaves differently and writes 1.
    QTest::newRow("run mode kept") << 63 << 3 << 1 << "tok" << 2 << 1 << "tok";
    // A value of 3 checks the "when error" button, and Save then writes 1, the value of that
    // button.
    QTest::newRow("notify out of range") << 96 << 1 << 3 << "tok" << 0 << 1 << "tok";
    // Trimming takes the outer blanks and the tab, and the blank between "t" and "k" stays.
    QTest::newRow("token trimmed") << 96 << 1 << 1 << "  t k \t" << 0 << 1 << "t k";
    QTest::newRow("no token") << 96 << 1 << 1 << "" << 0 << 1 << "";
}

// Opened and saved unchanged, the operation is what was stored, but for the
// trimmed token and "notif" outside 1 and 2.
void tst_ModalMacroServices::declensionLoadAndSave()
{
    QFETCH(int, language);
    QFETCH(int, runMode);
    QFETCH(int, notify);
    QFETCH(QString, token);
    QFETCH(int, shownLanguage);
    QFETCH(int, savedNotify);
    QFETCH(QString, savedToken);
    Fixture f;
    QVERIFY(f.open());
    omOperationCase *stored = f.decl();
    stored->declensionLanguage = language;
    stored->runMode = runMode;
    stored->notify = notify;
    stored->token = token;
    stored->sourceFieldId = Label;
    stored->resultFieldId = 9;
    stored->grammaticalCase = 4;
    stored->tabs = {2};
    auto d = f.declension(33, true);
    QCOMPARE(F::box(d.get(), "boxLanguage")->currentIndex(), shownLanguage);
    QCOMPARE(F::box(d.get(), "boxExecution")->currentData().toInt(), 1);
    QCOMPARE(F::box(d.get(), "boxCase")->currentData().toInt(), 4);
    // The token is shown exactly as stored, so trimming belongs to Save and not to loading.
    QCOMPARE(line(d.get(), "editToken")->text(), token);
    QCOMPARE(button(d.get(), "radio_InformAlways")->isChecked(), notify == 2);
    QCOMPARE(button(d.get(), "radio_InformWhenError")->isChecked(), notify != 2);
    // The snapshot is taken before the click, so the expectation does not depend on whether Save
    // touches the stored operation. Just the two values that may differ are then replaced.
    QJsonObject expected = stored->toJson();
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    expected.insert(QStringLiteral("notif"), savedNotify);
    // An empty token is expected as an absent "tk" key, not as an empty string, and comparing
    // whole objects would fail on that difference.
    if (savedToken.isEmpty())
        expected.remove(QStringLiteral("tk"));
    else
        expected.insert(QStringLiteral("tk"), savedToken);
    QCOMPARE(f.saves.first().json, expected);
    QCOMPARE(f.saves.first().json.value("lang").toInt(), language);
}

// Ten result boxes of strings sorted by full name, one entry per field; the
// number from strings and composites in field order.
void tst_ModalMacroServices::companyFields()
{
    Fixture f;
    QVERIFY(f.open());
    auto d = f.dialog<modalMacroDadataINN>(Firm, true);
    QCOMPARE(F::ids(F::box(d.get(), "boxExecution")), QList<int>({1}));
    QCOMPARE(gridRow(d.get(), d->tabsBox), 3);
    QComboBox *source = F::box(d.get(), "boxField");
    QCOMPARE(F::texts(source), QStringList({"", "Name", "Name", "Label", "beta", "Alpha"}));
    QCOMPARE(F::ids(source), QList<int>({-1, 1, 9, Label, Beta, Alpha}));
    for (const char *name : resultBoxes) {
        QComboBox *box = F::box(d.get(), name);
        QVERIFY2(box, name);
        // The sort is case-sensitive, which puts "beta" after "Name". The two equal names follow
        // each other as 1 and then 9.
        QCOMPARE(F::texts(box), QStringList({"", "Alpha", "Name", "Name", "beta"}));
        QCOMPARE(F::ids(box), QList<int>({-1, Alpha, 1, 9, Beta}));
    }
    // Each of the two "Name" loads as itself.
    QCOMPARE(F::box(d.get(), "boxShortNameOPF")->currentIndex(), 3);
    // In the sorted list -1, 12, 1, 9, 11, field 9 is at index 3 and field 1 at index 2.
    QCOMPARE(F::box(d.get(), "boxFullNameOPF")->currentIndex(), 2);
    QCOMPARE(F::box(d.get(), "boxPerson")->currentData().toInt(), int(Alpha));
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0, 1}));

    // Another form of the same object resets all eleven and checks every tab.
    QVERIFY(F::choose(d.get(), "boxObjForm", 20));
    QCOMPARE(source->currentIndex(), 0);
    for (const char *name : resultBoxes)
        QCOMPARE(F::box(d.get(), name)->currentIndex(), 0);
    QCOMPARE(d->tabsBox->checkedRows(), QList<int>({0, 1}));
    // The source may be a result too, in as many boxes as wanted.
    QVERIFY(F::choose(d.get(), "boxField", 9));
    for (const char *name : {"boxShortNameOPF", "boxPosition"})
        QVERIFY(F::choose(d.get(), name, 9));
    QVERIFY(F::choose(d.get(), "boxAddressPostcode", 1));
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().json;
    QCOMPARE(json.value("sfid").toInt(), 9);
    QList<int> saved;
    for (const char *key : resultKeys)
        saved << json.value(QLatin1String(key)).toInt(-1);
    // Positions follow resultKeys: 9 in the first and last, 1 at position 7 for the postcode. The
    // others are -1, whether Save writes that value or leaves the key out, because toInt(-1)
    // treats both alike. The person loaded as Alpha is also -1, so the reset reaches the saved
    // data.
    QCOMPARE(saved, QList<int>({9, -1, -1, -1, -1, -1, -1, 1, -1, 9}));
    QCOMPARE(json.value("ofid").toInt(), 20);
}

// Run mode 3 has no saved column of its own, since the test expects 1 for every row. A secret key
// of two blanks is trimmed to nothing.
void tst_ModalMacroServices::companyLoadAndSave_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<int>("notify");
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("secretKey");
    QTest::addColumn<int>("savedNotify");
    QTest::addColumn<QString>("savedApiKey");
    QTest::addColumn<QString>("savedSecretKey");
    QTest::newRow("as stored") << 1 << 2 << "key-1" << "secret-1" << 2 << "key-1" << "secret-1";
    QTest::newRow("run mode 3") << 3 << 1 << "key-1" << "secret-1" << 1 << "key-1" << "secret-1";
    QTest::newRow("notify out of range") << 1 << 3 << "key-1" << "secret-1" << 1 << "key-1" << "secret-1";
    QTest::newRow("keys trimmed") << 1 << 1 << " k 1 " << "\ts\n" << 1 << "k 1" << "s";
    QTest::newRow("no keys") << 1 << 1 << "" << "  " << 1 << "" << "";
}

// Opened and saved unchanged: what was stored, but for trimmed keys, run
// mode 1 and "notif" outside 1 and 2.
void tst_ModalMacroServices::companyLoadAndSave()
{
    QFETCH(int, runMode);
    QFETCH(int, notify);
    QFETCH(QString, apiKey);
    QFETCH(QString, secretKey);
    QFETCH(int, savedNotify);
    QFETCH(QString, savedApiKey);
    QFETCH(QString, savedSecretKey);
    Fixture f;
    QVERIFY(f.open());
    omOperationDadataINN *stored = f.firm();
    stored->runMode = runMode;
    stored->notify = notify;
    stored->apiKey = apiKey;
    stored->secretKey = secretKey;
    auto d = f.dialog<modalMacroDadataINN>(Firm, true);
    // Both keys are shown untrimmed, just as the declension token is.
    QCOMPARE(line(d.get(), "editApiKey")->text(), apiKey);
    QCOMPARE(line(d.get(), "editSecretKey")->text(), secretKey);
    QCOMPARE(button(d.get(), "radio_InformAlways")->isChecked(), notify == 2);
    QJsonObject expected = stored->toJson();
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    // The expected values are put into the stored operation and serialised by its own toJson(), so
    // the model decides how empty keys are written. This has to follow the click, or it would
    // alter what the test is meant to compare with.
    stored->runMode = 1;
    stored->notify = savedNotify;
    stored->apiKey = savedApiKey;
    stored->secretKey = savedSecretKey;
    expected = stored->toJson();
    QCOMPARE(f.saves.first().json, expected);
    QCOMPARE(f.saves.first().json.value("et").toInt(), 1);
}

void tst_ModalMacroServices::apiKeyPage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web page") << "https://example.invalid/key" << "https://example.invalid/key";
    QTest::newRow("blanks around") << "  http://example.invalid/k?a=1 " << "http://example.invalid/k?a=1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a file") << "file:///etc/passwd" << "";
    QTest::newRow("no host") << "https:///key" << "";
    QTest::newRow("another scheme") << "smb://example.invalid/key" << "";
}

// The key page is a program setting read at the click; only a web address
// reaches the browser.
void tst_ModalMacroServices::apiKeyPage()
{
    QFETCH(QString, setting);
    QFETCH(QString, opened);
    Fixture f;
    QVERIFY(f.open());
    // The recorder exists before the click so that it can receive the address.
    UrlRecorder recorder;
    auto d = f.dialog<modalMacroDadataINN>();
    QPushButton *key = button(d.get(), "btnApiKey");
    QVERIFY(key->text().isEmpty());
    QVERIFY(!key->icon().isNull());
    // The setting is written after the dialog is built. Moved above it, the test would also pass
    // for a dialog that read the address once at construction.
    f.setIni(QStringLiteral("CompanyDataKeyPage"), setting);
    key->click();
    QCOMPARE(recorder.urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(recorder.urls.first().toString(), opened);
    QVERIFY(f.saves.isEmpty());
}

// Each of the four sites is tried with both dialogs. The "opens" column covers following the link
// alone: a file address still appears in the note.
void tst_ModalMacroServices::serviceSite_data()
{
    QTest::addColumn<bool>("company");
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("opens");
    for (bool company : {false, true}) {
        const char *type = company ? "company data, " : "declension, ";
        QTest::newRow(qPrintable(type + QStringLiteral("plain"))) << company << "https://example.invalid/" << true;
        QTest::newRow(qPrintable(type + QStringLiteral("markup"))) << company << "https://example.invalid/?a<b" << true;
        QTest::newRow(qPrintable(type + QStringLiteral("a file"))) << company << "file:///etc/passwd" << false;
        QTest::newRow(qPrintable(type + QStringLiteral("none"))) << company << "" << false;
    }
}

// The site stands escaped in the note; its link reaches the browser only as
// a web address.
void tst_ModalMacroServices::serviceSite()
{
    QFETCH(bool, company);
    QFETCH(QString, site);
    QFETCH(bool, opens);
    Fixture f;
    QVERIFY(f.open());
    // Both sites are written before the dialog is built, because the note is compared without any
    // further action on the dialog.
    f.setIni(company ? QStringLiteral("CompanyDataSite") : QStringLiteral("DeclensionSite"), site);
    // The other service's site is not shown.
    f.setIni(company ? QStringLiteral("DeclensionSite") : QStringLiteral("CompanyDataSite"),
             QStringLiteral("https://other.invalid/"));
    UrlRecorder recorder;
    std::unique_ptr<modalMacroFrame> d;
    if (company)
        d = f.dialog<modalMacroDadataINN>();
    else
        d = f.declension();
    auto *note = F::widget<QLabel>(d.get(), "labelWebServiceInfo");
    // With this property off, QLabel emits linkActivated instead of opening the address itself,
    // which gives the dialog the chance to check it.
    QVERIFY(!note->openExternalLinks());
    if (site.isEmpty()) {
        QVERIFY(note->text().isEmpty());
        return;
    }
    // arg() replaces both %1 at once, so the target and the visible text carry the same escaped
    // string. "?a<b" stands in the note as "?a&lt;b".
    QCOMPARE(note->text(), QStringLiteral("Web service <a href=\"%1\">%1</a> used").arg(site.toHtmlEscaped()));
    if (site.contains(QLatin1Char('<'))) {
        QVERIFY(note->text().contains(QStringLiteral("&lt;")));
        QVERIFY(!note->text().contains(QStringLiteral("<b")));
    }
    const QStringList targets = links(note);
    QCOMPARE(targets, QStringList({site}));
    // Emitting the signal stands for a click on the link, without having to find its position in
    // the label.
    emit note->linkActivated(targets.first());
    QCOMPARE(recorder.urls.size(), opens ? 1 : 0);
    if (opens) {
        // The part before the first colon is the scheme, "https" here. Scheme and host are
        // compared rather than the whole address because QUrl may write the "<" in the query as
        // %3C.
        QCOMPARE(recorder.urls.first().scheme(), site.section(QLatin1Char(':'), 0, 0));
        QCOMPARE(recorder.urls.first().host(), QStringLiteral("example.invalid"));
    }
}

void tst_ModalMacroServices::credentialsStayHidden_data()
{
    QTest::addColumn<bool>("company");
    QTest::newRow("declension") << false;
    QTest::newRow("company data") << true;
}

// Masked while typed; after the pane has saved the operation neither a log
// nor a tooltip of the dialog or the pane shows them.
void tst_ModalMacroServices::credentialsStayHidden()
{
    QFETCH(bool, company);
    Fixture f;
    // Both logs are switched on before open(), so they also cover what happens while the pane is
    // opened.
    f.host.logOn = true;
    f.adminLogOn();
    QVERIFY(f.open());
    // The first text is for the declension token, the other two for the API key and the secret
    // key, in the order of the edits list.
    const QStringList secrets{QStringLiteral("tok-9q1"), QStringLiteral("api-8w2"), QStringLiteral("sec-7e3")};
    std::unique_ptr<modalMacroFrame> d;
    QList<QLineEdit *> edits;
    if (company) {
        d = f.dialog<modalMacroDadataINN>(Firm, true);
        edits = {line(d.get(), "editApiKey"), line(d.get(), "editSecretKey")};
    } else {
        d = f.declension(33, true);
        edits = {line(d.get(), "editToken")};
    }
    // This connection makes the pane store the operation, so its own logging and tooltips come
    // into play. It has to be made before the click on Save.
    QObject::connect(d.get(), &modalMacroFrame::SaveMacro, f.pane.get(), &sdiObjects::saveMacro);
    for (int i = 0; i < edits.size(); ++i) {
        QCOMPARE(edits.at(i)->echoMode(), QLineEdit::Password);
        // Firm loads with keys already filled in. Without clearing, the typed text would be added
        // to them and the saved value would not match.
        edits.at(i)->clear();
        QTest::keyClicks(edits.at(i), secrets.at(company ? i + 1 : 0));
    }
    clickSave(d.get());
    QCOMPARE(f.saves.size(), 1);
    const QString key = company ? QStringLiteral("apik") : QStringLiteral("tk");
    QCOMPARE(f.saves.first().json.value(key).toString(), secrets.at(company ? 1 : 0));

    // Reading the operation back shows that the credentials really were stored. Otherwise their
    // absence from the logs could simply mean that nothing had been saved.
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(second->macroById(company ? Firm : 33)->toJson().value(key).toString(), secrets.at(company ? 1 : 0));
    // logger::instance() may be null, in which case the path is empty and fileText() adds nothing.
    QString shown = fileText(logger::instance() ? logger::instance()->logPath : QString()) + f.adminLog();
    QList<QWidget *> widgets = d->findChildren<QWidget *>() + f.pane->findChildren<QWidget *>();
    // findChildren() does not return the object it is called on, so the dialog and the pane are
    // added by hand.
    widgets << d.get() << f.pane.get();
    for (const QWidget *widget : qAsConst(widgets))
        shown += widget->toolTip();
    // List items are not widgets, so the loop above misses their tooltips and they are collected
    // row by row.
    for (const QListWidget *list : f.pane->findChildren<QListWidget *>())
        for (int row = 0; row < list->count(); ++row)
            shown += list->item(row)->toolTip();
    // All three texts are searched for in both rows, although each row types just its own.
    for (const QString &secret : secrets)
        QVERIFY2(!shown.contains(secret), qPrintable(secret));
}

// QTEST_MAIN supplies main() and the QApplication that widgets need. The class with Q_OBJECT is
// defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_ModalMacroServices)
#include "tst_modalmacroservices.moc"
