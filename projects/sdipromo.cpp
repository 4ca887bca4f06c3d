#include "projects/sdipromo.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QGraphicsDropShadowEffect *glow(QWidget *owner)
{
    auto *effect = new QGraphicsDropShadowEffect(owner);
    effect->setBlurRadius(9.0);
    effect->setOffset(0, 0);
    effect->setColor(Qt::white);
    return effect;
}
} // namespace

sdiPromo::sdiPromo(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("sdiPromo"));
    setStyleSheet(QStringLiteral("background: transparent;"));
    setAccessibleName(QStringLiteral("transparent"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    labelLink = new QLabel(this);
    labelLink->setObjectName(QStringLiteral("labelLink"));
    labelLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelLink->setOpenExternalLinks(true);
    layout->addWidget(labelLink);
    htmlDetail = new QTextBrowser(this);
    htmlDetail->setObjectName(QStringLiteral("htmlDetail"));
    htmlDetail->setContextMenuPolicy(Qt::NoContextMenu);
    htmlDetail->setAcceptDrops(false);
    htmlDetail->setFrameShape(QFrame::NoFrame);
    htmlDetail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                        | Qt::LinksAccessibleByKeyboard);
    htmlDetail->setOpenExternalLinks(true);
    htmlDetail->setAccessibleName(QStringLiteral("promo"));
    layout->addWidget(htmlDetail);
}

void sdiPromo::showContent()
{
    if (content.isEmpty())
        showWhenLoaded = true;
    htmlDetail->setHtml(content);
    htmlDetail->setGraphicsEffect(glow(htmlDetail));
    labelLink->setGraphicsEffect(glow(labelLink));
}

void sdiPromo::showHtml(const QString &html)
{
    showWhenLoaded = false;
    htmlDetail->setUpdatesEnabled(false);
    htmlDetail->setHtml(html);
    htmlDetail->setUpdatesEnabled(true);
}
