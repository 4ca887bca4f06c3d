#include "runtime/detail/areadetail.h"

#include "model/operations/omoperation.h"
#include "runtime/detail/detailcardcore.h"
#include "runtime/detail/detaillinks.h"
#include "widgets/captionroom.h"

#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTextBrowser>

namespace {

// What the object pane's card shows its own way.
detailCardStyle paneStyle()
{
    detailCardStyle style;
    style.linesAtDateWidth = true;
    style.storedLineText = true;
    style.namesObjectsAndForms = true;
    style.filesOnlyPageFixed = true;
    style.skipFieldsWithoutColumn = true;
    return style;
}

} // namespace

areaDetail::areaDetail(MainHost *host, omObject *object, QWidget *parent)
    : QWidget(parent)
    , core(std::make_unique<detailCardCore>(host, object, this, paneStyle()))
    , objId(core->objId)
    , recId(core->recId)
    , valueColumns(core->valueColumns)
    , linkIdColumns(core->linkColumns)
    , conditionColumns(core->conditionColumns)
{
    ui.setupUi(this);
    core->relayTo(this);
    connect(core.get(), &detailCardCore::RequestData, this, &areaDetail::RequestData);
    const QList<QBoxLayout *> leftPanes{ui.verticalLayout_1, ui.verticalLayout_2, ui.verticalLayout_3,
                                        ui.verticalLayout_4, ui.verticalLayout_5, ui.verticalLayout_6,
                                        ui.verticalLayout_7, ui.verticalLayout_8};
    // Operation buttons stand above the tab's scroll area.
    core->prepare(ui.tabs_Detail, detailFormTabs(ui, leftPanes, 0));
    if (!core->hasFields()) {
        core->showNoFields();
        return;
    }
    core->buildOperationButtons(
        [this](const omOperation *operation) { return !operation->isBoundToObjForm() || operation->objFormId == objId; });
    QList<int> numbers;
    for (int n = 1; n <= ui.tabs_Detail->count(); ++n)
        numbers << n;
    core->buildTabs(numbers, [](int position) { return position + 1; });
    core->finishBuilding();
    // A group folded or unfolded changes what a page needs.
    for (QScrollArea *area : findChildren<QScrollArea *>())
        if (QWidget *page = area->widget())
            page->installEventFilter(this);
}

areaDetail::~areaDetail() = default;

void areaDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitPagesWidth();
}

bool areaDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && isVisible())
        QMetaObject::invokeMethod(this, &areaDetail::fitPagesWidth, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Shown, the pages are polished: their captions and values are measured in
// the style sheet's font, which the settings' font size sets. A page wider
// than two thirds of the screen scrolls instead, so the window still fits.
void areaDetail::fitPagesWidth()
{
    const int limit = screen() ? screen()->availableGeometry().width() * 2 / 3 : QWIDGETSIZE_MAX;
    // The panes around the page (the files column's splitter, the tabs)
    // pass its need on to the splitter beside the list at once.
    for (QScrollArea *area : findChildren<QScrollArea *>())
        fitPageWidth(area, limit);
}

void areaDetail::setRecId(int id)
{
    recId = id;
}

void areaDetail::loadRecord(const QByteArray &values)
{
    core->loadRecord(values);
}

void areaDetail::clearCard()
{
    core->clearCard();
}

int areaDetail::currentTab() const
{
    QWidget *shown = ui.tabs_Detail->currentWidget();
    for (auto it = core->tabSet.pages.cbegin(); it != core->tabSet.pages.cend(); ++it)
        if (it.value() == shown && core->page(it.key()))
            return it.key();
    return 1;
}

QString areaDetail::fieldEditorText(int fieldId) const
{
    QWidget *control = core->controlOf(fieldId);
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *view = qobject_cast<QTextBrowser *>(control))
        return view->toPlainText();
    return QString();
}

void areaDetail::setSmsAnswer(const QString &answer)
{
    core->setSmsAnswer(answer);
}

void areaDetail::closeSmsDialog()
{
    core->closeSmsDialog();
}

void areaDetail::fillFiles()
{
    core->files->refreshThumbnails();
}

void areaDetail::openFileReady()
{
    core->files->openFileReady();
}

int areaDetail::activeFileField() const
{
    return core->files->activeField();
}

QListWidget *areaDetail::filesList(int tabIndex) const
{
    return core->files->list(tabIndex);
}

bool areaDetail::conditionsHold(const QString &text) const
{
    return core->conditionsHold(text);
}

QString areaDetail::linkifyText(const QString &text)
{
    return detailLinks::linkifyText(text);
}

QList<int> areaDetail::hiddenFields() const
{
    return core->hiddenFieldIds;
}

QList<detailValueKey> areaDetail::conditionValueKeys() const
{
    return core->conditionKeys;
}

void areaDetail::gotoObjForm(int ctrlNumber, int targetObjId)
{
    core->gotoObjForm(ctrlNumber, targetObjId);
}

void areaDetail::macroClicked(int id)
{
    core->macroClicked(id);
}

void areaDetail::sendSMSClicked(int fid, QString text)
{
    core->sendSMSClicked(fid, text);
}

void areaDetail::setSendResult(int fid, QString comment)
{
    core->setSendResult(fid, comment);
}

void areaDetail::renameFile()
{
    core->files->renameFile();
}
