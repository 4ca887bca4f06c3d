/*
 * Edits the name and value of one constant in a dialog. A caller fills the fields through edit and
 * listens to SaveConst, which carries the new name and value together with the name the constant
 * had before. Cancelling closes the dialog without the signal.
 */
#include "projects/modalconst.h"

#include "ui_modalconst.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"

#include <QKeySequence>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

// A double quote would end the constant inside a template.
QString withoutQuotes(QString text)
{
    // Puts two single quotes in place of each double one: a"b becomes a''b.
    return text.replace(Str::quote(), QStringLiteral("''"));
}

} // namespace

modalConst::modalConst(MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalConst>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);
    ui->verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    // The captions of the form serve as translation keys and are replaced in place, so this block
    // is meant to run once.
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->label_Name->setText(trText(ui->label_Name->text()));
    ui->label_Value->setText(trText(ui->label_Value->text()));
    ui->ctrl_Save->setText(trText(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    // Accepts one or more characters other than < > ( ) and &, so typing "a<" stops at "a". Both
    // fields share the validator, which the dialog owns.
    auto *validator = new QRegExpValidator(QRegExp(QStringLiteral("([^<>()&]+$)"), Qt::CaseSensitive, QRegExp::RegExp),
                                           this);
    ui->editName->setValidator(validator);
    ui->editValue->setValidator(validator);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalConst::save);
}

modalConst::~modalConst() = default;

void modalConst::edit(const QString &name, const QString &value)
{
    // Kept as given, without the change of quotes, so that it still matches the stored name.
    oldName = name;
    ui->editName->setText(name);
    ui->editValue->setText(value);
}

void modalConst::save()
{
    // Sent before the dialog closes, while its fields can still be read.
    emit SaveConst(withoutQuotes(ui->editName->text()), withoutQuotes(ui->editValue->text()), oldName);
    accept();
}
