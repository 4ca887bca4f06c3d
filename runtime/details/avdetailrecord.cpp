// The detail card's record: the columns it asks for and the answer's values
// on their controls.
#include "runtime/details/avdetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/detailcontrols.h"
#include "runtime/detail/detaillinks.h"
#include "runtime/detail/recordfilelists.h"

#include <QLineEdit>
#include <QTextBrowser>

// Requests a record's columns and spreads the answer over the card. The answer carries no names,
// so requestColumns and loadRecord must keep the same order: field values, linked record ids, SMS
// texts, group columns. loadRecord stores the raw values for conditions and links and passes them
// to setValue, which picks the display by the control's name. Files and groups follow last, as
// they work on what was stored. Setting the record id alone leaves the shown values as they are
// until the next answer.
void avDetail::setRecId(int id)
{
    recId = id;
}

QStringList avDetail::requestColumns() const
{
    // A QMap lists its values by ascending key. With value columns for fields 9 and 5, a link
    // column for 9 and one SMS column, the result is value 5, value 9, link 9, SMS text, and
    // loadRecord then expects four parts.
    QStringList columns = valueColumns.values();
    columns << linkColumns.values();
    for (const auto &column : smsTextColumns)
        columns << column.second;
    columns << groupColumns;
    return columns;
}

void avDetail::loadRecord(const QByteArray &data)
{
    clearFileLists();
    fileValues.clear();
    if (data.isEmpty()) {
        clearCard();
        return;
    }
    const QList<QByteArray> parts = usefulFunctions::splitBytes(data, Str::sepPairBytes());
    // Values are matched by position alone, so another count would put them on the wrong fields or
    // read past the end of the list.
    if (parts.size() != valueColumns.size() + linkColumns.size() + smsTextColumns.size() + groupColumns.size()) {
        clearCard();
        return;
    }
    conditionValues.clear();
    linkedRecordIds.clear();
    // A piece ends at its first zero byte.
    const auto text = [&parts](int k) { return QString::fromUtf8(parts.at(k).constData()); };
    // k runs on through all four loops, so each loop starts at the part where the one before it
    // stopped.
    int k = 0;
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it, ++k) {
        const QString value = text(k);
        // Conditions get the raw value, not the display text that setValue may derive from it.
        conditionValues.insert(detailValueKey(-1, objId, it.key()), value);
        setValue(it.key(), value);
    }
    for (auto it = linkColumns.cbegin(); it != linkColumns.cend(); ++it, ++k) {
        bool ok = false;
        // Text that is not a whole decimal number becomes -1: "17" gives 17, an empty part gives
        // -1.
        const int id = text(k).toInt(&ok, 10);
        linkedRecordIds.insert(it.key(), ok ? id : -1);
    }
    for (const auto &column : smsTextColumns) {
        const QString value = text(k++);
        for (const int sms : smsByTextField.value(column.first))
            setValue(sms, value);
    }
    for (const detailValueKey &key : groupColumnKeys)
        conditionValues.insert(key, text(k++));
    // The loops above must be finished here: setValue has collected the file names that the lists
    // are filled from, and conditions may need the group columns read last.
    fillFiles();
    updateGroups();
}

void avDetail::clearCard()
{
    // Nothing of the last record may stay behind an empty card.
    conditionValues.clear();
    linkedRecordIds.clear();
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it)
        setValue(it.key(), QString());
    for (const auto &column : smsTextColumns)
        for (const int sms : smsByTextField.value(column.first))
            setValue(sms, QString());
    // Cleared after the loops, because setValue enters an empty name for each file field that has
    // a list.
    fileValues.clear();
    clearFileLists();
}

QWidget *avDetail::controlOfField(int fid) const
{
    // Gives null when the field has no tab, its tab has no page or the page has no control for it,
    // and setValue then skips the display.
    formModalPage *page = pages.value(tabOfField.value(fid, -1));
    return page ? page->findControl(QString::number(fid)) : nullptr;
}

QString avDetail::displayText(int fid, const QString &value) const
{
    omField *field = omObject::fieldById(object, fid);
    // Without a host or a known field the raw value is shown unchanged.
    return mainWindow && field ? mainWindow->displayValue(value, object, field, false, false) : value;
}

void avDetail::setValue(int fid, const QString &value)
{
    omField *field = omObject::fieldById(object, fid);
    // A file field only has its name noted, and only if a list shows that field; fillFiles brings
    // it to the screen later. The return also skips the SMS fields at the end.
    if (field && field->type == Enums::FT_File) {
        if (files->hasField(fid))
            fileValues.insert(fid, value);
        return;
    }
    if (QWidget *control = controlOfField(fid)) {
        // The prefix of the object name selects the format, so it must match the name given when
        // the control was built. A name with no prefix listed here is treated as a plain line
        // showing the display text.
        const QString name = control->objectName();
        auto *line = qobject_cast<QLineEdit *>(control);
        const auto setLine = [line](const QString &shown) {
            if (!line)
                return;
            line->setText(shown);
            // setText leaves the cursor at the end, which would scroll a long value to its tail;
            // position 0 shows its beginning.
            line->setCursorPosition(0);
        };
        if (name.startsWith(QLatin1String("frameNumber_")) || name.startsWith(QLatin1String("goto_"))) {
            detailControls::setLineText(control, displayText(fid, value));
        } else if (name.startsWith(QLatin1String("date_"))) {
            setLine(detailControls::dateText(value));
        } else if (name.startsWith(QLatin1String("time_"))) {
            setLine(detailControls::timeText(value));
        } else if (name.startsWith(QLatin1String("radio_")) || name.startsWith(QLatin1String("composite_"))) {
            setLine(value);
        } else if (name.startsWith(QLatin1String("combi_"))) {
            setLine(detailControls::combiText(value));
        } else if (name.startsWith(QLatin1String("text_"))) {
            if (auto *view = qobject_cast<QTextBrowser *>(control)) {
                if (value.isEmpty())
                    view->clear();
                else
                    view->setHtml(detailLinks::linkifyText(value));
            }
        } else if (name.startsWith(QLatin1String("exec_"))) {
            if (auto *exec = qobject_cast<ctrlText *>(control))
                exec->setText(value);
        } else {
            // line_, period_, flink_
            setLine(displayText(fid, value));
        }
    }
    // Stands outside the control check, so a text field without a control still feeds its SMS
    // fields. The call is recursive, so smsByTextField must not lead back to the same field.
    for (const int sms : smsByTextField.value(fid))
        setValue(sms, value);
}
