/*
 * Shows a text file in a top-level window half the primary screen wide and high, and lets the user
 * delete that file. The constructor reads the file once, so later changes to it do not appear. The
 * path is kept for the delete button's slot.
 */
#include "projects/modalprojecterrors.h"

#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "ui_modalprojecterrors.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

modalProjectErrors::modalProjectErrors(const QString &filePath, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::modalProjectErrors>()), path(filePath)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    // Closing destroys the object, so it has to be created with new, and no pointer to it may be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions)
        setStyleSheet(functions->styleSheet());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.width() / 2, available.height() / 2);
    }
    setWindowTitle(trText(QStringLiteral("Project structure errors")));
    ui->ctrl_Delete->setText(trText(QStringLiteral("Delete")));
    ui->ctrl_Close->setText(trText(QStringLiteral("Close")));

    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray text = file.readAll();
        // The text ends at the first zero byte: "ab\0cd" shows "ab". Without one indexOf gives -1
        // and the whole file is shown.
        const int zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        ui->plainTextEdit->setPlainText(QString::fromUtf8(text));
    }

    ui->ctrl_Delete->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Close->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (functions)
        functions->styleToolButtons({ui->ctrl_Delete, ui->ctrl_Close}, true);
    connect(ui->ctrl_Delete, &QToolButton::clicked, this, &modalProjectErrors::btnDeleteClicked);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QWidget::close);
}

modalProjectErrors::~modalProjectErrors() = default;

void modalProjectErrors::btnDeleteClicked()
{
    // Clears a read-only mark first (the owner's write permission, nobody
    // else's); a failure is not reported.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    QFile::remove(path);
    // Closing also triggers the window's deletion, whether or not the file could be removed.
    close();
}
