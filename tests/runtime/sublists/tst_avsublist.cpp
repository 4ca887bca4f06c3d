// The sub-record list base, its designed forms, the request section the
// hosts build from its members and the routing of finished downloads.
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/sublistforms.h"
#include "runtime/sublists/sublistsection.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// A kind that overrides nothing.
class PlainKind : public avSublist
{
public:
    // No parent, and kind 1, which the first test reads back.
    PlainKind() : avSublist(nullptr, 1) {}
};

// A kind that records what the routing calls.
class RecordingKind : public avSublist
{
public:
    // The object name matters here: the download routing looks at it as well as at the class.
    explicit RecordingKind(const QString &name) : avSublist(nullptr, 2) { setObjectName(name); }
    void fillFiles() override { calls << "thumbs"; }
    void openFileReady() override { calls << "file"; }
    // A fixed text that must turn up unchanged as the last part of the request section.
    QString sortOrder() override { return "1:4:DESC"; }
    // Filled in call order, so a test can check both which handler ran and when.
    QStringList calls;
};

// "name:class" of every child widget and layout, depth first.
QStringList tree(QObject *root)
{
    QStringList out;
    QObjectList children = root->children();
    // A splitter's side order is its widget order.
    if (auto *splitter = qobject_cast<QSplitter *>(root)) {
        // Taking the widgets from the splitter itself also leaves out its handles, which are plain
        // children of it.
        children.clear();
        for (int i = 0; i < splitter->count(); ++i)
            children << splitter->widget(i);
    }
    for (QObject *child : children) {
        // Anything that is neither widget nor layout is skipped together with what lies below it.
        if (!child->isWidgetType() && !qobject_cast<QLayout *>(child))
            continue;
        out << child->objectName() + ":" + child->metaObject()->className();
        out << tree(child);
    }
    return out;
}

QString margins(QLayout *layout)
{
    const QMargins m = layout->contentsMargins();
    return QString("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// Both designed forms must have the same tree and settings and may differ in the three arguments
// alone. The form classes need no common base: the template binds to the member names, so renaming
// a widget in one form stops this from compiling.
template <class Form>
void checkForm(const QString &topName, const QString &bottomMargins, const QString &nextDescription)
{
    // The widget is never shown, so the checks below read settings such as isHidden() and not what
    // is visible on screen.
    QWidget top;
    Form form;
    form.setupUi(&top);
    QCOMPARE(top.objectName(), topName);
    QCOMPARE(top.size(), QSize(439, 384));
    // Depth first, so a container comes directly before its contents. Moving a widget to another
    // parent changes this list even if the form looks the same.
    const QStringList expected{
        "vl_Main:QVBoxLayout",
        "modalTop:QWidget",
        "hl_ControlButtons:QHBoxLayout",
        "splitter:QSplitter",
        "verticalLayoutWidget:QWidget",
        "verticalLayout:QVBoxLayout",
        "tbl_List:QTableWidget",
        "framePaging:QFrame",
        "hl_BottomButtons:QHBoxLayout",
        "btn_Prev:QToolButton",
        "btn_Next:QToolButton",
        "labelRecCount:QLabel",
        "listFiles:QListWidget",
    };
    QStringList found;
    for (const QString &entry : tree(&top)) {
        // Qt's own parts of the table, the splitter and the list.
        if (!entry.startsWith(":") && !entry.startsWith("qt_"))
            found << entry;
    }
    QCOMPARE(found, expected);
    QCOMPARE(form.vl_Main->spacing(), 9);
    QCOMPARE(margins(form.vl_Main), QString("9,9,9,9"));
    QCOMPARE(form.hl_ControlButtons->spacing(), 2);
    QCOMPARE(margins(form.hl_ControlButtons), QString("0,0,0,0"));
    QCOMPARE(form.modalTop->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(form.splitter->orientation(), Qt::Horizontal);
    QCOMPARE(form.splitter->handleWidth(), 9);
    QVERIFY(!form.splitter->childrenCollapsible());
    QCOMPARE(margins(form.verticalLayout), QString("0,0,0,0"));
    QCOMPARE(margins(form.hl_BottomButtons), bottomMargins);
    QCOMPARE(form.hl_BottomButtons->count(), 4);
    QVERIFY(form.hl_BottomButtons->itemAt(0)->spacerItem());
    // The leading spacer and the last item share the spare width equally, which keeps the two
    // buttons in between from being pushed to one side.
    QCOMPARE(form.hl_BottomButtons->stretch(0), 1);
    QCOMPARE(form.hl_BottomButtons->stretch(3), 1);

    QTableWidget *table = form.tbl_List;
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!table->showGrid());
    QVERIFY(!table->wordWrap());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 36);
    QCOMPARE(table->frameShape(), QFrame::NoFrame);

    QCOMPARE(form.btn_Prev->text(), QString("Backward"));
    QCOMPARE(form.btn_Next->text(), QString("Forward"));
    QCOMPARE(form.btn_Prev->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.btn_Next->accessibleDescription(), nextDescription);
    QCOMPARE(form.labelRecCount->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(form.listFiles->accessibleName(), QString("toolbox"));
    QCOMPARE(form.listFiles->viewMode(), QListView::IconMode);
    QCOMPARE(form.listFiles->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form.listFiles->property("isWrapping").toBool(), true);
}

} // namespace

class tst_AvSublist : public QObject
{
    Q_OBJECT

private slots:
    void kindOverridingNothingIsEmpty();
    void requestColumnsInAnswerOrder_data();
    void requestColumnsInAnswerOrder();
    void sectionOfEachKind();
    void answerTags_data();
    void answerTags();
    void downloadsReachOnlySublists();
    void childForm() { checkForm<Ui::avSublistSub>("avSublistSub", "0,0,0,0", ""); }
    void equalForm() { checkForm<Ui::avSublistEqual>("avSublistEqual", "0,1,0,0", "right"); }
    void formKeepsAGivenName();
};

void tst_AvSublist::kindOverridingNothingIsEmpty()
{
    // Pins the defaults a kind starts with: -1 stands for no object and no record, and the texts
    // are empty.
    PlainKind list;
    QCOMPARE(list.kind, 1);
    QCOMPARE(list.rowObjId, -1);
    QCOMPARE(list.childObjId, -1);
    QCOMPARE(list.currentRecId, -1);
    QVERIFY(!list.singleFileOnly);
    QVERIFY(!list.mixedFiles);
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRowText(), QString());
    QCOMPARE(list.pageWindow(), QString());
    QCOMPARE(list.sortOrder(), QString());
    // The section holds a row and asks for record 7, yet the base ignores both. The calls up to
    // the last check must leave the list empty with the current record still -1.
    list.fillList("SL.5||;1||;1||;1||;7||,a", 7);
    list.clearList();
    list.setButtonsEnabled(false);
    list.showHint(42, "hint");
    list.fillFiles();
    list.openFileReady();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRecId, -1);
}

// The answer is read by position, so the order is fixed: record id, visible columns, condition
// columns, files, go-to references, then the extras. Field 4 is both visible and used in a
// condition and is requested twice; dropping the duplicate would shift the cells behind it.
void tst_AvSublist::requestColumnsInAnswerOrder_data()
{
    QTest::addColumn<bool>("singleFile");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("columns");
    QTest::newRow("table list")
        << false << QStringList()
        << "30||.0||:30||.3||:30||.4||:30||.4||:30||.9||:30||.2";
    QTest::newRow("single-file list: neither visible nor condition columns")
        << true << QStringList() << "30||.0||:30||.9||:30||.2";
    QTest::newRow("SMS references last")
        << false << QStringList{"30||.11"}
        << "30||.0||:30||.3||:30||.4||:30||.4||:30||.9||:30||.2||:30||.11";
}

void tst_AvSublist::requestColumnsInAnswerOrder()
{
    QFETCH(bool, singleFile);
    QFETCH(QStringList, extra);
    QFETCH(QString, columns);
    PlainKind list;
    list.rowObjId = 30;
    // All references are set for each data row, so the single-file case shows that they are left
    // out on purpose and not just missing.
    list.columnRefs = QStringList{"30||.3", "30||.4"};
    list.conditionRefs = QStringList{"30||.4"};
    list.fileRefs = QStringList{"30||.9"};
    list.gotoRefs = QStringList{"30||.2"};
    list.singleFileOnly = singleFile;
    QCOMPARE(sublistSection::columns(list, extra), columns);
}

// A section has seven parts split by "||;": row object, answer tag, table, columns, the condition
// passed in, a part that is empty in both cases here, and the sort order.
void tst_AvSublist::sectionOfEachKind()
{
    PlainKind child;
    child.rowObjId = 7;
    // Row object and child object are the same, so the rows come from the child's own table, t7.
    // The equal kind below differs: its rows belong to link object 30, and its table is named
    // after the two linked objects.
    child.childObjId = 7;
    QCOMPARE(sublistSection::section(child, 3, "10||,5||.2"),
             QString("7||;SL.7||;t7||;7||.0||;10||,5||.2||;||;"));
    RecordingKind equal("avSublistEqual");
    equal.rowObjId = 30;
    equal.childObjId = 12;
    // The link table names the smaller object first, whichever is the main one.
    QCOMPARE(sublistSection::table(equal, 14), QString("t12_14"));
    QCOMPARE(sublistSection::section(equal, 14, "10||,2||.1"),
             QString("30||;SL.30||;t12_14||;30||.0||;10||,2||.1||;||;1:4:DESC"));
}

// Only "SL.", a number and nothing more in the first part names a sub-list. Anything else gives
// -1, so the answer is not taken for one.
void tst_AvSublist::answerTags_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("objId");
    QTest::newRow("sub-list") << "SL.30||;1||;1||;1||;" << 30;
    QTest::newRow("list") << "L||;1||;1||;1||;" << -1;
    QTest::newRow("no id") << "SL||;1||;1||;1||;" << -1;
    QTest::newRow("two dots") << "SL.3.0||;1" << -1;
    QTest::newRow("id no number") << "SL.x||;1" << -1;
    // The prefix has to stand at the very start; finding it further inside the text is not enough.
    QTest::newRow("other prefix") << "XSL.30||;1" << -1;
}

void tst_AvSublist::answerTags()
{
    QFETCH(QString, section);
    QFETCH(int, objId);
    QCOMPARE(sublistSection::answerObjId(section), objId);
}

// The flag picks the handler: true calls fillFiles(), false calls openFileReady(). The result
// tells whether the target was a sub-list at all.
void tst_AvSublist::downloadsReachOnlySublists()
{
    RecordingKind equal("avSublistEqual");
    QVERIFY(sublistSection::routeDownload(&equal, true));
    QVERIFY(sublistSection::routeDownload(&equal, false));
    QCOMPARE(equal.calls, (QStringList{"thumbs", "file"}));

    // The right class under another name is refused.
    RecordingKind detail("avDetail");
    QVERIFY(!sublistSection::routeDownload(&detail, true));
    QCOMPARE(detail.calls, QStringList());
    QWidget plain;
    // The reverse case: the name fits, but a plain QWidget has none of the handlers, so the name
    // alone must not lead to a cast.
    plain.setObjectName("avSublistLookalike");
    QVERIFY(!sublistSection::routeDownload(&plain, false));
    QVERIFY(!sublistSection::routeDownload(nullptr, true));
}

// setupUi() names the widget only if it has no name yet; checkForm() covers the unnamed case. A
// host can thus tell several lists of one form apart, provided it sets the name first.
void tst_AvSublist::formKeepsAGivenName()
{
    QWidget top;
    top.setObjectName("avSublistEqual_14");
    Ui::avSublistEqual form;
    form.setupUi(&top);
    QCOMPARE(top.objectName(), QString("avSublistEqual_14"));
}

QTEST_MAIN(tst_AvSublist)
#include "tst_avsublist.moc"
