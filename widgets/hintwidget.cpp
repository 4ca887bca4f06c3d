#include "widgets/hintwidget.h"

#include "ui_hintwidget.h"

#include "core/uiprefs.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

hintWidget::hintWidget(const QString &colour, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::hintWidget>())
{
    Q_UNUSED(colour)
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setStyleSheet(QStringLiteral("QWidget { border: 1px solid #99666666; }"));
    // Links are opened here, not by the label, so that their scheme is checked.
    ui->label->setOpenExternalLinks(false);
    connect(ui->label, &QLabel::linkActivated, this, &hintWidget::openLink);
}

hintWidget::~hintWidget() = default;

QSize hintWidget::sizeHint() const
{
    return QSize(400, 600);
}

QSize hintWidget::minimumSizeHint() const
{
    return QSize(200, 200);
}

bool hintWidget::isOpenableLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto");
}

void hintWidget::openLink(const QString &link)
{
    const QUrl url(link);
    if (isOpenableLink(url))
        QDesktopServices::openUrl(url);
}

void hintWidget::setHints(const QString &text, const QRect &cell, bool leftSide)
{
    const int rowHeight = uiPrefs::rowHeight;
    QString shown = text;
    shown.replace(QRegularExpression(QStringLiteral("\r\n|\n|\r")), QStringLiteral("<br/>"));
    ui->label->setText(shown);
    ui->label->adjustSize();

    resize(ui->label->width(), ui->label->height() + rowHeight);
    show();
    fitToContents(rowHeight);
    placeBeside(cell, leftSide);
}

// A contents widget only a little taller than the visible part of the scroll
// area would leave a few pixels to scroll: the panel grows to show all of it.
// The visible part is measured, not the area, whose own border takes room.
void hintWidget::fitToContents(int rowHeight)
{
    layout()->activate();
    const int hidden = ui->scrollDetailWidgetContents->height() - ui->scroll_Area->viewport()->height();
    if (hidden > 0 && hidden < rowHeight)
        resize(width(), height() + hidden);
    repaint();
}

void hintWidget::placeBeside(const QRect &cell, bool leftSide)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const int availableBottom = available.y() + available.height();
    const int availableRight = available.x() + available.width();
    const int margin = layout()->contentsMargins().left();

    int x = cell.right();
    const int y = cell.bottom() - 1;
    if (screen && y + height() > availableBottom)
        resize(width(), availableBottom - y);
    if (leftSide || (screen && x + width() > availableRight))
        x = cell.right() - width() - cell.width() + margin;
    else
        x = cell.right() - margin / 2;
    move(x, y);
}
