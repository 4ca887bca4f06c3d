/*
 * Drives the settings dialog through its widgets and compares three results: the ini file, the
 * Settings object in memory and the look calls recorded by the host. A case builds an Options,
 * which writes the ini and loads it, then opens the dialog, changes fields and clicks Save or
 * Cancel. Answers to file choosers and nested dialogs are queued in the ScriptedInteraction before
 * the click that needs them. The date format, translator and application proxy outlive a case, so
 * init() resets them each time. The last cases compare the font named in the dialog with the font
 * Qt really draws.
 */
#include "projects/modaloptions.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "formula/usefulfunctions.h"
#include "runtime/controls/ctrlcolor.h"
#include "tests/support/filecontents.h"
#include "tests/support/gui/dialogfixture.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/gui/secondfoundry.h"
#include "tests/support/markedtranslator.h"
#include "ui_modaloptions.h"
#include "widgets/multibox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QNetworkProxy>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The values every case starts from: a stored background "old.png" in "wp".
QVariantMap baseValues()
{
    // Tests rely on these exact values: a changed entry also changes expectations elsewhere, such
    // as lookRefreshed, which names old.png, and noMapChecked, which expects the two services
    // behind "5;1" to be checked.
    return {{"Lg", "en"},       {"FF", "Segoe UI Semilight"}, {"FS", 10}, {"Color", "#b0c4de"},
            {"Bg", "old.png"},  {"Blur", 0},                  {"Density", 1}, {"IStyle", 3},
            {"MT", "5;1"},      {"Se", ";"},                  {"ProxyType", 2}, {"TemplateDlg", false},
            {"PrinterDlg", false}};
}

void writePicture(const QString &path, const QSize &size, Qt::GlobalColor color = Qt::darkGreen)
{
    // QImage::save() does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // QVERIFY returns from this helper only. The running test is marked as failed, but its body
    // goes on after the call.
    QVERIFY(image.save(path));
}

// The program folder with its ini, the recording host and the dialog over
// the main settings loaded from that ini.
struct Options {
    // Order matters here: the ini is written first, then the stored background is put in place,
    // then the settings are loaded, so that a dialog opened later meets a complete program folder.
    explicit Options(const QVariantMap &stored = baseValues())
    {
        ini = fixture.host.iniPath();
        {
            // The inner block destroys this QSettings before settings.load() runs. Its destructor
            // writes the pending values to disk, and without that the load could meet a file that
            // is not there yet.
            QSettings file(ini, QSettings::IniFormat);
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                file.setValue(it.key(), it.value());
        }
        writePicture(programPath(QStringLiteral("wp/old.png")), QSize(40, 30));
        settings.load(ini);
    }
    // Shows the dialog without a nested event loop, so the test goes on at once. The returned
    // pointer dangles once the dialog is deleted, while the QPointer member turns null; a second
    // call makes the member follow the new dialog.
    modalOptions *open()
    {
        dialog = new modalOptions(&fixture.host, &settings);
        dialog->show();
        return dialog;
    }
    // Reads the ini anew, independent of the Settings object in memory. A missing key and an empty
    // value both come back as an empty string, so tests that must tell them apart ask contains()
    // as well.
    QString stored(const QString &key) const
    {
        QSettings file(ini, QSettings::IniFormat);
        return file.value(key).toString();
    }
    // Clicks the real button, so checks that refuse a save run as they do for a user. The dialog
    // may therefore still be open afterwards.
    void save() { dialog->ui->ctrl_Save->click(); }
    // Runs the deferred deletions; true when the dialog is gone.
    bool gone() const { return DialogFixture::deleted(QPointer<QDialog>(dialog.data())); }

    // Declared first and so built first and destroyed last: the constructor body takes the ini
    // path from its host, and the dialog is handed a pointer to that host.
    DialogFixture fixture;
    ScriptedInteraction interaction;
    Settings settings;
    QString ini;
    QPointer<modalOptions> dialog;
};

// Answers the font list by choosing a family and saving.
int pickFont(QDialog *list, const QString &family)
{
    // The callers pass this as the answer to the nested font dialog. The family must match an
    // entry's whole text, so a name listed with its foundry has to be given with the foundry.
    auto *items = list->findChild<QListWidget *>("listWidget");
    const QList<QListWidgetItem *> found = items->findItems(family, Qt::MatchExactly);
    // Without the family nothing is picked and the list counts as rejected; the caller's check of
    // the font name then fails.
    if (found.isEmpty())
        return int(QDialog::Rejected);
    // Drops the preselected family first, so the picked one is the single selection whatever
    // selection mode the list uses.
    items->clearSelection();
    found.first()->setSelected(true);
    list->findChild<QToolButton *>("ctrl_Save")->click();
    return int(QDialog::Accepted);
}

// The host calls expected, in this order, when font, size, colour or density changes. The last
// entry names old.png, so the list fits only cases that keep the stored background.
const QStringList lookRefreshed = {"applyIconStyle", "applySizes", "SetBg old.png"};

} // namespace

// The two helpers are created once and shared by the cases, while each Options belongs to one
// case. A case must therefore not count on what an earlier one left in them.
class tst_modalOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        functions = std::make_unique<usefulFunctions>();
        translator = std::make_unique<MarkedTranslator>();
    }
    // Undoes what earlier cases leave behind: textsTranslated switches to marked texts,
    // dateFormatAtOnce leaves yyyy.MM.dd in force even after Cancel, and proxy sets a proxy for
    // the whole application.
    void init()
    {
        translator->useEnglish();
        functions->setDateFormat(QStringLiteral("dd.MM.yyyy"));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    void formTabOrder();
    void textsTranslated();
    void cancelLeavesTheFileAsItWas();
    void saveWithoutChange_data();
    void saveWithoutChange();
    void singleChange_data();
    void singleChange();
    void languageBoxAndNewsCache();
    void languageChoiceCancelled();
    void dateFormatAtOnce();
    void unofferedDateFormatStays();
    void noMapChecked();
    void separatorField_data();
    void separatorField();
    void storedSeparatorSavesUnchanged_data();
    void storedSeparatorSavesUnchanged();
    void proxy_data();
    void proxy();
    void adminLogStored();
    void logFileChooserAsksNothing();
    void backgroundStored_data();
    void backgroundStored();
    void backgroundFromWpNotCopied();
    void clearedBackground();
    void failedCopyKeepsOlderFile();
    void unwritableIni();
    void enterAndReturnSave_data();
    void enterAndReturnSave();
    void fontList_data();
    void fontList();
    void fontNamedIsFontDrawn();
    void familyOfTwoFoundriesKept();
    void savedFontIsTheFontNamed_data();
    void savedFontIsTheFontNamed();

private:
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<MarkedTranslator> translator;
};

// The focus chain is a ring through the widgets of the window, including those on tabs not in
// front, so the walk starts at spinBlur and ends when it comes back there. Radio buttons, combo
// boxes and buttons are not in the expected list, so giving one of them tab focus fails the test.
void tst_modalOptions::formTabOrder()
{
    Options options;
    modalOptions *dialog = options.open();
    const QStringList expected = {"spinBlur",      "boxFontSize",   "spinDensity",    "editSeparator",
                                  "editProxyHost", "spinProxyPort", "editProxyLogin", "editProxyPass"};
    // The form's own widgets that Tab reaches, in the order Tab reaches them;
    // the inner editors of spin boxes and the colour and map controls aside.
    QStringList reached;
    QWidget *widget = dialog->ui->spinBlur;
    do {
        const QString name = widget->objectName();
        // Skips widgets without tab focus, unnamed ones, Qt's own parts whose names start with
        // qt_, the insides of the two custom controls, and children of a tab bar such as its
        // scroll buttons. What is left is compared by object name, so renaming a field in the form
        // breaks this test.
        if ((widget->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
            && !dialog->colorEdit->isAncestorOf(widget) && !dialog->mapsBox->isAncestorOf(widget)
            && widget != dialog->colorEdit && widget != dialog->mapsBox && !qobject_cast<QTabBar *>(widget->parentWidget())
            && !reached.contains(name))
            reached << name;
        widget = widget->nextInFocusChain();
    } while (widget != dialog->ui->spinBlur);
    QCOMPARE(reached, expected);
    // The sliders stay hidden and follow their spin boxes.
    QVERIFY(dialog->ui->sliderFontSize->isHidden() && dialog->ui->sliderDensity->isHidden());
    dialog->ui->spinDensity->setValue(6);
    QCOMPARE(dialog->ui->sliderDensity->value(), 6);
    dialog->ui->boxFontSize->setValue(13);
    QCOMPARE(dialog->ui->sliderFontSize->value(), 13);
}

void tst_modalOptions::textsTranslated()
{
    // Must come before the dialog is built, as the test sends no language change to a dialog
    // already open.
    translator->useMarked();
    Options options;
    modalOptions *dialog = options.open();
    Ui::modalOptions &ui = *dialog->ui;
    QCOMPARE(dialog->windowTitle(), MarkedTranslator::marked("Settings"));
    QCOMPARE(ui.labelLang->text(), MarkedTranslator::marked("Language"));
    QCOMPARE(ui.tabWidget->tabText(1), MarkedTranslator::marked("AdditionalP"));
    QCOMPARE(ui.radio_IconStyleUnder->text(), MarkedTranslator::marked("text under icon"));
    QCOMPARE(ui.ctrl_Save->text(), MarkedTranslator::marked("Save"));
    QCOMPARE(ui.radio_AdminLogNo->text(), MarkedTranslator::marked("no"));
    QCOMPARE(ui.boxProxyType->itemText(0), MarkedTranslator::marked("no"));
    // The protocol name is expected without the mark, while "no" in the same box carries it.
    QCOMPARE(ui.boxProxyType->itemText(1), QStringLiteral("HTTP"));
}

// The colour is stored as "red" on purpose: a save would rewrite it as "#ff0000", as
// saveWithoutChange shows. Even a save that dropped the two edits would thus change the bytes
// compared here.
void tst_modalOptions::cancelLeavesTheFileAsItWas()
{
    QVariantMap values = baseValues();
    values.insert("Color", "red");
    Options options(values);
    const QByteArray before = fileContents(options.ini);
    modalOptions *dialog = options.open();
    dialog->ui->boxFontSize->setValue(15);
    dialog->ui->radio_IconStyleBeside->click();
    dialog->ui->ctrl_Cancel->click();
    QVERIFY(options.gone());
    QCOMPARE(fileContents(options.ini), before);
    QCOMPARE(options.settings.color, QStringLiteral("red"));
    QCOMPARE(int(options.settings.fontSize), 10);
    // Neither the size nor the button style may reach the running program before Save, so the host
    // must have recorded no look call.
    QVERIFY(options.fixture.host.lookCalls.isEmpty());
}

// The look is refreshed when the saved text of the colour differs from the stored one, even if the
// colour is the same: "#B0C4DE" becomes "#b0c4de" and gives all three calls, while "#b0c4de" stays
// as it is and gives none.
void tst_modalOptions::saveWithoutChange_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("hexadecimal") << "#b0c4de" << "#b0c4de" << QStringList();
    QTest::newRow("colour name") << "red" << "#ff0000" << lookRefreshed;
    QTest::newRow("upper-case digits") << "#B0C4DE" << "#b0c4de" << lookRefreshed;
}

void tst_modalOptions::saveWithoutChange()
{
    QFETCH(QString, color);
    QFETCH(QString, written);
    QFETCH(QStringList, calls);
    QVariantMap values = baseValues();
    values.insert("Color", color);
    Options options(values);
    options.open();
    options.save();
    QVERIFY(options.gone());
    QCOMPARE(options.stored("Color"), written);
    // Rewritten: keys the file lacked are there now.
    QCOMPARE(options.stored("logUser"), QString());
    QVERIFY(QSettings(options.ini, QSettings::IniFormat).contains("logUser"));
    QCOMPARE(options.stored("Bg"), QStringLiteral("old.png"));
    QCOMPARE(options.fixture.host.lookCalls, calls);
    // The object in memory must hold the normalized text too, not only the file.
    QCOMPARE(options.settings.color, written);
}

// Each row names one change, the ini key it must alter, the text expected there and the look calls
// it may cause. An empty call list means that saving this value must not redraw anything.
void tst_modalOptions::singleChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("calls");
    // Takes the first Latin family other than the stored one, so the pick is a real change. If the
    // system has none the string stays empty, and singleChange stops at its own check.
    QString family;
    for (const QString &name : QFontDatabase().families(QFontDatabase::Latin))
        if (name != QLatin1String("Segoe UI Semilight") && family.isEmpty())
            family = name;
    QTest::newRow("maps") << "maps" << "MT" << "2" << QStringList();
    QTest::newRow("separator") << "separator" << "Se" << "|" << QStringList();
    QTest::newRow("templates") << "templates" << "TemplateDlg" << "true" << QStringList();
    QTest::newRow("print") << "print" << "PrinterDlg" << "true" << QStringList();
    QTest::newRow("proxy") << "proxy" << "ProxyType" << "3" << QStringList();
    QTest::newRow("language") << "language" << "Lg" << "de" << QStringList();
    QTest::newRow("button style") << "button style" << "IStyle" << "2" << QStringList();
    QTest::newRow("font") << "font" << "FF" << family << lookRefreshed;
    QTest::newRow("size") << "size" << "FS" << "14" << lookRefreshed;
    QTest::newRow("colour") << "colour" << "Color" << "#123456" << lookRefreshed;
    QTest::newRow("density") << "density" << "Density" << "5" << lookRefreshed;
    // A new picture or blur needs only the background set again; icon style and sizes stay
    // untouched. For the blur the call repeats the old file name, since only the way it is drawn
    // has changed.
    QTest::newRow("background") << "background" << "Bg" << "new.png" << QStringList({"SetBg new.png"});
    QTest::newRow("blur") << "blur" << "Blur" << "4" << QStringList({"SetBg old.png"});
}

// The change column picks the branch that operates the widget; saving and checking are common to
// all rows. A new row needs a branch here, or nothing is changed and the comparison of the stored
// value fails.
void tst_modalOptions::singleChange()
{
    QFETCH(QString, change);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, calls);
    Options options;
    modalOptions *dialog = options.open();
    Ui::modalOptions &ui = *dialog->ui;
    if (change == "maps") {
        dialog->mapsBox->setCheckedItems({"Bing"});
    } else if (change == "separator") {
        // The field holds ";" from the base values and keeps one typed sign only, so the new one
        // would not be taken without clearing first.
        ui.editSeparator->clear();
        QTest::keyClicks(ui.editSeparator, "|");
    } else if (change == "templates") {
        ui.radio_TemplatesWindowLeave->click();
    } else if (change == "print") {
        ui.radio_PrinterSelect->click();
    } else if (change == "proxy") {
        // Looks the entry up by its stored code, not its position: code 3 is the HTTP entry, which
        // stands at index 1.
        ui.boxProxyType->setCurrentIndex(ui.boxProxyType->findData(3));
    } else if (change == "language") {
        ui.boxLanguage->setCurrentIndex(ui.boxLanguage->findData("de"));
    } else if (change == "button style") {
        ui.radio_IconStyleBeside->click();
    } else if (change == "font") {
        QVERIFY(!value.isEmpty());
        // The answer has to be queued before the click, because the font name is read right after
        // the click returns.
        options.interaction.expectDialog([value](QDialog *list) { return pickFont(list, value); });
        ui.btn_ChooseFont->click();
        QCOMPARE(ui.editFontName->text(), value);
    } else if (change == "size") {
        ui.boxFontSize->setValue(14);
    } else if (change == "colour") {
        dialog->colorEdit->setColorOrClear(QStringLiteral("#123456"));
    } else if (change == "density") {
        ui.spinDensity->setValue(5);
    } else if (change == "background") {
        // The source lies outside wp, so Save has to copy it there. The field and the ini then
        // hold the bare file name, while the host remembers the folder it came from.
        const QString source = options.fixture.home.filePath("pictures/new.png");
        writePicture(source, QSize(50, 20));
        options.interaction.expectFile(source);
        ui.btn_ChooseImage->click();
        QCOMPARE(ui.editBgImage->text(), QStringLiteral("new.png"));
        QCOMPARE(options.fixture.host.lastFolder(), QFileInfo(source).absolutePath());
    } else if (change == "blur") {
        ui.spinBlur->setValue(4);
    }
    options.save();
    // Fails if a queued answer was never asked for, that is, if the button did not open its
    // dialog.
    QVERIFY(options.interaction.allUsed());
    QCOMPARE(options.stored(key), value);
    QCOMPARE(options.fixture.host.lookCalls, calls);
}

// PC and LU are filled first so that their emptying can be seen. Two choices in a row, de and then
// ru, must still lead to a single notice, and the last choice is the one stored.
void tst_modalOptions::languageBoxAndNewsCache()
{
    QVariantMap values = baseValues();
    values.insert("PC", "<p>news</p>");
    values.insert("LU", "2026-12-01");
    Options options(values);
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->ui->boxLanguage->count(), 15);
    QCOMPARE(dialog->ui->boxLanguage->currentData().toString(), QStringLiteral("en"));
    QCOMPARE(dialog->ui->boxLanguage->itemText(dialog->ui->boxLanguage->findData("esl")),
             QStringLiteral("Latin American Spanish"));
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData("de"));
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData("ru"));
    // Choosing asks nothing yet; the news pane's cache is emptied at once.
    QVERIFY(options.fixture.host.messages.isEmpty());
    QCOMPARE(options.stored("PC"), QString());
    QCOMPARE(options.stored("LU"), QString());
    QCOMPARE(options.stored("Lg"), QStringLiteral("en"));

    // One Save closes the dialog; then the restart notice shows once, in the
    // chosen language while the program still speaks English.
    QList<bool> dialogShown;
    // Notes for each message box whether the dialog is still on screen. A list of exactly one
    // false proves both that one box came and that the dialog was hidden before it.
    options.fixture.host.onBox = [&] { dialogShown << (options.dialog && options.dialog->isVisible()); };
    options.save();
    QCOMPARE(dialogShown, QList<bool>{false});
    // The result can still be read after Save, because the closed dialog is deleted only when
    // deferred deletions run, and gone() has not been called here.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(options.fixture.host.titles, QStringList{MarkedTranslator::marked("Information")});
    QCOMPARE(options.fixture.host.messages,
             QStringList{MarkedTranslator::marked("Changing the language will take effect after restart of the program.")});
    // value(0) gives 0 for an empty list instead of stopping the program, so a missing box shows
    // up as a failed comparison.
    QCOMPARE(options.fixture.host.messageKinds.value(0), 2);
    QCOMPARE(options.stored("Lg"), QStringLiteral("ru"));
}

// Cancel drops the language but does not bring the news cache back: PC was emptied when the
// language was chosen. The reload after a language change thus happens at the next need, even if
// the choice is withdrawn.
void tst_modalOptions::languageChoiceCancelled()
{
    QVariantMap values = baseValues();
    values.insert("PC", "<p>news</p>");
    Options options(values);
    modalOptions *dialog = options.open();
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData("de"));
    dialog->ui->ctrl_Cancel->click();
    QVERIFY(options.fixture.host.messages.isEmpty());
    QCOMPARE(options.stored("Lg"), QStringLiteral("en"));
    QCOMPARE(options.stored("PC"), QString());
    // stored() would also be empty for a missing key; this shows that PC is kept with an empty
    // value and not removed.
    QVERIFY(QSettings(options.ini, QSettings::IniFormat).contains("PC"));

    // A language chosen and chosen back is no change: Save tells nothing.
    Options again(baseValues());
    dialog = again.open();
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData("de"));
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData("en"));
    again.save();
    QVERIFY(again.fixture.host.messages.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

// Unlike the other fields, the date format takes effect on choosing and survives Cancel, though
// the file learns of it only at the next save. The box therefore has to open on the format in
// force: DF is still missing from the file when the second dialog stands on index 2.
void tst_modalOptions::dateFormatAtOnce()
{
    Options options;
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->ui->boxDateFormat->itemText(2), QStringLiteral("yyyy.MM.dd"));
    dialog->ui->boxDateFormat->setCurrentIndex(2);
    QCOMPARE(functions->dateFormat(), QStringLiteral("yyyy.MM.dd"));
    dialog->ui->ctrl_Cancel->click();
    QVERIFY(options.gone());
    QCOMPARE(functions->dateFormat(), QStringLiteral("yyyy.MM.dd"));
    QCOMPARE(options.stored("DF"), QString());

    // The next save, by another opening, writes it.
    options.open();
    QCOMPARE(options.dialog->ui->boxDateFormat->currentIndex(), 2);
    options.save();
    // The file holds the format with spaces in place of the dots: yyyy.MM.dd is written as "yyyy
    // MM dd".
    QCOMPARE(options.stored("DF"), QStringLiteral("yyyy MM dd"));
}

// The box cannot show d-M-yy and falls back to its first entry. That entry is only displayed: Save
// must not take it as a choice, or opening the settings once would turn d-M-yy into dd-MM-yyyy.
void tst_modalOptions::unofferedDateFormatStays()
{
    QVERIFY(functions->setDateFormat(QStringLiteral("d-M-yy")));
    Options options;
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->ui->boxDateFormat->itemText(0), QStringLiteral("dd-MM-yyyy"));
    QCOMPARE(dialog->ui->boxDateFormat->currentIndex(), 0);
    options.save();
    QCOMPARE(functions->dateFormat(), QStringLiteral("d-M-yy"));
}

// With nothing checked, Save stores "1" instead of an empty list, and the Settings object gets the
// same single entry, so at least one map service remains.
void tst_modalOptions::noMapChecked()
{
    Options options;
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->mapsBox->checkedItems(), QStringList({"Yandex", "Google"}));
    dialog->mapsBox->setCheckedItems({});
    options.save();
    QCOMPARE(options.stored("MT"), QStringLiteral("1"));
    QCOMPARE(options.settings.mapServices, QList<int>({1}));
}

void tst_modalOptions::separatorField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved"); // empty: Save refuses
    for (const char *sign : {"|", ";", ",", ":", "."})
        QTest::newRow(sign) << sign << sign;
    // The field takes one sign: of "|;" the first is kept and the second is ignored, so "|" is
    // saved.
    QTest::newRow("two signs") << "|;" << "|";
    // A refused character leaves the cleared field empty, so this row and the next end in the same
    // refusal as typing nothing.
    QTest::newRow("letter") << "a" << "";
    QTest::newRow("tab-like blank") << " " << "";
    QTest::newRow("emptied") << "" << "";
}

// The editor takes the separator signs only; an empty separator is refused
// with its reason, the dialog kept open on it, and nothing stored.
void tst_modalOptions::separatorField()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // With marked texts in use, the comparison below also proves that the refusal is translated.
    translator->useMarked();
    Options options;
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->ui->editSeparator->text(), QStringLiteral(";"));
    dialog->ui->editSeparator->clear();
    QTest::keyClicks(dialog->ui->editSeparator, typed);
    options.save();
    if (!saved.isEmpty()) {
        QVERIFY(options.fixture.host.messages.isEmpty());
        QCOMPARE(options.stored("Se"), saved);
        QCOMPARE(options.settings.csvSeparator, saved);
        return;
    }
    QCOMPARE(options.fixture.host.messages, QStringList(MarkedTranslator::marked(
                                                "The CSV separator cannot be empty: without it the cells of an export "
                                                "run together.")));
    // gone() runs the deferred deletions first, so a dialog that was already due for deletion
    // would be noticed here.
    QVERIFY(!options.gone());
    QVERIFY(dialog->isVisible());
    // The test never switches tabs itself; the refusal has to bring the field's tab to the front,
    // or the user could not see what to correct.
    QCOMPARE(dialog->ui->tabWidget->currentWidget()->objectName(), QStringLiteral("tab_Additional"));
    // Asks the dialog for its focus widget, not the application, so the check does not depend on
    // the window being active.
    QVERIFY(dialog->focusWidget() == dialog->ui->editSeparator);
    QCOMPARE(options.stored("Se"), QStringLiteral(";"));
    QCOMPARE(options.settings.csvSeparator, QStringLiteral(";"));

    // A separator typed then saves.
    QTest::keyClicks(dialog->ui->editSeparator, QStringLiteral(","));
    options.save();
    QCOMPARE(options.stored("Se"), QStringLiteral(","));
    QVERIFY(options.gone());
}

void tst_modalOptions::storedSeparatorSavesUnchanged_data()
{
    QTest::addColumn<QString>("stored");
    // The ini format writes a tab as an escape sequence, so it survives the file. The dialog must
    // not take this blank character for an empty separator and refuse to save.
    QTest::newRow("tab") << "\t";
    QTest::newRow("two signs") << "||";
    QTest::newRow("one sign") << ";";
}

// A separator the file holds (a tab, or signs the editor would not take
// typed) is shown and saved as it is when nothing is changed.
void tst_modalOptions::storedSeparatorSavesUnchanged()
{
    QFETCH(QString, stored);
    QVariantMap values = baseValues();
    values.insert("Se", stored);
    Options options(values);
    // Checks the loading by itself, so that a failure further down points to the dialog and not to
    // Settings.
    QCOMPARE(options.settings.csvSeparator, stored);
    modalOptions *dialog = options.open();
    QCOMPARE(dialog->ui->editSeparator->text(), stored);
    options.save();
    QVERIFY(options.fixture.host.messages.isEmpty());
    QVERIFY(options.gone());
    QCOMPARE(options.stored("Se"), stored);
    QCOMPARE(options.settings.csvSeparator, stored);
}

// The first column is the code kept as item data and in ProxyType, the second the proxy type Qt
// must end up with. The two numberings are separate, so the test compares each with its own
// source.
void tst_modalOptions::proxy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("applied");
    QTest::addColumn<bool>("fieldsOn");
    QTest::newRow("HTTP") << 3 << int(QNetworkProxy::HttpProxy) << true;
    QTest::newRow("SOCKS5") << 1 << int(QNetworkProxy::Socks5Proxy) << true;
    QTest::newRow("no") << 2 << int(QNetworkProxy::NoProxy) << false;
}

void tst_modalOptions::proxy()
{
    QFETCH(int, type);
    QFETCH(int, applied);
    QFETCH(bool, fieldsOn);
    Options options;
    modalOptions *dialog = options.open();
    Ui::modalOptions &ui = *dialog->ui;
    // The base values hold code 2, no proxy, so the fields start disabled.
    QVERIFY(!ui.editProxyHost->isEnabled());
    // Switches to HTTP first because a disabled field ignores typed keys. The row's own type is
    // chosen after the fields are filled, so the "no" row shows that they keep their contents
    // while disabled.
    ui.boxProxyType->setCurrentIndex(ui.boxProxyType->findData(3));
    QTest::keyClicks(ui.editProxyHost, " proxy.local ");
    ui.spinProxyPort->setValue(3128);
    QTest::keyClicks(ui.editProxyLogin, "ann");
    QTest::keyClicks(ui.editProxyPass, " s3cret ");
    ui.boxProxyType->setCurrentIndex(ui.boxProxyType->findData(type));
    // The casts give the list one element type, without which the range-for could not deduce it.
    // The label is included so that it greys out together with its field.
    for (QWidget *field : {static_cast<QWidget *>(ui.editProxyHost), static_cast<QWidget *>(ui.spinProxyPort),
                           static_cast<QWidget *>(ui.editProxyLogin), static_cast<QWidget *>(ui.editProxyPass),
                           static_cast<QWidget *>(ui.labelProxyHost)})
        QCOMPARE(field->isEnabled(), fieldsOn);
    QVERIFY(ui.boxProxyType->isEnabled());
    // The spaces round the host remain in the field and are cut only when saving, as the stored
    // value below shows.
    QCOMPARE(ui.editProxyHost->text(), QStringLiteral(" proxy.local "));
    options.save();

    // Host, port and login are stored for the "no" row as well, so switching the proxy off does
    // not lose them.
    QCOMPARE(options.stored("ProxyType"), QString::number(type));
    QCOMPARE(options.stored("ProxyHost"), QStringLiteral("proxy.local"));
    QCOMPARE(options.stored("ProxyPort"), QStringLiteral("3128"));
    QCOMPARE(options.stored("ProxyLogin"), QStringLiteral("ann"));
    QVERIFY(!fileContents(options.ini).contains("s3cret"));
    // A fresh object can know the password only from the file. It must come back with its outer
    // spaces, unlike the host name, although its plain text may not appear in the ini.
    Settings reread;
    reread.load(options.ini);
    QCOMPARE(reread.proxyPassword, QStringLiteral(" s3cret "));

    // Save also sets the proxy for the running program. With no proxy only the type is compared,
    // since host, port and user have no meaning there.
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(int(proxy.type()), applied);
    if (fieldsOn) {
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.local"));
        QCOMPARE(int(proxy.port()), 3128);
        QCOMPARE(proxy.user(), QStringLiteral("ann"));
    }
}

void tst_modalOptions::adminLogStored()
{
    Options options;
    modalOptions *dialog = options.open();
    QVERIFY(dialog->ui->radio_AdminLogNo->isChecked());
    dialog->ui->radio_AdminLogYes->click();
    options.save();
    QCOMPARE(options.stored("logUser"), QStringLiteral("1"));
    // Loads the file into a second object, which proves that the stored "1" is read back as
    // logging switched on.
    Settings fresh;
    fresh.load(options.ini);
    QVERIFY(fresh.adminLogging);
}

// An existing log file is chosen without a question: the log appends to it.
void tst_modalOptions::logFileChooserAsksNothing()
{
    Options options;
    modalOptions *dialog = options.open();
    Ui::modalOptions &ui = *dialog->ui;
    ui.radio_LogYes->click();
    const QString log = options.fixture.home.filePath("logs/old.txt");
    QVERIFY(QDir().mkpath(QFileInfo(log).path()));
    // Opening for writing creates an empty file, so that an overwrite question would have a reason
    // to appear.
    QFile existing(log);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    options.interaction.expectFile(log);
    ui.btn_ChooseLogFile->click();
    QVERIFY(options.interaction.allUsed());
    const ScriptedInteraction::Chooser chooser = options.interaction.choosers().last();
    QCOMPARE(chooser.kind, ScriptedInteraction::ChooserKind::SaveFile);
    QCOMPARE(chooser.filter, QStringLiteral("Log file (*.txt)"));
    // Compares the whole set of options, so any other flag added to the chooser fails here as
    // well.
    QCOMPARE(chooser.options, QFileDialog::Options(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(ui.editLogPath->text(), log);
    options.save();
    QCOMPARE(options.stored("logPath"), log);
}

void tst_modalOptions::backgroundStored_data()
{
    // The sizes are computed from the usable area of the screen the test runs on, without panels,
    // so the rows do not depend on one fixed resolution.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("sameBytes");
    // The width is cut to the screen and the height follows in proportion. With 1920 x 1080
    // available, a picture of 2020 x 980 gives 980 * 1920 / 2020, which integer division makes
    // 931, so 1920 x 931 is expected.
    QTest::newRow("wider than the screen") << QSize(available.width() + 100, available.height() - 100)
                                           << QSize(available.width(), (available.height() - 100) * available.width()
                                                                           / (available.width() + 100))
                                           << false;
    // Here the height decides: on the same screen 200 x 2160 is halved to 100 x 1080. The next
    // row, 1180 x 980, needs a screen at least 100 pixels wider than high to count as fitting.
    QTest::newRow("taller than the screen") << QSize(200, available.height() * 2)
                                            << QSize(100, available.height()) << false;
    // Wider than the height, yet within the screen.
    QTest::newRow("within the screen") << QSize(available.height() + 100, available.height() - 100)
                                       << QSize(available.height() + 100, available.height() - 100) << true;
}

void tst_modalOptions::backgroundStored()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, stored);
    QFETCH(bool, sameBytes);
    Options options;
    const QString source = options.fixture.home.filePath("pictures/wall.png");
    writePicture(source, picture);
    modalOptions *dialog = options.open();
    QVERIFY(dialog->ui->spinBlur->isEnabled());
    options.interaction.expectFile(source);
    dialog->ui->btn_ChooseImage->click();
    options.save();
    QCOMPARE(options.stored("Bg"), QStringLiteral("wall.png"));
    const QString target = programPath("wp/wall.png");
    const QImage copy(target);
    // Allows one pixel either way, since the expected size is cut by integer division while the
    // scaling may round.
    QVERIFY(qAbs(copy.width() - stored.width()) <= 1);
    QVERIFY(qAbs(copy.height() - stored.height()) <= 1);
    // A picture that fits is copied byte for byte; a scaled one is encoded anew and so differs
    // from its source. The folder listing below includes hidden files, so a leftover working file
    // with a leading dot would show up.
    QCOMPARE(fileContents(target) == fileContents(source), sameBytes);
    QVERIFY(QFileInfo::exists(source));
    // Nothing but the pictures is left in the folder.
    QCOMPARE(QDir(programPath("wp")).entryList(QDir::Files | QDir::Hidden), QStringList({"old.png", "wall.png"}));
}

void tst_modalOptions::backgroundFromWpNotCopied()
{
    Options options;
    const QString inPlace = programPath("wp/own.png");
    // At 5000 pixels the picture is wider than a usual screen, so going through the copy step
    // would scale it and change its bytes.
    writePicture(inPlace, QSize(5000, 10));
    const QByteArray bytes = fileContents(inPlace);
    modalOptions *dialog = options.open();
    options.interaction.expectFile(inPlace);
    dialog->ui->btn_ChooseImage->click();
    options.save();
    QCOMPARE(options.stored("Bg"), QStringLiteral("own.png"));
    QCOMPARE(fileContents(inPlace), bytes); // not scaled either
    QCOMPARE(options.fixture.host.lookCalls, QStringList({"SetBg own.png"}));
}

void tst_modalOptions::clearedBackground()
{
    Options options;
    modalOptions *dialog = options.open();
    QVERIFY(dialog->ui->spinBlur->isEnabled());
    QVERIFY(dialog->ui->editBgImage->isClearButtonEnabled());
    // Finds the clear action by the object name Qt gives it internally. Should a Qt release use
    // another name, the pointer is null and the next check fails before anything is read through
    // it.
    auto *clear = dialog->ui->editBgImage->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
    QVERIFY(clear && clear->isEnabled());
    // The clear action is drawn as a tool button inside the line edit; clicking that button
    // empties the field the way a user does.
    auto *button = dialog->ui->editBgImage->findChild<QToolButton *>();
    QVERIFY(button && button->isEnabled());
    button->click();
    QVERIFY(dialog->ui->editBgImage->text().isEmpty());
    // Without a picture there is nothing to blur, so the field follows the emptied name at once,
    // before Save.
    QVERIFY(!dialog->ui->spinBlur->isEnabled());
    options.save();
    QCOMPARE(options.stored("Bg"), QString());
    // Clearing removes only the reference; the picture itself stays in wp.
    QVERIFY(QFileInfo::exists(programPath("wp/old.png")));
    QCOMPARE(options.fixture.host.lookCalls, QStringList({"SetBg "}));
}

void tst_modalOptions::failedCopyKeepsOlderFile()
{
    Options options;
    const QString older = programPath("wp/wall.png");
    // Same file name as the new source but another size and colour, so the two files cannot have
    // equal bytes and an overwrite would be seen.
    writePicture(older, QSize(30, 30), Qt::red);
    const QByteArray olderBytes = fileContents(older);
    const QString source = options.fixture.home.filePath("pictures/wall.png");
    writePicture(source, QSize(60, 60), Qt::blue);
    modalOptions *dialog = options.open();
    options.interaction.expectFile(source);
    dialog->ui->btn_ChooseImage->click();
    // Removes the source between choosing and saving, which makes the copy fail at Save. The older
    // wall.png must survive that, and the background is stored as empty, so the new choice does
    // not silently show the older picture.
    QVERIFY(QFile::remove(source));
    options.save();
    QCOMPARE(options.stored("Bg"), QString());
    QCOMPARE(fileContents(older), olderBytes);
    QVERIFY(options.fixture.host.messages.isEmpty());
    QCOMPARE(QDir(programPath("wp")).entryList(QDir::Files | QDir::Hidden), QStringList({"old.png", "wall.png"}));
}

void tst_modalOptions::unwritableIni()
{
    Options options;
    // Puts a folder where the ini file was, which makes writing fail whatever rights the user has;
    // a read-only file would not stop an administrator. The settings were loaded earlier, so the
    // dialog still opens with the base values.
    QVERIFY(QFile::remove(options.ini));
    QVERIFY(QDir().mkpath(options.ini));
    modalOptions *dialog = options.open();
    dialog->ui->boxFontSize->setValue(12);
    options.save();
    QCOMPARE(options.fixture.host.messages, QStringList({"Error writing to configuration file"}));
    QVERIFY(options.gone());
    // The new values are in force for this run.
    QCOMPARE(int(options.settings.fontSize), 12);
    QCOMPARE(options.fixture.host.lookCalls, lookRefreshed);
}

void tst_modalOptions::enterAndReturnSave_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    // Return and the keypad's Enter are separate key codes in Qt, so both are tested, in a line
    // edit and in a spin box.
    QTest::newRow("Return in the separator") << "editSeparator" << int(Qt::Key_Return);
    QTest::newRow("Enter in the proxy host") << "editProxyHost" << int(Qt::Key_Enter);
    QTest::newRow("Return in the blur") << "spinBlur" << int(Qt::Key_Return);
}

void tst_modalOptions::enterAndReturnSave()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    Options options;
    modalOptions *dialog = options.open();
    // setFocus() gives a widget the keyboard focus only while its window is active, so activation
    // is awaited before the key is sent.
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // An unrelated change that shows in the file afterwards, proving that the key saved the dialog
    // and did not merely close it.
    dialog->ui->spinDensity->setValue(4);
    QWidget *target = dialog->findChild<QWidget *>(field);
    QVERIFY(target);
    // A widget on a tab that is not in front cannot take the focus, so the field's tab is raised
    // first.
    dialog->ui->tabWidget->setCurrentWidget(field == "editProxyHost" ? dialog->ui->tab_Proxy
                                            : field == "spinBlur" ? dialog->ui->tab_General
                                                                  : dialog->ui->tab_Additional);
    // Index 1 is HTTP, which enables the proxy host field; while disabled it could not take the
    // focus either.
    dialog->ui->boxProxyType->setCurrentIndex(1);
    target->setFocus();
    // The dialog need not close within this call, so the check after it polls until the dialog is
    // gone or the time runs out.
    QTest::keyClick(target, Qt::Key(key));
    // The key clicks the Save button as a user would see it.
    QTRY_VERIFY(options.gone());
    QCOMPARE(options.stored("Density"), QStringLiteral("4"));
}

void tst_modalOptions::fontList_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("writingSystem");
    QTest::newRow("ru") << "ru" << int(QFontDatabase::Cyrillic);
    QTest::newRow("kz") << "kz" << int(QFontDatabase::Cyrillic);
    QTest::newRow("cn") << "cn" << int(QFontDatabase::SimplifiedChinese);
    QTest::newRow("de") << "de" << int(QFontDatabase::Latin);
}

void tst_modalOptions::fontList()
{
    QFETCH(QString, language);
    QFETCH(int, writingSystem);
    const QStringList families = QFontDatabase().families(QFontDatabase::WritingSystem(writingSystem));
    QVariantMap values = baseValues();
    // Preselects the middle family, for example index 4 of 9, so that a list which merely selects
    // its first row is noticed. If the system has no family for this writing system, value()
    // returns an empty string and the selection check is skipped.
    const QString preselected = families.value(families.size() / 2);
    values.insert("FF", preselected);
    Options options(values);
    modalOptions *dialog = options.open();
    // The language chosen in the dialog, not the stored one, decides.
    dialog->ui->boxLanguage->setCurrentIndex(dialog->ui->boxLanguage->findData(language));
    QStringList offered;
    QString selected;
    // The answer only reads the list and rejects it, so the font name shown in the settings dialog
    // must be unchanged at the end.
    options.interaction.expectDialog([&](QDialog *list) {
        auto *items = list->findChild<QListWidget *>("listWidget");
        for (int i = 0; i < items->count(); ++i)
            offered << items->item(i)->text();
        // first() may not be called on an empty list, hence the check.
        if (!items->selectedItems().isEmpty())
            selected = items->selectedItems().first()->text();
        return int(QDialog::Rejected);
    });
    dialog->ui->btn_ChooseFont->click();
    // Compares the order too: the list must offer the families just as the font database returns
    // them.
    QCOMPARE(offered, families);
    if (!preselected.isEmpty())
        QCOMPARE(selected, preselected);
    QCOMPARE(options.fixture.host.trackedDialogs.size(), 1);
    QCOMPARE(dialog->ui->editFontName->text(), preselected);
}

namespace {
// The family a label is drawn in under a style sheet.
QString drawnFamily(const QString &styleSheet)
{
    QLabel label(QStringLiteral("Abc"));
    label.setStyleSheet(styleSheet);
    // A style sheet font is applied when the widget is polished, which normally waits until it is
    // shown. QFontInfo then tells the family really used after substitution, while QFont itself
    // would only repeat the one asked for.
    label.ensurePolished();
    return QFontInfo(label.font()).family();
}
} // namespace

// The dialog names the font the program draws in: the stored one, or the
// system's when the stored one is missing; a font picked is drawn after Save.
void tst_modalOptions::fontNamedIsFontDrawn()
{
    // The case needs a stored family that the system lacks; with it installed there would be no
    // replacement to check.
    if (QFontDatabase().hasFamily(QStringLiteral("Segoe UI Semilight")))
        QSKIP("the stored default font is installed here");
    Options options(baseValues());
    modalOptions *dialog = options.open();
    const QString shown = dialog->ui->editFontName->text();
    QVERIFY(QFontDatabase().hasFamily(shown));
    QCOMPARE(shown, drawnFamily(options.settings.styleSheet()));

    QString picked;
    // Takes a family that differs from the one shown and resolves to its own name. An alias that
    // Qt replaces with another family could never match the drawn family compared at the end.
    for (const QString &family : QFontDatabase().families(QFontDatabase::Latin))
        if (family != shown && picked.isEmpty() && QFontInfo(QFont(family)).family() == family)
            picked = family;
    QVERIFY(!picked.isEmpty());
    QString preselected;
    options.interaction.expectDialog([&](QDialog *list) {
        // Reads the selection before pickFont() clears it.
        const QList<QListWidgetItem *> selected = list->findChild<QListWidget *>("listWidget")->selectedItems();
        if (!selected.isEmpty())
            preselected = selected.first()->text();
        return pickFont(list, picked);
    });
    dialog->ui->btn_ChooseFont->click();
    // The list preselects the font named, not the missing one.
    QCOMPARE(preselected, shown);
    QCOMPARE(dialog->ui->editFontName->text(), picked);
    options.save();
    QCOMPARE(options.stored("FF"), picked);
    // Save must also have renewed the application's style sheet, so a fresh label is drawn in the
    // picked font without a restart.
    QCOMPARE(drawnFamily(qApp->styleSheet()), picked);
}

void tst_modalOptions::savedFontIsTheFontNamed_data()
{
    // A QVariant column lets a row say that the key is missing altogether: an invalid value
    // removes FF from the file, which an empty string could not express.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("installed");
    QTest::newRow("none stored") << QVariant() << false;
    QTest::newRow("the program's default") << QVariant(QStringLiteral("Segoe UI Semilight")) << false;
    QTest::newRow("a missing family") << QVariant(QStringLiteral("No Such Family 4711")) << false;
    QTest::newRow("an installed family") << QVariant(QStringLiteral("DejaVu Serif")) << true;
}

// Save without a change writes the font the dialog names, never one this
// system lacks, and the look stays as it was drawn.
void tst_modalOptions::savedFontIsTheFontNamed()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, installed);
    if (QFontDatabase().hasFamily(QStringLiteral("Segoe UI Semilight")))
        QSKIP("the program's default font is installed here");
    // The last row depends on a font that not every system has, so it is skipped there and not
    // failed.
    if (installed && !QFontDatabase().hasFamily(stored.toString()))
        QSKIP("the installed family of this case is missing here");
    QVariantMap values = baseValues();
    if (stored.isValid())
        values.insert("FF", stored);
    else
        values.remove("FF");
    Options options(values);
    modalOptions *dialog = options.open();
    const QString named = dialog->ui->editFontName->text();
    QVERIFY(QFontDatabase().hasFamily(named));
    // An installed family must be named as stored. For the other rows the replacement depends on
    // the system, so only its being installed is checked.
    if (installed)
        QCOMPARE(named, stored.toString());
    options.save();
    QVERIFY(options.gone());
    QCOMPARE(options.stored("FF"), named);
    QCOMPARE(options.settings.fontFamily, named);
    // The stored name may change, from a missing family to its replacement, but the program was
    // already drawing in that replacement, so no refresh is due.
    QCOMPARE(options.fixture.host.lookCalls, QStringList());
}

// A family two foundries make is listed with its foundry, a name the font
// database's own check does not find: the pick is stored and drawn all the same.
void tst_modalOptions::familyOfTwoFoundriesKept()
{
    // Has to run before the families are read, as the second foundry is what makes the database
    // list the family with a foundry in brackets.
    const QString family = addFamilyOfSecondFoundry();
    QVERIFY(!family.isEmpty());
    QString listed;
    // Searches for the family name followed by " [", so a family Abc is found as "Abc [Foundry]"
    // but neither as plain "Abc" nor as "Abc Sans".
    for (const QString &name : QFontDatabase().families(QFontDatabase::Latin))
        if (name.startsWith(family + QStringLiteral(" [")) && listed.isEmpty())
            listed = name;
    // On failure prints the families the database knows, since the outcome depends on the fonts of
    // the machine.
    QVERIFY2(!listed.isEmpty(), qPrintable(QFontDatabase().families().join(QLatin1Char(','))));
    Options options(baseValues());
    modalOptions *dialog = options.open();
    options.interaction.expectDialog([&](QDialog *list) { return pickFont(list, listed); });
    dialog->ui->btn_ChooseFont->click();
    QCOMPARE(dialog->ui->editFontName->text(), listed);
    options.save();
    QCOMPARE(options.stored("FF"), listed);
    // The drawn family must carry the foundry as well, so falling back to the bare family name or
    // to a system font fails here.
    QCOMPARE(drawnFamily(qApp->styleSheet()), listed);
}

QTEST_MAIN(tst_modalOptions)
#include "tst_modaloptions.moc"
