#include "projects/modalfeedback.h"

#include "ui_modalfeedback.h"

#include "core/mainhost.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "projects/releasedate.h"

#include <QDesktopServices>
#include <QIcon>
#include <QUrl>

namespace {
const QString version = QStringLiteral("6.0.7");

// The user's name as the system gives it: "USERNAME", else "USER".
QString userName()
{
    const QByteArray name = qgetenv("USERNAME");
    return QString::fromLocal8Bit(name.isEmpty() ? qgetenv("USER") : name);
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

modalFeedback::modalFeedback(MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalFeedback>()),
      host(mainWindow)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(QStringLiteral("Feedback")));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QToolButton *button : {ui->ctrl_Email, ui->ctrl_Cancel})
        button->setText(trText(button->text()));

    const QString versionLine =
        QStringLiteral("%1 %2 %3").arg(version, trText(QStringLiteral("from")), releaseDateInWords());
    const QStringList lines{trText(QStringLiteral("Hello!")),
                            QString(),
                            trText(QStringLiteral("I have a question:")),
                            QString(),
                            trText(QStringLiteral("Propose an idea:")),
                            QString(),
                            trText(QStringLiteral("Want to leave feedback about the Veko:")),
                            QString(),
                            QString(),
                            trText(QStringLiteral("Veko version")) + QLatin1Char(' ') + versionLine,
                            QStringLiteral("---"),
                            userName()};
    ui->plainTextEdit->setPlainText(lines.join(QLatin1Char('\n')));

    ui->ctrl_Email->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Email->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Email, ui->ctrl_Cancel}, true);
    connect(ui->ctrl_Email, &QAbstractButton::clicked, this, &modalFeedback::makeEmail);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

modalFeedback::~modalFeedback() = default;

void modalFeedback::makeEmail()
{
    const QString address =
        host ? Settings::readIniValue(host->iniPath(), QStringLiteral("SupportMail")).toString() : QString();
    const QString link = QStringLiteral("mailto:%1?subject=%2&body=%3")
                             .arg(address, encoded(trText(QStringLiteral("Feedback"))),
                                  encoded(ui->plainTextEdit->toPlainText().trimmed()));
    if (!QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode))) {
        if (host)
            host->messageBox(trText(QStringLiteral("Cannot open the e-mail program.")), 0, this);
        return;
    }
    accept();
}
