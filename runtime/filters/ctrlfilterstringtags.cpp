/*
 * Keeps the chosen tags as plain text in the line edit, from which chosenTags reads them. Opening
 * the list ticks those tags in the dialog and emits a request; the answer comes back through
 * setTags, and a selection overwrites the line and emits ApplyFilter.
 */
#include "runtime/filters/ctrlfilterstringtags.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "widgets/filtertagslist.h"

ctrlFilterStringTags::ctrlFilterStringTags(MainHost *mainWindow, const QString &fieldName,
                                           const QByteArray &tagRequest, QWidget *parent)
    : QWidget(parent)
    , mainWindow(mainWindow)
    , tagRequest(tagRequest)
{
    ui.setupUi(this);
    dialog = new filterTagsList(mainWindow, this);
    dialog->setWindowTitle(fieldName);
    connect(dialog, &filterTagsList::Select, this, &ctrlFilterStringTags::setCheckedTags);
    connect(ui.obj_Tags, &QPushButton::clicked, this, &ctrlFilterStringTags::openTagsList);
}

ctrlFilterStringTags::~ctrlFilterStringTags() = default;

// The line " red, ,blue," gives red and blue; duplicates stay.
QStringList ctrlFilterStringTags::chosenTags() const
{
    QStringList tags;
    for (const QString &piece : ui.lineEdit->text().trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags << tag;
    }
    return tags;
}

QString ctrlFilterStringTags::tagsText() const
{
    return chosenTags().join(QLatin1Char(','));
}

void ctrlFilterStringTags::setTags(const QString &tags)
{
    if (dialog)
        dialog->setTags(tags.split(Str::sepList(), Qt::SkipEmptyParts));
}

void ctrlFilterStringTags::clear()
{
    ui.lineEdit->clear();
}

void ctrlFilterStringTags::setCheckedTags(const QStringList &list)
{
    ui.lineEdit->setText(list.join(QStringLiteral(", ")));
    emit ApplyFilter(list);
}

void ctrlFilterStringTags::openTagsList()
{
    if (!dialog)
        return;
    // Ticks and request come before the dialog runs, so it opens with the current tags and setTags
    // can fill in the offer.
    dialog->checkedTags = chosenTags();
    if (mainWindow)
        mainWindow->trackDialog(dialog);
    emit RequestData(Enums::RC_TagList, tagRequest);
    dialog->styledExec();
}
