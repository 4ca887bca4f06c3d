/*
 * Drives a shown modalTemplate dialog through its real widgets and checks which signal it emits,
 * with which path and type, and when it refuses to save. A test builds a DialogFixture, where
 * needed describes the available office programs to its FakeHost through install(), and only then
 * opens a Dialog on a templates folder. Dialog types, clicks save and records the emitted signals,
 * which the test compares with paths under the fixture's project folder. The host also records the
 * messages shown, so a refusal with a warning can be told from a silent one.
 */
#include "documents/templates/modaltemplate.h"

#include "resources/vekoresources.h"
#include "tests/support/gui/dialogfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace {

// red() searches the edit's style sheet for this exact text, leading space included, so it must
// match what the dialog appends character for character.
const QString invalidSheet = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");

struct Emitted {
    int type; // -1 for a rename
    QString path;
    // Taken while the signal is being delivered: true means the dialog's result was already
    // Accepted before it emitted, so a receiver may rely on that.
    bool acceptedFirst;
};

// Major versions for Word, Excel and Outlook: 0 stands for not installed, and -1 for not read yet,
// which offers no entry either. libre only chooses between the LibreOffice and OpenOffice names;
// without suite neither is listed.
struct Offices {
    int word = 0;
    int excel = 0;
    int outlook = 0;
    bool suite = false;
    bool libre = false;
};

// The dialog over the fixture's window for the templates folder `folder`,
// shown, recording what it emits.
struct Dialog {
    // The lambdas capture this, so a Dialog must stay where it was built and not be copied.
    // Declare it after its fixture, so that it is destroyed while the host it was given still
    // exists.
    Dialog(DialogFixture &fixture, const QString &folder, const QString &sub = QString())
        : dialog(new modalTemplate(&fixture.host, folder, sub))
    {
        QObject::connect(dialog.data(), &modalTemplate::CreateTemplate, [this](Enums::TemplateType type, QString path) {
            emitted.append({int(type), path, dialog->result() == QDialog::Accepted});
        });
        QObject::connect(dialog.data(), &modalTemplate::RenameTemplate, [this](QString path) {
            emitted.append({-1, path, dialog->result() == QDialog::Accepted});
        });
        dialog->show();
        // Stored instead of verified here, because a failing QVERIFY only returns from the
        // function it stands in; the test itself has to check it to stop.
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // A dialog that has already deleted itself leaves the QPointer null, and deleting null does
    // nothing, so there is no double delete.
    ~Dialog() { delete dialog.data(); }

    // Found by object name: renaming the widget in the dialog yields null here, and the tests then
    // crash rather than fail.
    QLineEdit *edit() const { return dialog->findChild<QLineEdit *>(QStringLiteral("editName")); }
    QComboBox *types() const { return dialog->findChild<QComboBox *>(QStringLiteral("boxTemplateType")); }
    bool red() const { return edit()->styleSheet().contains(invalidSheet); }
    // Sends real key events, so the dialog reacts as it does to a user. The selection makes the
    // first key replace the old text; an empty text sends no key and leaves the old one in place.
    void type(const QString &text) const
    {
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }
    void save() const { QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton); }

    QPointer<modalTemplate> dialog;
    QList<Emitted> emitted;
    bool exposed = false;
};

void install(FakeHost &host, const Offices &offices)
{
    host.wordMajor = offices.word;
    host.excelMajor = offices.excel;
    host.outlookMajor = offices.outlook;
    host.officeSuite = offices.suite;
    host.libreOffice = offices.libre;
}

QString projectFolder(DialogFixture &fixture)
{
    return fixture.host.projectDir(fixture.host.project, false);
}

} // namespace

// Lets addColumn and QFETCH carry Offices in test data. The macro must stand at global scope,
// after the complete type.
Q_DECLARE_METATYPE(Offices)

class tst_modalTemplate : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests; the ":/img" icons that typeList() loads can only be found once
    // the resources are registered.
    void initTestCase() { vekoInitResources(); }
    // Qt Test pairs a test with the slot of the same name plus "_data" and runs it once per row,
    // so both names must change together.
    void typeList_data();
    void typeList();
    void withoutProgramsSaveDoesNothing();
    void takenNameWarnsAndKeepsTheDialog();
    void names_data();
    void names();
    void subFolderTakesTheTemplate_data();
    void subFolderTakesTheTemplate();
    void renameKeepsTheSuffix();
    void renameShowsTheFilesKind_data();
    void renameShowsTheFilesKind();
    void unsafeTemplatesFolderCreatesNothing_data();
    void unsafeTemplatesFolderCreatesNothing();
};

void tst_modalTemplate::typeList_data()
{
    QTest::addColumn<Offices>("offices");
    // Datum is the entry's item data and type is the emitted number. They differ: Word has datum 1
    // for .dot and 2 for .dotx, yet both are emitted as type 1.
    QTest::addColumn<QStringList>("items"); // "text|datum|icon|extension|type"

    QTest::newRow("everything new, LibreOffice")
        << Offices{16, 16, 16, true, true}
        << QStringList{"Microsoft Word|2|:/img/img/doc/word2.png|.dotx|1",
                       "Microsoft Excel|4|:/img/img/doc/excel2.png|.xltx|2",
                       "Microsoft Outlook|7|:/img/img/doc/outlook2.png|.oft|5",
                       "LibreOffice Writer|5|:/img/img/doc/lo_writer.png|.ott|3",
                       "LibreOffice Calc|6|:/img/img/doc/lo_calc.png|.ots|4"};
    QTest::newRow("old Word and Excel, OpenOffice")
        << Offices{11, 11, 0, true, false}
        << QStringList{"Microsoft Word|1|:/img/img/doc/word1.png|.dot|1",
                       "Microsoft Excel|3|:/img/img/doc/excel1.png|.xlt|2",
                       "OpenOffice Writer|5|:/img/img/doc/oo_writer.png|.ott|3",
                       "OpenOffice Calc|6|:/img/img/doc/oo_calc.png|.ots|4"};
    // Word 12 already gets .dotx, while 11 in the row above still gets .dot. The true for libre
    // adds nothing, as suite is false.
    QTest::newRow("Word 12 only") << Offices{12, 0, 0, false, true}
                                  << QStringList{"Microsoft Word|2|:/img/img/doc/word2.png|.dotx|1"};
    QTest::newRow("Excel 1, Outlook 1") << Offices{0, 1, 1, false, false}
                                        << QStringList{"Microsoft Excel|3|:/img/img/doc/excel1.png|.xlt|2",
                                                       "Microsoft Outlook|7|:/img/img/doc/outlook2.png|.oft|5"};
    QTest::newRow("versions not read yet") << Offices{-1, -1, -1, false, false} << QStringList();
}

void tst_modalTemplate::typeList()
{
    QFETCH(Offices, offices);
    QFETCH(QStringList, items);
    DialogFixture fixture;
    install(fixture.host, offices);
    const QString folder = QDir(projectFolder(fixture)).filePath(QStringLiteral("Clients"));

    QStringList shown;
    // Saving ends a dialog, so each entry gets a fresh one. The count is only known once a dialog
    // is open, so one extra pass finds the end: five entries take six dialogs, and an empty list
    // breaks on the first.
    for (int index = 0;; ++index) {
        Dialog dialog(fixture, QStringLiteral("Clients"));
        QVERIFY(dialog.exposed);
        if (index >= dialog.types()->count())
            break;
        dialog.types()->setCurrentIndex(index);
        dialog.type(QStringLiteral("Invoice"));
        dialog.save();
        QCOMPARE(dialog.emitted.size(), 1);
        QVERIFY(dialog.emitted.first().acceptedFirst);
        const QString path = dialog.emitted.first().path;
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        // value() gives an empty string when the dialog offers more entries than expected, so the
        // surplus shows up in the final comparison instead of as an index out of range.
        const QString expectedIcon = items.value(index).section('|', 2, 2);
        const QImage drawn = dialog.types()->itemIcon(index).pixmap(16, 16).toImage();
        // A QIcon can't be asked for its source path, so the drawn pixels are compared. Without
        // the null check, two icons that both failed to load would count as equal.
        const bool sameIcon = !drawn.isNull() && drawn == QIcon(expectedIcon).pixmap(16, 16).toImage();
        const QString icon = sameIcon ? expectedIcon : QStringLiteral("another icon");
        // Rebuilds the row format of typeList_data(), taking the extension from the emitted path:
        // ".../Invoice.dotx" gives ".dotx".
        shown << QStringList{dialog.types()->itemText(index), dialog.types()->itemData(index).toString(), icon,
                             path.mid(path.lastIndexOf('.')), QString::number(dialog.emitted.first().type)}
                     .join('|');
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("Invoice"));
    }
    // Comparing whole lists also catches a missing entry and a wrong order.
    QCOMPARE(shown, items);
    // 0 and 8 lie just outside the data values 1 to 7 that the entries use.
    QCOMPARE(modalTemplate::extensionOf(0), QString());
    QCOMPARE(modalTemplate::extensionOf(8), QString());
}

void tst_modalTemplate::withoutProgramsSaveDoesNothing()
{
    // install() is left out on purpose: the host's defaults offer no program, which the count of 0
    // confirms.
    DialogFixture fixture;
    Dialog dialog(fixture, QStringLiteral("Clients"));
    QVERIFY(dialog.exposed);
    QCOMPARE(dialog.types()->count(), 0);
    dialog.type(QStringLiteral("Invoice"));
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    QVERIFY(dialog.dialog->isVisible());
    // The refusal is silent, unlike the one for a taken name.
    QVERIFY(fixture.host.messages.isEmpty());
}

void tst_modalTemplate::takenNameWarnsAndKeepsTheDialog()
{
    DialogFixture fixture;
    // With only the suite present, Writer is entry 0 and Calc entry 1, so the first save aims at
    // Invoice.ott.
    install(fixture.host, Offices{0, 0, 0, true, true});
    const QDir project(projectFolder(fixture));
    QVERIFY(project.mkpath(QStringLiteral("Clients")));
    QFile taken(project.filePath(QStringLiteral("Clients/Invoice.ott")));
    // Opening for writing creates the empty file, which is enough to take the name.
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();

    Dialog dialog(fixture, QStringLiteral("Clients"));
    QVERIFY(dialog.exposed);
    dialog.type(QStringLiteral("Invoice"));
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    QVERIFY(dialog.dialog->isVisible());
    QCOMPARE(fixture.host.messages, QStringList{"Template with the same name already exists."});
    QCOMPARE(fixture.host.messageKinds, QList<int>{1});
    QCOMPARE(dialog.edit()->text(), QStringLiteral("Invoice"));

    // The same name for Calc is free.
    dialog.types()->setCurrentIndex(1);
    // The name isn't typed again; the text kept after the warning is used with the new extension.
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().type, int(Enums::TT_Calc));
    QCOMPARE(dialog.emitted.first().path, QDir::toNativeSeparators(project.filePath("Clients/Invoice.ots")));
}

void tst_modalTemplate::names_data()
{
    QTest::addColumn<QString>("typed");
    // State before save is clicked, so a bad name must be marked while it is typed, not only when
    // it is refused.
    QTest::addColumn<bool>("redWhileTyping");
    QTest::addColumn<QString>("file"); // empty: refused

    QTest::newRow("plain") << "Invoice" << false << "Invoice.ott";
    // Outer blanks are trimmed and inner ones kept.
    QTest::newRow("blanks around") << "  Invoice 2  " << false << "Invoice 2.ott";
    QTest::newRow("blanks only") << "   " << true << "";
    QTest::newRow("climbs out") << "../../x" << true << "";
    QTest::newRow("into a folder") << "a/b" << true << "";
    QTest::newRow("backslash") << "a\\b" << true << "";
    QTest::newRow("two dots") << ".." << true << "";
    // The extension is appended, not swapped for what follows the last dot: "v1.2" becomes
    // "v1.2.ott", not "v1.ott".
    QTest::newRow("dots within") << "v1.2" << false << "v1.2.ott";
}

void tst_modalTemplate::names()
{
    QFETCH(QString, typed);
    QFETCH(bool, redWhileTyping);
    QFETCH(QString, file);
    DialogFixture fixture;
    install(fixture.host, Offices{0, 0, 0, true, true});
    Dialog dialog(fixture, QStringLiteral("Clients"));
    QVERIFY(dialog.exposed);
    dialog.type(typed);
    QCOMPARE(dialog.red(), redWhileTyping);
    dialog.save();
    const QDir folder(QDir(projectFolder(fixture)).filePath(QStringLiteral("Clients")));
    if (file.isEmpty()) {
        QVERIFY(dialog.emitted.isEmpty());
        QVERIFY(dialog.red());
        QVERIFY(dialog.edit()->hasFocus());
        QVERIFY(dialog.dialog->isVisible());
        return;
    }
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().path, QDir::toNativeSeparators(folder.filePath(file)));
    // After a successful save the dialog must also go away by itself, not just hide.
    QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
}

void tst_modalTemplate::subFolderTakesTheTemplate_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("expected"); // relative to the templates folder

    QTest::newRow("existing") << "v1" << true << "v1/Invoice.ott";
    // A missing subfolder is not created; the template falls back to the templates folder itself.
    QTest::newRow("gone") << "v1" << false << "Invoice.ott";
    // If ".." were followed, Invoice.ott would land beside Offers in the project folder.
    QTest::newRow("climbing") << ".." << false << "Invoice.ott";
}

void tst_modalTemplate::subFolderTakesTheTemplate()
{
    QFETCH(QString, sub);
    QFETCH(bool, made);
    QFETCH(QString, expected);
    DialogFixture fixture;
    install(fixture.host, Offices{0, 0, 0, true, true});
    const QDir folder(QDir(projectFolder(fixture)).filePath(QStringLiteral("Offers")));
    // mkpath() creates Offers along with v1. In the other rows Offers doesn't exist when the
    // dialog opens.
    if (made)
        QVERIFY(folder.mkpath(sub));
    Dialog dialog(fixture, QStringLiteral("Offers"), sub);
    QVERIFY(dialog.exposed);
    dialog.type(QStringLiteral("Invoice"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    // The templates folder is made when it was missing.
    QVERIFY(folder.exists());
    QCOMPARE(dialog.emitted.first().path, QDir::toNativeSeparators(folder.filePath(expected)));
}

void tst_modalTemplate::renameKeepsTheSuffix()
{
    DialogFixture fixture;
    const QDir folder(QDir(projectFolder(fixture)).filePath(QStringLiteral("Clients")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    // The suffix .dotm is none that a new template gets in typeList_data(), so it can only come
    // from the file being renamed.
    QFile taken(folder.filePath(QStringLiteral("Taken.dotm")));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();

    // No office program at all: the type list plays no part in a rename.
    Dialog dialog(fixture, QStringLiteral("Clients"));
    QVERIFY(dialog.exposed);
    // Switches the open dialog to renaming. Report.dotm is never created: the path alone is
    // enough.
    dialog.dialog->edit(folder.filePath(QStringLiteral("Report.dotm")));
    QCOMPARE(dialog.edit()->text(), QStringLiteral("Report"));
    QVERIFY(!dialog.types()->isEnabled());

    // Only the base name is typed; the clash arises because the dialog adds .dotm again.
    dialog.type(QStringLiteral("Taken"));
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    QCOMPARE(fixture.host.messages, QStringList{"Template with the same name already exists."});

    dialog.type(QStringLiteral("Report 2"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    // -1 proves that RenameTemplate was emitted and not CreateTemplate.
    QCOMPARE(dialog.emitted.first().type, -1);
    QVERIFY(dialog.emitted.first().acceptedFirst);
    QCOMPARE(dialog.emitted.first().path, QDir::toNativeSeparators(folder.filePath("Report 2.dotm")));
}

void tst_modalTemplate::renameShowsTheFilesKind_data()
{
    QTest::addColumn<Offices>("offices");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown"); // empty: no entry shown

    const Offices all {16, 16, 16, true, true};
    QTest::newRow("Calc") << all << "Sheet.ots" << "LibreOffice Calc";
    QTest::newRow("Writer") << all << "Letter.ott" << "LibreOffice Writer";
    // Word 16 lists only .dotx, yet a .dot file must still select the Word entry.
    QTest::newRow("Word, older kind") << all << "Old.dot" << "Microsoft Word";
    // The suffix is matched without regard to case, and .xltm counts as Excel although new
    // templates get .xltx.
    QTest::newRow("Excel, capitals") << all << "Book.XLTM" << "Microsoft Excel";
    QTest::newRow("Outlook") << all << "Mail.oft" << "Microsoft Outlook";
    QTest::newRow("Calc, OpenOffice") << Offices {0, 0, 0, true, false} << "Sheet.ots" << "OpenOffice Calc";
    QTest::newRow("kind not offered") << Offices {16, 0, 0, false, false} << "Sheet.ots" << "";
}

// The greyed type box of a rename names the file's own kind.
void tst_modalTemplate::renameShowsTheFilesKind()
{
    QFETCH(Offices, offices);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    DialogFixture fixture;
    install(fixture.host, offices);
    Dialog dialog(fixture, QStringLiteral("Clients"));
    QVERIFY(dialog.exposed);
    dialog.dialog->edit(QDir(projectFolder(fixture)).filePath(QStringLiteral("Clients/") + file));
    QVERIFY(!dialog.types()->isEnabled());
    QCOMPARE(dialog.types()->currentText(), shown);
    // An empty text alone could also come from an entry without a label; a negative index shows
    // that nothing is selected.
    QCOMPARE(dialog.types()->currentIndex() < 0, shown.isEmpty());
}

void tst_modalTemplate::unsafeTemplatesFolderCreatesNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("climbing") << "../y";
    QTest::newRow("nested") << "a/b";
    // A plain name that would be valid as a folder, but is refused all the same.
    QTest::newRow("program's folder") << "_files";
}

void tst_modalTemplate::unsafeTemplatesFolderCreatesNothing()
{
    QFETCH(QString, folder);
    DialogFixture fixture;
    install(fixture.host, Offices{0, 0, 0, true, true});
    const QDir project(projectFolder(fixture));
    // Listed before the dialog exists, so a folder made on opening is noticed as well as one made
    // on saving. The project listing alone would miss something created above the project by
    // "../y".
    const QStringList before = QDir(fixture.home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Dialog dialog(fixture, folder);
    QVERIFY(dialog.exposed);
    dialog.type(QStringLiteral("Invoice"));
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    // Without NoDotAndDotDot the listing would hold "." and ".." and never be empty.
    QVERIFY(project.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(QDir(fixture.home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_modalTemplate)
#include "tst_modaltemplate.moc"
