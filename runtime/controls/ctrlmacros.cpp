/*
 * Builds a row of tool buttons and turns a click back into the id given to addMacro. The id
 * travels in the button's object name, so a button must keep that name for its click to be
 * reported. styleButtons reaches just the buttons that exist when it is called, so it belongs
 * after the last addMacro.
 */
#include "runtime/controls/ctrlmacros.h"

#include "ui_ctrlmacros.h"

#include "formula/usefulfunctions.h"

#include <QToolButton>

namespace {

const QString MacroIcon = QStringLiteral(":/tool/img/tool/macro.png");

QSize programIconSize()
{
    const usefulFunctions *functions = usefulFunctions::instance();
    // The invalid size tells addMacro to leave the button's default icon size and the picture's
    // own size alone.
    return functions ? functions->iconSize() : QSize();
}

} // namespace

ctrlMacros::ctrlMacros(Qt::ToolButtonStyle style, int tab, QWidget *parent)
    : QWidget(parent)
    , tab(tab)
    , buttonStyle(style)
    , ui(std::make_unique<Ui::ctrlMacros>())
{
    ui->setupUi(this);
}

ctrlMacros::~ctrlMacros() = default;

void ctrlMacros::addMacro(const QString &text, int id, const QString &iconPath)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setAccessibleName(QStringLiteral("menu"));
    const QSize iconSize = programIconSize();
    if (iconSize.isValid())
        button->setIconSize(iconSize);

    const QString source = iconPath.isEmpty() ? MacroIcon : iconPath;
    if (iconPath.isEmpty()) {
        button->setIcon(QIcon(MacroIcon));
    } else {
        QPixmap picture(iconPath);
        if (!picture.isNull() && iconSize.height() > 0)
            picture = picture.scaledToHeight(iconSize.height(), Qt::SmoothTransformation);
        button->setIcon(QIcon(picture));
    }
    // A QIcon does not give back the path it was made from, so the path is kept beside it.
    button->setProperty("iconSource", source);

    button->setToolButtonStyle(buttonStyle);
    button->setObjectName(QStringLiteral("macro_%1").arg(id));
    ui->hl_Macros->addWidget(button, 1);
    // Gives the button its preferred size at once, so that the width noted next does not wait for
    // the layout.
    button->adjustSize();
    lastButtonWidth = button->width();
    connect(button, &QToolButton::clicked, this, &ctrlMacros::btnMacroClicked);
}

void ctrlMacros::addStretch()
{
    ui->hl_Macros->addStretch(1);
}

void ctrlMacros::styleButtons()
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(findChildren<QToolButton *>(), false);
}

void ctrlMacros::btnMacroClicked()
{
    const QString name = sender() ? sender()->objectName() : QString();
    // In "macro_12" the underscore is at 5, so the text from 6 on gives 12. Without a sender the
    // name is empty and the method ends here.
    const int at = name.indexOf(QLatin1Char('_'));
    if (at < 0)
        return;
    bool ok = false;
    const int id = name.mid(at + 1).toInt(&ok);
    // A name whose id does not read as a number names no operation.
    if (ok)
        emit MacroClicked(id);
}
