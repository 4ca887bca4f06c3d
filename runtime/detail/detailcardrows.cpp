// The detail cards' core: the rows of a tab, each field with its caption and
// control, and the columns the fields ask for.
#include "runtime/detail/detailcardcore.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detailcontrols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Lays out a tab's fields as rows on a page and notes which columns the fields need. layoutTab
// walks the fields in order and decides whether each one opens a row or joins the last one;
// placeField then makes the holder, caption and control. placeField also registers groups,
// columns, SMS fields and file lists, and does so even for a file field, which takes no place in a
// row. finishBuilding reads what was registered here.
bool isPassword(const omField *field)
{
    return field->type == Enums::FT_String && static_cast<const omStringField *>(field)->subtype == 6;
}

} // namespace

// Places the tab's fields row after row; false when none was placed.
bool detailCardCore::layoutTab(int number)
{
    auto *page = new formModalPage(card);
    page->setObjectName(QStringLiteral("page_%1").arg(number));
    pages.insert(number, page);
    // A reference into `rows`, so the entry may be removed only after the last use of tabRows.
    detailTabRows &tabRows = rows[number];
    int rowCount = 0;
    int placed = 0;
    bool filesOnly = true;
    bool hasFileField = false;
    bool autoHeight = false;
    QWidget *lastRow = nullptr;

    for (omField *field : fieldsByTab.value(number)) {
        if (!omField::isShownInCard(field->type) || isPassword(field))
            continue;
        const bool isFile = field->type == Enums::FT_File;
        if (!isFile)
            filesOnly = false;
        // Such a field is left out, but only after the filesOnly test: a tab with files and one
        // field of this kind does not count as files only.
        if (field->display == 3)
            continue;
        if (rowCount > 0 && !field->sameLine)
            detailLayout::closeRow(page, tabRows, rowCount - 1);
        // A field link is judged by the field it leads to, both for its width and for automatic
        // line counts.
        omField *target = field->type == Enums::FT_FieldLink && host ? host->fieldByPath(object, field) : nullptr;
        const bool wide = omField::isWideControl(target ? target : field, false);
        if (omField::hasAutoLineCount(field) || (target && omField::hasAutoLineCount(target)))
            autoHeight = true;
        if (isFile)
            hasFileField = true;
        // A row records the fields it holds, one flag per item of its layout.
        if (rowCount > 0 && field->sameLine) {
            // The first row has nothing to join, so a first field marked sameLine still opens one.
            // A file field passes no row and gets false back, which keeps it out of the row's
            // record.
            if (placeField(isFile ? nullptr : lastRow, field, number, false))
                tabRows.record(rowCount - 1, field, wide);
        } else if (isFile) {
            // The result can be ignored, as placeField returns false for every file field.
            placeField(nullptr, field, number, true);
        } else {
            // For fields A, B on the same line, and C, RowWidget_0 holds A and B and RowWidget_1
            // holds C. Once a row is added its index is rowCount - 1, which is why joining and
            // closing use that number.
            lastRow = new QWidget(page);
            lastRow->setObjectName(QStringLiteral("RowWidget_%1").arg(rowCount));
            if (placeField(lastRow, field, number, true))
                tabRows.record(rowCount, field, wide);
            // The row is added even when its field took no place, so the row numbers stay in step
            // with the rows on the page.
            page->addWidget(lastRow);
            ++rowCount;
        }
        // Counts file fields and fields that placeField turned down too, so a tab with nothing but
        // files keeps its page.
        ++placed;
    }

    // Both entries go before the page is deleted, so `pages` keeps no pointer to it. The false
    // result makes buildTabs remove the tab.
    if (placed == 0) {
        pages.remove(number);
        rows.remove(number);
        delete page;
        return false;
    }
    if (rowCount > 0)
        detailLayout::closeRow(page, tabRows, rowCount - 1);
    // The spacer takes the spare height and keeps the rows at the top, unless a field with an
    // automatic line count is there to use that height.
    page->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum,
                                  autoHeight ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    showFilesColumn(number, host && host->filesAvailable() && hasFileField && !filesOnly);
    tabOf(number).inner->addWidget(page, filesOnly && style.filesOnlyPageFixed ? 0 : 1);
    return true;
}

bool detailCardCore::placeField(QWidget *row, omField *field, int number, bool newRow)
{
    // Comes before the early returns, so a field dropped for lack of a column is still a member of
    // its group; painting and folding then find no container for it.
    registerMember(field);
    // Labels and SMS fields have no column by nature, so skipFieldsWithoutColumn must not drop
    // them.
    const bool hasColumn = field->type != Enums::FT_Label && field->type != Enums::FT_Sms;
    const QString column = hasColumn && host ? host->columnRef(object, field, QString()) : QString();
    if (hasColumn && column.isEmpty() && style.skipFieldsWithoutColumn)
        return false;
    QWidget *holder = row && field->type != Enums::FT_File ? makeHolder(row, field) : nullptr;
    // The casts rely on makeHolder, which gives both the row and the holder a QHBoxLayout.
    auto *rowLayout = holder ? static_cast<QBoxLayout *>(row->layout()) : nullptr;
    auto *holderLayout = holder ? static_cast<QBoxLayout *>(holder->layout()) : nullptr;
    if (field->type == Enums::FT_Label) {
        if (!holder)
            return false;
        const auto *labelField = dynamic_cast<const omLabelField *>(field);
        QLabel *label = detailControls::makeLabel(holder, field->name, labelField ? labelField->color : QString());
        label->setMinimumWidth(10);
        holderLayout->addWidget(label, 1);
        // A label takes the spare width of its row with stretch 1, while holders with a value get
        // 0.
        rowLayout->addWidget(holder, 1);
        return true;
    }
    if (holder) {
        auto *caption = new QLabel(field->name, holder);
        caption->setObjectName(QStringLiteral("QLabel__%1__%2").arg(field->type).arg(field->id));
        holderLayout->addWidget(caption);
        // Only the caption that opens a row is lined up with those of other rows; captions further
        // along depend on what stands before them.
        if (newRow)
            captions[number] << caption;
    }
    if (field->type == Enums::FT_Sms)
        registerSmsField(field);
    else
        registerColumns(field, column);
    // The column is registered by now, so the record still brings the file name, while the list
    // goes to the tab's files layout and not into the row.
    if (field->type == Enums::FT_File) {
        registerFileField(field, number);
        return false;
    }
    QWidget *control = createControl(field);
    if (!holder) {
        // The control was made as a child of the card and would stay there, belonging to no row.
        delete control;
        return false;
    }
    // A field without a control keeps its caption in the row.
    if (control)
        holderLayout->addWidget(control);
    rowLayout->addWidget(holder, 0);
    return true;
}

QWidget *detailCardCore::makeHolder(QWidget *row, const omField *field)
{
    // The first field in a row makes its layout; fields that join later find it and share it.
    if (!row->layout()) {
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setSpacing(0);
        rowLayout->setContentsMargins(0, 0, 0, 0);
    }
    auto *holder = new QWidget(row);
    holder->setObjectName(QStringLiteral("FieldWidget_%1").arg(field->id));
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setSpacing(0);
    holderLayout->setContentsMargins(1, 1, 1, 1);
    return holder;
}

void detailCardCore::registerColumns(omField *field, const QString &column)
{
    if (column.isEmpty())
        return;
    valueColumns.insert(field->id, column);
    if (field->type != Enums::FT_Object)
        return;
    // An object link's reference may have two parts, the first being the record id column. With a
    // single part there is no id column, and linkColumns gets no entry.
    const QStringList parts = column.split(Str::sepPair(), Qt::SkipEmptyParts);
    if (parts.size() > 1)
        linkColumns.insert(field->id, parts.first());
}

// An SMS field that cannot send still gets its control; only one that can
// is fed its text field's value.
void detailCardCore::registerSmsField(omField *field)
{
    const auto *smsField = dynamic_cast<const omSMSField *>(field);
    if (!smsField)
        return;
    const QStringList failures = detailActions::smsFieldErrors(object, smsHelper.get(), smsField);
    // Several SMS fields may share one text field, so each text field id leads to a list.
    if (failures.isEmpty())
        smsByTextField[smsField->textFid] << smsField->id;
    else
        detailActions::reportSmsErrors(host, field, failures);
}

void detailCardCore::registerFileField(omField *field, int number)
{
    if (!host || !host->filesAvailable())
        return;
    // Tab numbers start at 1 and the files lists are given an index from 0, so tab 3 passes 2.
    if (QListWidget *list = files->addField(field->id, number - 1))
        tabOf(number).files->addWidget(list, 1);
}

void detailCardCore::addSmsTextColumns()
{
    for (auto it = smsByTextField.cbegin(); it != smsByTextField.cend(); ++it) {
        // The text field is on the card and its value arrives with the record anyway, so a second
        // column would ask for it twice.
        if (valueColumns.contains(it.key()))
            continue;
        omField *text = omObject::fieldById(object, it.key());
        const QString ref = host && text ? host->columnRef(object, text, QString()) : QString();
        // A text field that is gone, or has no column reference, is left out.
        if (!ref.isEmpty())
            smsTextColumns << qMakePair(it.key(), ref);
    }
}

void detailCardCore::alignCaptions()
{
    // Each tab's captions are lined up among themselves, so a long caption on one tab does not
    // widen the others.
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        detailControls::alignCaptions(it.value());
}

void detailCardCore::showFilesColumn(int number, bool shown)
{
    const detailCardTab tab = tabOf(number);
    detailControls::showFilesColumn(tab.splitter, tab.files, shown);
}
