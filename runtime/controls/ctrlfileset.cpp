/*
 * Holds a file path that can be typed or picked in a dialog, and reports each change with the
 * control's sn. The editor keeps the stored form of the path, so it is resolved before the dialog
 * starts from it.
 */
#include "runtime/controls/ctrlfileset.h"

#include "ui_ctrlfileset.h"

#include "core/trtext.h"
#include "runtime/controls/programpath.h"
#include "widgets/interaction/interaction.h"

ctrlFileSet::ctrlFileSet(QWidget *parent, int sn, const QString &initial)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlFileSet>())
{
    ui->setupUi(this);
    // Filled before the connection is made, so the initial path is not reported as an edit.
    ui->editFile->setText(initial);
    connect(ui->editFile, &QLineEdit::textChanged, this, &ctrlFileSet::fileTextChanged);
    connect(ui->goto_File, &QPushButton::clicked, this, &ctrlFileSet::btnFileClicked);
}

ctrlFileSet::~ctrlFileSet() = default;

QString ctrlFileSet::fileText() const
{
    return ui->editFile->text().trimmed();
}

void ctrlFileSet::setText(const QString &text)
{
    ui->editFile->setText(text);
}

void ctrlFileSet::fileTextChanged()
{
    emit FileEdited(sn);
}

void ctrlFileSet::btnFileClicked()
{
    const QString start = ProgramPath::resolve(ui->editFile->text());
    const QString chosen = Interaction::current().openFileName(this, trText(QStringLiteral("Choose a file")),
                                                               start, QString());
    // No file was chosen, so the text stays as it was.
    if (chosen.isEmpty())
        return;
    ui->editFile->setText(ProgramPath::toStored(chosen));
    // Needed when the chosen file is the one already shown, since the unchanged text emits
    // nothing.
    emit FileEdited(sn);
}
