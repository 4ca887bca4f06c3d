/*
 * Builds a dialog from its form, fills it with the program's title and release date, the site link
 * and the project's name and remark, and closes it by one button. The constructor does all the
 * work once; retranslate sets the captions that come from fixed texts.
 */
#include "projects/modalabout.h"

#include "ui_modalabout.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "projects/releasedate.h"

#include <QIcon>
#include <QPixmap>

namespace {
// The selector also matches child widgets, so the viewport of the text box turns transparent too.
const QString remarksStyle = QStringLiteral("QWidget { background: transparent; border: none }");
}

modalAbout::modalAbout(MainHost *mainWindow, const projectInfo &info)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalAbout>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    // Needs setupUi first, which gives the dialog the object name its size is looked up by.
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    retranslate();

    if (usefulFunctions *functions = usefulFunctions::instance())
        ui->tabWidget->setIconSize(functions->iconSize());
    ui->label_Logo->setPixmap(QPixmap(QStringLiteral(":/img/img/veko6.ico"))
                                  .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // The three texts are put in together, so a "%1" inside one of them would not be replaced
    // again.
    ui->labelVekoVersion->setText(QStringLiteral("%1 %2 %3").arg(Enums::programTitle(), trText(QStringLiteral("from")),
                                                                 releaseDateInWords()));
    // The form's own text is the key of the translation, so this works only while the label still
    // holds the untranslated text.
    ui->labelAttention->setText(trText(ui->labelAttention->text()));
    // The site is a setting of the program ini; without one there is no link.
    const QString site = mainWindow ? Settings::readIniValue(mainWindow->iniPath(), QStringLiteral("SiteUrl")).toString()
                                    : QString();
    // Escaped for both places: a quote in the address would otherwise end the href attribute.
    if (!site.isEmpty())
        ui->labelSiteVeko->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(site.toHtmlEscaped(), site.toHtmlEscaped()));
    ui->labelCopyright->setText(trText(QStringLiteral("The VekoBase developers")));

    ui->lineProjectName->setText(info.name);
    // Plain text, so markup in a remark shows as it was typed.
    ui->editRemarks->setPlainText(info.remark);
    ui->editRemarks->setStyleSheet(remarksStyle);

    ui->ctrl_Close->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Close->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Close}, true);
    connect(ui->ctrl_Close, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Defined here, where Ui::modalAbout is complete, as unique_ptr needs that to delete it.
modalAbout::~modalAbout() = default;

void modalAbout::retranslate()
{
    setWindowTitle(trText(QStringLiteral("About")));
    ui->tabWidget->setTabText(0, trText(QStringLiteral("About")));
    ui->ctrl_Close->setText(trText(QStringLiteral("Close")));
    ui->labelProject->setText(trText(QStringLiteral("Project")) + QLatin1Char(':'));
    ui->labelRemarks->setText(trText(QStringLiteral("Remarks")) + QLatin1Char(':'));
}
