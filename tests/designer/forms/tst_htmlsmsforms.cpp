/*
 * Drives the HTML and SMS form dialogs of the designer as a user would, by typing, choosing and
 * clicking, and checks the JSON of the forms they hand out. A test usually builds a fixture
 * project, adds objects and forms to it, opens the pane and then starts a dialog through Run,
 * which collects the saved forms. The order matters: project data is prepared before open(), and
 * the pane's next id is read after it, so that a save can be checked for taking one id or none.
 * Expected values rest on the object and field ids given out by addSmsObjects.
 */
#include "designer/forms/modalhtmlform.h"
#include "designer/forms/modalsmsform.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformsms.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/markedtranslator.h"
#include "widgets/closedbrowser.h"

#include <QComboBox>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

// A designer dialog over the fixture's pane, shown, recording the forms it hands out.
template <class Dialog>
struct Run {
    // The signal is connected before anything else can make the dialog save, and a stored form is
    // loaded before the dialog is shown. Without a stored form setForm is not called at all, which
    // is the state of a new form.
    Run(FormDesignerFixture &f, bool edit, omForm *stored = nullptr)
        : dialog(new Dialog(f.pane.get(), f.pane->structNames(), edit))
    {
        // The form becomes JSON inside the signal, so the record does not depend on how long the
        // form object lives. The lambda writes into this very Run, so a Run has to stay where it
        // was built.
        QObject::connect(dialog.data(), &Dialog::SaveForm, [this](omForm *form) { saved << form->toJson(); });
        if (stored)
            dialog->setForm(stored);
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // The QPointer turns null if the dialog has already been destroyed, and deleting null does
    // nothing.
    ~Run() { delete dialog.data(); }

    template <class W>
    W *child(const char *name) const
    {
        // Both the object name and the widget type must match, otherwise findChild gives null. The
        // word template is needed because the type of dialog depends on the template parameter.
        return dialog->template findChild<W *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QComboBox *box(const char *name) const { return child<QComboBox>(name); }
    QToolButton *saveButton() const { return child<QToolButton>("ctrl_Save"); }
    // A real click goes through the button, so a disabled Save button saves nothing here either.
    void save() const { QTest::mouseClick(saveButton(), Qt::LeftButton); }
    // Chooses the entry with the text, as the user does.
    bool choose(const char *name, const QString &text) const
    {
        // findText matches the whole text and its case, so "abc" does not find "ABC". With no
        // match the index is -1, which empties the box, and the result is false so that the
        // caller's QVERIFY fails.
        const int index = box(name)->findText(text);
        box(name)->setCurrentIndex(index);
        return index >= 0;
    }
    QStringList texts(const char *name) const
    {
        QStringList entries;
        for (int i = 0; i < box(name)->count(); ++i)
            entries << box(name)->itemText(i);
        return entries;
    }

    // Guarded, because the destructor must notice a dialog that is already gone.
    QPointer<Dialog> dialog;
    QList<QJsonObject> saved;
    bool exposed = false;
};

// Looks for the mark's background colour as text in the widget's own style sheet, so the spacing
// of the three numbers has to agree with what the dialogs write.
bool marked(const QWidget *widget)
{
    return widget->styleSheet().contains(QStringLiteral("255, 170, 170"));
}

// The picture the preview's drawing gets for the name.
QColor shownColour(QTextBrowser *browser, const QString &source)
{
    // Asking the document goes through the browser's own loading of resources, so the answer is
    // what the preview would draw and not what lies on disk.
    const QImage image = browser->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    // No image gives an invalid colour, which differs from Qt::transparent. A test expecting
    // transparent therefore also proves that some image was supplied.
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

bool writePicture(const QString &path)
{
    QImage red(1, 1, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The folder has to come first, because QImage::save does not create one. mkpath also succeeds
    // when the folder exists.
    return QDir().mkpath(QFileInfo(path).path()) && red.save(path, "PNG");
}

// Clicks the link whose text is `text` in the browser.
void clickLink(QTextBrowser *browser, const QString &text)
{
    // find returns the first match, so the link texts on a test page must not occur earlier in
    // other text. The check below leaves only this helper on failure; the calling test records the
    // failure and runs on.
    QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    // One character past the start puts the cursor inside the link instead of on its edge, and
    // also drops the selection that find made.
    found.setPosition(found.selectionStart() + 1);
    const QPoint at = browser->cursorRect(found).center();
    // cursorRect is in viewport coordinates, so the click goes to the viewport and not to the
    // browser itself.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Beside the designer project: Messages and Recipients, three possible
// gateway targets, two more link objects and two objects whose names differ
// only in case.
enum : int {
    // Counting on from 44 gives Recipients 45, Gateways 46, Plain 47, Native 48, Lower 49, Upper
    // 50, GatewaysPlain 51 and Log 52. A name inserted here shifts those after it, and none may
    // meet an id already used by the project or by SmsForm.
    Messages = 44, Recipients, Gateways, Plain, Native, Lower, Upper, GatewaysPlain, Log,
    Clients = 40, OtherPage = 43, SmsForm = 60,
};

// The field ids are passed explicitly and the tests compare saved forms with them, so renumbering
// a field here changes expected values further down. With withLog the link object between Messages
// and Recipients is added too, which supplies the service fields.
void addSmsObjects(FixtureProject &p, bool withLog)
{
    omObject *messages = p.addObject(Messages, QStringLiteral("Messages"));
    p.addField(messages, Enums::FT_String, 1, QStringLiteral("Text"));
    p.addField(messages, Enums::FT_Composite, 2, QStringLiteral("Summary"));
    // A number field, present so that smsBoxes can show it is not offered as a text template. The
    // date field "Born" does the same for the phone box.
    p.addField(messages, Enums::FT_Number, 3, QStringLiteral("Count"));
    omObject *recipients = p.addObject(Recipients, QStringLiteral("Recipients"));
    p.addField(recipients, Enums::FT_String, 1, QStringLiteral("Phone"));
    p.addField(recipients, Enums::FT_Composite, 2, QStringLiteral("Full"));
    // Three links that differ in their target: Gateways has both "Name" and "Parameters", Plain
    // has only "Name", and Native has both under marked names.
    p.addLink(recipients, 3, Gateways, QStringLiteral("Gateway"));
    p.addLink(recipients, 4, Plain, QStringLiteral("Other"));
    p.addLink(recipients, 5, Native, QStringLiteral("Native"));
    p.addField(recipients, Enums::FT_Date, 6, QStringLiteral("Born"));
    omObject *gateways = p.addObject(Gateways, QStringLiteral("Gateways"));
    p.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    p.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    p.addField(p.addObject(Plain, QStringLiteral("Plain")), Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *native = p.addObject(Native, QStringLiteral("Native"));
    // These names match the dialog's wanted names only while the marked translator is in use, so
    // the link to Native is offered in one language and not in the other.
    p.addField(native, Enums::FT_String, 1, MarkedTranslator::marked(QStringLiteral("Name")));
    p.addField(native, Enums::FT_String, 2, MarkedTranslator::marked(QStringLiteral("Parameters")));
    p.addObject(Lower, QStringLiteral("abc"));
    p.addObject(Upper, QStringLiteral("ABC"));
    omObject *other = p.addObject(GatewaysPlain, QStringLiteral("Gateways-Plain"));
    // A link object that has nothing to do with the message and recipient pair. It must not turn
    // up in the object boxes.
    other->type = 2;
    p.addLink(other, 1, Gateways)->inLink = true;
    p.addLink(other, 2, Plain)->inLink = true;
    // Without the log no object joins Messages and Recipients, and an edited form then has no
    // service fields to choose from.
    if (!withLog)
        return;
    omObject *log = p.addObject(Log, QStringLiteral("Messages-Recipients"));
    log->type = 2;
    log->prefix = QStringLiteral("~");
    p.addLink(log, 1, Messages)->inLink = true;
    p.addLink(log, 2, Recipients)->inLink = true;
    // Ids 1 and 2 are taken by the two links, so the service fields are 3 for text, 4 for date, 5
    // for time and 6 for result.
    p.addField(log, Enums::FT_String, 3, QStringLiteral("Text"));
    p.addField(log, Enums::FT_Date, 4, QStringLiteral("Date"));
    p.addField(log, Enums::FT_Time, 5, QStringLiteral("Time"));
    p.addField(log, Enums::FT_String, 6, QStringLiteral("Result"));
}

// Searches the project's own structure, so a test can alter a stored form before open(). Once the
// pane is open the tests ask formById instead. The result is null when no form has the id.
omForm *storedForm(FixtureProject &p, int id)
{
    for (omForm *form : qAsConst(p.structure.forms))
        if (form->id == id)
            return form;
    return nullptr;
}

omFormSMS *addSmsForm(FixtureProject &p, int id, const QString &name)
{
    // The cast relies on Form_Sms making addForm create an omFormSMS. The form refers to its two
    // objects by id only, so addSmsObjects belongs in the same test.
    auto *form = static_cast<omFormSMS *>(p.addForm(Enums::Form_Sms, id, name, Messages));
    form->recipientObjId = Recipients;
    return form;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data fills the
// table of rows for the slot named without it. The dialog tests build a fresh fixture for every
// row, so ids and forms start over each time.
class tst_HtmlSmsForms : public QObject
{
    Q_OBJECT

private slots:
    void pictureFileName_data();
    void pictureFileName();

    void htmlSavesWhatIsShown_data();
    void htmlSavesWhatIsShown();
    void htmlNames_data();
    void htmlNames();
    void htmlSourceLimit();
    void htmlPreviewPictures_data();
    void htmlPreviewPictures();
    void htmlPreviewLinks_data();
    void htmlPreviewLinks();
    void htmlReturnKey_data();
    void htmlReturnKey();

    void smsRefusalsInOrder_data();
    void smsRefusalsInOrder();
    void smsBoxes();
    void smsMessageObjectNamesTheForm();
    void smsGatewaysInTheCurrentLanguage();
    void smsNewFormHasNoServiceFields();
    void smsEditServiceFields_data();
    void smsEditServiceFields();
    void smsEditKeepsWhatIsGone();
    void textsAreTranslated();
};

void tst_HtmlSmsForms::pictureFileName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "pic.png" << "pic.png";
    // A backslash separates folders on every platform, since the source may have been written on
    // Windows.
    QTest::newRow("windows path") << "C:\\x\\pic.png" << "pic.png";
    QTest::newRow("relative path") << "../a/pic.png" << "pic.png";
    QTest::newRow("file url") << "file:///tmp/pic.png" << "pic.png";
    QTest::newRow("empty") << "" << "";
    // A last part that stands for a folder gives an empty name: "a/.." ends in "..", which is no
    // file, and "a/" ends in nothing.
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << "a/.." << "";
    QTest::newRow("ends in a slash") << "a/" << "";
}

void tst_HtmlSmsForms::pictureFileName()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(closedDocument::pictureFileName(source), name);
}

void tst_HtmlSmsForms::htmlSavesWhatIsShown_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("v");
    QTest::newRow("new, usual") << false << "radio_ViewUsual" << 1;
    QTest::newRow("new, window") << false << "radio_ViewWindow" << 2;
    QTest::newRow("new, window on top") << false << "radio_ViewWindowTop" << 3;
    // The stored form has view mode 2, so both edit rows pick another one and the saved value must
    // come from the click.
    QTest::newRow("edit, usual") << true << "radio_ViewUsual" << 1;
    QTest::newRow("edit, window on top") << true << "radio_ViewWindowTop" << 3;
}

void tst_HtmlSmsForms::htmlSavesWhatIsShown()
{
    QFETCH(bool, edit);
    QFETCH(QString, view);
    QFETCH(int, v);
    FormDesignerFixture f;
    f.project.addObject(Clients, QStringLiteral("Clients"));
    auto *stored = static_cast<omFormHtml *>(storedForm(f.project, designerProject::HtmlForm));
    stored->prefix = QStringLiteral("w");
    stored->group = QStringLiteral("G");
    stored->viewMode = 2;
    stored->source = QStringLiteral("<p>old</p>");
    QVERIFY(f.open());
    // A new form must be saved with exactly this id and move the counter on by one, while an
    // edited form keeps its own id and leaves the counter alone.
    const int next = f.pane->nextObjId;

    Run<modalHtmlForm> run(f, edit, edit ? f.pane->formById(designerProject::HtmlForm) : nullptr);
    if (edit) {
        QCOMPARE(run.edit("editName")->text(), QStringLiteral("Page"));
        // The whole name is selected after loading, so typing at once replaces it.
        QCOMPARE(run.edit("editName")->selectedText(), QStringLiteral("Page"));
        QCOMPARE(run.edit("editPrefix")->text(), QStringLiteral("w"));
        QCOMPARE(run.edit("editGroup")->text(), QStringLiteral("G"));
        QVERIFY(run.child<QPushButton>("radio_ViewWindow")->isChecked());
        QCOMPARE(run.child<QPlainTextEdit>("textSource")->toPlainText(), QStringLiteral("<p>old</p>"));
    } else {
        QVERIFY(run.child<QPushButton>("radio_ViewUsual")->isChecked());
        // Outer spaces go and inner runs shrink to one, so this is saved as "New page".
        QTest::keyClicks(run.edit("editName"), QStringLiteral("  New   page "));
        QTest::keyClicks(run.edit("editPrefix"), QStringLiteral(" n "));
    }
    // Typed after what is already there: an edited form goes from "G" to "G x " and is saved as "G
    // x", a new one is saved as "x".
    QTest::keyClicks(run.edit("editGroup"), QStringLiteral(" x "));
    // Blank space and line breaks around the source are cut off on saving, while the markup inside
    // stays as it is.
    run.child<QPlainTextEdit>("textSource")->setPlainText(QStringLiteral("\n <p>new</p> \n"));
    QTest::mouseClick(run.child<QPushButton>(qPrintable(view)), Qt::LeftButton);
    run.save();

    QCOMPARE(run.saved.size(), 1);
    const QJsonObject json = run.saved.first();
    QCOMPARE(json.value("id").toInt(), edit ? int(designerProject::HtmlForm) : next);
    QCOMPARE(f.pane->nextObjId, edit ? next : next + 1);
    QCOMPARE(json.value("n").toString(), edit ? QStringLiteral("Page") : QStringLiteral("New page"));
    QCOMPARE(json.value("pr").toString(), edit ? QStringLiteral("w") : QStringLiteral("n"));
    QCOMPARE(json.value("g").toString(), edit ? QStringLiteral("G x") : QStringLiteral("x"));
    QCOMPARE(json.value("v").toInt(), v);
    QCOMPARE(json.value("src").toString(), QStringLiteral("<p>new</p>"));
    QCOMPARE(run.dialog->result(), int(QDialog::Accepted));
}

void tst_HtmlSmsForms::htmlNames_data()
{
    QTest::addColumn<bool>("edit");
    // Names clash by prefix and name together, so a row may be refused because of its prefix
    // alone.
    QTest::addColumn<QString>("prefix"); // typed after what setForm put there
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // Two spaces are not an empty string, so they really are typed, and the dialog has to treat
    // them as no name.
    QTest::newRow("new, blank") << false << "" << "  " << true;
    QTest::newRow("new, an object's full name") << false << "" << "Clients" << true;
    // The designer project's own page is given the prefix "w" in the test, so "w" with "Page" is
    // taken.
    QTest::newRow("new, a form's full name") << false << "w" << "Page" << true;
    QTest::newRow("new, differs in case") << false << "" << "clients" << false;
    // A form being edited does not clash with itself, although its full name is in the project.
    QTest::newRow("edit, unchanged") << true << "" << "" << false;
    QTest::newRow("edit, only the prefix clashes") << true << "x" << "" << true;
    QTest::newRow("edit, a free prefix") << true << "y" << "" << false;
}

void tst_HtmlSmsForms::htmlNames()
{
    QFETCH(bool, edit);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    FormDesignerFixture f;
    f.project.addObject(Clients, QStringLiteral("Clients"));
    storedForm(f.project, designerProject::HtmlForm)->prefix = QStringLiteral("w");
    // A second form also named "Page". It differs from the edited one only by its prefix, so
    // typing "x" as prefix makes the two full names equal.
    f.project.addForm(Enums::Form_Html, OtherPage, QStringLiteral("Page"), -1)->prefix = QStringLiteral("x");
    QVERIFY(f.open());
    const int next = f.pane->nextObjId;

    Run<modalHtmlForm> run(f, edit, edit ? f.pane->formById(designerProject::HtmlForm) : nullptr);
    // An empty column means that the field is left as the dialog filled it. Otherwise it is
    // cleared first, or the typed text would be added to the loaded one.
    if (!prefix.isEmpty()) {
        run.edit("editPrefix")->clear();
        QTest::keyClicks(run.edit("editPrefix"), prefix);
    }
    if (!name.isEmpty()) {
        run.edit("editName")->clear();
        QTest::keyClicks(run.edit("editName"), name);
    }
    // Typing marks a taken or blank full name at once.
    QCOMPARE(marked(run.edit("editName")), refused);
    run.save();
    // One flag decides all results: a refused save hands out nothing, keeps the mark and leaves
    // the dialog open, an accepted one does the opposite.
    QCOMPARE(run.saved.isEmpty(), refused);
    QCOMPARE(marked(run.edit("editName")), refused);
    QCOMPARE(run.dialog->isVisible(), refused);
    if (refused) {
        QCOMPARE(run.dialog->focusWidget(), run.edit("editName"));
        // A refused save must not use up an id.
        QCOMPARE(f.pane->nextObjId, next);
    }
}

void tst_HtmlSmsForms::htmlSourceLimit()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    Run<modalHtmlForm> run(f, false);
    QTest::keyClicks(run.edit("editName"), QStringLiteral("Long"));
    auto *source = run.child<QPlainTextEdit>("textSource");
    // The longest source that can still be saved; one more character disables the button.
    const QString body(51199, QLatin1Char('a'));
    // With the padding the text has 51203 characters, yet Save stays enabled, because the length
    // counts only after the outer blanks are cut.
    source->setPlainText(QStringLiteral("  ") + body + QStringLiteral(" \n"));
    QVERIFY(run.saveButton()->isEnabled());
    source->setPlainText(body + QLatin1Char('a'));
    QVERIFY(!run.saveButton()->isEnabled());
    // Shortening the text must enable Save again without reopening the dialog.
    source->setPlainText(body);
    QVERIFY(run.saveButton()->isEnabled());
    run.save();
    QCOMPARE(run.saved.size(), 1);
    QCOMPARE(run.saved.first().value("src").toString().size(), 51199);
}

void tst_HtmlSmsForms::htmlPreviewPictures_data()
{
    QTest::addColumn<QString>("html");
    // The picture's name exactly as the page writes it, used later to ask the preview for the same
    // picture.
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not well-formed, windows path") << "<p>a<br><img src=\"C:\\x\\pic.png\"></p>" << "C:\\x\\pic.png"
                                                  << true;
    QTest::newRow("single quotes, attribute after") << "<img src='img/pic.png' width=1>" << "img/pic.png" << true;
    QTest::newRow("missing file") << "<p><img src=\"gone.png\"></p>" << "gone.png" << false;
    // Only the last part of the name counts, so this looks for outside.png in the resource folder,
    // where there is none.
    QTest::newRow("beside the project") << "<img src=\"../outside.png\">" << "../outside.png" << false;
    // The test puts the real file address in place of %1, since the project folder is known only
    // at run time.
    QTest::newRow("file url beside the project") << "<img src=\"%1\">" << "%1" << false;
}

void tst_HtmlSmsForms::htmlPreviewPictures()
{
    QFETCH(QString, html);
    QFETCH(QString, source);
    QFETCH(bool, shown);
    FormDesignerFixture f;
    QVERIFY(f.open());
    const QDir project(f.project.folder());
    // The folder must be missing at first, or the check that the preview creates it would prove
    // nothing.
    QVERIFY(!project.exists(QStringLiteral("_resource")));
    // A picture beside the project folder, which a relative name or a file
    // address would reach from the project folder.
    const QString outside = QDir(project.filePath(QStringLiteral(".."))).absoluteFilePath(QStringLiteral("outside.png"));
    QVERIFY(writePicture(outside));
    const QString outsideUrl = QUrl::fromLocalFile(outside).toString();
    html.replace(QStringLiteral("%1"), outsideUrl);
    source.replace(QStringLiteral("%1"), outsideUrl);
    const QString kept = QDir::currentPath();
    // With the project as current directory, "../outside.png" read as an ordinary path would find
    // the red picture. A transparent result then shows that the preview did not read it that way.
    QDir::setCurrent(project.path());

    Run<modalHtmlForm> run(f, false);
    run.child<QPlainTextEdit>("textSource")->setPlainText(html);
    auto *preview = run.child<QTextBrowser>("textFormatted");
    bool created = false;
    // Looks for the folder during the tab change itself, so it has to exist by then and not merely
    // at some later moment.
    QObject::connect(run.child<QTabWidget>("tabWidget_Html"), &QTabWidget::currentChanged,
                     [&] { created = project.exists(QStringLiteral("_resource")); });
    // The folder is made by the first preview, before the picture is put there.
    run.child<QTabWidget>("tabWidget_Html")->setCurrentIndex(1);
    QVERIFY(created);
    QCOMPARE(shownColour(preview, source), QColor(Qt::transparent));
    // Going back to the source tab is needed because selecting the tab that is already open
    // signals no change and would rebuild nothing.
    run.child<QTabWidget>("tabWidget_Html")->setCurrentIndex(0);
    // Stored under its bare file name, which is how both "C:\x\pic.png" and "img/pic.png" are
    // expected to find it.
    QVERIFY(writePicture(project.filePath(QStringLiteral("_resource/pic.png"))));
    // The preview is rebuilt each time its tab opens.
    run.child<QTabWidget>("tabWidget_Html")->setCurrentIndex(1);
    // Drawing makes the browser fetch its pictures while the project is still the current
    // directory.
    preview->grab();
    QDir::setCurrent(kept);
    QCOMPARE(shownColour(preview, source), shown ? QColor(Qt::red) : QColor(Qt::transparent));
}

void tst_HtmlSmsForms::htmlPreviewLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url"); // empty: nothing reaches the system
    // Only the web and mail addresses are handed on. A file address, a share and a link that names
    // an object or form must open nothing.
    QTest::newRow("https") << "web" << "https://example.org/a?b=1";
    QTest::newRow("mailto") << "mail" << "mailto:a@example.org";
    QTest::newRow("file") << "disk" << "";
    QTest::newRow("object or form name") << "form" << "";
    QTest::newRow("other scheme") << "share" << "";
}

void tst_HtmlSmsForms::htmlPreviewLinks()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    FormDesignerFixture f;
    QVERIFY(f.open());
    UrlRecorder recorder;
    Run<modalHtmlForm> run(f, false);
    // The page holds all five links in every row and only the clicked text changes, so a wrong
    // address in the record would show which link was hit.
    run.child<QPlainTextEdit>("textSource")->setPlainText(QStringLiteral(
        "<p><a href=\"https://example.org/a?b=1\">web</a></p><p><a href=\"mailto:a@example.org\">mail</a></p>"
        "<p><a href=\"file:///etc/hosts\">disk</a></p><p><a href=\"Object(form) name\">form</a></p>"
        "<p><a href=\"smb://host/share\">share</a></p>"));
    // The page is laid out and visible only on this tab, and the click needs real positions.
    run.child<QTabWidget>("tabWidget_Html")->setCurrentIndex(1);
    auto *preview = run.child<QTextBrowser>("textFormatted");
    clickLink(preview, text);
    // Comparing the whole list also rules out an address that is opened twice.
    QCOMPARE(recorder.urls, url.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(url)}));
    // The preview stays on the page.
    QVERIFY(preview->source().isEmpty());
    QVERIFY(preview->toPlainText().contains(QStringLiteral("share")));
}

void tst_HtmlSmsForms::htmlReturnKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's Enter is a key code of its own and arrives with the keypad modifier, so it
    // needs its own row.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void tst_HtmlSmsForms::htmlReturnKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormDesignerFixture f;
    QVERIFY(f.open());
    Run<modalHtmlForm> run(f, false);
    QVERIFY(run.exposed);
    run.dialog->activateWindow();
    // Focus and key handling depend on the active window, so the test waits for it before typing.
    QVERIFY(QTest::qWaitForWindowActive(run.dialog.data()));
    QTest::keyClicks(run.edit("editName"), QStringLiteral("Sheet"));
    auto *source = run.child<QPlainTextEdit>("textSource");
    source->setFocus();
    QTest::keyClicks(source, QStringLiteral("a"));
    QTest::keyClick(source, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(source, QStringLiteral("b"));
    // Gives a save that is triggered late, through the event loop, time to show up before the test
    // claims there was none.
    QTest::qWait(150);
    QVERIFY(run.saved.isEmpty());
    QCOMPARE(source->toPlainText(), QStringLiteral("a\nb"));
    // The same key in a one-line field saves the form, whereas in the source it only starts a new
    // line.
    run.edit("editGroup")->setFocus();
    QTest::keyClick(run.edit("editGroup"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The save may come only after events have been handled, so this keeps trying instead of
    // comparing once.
    QTRY_COMPARE(run.saved.size(), 1);
    QCOMPARE(run.saved.first().value("src").toString(), QStringLiteral("a\nb"));
}

void tst_HtmlSmsForms::smsRefusalsInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("refusedAt");
    // Everything is missing here, but only the name is marked: the checks run in the order name,
    // message object, recipient object and stop at the first failure.
    QTest::newRow("no name, nothing chosen") << "" << "" << "" << "editName";
    QTest::newRow("an object's full name") << "Gateways" << "Messages" << "Recipients" << "editName";
    QTest::newRow("no message object") << "Letters" << "" << "Recipients" << "boxObj";
    QTest::newRow("no recipient object") << "Letters" << "Messages" << "" << "boxRecipObj";
}

void tst_HtmlSmsForms::smsRefusalsInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, recipient);
    QFETCH(QString, refusedAt);
    FormDesignerFixture f;
    addSmsObjects(f.project, false);
    QVERIFY(f.open());
    const int next = f.pane->nextObjId;
    Run<modalSMSForm> run(f, false);
    // The name is typed before an object is chosen, because choosing a message object would fill
    // an empty name and prefix and so hide the clash in the "Gateways" row.
    QTest::keyClicks(run.edit("editName"), name);
    if (!message.isEmpty())
        QVERIFY(run.choose("boxObj", message));
    if (!recipient.isEmpty())
        QVERIFY(run.choose("boxRecipObj", recipient));
    run.save();
    QVERIFY(run.saved.isEmpty());
    QVERIFY(run.dialog->isVisible());
    // Looked up as a plain QWidget, since the refused field is a line edit in some rows and a
    // combo box in others.
    QWidget *refused = run.dialog->findChild<QWidget *>(refusedAt);
    QVERIFY(marked(refused));
    QCOMPARE(run.dialog->focusWidget(), refused);
    for (const char *other : {"editName", "boxObj", "boxRecipObj"})
        if (refusedAt != QLatin1String(other))
            QVERIFY2(!marked(run.dialog->findChild<QWidget *>(other)), other);
    QCOMPARE(f.pane->nextObjId, next);

    // Choosing an object takes its box's mark away.
    if (refusedAt.startsWith(QLatin1String("box"))) {
        // "Gateways" is an ordinary object, so it is offered in both boxes.
        QVERIFY(run.choose(qPrintable(refusedAt), QStringLiteral("Gateways")));
        QVERIFY(!marked(refused));
    }
}

void tst_HtmlSmsForms::smsBoxes()
{
    FormDesignerFixture f;
    addSmsObjects(f.project, true);
    QVERIFY(f.open());
    Run<modalSMSForm> run(f, false);
    // No object 0 and no link object; "abc" and "ABC" each keep an entry.
    for (const char *box : {"boxObj", "boxRecipObj"}) {
        const QStringList texts = run.texts(box);
        QCOMPARE(texts.at(1), QStringLiteral("A"));
        // Compared as a set because the order of two names differing only in case is left open.
        // The set also shows that neither has replaced the other.
        QCOMPARE(QSet<QString>({texts.at(2), texts.at(3)}), QSet<QString>({"abc", "ABC"}));
        QCOMPARE(texts.mid(4), QStringList({"B", "Gateways", "Messages", "Native", "Plain", "Recipients"}));
        QCOMPARE(texts.first(), QString());
        // The blank first entry carries -1, the value that stands for nothing chosen.
        QCOMPARE(run.box(box)->itemData(0).toInt(), -1);
        // The entry's data is the object id, so "ABC" must give 50 and not the 49 of "abc".
        QCOMPARE(run.box(box)->itemData(run.box(box)->findText(QStringLiteral("ABC"))).toInt(), int(Upper));
    }

    QVERIFY(run.choose("boxObj", QStringLiteral("Messages")));
    // String and composite fields are offered, the number field "Count" is not.
    QCOMPARE(run.texts("boxTextTemplateFid"), QStringList({"", "Text", "Summary"}));
    QCOMPARE(run.box("boxTextTemplateFid")->itemData(2).toInt(), 2);
    QVERIFY(run.choose("boxRecipObj", QStringLiteral("Recipients")));
    QCOMPARE(run.texts("boxRecipPhone"), QStringList({"", "Phone", "Full"}));
    // Only links to an object with fields "Name" and "Parameters" (in English here).
    QCOMPARE(run.texts("boxRecipGateway"), QStringList({"", "Gateway"}));

    QVERIFY(run.choose("boxTextTemplateFid", QStringLiteral("Summary")));
    QVERIFY(run.choose("boxRecipPhone", QStringLiteral("Phone")));
    QVERIFY(run.choose("boxRecipGateway", QStringLiteral("Gateway")));
    QTest::keyClicks(run.edit("editGroup"), QStringLiteral(" g "));
    run.save();
    QCOMPARE(run.saved.size(), 1);
    const QJsonObject json = run.saved.first();
    QCOMPARE(json.value("oid").toInt(), int(Messages));
    QCOMPARE(json.value("roid").toInt(), int(Recipients));
    QCOMPARE(json.value("ttf").toInt(), 2);
    QCOMPARE(json.value("rpfid").toInt(), 1);
    // The id of the link field in Recipients, which is 3, and not the id of the Gateways object it
    // points to.
    QCOMPARE(json.value("rgfid").toInt(), 3);
    QCOMPARE(json.value("g").toString(), QStringLiteral("g"));
}

void tst_HtmlSmsForms::smsMessageObjectNamesTheForm()
{
    FormDesignerFixture f;
    addSmsObjects(f.project, false);
    QVERIFY(f.open());
    {
        // The inner block destroys the first dialog before the second one starts from an empty
        // name.
        Run<modalSMSForm> run(f, false);
        QVERIFY(run.choose("boxObj", QStringLiteral("Messages")));
        QCOMPARE(run.edit("editName")->text(), QStringLiteral("Messages"));
        // The object already owns the full name "Messages", so the prefix keeps the form's
        // suggested name from clashing with it.
        QCOMPARE(run.edit("editPrefix")->text(), QStringLiteral("_"));
        // Once named, another object leaves name and prefix.
        QVERIFY(run.choose("boxObj", QStringLiteral("Plain")));
        QCOMPARE(run.edit("editName")->text(), QStringLiteral("Messages"));
    }
    Run<modalSMSForm> run(f, false);
    // A name typed beforehand counts as named, so neither the name nor the prefix is filled in.
    QTest::keyClicks(run.edit("editName"), QStringLiteral("Mail"));
    QVERIFY(run.choose("boxObj", QStringLiteral("Messages")));
    QCOMPARE(run.edit("editName")->text(), QStringLiteral("Mail"));
    QVERIFY(run.edit("editPrefix")->text().isEmpty());
}

void tst_HtmlSmsForms::smsGatewaysInTheCurrentLanguage()
{
    MarkedTranslator translator;
    // Switched on before the fixture and the dialog are made, so that the dialog is built in the
    // marked language.
    translator.useMarked();
    FormDesignerFixture f;
    addSmsObjects(f.project, false);
    QVERIFY(f.open());
    Run<modalSMSForm> run(f, false);
    QCOMPARE(run.dialog->windowTitle(), MarkedTranslator::marked(QStringLiteral("SMS-mailing form")));
    QVERIFY(run.choose("boxRecipObj", QStringLiteral("Recipients")));
    // "Gateway" still qualifies through its English field names and "Native" now does through the
    // marked ones. "Other" stays out, as its target has no parameters field under either name.
    QCOMPARE(run.texts("boxRecipGateway"), QStringList({"", "Gateway", "Native"}));
}

void tst_HtmlSmsForms::smsNewFormHasNoServiceFields()
{
    FormDesignerFixture f;
    // The log object is present on purpose: the missing service tab must come from the form being
    // new and not from a lack of fields.
    addSmsObjects(f.project, true);
    QVERIFY(f.open());
    const int next = f.pane->nextObjId;
    Run<modalSMSForm> run(f, false);
    auto *tabs = run.child<QTabWidget>("tabWidget_RecipientService");
    QCOMPARE(tabs->count(), 1);
    QVERIFY(run.dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(run.dialog->findChildren<QShortcut *>().isEmpty());
    QVERIFY(run.box("boxObj")->isEnabled() && run.box("boxRecipObj")->isEnabled());
    QVERIFY(run.choose("boxObj", QStringLiteral("Messages")));
    QVERIFY(run.choose("boxRecipObj", QStringLiteral("Recipients")));
    run.save();
    QCOMPARE(run.saved.size(), 1);
    const QJsonObject json = run.saved.first();
    QCOMPARE(json.value("id").toInt(), next);
    QCOMPARE(f.pane->nextObjId, next + 1);
    for (const char *key : {"ttf", "rpfid", "rgfid", "textFid", "dateFid", "timeFid", "resFid"})
        QVERIFY2(!json.contains(QLatin1String(key)), key); // -1 is not written
}

void tst_HtmlSmsForms::smsEditServiceFields_data()
{
    QTest::addColumn<QList<int>>("stored"); // text, date, time, result
    QTest::addColumn<QString>("chosenResult"); // chosen in the result box; empty: none
    QTest::addColumn<QList<int>>("saved");
    QTest::newRow("all stored") << QList<int>{3, 4, 5, 6} << "" << QList<int>{3, 4, 5, 6};
    QTest::newRow("nothing stored") << QList<int>{-1, -1, -1, -1} << "" << QList<int>{-1, -1, -1, -1};
    QTest::newRow("nothing stored, result chosen") << QList<int>{-1, -1, -1, -1} << "Result"
                                                   << QList<int>{-1, -1, -1, 6};
    // "Text" has id 3, so the result goes from 6 to 3 and two service fields then share one log
    // field, which is allowed.
    QTest::newRow("result changed") << QList<int>{3, 4, 5, 6} << "Text" << QList<int>{3, 4, 5, 3};
    // None of these ids exists in the log, so the boxes fall back to the blank entry and -1 is
    // saved.
    QTest::newRow("stored fields gone") << QList<int>{30, 40, 50, 60} << "" << QList<int>{-1, -1, -1, -1};
}

void tst_HtmlSmsForms::smsEditServiceFields()
{
    QFETCH(QList<int>, stored);
    QFETCH(QString, chosenResult);
    QFETCH(QList<int>, saved);
    FormDesignerFixture f;
    addSmsObjects(f.project, true);
    omFormSMS *form = addSmsForm(f.project, SmsForm, QStringLiteral("Mail"));
    form->textTemplateFieldId = 1;
    form->recipientPhoneFieldId = 2;
    form->recipientGatewayFieldId = 3;
    form->textFieldId = stored.at(0);
    form->dateFieldId = stored.at(1);
    form->timeFieldId = stored.at(2);
    form->resultFieldId = stored.at(3);
    QVERIFY(f.open());
    const int next = f.pane->nextObjId;

    Run<modalSMSForm> run(f, true, f.pane->formById(SmsForm));
    QCOMPARE(run.child<QTabWidget>("tabWidget_RecipientService")->count(), 2);
    // The two objects of an existing form cannot be changed, since its field ids have meaning only
    // within them.
    QVERIFY(!run.box("boxObj")->isEnabled() && !run.box("boxRecipObj")->isEnabled());
    QCOMPARE(run.box("boxObj")->currentText(), QStringLiteral("Messages"));
    QCOMPARE(run.box("boxTextTemplateFid")->currentText(), QStringLiteral("Text"));
    QCOMPARE(run.box("boxRecipObj")->currentText(), QStringLiteral("Recipients"));
    QCOMPARE(run.box("boxRecipPhone")->currentText(), QStringLiteral("Full"));
    QCOMPARE(run.box("boxRecipGateway")->currentText(), QStringLiteral("Gateway"));
    // Each box lists the log fields of its own kind: text and result take strings, date and time
    // take one type each. The two link fields appear nowhere.
    QCOMPARE(run.texts("boxServiceText"), QStringList({"", "Text", "Result"}));
    QCOMPARE(run.texts("boxServiceDate"), QStringList({"", "Date"}));
    QCOMPARE(run.texts("boxServiceTime"), QStringList({"", "Time"}));
    QCOMPARE(run.texts("boxServiceResult"), QStringList({"", "Text", "Result"}));
    if (!chosenResult.isEmpty())
        QVERIFY(run.choose("boxServiceResult", chosenResult));
    run.save();

    QCOMPARE(run.saved.size(), 1);
    const QJsonObject json = run.saved.first();
    QCOMPARE(json.value("id").toInt(), int(SmsForm));
    QCOMPARE(f.pane->nextObjId, next);
    const char *keys[] = {"textFid", "dateFid", "timeFid", "resFid"};
    // A field without a value is left out of the JSON, and the default of -1 lets a missing key
    // compare equal to the expected -1.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(json.value(QLatin1String(keys[i])).toInt(-1), saved.at(i));
    QCOMPARE(json.value("ttf").toInt(), 1);
    QCOMPARE(json.value("rpfid").toInt(), 2);
    QCOMPARE(json.value("rgfid").toInt(), 3);
}

void tst_HtmlSmsForms::smsEditKeepsWhatIsGone()
{
    FormDesignerFixture f;
    addSmsObjects(f.project, false);
    omFormSMS *form = addSmsForm(f.project, SmsForm, QStringLiteral("Mail"));
    form->prefix = QStringLiteral("p");
    form->textTemplateFieldId = 99;     // deleted from the message object
    form->recipientGatewayFieldId = 4;  // a link to an object without "Parameters"
    form->textFieldId = 7;              // no log object joins the pair
    QVERIFY(f.open());
    Run<modalSMSForm> run(f, true, f.pane->formById(SmsForm));
    // Field 99 is not in Messages, so the blank entry is selected.
    QCOMPARE(run.box("boxTextTemplateFid")->currentIndex(), 0);
    // "Other" would not be offered to a new form, but an edited form keeps its stored link as an
    // entry, so saving does not silently lose it.
    QCOMPARE(run.texts("boxRecipGateway"), QStringList({"", "Gateway", "Other"}));
    QCOMPARE(run.box("boxRecipGateway")->currentText(), QStringLiteral("Other"));
    // With no log object the box stays wholly empty, without even the blank entry.
    QCOMPARE(run.box("boxServiceText")->count(), 0);
    run.save();
    QCOMPARE(run.saved.size(), 1);
    const QJsonObject json = run.saved.first();
    // The lost template field and the unusable service field are dropped, while the gateway link,
    // whose field still exists, keeps its id 4.
    QVERIFY(!json.contains(QLatin1String("ttf")));
    QCOMPARE(json.value("rgfid").toInt(), 4);
    QVERIFY(!json.contains(QLatin1String("textFid")));
    QCOMPARE(json.value("pr").toString(), QStringLiteral("p"));
}

void tst_HtmlSmsForms::textsAreTranslated()
{
    MarkedTranslator translator;
    translator.useMarked();
    // A short name for the function that turns an English text into its marked translation.
    const auto m = &MarkedTranslator::marked;
    FormDesignerFixture f;
    addSmsObjects(f.project, true);
    addSmsForm(f.project, SmsForm, QStringLiteral("Letters"));
    QVERIFY(f.open());
    {
        Run<modalHtmlForm> run(f, false);
        QCOMPARE(run.dialog->windowTitle(), m(QStringLiteral("HTML form")));
        QCOMPARE(run.child<QTabWidget>("tabWidget_FormProp")->tabText(0), m(QStringLiteral("HTML form")));
        QCOMPARE(run.child<QTabWidget>("tabWidget_Html")->tabText(1), m(QStringLiteral("Formatted text")));
        QCOMPARE(run.child<QLabel>("label_AddTags")->text(), m(QStringLiteral("Additional tags")));
        QCOMPARE(run.child<QPushButton>("radio_ViewWindowTop")->text(), m(QStringLiteral("window on top")));
        QCOMPARE(run.saveButton()->text(), m(QStringLiteral("Save")));
        // The tag forms and the prefix tip keep their form texts.
        QVERIFY(run.child<QLabel>("label_AddTags2")->text().contains(QStringLiteral("image from resource.png")));
        QCOMPARE(run.edit("editPrefix")->toolTip(), QStringLiteral("prefix"));
    }
    // Opened for editing, because the service tab with its labels does not exist in a new form.
    Run<modalSMSForm> run(f, true, f.pane->formById(SmsForm));
    QCOMPARE(run.child<QTabWidget>("tabWidget_RecipientService")->tabText(1), m(QStringLiteral("Service fields")));
    QCOMPARE(run.child<QLabel>("labelRecipGateway")->text(), m(QStringLiteral("Gateway")));
    QCOMPARE(run.child<QLabel>("labelServiceResult")->text(), m(QStringLiteral("Result")));
    QCOMPARE(run.child<QToolButton>("ctrl_Cancel")->text(), m(QStringLiteral("Cancel")));
    QCOMPARE(run.edit("editPrefix")->toolTip(), QStringLiteral("prefix"));
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_HtmlSmsForms)
#include "tst_htmlsmsforms.moc"
