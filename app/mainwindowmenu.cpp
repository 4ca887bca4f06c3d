// The header bar, its menus and the left menu of the project's objects and forms.
#include "app/mainwindow.h"

#include "app/mainwindowhost.h"
#include "app/vekostyle.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "projects/modalabout.h"
#include "projects/modalfeedback.h"
#include "projects/modalnetworkjournal.h"
#include "projects/modaloptions.h"
#include "projects/sdibases.h"
#include "projects/sdiembedded.h"
#include "projects/sdiresources.h"
#include "ui_mainwindow.h"
#include "widgets/conturedlabel.h"
#include "widgets/menus/alignedmenu.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/windowdragger.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <functional>

namespace {
// The id after the first "_" of an object name; false without one.
bool idOfName(const QString &name, int *id)
{
    // The first underscore splits the name: in "tool_17" it is at 4, so the text from 5 on is
    // "17".
    const int at = name.indexOf(QLatin1Char('_'));
    if (at < 0)
        return false;
    bool ok = false;
    *id = name.mid(at + 1).toInt(&ok);
    // When the rest is no whole number, as in the bare "tool_" of a group button, id has been set
    // to 0 and the result is false. Without an underscore id keeps the value the caller gave it.
    return ok;
}

void styleHeaderButton(QToolButton *button, const QString &text, const QString &iconPath, int iconStyle,
                       const QSize &iconSize)
{
    // Only a null text is skipped, which leaves the button's text from the form as it is; an empty
    // but non-null text would clear it.
    if (!text.isNull())
        button->setText(text);
    // A QIcon does not give back the file it was made from, so the path is kept beside it as a
    // property.
    button->setProperty("iconSource", iconPath);
    button->setIcon(QIcon(iconPath));
    button->setToolButtonStyle(Qt::ToolButtonStyle(iconStyle));
    if (iconSize.isValid())
        button->setIconSize(iconSize);
}

// An id of the structure order: an object, else a form, else nothing.
struct MenuEntry {
    // An id found among the objects is not looked up among the forms, so an object wins if both
    // had the same id.
    MenuEntry(const MainWindow *window, int id)
        : object(window->objById(id)), form(object ? nullptr : window->formById(id))
    {
    }
    // Test this first: the other methods use form without a check when object is null.
    explicit operator bool() const { return object || form; }
    QString name() const { return object ? object->name : form->name; }
    QString group() const { return object ? object->menuGroup : form->group; }
    bool inMenu() const { return object ? object->inMenu : form->inMenu; }
    QString standardIcon() const
    {
        if (object)
            return Str::objectIcon(object->type);
        // The cast gives null for a form that is not an omFormLink; such a form then passes false
        // as the second argument.
        auto *link = dynamic_cast<omFormLink *>(form);
        return Str::formIcon(form->type, link && link->view == 2);
    }

    // The order of these two members matters: object is initialised first, and the initialiser of
    // form reads it.
    omObject *object;
    omForm *form;
};
} // namespace

// Meant to run once per window, since a second run would add the menus and labels again and offer
// dragger a second layout. It also creates what later calls rely on: maximizeAction for
// updateMaximizeAction, and the grid and two labels for applyIconStyle.
void MainWindow::buildMenu()
{
    ui->scrollAreaLeftMenu->setMinimumWidth(0);
    ui->scrollAreaLeftMenuContents->setMinimumWidth(0);
    const int iconStyle = settings.iconStyle;
    const QSize iconSize = settings.iconSize;

    styleHeaderButton(ui->toolProjects, trText(QStringLiteral("Projects")),
                      QStringLiteral(":/ctrl/img/ctrl/projects.png"), iconStyle, iconSize);
    connect(ui->toolProjects, &QToolButton::clicked, this, &MainWindow::openBaseManager);

    styleHeaderButton(ui->toolConstructor, trText(QStringLiteral("Constructor")) + QStringLiteral("  "),
                      QStringLiteral(":/ctrl/img/ctrl/magic.png"), iconStyle, iconSize);
    // Stays hidden until updateConstructorButton finds localOpen set.
    ui->toolConstructor->hide();
    auto *constructorMenu = new ContextMenu(nullptr, true);
    // QToolButton::setMenu does not take ownership, hence the parent. The window flags are passed
    // again because setParent without them would clear the popup flag and make the menu an
    // ordinary child widget.
    constructorMenu->setParent(ui->toolConstructor, constructorMenu->windowFlags()); // owned by its button
    // One row for each entry: the text, translated when the action is made, the icon's resource
    // path and the call to run. A new entry needs only a new row.
    const struct {
        const char *text;
        const char *icon;
        std::function<void()> slot;
    } constructorEntries[] = {
        {"Structure", ":/ctrl/img/ctrl/constructor.png", [this] { openStruct(false); }},
        {"Operations", ":/tool/img/tool/macro.png", [this] { openMacros(); }},
        {"String constants", ":/tool/img/tool/strings.png", [this] { openStringConstants(); }},
        {"Project images", ":/tool/img/tool/images.png", [this] { openProjectImages(); }},
        {"Embedded objects", ":/tool/img/tool/embedded.png", [this] { openEmbedded(); }},
    };
    for (const auto &entry : constructorEntries) {
        QAction *action = constructorMenu->addAction(QIcon(QString::fromLatin1(entry.icon)),
                                                     trText(QString::fromLatin1(entry.text)));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    ui->toolConstructor->setMenu(constructorMenu);
    ui->toolConstructor->setPopupMode(QToolButton::InstantPopup);

    // The two labels get the window as parent here, but enter dragger's grid only in
    // applyIconStyle, which chooses their cells.
    headerTitle = new QLabel(Enums::programTitle().toUpper(), this);
    headerTitle->setObjectName(QStringLiteral("headerTitle"));
    headerTitle->adjustSize();
    // The date format comes from usefulFunctions, so without an instance the title has no tooltip.
    if (usefulFunctions *functions = usefulFunctions::instance())
        headerTitle->setToolTip(trText(QStringLiteral("from")) + QLatin1Char(' ')
                                + Enums::buildDate().toString(functions->dateFormat()));
    headerInfo = new ConturedLabel(this);
    headerInfo->setObjectName(QStringLiteral("headerInfo"));
    headerInfo->setTextFormat(Qt::AutoText);
    headerInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    headerInfo->setAcceptDrops(false);
    headerInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    auto *grid = new QGridLayout(dragger);
    grid->setContentsMargins(4, 0, 4, 0);
    // The index counts the items already in the form's main menu layout, so adding or removing one
    // before it there moves the dragger. Stretch 1 lets it take the spare width.
    ui->layoutMainMenu->insertWidget(3, dragger, 1);

    // The null text keeps the caption set in the form.
    styleHeaderButton(ui->toolWork, QString(), Str::connectionIcon(2), iconStyle, iconSize);
    connect(ui->toolWork, &QToolButton::clicked, this, &MainWindow::openWorkInfo);
    ui->toolWork->hide();

    styleHeaderButton(ui->toolErrors, trText(QStringLiteral("Errors")),
                      QStringLiteral(":/ctrl/img/ctrl/exclamation.png"), iconStyle, iconSize);
    connect(ui->toolErrors, &QToolButton::clicked, this, &MainWindow::openProjectErrors);
    ui->toolErrors->hide();

    styleHeaderButton(ui->toolTools, trText(QStringLiteral("Tools")) + QStringLiteral("  "),
                      QStringLiteral(":/tool/img/tool/tools.png"), iconStyle, iconSize);
    auto *toolsMenu = new AlignedMenu(ui->toolTools, false, this);
    toolsMenu->setParent(ui->toolTools, toolsMenu->windowFlags()); // owned by its button
    toolsMenu->setObjectName(QStringLiteral("menuTools"));
    connect(toolsMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/settings.png")), trText(QStringLiteral("Settings"))),
            &QAction::triggered, this, &MainWindow::openSettings);
    connect(toolsMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/help.png")), trText(QStringLiteral("Help"))),
            &QAction::triggered, this, &MainWindow::openOnlineHelp);
    connect(toolsMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/letter.png")), trText(QStringLiteral("Feedback"))),
            &QAction::triggered, this, &MainWindow::openFeedback);
    connect(toolsMenu->addAction(QIcon(QStringLiteral(":/img/img/veko6.ico")), trText(QStringLiteral("About"))),
            &QAction::triggered, this, &MainWindow::openAbout);
    ui->toolTools->setMenu(toolsMenu);
    ui->toolTools->setPopupMode(QToolButton::InstantPopup);

    styleHeaderButton(ui->toolControl, QString(), QStringLiteral(":/ctrl/img/ctrl/more.png"), iconStyle, iconSize);
    auto *controlMenu = new AlignedMenu(ui->toolControl, false, this);
    controlMenu->setParent(ui->toolControl, controlMenu->windowFlags());
    controlMenu->setObjectName(QStringLiteral("menuControl"));
    QAction *minimizeAction = controlMenu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/min.png")),
                                                     trText(QStringLiteral("Minimize")));
    connect(minimizeAction, &QAction::triggered, this, &QWidget::showMinimized);
    // Created without text or icon; updateMaximizeAction, called once the menu is complete, fills
    // in both.
    maximizeAction = controlMenu->addAction(QString());
    connect(maximizeAction, &QAction::triggered, this, &MainWindow::maximize);
    connect(controlMenu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/quit.png")), trText(QStringLiteral("Quit"))),
            &QAction::triggered, this, &MainWindow::closeClicked);
    controlMenu->setDefaultAction(minimizeAction);
    ui->toolControl->setMenu(controlMenu);
    ui->toolControl->setPopupMode(QToolButton::InstantPopup);
    updateMaximizeAction();

    // The button is sized after its icon and style are set, so the dragger gets the height the
    // button really needs.
    ui->toolProjects->adjustSize();
    dragger->setFixedHeight(ui->toolProjects->height());

    // A filter on the application sees the events of all objects in the main thread, so the
    // window's eventFilter has to decide quickly and pass on what it does not handle.
    qApp->installEventFilter(this);
    ui->labelVeko->installEventFilter(this);
}

// Installs the style and places the header labels for the chosen icon style. It can be called
// again after each change of settings, because the labels are taken out of the grid before they
// are put back.
void MainWindow::applyIconStyle()
{
    style->accentColor = QColor(settings.color);
    // Setting an application style repolishes the widgets, so it is done only when another style
    // is active. The new accent colour is stored either way.
    if (QApplication::style() != style)
        QApplication::setStyle(style);

    // Before buildMenu has run dragger has no grid, and only the style part takes effect.
    auto *grid = qobject_cast<QGridLayout *>(dragger->layout());
    if (!grid)
        return;
    // removeWidget takes a label out of the layout without deleting it, and does nothing for one
    // that is not in it yet.
    grid->removeWidget(headerInfo);
    grid->removeWidget(headerTitle);
    // Text under the icons makes the header tall enough for two rows, title above info. Otherwise
    // both share one row, with the info on the left.
    if (settings.iconStyle == Qt::ToolButtonTextUnderIcon) {
        headerTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        headerInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(headerTitle, 0, 0);
        grid->addWidget(headerInfo, 1, 0);
    } else {
        headerTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        headerInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(headerInfo, 0, 0);
        grid->addWidget(headerTitle, 0, 1);
    }
}

void MainWindow::updateMaximizeAction()
{
    // The caption names what a click will do, not the present state: a maximized window offers
    // "Restore".
    maximizeAction->setText(trText(maximized ? QStringLiteral("Restore") : QStringLiteral("Maximize")));
    maximizeAction->setIcon(QIcon(maximized ? QStringLiteral(":/ctrl/img/ctrl/restore.png")
                                            : QStringLiteral(":/ctrl/img/ctrl/max.png")));
}

// Maps a lower-case name to the picture file for it in the project's "_resource" folder. The
// folder is read afresh on each call, and the result is empty without a project folder.
QHash<QString, QString> MainWindow::projectImages() const
{
    QHash<QString, QString> table;
    const QString folder = currentProjectDir(true);
    if (folder.isEmpty())
        return table;
    QDir resources(folder);
    // The folder has to exist before cd: a failed cd would leave the QDir at the project folder,
    // and its pictures would be listed instead.
    resources.mkpath(QStringLiteral("_resource"));
    resources.cd(QStringLiteral("_resource"));
    const QFileInfoList files = resources.entryInfoList(Enums::imageFileFilters(), QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        // Only the last extension is dropped, then one leading "~", then case: "~Orders.v2.png"
        // becomes "orders.v2". If two files end in the same key, the one inserted later replaces
        // the other, and the listing is unsorted.
        QString key = file.completeBaseName();
        if (key.startsWith(QLatin1Char('~')))
            key.remove(0, 1);
        table.insert(key.toLower(), file.absoluteFilePath());
    }
    return table;
}

// Searches the table that createUi stored, so pictures added since then are not found here. An
// empty result means that the caller uses a standard icon.
QString MainWindow::imageFor(const QString &name) const
{
    return images.value(name.toLower());
}

// Makes one button for the left menu but does not add it to the layout. The object name carries
// the id that the click handlers read back through idOfName.
QToolButton *MainWindow::makeMenuButton(const QString &text, const QString &iconPath, const QString &objectName)
{
    auto *button = new QToolButton(ui->scrollAreaLeftMenuContents);
    button->setText(text);
    button->setAccessibleName(QStringLiteral("menu"));
    button->setObjectName(objectName);
    button->setToolButtonStyle(toolButtonStyle());
    if (settings.iconSize.isValid())
        button->setIconSize(settings.iconSize);
    button->setProperty("iconSource", iconPath);
    QIcon icon(iconPath);
    const QPixmap picture(iconPath);
    const int iconHeight = settings.iconSize.height();
    // QIcon does not enlarge a pixmap beyond its own size, so a small picture is scaled up first:
    // a 16 by 16 picture with an icon height of 32 becomes 32 by 32.
    if (!picture.isNull() && iconHeight > 0 && picture.height() < iconHeight)
        icon = QIcon(picture.scaledToWidth(iconHeight, Qt::SmoothTransformation));
    button->setIcon(icon);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumWidth(1);
    return button;
}

// Rebuilds the left menu from the structure's order. With ids 5 (group A), 7 (no group), 9 (group
// B) and 12 (group A), the buttons are A, B and then 7, and groups holds 5 and 12 under A.
void MainWindow::createUi()
{
    updateConstructorButton();
    closeFormWindows(true);
    groups.clear();
    groupOrder.clear();
    // Must be filled before the loops, because imageFor reads it for each caption.
    images = projectImages();

    struct Entry {
        int id;
        QString caption;
        QString icon;
    };
    QList<Entry> entries;
    const QList<int> order = objectOrder();
    for (int id : order) {
        const MenuEntry entry(this, id);
        // Skips ids that are neither an object nor a form, as well as entries kept out of the
        // menu. The null test comes first because inMenu would use a null form.
        if (!entry || !entry.inMenu())
            continue;
        const QString group = entry.group();
        if (!group.isEmpty()) {
            // groups is a hash without order of its own, so groupOrder records each group once,
            // where it first appears.
            if (!groupOrder.contains(group))
                groupOrder.append(group);
            groups[group].append(id);
            continue;
        }
        const QString image = imageFor(entry.name());
        entries.append({id, entry.name(), image.isEmpty() ? entry.standardIcon() : image});
    }
    menuButtonWidth = 1;

    for (const QString &group : qAsConst(groupOrder)) {
        const QString image = imageFor(group);
        // The shared name "tool_" has no number, so idOfName fails for a group button and it
        // cannot be taken for a form.
        QToolButton *button = makeMenuButton(group, image.isEmpty() ? QStringLiteral(":/ctrl/img/ctrl/folders.png") : image,
                                             QStringLiteral("tool_"));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(button, &QToolButton::customContextMenuRequested, this,
                QOverload<const QPoint &>::of(&MainWindow::groupContextMenu));
        // Left and right click open the same menu; they differ only in the position passed on.
        connect(button, &QToolButton::clicked, this, QOverload<>::of(&MainWindow::groupContextMenu));
        ui->layoutLeftMenu->addWidget(button);
    }
    for (const Entry &entry : qAsConst(entries)) {
        QToolButton *button = makeMenuButton(entry.caption, entry.icon, QStringLiteral("tool_%1").arg(entry.id));
        button->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as one set, so checking one releases the
        // others. Group buttons stay uncheckable and out of this.
        button->setAutoExclusive(true);
        connect(button, &QToolButton::clicked, this, &MainWindow::formToolClicked);
        ui->layoutLeftMenu->addWidget(button);
    }
    // The stretch keeps the buttons at the top. It is a layout item without a widget, which is why
    // the loops over this layout test for null.
    ui->layoutLeftMenu->addStretch(1);
    applySizes();
    updateSplitterWidth();
}

// Opens the object or form of the clicked button, found by sender(), so it works only as a slot of
// a menu button.
void MainWindow::formToolClicked(bool pressed)
{
    debugLine(QStringLiteral("MW formToolClicked"));
    ui->toolConstructor->setChecked(false);
    if (!pressed)
        return;
    auto *button = qobject_cast<QToolButton *>(sender());
    int id = 0;
    if (!button || !idOfName(button->objectName(), &id))
        return;
    button->setChecked(true);
    openSdiForm(id, -1, button->property("iconSource").toString(), false);
}

// sender() still names the clicked button inside the nested call, so the overload finds it without
// an argument.
void MainWindow::groupContextMenu()
{
    groupContextMenu(QPoint(0, 0));
}

// Fills the shared popup menu with the entries of the clicked group. The button's text is the key
// into groups, so a changed caption would find no entries.
void MainWindow::groupContextMenu(const QPoint &pos)
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    // Reads the folder again rather than using images, so pictures added after createUi show up.
    const QHash<QString, QString> table = projectImages();
    const QList<int> ids = groups.value(button->text());
    menu->clear();
    for (int id : ids) {
        const MenuEntry entry(this, id);
        if (!entry)
            continue;
        const QString name = entry.name();
        auto *action = new QAction(name, this);
        action->setObjectName(QStringLiteral("tool_%1").arg(id));
        const QString image = table.value(name.toLower());
        if (!image.isEmpty()) {
            action->setIcon(QIcon(image));
            // Set only for a project picture; for a standard icon groupedFormClicked reads an
            // unset property and passes an empty path.
            action->setProperty("iconSource", image);
        } else {
            action->setIcon(QIcon(entry.standardIcon()));
        }
        connect(action, &QAction::triggered, this, &MainWindow::groupedFormClicked);
        menu->addAction(action);
    }
    // The menu opens 3 pixels right of the button whatever pos.x() is. Its height follows pos: the
    // button's top edge for a left click, the pointer's height for a right click.
    const QPoint right = button->mapToGlobal(QPoint(button->width() + 3, 0));
    menu->move(right.x(), button->mapToGlobal(pos).y());
    menu->popup(menu->pos());
}

void MainWindow::groupedFormClicked()
{
    // A grouped form has no button of its own in the left menu, so none may stay checked.
    uncheckMenu(QString());
    auto *action = qobject_cast<QAction *>(sender());
    int id = 0;
    if (!action || !idOfName(action->objectName(), &id))
        return;
    openSdiForm(id, -1, action->property("iconSource").toString(), false);
}

// Marks the button of the given id. Qt ignores setChecked(false) on the checked button of an
// auto-exclusive set, so the old one is released when the matching one is checked.
void MainWindow::checkMenuButton(int id)
{
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        int buttonId = 0;
        if (!button || !button->objectName().contains(QLatin1Char('_')))
            continue;
        // The result can be ignored: buttonId stays 0 for a group button, and Qt ignores
        // setChecked on a button that is not checkable.
        idOfName(button->objectName(), &buttonId);
        button->setChecked(buttonId == id);
    }
}

// Unchecks the menu buttons except the one with the given name. A null name spares none, since
// each menu button gets a name when it is made.
void MainWindow::uncheckMenu(const QString &objectName)
{
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        if (!button || button->objectName() == objectName)
            continue;
        button->setChecked(false);
        // An auto-exclusive button cannot be unchecked otherwise.
        if (button->isCheckable()) {
            // setCheckable(false) also clears the checked state. Buttons that were not checkable
            // are left out, or the second call would make group buttons checkable.
            button->setCheckable(false);
            button->setCheckable(true);
        }
    }
}

// Applies new project pictures to the existing buttons, groups included, without rebuilding the
// menu.
void MainWindow::updateMenuIcons()
{
    const QHash<QString, QString> table = projectImages();
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        QWidget *widget = ui->layoutLeftMenu->itemAt(i)->widget();
        // Compares the exact class, so a widget of a class derived from QToolButton is passed over
        // too; qobject_cast would accept it.
        if (!widget || widget->metaObject() != &QToolButton::staticMetaObject)
            continue;
        auto *button = static_cast<QToolButton *>(widget);
        const QString image = table.value(button->text().toLower());
        // Without a picture the button keeps its present icon, even if that came from a file
        // deleted since; createUi brings back the standard one.
        if (image.isEmpty())
            continue;
        button->setIcon(QIcon(image));
        button->setProperty("iconSource", image);
    }
}

void MainWindow::showProjectKind(int kind)
{
    // -1 stands for no open project: the work button is disabled and keeps its icon, and the
    // errors button goes.
    if (kind == -1) {
        ui->toolErrors->hide();
        ui->toolWork->setEnabled(false);
        return;
    }
    updateErrorsButton();
    const QString icon = Str::connectionIcon(kind);
    ui->toolWork->setIcon(QIcon(icon));
    ui->toolWork->setProperty("iconSource", icon);
    ui->toolWork->setEnabled(kind != 1);
    ui->toolWork->setVisible(kind != 1);
}

void MainWindow::updateConstructorButton()
{
    ui->toolConstructor->setEnabled(localOpen);
    ui->toolConstructor->setVisible(localOpen);
}

void MainWindow::baseMenuClicked()
{
    setWindowTitle(Enums::programTitle());
    showProjectKind(-1);
    hidePanes();
    updateConstructorButton();
    localOpen = false;
}

// Each window gets a close event and may refuse it, in which case the program goes on running.
void MainWindow::closeClicked()
{
    debugLine(QStringLiteral("closeClicked"));
    QApplication::closeAllWindows();
}

void MainWindow::checkWordVer()
{
    wordVersion = -1;
}

// Shows the one pane behind both the string constants and the project images; the flag chooses the
// tab.
void MainWindow::openResources(bool strings)
{
    uncheckMenu(QString());
    hidePanes();
    debugLine(QStringLiteral("MW openResources %1").arg(strings ? 1 : 0));
    // Made on first use and kept, so ConstChanged is connected once and a change is saved once.
    if (!resourcesPane) {
        // Receives the address of the structure's own constants, or null without a structure pane,
        // so the map must stay in place while the pane uses it.
        resourcesPane = new sdiResources(this, host, stringConstants());
        resourcesPane->hide();
        ui->mainLayout->addWidget(resourcesPane, 1);
        // The change stays in memory when the structure file cannot be written.
        connect(resourcesPane, &sdiResources::ConstChanged, this, [this] {
            if (structurePane && !structurePane->saveStructure())
                message(Str::errorSaveStructure());
        });
    }
    resourcesPane->showTab(strings);
    resourcesPane->show();
}

void MainWindow::openStringConstants()
{
    openResources(true);
}

void MainWindow::openProjectImages()
{
    openResources(false);
}

void MainWindow::openEmbedded()
{
    uncheckMenu(QString());
    hidePanes();
    debugLine(QStringLiteral("MW openEmbedded"));
    // The connection to the structure pane is made only along with this pane, so structurePane has
    // to exist at the first opening for added objects to reach it.
    if (!embeddedPane) {
        embeddedPane = new sdiEmbedded(this, host, structurePane);
        ui->mainLayout->addWidget(embeddedPane, 1);
        if (structurePane)
            connect(embeddedPane, &sdiEmbedded::AddEmbeddedObject, structurePane, &sdiObjects::addEmbeddedObject);
    }
    embeddedPane->show();
}

void MainWindow::openTest()
{
}

void MainWindow::openSettings()
{
    debugLine(QStringLiteral("MW openSettings"));
    // The dialog gets the address of the window's own settings, not a copy.
    auto *dialog = new modalOptions(host, &settings);
    trackDialog(dialog);
    dialog->styledExec();
}

void MainWindow::openFeedback()
{
    debugLine(QStringLiteral("MW openFeedback"));
    auto *dialog = new modalFeedback(host);
    trackDialog(dialog);
    dialog->styledExec();
}

// Shows the project's data as well when one is open. For a project made as "Shop" whose folder is
// now "Shop2", the dialog names "Shop2".
void MainWindow::openAbout()
{
    debugLine(QStringLiteral("MW openAbout"));
    // Without an open project the name and remark stay empty.
    projectInfo info = projectKind >= 0 && structurePane ? structurePane->projInfo() : projectInfo();
    // The structure keeps the name the project was made or imported under;
    // the user knows it by its folder, which a rename changes.
    if (projectKind >= 0 && !settings.lastProject.isEmpty())
        info.name = settings.lastProject;
    auto *dialog = new modalAbout(host, info);
    trackDialog(dialog);
    dialog->styledExec();
}

// Works through the host passed in rather than the window's members.
void MainWindow::runJournal(MainHost *host, const QMultiMap<QString, journalEntry> &notices)
{
    auto *dialog = new modalNetworkJournal(notices, host);
    host->trackDialog(dialog);
    dialog->styledExec();
}
