/*
 * Edits the name, display mode and source of an HTML form and renders the source on request. The
 * constructor makes the connections first, so that the source setForm loads passes through the
 * same length check as typed text. Switching to the second inner tab renders the current source
 * and adds the project's pictures. save checks the name, writes the editors back into the dialog's
 * own copy and emits that copy before closing.
 */
#include "designer/forms/modalhtmlform.h"

#include "ui_modalhtmlform.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formnamefields.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "widgets/closedbrowser.h"

#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>

namespace {

// Sources from this many trimmed characters on cannot be saved.
constexpr int sourceLimit = 51200;

// May be null; the code here tests the result before calling anything on it.
MainHost *host()
{
    return MainHost::instance();
}

} // namespace

modalHtmlForm::modalHtmlForm(sdiObjects *pane, const QStringList &names, bool edit)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), ui(std::make_unique<Ui::modalHtmlForm>()),
      pane(pane), usedNames(names), edit(edit)
{
    // Must come first: it creates the widgets used below and sets the object name by which the
    // stored dialog size is found.
    ui->setupUi(this);
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 2);
    translateTexts();

    modalFrame::styleTabs(ui->tabWidget_FormProp);
    const QString icon = QStringLiteral(":/ctrl/img/ctrl/form_html.png");
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(icon));
    ui->tabWidget_FormProp->setTabText(0, trText(QStringLiteral("HTML form")));

    formNameCheck::setValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    // Set before the tab signal is connected, so choosing the start tab does not run
    // htmlTabChanged.
    ui->tabWidget_Html->setCurrentIndex(0);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalHtmlForm::formNameEdited);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalHtmlForm::formPrefixEdited);
    connect(ui->textSource, &QPlainTextEdit::textChanged, this, &modalHtmlForm::htmlTextChanged);
    connect(ui->tabWidget_Html, &QTabWidget::currentChanged, this, &modalHtmlForm::htmlTabChanged);
    // The source may come from an archive or a server: the preview follows
    // no link itself and hands only web and mail addresses to the system.
    connect(ui->textFormatted, &QTextBrowser::anchorClicked, this, &modalHtmlForm::previewLinkClicked);

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    // Inside the source editor Return and Enter break the line: the editor
    // takes those keys before any window shortcut.
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalHtmlForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete, because unique_ptr cannot delete the type that the
// header only declares.
modalHtmlForm::~modalHtmlForm() = default;

// The texts already on the widgets serve as the lookup keys, so this is meant to run once; a
// second pass would look up translated texts.
void modalHtmlForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    for (QLabel *label : {ui->labelName, ui->labelGroup, ui->labelView, ui->label_AddTags})
        label->setText(trText(label->text()));
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_ViewUsual, ui->radio_ViewWindow, ui->radio_ViewWindowTop, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    for (int i = 0; i < ui->tabWidget_Html->count(); ++i)
        ui->tabWidget_Html->setTabText(i, trText(ui->tabWidget_Html->tabText(i)));
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
}

void modalHtmlForm::setForm(omForm *source)
{
    // The type test has to precede the cast below. A null form or one of another kind leaves the
    // dialog as the constructor made it.
    if (!source || source->type != Enums::Form_Html)
        return;
    // Copies the whole form, so values without an editor here, such as the id of an edited form,
    // survive until save.
    form = *static_cast<omFormHtml *>(source);
    loadedFullName = loadNameFields(form, ui->editName, ui->editPrefix, ui->editGroup, usedNames);
    switch (form.viewMode) {
    case 2: ui->radio_ViewWindow->setChecked(true); break;
    case 3: ui->radio_ViewWindowTop->setChecked(true); break;
    // Covers 1 and any unknown value: a stored 0 is shown as usual and becomes 1 when saved.
    default: ui->radio_ViewUsual->setChecked(true); break;
    }
    ui->textSource->setPlainText(form.source);
}

void modalHtmlForm::formNameEdited(QString name)
{
    formNameCheck::nameEdited(ui->editName, ui->editPrefix, name, usedNames);
}

void modalHtmlForm::formPrefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(ui->editName, prefix, usedNames);
}

void modalHtmlForm::htmlTextChanged()
{
    // Measures the same trimmed text that save stores, in UTF-16 units rather than bytes: 51199
    // can be saved, 51200 disables the button and with it the Save shortcut. Blank space at either
    // end does not count.
    ui->ctrl_Save->setEnabled(ui->textSource->toPlainText().trimmed().size() < sourceLimit);
}

void modalHtmlForm::htmlTabChanged(int idx)
{
    // Index 1 is the preview. It is rendered only on switching to it, so typing in the source does
    // not cost a rendering.
    if (idx != 1)
        return;
    ui->textFormatted->setHtml(ui->textSource->toPlainText());
    loadPreviewImages();
}

void modalHtmlForm::loadPreviewImages()
{
    MainHost *main = host();
    if (!main)
        return;
    const QString project = main->projectDir(main->currentProject(), true);
    QDir folder(project);
    // An empty project path must be caught before mkpath runs, since QDir would take it as the
    // current directory and create the folder there. When the folder cannot be made, the preview
    // stays without the project's pictures.
    if (project.isEmpty() || !folder.mkpath(QStringLiteral("_resource")))
        return;
    ui->textFormatted->closedDoc()->addFolderPictures(folder.filePath(QStringLiteral("_resource")));
}

void modalHtmlForm::previewLinkClicked(const QUrl &url)
{
    // Other links are dropped without a message.
    if (closedBrowser::isOutsideLink(url))
        QDesktopServices::openUrl(url);
}

void modalHtmlForm::save()
{
    // simplified() also folds inner runs of blanks, so "a   b " is checked and stored as "a b".
    const QString name = ui->editName->text().simplified();
    const QString prefix = ui->editPrefix->text().simplified();
    if (formNameCheck::saveRefused(prefix, name, loadedFullName, usedNames)) {
        usefulFunctions::markInvalid(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    // The id is taken only after the name has passed, so a refused save uses up no number. An edit
    // keeps the id copied in setForm.
    if (!edit && pane)
        form.id = pane->nextObjId++;
    form.name = name;
    form.prefix = ui->editPrefix->text().trimmed();
    form.group = ui->editGroup->text().trimmed();
    // The reverse of the switch in setForm: 2 for the window, 3 for the window on top, 1 when
    // neither is checked.
    form.viewMode = ui->radio_ViewWindow->isChecked() ? 2 : ui->radio_ViewWindowTop->isChecked() ? 3 : 1;
    form.source = ui->textSource->toPlainText().trimmed();
    // Goes out before accept, so a directly connected receiver has finished with the working form
    // by the time the dialog closes.
    emit SaveForm(&form);
    accept();
}
