/*
 * Lets the user edit the program options on a private copy of the settings. The constructor copies
 * the main settings into `edited`, fills the controls from it and only then connects the signals,
 * so that loading does not count as editing. From there the slots write choices into `edited` and
 * keep paired controls in step, while a few values are read from the controls only on Save.
 * saveAndExit checks the separator, stores the background picture, works out what changed, copies
 * `edited` over the main settings, writes the ini and refreshes the program.
 */
#include "projects/modaloptions.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "projects/modallist.h"
#include "formula/usefulfunctions.h"
#include "projects/sdipromo.h"
#include "runtime/controls/ctrlcolor.h"
#include "ui_modaloptions.h"
#include "widgets/interaction/interaction.h"
#include "widgets/multibox.h"
#include "widgets/tabelision.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>

namespace {

// `code` is the value stored in the settings and matched case-sensitively; `flag` is the base name
// of a picture in the resources, not a text for the user.
struct LanguageRow {
    const char *code;
    const char *flag;
};

// The order here is the order in the list. Two codes may share a flag, as "uz" and "uzl" do, so a
// row is told apart by its code alone.
const LanguageRow languageRows[] = {
    {"ru", "Russia"},     {"en", "United Kingdom"}, {"by", "Belarus"},   {"ua", "Ukraine"},
    {"kz", "Kazakhstan"}, {"uz", "Uzbekistan"},     {"uzl", "Uzbekistan"}, {"de", "Germany"},
    {"fr", "France"},     {"es", "Spain"},          {"esl", "Spain"},    {"ro", "Romania"},
    {"lt", "Lithuania"},  {"pl", "Poland"},         {"cn", "China"},
};

// Each %1 takes the date separator: with "." the first becomes dd.MM.yyyy. The finished text is
// also what setDateFormat receives and what loadValues searches for.
const char *const dateFormats[] = {"dd%1MM%1yyyy", "MM%1dd%1yyyy", "yyyy%1MM%1dd"};

// Settings hold only the file name of the background; this folder turns it into a full path.
QString wallpaperFolder()
{
    return programPath(QStringLiteral("wp"));
}

// Owner's write permission only: enough to replace or delete the file.
void makeWritable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// Translates into the language given by `code`, which need not be the one the program now runs in.
// Without a translator the text comes back as it is.
QString translatedInto(const QString &text, const QString &code)
{
    Translator *translator = Translator::instance();
    return translator ? translator->translate(text, code) : text;
}

} // namespace

// `settings` must not be null: it is copied at once and kept as a pointer for Save, without being
// owned. `mainWindow` may be null, and later uses of `host` check for that.
modalOptions::modalOptions(MainHost *mainWindow, Settings *settings)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalOptions>()),
      host(mainWindow), mainSettings(settings)
{
    // Must come before dialogSize, because setupUi gives the dialog the object name under which
    // its size is looked up.
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->tabWidget->setCurrentIndex(0);
    // Both sliders are hidden but stay connected and follow their spin boxes.
    ui->sliderFontSize->hide();
    ui->sliderDensity->hide();

    edited = *mainSettings;
    fontSizeSync = false;

    // These four steps depend on their order. Translation covers only the widgets of the form, so
    // it precedes those made in prepareWidgets; loading needs the lists filled there; connecting
    // comes last. Were it earlier, setting the proxy port would run proxySettingsChanged and
    // overwrite the host, login and password in `edited` with fields not yet filled.
    translateUi();
    prepareWidgets();
    loadValues();
    connectSignals();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
modalOptions::~modalOptions() = default;

// Proportions are kept, so the tighter side decides. A 4000x3000 picture in 1920x1040 becomes
// 1386x1040, since 1040 * 4000 / 3000 is 1386 in whole numbers. An 800x600 one is returned
// unchanged, never enlarged.
QSize modalOptions::backgroundSize(const QSize &picture, const QSize &available)
{
    if (picture.width() <= available.width() && picture.height() <= available.height())
        return picture;
    return picture.scaled(available, Qt::KeepAspectRatio);
}

void modalOptions::translateUi()
{
    setWindowTitle(trText(windowTitle()));
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, trText(ui->tabWidget->tabText(i)));
    // Runs after the tab texts are translated, so that the shortening works on the words shown.
    elideTabsWithTips(ui->tabWidget);
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    // Buttons are picked by the prefix of their object names. A new button in the form is
    // translated only if its name begins with radio_ or ctrl_.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->objectName().startsWith(QLatin1String("radio_"))
            || button->objectName().startsWith(QLatin1String("ctrl_")))
            button->setText(trText(button->text()));
    }
}

void modalOptions::prepareWidgets()
{
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions)
        ui->tabWidget->setIconSize(functions->iconSize());
    ui->boxLanguage->clear();
    // This is the name Qt itself gives to the action of a line edit's clear button. If the form
    // has no such button, nothing is found and the step is skipped.
    if (QAction *clear = ui->editBgImage->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setEnabled(true);

    const int rowHeight = functions ? functions->rowHeight() : 0;
    for (const LanguageRow &row : languageRows) {
        const QString code = QLatin1String(row.code);
        QPixmap flag(QStringLiteral(":/emb/img/emb/countries/%1.png").arg(QLatin1String(row.flag)));
        if (rowHeight > 0 && !flag.isNull())
            flag = flag.scaledToWidth(rowHeight, Qt::SmoothTransformation);
        // The code goes in as item data: loadValues finds the row by it and languageChanged reads
        // it back, so the visible name can change freely.
        ui->boxLanguage->addItem(QIcon(flag), Enums::languageNameByCode(code), code);
    }
    // Flags are drawn at four fifths of the font height: a height of 20 gives 16 by 16.
    const int flagSide = int(0.8 * Settings::fontHeightFor(mainSettings->fontFamily, mainSettings->fontSize));
    ui->boxLanguage->setIconSize(QSize(flagSide, flagSide));

    colorEdit = new ctrlColor(this, true);
    colorEdit->setObjectName(QStringLiteral("colorEdit"));
    colorEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(colorEdit, &ctrlColor::Color, this, &modalOptions::bgColorChanged);
    ui->hl_Color->addWidget(colorEdit, 1);

    const int spinWidth = 3 * ui->spinBlur->height();
    for (QWidget *spin : {static_cast<QWidget *>(ui->spinBlur), static_cast<QWidget *>(ui->boxFontSize),
                          static_cast<QWidget *>(ui->spinDensity), static_cast<QWidget *>(ui->spinProxyPort)})
        spin->setMinimumWidth(spinWidth);

    // This order is the order of the rows in the box. saveAndExit walks the same list to turn
    // checked names back into numbers, so a service added here also needs an icon below.
    mapOrder = {5, 1, 2, 4};
    for (int service : qAsConst(mapOrder))
        mapNames.insert(service, Enums::mapServiceName(service));
    mapIcons = {{5, QStringLiteral(":/map/img/map/yandex.png")},
                {1, QStringLiteral(":/map/img/map/google.png")},
                {2, QStringLiteral(":/map/img/map/bing.png")},
                {4, QStringLiteral(":/map/img/map/mapquest.png")}};
    mapsBox = new MultiBox(this);
    mapsBox->setObjectName(QStringLiteral("mapsBox"));
    ui->hl_Maps->addWidget(mapsBox, 1);
    for (int service : qAsConst(mapOrder))
        mapsBox->addItem(QIcon(mapIcons.value(service)), mapNames.value(service), service);

    const QString separator = functions ? functions->dateSeparator() : QStringLiteral(".");
    for (const char *format : dateFormats)
        ui->boxDateFormat->addItem(QString::fromLatin1(format).arg(separator));
    if (host)
        ui->boxDateFormat->setFixedWidth(host->dateEditWidth(true));

    // The item data, not the row, is the stored proxy type. The value 2 means no proxy, and
    // proxyTypeChanged relies on it to switch the fields off.
    ui->boxProxyType->addItem(trText(QStringLiteral("no")), 2);
    ui->boxProxyType->addItem(QStringLiteral("HTTP"), 3);
    ui->boxProxyType->addItem(QStringLiteral("SOCKS5"), 1);

    ui->tabWidget->setCurrentIndex(0);
    // The validator limits what can be typed, but an empty field can still be reached while
    // editing; separatorRefused catches that on Save.
    ui->editSeparator->setValidator(
        new QRegularExpressionValidator(QRegularExpression(Settings::csvSeparatorPattern()), ui->editSeparator));

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (functions) {
        functions->styleToolButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true);
        functions->guardWheel(ui->gridLayout);
        functions->guardWheel(ui->gridLayout_Proxy);
    }
}

void modalOptions::loadValues()
{
    // A code missing from the list leaves the first row showing, yet `edited.lang` keeps the
    // stored code, because no signal is connected at this point. Save then writes it back unless
    // the user picks another language.
    const int language = ui->boxLanguage->findData(edited.lang, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (language >= 0)
        ui->boxLanguage->setCurrentIndex(language);

    // A stored family the system lacks is not the one drawn: the dialog names
    // the one that is, and Save writes the one it names.
    ui->editFontName->setText(Settings::familyInUse(edited.fontFamily));
    ui->boxFontSize->setValue(edited.fontSize);
    ui->sliderFontSize->setValue(edited.fontSize);

    colorEdit->setColorOrClear(edited.color);

    ui->editBgImage->setText(edited.wallpaper);
    ui->editBgImage->setCursorPosition(0);
    // Blur makes sense only with a picture, so the box follows whether one is set. The full path
    // of the stored picture is kept so that storeBackgroundImage recognises it as already in place
    // and does not copy it.
    ui->spinBlur->setEnabled(!edited.wallpaper.isEmpty());
    if (!edited.wallpaper.isEmpty())
        bgImagePath = QDir(wallpaperFolder()).absoluteFilePath(edited.wallpaper);

    if (edited.iconStyle == Qt::ToolButtonTextBesideIcon)
        ui->radio_IconStyleBeside->setChecked(true);
    else
        ui->radio_IconStyleUnder->setChecked(true);

    ui->spinDensity->setValue(edited.density);
    ui->sliderDensity->setValue(edited.density);
    ui->spinBlur->setValue(edited.blur);

    // The box is checked by names, while the settings hold numbers; saveAndExit does the reverse.
    QStringList maps;
    for (int service : qAsConst(edited.mapServices))
        maps << Enums::mapServiceName(service);
    mapsBox->setCheckedItems(maps);

    // The row comes from the format in use in usefulFunctions, not from `edited`, whose stored
    // form may differ from the text in the list. With no match the first row stays.
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions) {
        const int format = ui->boxDateFormat->findText(functions->dateFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (format >= 0)
            ui->boxDateFormat->setCurrentIndex(format);
    }

    // An unknown type falls back to the first row, "no". The direct call then writes that row's
    // value into `edited` and sets the fields' enabled state, which no signal would do yet.
    const int proxy = ui->boxProxyType->findData(edited.proxyType);
    ui->boxProxyType->setCurrentIndex(proxy >= 0 ? proxy : 0);
    proxyTypeChanged();

    ui->spinProxyPort->setValue(edited.proxyPort);
    ui->editProxyHost->setText(edited.proxyHost);
    ui->editProxyLogin->setText(edited.proxyLogin);
    ui->editProxyPass->setText(edited.proxyPassword);

    (edited.adminLogging ? ui->radio_AdminLogYes : ui->radio_AdminLogNo)->setChecked(true);
    (edited.debugLog ? ui->radio_LogYes : ui->radio_LogNo)->setChecked(true);
    ui->editLogPath->setText(edited.debugLogPath);
    ui->btn_ChooseLogFile->setEnabled(edited.debugLog);

    // A longer separator from the file is shown whole, so that Save keeps it.
    ui->editSeparator->setMaxLength(qMax(ui->editSeparator->maxLength(), edited.csvSeparator.size()));
    ui->editSeparator->setText(edited.csvSeparator);

    (edited.templateDialog ? ui->radio_TemplatesWindowLeave : ui->radio_TemplatesWindowClose)->setChecked(true);
    (edited.printerDialog ? ui->radio_PrinterSelect : ui->radio_PrinterDefault)->setChecked(true);
}

void modalOptions::connectSignals()
{
    connect(ui->boxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::languageChanged);
    connect(ui->boxFontSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &modalOptions::fontSizeChanged);
    connect(ui->btn_ChooseFont, &QAbstractButton::clicked, this, &modalOptions::btnFontClicked);
    connect(ui->sliderFontSize, &QSlider::valueChanged, this, &modalOptions::sliderFontSizeChanged);
    connect(ui->spinDensity, QOverload<int>::of(&QSpinBox::valueChanged), this, &modalOptions::densityChanged);
    connect(ui->sliderDensity, &QSlider::valueChanged, this, &modalOptions::densityChanged);
    connect(ui->editBgImage, &QLineEdit::textChanged, this, &modalOptions::bgImageTextChanged);
    connect(ui->btn_ChooseImage, &QAbstractButton::clicked, this, &modalOptions::btnImageClicked);
    connect(ui->boxDateFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::dateFormatChanged);
    connect(ui->boxProxyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::proxyTypeChanged);
    // textEdited reports only the user's typing, not a setText from code.
    for (QLineEdit *edit : {ui->editProxyHost, ui->editProxyLogin, ui->editProxyPass})
        connect(edit, &QLineEdit::textEdited, this, &modalOptions::proxySettingsChanged);
    connect(ui->spinProxyPort, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &modalOptions::proxySettingsChanged);
    connect(ui->radio_AdminLogYes, &QAbstractButton::clicked, this, &modalOptions::adminLogChanged);
    connect(ui->radio_AdminLogNo, &QAbstractButton::clicked, this, &modalOptions::adminLogChanged);
    connect(ui->radio_LogYes, &QAbstractButton::clicked, this, &modalOptions::logModeChanged);
    connect(ui->radio_LogNo, &QAbstractButton::clicked, this, &modalOptions::logModeChanged);
    connect(ui->btn_ChooseLogFile, &QAbstractButton::clicked, this, &modalOptions::chooseLogFileClicked);
    connect(ui->ctrl_Save, &QAbstractButton::clicked, this, &modalOptions::saveAndExit);
    // Closing this way drops `edited` without copying it back.
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // Return is on the main keyboard and Enter on the keypad. A button holds a single shortcut of
    // its own, which goes to the platform's Save keys, so these two are added separately.
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->guardWheel(ui->workLayout);
}

// Only `edited` gets the new language. saveAndExit compares it with the main settings to decide
// whether the restart notice is due, so switching away and back shows none.
void modalOptions::languageChanged(int index)
{
    const QString code = ui->boxLanguage->itemData(index).toString();
    edited.lang = code;
    edited.langName = Enums::languageNameByCode(code);
    // The news pane's cache is in the old language. The restart notice waits
    // for Save: a box opened while the list of languages closes leaves that
    // list holding the next click, Save's.
    if (host)
        sdiPromo::forgetPage(host->iniPath());
}

void modalOptions::fontChanged(const QString &family)
{
    edited.fontFamily = family;
}

// The flag silences the slider's answer. Should the slider clamp the size to its own range, that
// answer would otherwise pull the box back to the clamped value. The size is written to `edited`
// here even when the change began at the slider, which sets the box and so arrives here.
void modalOptions::fontSizeChanged(int size)
{
    fontSizeSync = true;
    ui->sliderFontSize->setValue(size);
    fontSizeSync = false;
    edited.setFontSize(size);
}

void modalOptions::btnFontClicked()
{
    // The families offered are those that can write the language now chosen in the dialog, even if
    // it is not saved yet.
    const QStringList families = QFontDatabase().families(Enums::writingSystem(edited.lang));
    auto *list = new modalList(host, trText(QStringLiteral("Font")), families, Settings::familyInUse(edited.fontFamily));
    if (host)
        host->trackDialog(list);
    connect(list, &modalList::Select, this, &modalOptions::fontNameChanged);
    list->styledExec();
}

void modalOptions::fontNameChanged(const QString &name)
{
    ui->editFontName->setText(name);
    edited.fontFamily = name;
}

void modalOptions::sliderFontSizeChanged(int value)
{
    if (!fontSizeSync)
        ui->boxFontSize->setValue(value);
}

void modalOptions::bgColorChanged(const QString &color)
{
    edited.color = color;
}

// Serves both the spin box and the slider; sender() tells which one to update. Moving the spin box
// to 5 sets the slider to 5, which calls this again and sets the spin box to 5. That is no change,
// so Qt emits nothing and the exchange ends.
void modalOptions::densityChanged(int value)
{
    if (sender() == ui->spinDensity)
        ui->sliderDensity->setValue(value);
    else
        ui->spinDensity->setValue(value);
    edited.density = quint8(value);
}

// Reacts only to clearing. An empty path makes storeBackgroundImage save no background, while a
// file name set by btnImageClicked passes through untouched.
void modalOptions::bgImageTextChanged(const QString &text)
{
    if (!text.isEmpty())
        return;
    bgImagePath.clear();
    ui->spinBlur->setEnabled(false);
}

QString modalOptions::chosenFolder(const QString &file) const
{
    return QFileInfo(file).absolutePath();
}

// Only remembers the choice: the picture is copied on Save, so a cancelled dialog leaves the
// wallpaper folder alone. The field shows the bare name, and the full path lives in bgImagePath.
void modalOptions::btnImageClicked()
{
    const QString file = Interaction::current().openFileName(this, trText(QStringLiteral("Choose a file")),
                                                             host ? host->lastFolder() : QString(),
                                                             QStringLiteral("Images(*.png *.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    ui->spinBlur->setEnabled(true);
    bgImagePath = file;
    if (host)
        host->setLastFolder(chosenFolder(file));
    ui->editBgImage->setText(QFileInfo(file).fileName());
}

// The format takes effect in usefulFunctions at once, not on Save, and Cancel does not take it
// back. If it is refused, neither copy of the settings changes.
void modalOptions::dateFormatChanged()
{
    usefulFunctions *functions = usefulFunctions::instance();
    if (!functions || !functions->setDateFormat(ui->boxDateFormat->currentText()))
        return;
    // Both copies keep the stored form, so that Save writes it and the copy
    // back does not undo it.
    edited.dateFormat = functions->dateFormatSetting();
    mainSettings->dateFormat = edited.dateFormat;
}

// Called by the signal and also directly from loadValues. Choosing "no" only disables the fields;
// their values stay in `edited` and are saved.
void modalOptions::proxyTypeChanged()
{
    edited.proxyType = ui->boxProxyType->currentData().toInt();
    const bool on = edited.proxyType != 2;
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelProxyHost), static_cast<QWidget *>(ui->editProxyHost),
                            static_cast<QWidget *>(ui->labelProxyPort), static_cast<QWidget *>(ui->spinProxyPort),
                            static_cast<QWidget *>(ui->labelProxyLogin), static_cast<QWidget *>(ui->editProxyLogin),
                            static_cast<QWidget *>(ui->labelProxyPass), static_cast<QWidget *>(ui->editProxyPass)})
        widget->setEnabled(on);
}

// Reads all four fields whichever one changed. Host and login lose outer spaces, but the password
// is kept exactly as typed, since a space may belong to it.
void modalOptions::proxySettingsChanged()
{
    edited.proxyHost = ui->editProxyHost->text().trimmed();
    edited.proxyPort = quint16(ui->spinProxyPort->value());
    edited.proxyLogin = ui->editProxyLogin->text().trimmed();
    edited.proxyPassword = ui->editProxyPass->text();
}

void modalOptions::adminLogChanged()
{
    edited.adminLogging = ui->radio_AdminLogYes->isChecked();
}

// Switching the log off only locks the file button; the path stays stored for the next time it is
// switched on.
void modalOptions::logModeChanged()
{
    edited.debugLog = ui->radio_LogYes->isChecked();
    ui->btn_ChooseLogFile->setEnabled(edited.debugLog);
}

void modalOptions::chooseLogFileClicked()
{
    // The chooser opens at the present log path, or at vlog.txt in the last folder used when there
    // is none. Cancelling it changes nothing.
    QString start = ui->editLogPath->text();
    if (start.isEmpty())
        start = QDir(host ? host->lastFolder() : QString()).absoluteFilePath(QStringLiteral("vlog.txt"));
    // The log is appended to: an existing file is no reason to ask.
    const QString file = Interaction::current().saveFileName(this, trText(QStringLiteral("Choose a file")), start,
                                                             QStringLiteral("Log file (*.txt)"), nullptr,
                                                             QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    if (host)
        host->setLastFolder(chosenFolder(file));
    ui->editLogPath->setText(file);
    ui->editLogPath->setCursorPosition(0);
    edited.debugLogPath = file;
}

bool modalOptions::separatorRefused()
{
    // As typed: trimming would take a tab read from the file for an empty separator.
    if (Settings::isCsvSeparator(ui->editSeparator->text()))
        return false;
    // The editor takes only separator signs, so what is refused is an empty one.
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        // The page holding the field is found by ancestry, so the field may move to another tab in
        // the form. It must be in front before the field takes the focus.
        if (ui->tabWidget->widget(i)->isAncestorOf(ui->editSeparator))
            ui->tabWidget->setCurrentIndex(i);
    }
    ui->editSeparator->setFocus();
    if (host)
        host->message(trText(QStringLiteral("The CSV separator cannot be empty: without it the cells of an export run "
                                            "together.")),
                      this);
    return true;
}

// The order matters: check first, complete `edited`, compare it with the old settings, and only
// then overwrite them.
void modalOptions::saveAndExit()
{
    if (separatorRefused())
        return;
    // These controls have no slot that writes to `edited`, so their values are collected here.
    edited.iconStyle = ui->radio_IconStyleBeside->isChecked() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon;
    edited.blur = quint8(ui->spinBlur->value());
    edited.csvSeparator = ui->editSeparator->text();
    edited.templateDialog = ui->radio_TemplatesWindowLeave->isChecked();
    edited.printerDialog = ui->radio_PrinterSelect->isChecked();

    // At least one map service is always saved: with nothing checked, number 1 is taken. Names are
    // turned back into numbers through mapNames.
    QStringList maps = mapsBox->checkedItems();
    if (maps.isEmpty())
        maps << Enums::mapServiceName(1);
    QList<int> services;
    for (const QString &name : qAsConst(maps)) {
        int number = 0;
        for (int service : qAsConst(mapOrder)) {
            if (mapNames.value(service) == name) {
                number = service;
                break;
            }
        }
        services << number;
    }
    edited.mapServices = services;

    // Decides `edited.wallpaper`, so it has to run before the comparison below.
    storeBackgroundImage();
    // What Save writes is the font the dialog names: never a missing one.
    edited.fontFamily = Settings::familyInUse(edited.fontFamily);

    // All comparisons need the old values and must stand before the copy into the main settings.
    // The old font is compared by the family really drawn, so replacing a missing family by its
    // substitute does not count as a new look.
    const bool backgroundChanged = edited.wallpaper != mainSettings->wallpaper || edited.blur != mainSettings->blur;
    const bool colorChanged = edited.color != mainSettings->color;
    const bool lookChanged = edited.fontFamily != Settings::familyInUse(mainSettings->fontFamily)
                             || edited.fontSize != mainSettings->fontSize || colorChanged
                             || edited.density != mainSettings->density;

    const bool newLanguage = edited.lang != mainSettings->lang;
    // The choosers' folder has followed the chosen files in the main settings.
    const QString chooserFolder = mainSettings->lastPath;
    *mainSettings = edited;
    mainSettings->lastPath = chooserFolder;
    mainSettings->setFontSize(edited.fontSize);
    const QString iniPath = host ? host->iniPath() : QString();
    // A failed write is reported but does not stop Save: the new settings still apply to the
    // running program.
    if (!mainSettings->save(iniPath) && host)
        host->message(trText(QStringLiteral("Error writing to configuration file")), this);
    mainSettings->applyProxy();

    // Although the dialog is deleted on close, Qt puts the deletion off until control returns to
    // the event loop, so the members can still be used below.
    accept();

    usefulFunctions *functions = usefulFunctions::instance();
    // The new sizes are handed over before the style sheet is requested from the same object.
    if (functions) {
        functions->setFontSize(mainSettings->fontSize);
        functions->setToolButtonStyle(mainSettings->iconStyle);
        functions->setIconSize(mainSettings->iconSize);
    }
    if (lookChanged) {
        if (functions)
            qApp->setStyleSheet(functions->styleSheet());
        if (host) {
            host->applyIconStyle();
            host->applySizes();
        }
    }
    if ((backgroundChanged || colorChanged || lookChanged) && host)
        host->SetBg(mainSettings->wallpaper);
    // Last, over the main window once this dialog is closed: the notice
    // speaks the chosen language, which the program speaks after a restart.
    if (newLanguage && host) {
        const QString code = mainSettings->lang;
        host->showMessageBox(
            translatedInto(QStringLiteral("Information"), code),
            translatedInto(QStringLiteral("Changing the language will take effect after restart of the program."), code),
            2);
    }
}

// Puts the chosen picture into the wallpaper folder and its name into `edited.wallpaper`. The name
// is cleared first and set only on success, so each early return after a failure means no
// background.
void modalOptions::storeBackgroundImage()
{
    edited.wallpaper.clear();
    if (bgImagePath.isEmpty())
        return;
    const QString name = QFileInfo(bgImagePath).fileName();
    const QDir folder(wallpaperFolder());
    folder.mkpath(QStringLiteral("."));
    const QString target = folder.absoluteFilePath(name);
    const QFileInfo source(bgImagePath);
    // Equal paths are accepted even if the file is gone, so a stored name survives. The canonical
    // paths catch links to the same file. They are empty for missing files, hence the exists()
    // test: two missing files would otherwise look identical.
    if (source.absoluteFilePath() == target
        || (source.exists() && source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())) {
        edited.wallpaper = name;
        return;
    }

    // The copy is made under a name of its own first, so that a failure
    // leaves the picture stored before in place.
    const QString part = folder.absoluteFilePath(QStringLiteral(".%1.part").arg(name));
    // A leftover part file has to go, because QFile::copy does not overwrite.
    if (QFileInfo::exists(part)) {
        makeWritable(part);
        QFile::remove(part);
    }
    if (!QFile::copy(bgImagePath, part)) {
        QFile::remove(part);
        return;
    }
    // QFile::copy carries over the permissions, so a read-only source would give a copy that is
    // hard to replace later.
    makeWritable(part);

    const QImage picture(part);
    // A file that Qt cannot read as an image is stored as copied, without scaling. With no screen
    // known, the picture's own size is the limit, so it is not scaled either.
    if (!picture.isNull()) {
        QSize available = picture.size();
        if (QScreen *screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
        const QSize size = backgroundSize(picture.size(), available);
        if (size != picture.size()) {
            // The size already has the right proportions, so the picture is fitted to it exactly.
            const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The format must be named, because the file being written ends in .part. For
            // photo.jpg it is written to .photo.jpg.part with the format "jpg".
            const QByteArray format = QFileInfo(name).suffix().toLatin1();
            QFile::remove(part);
            if (!scaled.save(part, format.isEmpty() ? nullptr : format.constData(), 100)) {
                QFile::remove(part);
                return;
            }
        }
    }

    // QFile::rename does not replace an existing file, so the old picture is removed first, and
    // only now that the new one is complete.
    if (QFileInfo::exists(target)) {
        makeWritable(target);
        QFile::remove(target);
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return;
    }
    edited.wallpaper = name;
}

// The proxy page sets the least height of the dialog. With a page of 300, a tab bar of 30 and a
// bottom bar of 40, the tabs get at least 330 and the dialog 397.
void modalOptions::showEvent(QShowEvent *event)
{
    ui->tab_Proxy->adjustSize();
    ui->tabWidget->setMinimumHeight(ui->tab_Proxy->height() + ui->tabWidget->tabBar()->height());
    setMinimumHeight(ui->controlBottom->height() + ui->tabWidget->minimumHeight() + 27);
    QWidget::showEvent(event);
}
