/*
 * Builds the generated form once, without showing it, and compares what setupUi made with the
 * expected design. Most checks come from a table whose row tags are object names: each row's
 * object is looked up, and its class, place, text and accessibility strings are compared. Helper
 * functions work out places from live parent and layout links as phrases such as "tab 1 of
 * tabWidget_Struct", so their wording and the table's must change together. Other tests cover
 * current pages, focus order, an empty form row, size limits and drag settings. They only read the
 * shared form; the test that sends input builds its own.
 */
#include "ui_sdiobjects.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

// The structure pane's generated form: later code finds its widgets by name,
// so names, classes, places, texts and style tags must be those designed.
class tst_SdiObjectsForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots through the meta-object. It runs initTestCase once before the
    // others, and it pairs designedTree with designedTree_data by the suffix, calling designedTree
    // once per row. Renaming only one of that pair leaves the test without its rows.
    void initTestCase();
    void designedTree_data();
    void designedTree();
    void pagesInOrderWithTheSmsPageCurrent();
    void designedCurrentTabsAndPages();
    void tabChain();
    void smsRecipientRowTwoStaysEmpty();
    void htmlContentTakesNoFocusAndNoEdit();
    void readOnlyLinesMayShrinkToOnePixel();
    void structureAndOperationListsMoveByDragging();

private:
    // One form serves all the tests that only read, and nothing resets it between them. A test
    // that switches pages, sends input or edits text must set up its own widget, or the checks on
    // current pages would depend on which tests ran earlier. As a QWidget member it also means
    // that the test object can only be constructed once a QApplication exists.
    QWidget form;
    // Holds plain pointers to widgets and layouts that belong to the form above. They are unset
    // until setupUi has run and are valid only as long as the form lives.
    Ui::sdiObjects ui;
};

namespace {

// "X item 2", "X cell 1,1 span 1,3", "X row 3 label": where an item sits in a
// layout (searching nested layouts too); empty when not there.
QString positionIn(QLayout *layout, QObject *object)
{
    // Depth-first search. The index i counts items in the order the layout stores them, and
    // spacers use up an index too, so in a box layout a spacer added before a widget raises that
    // widget's number by one. The object must not be null: a spacer item returns null for both its
    // widget and its layout and would match.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // A direct hit is tested before going deeper, so a nested layout is reported as an item of
        // the layout that holds it, not by anything inside it. The phrase names the innermost
        // layout that holds the object. That layout therefore needs an object name, or the phrase
        // starts with a blank.
        if (item->widget() == object || item->layout() == object) {
            const QString name = layout->objectName();
            if (auto grid = qobject_cast<QGridLayout *>(layout)) {
                int row, column, rowSpan, columnSpan;
                // In a grid the item index says nothing about the cell, so the position is asked
                // for. A grid item added third may well sit in cell 0,0.
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                QString place = QStringLiteral("%1 cell %2,%3").arg(name).arg(row).arg(column);
                // The span is written only when it is larger than one cell, which keeps the common
                // phrases short. An item in cell 1,1 that covers one row and three columns gives
                // "cell 1,1 span 1,3", while a span of 1,1 adds nothing. A table row that spelled
                // out " span 1,1" could therefore never match.
                if (rowSpan > 1 || columnSpan > 1)
                    place += QStringLiteral(" span %1,%2").arg(rowSpan).arg(columnSpan);
                return place;
            }
            if (auto formLayout = qobject_cast<QFormLayout *>(layout)) {
                int row;
                QFormLayout::ItemRole role;
                // The row reported here counts empty rows as well, so a field below a gap keeps
                // its designed row number.
                formLayout->getItemPosition(i, &row, &role);
                // Indexed by the enum value, so the order must stay that of QFormLayout::ItemRole:
                // LabelRole is 0, FieldRole is 1 and SpanningRole is 2.
                const char *roles[] = {"label", "field", "spanning"};
                return QStringLiteral("%1 row %2 %3").arg(name).arg(row).arg(QLatin1String(roles[role]));
            }
            return QStringLiteral("%1 item %2").arg(name).arg(i);
        }
        // Only nested layouts are entered here, not the layouts of child widgets. The caller must
        // therefore start from the layout of the object's own parent widget. An empty answer from
        // one branch lets the loop go on to the next item, which is why "not found" has to be an
        // empty string at each level.
        if (QLayout *inner = item->layout()) {
            const QString place = positionIn(inner, object);
            if (!place.isEmpty())
                return place;
        }
    }
    return QString();
}

// Turns an object into the phrase the table expects. The object must be a layout or a widget,
// because anything else leaves the widget pointer below null and it is used without a check. The
// container cases come before the plain layout search, since splitters, stacks and scroll areas
// place their children by pane, page or contents. An empty result means no place was found, which
// fails any row that expects one.
QString placeOf(QObject *object)
{
    // A nested layout has the outer layout as its QObject parent, while a top-level layout has the
    // widget it is installed on. So horizontalLayout_2, held by horizontalLayout, gives
    // "horizontalLayout item 0", and verticalLayout gives "own layout of tabObjects".
    if (auto layout = qobject_cast<QLayout *>(object)) {
        if (auto outer = qobject_cast<QLayout *>(layout->parent()))
            return positionIn(outer, layout);
        // The owner must also name this layout as its own. A layout that merely has the widget as
        // its parent, without being installed on it, gets an empty place.
        QWidget *owner = layout->parentWidget();
        return owner && owner->layout() == layout ? QStringLiteral("own layout of ") + owner->objectName() : QString();
    }
    auto widget = qobject_cast<QWidget *>(object);
    QWidget *parent = widget->parentWidget();
    // A splitter has no QLayout for its panes, so the number comes from its own indexOf, counted
    // from the left or the top. The casts here and below accept a null parent and simply give
    // null, so a widget without a parent falls through to the empty result.
    if (auto splitter = qobject_cast<QSplitter *>(parent))
        return QStringLiteral("pane %1 of %2").arg(splitter->indexOf(widget)).arg(splitter->objectName());
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a tab page's parent is that
    // stack and its grandparent is the tab widget. For tabMacros this gives "tab 1 of
    // tabWidget_Struct". The parent of stackedWidget is a splitter, so page_FormSMS falls to the
    // line below and gives "page 4 of stackedWidget". This must stay ahead of the layout search,
    // because a stack has an internal layout that would otherwise answer for it.
    if (auto stack = qobject_cast<QStackedWidget *>(parent)) {
        auto tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
        if (tabs && tabs->indexOf(widget) >= 0)
            return QStringLiteral("tab %1 of %2").arg(tabs->indexOf(widget)).arg(tabs->objectName());
        return QStringLiteral("page %1 of %2").arg(stack->indexOf(widget)).arg(stack->objectName());
    }
    // A scroll area puts its contents inside a viewport widget, so the area is the grandparent of
    // the contents. Comparing with scroll->widget() keeps other children of the viewport from
    // being taken for the contents.
    auto scroll = parent ? qobject_cast<QScrollArea *>(parent->parentWidget()) : nullptr;
    if (scroll && scroll->widget() == widget)
        return QStringLiteral("contents of ") + scroll->objectName();
    // Widgets inside nested layouts are still children of the widget that owns the outermost
    // layout, so the search starts there. For editStructureFilterPrefix the parent is tabObjects:
    // the search goes from verticalLayout, item 2, into horizontalLayout, item 0, into
    // horizontalLayout_2, and returns "horizontalLayout_2 item 1".
    return parent && parent->layout() ? positionIn(parent->layout(), widget) : QString();
}

// A label's or button's text, or a tab page's title.
QString shownText(QObject *object)
{
    // Objects of other kinds give an empty string, line edits included, so a value typed into a
    // line edit is not what the text column compares. The null string returned at the end equals
    // the empty text in the table, since QString's comparison treats null and empty alike.
    if (auto label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    auto widget = qobject_cast<QWidget *>(object);
    if (widget && widget->parentWidget()) {
        // Climbs from the page over the inner stack to the tab widget, the same two steps as in
        // placeOf. indexOf gives -1 for a widget that is not one of the pages, and that case must
        // not reach tabText.
        auto tabs = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(widget) >= 0)
            return tabs->tabText(tabs->indexOf(widget));
    }
    return QString();
}

// Pages and tab pages of the form's own stacks; a tab widget's inner stack is
// counted with the tab widget.
QList<QWidget *> indexedContainers(QWidget *form)
{
    QList<QWidget *> list;
    // findChildren goes through all levels, so containers inside the pages of other containers are
    // found too. It would also return each tab widget's inner stack, which the parent test below
    // drops; otherwise each tab widget would be counted twice and the expected total of 22 would
    // not hold.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (qobject_cast<QTabWidget *>(widget))
            list << widget;
        else if (qobject_cast<QStackedWidget *>(widget) && !qobject_cast<QTabWidget *>(widget->parentWidget()))
            list << widget;
    }
    return list;
}

// Accepts only a tab widget or a stacked widget, because the second cast is used without a null
// check. The list made by indexedContainers meets this. An empty container gives -1, which matches
// no designed index.
int currentIndex(QWidget *container)
{
    if (auto tabs = qobject_cast<QTabWidget *>(container))
        return tabs->currentIndex();
    return qobject_cast<QStackedWidget *>(container)->currentIndex();
}

} // namespace

void tst_SdiObjectsForm::initTestCase()
{
    // No window is shown. The tree, the current indexes, the focus chain and the size limits are
    // all set by setupUi and can be read from a hidden form.
    ui.setupUi(&form);
}

void tst_SdiObjectsForm::designedTree_data()
{
    // The columns must be declared in the order in which the row lambda streams its values, and
    // with the names and types that designedTree fetches. A new column therefore needs a change in
    // all three spots and in each row call.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("accessibleDescription");
    // The object name doubles as the row's tag, so the test can find the object without a column
    // for it, and a single object can be run by giving its name on the command line. Names must
    // stay unique within the table. Accessible strings are compared for widgets only, so rows for
    // layouts just pass empty ones.
    auto row = [](const char *name, const char *className, const char *place, const char *text,
                  const char *accessibleName, const char *accessibleDescription) {
        QTest::newRow(name) << QString::fromUtf8(className) << QString::fromUtf8(place) << QString::fromUtf8(text)
                            << QString::fromUtf8(accessibleName) << QString::fromUtf8(accessibleDescription);
    };
    // The order of the rows carries no meaning, as each row looks up its object from the form
    // itself. The owner name "sdiObjects" is one that setupUi gives the form, since this test sets
    // no name on it.
    row("gridLayout_8", "QGridLayout", "own layout of sdiObjects", "", "", "");
    row("splitter_Main", "QSplitter", "gridLayout_8 cell 0,0", "", "", "");
    // A splitter takes widgets and not layouts, so a plain QWidget serves as the pane and carries
    // the layout. The same pattern returns for layoutWidget_3, layoutWidget_4, layoutWidget_5 and
    // the two verticalLayoutWidget panes.
    row("layoutWidget", "QWidget", "pane 0 of splitter_Main", "", "", "");
    row("stackedWidget", "QStackedWidget", "pane 1 of splitter_Main", "", "", "");
    row("verticalLayout_4", "QVBoxLayout", "own layout of layoutWidget", "", "", "");
    row("tabWidget_Struct", "QTabWidget", "verticalLayout_4 item 0", "", "", "");
    row("tabObjects", "QWidget", "tab 0 of tabWidget_Struct", "Structure", "", "");
    row("verticalLayout", "QVBoxLayout", "own layout of tabObjects", "", "", "");
    // No row places anything inside this layout, so only its own position is checked. The table
    // tests the names it lists: an extra widget elsewhere goes unnoticed unless it shifts the
    // index or cell of a listed one. A widget inserted at the top of verticalLayout, for instance,
    // would turn this item 0 into item 1 and fail the row.
    row("hl_ControlButtons", "QHBoxLayout", "verticalLayout item 0", "", "", "");
    row("listObjForm", "QListWidget", "verticalLayout item 1", "", "list", "");
    row("horizontalLayout", "QHBoxLayout", "verticalLayout item 2", "", "", "");
    row("horizontalLayout_2", "QHBoxLayout", "horizontalLayout item 0", "", "", "");
    // The accessible name holds a tag here and not wording for the user. Labels may carry "pl",
    // and two neighbouring fields may carry "first" and "last", so the strings must match exactly,
    // including case.
    row("label_FilterStruct", "QLabel", "horizontalLayout_2 item 0", "Filter", "pl", "");
    row("editStructureFilterPrefix", "QLineEdit", "horizontalLayout_2 item 1", "", "first", "");
    row("editStructureFilterName", "QLineEdit", "horizontalLayout item 1", "", "last", "");
    row("tabMacros", "QWidget", "tab 1 of tabWidget_Struct", "Operations", "", "");
    row("verticalLayout_5", "QVBoxLayout", "own layout of tabMacros", "", "", "");
    row("hl_ControlButtonsMacro", "QHBoxLayout", "verticalLayout_5 item 0", "", "", "");
    row("listMacros", "QListWidget", "verticalLayout_5 item 1", "", "list", "");
    row("verticalLayout_2", "QVBoxLayout", "own layout of page_ObjectList", "", "", "");
    row("tabWidget_Obj", "QTabWidget", "verticalLayout_2 item 0", "", "", "");
    row("tabStructure", "QWidget", "tab 0 of tabWidget_Obj", "Object", "", "");
    row("gridLayout_3", "QGridLayout", "own layout of tabStructure", "", "", "");
    row("label_Name", "QLabel", "gridLayout_3 cell 0,0", "Name", "pl", "");
    row("horizontalLayout_5", "QHBoxLayout", "gridLayout_3 cell 0,1", "", "", "");
    row("lineName", "QLineEdit", "horizontalLayout_5 item 0", "", "", "");
    row("label_InMenu", "QLabel", "horizontalLayout_5 item 1", "In menu", "pl", "");
    row("line_ObjInMenu", "QLineEdit", "horizontalLayout_5 item 2", "", "", "");
    row("label_Sort1", "QLabel", "gridLayout_3 cell 1,0", "Sort 1", "pl", "");
    row("horizontalLayout_6", "QHBoxLayout", "gridLayout_3 cell 1,1", "", "", "");
    row("lineSort1", "QLineEdit", "horizontalLayout_6 item 0", "", "", "");
    // The designed text is empty, so a sample text left in the label would fail this row.
    row("label_SortAsc1", "QLabel", "horizontalLayout_6 item 1", "", "pl", "");
    row("label_Sort2", "QLabel", "horizontalLayout_6 item 2", "Sort 2", "pl", "");
    row("lineSort2", "QLineEdit", "horizontalLayout_6 item 3", "", "", "");
    row("label_SortAsc2", "QLabel", "horizontalLayout_6 item 4", "", "pl", "");
    row("label_Group", "QLabel", "gridLayout_3 cell 2,0", "Group", "pl", "");
    row("lineGroup", "QLineEdit", "gridLayout_3 cell 2,1", "", "", "");
    row("label_Tabs", "QLabel", "gridLayout_3 cell 3,0", "Tabs", "pl", "");
    row("lineTabs", "QLineEdit", "gridLayout_3 cell 3,1", "", "", "");
    row("splitter_ObjFields", "QSplitter", "verticalLayout_2 item 1", "", "", "");
    row("tabWidget_ObjFieldsInitials", "QTabWidget", "pane 0 of splitter_ObjFields", "", "", "");
    row("tabFieldsList", "QWidget", "tab 0 of tabWidget_ObjFieldsInitials", "Field list", "", "");
    row("verticalLayout_6", "QVBoxLayout", "own layout of tabFieldsList", "", "", "");
    row("listFields", "QListWidget", "verticalLayout_6 item 0", "", "list", "");
    row("horizontalLayout_7", "QHBoxLayout", "verticalLayout_6 item 1", "", "", "");
    row("horizontalLayout_8", "QHBoxLayout", "horizontalLayout_7 item 0", "", "", "");
    row("label_FilterFields", "QLabel", "horizontalLayout_8 item 0", "Filter", "pl", "");
    row("editFieldFilterPrefix", "QLineEdit", "horizontalLayout_8 item 1", "", "first", "");
    row("editFieldFilterName", "QLineEdit", "horizontalLayout_7 item 1", "", "last", "");
    row("tabInitialRecords_2", "QWidget", "tab 1 of tabWidget_ObjFieldsInitials", "Initial records", "", "");
    row("verticalLayout_15", "QVBoxLayout", "own layout of tabInitialRecords_2", "", "", "");
    row("hl_ObjInitialRecords", "QHBoxLayout", "verticalLayout_15 item 0", "", "", "");
    row("tbl_ObjInitialRecords", "QTableWidget", "verticalLayout_15 item 1", "", "", "");
    row("stackedWidget_ObjFieldInitial", "QStackedWidget", "pane 1 of splitter_ObjFields", "", "", "");
    row("page_FieldDetail", "QWidget", "page 0 of stackedWidget_ObjFieldInitial", "", "", "");
    row("verticalLayout_29", "QVBoxLayout", "own layout of page_FieldDetail", "", "", "");
    row("tabWidget_ObjField", "QTabWidget", "verticalLayout_29 item 0", "", "", "");
    row("tabFieldList", "QWidget", "tab 0 of tabWidget_ObjField", "Detail", "", "");
    row("verticalLayout_3", "QVBoxLayout", "own layout of tabFieldList", "", "", "");
    // The area and its contents are two widgets and both carry the tag "transparent". The contents
    // are found through the viewport between them, which has no row of its own.
    row("scrollAreaField", "QScrollArea", "verticalLayout_3 item 0", "", "transparent", "");
    row("scrollAreaObjFields", "QWidget", "contents of scrollAreaField", "", "transparent", "");
    row("gridLayoutField", "QGridLayout", "own layout of scrollAreaObjFields", "", "", "");
    row("page_InitialRecordDetail", "QWidget", "page 1 of stackedWidget_ObjFieldInitial", "", "", "");
    row("verticalLayout_30", "QVBoxLayout", "own layout of page_InitialRecordDetail", "", "", "");
    row("tabWidget_ObjRecord", "QTabWidget", "verticalLayout_30 item 0", "", "", "");
    row("tabInitialRecords", "QWidget", "tab 0 of tabWidget_ObjRecord", "Detail", "", "");
    row("verticalLayout_28", "QVBoxLayout", "own layout of tabInitialRecords", "", "", "");
    row("scrollInitialRecords", "QScrollArea", "verticalLayout_28 item 0", "", "transparent", "");
    row("scrollAreaObjInitialRecord", "QWidget", "contents of scrollInitialRecords", "", "transparent", "");
    row("gridLayoutInitialRecord", "QGridLayout", "own layout of scrollAreaObjInitialRecord", "", "", "");
    row("verticalLayout_14", "QVBoxLayout", "own layout of page_FormLink", "", "", "");
    row("tabWidget_FormLink", "QTabWidget", "verticalLayout_14 item 0", "", "", "");
    row("tabLinkStructure", "QWidget", "tab 0 of tabWidget_FormLink", "Form of link", "", "");
    row("gridLayout_2", "QGridLayout", "own layout of tabLinkStructure", "", "", "");
    row("label_FormLinkName", "QLabel", "gridLayout_2 cell 0,0", "Name", "pl", "");
    row("horizontalLayout_3", "QHBoxLayout", "gridLayout_2 cell 0,1", "", "", "");
    row("line_FormLinkName", "QLineEdit", "horizontalLayout_3 item 0", "", "", "");
    row("label_FormLinkInMenu", "QLabel", "horizontalLayout_3 item 1", "In menu", "pl", "");
    row("line_FormLinkInMenu", "QLineEdit", "horizontalLayout_3 item 2", "", "", "");
    row("label_FormLinkObj", "QLabel", "gridLayout_2 cell 1,0", "Object", "pl", "");
    row("horizontalLayout_9", "QHBoxLayout", "gridLayout_2 cell 1,1", "", "", "");
    row("line_FormLinkObj", "QLineEdit", "horizontalLayout_9 item 0", "", "first", "");
    // The button has no text, and it is the accessible description that carries a value here. The
    // four other goto_ buttons follow the same pattern of "last" and "right".
    row("goto_ObjLink", "QPushButton", "horizontalLayout_9 item 1", "", "last", "right");
    row("label_FormLinkRecordsCount", "QLabel", "horizontalLayout_9 item 2", "Records count", "pl", "");
    row("line_FormLinkRecordsCount", "QLineEdit", "horizontalLayout_9 item 3", "", "", "");
    row("label_FormLinkGroup", "QLabel", "gridLayout_2 cell 2,0", "Group", "pl", "");
    row("line_FormLinkGroup", "QLineEdit", "gridLayout_2 cell 2,1", "", "", "");
    row("label_FormLinkFolder", "QLabel", "gridLayout_2 cell 3,0", "Template folder", "pl", "");
    row("line_FormLinkFolder", "QLineEdit", "gridLayout_2 cell 3,1", "", "", "");
    row("tabLinkControl", "QWidget", "tab 1 of tabWidget_FormLink", "Control", "", "");
    row("gridLayout_6", "QGridLayout", "own layout of tabLinkControl", "", "", "");
    // Labels on this tab and on the table view tab have no "pl" tag, while those on the matching
    // control tab of the result form do. Rows copied from one form to the other need this column
    // checked.
    row("label_FormLinkControl", "QLabel", "gridLayout_6 cell 0,0", "Control", "", "");
    row("line_FormLinkControl", "QLineEdit", "gridLayout_6 cell 0,1", "", "", "");
    // This label stands alone in row 1, and the two fields that go with it follow in rows 2 and 3
    // under labels of their own.
    row("label_FormLinkTabs", "QLabel", "gridLayout_6 cell 1,0", "Tabs", "", "");
    row("label_FormLinkVisible", "QLabel", "gridLayout_6 cell 2,0", "visibleP", "", "");
    row("line_FormLinkTabs", "QLineEdit", "gridLayout_6 cell 2,1", "", "", "");
    row("label_FormLinkEditable", "QLabel", "gridLayout_6 cell 3,0", "editableP", "", "");
    row("line_FormLinkEditTabs", "QLineEdit", "gridLayout_6 cell 3,1", "", "", "");
    row("tabLinkTable", "QWidget", "tab 2 of tabWidget_FormLink", "Table view", "", "");
    row("gridLayout", "QGridLayout", "own layout of tabLinkTable", "", "", "");
    row("label_FormLinkType", "QLabel", "gridLayout cell 0,0", "Type", "", "");
    row("line_FormLinkTableType", "QLineEdit", "gridLayout cell 0,1", "", "", "");
    row("label_FormLinkColumn", "QLabel", "gridLayout cell 1,0", "Column", "", "");
    row("layout_FormLinkColumn", "QHBoxLayout", "gridLayout cell 1,1", "", "", "");
    row("line_FormLinkColumn", "QLineEdit", "layout_FormLinkColumn item 0", "", "", "");
    row("label_FormLinkSortColAsc", "QLabel", "layout_FormLinkColumn item 1", "", "", "");
    row("label_FormLinkColEmpty", "QLabel", "layout_FormLinkColumn item 2", "EmptyP", "", "");
    row("line_FormLinkColEmpty", "QLineEdit", "layout_FormLinkColumn item 3", "", "", "");
    row("label_FormLinkRow", "QLabel", "gridLayout cell 2,0", "Row", "", "");
    row("layout_FormLinkRow", "QHBoxLayout", "gridLayout cell 2,1", "", "", "");
    row("line_FormLinkRow", "QLineEdit", "layout_FormLinkRow item 0", "", "", "");
    row("label_FormLinkSortRowAsc", "QLabel", "layout_FormLinkRow item 1", "", "", "");
    row("label_FormLinkRowEmpty", "QLabel", "layout_FormLinkRow item 2", "EmptyP", "", "");
    row("line_FormLinkRowEmpty", "QLineEdit", "layout_FormLinkRow item 3", "", "", "");
    row("label_FormLinkValue", "QLabel", "gridLayout cell 3,0", "Value", "", "");
    row("horizontalLayout_10", "QHBoxLayout", "gridLayout cell 3,1", "", "", "");
    row("line_FormLinkValue", "QLineEdit", "horizontalLayout_10 item 0", "", "", "");
    row("label_FormLinkGrouping", "QLabel", "horizontalLayout_10 item 1", "Grouping", "", "");
    row("line_FormLinkGrouping", "QLineEdit", "horizontalLayout_10 item 2", "", "", "");
    row("splitter_FormLink", "QSplitter", "verticalLayout_14 item 1", "", "", "");
    row("tabWidget_FormLinkFieldsChildren", "QTabWidget", "pane 0 of splitter_FormLink", "", "", "");
    row("tabFormObjListFields", "QWidget", "tab 0 of tabWidget_FormLinkFieldsChildren", "Fields in list", "", "");
    row("verticalLayout_23", "QVBoxLayout", "own layout of tabFormObjListFields", "", "", "");
    row("listFormLink_FieldsList", "QListWidget", "verticalLayout_23 item 0", "", "list", "");
    row("tabFormObjChilds", "QWidget", "tab 1 of tabWidget_FormLinkFieldsChildren", "Child objects", "", "");
    row("verticalLayout_25", "QVBoxLayout", "own layout of tabFormObjChilds", "", "", "");
    row("hl_LinkChildControl", "QHBoxLayout", "verticalLayout_25 item 0", "", "", "");
    row("listFormLink_Children", "QListWidget", "verticalLayout_25 item 1", "", "list", "");
    row("stackedWidget_FormLink", "QStackedWidget", "pane 1 of splitter_FormLink", "", "", "");
    row("pageFieldsList", "QWidget", "page 0 of stackedWidget_FormLink", "", "", "");
    row("verticalLayout_27", "QVBoxLayout", "own layout of pageFieldsList", "", "", "");
    row("tabWidget_FormLinkField", "QTabWidget", "verticalLayout_27 item 0", "", "", "");
    row("tabFieldsList_FormLinks", "QWidget", "tab 0 of tabWidget_FormLinkField", "Detail", "", "");
    row("verticalLayout_7", "QVBoxLayout", "own layout of tabFieldsList_FormLinks", "", "", "");
    row("gridFormLink_FieldsProp", "QGridLayout", "verticalLayout_7 item 0", "", "", "");
    row("pageChildObjects", "QWidget", "page 1 of stackedWidget_FormLink", "", "", "");
    row("verticalLayout_9", "QVBoxLayout", "own layout of pageChildObjects", "", "", "");
    row("tabWidget_FormLinkChild", "QTabWidget", "verticalLayout_9 item 0", "", "", "");
    row("tab_ChildObjects", "QWidget", "tab 0 of tabWidget_FormLinkChild", "Detail", "", "");
    row("verticalLayout_26", "QVBoxLayout", "own layout of tab_ChildObjects", "", "", "");
    row("gridFormLink_ChildProp", "QGridLayout", "verticalLayout_26 item 0", "", "", "");
    row("verticalLayout_11", "QVBoxLayout", "own layout of page_FormResult", "", "", "");
    row("tabWidget_FormResult", "QTabWidget", "verticalLayout_11 item 0", "", "", "");
    row("tabStructure_3", "QWidget", "tab 0 of tabWidget_FormResult", "Form of results", "", "");
    row("gridLayout_7", "QGridLayout", "own layout of tabStructure_3", "", "", "");
    row("label_FormResultName", "QLabel", "gridLayout_7 cell 0,0", "Name", "pl", "");
    row("line_FormResultName", "QLineEdit", "gridLayout_7 cell 0,1", "", "", "");
    row("label_FormResultObj", "QLabel", "gridLayout_7 cell 1,0", "Object", "pl", "");
    row("horizontalLayout_20", "QHBoxLayout", "gridLayout_7 cell 1,1", "", "", "");
    row("line_FormResultObj", "QLineEdit", "horizontalLayout_20 item 0", "", "first", "");
    row("goto_ObjResult", "QPushButton", "horizontalLayout_20 item 1", "", "last", "right");
    row("label_FormResultRecordsCount", "QLabel", "horizontalLayout_20 item 2", "Records count", "pl", "");
    row("line_FormResultRecordsCount", "QLineEdit", "horizontalLayout_20 item 3", "", "", "");
    row("label_FormResultGroup", "QLabel", "gridLayout_7 cell 2,0", "Group", "pl", "");
    row("line_FormResultGroup", "QLineEdit", "gridLayout_7 cell 2,1", "", "", "");
    row("label_FormResultResult", "QLabel", "gridLayout_7 cell 3,0", "Result", "pl", "");
    row("horizontalLayout_12", "QHBoxLayout", "gridLayout_7 cell 3,1", "", "", "");
    row("line_FormResultResult", "QLineEdit", "horizontalLayout_12 item 0", "", "", "");
    row("label_FormResultCondition", "QLabel", "horizontalLayout_12 item 1", "Condition", "pl", "");
    row("line_FormResultCondition", "QLineEdit", "horizontalLayout_12 item 2", "", "", "");
    row("tabResultControl", "QWidget", "tab 1 of tabWidget_FormResult", "Control", "", "");
    row("gridLayout_5", "QGridLayout", "own layout of tabResultControl", "", "", "");
    row("label_FormResultControl", "QLabel", "gridLayout_5 cell 0,0", "Control", "pl", "");
    row("line_FormResultControl", "QLineEdit", "gridLayout_5 cell 0,1", "", "", "");
    // Spans are given as rows, then columns: one row high and two columns wide, so the label
    // covers cells 1,0 and 1,1. A plain "cell 1,0" would not match.
    row("label_FormResultTabs", "QLabel", "gridLayout_5 cell 1,0 span 1,2", "Tabs", "pl", "");
    row("label_FormResultEditable", "QLabel", "gridLayout_5 cell 2,0", "editableP", "pl", "");
    row("line_FormResultEditTabs", "QLineEdit", "gridLayout_5 cell 2,1", "", "", "");
    row("tabWidget_FormResultData", "QTabWidget", "verticalLayout_11 item 1", "", "", "");
    row("tabFormResultListFields", "QWidget", "tab 0 of tabWidget_FormResultData", "Fields in list", "", "");
    row("horizontalLayout_13", "QHBoxLayout", "own layout of tabFormResultListFields", "", "", "");
    row("splitter_FormResFields", "QSplitter", "horizontalLayout_13 item 0", "", "", "");
    row("listFormResult_FieldsList", "QListWidget", "pane 0 of splitter_FormResFields", "", "list", "");
    row("layoutWidget_3", "QWidget", "pane 1 of splitter_FormResFields", "", "", "");
    row("gridFormResult_FieldsProp", "QGridLayout", "own layout of layoutWidget_3", "", "", "");
    row("tabFormResultListResult", "QWidget", "tab 1 of tabWidget_FormResultData", "Result fields", "", "");
    row("verticalLayout_13", "QVBoxLayout", "own layout of tabFormResultListResult", "", "", "");
    row("splitter", "QSplitter", "verticalLayout_13 item 0", "", "", "");
    row("verticalLayoutWidget", "QWidget", "pane 0 of splitter", "", "", "");
    row("verticalLayout_10", "QVBoxLayout", "own layout of verticalLayoutWidget", "", "", "");
    row("hl_ResultFieldsControl", "QHBoxLayout", "verticalLayout_10 item 0", "", "", "");
    row("tbl_FormResultFieldsRes", "QTableWidget", "verticalLayout_10 item 1", "", "", "");
    row("verticalLayoutWidget_2", "QWidget", "pane 1 of splitter", "", "", "");
    row("verticalLayout_12", "QVBoxLayout", "own layout of verticalLayoutWidget_2", "", "", "");
    row("hl_ResultFieldsCalcControl", "QHBoxLayout", "verticalLayout_12 item 0", "", "", "");
    row("tbl_FormResultFieldsCalc", "QTableWidget", "verticalLayout_12 item 1", "", "", "");
    row("tabFormResultListPostCalc", "QWidget", "tab 2 of tabWidget_FormResultData", "Final calculations", "", "");
    row("verticalLayout_18", "QVBoxLayout", "own layout of tabFormResultListPostCalc", "", "", "");
    row("hl_FormResultFinalCalc", "QHBoxLayout", "verticalLayout_18 item 0", "", "", "");
    row("tbl_FormResultPostCalcs", "QTableWidget", "verticalLayout_18 item 1", "", "", "");
    row("verticalLayout_20", "QVBoxLayout", "own layout of page_FormBalance", "", "", "");
    row("tabWidget_FormBalance", "QTabWidget", "verticalLayout_20 item 0", "", "", "");
    row("tabBalance", "QWidget", "tab 0 of tabWidget_FormBalance", "Form of balance", "", "");
    row("verticalLayout_22", "QVBoxLayout", "own layout of tabBalance", "", "", "");
    row("widget_FormBalance", "QWidget", "verticalLayout_22 item 0", "", "", "");
    row("gridLayout_9", "QGridLayout", "own layout of widget_FormBalance", "", "", "");
    row("label_FormBalanceName", "QLabel", "gridLayout_9 cell 0,0", "Name", "pl", "");
    row("horizontalLayout_22", "QHBoxLayout", "gridLayout_9 cell 0,1", "", "", "");
    row("line_FormBalanceName", "QLineEdit", "horizontalLayout_22 item 0", "", "", "");
    row("label_FormBalanceGroup", "QLabel", "horizontalLayout_22 item 1", "Group", "pl", "");
    row("line_FormBalanceGroup", "QLineEdit", "horizontalLayout_22 item 2", "", "", "");
    row("label_FormBalanceObj", "QLabel", "gridLayout_9 cell 1,0", "Object", "pl", "");
    row("horizontalLayout_23", "QHBoxLayout", "gridLayout_9 cell 1,1", "", "", "");
    row("line_FormBalanceObj", "QLineEdit", "horizontalLayout_23 item 0", "", "first", "");
    row("goto_ObjBalance", "QPushButton", "horizontalLayout_23 item 1", "", "last", "right");
    row("label_FormBalanceRecordsCount", "QLabel", "horizontalLayout_23 item 2", "Records count", "pl", "");
    row("line_FormBalanceRecordsCount", "QLineEdit", "horizontalLayout_23 item 3", "", "", "");
    row("tabWidget_FormBalanceData", "QTabWidget", "verticalLayout_20 item 1", "", "", "");
    row("tabFormBalanceFieldsList", "QWidget", "tab 0 of tabWidget_FormBalanceData", "Fields in list", "", "");
    row("verticalLayout_21", "QVBoxLayout", "own layout of tabFormBalanceFieldsList", "", "", "");
    row("listFormBal_FieldsList", "QListWidget", "verticalLayout_21 item 0", "", "list", "");
    row("tabFormBalanceObjectList", "QWidget", "tab 1 of tabWidget_FormBalanceData", "Objects", "", "");
    row("verticalLayout_17", "QVBoxLayout", "own layout of tabFormBalanceObjectList", "", "", "");
    row("hl_BalanceObjectsControl", "QHBoxLayout", "verticalLayout_17 item 0", "", "", "");
    row("splitter_2", "QSplitter", "verticalLayout_17 item 1", "", "", "");
    row("listFormBal_ObjList", "QListWidget", "pane 0 of splitter_2", "", "list", "");
    row("tbl_FormBalObjRel", "QTableWidget", "pane 1 of splitter_2", "", "", "");
    row("tabWidget_FormBalanceFilters", "QTabWidget", "verticalLayout_20 item 2", "", "", "");
    row("tabFormBalanceFilters", "QWidget", "tab 0 of tabWidget_FormBalanceFilters", "Filters", "", "");
    row("verticalLayout_16", "QVBoxLayout", "own layout of tabFormBalanceFilters", "", "", "");
    row("splitter_FormBalFilters", "QSplitter", "verticalLayout_16 item 0", "", "", "");
    row("listFormBal_FiltersList", "QListWidget", "pane 0 of splitter_FormBalFilters", "", "list", "");
    row("layoutWidget_4", "QWidget", "pane 1 of splitter_FormBalFilters", "", "", "");
    row("gridFormBal_FilterProp", "QGridLayout", "own layout of layoutWidget_4", "", "", "");
    row("verticalLayout_24", "QVBoxLayout", "own layout of page_FormSMS", "", "", "");
    row("tabWidget_FormSMS", "QTabWidget", "verticalLayout_24 item 0", "", "", "");
    row("tabSMSStructure", "QWidget", "tab 0 of tabWidget_FormSMS", "SMS-mailing form", "", "");
    row("gridLayout_4", "QGridLayout", "own layout of tabSMSStructure", "", "", "");
    row("label_FormSMSName", "QLabel", "gridLayout_4 cell 0,0", "Name", "pl", "");
    row("line_FormSMSName", "QLineEdit", "gridLayout_4 cell 0,1", "", "", "");
    row("label_FormSMSGroup", "QLabel", "gridLayout_4 cell 0,2", "Group", "pl", "");
    row("line_FormSMSGroup", "QLineEdit", "gridLayout_4 cell 0,3", "", "", "");
    row("label_FormSMSObject", "QLabel", "gridLayout_4 cell 1,0", "Message object", "pl", "");
    row("horizontalLayout_4", "QHBoxLayout", "gridLayout_4 cell 1,1 span 1,3", "", "", "");
    row("line_FormSMSObject", "QLineEdit", "horizontalLayout_4 item 0", "", "first", "");
    row("goto_ObjSMS", "QPushButton", "horizontalLayout_4 item 1", "", "last", "right");
    row("label_FormSMSTextTemplate", "QLabel", "gridLayout_4 cell 2,0", "Text template", "pl", "");
    row("line_FormSMSTextTemplate", "QLineEdit", "gridLayout_4 cell 2,1 span 1,3", "", "", "");
    row("tabWidget_FormSMSRecipientService", "QTabWidget", "verticalLayout_24 item 1", "", "", "");
    row("tabFormSMSRecipient", "QWidget", "tab 0 of tabWidget_FormSMSRecipientService", "Recipient", "", "");
    row("formLayout_2", "QFormLayout", "own layout of tabFormSMSRecipient", "", "", "");
    row("label_FormSMSRecipObj", "QLabel", "formLayout_2 row 0 label", "Recipient object", "pl", "");
    row("line_FormSMSRecipObj", "QLineEdit", "formLayout_2 row 0 field", "", "", "");
    row("label_FormSMSRecipPhone", "QLabel", "formLayout_2 row 1 label", "Phone", "pl", "");
    row("line_FormSMSRecipPhone", "QLineEdit", "formLayout_2 row 1 field", "", "", "");
    // Row 3 and not 2, because row 2 of this form layout is left empty on purpose.
    // smsRecipientRowTwoStaysEmpty checks the gap itself, which no row here can express.
    row("label_FormSMSRecipGateway", "QLabel", "formLayout_2 row 3 label", "Gateway", "pl", "");
    row("line_FormSMSRecipGateway", "QLineEdit", "formLayout_2 row 3 field", "", "", "");
    row("tabFormSMSService", "QWidget", "tab 1 of tabWidget_FormSMSRecipientService", "Service fields", "", "");
    row("formLayout", "QFormLayout", "own layout of tabFormSMSService", "", "", "");
    row("label_FormSMSServiceText", "QLabel", "formLayout row 0 label", "Text", "pl", "");
    row("line_FormSMSServiceText", "QLineEdit", "formLayout row 0 field", "", "string", "");
    row("label_FormSMSServiceDate", "QLabel", "formLayout row 1 label", "Date", "pl", "");
    row("line_FormSMSServiceDate", "QLineEdit", "formLayout row 1 field", "", "string", "");
    row("label_FormSMSServiceTime", "QLabel", "formLayout row 2 label", "Time", "pl", "");
    row("line_FormSMSServiceTime", "QLineEdit", "formLayout row 2 field", "", "string", "");
    row("label_FormSMSServiceResult", "QLabel", "formLayout row 3 label", "Result", "pl", "");
    row("line_FormSMSServiceResult", "QLineEdit", "formLayout row 3 field", "", "string", "");
    row("verticalLayout_19", "QVBoxLayout", "own layout of page_FormHTML", "", "", "");
    row("tabWidget_FormHTML", "QTabWidget", "verticalLayout_19 item 0", "", "", "");
    row("tabHTMLStructure", "QWidget", "tab 0 of tabWidget_FormHTML", "HTML form", "", "");
    row("gridLayout_11", "QGridLayout", "own layout of tabHTMLStructure", "", "", "");
    row("label_FormHTMLName", "QLabel", "gridLayout_11 cell 0,0", "Name", "pl", "");
    row("line_FormHTMLName", "QLineEdit", "gridLayout_11 cell 0,1", "", "", "");
    row("label_FormHTMLGroup", "QLabel", "gridLayout_11 cell 0,2", "Group", "pl", "");
    row("line_FormHTMLGroup", "QLineEdit", "gridLayout_11 cell 0,3", "", "", "");
    row("label_FormHTMLView", "QLabel", "gridLayout_11 cell 1,0", "View", "pl", "");
    row("label_FormHTMLView_Value", "QLabel", "gridLayout_11 cell 1,1 span 1,3", "", "", "");
    row("label_FormHTMLContent", "QLabel", "gridLayout_11 cell 2,0", "Content", "pl", "");
    row("text_FormHTMLContent", "QTextEdit", "gridLayout_11 cell 2,1 span 1,3", "", "", "");
    row("verticalLayout_8", "QVBoxLayout", "own layout of page_FormEmailNotify", "", "", "");
    row("tabWidget_FormEmailNotify", "QTabWidget", "verticalLayout_8 item 0", "", "", "");
    row("tabEmail", "QWidget", "tab 0 of tabWidget_FormEmailNotify", "Email notify form", "", "");
    row("gridLayout_10", "QGridLayout", "own layout of tabEmail", "", "", "");
    // Cell numbers are the grid's own and need not be continuous. In this grid the listed items
    // are in rows 1, 3 and 4, so closing the gaps in the design would break these rows even if the
    // page looked the same.
    row("label_FormEmailNotifyName", "QLabel", "gridLayout_10 cell 1,0", "Name", "pl", "");
    row("horizontalLayout_25", "QHBoxLayout", "gridLayout_10 cell 1,1", "", "", "");
    row("line_FormEmailNotifyName", "QLineEdit", "horizontalLayout_25 item 0", "", "", "");
    row("label_FormEmailNotifyGroup", "QLabel", "horizontalLayout_25 item 1", "Group", "pl", "");
    row("line_FormEmailNotifyGroup", "QLineEdit", "horizontalLayout_25 item 2", "", "", "");
    row("label_FormEmailNotifyObj", "QLabel", "gridLayout_10 cell 3,0", "Object", "pl", "");
    row("horizontalLayout_24", "QHBoxLayout", "gridLayout_10 cell 3,1", "", "", "");
    row("line_FormEmailNotifyObj", "QLineEdit", "horizontalLayout_24 item 0", "", "first", "");
    row("goto_ObjEmailNotify", "QPushButton", "horizontalLayout_24 item 1", "", "last", "right");
    row("label_FormEmailNotifyServer", "QLabel", "gridLayout_10 cell 4,0", "Mail server", "pl", "");
    row("line_FormEmailNotifyMailServer", "QLineEdit", "gridLayout_10 cell 4,1", "", "first", "");
    row("tabEmailControl", "QWidget", "tab 1 of tabWidget_FormEmailNotify", "Control", "", "");
    row("gridLayout_13", "QGridLayout", "own layout of tabEmailControl", "", "", "");
    row("label_FormEmailNotifyControl", "QLabel", "gridLayout_13 cell 0,0", "Control", "", "");
    row("line_FormEmailNotifyControl", "QLineEdit", "gridLayout_13 cell 0,1", "", "", "");
    row("label_FormEmailNotifyTabs", "QLabel", "gridLayout_13 cell 1,0", "Tabs", "", "");
    row("label_FormEmailNotifyVisible", "QLabel", "gridLayout_13 cell 2,0", "visibleP", "", "");
    row("line_FormEmailNotifyTabs", "QLineEdit", "gridLayout_13 cell 2,1", "", "", "");
    row("label_FormEmailNotifyEditable", "QLabel", "gridLayout_13 cell 3,0", "editableP", "", "");
    row("line_FormEmailNotifyEditTabs", "QLineEdit", "gridLayout_13 cell 3,1", "", "", "");
    row("tabWidget_FormEmailNotifyFields", "QTabWidget", "verticalLayout_8 item 1", "", "", "");
    row("tabFormEmailNotifyFieldsList", "QWidget", "tab 0 of tabWidget_FormEmailNotifyFields", "Fields in list", "", "");
    row("verticalLayout_31", "QVBoxLayout", "own layout of tabFormEmailNotifyFieldsList", "", "", "");
    row("splitter_FormEmailNotifyFields", "QSplitter", "verticalLayout_31 item 0", "", "", "");
    row("listFormEmailNotify_FieldsList", "QListWidget", "pane 0 of splitter_FormEmailNotifyFields", "", "list", "");
    row("layoutWidget_5", "QWidget", "pane 1 of splitter_FormEmailNotifyFields", "", "", "");
    row("gridFormEmailNotify_FieldsProp", "QGridLayout", "own layout of layoutWidget_5", "", "", "");
    row("tabFormEmailNotifyServiceFields", "QWidget", "tab 1 of tabWidget_FormEmailNotifyFields", "Service fields", "", "");
    row("verticalLayout_32", "QVBoxLayout", "own layout of tabFormEmailNotifyServiceFields", "", "", "");
    row("scrollAreaServiceFields", "QScrollArea", "verticalLayout_32 item 0", "", "transparent", "");
    row("scrollWidgetServiceFields", "QWidget", "contents of scrollAreaServiceFields", "", "transparent", "");
    row("gridLayout_12", "QGridLayout", "own layout of scrollWidgetServiceFields", "", "", "");
    // The next listed row of this grid is row 2, so row 1 has no entry. The later numbers run on
    // from 2 to 11.
    row("label_FormEmailNotify_Recipient", "QLabel", "gridLayout_12 cell 0,0", "Recipient", "pl", "");
    row("line_FormEmailNotify_Recipient", "QLineEdit", "gridLayout_12 cell 0,1", "", "", "");
    row("label_FormEmailNotify_Email", "QLabel", "gridLayout_12 cell 2,0", "Email", "pl", "");
    row("line_FormEmailNotify_Email", "QLineEdit", "gridLayout_12 cell 2,1", "", "", "");
    row("label_FormEmailNotify_Subject", "QLabel", "gridLayout_12 cell 3,0", "Subject", "pl", "");
    row("line_FormEmailNotify_Subject", "QLineEdit", "gridLayout_12 cell 3,1", "", "", "");
    row("label_FormEmailNotify_Content", "QLabel", "gridLayout_12 cell 4,0", "Content", "pl", "");
    row("line_FormEmailNotify_Content", "QLineEdit", "gridLayout_12 cell 4,1", "", "", "");
    row("label_FormEmailNotify_Done", "QLabel", "gridLayout_12 cell 5,0", "Done", "pl", "");
    row("horizontalLayout_26", "QHBoxLayout", "gridLayout_12 cell 5,1", "", "", "");
    row("line_FormEmailNotify_Done", "QLineEdit", "horizontalLayout_26 item 0", "", "", "");
    row("label_FormEmailNotify_DoneValue", "QLabel", "horizontalLayout_26 item 1", "Done value", "pl", "");
    row("line_FormEmailNotify_DoneValue", "QLineEdit", "horizontalLayout_26 item 2", "", "", "");
    row("label_FormEmailNotify_Condition", "QLabel", "gridLayout_12 cell 6,0", "Condition", "pl", "");
    row("line_FormEmailNotify_Condition", "QLineEdit", "gridLayout_12 cell 6,1", "", "", "");
    row("label_FormEmailNotify_Date", "QLabel", "gridLayout_12 cell 7,0", "Date", "pl", "");
    row("line_FormEmailNotify_Date", "QLineEdit", "gridLayout_12 cell 7,1", "", "", "");
    row("label_FormEmailNotify_Time", "QLabel", "gridLayout_12 cell 8,0", "Time", "pl", "");
    row("line_FormEmailNotify_Time", "QLineEdit", "gridLayout_12 cell 8,1", "", "", "");
    row("label_FormEmailNotify_Result", "QLabel", "gridLayout_12 cell 9,0", "Result", "pl", "");
    row("line_FormEmailNotify_Result", "QLineEdit", "gridLayout_12 cell 9,1", "", "", "");
    row("label_FormEmailNotify_DoneHeader", "QLabel", "gridLayout_12 cell 10,0 span 1,2", "Done", "pl", "");
    row("label_FormEmailNotify_DoneResultValue", "QLabel", "gridLayout_12 cell 11,0", "Value", "pl", "");
    row("line_FormEmailNotify_DoneResultValue", "QLineEdit", "gridLayout_12 cell 11,1", "", "", "");
    row("verticalLayoutMacro", "QVBoxLayout", "own layout of page_Operation", "", "", "");
    // The pages come last here though the rows above already use them as owners, which is fine
    // because rows don't depend on each other. The numbers must agree with the list in
    // pagesInOrderWithTheSmsPageCurrent and with the current index 4 expected for stackedWidget.
    row("page_ObjectList", "QWidget", "page 0 of stackedWidget", "", "", "");
    row("page_FormLink", "QWidget", "page 1 of stackedWidget", "", "", "");
    row("page_FormResult", "QWidget", "page 2 of stackedWidget", "", "", "");
    row("page_FormBalance", "QWidget", "page 3 of stackedWidget", "", "", "");
    row("page_FormSMS", "QWidget", "page 4 of stackedWidget", "", "", "");
    row("page_FormHTML", "QWidget", "page 5 of stackedWidget", "", "", "");
    row("page_FormEmailNotify", "QWidget", "page 6 of stackedWidget", "", "", "");
    row("page_Operation", "QWidget", "page 7 of stackedWidget", "", "", "");
}

void tst_SdiObjectsForm::designedTree()
{
    QFETCH(QString, className);
    QFETCH(QString, place);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(QString, accessibleDescription);
    // The tag of the running row is the object name to look for.
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QList<QObject *> found = form.findChildren<QObject *>(name);
    // Exactly one hit is required: zero means the object is gone or renamed, and two would make a
    // lookup by name ambiguous. QCOMPARE leaves the function when it fails, so first() below is
    // never called on an empty list.
    QCOMPARE(found.size(), 1);
    QObject *object = found.first();
    // className() gives the object's actual class, so replacing a QLineEdit by a subclass with its
    // own Q_OBJECT fails here, although a cast to QLineEdit would still work.
    QCOMPARE(QString::fromUtf8(object->metaObject()->className()), className);
    QCOMPARE(placeOf(object), place);
    QCOMPARE(shownText(object), text);
    // Layouts have no accessible strings and skip this part, so a layout row with such strings
    // would pass without their being compared.
    if (auto widget = qobject_cast<QWidget *>(object)) {
        QCOMPARE(widget->accessibleName(), accessibleName);
        QCOMPARE(widget->accessibleDescription(), accessibleDescription);
    }
}

void tst_SdiObjectsForm::pagesInOrderWithTheSmsPageCurrent()
{
    // The whole list is compared in one go, so a missing, extra or swapped page fails. The names
    // are read by index from the stack, whose order is what setCurrentIndex refers to.
    const QStringList pages = {"page_ObjectList", "page_FormLink", "page_FormResult", "page_FormBalance",
                               "page_FormSMS", "page_FormHTML", "page_FormEmailNotify", "page_Operation"};
    QStringList found;
    for (int i = 0; i < ui.stackedWidget->count(); ++i)
        found << ui.stackedWidget->widget(i)->objectName();
    QCOMPARE(found, pages);
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_FormSMS);
}

void tst_SdiObjectsForm::designedCurrentTabsAndPages()
{
    // Tab 0 or page 0 everywhere else.
    const QHash<QString, int> notFirst = {{"stackedWidget", 4},
                                          {"tabWidget_ObjFieldsInitials", 1},
                                          {"stackedWidget_FormLink", 1},
                                          {"tabWidget_FormBalanceData", 1}};
    const QList<QWidget *> containers = indexedContainers(&form);
    // Guards the loop below, which would pass without checking anything if the search found
    // nothing. The 22 are 19 tab widgets and 3 stacks, so adding or removing one in the design
    // means changing this number.
    QCOMPARE(containers.size(), 22);
    for (QWidget *container : containers) {
        // A name missing from the hash gets the default 0. So tabWidget_Struct must be at 0, while
        // stackedWidget is looked up and must be at 4. The name is printed on failure, as the bare
        // condition would not tell which container was wrong.
        QVERIFY2(currentIndex(container) == notFirst.value(container->objectName(), 0),
                 qPrintable(container->objectName()));
    }
    // The indexes above say only which position is current. These lines tie three of them to the
    // page meant, so reordering the tabs while keeping index 1 current still fails.
    QCOMPARE(ui.tabWidget_ObjFieldsInitials->currentWidget(), ui.tabInitialRecords_2);
    QCOMPARE(ui.tabWidget_FormBalanceData->currentWidget(), ui.tabFormBalanceObjectList);
    QCOMPARE(ui.stackedWidget_FormLink->currentWidget(), ui.pageChildObjects);
}

void tst_SdiObjectsForm::tabChain()
{
    // The order jumps between pages, for example from line_FormLinkFolder to line_FormResultObj,
    // because the focus chain runs through the whole window and hidden widgets keep their place in
    // it.
    const QStringList chain = {
        "line_FormLinkName", "line_FormLinkObj", "line_FormLinkFolder", "line_FormResultObj",
        "line_FormResultRecordsCount", "line_FormBalanceName", "line_FormBalanceGroup", "line_FormBalanceObj",
        "line_FormBalanceRecordsCount", "line_FormSMSName", "line_FormSMSGroup", "line_FormSMSObject",
        "line_FormSMSTextTemplate", "line_FormSMSRecipObj", "line_FormSMSRecipPhone", "line_FormSMSRecipGateway",
        "line_FormHTMLName", "line_FormHTMLGroup", "lineName", "lineSort1", "lineSort2", "lineTabs",
        "editStructureFilterPrefix", "editStructureFilterName", "editFieldFilterPrefix", "editFieldFilterName",
        "line_FormLinkColEmpty", "line_FormLinkRow", "line_FormSMSServiceText", "line_FormSMSServiceDate",
        "line_FormLinkColumn", "line_FormLinkValue", "line_FormSMSServiceTime", "line_FormSMSServiceResult",
        "line_FormLinkGrouping", "line_FormLinkRowEmpty", "line_FormLinkControl", "line_FormLinkEditTabs",
        "line_FormLinkTabs", "line_FormLinkTableType", "tabWidget_FormLinkField"};
    // Compares neighbours only: 41 names make 40 links, and the loop stops one short so that
    // chain.at(i + 1) stays in range. What follows the last name is not checked. nextInFocusChain
    // returns the next widget whether or not it accepts focus, so a widget slipped in between two
    // of these names breaks the link.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        auto widget = form.findChild<QWidget *>(chain.at(i));
        // Stops before the null pointer is used when a name is no longer in the form, and reports
        // that name.
        QVERIFY2(widget, qPrintable(chain.at(i)));
        QCOMPARE(widget->nextInFocusChain()->objectName(), chain.at(i + 1));
    }
}

void tst_SdiObjectsForm::smsRecipientRowTwoStaysEmpty()
{
    QFormLayout *rows = ui.formLayout_2;
    // The empty row counts too: rows 0 and 1 hold object and phone, row 2 is the gap, row 3 is the
    // gateway and row 4 holds a spacer.
    QCOMPARE(rows->rowCount(), 5);
    // itemAt returns null for a row and role with no item. The spanning role is asked for as well,
    // so that an item laid across both columns can't fill the gap unnoticed.
    QVERIFY(!rows->itemAt(2, QFormLayout::LabelRole));
    QVERIFY(!rows->itemAt(2, QFormLayout::FieldRole));
    QVERIFY(!rows->itemAt(2, QFormLayout::SpanningRole));
    QCOMPARE(rows->itemAt(1, QFormLayout::FieldRole)->widget(), ui.line_FormSMSRecipPhone);
    QCOMPARE(rows->itemAt(3, QFormLayout::LabelRole)->widget(), ui.label_FormSMSRecipGateway);
    // A spacer is not a QObject and has no object name to look up, so the table can't cover it and
    // it is checked here by position.
    QVERIFY(rows->itemAt(4, QFormLayout::FieldRole)->spacerItem());
}

void tst_SdiObjectsForm::htmlContentTakesNoFocusAndNoEdit()
{
    // A separate form, because switching the page on the shared one would upset the tests that
    // expect page_FormSMS to be current. The pane owns the widgets, and they go away with it at
    // the end of the test.
    QWidget pane;
    Ui::sdiObjects own;
    own.setupUi(&pane);
    // The HTML page isn't the one set up as current. Left hidden, the text field could not take
    // focus in any case, and the focus check would prove nothing.
    own.stackedWidget->setCurrentWidget(own.page_FormHTML);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTextEdit *content = own.text_FormHTMLContent;
    QCOMPARE(content->focusPolicy(), Qt::NoFocus);
    QVERIFY(content->isReadOnly());
    // A text edit receives mouse events through its viewport, so the click goes there. It is the
    // click that would give focus under a policy that allows it.
    QTest::mouseClick(content->viewport(), Qt::LeftButton);
    QVERIFY(!content->hasFocus());
    // The keys are sent straight to the widget, with or without focus, so this tests the read-only
    // state separately from the focus policy.
    QTest::keyClicks(content, QStringLiteral("typed"));
    QCOMPARE(content->toPlainText(), QString());
}

void tst_SdiObjectsForm::readOnlyLinesMayShrinkToOnePixel()
{
    // Every line on the pages but the field filter shows a value; all but the
    // SMS service lines may shrink to one pixel so that a long value never
    // widens the page.
    const QStringList ownSize = {"line_FormSMSServiceText", "line_FormSMSServiceDate", "line_FormSMSServiceTime",
                                 "line_FormSMSServiceResult"};
    const QStringList filters = {"editFieldFilterPrefix", "editFieldFilterName"};
    int values = 0;
    for (QLineEdit *line : ui.stackedWidget->findChildren<QLineEdit *>()) {
        const QString name = line->objectName();
        // The two sides must differ: a filter line has to be editable and any other line
        // read-only. The structure filter lines don't come up here, since they are in the other
        // pane of splitter_Main and not below stackedWidget.
        QVERIFY2(line->isReadOnly() != filters.contains(name), qPrintable(name));
        if (filters.contains(name))
            continue;
        ++values;
        // A minimum of 0 means none was set, and a layout then falls back to the widget's
        // minimumSizeHint. A width of 1 replaces that hint and lets the line become very narrow,
        // while the height of 0 still follows the hint. So QSize(0, 0) and QSize(1, 0) behave
        // quite differently despite the one pixel between them.
        const QSize expected = ownSize.contains(name) ? QSize(0, 0) : QSize(1, 0);
        QVERIFY2(line->minimumSize() == expected, qPrintable(name));
    }
    // Counts the read-only lines, 61 with the one-pixel minimum and the 4 service lines, so that a
    // failed search can't pass as success. A line edit added to or removed from a page changes
    // this number.
    QCOMPARE(values, 65);
    // Equal minimum and maximum widths pin the prefix fields at 22 pixels, leaving spare width in
    // their rows to the other widgets. The field filter's prefix was skipped by the loop above, so
    // its size is checked only here.
    for (QLineEdit *prefix : {ui.editStructureFilterPrefix, ui.editFieldFilterPrefix}) {
        QCOMPARE(prefix->minimumWidth(), 22);
        QCOMPARE(prefix->maximumWidth(), 22);
        QCOMPARE(prefix->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
}

void tst_SdiObjectsForm::structureAndOperationListsMoveByDragging()
{
    // The pane carries out the drops itself; the lists only have to let them through.
    QVERIFY(ui.listObjForm->dragEnabled());
    // Dragging and accepting drops are separate switches on a view: with only the first, items
    // could be picked up but not dropped on this list.
    QVERIFY(ui.listObjForm->acceptDrops());
    // With this policy a right click emits customContextMenuRequested and the list opens no menu
    // itself, so the code that owns the form can supply one.
    QCOMPARE(ui.listObjForm->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(ui.listMacros->dragEnabled());
    // InternalMove lets the list take only moves that start in the list itself, so the operations
    // can be reordered but items from the structure list can't be dropped among them.
    QCOMPARE(ui.listMacros->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(ui.listMacros->defaultDropAction(), Qt::MoveAction);
    QCOMPARE(ui.listMacros->contextMenuPolicy(), Qt::CustomContextMenu);
}

// Creates the QApplication first and the test object after it, which the QWidget member needs. A
// main without a GUI application would abort when the form is constructed. The .moc include that
// follows is needed because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_SdiObjectsForm)
#include "tst_sdiobjectsform.moc"
