/*
 * Lets the user tick tags in a list and reports the ticked ones. setTags stores the sorted tags in
 * allTags, and rebuild makes the list items from them, for the full list and again at each edit of
 * the filter text, with ticks taken from checkedTags. An event filter widens the clickable part of
 * a row beyond its check box, and selectClicked gathers the ticked rows.
 */
#include "widgets/filtertagslist.h"

#include "ui_filtertagslist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "widgets/listdelegate.h"

#include <QMouseEvent>
#include <QSet>

namespace {

// Presses left of this reach the item's own check box only.
const int checkBoxEdge = 17;

// The first of each group of tags equal but for case.
QStringList firstSpellings(const QStringList &tags)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &tag : tags) {
        // Tags are compared by their lower-case form but kept as given: "Jazz", "rock", "JAZZ"
        // gives "Jazz", "rock".
        const QString key = tag.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept << tag;
    }
    return kept;
}

} // namespace

filterTagsList::filterTagsList(MainHost *host, QWidget *parent)
    : sizeSavingDialog(parent), ui(std::make_unique<Ui::filterTagsList>())
{
    ui->setupUi(this);
    // The owner opens the same dialog again, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMainWindow(host);
    // The size is looked up by objectName, which setupUi fills in when it is still empty, so this
    // has to come after it. Without a host an invalid size is passed.
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    ui->listWidget->setItemDelegate(new ListDelegate(ui->listWidget));
    setupTexts();

    // textEdited comes from the user's typing only; a setText on the field would not rebuild the
    // list.
    connect(ui->editFilter, &QLineEdit::textEdited, this, &filterTagsList::filterTextEdited);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &filterTagsList::selectClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    // Mouse presses are delivered to the viewport, and their positions there are the ones itemAt
    // expects.
    ui->listWidget->viewport()->installEventFilter(this);
}

filterTagsList::~filterTagsList() = default;

void filterTagsList::setupTexts()
{
    setWindowTitle(trText(QStringLiteral("Filter")));
    ui->tab_List->setTabText(0, trText(QStringLiteral("Tags")));
    ui->labelFilter->setText(trText(QStringLiteral("Filter")));
    ui->ctrl_Ok->setText(trText(QStringLiteral("Select")));
    ui->ctrl_Cancel->setText(trText(QStringLiteral("Cancel")));
    ui->ctrl_Ok->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Ok->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Ok, ui->ctrl_Cancel}, false);
}

void filterTagsList::setTags(const QStringList &tags)
{
    // Duplicates go before the sort, so the spelling kept is the first one given and not the first
    // one sorted.
    allTags = usefulFunctions::sortCaseInsensitive(firstSpellings(tags));
    rebuild(QString());
}

void filterTagsList::filterTextEdited(const QString &filter)
{
    rebuild(filter);
}

void filterTagsList::rebuild(const QString &filter)
{
    QListWidget *list = ui->listWidget;
    list->clear();
    for (const QString &tag : qAsConst(allTags)) {
        if (!tag.contains(filter, Qt::CaseInsensitive))
            continue;
        // Giving the list as parent appends the item and makes the list its owner. The next
        // clear() deletes it, so no item pointer may be kept across a rebuild.
        auto *item = new QListWidgetItem(tag, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checkedTags.contains(tag) ? Qt::Checked : Qt::Unchecked);
    }
}

void filterTagsList::toggleState(QListWidgetItem *item)
{
    // itemAt gives null for a press below the last row.
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void filterTagsList::selectClicked()
{
    QStringList tags;
    QListWidget *list = ui->listWidget;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->checkState() == Qt::Checked)
            tags << item->text();
    }
    // Sent before accept, so directly connected receivers have the tags before the dialog
    // finishes.
    emit Select(tags);
    accept();
}

bool filterTagsList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listWidget->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->pos();
        // A press at x = 17 is left to the check box, one at 18 toggles the row here. Doing both
        // for one click would change the tick twice and leave it as it was.
        if (at.x() > checkBoxEdge)
            toggleState(ui->listWidget->itemAt(at));
    }
    return sizeSavingDialog::eventFilter(watched, event);
}
