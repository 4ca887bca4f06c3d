/*
 * Turns an object's fields and the tab settings of a link or e-mail notification form into a
 * tabbed card of captions and value controls. The constructor does the whole build: it reads the
 * form, groups the fields by tab, removes the tabs the form does not list and builds the rest. For
 * each tab the fields are placed row by row, and each one has its column reference registered on
 * the way to getting its control. The maps filled during the build are keyed by field id or by tab
 * number, and the controls carry the field id in their object names. Tab numbers start at 1 while
 * tab indexes start at 0, and the two drift apart once tabs are removed. The slots at the end
 * react to links clicked in texts and to jumps to linked records.
 */
#include "runtime/details/avdetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlobjgoto.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detailcontrols.h"
#include "runtime/detail/recordfilelists.h"
#include "runtime/detail/detaillinks.h"
#include "runtime/lists/projectimages.h"
#include "ui_avdetail.h"
#include "widgets/smarttextbrowser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpacerItem>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Must match the pages of the ui form and the cases of tabParts, since the loops over 1 to
// designedTabs fetch the parts of each page.
const int designedTabs = 8;

QList<int> smsColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Number, Enums::FT_Composite, Enums::FT_Object};
}

QList<int> groupColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Text, Enums::FT_Time,
            Enums::FT_Radio, Enums::FT_Composite, Enums::FT_Object, Enums::FT_Combi, Enums::FT_Calc};
}

// String subtypes shown with a ctrlObjGoto, which receives the subtype through setupActions,
// instead of a plain line.
bool isGotoSubtype(int subtype)
{
    return subtype == 3 || subtype == 4 || subtype == 5 || subtype == 7 || subtype == 9;
}

// The type is tested first because the static_cast is valid only for a string field. placeFields
// leaves such fields off the card.
bool isPassword(const omField *field)
{
    return field->type == Enums::FT_String && static_cast<const omStringField *>(field)->subtype == 6;
}

} // namespace

// The order of the calls matters. The helpers come before the tabs because registerSmsField passes
// smsHelper on, the form is read before unlisted tabs are removed and object fields get their
// controls, and the images are read before the tab icons are chosen.
avDetail::avDetail(MainHost *host, omForm *linkForm, omObject *obj)
    : QWidget(nullptr)
    , ui(std::make_unique<Ui::avDetail>())
    , mainWindow(host)
    , form(linkForm)
    , object(obj)
{
    ui->setupUi(this);
    objId = object ? object->id : -1;
    formId = form ? form->id : -1;
    if (mainWindow)
        mapServiceList = mainWindow->mapServices();
    makeHelpers();
    makeFileLists();
    makeSmsSending();
    readFormTabs(form);
    if (uiPrefs::iconSize.isValid())
        ui->tabs_Detail->setIconSize(uiPrefs::iconSize);
    readProjectImages();
    setTabTitles();
    if (object)
        for (omField *field : object->fields) {
            // Appending keeps the object's field order within each tab, and placeFields relies on
            // it to decide what shares a line.
            fieldsByTab[field->tab].append(field);
            tabOfField.insert(field->id, field->tab);
        }
    // With no object or no fields the card keeps one tab with an empty widget. The return skips
    // everything below, so tabSet and the column maps get nothing from this constructor.
    if (!object || object->fields.isEmpty()) {
        while (ui->tabs_Detail->count() > 1)
            ui->tabs_Detail->removeTab(ui->tabs_Detail->count() - 1);
        ui->innerLayout1->addWidget(new QWidget(this));
        return;
    }
    removeUnlistedTabs();
    // The page names end in the tab number: "tab_Det3" without its first 7 characters is "3". The
    // index would not do, as tabs have been removed by now.
    for (int i = 0; i < ui->tabs_Detail->count(); ++i)
        tabSet.kept << ui->tabs_Detail->widget(i)->objectName().mid(7).toInt();
    std::sort(tabSet.kept.begin(), tabSet.kept.end());
    // Runs from the last tab to the first because buildTab may remove the tab it is given. That
    // shifts only the indexes already visited.
    for (int i = ui->tabs_Detail->count() - 1; i >= 0; --i)
        buildTab(ui->tabs_Detail->widget(i));
    tabSet.tabs = ui->tabs_Detail;
    // Copied after the loop, since buildTab takes the tabs it drops out of kept.
    tabSet.built = tabSet.kept;
    // Both this and addSmsTextColumns need every tab built: the first aligns the collected
    // captions, the second looks for text fields that no tab has registered.
    alignRowLabels();
    addSmsTextColumns();
    buildOperationButtons();
    if (!files->isEmpty() && mainWindow) {
        const QString project = mainWindow->projectDir(mainWindow->currentProject(), true);
        if (!project.isEmpty())
            QDir(project).mkpath(Str::filesSuffix());
    }
    // Covers all designed tabs, the removed ones included. Their pages are only marked with
    // deleteLater, so the splitters still exist until control returns to the event loop. The first
    // part of each splitter takes nearly all the extra space.
    for (int n = 1; n <= designedTabs; ++n) {
        QSplitter *splitter = tabParts(n).splitter;
        splitter->setStretchFactor(0, 100);
        splitter->setStretchFactor(1, 1);
    }
    addSendButton();
}

avDetail::~avDetail() = default;

// Any number outside 2 to 8 gives the parts of the first tab, so a caller that has to notice an
// unknown tab must check the number itself.
avDetail::TabParts avDetail::tabParts(int number) const
{
    switch (number) {
    case 2: return {ui->tab_Det2, ui->splitter2, ui->innerLayout2, ui->filesLayout2, ui->hl_Buttons_2};
    case 3: return {ui->tab_Det3, ui->splitter3, ui->innerLayout3, ui->filesLayout3, ui->hl_Buttons_3};
    case 4: return {ui->tab_Det4, ui->splitter4, ui->innerLayout4, ui->filesLayout4, ui->hl_Buttons_4};
    case 5: return {ui->tab_Det5, ui->splitter5, ui->innerLayout5, ui->filesLayout5, ui->hl_Buttons_5};
    case 6: return {ui->tab_Det6, ui->splitter6, ui->innerLayout6, ui->filesLayout6, ui->hl_Buttons_6};
    case 7: return {ui->tab_Det7, ui->splitter7, ui->innerLayout7, ui->filesLayout7, ui->hl_Buttons_7};
    case 8: return {ui->tab_Det8, ui->splitter8, ui->innerLayout8, ui->filesLayout8, ui->hl_Buttons_8};
    default: return {ui->tab_Det1, ui->splitter1, ui->innerLayout1, ui->filesLayout1, ui->hl_Buttons_1};
    }
}

// A null form, or one of another kind, matches neither branch and leaves the tabs and the goto
// maps as they were.
void avDetail::readFormTabs(omForm *source)
{
    const auto addGoto = [this](int fieldId, int target) {
        // A target of -1 means no jump. The field stays out of gotoFields, and makeValueControl
        // then gives it a plain line.
        if (target == -1)
            return;
        gotoFields << fieldId;
        gotoTargets.insert(fieldId, target);
    };
    if (auto *link = dynamic_cast<omFormLink *>(source)) {
        tabs = link->tabs;
        for (const auto &entry : omFormLink::fieldsOfType(link, Enums::FT_Object))
            if (auto *objEntry = qobject_cast<omFormLinkObjField *>(entry.data()))
                addGoto(objEntry->id, objEntry->gotoTarget);
    } else if (auto *notify = dynamic_cast<omFormEmailNotify *>(source)) {
        tabs = notify->tabs;
        for (const auto &entry : omFormEmailNotify::fieldsOfType(notify, Enums::FT_Object))
            if (auto *objEntry = dynamic_cast<omFormEmailObjField *>(entry.data()))
                addGoto(objEntry->id, objEntry->gotoTarget);
    }
}

// Each helper is made only if the object has a field of its kind, so smsHelper and groupHelper may
// stay null. They are fed from all the object's fields, whatever tab those are on.
void avDetail::makeHelpers()
{
    if (!object)
        return;
    const auto feed = [this](ExportHelper &helper, const QList<int> &types) {
        for (omField *field : object->fields)
            if (types.contains(field->type))
                helper.columns(object->id, object->fullName(), field, QString(), QString(), -1, false, false);
    };
    if (omObject::hasFieldOfType(object, Enums::FT_Sms)) {
        smsHelper = std::make_unique<ExportHelper>(mainWindow);
        feed(*smsHelper, smsColumnTypes());
    }
    if (omObject::hasFieldOfType(object, Enums::FT_Group)) {
        groupHelper = std::make_unique<ExportHelper>(mainWindow);
        feed(*groupHelper, groupColumnTypes());
    }
}

void avDetail::readProjectImages()
{
    const QString folder = projectImages::resourceFolder(mainWindow);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    images = projectImages::imageFiles(folder);
}

// Titles are matched by position, so this has to run while all the designed tabs are present and
// index i is still tab i + 1. The titles set here are what tabNumber later turns back into
// numbers.
void avDetail::setTabTitles()
{
    const QStringList names = object ? object->tabNames() : QStringList();
    for (int i = 0; i < names.size() && i < ui->tabs_Detail->count(); ++i) {
        ui->tabs_Detail->setTabText(i, names.at(i));
        const QIcon icon = detailControls::tabIcon(images, names.at(i), detailControls::iconHeight(this), false);
        if (!icon.isNull())
            ui->tabs_Detail->setTabIcon(i, icon);
    }
    ui->tabs_Detail->setCurrentIndex(0);
}

// With tab names "Main" and "Files", the title "Files" gives 2. A title that is no tab name is
// read as a decimal number, so "7" gives 7, and any other text gives -1.
int avDetail::tabNumber(const QString &title) const
{
    const int at = object ? object->tabNames().indexOf(title) : -1;
    if (at >= 0)
        return at + 1;
    bool ok = false;
    const int number = title.toInt(&ok, 10);
    return ok ? number : -1;
}

void avDetail::removeUnlistedTabs()
{
    for (int n = designedTabs; n >= 1; --n) {
        if (tabs.contains(n))
            continue;
        QWidget *tab = tabParts(n).tab;
        // Looked up by widget because the index no longer equals n - 1 once an earlier tab is
        // gone. removeTab does not delete the page, hence the deleteLater below.
        const int at = ui->tabs_Detail->indexOf(tab);
        if (at >= 0)
            ui->tabs_Detail->removeTab(at);
        tab->deleteLater();
    }
}

int avDetail::tabCount() const
{
    return ui->tabs_Detail->count();
}

// Goes through the title because the index shifts when tabs are removed: if only tabs 1 and 3
// remain, index 1 is tab 3. Returns -1 when the card has no tabs.
int avDetail::currentTab() const
{
    const int at = ui->tabs_Detail->currentIndex();
    return at < 0 ? -1 : tabNumber(ui->tabs_Detail->tabText(at));
}

// tabSet keeps the tab's widget and title even if the tab is dropped, and only its number leaves
// kept. A tab is dropped when it has no fields, or when placeFields finds none that may be shown,
// in which case the page and rows made for it are taken back.
void avDetail::buildTab(QWidget *tab)
{
    const int at = ui->tabs_Detail->indexOf(tab);
    const QString title = ui->tabs_Detail->tabText(at);
    const int number = tabNumber(title);
    tabSet.pages.insert(number, tab);
    tabSet.titles.insert(number, title);
    const auto dropTab = [&] {
        ui->tabs_Detail->removeTab(ui->tabs_Detail->indexOf(tab));
        tabSet.kept.removeAll(number);
    };
    if (fieldsByTab.value(number).isEmpty()) {
        dropTab();
        return;
    }
    auto *page = new formModalPage(this);
    page->setObjectName(QStringLiteral("page_%1").arg(number));
    pages.insert(number, page);
    const bool placed = placeFields(number, page);
    registerGroupColumns(number);
    if (!placed) {
        pages.remove(number);
        rows.remove(number);
        page->deleteLater();
        dropTab();
    }
}

// Places the tab's fields row after row; false when none was placed.
bool avDetail::placeFields(int number, formModalPage *page)
{
    // The operator[] creates the tab's entry, which buildTab removes again if nothing is placed.
    detailTabRows &tabRows = rows[number];
    int rowCount = 0;
    // Counts every field put on the card, while rowCount counts row widgets only. A tab with
    // nothing but file fields has rowCount 0 and still succeeds.
    int placed = 0;
    bool lastWide = false;
    bool filesOnly = true;
    bool hasFileField = false;
    bool autoHeight = false;
    QWidget *lastRow = nullptr;
    const int tabIndex = number - 1;

    for (omField *field : fieldsByTab.value(number)) {
        if (!omField::isShownInCard(field->type) || isPassword(field))
            continue;
        const bool isFile = field->type == Enums::FT_File;
        if (!isFile)
            filesOnly = false;
        if (field->display == 3)
            continue;
        // A row can be closed only when a field starts a new line, because until then further
        // fields may join it. The last row is closed after the loop.
        if (rowCount > 0 && !field->sameLine)
            detailLayout::closeRow(page, tabRows, rowCount - 1, lastWide);
        // A link field is sized by the field it leads to. The target is null for other types,
        // without a host or when the path leads nowhere, and the field's own type then decides.
        omField *target = field->type == Enums::FT_FieldLink && mainWindow ? mainWindow->fieldByPath(object, field)
                                                                            : nullptr;
        bool wide = omField::isWideControl(target ? target : field, false);
        if (omField::hasAutoLineCount(field) || (target && omField::hasAutoLineCount(target)))
            autoHeight = true;
        if (isFile)
            hasFileField = true;
        if (rowCount > 0 && field->sameLine) {
            addFieldToRow(isFile ? nullptr : lastRow, field, tabIndex, false);
            tabRows.record(rowCount - 1, field, wide);
            // One wide field makes the whole row wide. If a wide field is followed by a narrow one
            // on the same line, the row is still closed as wide.
            if (tabRows.wide.at(rowCount - 1).contains(true))
                wide = true;
        } else if (isFile) {
            addFieldToRow(nullptr, field, tabIndex, true);
        } else {
            lastRow = new QWidget(page);
            lastRow->setObjectName(QStringLiteral("RowWidget_%1").arg(rowCount));
            addFieldToRow(lastRow, field, tabIndex, true);
            page->addWidget(lastRow);
            tabRows.record(rowCount, field, wide);
            ++rowCount;
        }
        ++placed;
        lastWide = wide;
    }
    if (placed == 0)
        return false;
    if (rowCount > 0)
        detailLayout::closeRow(page, tabRows, rowCount - 1, lastWide);
    // The spacer normally expands and keeps the rows at the top. With an auto-height control on
    // the tab it stays minimal and leaves the free height to that control.
    page->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum,
                                  autoHeight ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    setFilesColumnVisible(tabIndex, mainWindow && mainWindow->filesAvailable() && hasFileField && !filesOnly);
    tabParts(number).inner->addWidget(page, 1);
    return true;
}

// A null row means that the field gets no holder and no caption. File fields never get one, as
// they show as rows of the tab's files list. Columns are registered before the control is made, so
// a field without a control can still have its value read.
void avDetail::addFieldToRow(QWidget *row, omField *field, int tabIndex, bool newRow)
{
    registerMember(field);
    QWidget *holder = nullptr;
    if (row && field->type != Enums::FT_File) {
        if (!row->layout()) {
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setSpacing(0);
            rowLayout->setContentsMargins(0, 0, 0, 0);
        }
        holder = new QWidget(row);
        holder->setObjectName(QStringLiteral("FieldWidget_%1").arg(field->id));
        auto *holderLayout = new QHBoxLayout(holder);
        holderLayout->setSpacing(0);
        holderLayout->setContentsMargins(1, 1, 1, 1);
        if (field->type == Enums::FT_Label) {
            const auto *label = static_cast<omLabelField *>(field);
            QLabel *caption = makeLabelWidget(holder, field->name, label->color);
            holderLayout->addWidget(caption, 1);
            static_cast<QBoxLayout *>(row->layout())->addWidget(holder, 1);
            caption->setMinimumWidth(10);
            return;
        }
        auto *caption = new QLabel(field->name, holder);
        caption->setObjectName(QStringLiteral("QLabel__%1__%2").arg(field->type).arg(field->id));
        holderLayout->addWidget(caption);
        // Only the caption that starts a row is collected, because alignRowLabels lines up the
        // left edge of the tab.
        if (newRow)
            rowCaptions[tabIndex + 1] << caption;
    }
    // Reached by a label only when there is no row for it. A label has no value, so no column is
    // registered.
    if (field->type == Enums::FT_Label)
        return;
    if (field->type == Enums::FT_Sms)
        registerSmsField(field);
    else
        registerColumns(field);
    if (field->type == Enums::FT_File) {
        if (mainWindow && mainWindow->filesAvailable())
            if (QListWidget *list = files->addField(field->id, tabIndex))
                tabParts(tabIndex + 1).files->addWidget(list, 1);
        return;
    }
    QWidget *control = makeValueControl(field);
    // A control without a holder has nowhere to go and is deleted. A holder without a control is
    // still added, so the caption shows alone.
    if (!control || !holder) {
        delete control;
        if (holder)
            static_cast<QBoxLayout *>(row->layout())->addWidget(holder, 0);
        return;
    }
    holder->layout()->addWidget(control);
    static_cast<QBoxLayout *>(row->layout())->addWidget(holder, 0);
}

// A field with an empty reference is left out of valueColumns. For an object field the part before
// the first separator is also kept as its link column, provided the reference has more than one
// part.
void avDetail::registerColumns(omField *field)
{
    const QString ref = mainWindow ? mainWindow->columnRef(object, field, QString()) : QString();
    if (ref.isEmpty())
        return;
    valueColumns.insert(field->id, ref);
    if (field->type != Enums::FT_Object)
        return;
    const QStringList parts = ref.split(Str::sepPair(), Qt::SkipEmptyParts);
    if (parts.size() > 1)
        linkColumns.insert(field->id, parts.first());
}

// An SMS field that cannot send still gets its control; only one that can
// is fed its text field's value.
void avDetail::registerSmsField(omField *field)
{
    const auto *smsField = dynamic_cast<const omSMSField *>(field);
    if (!smsField)
        return;
    const QStringList failures = detailActions::smsFieldErrors(object, smsHelper.get(), smsField);
    // The key is the text field, and several SMS fields may share it, so each id is appended to a
    // list.
    if (failures.isEmpty())
        smsByTextField[smsField->textFid] << smsField->id;
    else
        detailActions::reportSmsErrors(mainWindow, field, failures);
}

// A sending SMS field may take its text from a field that is not on the card and so has no entry
// in valueColumns. The column is added here separately, and text fields already registered are
// skipped so that none is listed twice.
void avDetail::addSmsTextColumns()
{
    for (auto it = smsByTextField.cbegin(); it != smsByTextField.cend(); ++it) {
        if (valueColumns.contains(it.key()))
            continue;
        omField *text = omObject::fieldById(object, it.key());
        const QString ref = mainWindow && text ? mainWindow->columnRef(object, text, QString()) : QString();
        if (!ref.isEmpty())
            smsTextColumns << qMakePair(it.key(), ref);
    }
}

QLabel *avDetail::makeLabelWidget(QWidget *parent, const QString &text, const QString &colour)
{
    return detailControls::makeLabel(parent, text, colour);
}

int avDetail::dateWidth() const
{
    return mainWindow ? mainWindow->dateEditWidth(true) : 0;
}

QWidget *avDetail::makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment)
{
    QFrame *frame = detailControls::makeNumberFrame(this, fieldId, suffix, alignment, dateWidth());
    int width = dateWidth();
    // The label has not been laid out yet, so adjustSize is needed before its width means
    // anything. With a date width of 90 and a suffix 25 wide the frame is at least 115 wide.
    if (QLabel *label = frame->findChild<QLabel *>()) {
        label->adjustSize();
        width += label->width();
    }
    frame->setMinimumWidth(width);
    return frame;
}

QWidget *avDetail::makeTextControl(int fieldId, int lineCount)
{
    const QFontMetrics metrics = mainWindow ? mainWindow->programFontMetrics() : fontMetrics();
    SmartTextBrowser *view = detailControls::makeTextView(this, fieldId, lineCount, metrics);
    connect(view, &QTextBrowser::anchorClicked, this, &avDetail::textLinkClicked);
    return view;
}

// Always returns a ctrlObjGoto, which the callers rely on in their static_cast. The control gets
// the address of the card's own mapServiceList, filled by the constructor before any tab is built.
QWidget *avDetail::makeGoto(int fieldId)
{
    auto *control = new ctrlObjGoto(this, fieldId, &mapServiceList);
    control->setObjectName(QStringLiteral("goto_%1").arg(fieldId));
    control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return control;
}

// The target's type chooses the control, but the control is named after the link field's own id.
// Null when the path does not resolve, and addFieldToRow then shows only the caption.
QWidget *avDetail::makeFieldLinkControl(omField *field)
{
    omField *target = mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
    if (!target)
        return nullptr;
    switch (target->type) {
    case Enums::FT_Number:
        return makeNumberFrame(field->id, static_cast<omNumberField *>(target)->suffix, Qt::AlignRight);
    case Enums::FT_Calc: {
        const auto *calc = static_cast<omCalcField *>(target);
        return makeNumberFrame(field->id, calc->suffix, calc->resultKind == 1 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    case Enums::FT_Text:
        return makeTextControl(field->id, 0);
    default: {
        QLineEdit *line = detailControls::makeLine(this, QStringLiteral("flink_%1").arg(field->id));
        if (!omField::isWideControl(target, false))
            line->setFixedWidth(dateWidth());
        if (target->type == Enums::FT_Date)
            line->setAlignment(Qt::AlignCenter);
        return line;
    }
    }
}

// Each control's object name joins a prefix for its type and the field id. Types not listed give
// null, which addFieldToRow accepts.
QWidget *avDetail::makeValueControl(omField *field)
{
    const int id = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        const int subtype = static_cast<omStringField *>(field)->subtype;
        if (!isGotoSubtype(subtype))
            return detailControls::makeLine(this, QStringLiteral("line_%1").arg(id));
        auto *control = static_cast<ctrlObjGoto *>(makeGoto(id));
        control->setupActions(subtype);
        return control;
    }
    case Enums::FT_Number:
        return makeNumberFrame(id, static_cast<omNumberField *>(field)->suffix, Qt::AlignRight);
    case Enums::FT_Date:
        return detailControls::makeFixedLine(this, QStringLiteral("date_%1").arg(id), dateWidth());
    case Enums::FT_Time: {
        const QFontMetrics metrics = mainWindow ? mainWindow->programFontMetrics() : fontMetrics();
        // The width comes from a sample text measured in the program's font, so it follows the
        // font size.
        return detailControls::makeFixedLine(this, QStringLiteral("time_%1").arg(id),
                                             metrics.horizontalAdvance(QStringLiteral("00:00----")) + 12);
    }
    case Enums::FT_Text:
        return makeTextControl(id, static_cast<omTextField *>(field)->lineCount);
    case Enums::FT_Radio:
        return detailControls::makeLine(this, QStringLiteral("radio_%1").arg(id));
    case Enums::FT_Composite:
        return detailControls::makeLine(this, QStringLiteral("composite_%1").arg(id));
    case Enums::FT_Object: {
        if (!gotoFields.contains(id))
            return detailControls::makeLine(this, QStringLiteral("line_%1").arg(id));
        auto *control = static_cast<ctrlObjGoto *>(makeGoto(id));
        control->setTarget(gotoTargets.value(id));
        connect(control, &ctrlObjGoto::Goto, this, &avDetail::gotoObjForm);
        return control;
    }
    case Enums::FT_Combi:
        return detailControls::makeLine(this, QStringLiteral("combi_%1").arg(id));
    case Enums::FT_Calc: {
        const auto *calc = static_cast<omCalcField *>(field);
        return makeNumberFrame(id, calc->suffix, calc->resultKind == 1 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    case Enums::FT_Period:
        return detailControls::makeLine(this, QStringLiteral("period_%1").arg(id));
    case Enums::FT_FieldLink:
        return makeFieldLinkControl(field);
    case Enums::FT_Sms: {
        auto *control = static_cast<ctrlObjGoto *>(makeGoto(id));
        control->setupActions(11);
        connect(control, &ctrlObjGoto::SMS, this, &avDetail::sendSMSClicked);
        return control;
    }
    case Enums::FT_Execute: {
        const auto *exec = static_cast<omExecField *>(field);
        auto *control = new ctrlText(this, mainWindow, exec->lineCount, exec->mode, exec->showConsole);
        control->setObjectName(QStringLiteral("exec_%1").arg(id));
        control->setSizePolicy(QSizePolicy::Expanding,
                               exec->lineCount > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        return control;
    }
    default:
        return nullptr;
    }
}

// Each tab's captions are aligned among themselves, not across tabs.
void avDetail::alignRowLabels()
{
    for (auto it = rowCaptions.cbegin(); it != rowCaptions.cend(); ++it)
        detailControls::alignCaptions(it.value());
}

void avDetail::setFilesColumnVisible(int tabIndex, bool visible)
{
    const TabParts parts = tabParts(tabIndex + 1);
    detailControls::showFilesColumn(parts.splitter, parts.files, visible);
}

QString avDetail::linkifyText(const QString &text)
{
    return detailLinks::linkifyText(text);
}

// A link that isOpenable rejects is dropped silently and never reaches the desktop's handler.
void avDetail::textLinkClicked(const QUrl &url)
{
    if (detailLinks::isOpenable(url))
        QDesktopServices::openUrl(url);
}

// A target of 0 emits nothing. The record id is -1 when no linked record is stored for the field,
// so receivers of Goto must expect that value.
void avDetail::gotoObjForm(int fid, int targetObjId)
{
    if (targetObjId != 0)
        emit Goto(targetObjId, linkedRecordIds.value(fid, -1));
}
