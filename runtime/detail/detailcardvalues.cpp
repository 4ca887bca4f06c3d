// The detail cards' core: the record's columns, the answer's values on their
// controls and the empty card.
#include "runtime/detail/detailcardcore.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/detailcontrols.h"
#include "runtime/detail/detaillinks.h"

#include <QLineEdit>
#include <QTextBrowser>

QStringList detailCardCore::requestColumns() const
{
    QStringList columns = valueColumns.values();
    columns << linkColumns.values();
    for (const auto &column : smsTextColumns)
        columns << column.second;
    columns << conditionColumns;
    return columns;
}

// Splits the answer into pieces and hands them out by position, so the loops below must follow the
// order of requestColumns(): value, link, sms and condition columns. An empty answer or a wrong
// number of pieces ends in clearCard() instead of a half-filled card.
void detailCardCore::loadRecord(const QByteArray &values)
{
    files->clear();
    fileValues.clear();
    if (values.isEmpty()) {
        clearCard();
        return;
    }
    // With 3 value columns, 1 link column, no sms column and 2 condition columns the answer must
    // have 6 pieces. Any other count would shift values onto the wrong fields.
    const QList<QByteArray> parts = usefulFunctions::splitBytes(values, Str::sepPairBytes());
    if (parts.size() != valueColumns.size() + linkColumns.size() + smsTextColumns.size() + conditionColumns.size()) {
        clearCard();
        return;
    }
    recordValues.clear();
    linkedRecordIds.clear();
    // A piece ends at its first zero byte.
    const auto text = [&parts](int k) { return QString::fromUtf8(parts.at(k).constData()); };
    // One counter runs through the four groups and is never reset, so each loop starts where the
    // last one stopped.
    int k = 0;
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it, ++k) {
        const QString value = text(k);
        // A link id of -1 in the key marks a value of the card's own object;
        // detailConditions::holdsOne() builds the same key to find it.
        recordValues.insert(detailValueKey(-1, objId, it.key()), value);
        showValue(it.key(), value);
    }
    for (auto it = linkColumns.cbegin(); it != linkColumns.cend(); ++it, ++k) {
        bool ok = false;
        const int id = text(k).toInt(&ok, 10);
        // "17" is kept as 17, while an empty or unreadable piece becomes -1, so a link column has
        // an entry either way.
        linkedRecordIds.insert(it.key(), ok ? id : -1);
    }
    for (const auto &column : qAsConst(smsTextColumns))
        showInSmsFields(column.first, text(k++));
    // conditionKeys must run parallel to conditionColumns: the count check above covers the
    // columns, while this loop reads one piece per key.
    for (const detailValueKey &key : qAsConst(conditionKeys))
        recordValues.insert(key, text(k++));
    files->fill();
    // Comes last, when recordValues holds both the card's own values and the condition values.
    applyGroupConditions();
}

void detailCardCore::clearCard()
{
    // Nothing of the last record may stay behind an empty card.
    recordValues.clear();
    linkedRecordIds.clear();
    for (auto it = valueColumns.cbegin(); it != valueColumns.cend(); ++it)
        showValue(it.key(), QString());
    for (const auto &column : qAsConst(smsTextColumns))
        showInSmsFields(column.first, QString());
    // Cleared after the loop above, because showValue() enters an empty value for each file field
    // it passes on.
    fileValues.clear();
    files->clear();
}

// Null when the field has no tab or its tab has no page in pages, so callers must test the result.
QWidget *detailCardCore::controlOf(int fieldId) const
{
    formModalPage *shown = pages.value(fieldTab.value(fieldId, -1));
    return shown ? shown->findControl(QString::number(fieldId)) : nullptr;
}

// Sends one stored value to the places that show it. A file field has no control here: its value
// waits in fileValues, and only if the files part knows the field.
void detailCardCore::showValue(int fieldId, const QString &value)
{
    omField *field = omObject::fieldById(object, fieldId);
    if (!field)
        return;
    if (field->type == Enums::FT_File) {
        if (files->hasField(fieldId))
            fileValues.insert(fieldId, value);
        return;
    }
    if (QWidget *control = controlOf(fieldId))
        showIn(control, field, value);
    // Runs even when the field has no control of its own, since sms fields that take their text
    // from it may still be on the card.
    showInSmsFields(fieldId, value);
}

void detailCardCore::showInSmsFields(int textFieldId, const QString &value)
{
    for (const int smsId : smsByTextField.value(textFieldId))
        if (QWidget *sms = controlOf(smsId))
            detailControls::setLineText(sms, value);
}

// The prefix of the control's object name, not the field's type, picks the form of the value. A
// control built under another prefix falls to the last branch and shows the stored text unchanged.
void detailCardCore::showIn(QWidget *control, omField *field, const QString &value)
{
    const QString name = control->objectName();
    const auto display = [&](bool blankZero) {
        return host ? host->displayValue(value, object, field, blankZero, false) : value;
    };
    auto *line = qobject_cast<QLineEdit *>(control);
    const auto setLine = [this, line](const QString &text) {
        if (!line)
            return;
        // The text must be set before the fitting below, which measures what the line holds. The
        // cursor goes to 0 so that a cut value shows its beginning.
        line->setText(text);
        line->setCursorPosition(0);
        // Up to about forty signs; a longer value is cut rather than making the card that wide.
        detailControls::fitLineToText(line, style.linesAtDateWidth ? dateWidth() : 0,
                                      40 * line->fontMetrics().averageCharWidth());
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
        // A linked object id of 0 makes the value count as the id of an object or form, to be
        // shown by name if the style asks for it.
        const bool objectOrForm = style.namesObjectsAndForms && link && link->linkedObjectId == 0;
        detailControls::setLineText(control, objectOrForm ? shownObjectOrForm(value) : display(false));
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
        setLine(display(style.storedLineText));
    } else if (name.startsWith(QLatin1String("line_")) || name.startsWith(QLatin1String("period_"))) {
        setLine(style.storedLineText ? value : display(false));
    } else {
        // radio_, composite_: the stored text itself.
        setLine(value);
    }
}

// Objects are tried before forms, so an id that fits both gives the object's name. Text that is no
// number, or a card without a host, gives the value back unchanged.
QString detailCardCore::shownObjectOrForm(const QString &value) const
{
    bool ok = false;
    const int id = value.toInt(&ok, 10);
    if (!ok || !host)
        return value;
    if (omObject *target = host->objById(id))
        return target->fullName();
    if (omForm *form = host->formById(id))
        return form->prefix + form->name;
    // Neither: the id as it came, as the record list shows it.
    return value;
}
