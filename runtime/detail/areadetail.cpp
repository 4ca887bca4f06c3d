#include "runtime/detail/areadetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlobjgoto.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/detailconditions.h"
#include "runtime/detail/detailcontrols.h"
#include "runtime/detail/detaillinks.h"
#include "runtime/detail/recordfilelists.h"
#include "runtime/detail/recordfilerules.h"
#include "runtime/lists/projectimages.h"
#include "widgets/smarttextbrowser.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const int tabCount = 8;

QList<int> smsColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Composite, Enums::FT_Number, Enums::FT_Object};
}

QList<int> conditionColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Text, Enums::FT_Time,
            Enums::FT_Radio, Enums::FT_Composite, Enums::FT_Object, Enums::FT_Combi, Enums::FT_Calc};
}

bool isGotoSubtype(int subtype)
{
    return subtype == 3 || subtype == 4 || subtype == 5 || subtype == 7 || subtype == 9;
}

} // namespace

areaDetail::areaDetail(MainHost *host, omObject *obj, QWidget *parent)
    : QWidget(parent)
    , mainWindow(host)
    , object(obj)
{
    ui.setupUi(this);
    objId = object ? object->id : -1;
    makeFileLists();
    if (mainWindow)
        mapServiceList = mainWindow->mapServices();
    makeHelpers();
    makeSmsSending();
    readProjectImages();
    setTabTitles();
    if (object)
        for (omField *field : object->fields) {
            fieldsByTab[field->tab].append(field);
            fieldTab.insert(field->id, field->tab);
        }
    if (!object || object->fields.isEmpty()) {
        while (ui.tabs_Detail->count() > 1)
            ui.tabs_Detail->removeTab(ui.tabs_Detail->count() - 1);
        ui.innerLayout1->addWidget(new QWidget(this));
        return;
    }
    buildOperationButtons();
    buildTabs();
    alignCaptions();
    if (!files->isEmpty()) {
        const QString folder = recordFileRules::filesFolder(mainWindow);
        if (!folder.isEmpty())
            QDir().mkpath(folder);
    }
    for (int n = 1; n <= tabCount; ++n) {
        QSplitter *splitter = tabParts(n).splitter;
        splitter->setStretchFactor(0, 100);
        splitter->setStretchFactor(1, 1);
    }
}

areaDetail::~areaDetail() = default;

areaDetail::TabParts areaDetail::tabParts(int number) const
{
    switch (number) {
    case 2: return {ui.splitter2, ui.verticalLayout_2, ui.innerLayout2, ui.filesLayout2};
    case 3: return {ui.splitter3, ui.verticalLayout_3, ui.innerLayout3, ui.filesLayout3};
    case 4: return {ui.splitter4, ui.verticalLayout_4, ui.innerLayout4, ui.filesLayout4};
    case 5: return {ui.splitter5, ui.verticalLayout_5, ui.innerLayout5, ui.filesLayout5};
    case 6: return {ui.splitter6, ui.verticalLayout_6, ui.innerLayout6, ui.filesLayout6};
    case 7: return {ui.splitter7, ui.verticalLayout_7, ui.innerLayout7, ui.filesLayout7};
    case 8: return {ui.splitter8, ui.verticalLayout_8, ui.innerLayout8, ui.filesLayout8};
    default: return {ui.splitter1, ui.verticalLayout_1, ui.innerLayout1, ui.filesLayout1};
    }
}

void areaDetail::makeHelpers()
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
        conditionHelper = std::make_unique<ExportHelper>(mainWindow);
        feed(*conditionHelper, conditionColumnTypes());
    }
}

void areaDetail::readProjectImages()
{
    const QString folder = projectImages::resourceFolder(mainWindow);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    projectImages = projectImages::imageFiles(folder);
}

QIcon areaDetail::tabIcon(const QString &title, bool fallback) const
{
    return detailControls::tabIcon(projectImages, title, detailControls::iconHeight(this), fallback);
}

void areaDetail::setTabTitles()
{
    const QStringList names = object ? object->tabNames() : QStringList();
    for (int i = 0; i < names.size() && i < ui.tabs_Detail->count(); ++i) {
        ui.tabs_Detail->setTabText(i, names.at(i));
        const QIcon icon = tabIcon(names.at(i), false);
        if (!icon.isNull())
            ui.tabs_Detail->setTabIcon(i, icon);
    }
    ui.tabs_Detail->setCurrentIndex(0);
}

void areaDetail::buildTabs()
{
    tabSet.tabs = ui.tabs_Detail;
    for (int i = 0; i < ui.tabs_Detail->count(); ++i)
        tabSet.kept << i;
    for (int i = ui.tabs_Detail->count() - 1; i >= 0; --i) {
        tabSet.pages.insert(i, ui.tabs_Detail->widget(i));
        tabSet.titles.insert(i, ui.tabs_Detail->tabText(i));
        // A tab on which nothing was placed goes for good.
        if (fieldsByTab.value(i + 1).isEmpty() || !layoutTab(i)) {
            ui.tabs_Detail->removeTab(i);
            tabSet.kept.removeAll(i);
        }
    }
    tabSet.built = tabSet.kept;
    // Once every tab is laid out the shown fields are known: a condition on
    // one of them needs no column of its own, and group fields on a tab
    // without rows still fold members elsewhere.
    for (int n = tabCount; n >= 1; --n)
        collectConditionColumns(n);
}

bool areaDetail::layoutTab(int index)
{
    const int number = index + 1;
    auto *page = new formModalPage(this);
    page->setObjectName(QStringLiteral("page_%1").arg(number));
    pages.insert(number, page);
    TabRows &tabRows = rows[number];
    int rowCount = 0;
    int placed = 0;
    bool lastWide = false;
    bool filesOnly = true;
    bool hasFileField = false;
    bool hasAutoText = false;
    QWidget *lastRow = nullptr;

    for (omField *field : fieldsByTab.value(number)) {
        if (!omField::isShownInCard(field->type))
            continue;
        if (field->type == Enums::FT_String && static_cast<omStringField *>(field)->subtype == 6)
            continue;
        const bool isFile = field->type == Enums::FT_File;
        if (!isFile)
            filesOnly = false;
        if (field->display == 3)
            continue;
        if (rowCount > 0 && !field->sameLine)
            detailLayout::closeRow(page, tabRows, rowCount - 1, lastWide);
        omField *target = field->type == Enums::FT_FieldLink && mainWindow ? mainWindow->fieldByPath(object, field)
                                                                            : nullptr;
        const bool wide = omField::isWideControl(target ? target : field, false);
        if (omField::hasAutoLineCount(field) || omField::hasAutoLineCount(target))
            hasAutoText = true;
        if (isFile)
            hasFileField = true;
        if (field->sameLine && rowCount > 0) {
            addFieldRow(isFile ? nullptr : lastRow, field, index, false);
            tabRows.record(rowCount - 1, field, wide);
        } else if (isFile) {
            addFieldRow(nullptr, field, index, true);
        } else {
            lastRow = new QWidget(page);
            lastRow->setObjectName(QStringLiteral("RowWidget_%1").arg(rowCount));
            addFieldRow(lastRow, field, index, true);
            page->addWidget(lastRow);
            tabRows.record(rowCount, field, wide);
            ++rowCount;
        }
        ++placed;
        lastWide = wide;
    }

    if (placed == 0) {
        pages.remove(number);
        rows.remove(number);
        delete page;
        return false;
    }
    if (rowCount > 0)
        detailLayout::closeRow(page, tabRows, rowCount - 1, lastWide);
    page->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum,
                                  hasAutoText ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    showFilesPane(number, mainWindow && mainWindow->filesAvailable() && !filesOnly && hasFileField);
    tabParts(number).inner->addWidget(page, filesOnly ? 0 : 1);
    return true;
}

void areaDetail::showFilesPane(int number, bool shown)
{
    const TabParts parts = tabParts(number);
    detailControls::showFilesColumn(parts.splitter, parts.files, shown);
}

void areaDetail::addFieldRow(QWidget *row, omField *field, int tabIndex, bool alignCaption)
{
    registerMember(field);
    QString column;
    if (field->type != Enums::FT_Label && field->type != Enums::FT_Sms) {
        column = mainWindow ? mainWindow->columnRef(object, field, QString()) : QString();
        if (column.isEmpty())
            return;
    }
    QWidget *holder = nullptr;
    if (row) {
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
            QLabel *label = makeLabel(field);
            label->setMinimumWidth(10);
            holderLayout->addWidget(label, 1);
            static_cast<QBoxLayout *>(row->layout())->addWidget(holder, 1);
            return;
        }
        if (field->type != Enums::FT_File) {
            auto *caption = new QLabel(field->name, holder);
            caption->setObjectName(QStringLiteral("QLabel__%1__%2").arg(field->type).arg(field->id));
            holderLayout->addWidget(caption, 0);
            if (alignCaption)
                captions.insert(tabIndex, caption);
        }
    }
    if (field->type == Enums::FT_Sms) {
        checkSmsField(field);
    } else {
        valueFieldIds << field->id;
        valueColumns.insert(field->id, column);
        if (field->type == Enums::FT_Object) {
            const QStringList parts = column.split(Str::sepPair(), Qt::SkipEmptyParts);
            if (parts.size() >= 2)
                linkIdColumns.insert(field->id, parts.first());
        }
        if (field->type == Enums::FT_File) {
            registerFileField(field, tabIndex);
            return;
        }
    }
    QWidget *control = createControl(field);
    if (!control || !holder) {
        delete control;
        return;
    }
    holder->layout()->addWidget(control);
    static_cast<QBoxLayout *>(row->layout())->addWidget(holder, 0);
}

QLabel *areaDetail::makeLabel(omField *field)
{
    const auto *labelField = dynamic_cast<const omLabelField *>(field);
    return detailControls::makeLabel(this, field->name, labelField ? labelField->color : QString());
}

int areaDetail::dateWidth() const
{
    return mainWindow ? mainWindow->dateEditWidth(true) : 0;
}

QWidget *areaDetail::makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment)
{
    return detailControls::makeNumberFrame(this, fieldId, suffix, alignment, dateWidth());
}

QWidget *areaDetail::makeTextView(int fieldId, int lineCount)
{
    const QFontMetrics metrics = mainWindow ? mainWindow->programFontMetrics() : fontMetrics();
    SmartTextBrowser *view = detailControls::makeTextView(this, fieldId, lineCount, metrics);
    connect(view, &QTextBrowser::anchorClicked, this, &areaDetail::textLinkClicked);
    return view;
}

QWidget *areaDetail::makeGoto(int fieldId)
{
    auto *control = new ctrlObjGoto(this, fieldId, &mapServiceList);
    control->setObjectName(QStringLiteral("goto_%1").arg(fieldId));
    control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return control;
}

QWidget *areaDetail::makeFieldLinkControl(omField *field)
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
        return makeTextView(field->id, 0);
    default: {
        auto *line = detailControls::makeLine(this, QStringLiteral("flink_%1").arg(field->id), dateWidth());
        if (!omField::isWideControl(target, false))
            line->setFixedWidth(dateWidth());
        if (target->type == Enums::FT_Date)
            line->setAlignment(Qt::AlignCenter);
        return line;
    }
    }
}

QWidget *areaDetail::createControl(omField *field)
{
    const int id = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        const int subtype = static_cast<omStringField *>(field)->subtype;
        if (!isGotoSubtype(subtype))
            return detailControls::makeLine(this, QStringLiteral("line_%1").arg(id), dateWidth());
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
        return detailControls::makeFixedLine(this, QStringLiteral("time_%1").arg(id),
                                             metrics.horizontalAdvance(QStringLiteral("00:00----")) + 12);
    }
    case Enums::FT_Text:
        return makeTextView(id, static_cast<omTextField *>(field)->lineCount);
    case Enums::FT_Radio:
        return detailControls::makeLine(this, QStringLiteral("radio_%1").arg(id), dateWidth());
    case Enums::FT_Composite:
        return detailControls::makeLine(this, QStringLiteral("composite_%1").arg(id), dateWidth());
    case Enums::FT_Object: {
        auto *control = static_cast<ctrlObjGoto *>(makeGoto(id));
        const int target = static_cast<omObjLinkField *>(field)->linkedObjectId;
        if (target != -1) {
            control->setTarget(target);
            connect(control, &ctrlObjGoto::Goto, this, &areaDetail::gotoObjForm);
        }
        return control;
    }
    case Enums::FT_Combi:
        return detailControls::makeLine(this, QStringLiteral("combi_%1").arg(id), dateWidth());
    case Enums::FT_Calc: {
        const auto *calc = static_cast<omCalcField *>(field);
        return makeNumberFrame(id, calc->suffix, calc->resultKind == 1 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    case Enums::FT_Period:
        return detailControls::makeLine(this, QStringLiteral("period_%1").arg(id), dateWidth());
    case Enums::FT_FieldLink:
        return makeFieldLinkControl(field);
    case Enums::FT_Sms: {
        auto *control = static_cast<ctrlObjGoto *>(makeGoto(id));
        control->setupActions(11);
        connect(control, &ctrlObjGoto::SMS, this, &areaDetail::sendSMSClicked);
        return control;
    }
    case Enums::FT_Execute: {
        const auto *exec = static_cast<omExecField *>(field);
        auto *control = new ctrlText(this, mainWindow, exec->lineCount, exec->mode, exec->showConsole);
        control->setObjectName(QStringLiteral("exec_%1").arg(id));
        control->setSizePolicy(QSizePolicy::Expanding,
                               exec->lineCount == 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        return control;
    }
    default:
        return nullptr;
    }
}

void areaDetail::alignCaptions()
{
    for (const int tab : captions.uniqueKeys())
        detailControls::alignCaptions(captions.values(tab));
}

void areaDetail::setRecId(int id)
{
    recId = id;
}

void areaDetail::loadRecord(const QByteArray &values)
{
    recordFiles.clear();
    files->clear();
    if (values.isEmpty()) {
        clearCard();
        return;
    }
    const QList<QByteArray> parts = usefulFunctions::splitBytes(values, Str::sepPairBytes());
    if (parts.size() != valueColumns.size() + linkIdColumns.size() + conditionColumns.size()) {
        clearCard();
        return;
    }
    recordValues.clear();
    linkedRecordIds.clear();
    int k = 0;
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it, ++k) {
        const QString value = QString::fromUtf8(parts.at(k));
        recordValues.insert(detailValueKey(-1, objId, it.key()), value);
        showValue(it.key(), value);
    }
    for (auto it = linkIdColumns.cbegin(); it != linkIdColumns.cend(); ++it, ++k) {
        bool ok = false;
        const int id = QString::fromUtf8(parts.at(k)).toInt(&ok, 10);
        linkedRecordIds.insert(it.key(), ok ? id : -1);
    }
    for (int c = 0; c < conditionKeys.size() && k < parts.size(); ++c, ++k)
        recordValues.insert(conditionKeys.at(c), QString::fromUtf8(parts.at(k)));
    applyGroupConditions();
    files->fill();
}

void areaDetail::clearCard()
{
    // Nothing of the last record may stay behind an empty card.
    recordValues.clear();
    linkedRecordIds.clear();
    recordFiles.clear();
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it)
        showValue(it.key(), QString());
    recordFiles.clear();
    files->clear();
}

QWidget *areaDetail::controlOf(int fieldId) const
{
    formModalPage *page = pages.value(fieldTab.value(fieldId, -1));
    return page ? page->findControl(QString::number(fieldId)) : nullptr;
}

QString areaDetail::shownObjectOrForm(const QString &value) const
{
    bool ok = false;
    const int id = value.toInt(&ok, 10);
    if (!ok || !mainWindow)
        return value;
    if (omObject *target = mainWindow->objById(id))
        return target->fullName();
    if (omForm *form = mainWindow->formById(id))
        return form->prefix + form->name;
    // Neither: the id as it came, as the record list shows it.
    return value;
}

void areaDetail::showValue(int fieldId, const QString &value)
{
    omField *field = omObject::fieldById(object, fieldId);
    if (!field)
        return;
    if (field->type == Enums::FT_File) {
        if (files->hasField(fieldId))
            recordFiles.insert(fieldId, value);
        return;
    }
    if (QWidget *control = controlOf(fieldId)) {
        const QString name = control->objectName();
        const auto display = [&](bool blankZero) {
            return mainWindow ? mainWindow->displayValue(value, object, field, blankZero, false) : value;
        };
        auto *line = qobject_cast<QLineEdit *>(control);
        const auto setLine = [line](const QString &text) {
            if (!line)
                return;
            line->setText(text);
            line->setCursorPosition(0);
        };
        if (name.startsWith(QLatin1String("frameNumber_"))) {
            detailControls::setLineText(control, display(false));
        } else if (name.startsWith(QLatin1String("date_"))) {
            setLine(detailControls::dateText(value));
        } else if (name.startsWith(QLatin1String("time_"))) {
            setLine(detailControls::timeText(value));
        } else if (name.startsWith(QLatin1String("combi_"))) {
            setLine(detailControls::combiText(value));
        } else if (name.startsWith(QLatin1String("goto_"))) {
            const auto *link = dynamic_cast<const omObjLinkField *>(field);
            detailControls::setLineText(control, link && link->linkedObjectId == 0 ? shownObjectOrForm(value) : display(false));
        } else if (name.startsWith(QLatin1String("text_"))) {
            auto *view = qobject_cast<QTextBrowser *>(control);
            if (view && value.isEmpty())
                view->clear();
            else if (view)
                view->setHtml(detailLinks::linkifyText(value));
        } else if (name.startsWith(QLatin1String("exec_"))) {
            if (auto *exec = qobject_cast<ctrlText *>(control))
                exec->setText(value);
        } else if (name.startsWith(QLatin1String("flink_"))) {
            setLine(display(true));
        } else {
            // radio_, line_, period_, composite_: the stored text itself.
            setLine(value);
        }
    }
    for (const int smsId : smsByTextField.values(fieldId))
        if (QWidget *sms = controlOf(smsId))
            detailControls::setLineText(sms, value);
}

int areaDetail::currentTab() const
{
    QWidget *shown = ui.tabs_Detail->currentWidget();
    for (auto it = tabSet.pages.cbegin(); it != tabSet.pages.cend(); ++it)
        if (it.value() == shown && pages.contains(it.key() + 1))
            return it.key() + 1;
    return 1;
}

QString areaDetail::fieldEditorText(int fieldId) const
{
    QWidget *control = controlOf(fieldId);
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *view = qobject_cast<QTextBrowser *>(control))
        return view->toPlainText();
    return QString();
}

QString areaDetail::linkifyText(const QString &text)
{
    return detailLinks::linkifyText(text);
}

void areaDetail::textLinkClicked(const QUrl &url)
{
    if (detailLinks::isOpenable(url))
        QDesktopServices::openUrl(url);
}

void areaDetail::gotoObjForm(int ctrlNumber, int targetObjId)
{
    if (targetObjId != 0)
        emit Goto(targetObjId, linkedRecordIds.value(ctrlNumber, -1));
}
