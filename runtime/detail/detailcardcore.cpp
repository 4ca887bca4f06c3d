// The detail cards' core: what the card is made of and the order it is built in.
#include "runtime/detail/detailcardcore.h"

#include "core/mainhost.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailcontrols.h"
#include "runtime/detail/detailsmssending.h"
#include "runtime/lists/projectimages.h"
#include "runtime/recordfiles/recordfilerules.h"

#include <QDir>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets up the state of a card and drives its building. prepare() makes the helpers and smsSending
// and sorts the object's fields by tab, buildTabs() lays those fields out and drops the tabs that
// stay empty, and finishBuilding() does the work that needs every tab laid out. The steps share
// fieldsByTab and tabsWithFields, so calling them in another order leaves later ones with empty
// lists.
QList<int> smsColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Number, Enums::FT_Composite, Enums::FT_Object};
}

// Wider than the SMS list: conditions may also name dates, times, texts, radio, combi and calc
// fields.
QList<int> conditionColumnTypes()
{
    return {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Text, Enums::FT_Time,
            Enums::FT_Radio, Enums::FT_Composite, Enums::FT_Object, Enums::FT_Combi, Enums::FT_Calc};
}

} // namespace

detailCardCore::detailCardCore(MainHost *mainHost, omObject *obj, QWidget *owner, const detailCardStyle &chosen)
    : host(mainHost)
    , object(obj)
    , card(owner)
    , style(chosen)
{
    // The files lists are given objId, so it is set first; -1 stands for no object.
    objId = object ? object->id : -1;
    files = new recordFileLists(host, card, fileValues, objId, recId, style.files);
}

// Defined here because the header only declares ExportHelper, and the unique_ptr members need the
// full type to delete it.
detailCardCore::~detailCardCore() = default;

void detailCardCore::prepare(QTabWidget *tabWidget, const QMap<int, detailCardTab> &designedTabs)
{
    tabs = tabWidget;
    designed = designedTabs;
    if (host)
        mapServiceList = host->mapServices();
    // The helpers come first, as smsSending is handed smsHelper. That pointer is null when the
    // object has no SMS field.
    makeHelpers();
    smsSending = new detailSmsSending(host, object, smsHelper.get(), card, recId);
    connect(smsSending, &detailSmsSending::RequestData, this, &detailCardCore::RequestData);
    // The images are read before the titles are set, because tabIcon looks the icons up among
    // them.
    readProjectImages();
    setTabTitles();
    if (object)
        for (omField *field : object->fields) {
            // Fields keep the object's order within their tab, and layoutTab places them in that
            // order.
            fieldsByTab[field->tab].append(field);
            fieldTab.insert(field->id, field->tab);
        }
}

// With tabs 1 to 8 designed, number 12 gives tab 1. This needs tab 1 to be there: without it the
// result holds only null pointers.
detailCardTab detailCardCore::tabOf(int number) const
{
    // A number outside the designed tabs lands on the first.
    return designed.value(number, designed.value(1));
}

void detailCardCore::makeHelpers()
{
    if (!object)
        return;
    const auto feed = [this](ExportHelper &helper, const QList<int> &types) {
        for (omField *field : object->fields)
            if (types.contains(field->type))
                helper.columns(object->id, object->fullName(), field, QString(), QString(), -1, false, false);
    };
    // Each helper is made only for an object that has a field type needing it, so code that takes
    // one must expect null.
    if (omObject::hasFieldOfType(object, Enums::FT_Sms)) {
        smsHelper = std::make_unique<ExportHelper>(host);
        feed(*smsHelper, smsColumnTypes());
    }
    if (omObject::hasFieldOfType(object, Enums::FT_Group)) {
        conditionHelper = std::make_unique<ExportHelper>(host);
        feed(*conditionHelper, conditionColumnTypes());
    }
}

void detailCardCore::readProjectImages()
{
    const QString folder = projectImages::resourceFolder(host);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    images = projectImages::imageFiles(folder);
}

QIcon detailCardCore::tabIcon(const QString &title, bool fallback) const
{
    return detailControls::tabIcon(images, title, detailControls::iconHeight(card), fallback);
}

void detailCardCore::setTabTitles()
{
    const QStringList names = object ? object->tabNames() : QStringList();
    // Names go by position, the first name to the first tab. That holds because prepare() runs
    // before buildTabs removes any tab; names beyond the last tab are ignored.
    for (int i = 0; i < names.size() && i < tabs->count(); ++i) {
        // An unnamed tab keeps its number.
        if (names.at(i).isEmpty())
            continue;
        tabs->setTabText(i, names.at(i));
        const QIcon icon = tabIcon(names.at(i), false);
        if (!icon.isNull())
            tabs->setTabIcon(i, icon);
    }
    tabs->setCurrentIndex(0);
}

bool detailCardCore::hasFields() const
{
    return object && !object->fields.isEmpty();
}

void detailCardCore::showNoFields()
{
    // removeTab does not delete the page, it only takes it off the tab widget.
    while (tabs->count() > 1)
        tabs->removeTab(tabs->count() - 1);
    tabOf(1).inner->addWidget(new QWidget(card));
}

void detailCardCore::buildTabs(const QList<int> &numbers, const std::function<int(int)> &numberAt)
{
    tabSet.tabs = tabs;
    tabSet.kept = numbers;
    // Going backwards keeps the positions still to come valid: removing the tab at 2 leaves those
    // at 0 and 1 where they were.
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget *tab = tabs->widget(i);
        const int number = numberAt(i);
        // Page and title are stored before the tab may be removed, so tabSet knows the dropped
        // tabs too; only `kept` tells which ones stayed.
        tabSet.pages.insert(number, tab);
        tabSet.titles.insert(number, tabs->tabText(i));
        const bool hasOwnFields = !fieldsByTab.value(number).isEmpty();
        // Noted before layoutTab runs, so a tab that places nothing still has its group conditions
        // read in finishBuilding.
        if (hasOwnFields)
            tabsWithFields << number;
        // A tab on which nothing was placed goes for good.
        if (!hasOwnFields || !layoutTab(number)) {
            tabs->removeTab(tabs->indexOf(tab));
            tabSet.kept.removeAll(number);
        }
    }
    tabSet.built = tabSet.kept;
}

void detailCardCore::finishBuilding()
{
    alignCaptions();
    // This waits for all tabs because a text field on a tab built later may still get a column of
    // its own.
    if (style.smsTextColumns)
        addSmsTextColumns();
    // Once every tab is laid out the shown fields are known: a condition on
    // one of them needs no column of its own.
    for (const int number : qAsConst(tabsWithFields))
        collectConditionColumns(number);
    if (!files->isEmpty()) {
        const QString folder = recordFileRules::filesFolder(host);
        if (!folder.isEmpty())
            QDir().mkpath(folder);
    }
    for (const detailCardTab &tab : qAsConst(designed)) {
        // With factors 100 and 1, nearly all extra room goes to the first pane.
        tab.splitter->setStretchFactor(0, 100);
        tab.splitter->setStretchFactor(1, 1);
    }
}
