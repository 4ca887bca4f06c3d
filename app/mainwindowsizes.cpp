// Project paths, remembered dialog sizes and splitter states, and the sizes of
// the left menu and the header that follow the font settings.
#include "app/mainwindow.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "data/sql/sqlident.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "projects/sdibases.h"
#include "ui_mainwindow.h"
#include "widgets/windowdragger.h"

#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>

namespace {
const QString splittersGroup = QStringLiteral("Splitters");
const QString geometryGroup = QStringLiteral("Geometry");

// The id between the prefix and the next "_" of a key; false without one.
bool idBeforeUnderscore(const QString &key, const QString &prefix, int *id)
{
    // The prefix ends in an underscore of its own, so the search starts behind it: "vfl_12_main"
    // gives 12, while "vfl_12" has no further underscore and fails.
    const int end = key.indexOf(QLatin1Char('_'), prefix.size());
    return end >= 0 && sqlIdent::parseId(key.mid(prefix.size(), end - prefix.size()), id);
}
} // namespace

// Falls back on the root of all projects when the name is empty or not a plain folder name, or
// when the folder is missing and not created. A caller that needs the project's own folder must
// tell the two apart.
QDir MainWindow::projectDir(const QString &projectName, bool create) const
{
    QDir root(projectsFolder());
    // A name from an ini file or a server never leads out of "Project".
    if (projectName.isEmpty() || !isPlainFolderName(projectName))
        return root;
    if (!QFileInfo(root.filePath(projectName)).isDir() && (!create || !root.mkpath(projectName)))
        return root;
    root.cd(projectName);
    return root;
}

// Without a name and without a last project this is the ini file in the root. A bad name or a
// missing folder gives an empty path, which callers must check before writing; the folder is not
// created here.
QString MainWindow::projectIniPath(const QString &projectName) const
{
    const QString name = projectName.isEmpty() ? settings.lastProject : projectName;
    const QDir root(projectsFolder());
    if (name.isEmpty())
        return root.filePath(Enums::iniFileName());
    if (!isPlainFolderName(name) || !QFileInfo(root.filePath(name)).isDir())
        return QString();
    return root.filePath(name + QLatin1Char('/') + Enums::iniFileName());
}

QSize MainWindow::dialogSize(const QString &name) const
{
    // An unknown dialog gives 0 x 0, which is still a valid QSize, so callers must test for zero
    // and not for isValid().
    return settings.dialogSizes.value(name, QSize(0, 0));
}

void MainWindow::saveDialogSize(const QString &name, int width, int height)
{
    // The size is remembered for this session even when there is no ini file to write it to.
    settings.dialogSizes.insert(name, QSize(width, height));
    const QString path = projectIniPath();
    if (!path.isEmpty())
        settings.writeDialogSizes(path);
}

QByteArray MainWindow::splitterState(const QString &name) const
{
    // An unknown name gives an empty array.
    return settings.splitterStates.value(name);
}

void MainWindow::saveSplitterState(const QString &name, const QByteArray &state)
{
    settings.splitterStates.insert(name, state);
    const QString path = projectIniPath();
    if (!path.isEmpty())
        settings.writeSplitterStates(path);
}

void MainWindow::restoreGeometries(const QString &projectName)
{
    // An empty name is refused here because projectIniPath would otherwise take the last project's
    // file in its place.
    if (projectName.isEmpty() || !isPlainFolderName(projectName)
        || !QFileInfo(QDir(projectsFolder()).filePath(projectName)).isDir())
        return;
    const QString path = projectIniPath(projectName);
    // The conversion comes first, so that the read below finds the tables in their current form.
    convertOldLayout(path);
    settings.readWindowStates(path);
}

// Older files keep one key per name in the groups "Splitters" and "Geometry";
// entries of forms and objects that no longer exist are dropped. The tables
// are written in the current single-value form.
void MainWindow::convertOldLayout(const QString &iniFile)
{
    // Collects the old entries in memory, removes their groups from the file and then writes the
    // tables anew. Forms and objects are looked up by id, so the project's structure must be
    // loaded before this runs.
    QHash<QString, QByteArray> oldSplitters;
    QHash<QString, QSize> oldSizes;
    bool hadSplitters = false;
    bool hadSizes = false;
    {
        // This object lives in a block of its own, so it is gone before settings reads and writes
        // the same file.
        QSettings ini(iniFile, QSettings::IniFormat);
        const QStringList groups = ini.childGroups();
        hadSplitters = groups.contains(splittersGroup);
        hadSizes = groups.contains(geometryGroup);
        // The usual way out for a file that is already converted: nothing is written.
        if (!hadSplitters && !hadSizes)
            return;
        if (hadSplitters) {
            ini.beginGroup(splittersGroup);
            for (const QString &key : ini.childKeys()) {
                int id = 0;
                // Keys with neither of the two prefixes are kept unchecked.
                if (key.startsWith(QLatin1String("vfl_"))
                    && (!idBeforeUnderscore(key, QStringLiteral("vfl_"), &id) || !formById(id)))
                    continue;
                if (key.startsWith(QLatin1String("formSdi_"))
                    && (!idBeforeUnderscore(key, QStringLiteral("formSdi_"), &id) || !objById(id)))
                    continue;
                oldSplitters.insert(key, ini.value(key).toByteArray());
            }
            // The group is left before it is removed, since remove() takes its key relative to the
            // current group.
            ini.endGroup();
            ini.remove(splittersGroup);
        }
        if (hadSizes) {
            ini.beginGroup(geometryGroup);
            for (const QString &key : ini.childKeys()) {
                // A flag is needed because a continue in the inner loop would move on to the next
                // prefix, not to the next key.
                bool dropped = false;
                for (const QString prefix : {QStringLiteral("formModal_"), QStringLiteral("formSelect_")}) {
                    int id = 0;
                    // Unlike the splitter keys, here the whole rest after the prefix must be the
                    // id, as in "formModal_15".
                    if (key.startsWith(prefix) && (!sqlIdent::parseId(key.mid(prefix.size()), &id) || !objById(id)))
                        dropped = true;
                }
                if (!dropped)
                    oldSizes.insert(key, ini.value(key).toSize());
            }
            ini.endGroup();
            ini.remove(geometryGroup);
        }
        ini.sync();
    }
    // The single values already in the file stay for the table not converted.
    settings.readWindowStates(iniFile);
    // The converted table replaces the one just read and is not merged with it.
    if (hadSplitters) {
        settings.splitterStates = oldSplitters;
        settings.writeSplitterStates(iniFile);
    }
    if (hadSizes) {
        settings.dialogSizes = oldSizes;
        settings.writeDialogSizes(iniFile);
    }
}

// Measures the menu buttons and sets menuWidth and menuButtonWidth, which updateSplitterWidth and
// mainSplitterMoved use. Repainting is off until the end, so the steps between are not seen.
void MainWindow::applySizes()
{
    setUpdatesEnabled(false);
    const Qt::ToolButtonStyle buttonStyle = toolButtonStyle();
    const QSize iconSize = settings.iconSize;
    // Densities up to 3 give 2, and density 5 gives 4.
    const int padding = settings.density <= 2 ? 2 : settings.density - 1;
    int widest = 0;
    bool measured = false;
    for (int i = 0; i < ui->layoutLeftMenu->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(ui->layoutLeftMenu->itemAt(i)->widget());
        // Layout items that are no tool buttons, such as spacers, are passed over.
        if (!button)
            continue;
        button->setToolButtonStyle(buttonStyle);
        if (iconSize.isValid())
            button->setIconSize(iconSize);
        // QIcon does not enlarge its pixmaps, so an icon smaller than wanted is scaled up from its
        // source image. A button without a known source is left out of the measuring.
        if (button->icon().actualSize(iconSize).height() < iconSize.height()) {
            const QString source = button->property("iconSource").toString();
            if (source.isEmpty())
                continue;
            button->setIcon(QIcon(QPixmap(source).scaledToWidth(iconSize.height(), Qt::SmoothTransformation)));
        }
        button->adjustSize();
        if (button->width() > widest) {
            widest = button->width();
            // The menu width comes from the height of the widest button: with density 5, a button
            // of 120 x 40 gives a menuWidth of 44 and a widest of 120.
            menuWidth = padding + button->height();
            measured = true;
        }
    }
    // Without a measured button the earlier widths stay in force.
    if (measured) {
        menuButtonWidth = widest > 1000 ? 500 : widest;
        ui->scrollAreaLeftMenu->setMinimumWidth(menuWidth);
        // Lifts the maximum of 0 that updateSplitterWidth sets with setFixedWidth(0) for an empty
        // menu; otherwise the menu could not widen again.
        ui->scrollAreaLeftMenu->setMaximumWidth(QWIDGETSIZE_MAX);
        ui->scrollAreaLeftMenuContents->setMaximumWidth(QWIDGETSIZE_MAX);
    }

    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons({ui->toolProjects, ui->toolConstructor, ui->toolTools, ui->toolWork,
                                     ui->toolErrors, ui->toolControl},
                                    false);
    // The header takes its height from this button, so the button has to be styled before it is
    // measured.
    ui->toolProjects->adjustSize();
    const int headerHeight = ui->toolProjects->height();
    dragger->setFixedHeight(headerHeight);
    ui->labelVeko->setFixedHeight(headerHeight);
    ui->labelVeko->setPixmap(QPixmap(QStringLiteral(":/img/img/veko6.ico"))
                                 .scaledToHeight(headerHeight, Qt::SmoothTransformation));

    const int points = settings.fontSize;
    // The title is smaller than the program font: 8 gives 7, 12 gives 10 and 16 gives 12.
    const int titlePoints = points <= 8 ? points - 1 : points <= 13 ? points - 2 : points - 4;
    headerTitle->setStyleSheet(QStringLiteral("QLabel { font-size: %1pt; }").arg(titlePoints));
    headerTitle->adjustSize();

    // The height is fixed first because the width is taken from it, which makes the button square.
    ui->toolControl->setFixedHeight(headerHeight);
    ui->toolControl->setFixedWidth(ui->toolControl->height());

    if (basesPane)
        basesPane->styleButtons();
    if (structurePane)
        structurePane->alignToolButtons();
    setUpdatesEnabled(true);
}

void MainWindow::updateSplitterWidth()
{
    QSplitter *splitter = ui->splitterMain;
    QWidget *first = splitter->widget(0);
    // One item or none counts as an empty menu: the pane and the handle shrink to nothing, and the
    // saved splitter state is not read.
    if (ui->layoutLeftMenu->count() <= 1) {
        menuButtonWidth = 0;
        splitter->setHandleWidth(0);
        ui->scrollAreaLeftMenu->setFixedWidth(0);
        ui->scrollAreaLeftMenuContents->setFixedWidth(0);
        if (first)
            first->setFixedWidth(0);
        return;
    }
    ui->scrollAreaLeftMenu->setMinimumWidth(menuWidth + 27);
    ui->scrollAreaLeftMenuContents->setMinimumWidth(menuWidth + 27);
    if (first) {
        // This minimum holds until the user drags the handle; mainSplitterMoved then lowers it to
        // menuWidth alone.
        first->setMinimumWidth(menuButtonWidth != 0 ? menuWidth + 27 : 0);
        first->setMaximumWidth(width() / 2);
    }
    if (!settings.lastProject.isEmpty()) {
        const QString path = projectIniPath();
        const QVariant state = path.isEmpty() ? QVariant() : Settings::readIniValue(path, QStringLiteral("MSS"));
        if (state.isValid())
            splitter->restoreState(state.toByteArray());
        const QVariant geometry = path.isEmpty() ? QVariant() : Settings::readIniValue(path, QStringLiteral("MSG"));
        if (geometry.isValid()) {
            splitter->restoreGeometry(geometry.toByteArray());
        } else {
            // Without a saved geometry the default split applies, even if a state was restored
            // above. QSplitter shares out the space in proportion, so a window 1200 wide asks for
            // 200 and 1200, that is 1 to 6.
            splitter->setStretchFactor(0, 1);
            splitter->setStretchFactor(1, 50);
            const int sixth = width() / 6;
            splitter->setSizes({sixth, 6 * sixth});
        }
        mainSplitterShown = true;
    }
    // Set last, because restoreState brings back the handle width saved with the state, and an
    // empty menu may have left it at 0.
    splitter->setHandleWidth(9);
}

void MainWindow::mainSplitterMoved(int pos, int index)
{
    Q_UNUSED(pos)
    Q_UNUSED(index)
    if (QWidget *first = ui->splitterMain->widget(0))
        first->setMinimumWidth(menuButtonWidth != 0 ? menuWidth : 0);
}

// Empties formWindows except for keepFormId, then deletes the matching widgets in the main layout,
// which are found by object name.
void MainWindow::clearUiCashed(int keepFormId)
{
    debugLine(QStringLiteral("MW clearUiCashed %1").arg(formWindows.size()));
    QStringList names;
    for (auto it = formWindows.begin(); it != formWindows.end();) {
        if (it.key() == keepFormId) {
            ++it;
            continue;
        }
        // A window may already be gone; then just its entry is erased.
        if (it.value())
            names << it.value()->objectName();
        it = formWindows.erase(it);
    }
    // Runs backwards because removing a widget shifts the indices of those after it.
    for (int i = ui->mainLayout->count() - 1; i >= 0; --i) {
        QWidget *widget = ui->mainLayout->itemAt(i)->widget();
        if (!widget || !names.contains(widget->objectName()))
            continue;
        const QString name = widget->objectName();
        if (!name.startsWith(QLatin1String("form")) && !name.startsWith(QLatin1String("view")))
            continue;
        ui->mainLayout->removeWidget(widget);
        // The widget is destroyed at once, not by deleteLater, so a caller must not go on using a
        // window removed here.
        delete widget;
    }
    debugLine(QStringLiteral("MW END clearUiCashed"));
}

QFont MainWindow::programFont() const
{
    // Built from the settings, so it follows a changed font even before widgets have taken it
    // over.
    return QFont(settings.fontFamily, settings.fontSize);
}

QFontMetrics MainWindow::programFontMetrics() const
{
    return QFontMetrics(programFont());
}

int MainWindow::textColumnWidth(const QString &sample) const
{
    // The default sample makes room for a number of nine digits with three decimals.
    const QString text = sample.isEmpty() ? QStringLiteral("100 000 000.000") : sample;
    usefulFunctions *functions = usefulFunctions::instance();
    // With a row height of 24 and a density of 3 the text gets 30 pixels more.
    const int extra = functions ? functions->rowHeight() + 2 * functions->density() : 0;
    return programFontMetrics().horizontalAdvance(text) + extra;
}

int MainWindow::menuBarHeight() const
{
    // Follows the height that applySizes gives the button, so the result is up to date only after
    // that has run.
    return ui->toolControl->height() + 18;
}
