/*
 * Holds a folder path that can be typed or picked in a dialog. ProgramPath converts in both
 * directions: resolve gives the dialog its starting folder, and toStored gives the text kept in
 * the editor.
 */
#include "runtime/controls/ctrldirset.h"

#include "ui_ctrldirset.h"

#include "core/trtext.h"
#include "runtime/controls/programpath.h"
#include "widgets/interaction/interaction.h"

ctrlDirSet::ctrlDirSet(QWidget *parent, int sn, const QString &initial)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlDirSet>())
{
    ui->setupUi(this);
    // Filled before the connection is made, so the initial path does not emit DirEdited.
    ui->editDir->setText(initial);
    connect(ui->editDir, &QLineEdit::textChanged, this, &ctrlDirSet::dirTextChanged);
    connect(ui->goto_Dir, &QPushButton::clicked, this, &ctrlDirSet::btnDirClicked);
}

ctrlDirSet::~ctrlDirSet() = default;

QString ctrlDirSet::dirText() const
{
    return ui->editDir->text().trimmed();
}

void ctrlDirSet::setText(const QString &text)
{
    ui->editDir->setText(text);
}

void ctrlDirSet::dirTextChanged()
{
    emit DirEdited(sn);
}

void ctrlDirSet::btnDirClicked()
{
    const QString start = ProgramPath::resolve(ui->editDir->text());
    const QString chosen = Interaction::current().existingDirectory(this, trText(QStringLiteral("Choose a folder")),
                                                                    start);
    // An empty answer means no folder was chosen, and the old text stays.
    if (chosen.isEmpty())
        return;
    ui->editDir->setText(ProgramPath::toStored(chosen));
    // Reports the choice even if it equals the text already shown, when textChanged stays silent.
    emit DirEdited(sn);
}
