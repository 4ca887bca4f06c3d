// Field values on the card: writing a value into a field's editor (and the
// record), and reading it back in its stored, display or record-id form.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/card/cardnumbers.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "runtime/controls/ctrldatestring.h"
#include "runtime/controls/ctrldirset.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlfileset.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/controls/ctrltime.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/doublespinbox.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUrl>

namespace {
using cardNumbers::wholeNumber;

// The parameter is a private copy, so remove() can edit it in place without touching the caller's
// text.
QString stripHash(QString text)
{
    return text.remove(QLatin1Char('#'));
}

// Only web and mail addresses are opened from a card's link label.
void openLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

usefulFunctions *functions()
{
    return usefulFunctions::instance();
}
} // namespace

// Finds the live editor of a field. Object fields have their controls in linkControls, keyed by
// field id; other fields are searched by the id as text on the page of the field's tab. The result
// is null for an unknown field and for a tab that has no page, so callers test it first.
QWidget *formModal::fieldControl(int fid) const
{
    omField *field = omObject::fieldById(object, fid);
    if (!field)
        return nullptr;
    if (field->type == Enums::FT_Object)
        return linkControls.value(fid);
    formModalPage *page = pages.value(field->tab);
    return page ? page->findControl(QString::number(fid)) : nullptr;
}

// Writes the record first and the editor second, so a field that sits on no tab still keeps its
// value. The editor branch is picked by the prefix of the widget's object name, which therefore
// has to agree with the name given when the control was made. With asRecordId the text is the id
// of a linked record instead of its display text. Only the period branch looks at notify.
void formModal::setFieldValue(int fid, QString value, bool asRecordId, bool notify)
{
    omField *field = fid == -1 ? nullptr : omObject::fieldById(object, fid);
    if (!field)
        return;
    // The bracketed today text is turned into a day number before anything is stored, so the
    // record holds a fixed day: on 1 January 2000 it becomes 2451545.
    if (field->type == Enums::FT_Date && value == QLatin1Char('[') + Str::today() + QLatin1Char(']'))
        value = QString::number(QDate::currentDate().toJulianDay());
    // For a link only the record id may enter recordValues. Its display text goes to the control
    // alone, because fieldValue returns the stored entry as the id.
    if (omField::isOwnValueType(field->type) && (field->type != Enums::FT_Object || asRecordId))
        recordValues.insert(fid, value);

    // tabFieldIds holds field ids as its values, so the search runs over the values and stops at
    // the first hit.
    bool onTab = false;
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend() && !onTab; ++it)
        onTab = it.value() == fid;
    if (!onTab)
        return;
    QWidget *ctrl = fieldControl(fid);
    if (!ctrl)
        return;
    const QString name = ctrl->objectName();
    const auto starts = [&name](const char *prefix) { return name.startsWith(QLatin1String(prefix)); };

    if (starts("frameNumber_")) {
        // A spin box whose name starts with dspin_ wins; the first one found in the frame is only
        // the fallback when no child has that name.
        auto *spin = ctrl->findChild<DoubleSpinBox *>();
        for (DoubleSpinBox *child : ctrl->findChildren<DoubleSpinBox *>())
            if (child->objectName().startsWith(QLatin1String("dspin_"))) {
                spin = child;
                break;
            }
        if (!spin)
            return;
        // The plain form with a decimal point is tried first, so 1.5 reads alike under every
        // system locale. Text such as 1,5 fails there and is read by the system locale's rules.
        // Empty or unreadable text sets 0.
        bool ok = false;
        double number = value.toDouble(&ok);
        if (!ok)
            number = QLocale::system().toDouble(value, &ok);
        spin->setValue(ok ? number : 0);
    } else if (starts("frameCalc_")) {
        setCalcFrameValue(ctrl, field, value);
    } else if (starts("calcDateCtrl_")) {
        setCalcDateValue(ctrl, field, value);
    } else if (starts("calcPeriod_")) {
        setPeriodValue(ctrl, value, notify);
    } else if (starts("ctrlDateCalendar")) {
        auto *calendar = qobject_cast<ctrlDateCalendar *>(ctrl);
        // A whole number is taken as a Julian day, other text as a date in the user's display
        // format.
        qint64 day = 0;
        if (calendar)
            calendar->setDate(wholeNumber(value, &day) ? QDate::fromJulianDay(day)
                                                       : QDate::fromString(value, uiPrefs::dateFormat));
    } else if (starts("ctrlDateString")) {
        auto *date = qobject_cast<ctrlDateString *>(ctrl);
        if (!date)
            return;
        qint64 day = 0;
        QDate shown;
        // A stored 0 means no date here: shown stays invalid and the control gets empty text. Text
        // that parses as no date ends the same way.
        if (value.trimmed() != QLatin1String("0"))
            shown = wholeNumber(value, &day) ? QDate::fromJulianDay(day) : QDate::fromString(value, uiPrefs::dateFormat);
        date->setText(shown.isValid() ? shown.toString(uiPrefs::dateFormat) : QString());
    } else if (starts("edit_") || starts("composite_")) {
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            line->setText(value);
        // Text fields without autofit report the change straight away; the other field types that
        // share these editors do not.
        auto *string = dynamic_cast<omStringField *>(field);
        if (field->type == Enums::FT_String && string && !string->autofit)
            handleFieldChanging(fid, Enums::FT_String, QList<int>());
        // In a copy the field is registered as changed even though nobody typed in it, since the
        // value was filled in by code.
        if (mode == ModeCopy)
            addChanged(fid);
    } else if (starts("text_")) {
        if (auto *text = qobject_cast<QPlainTextEdit *>(ctrl))
            text->setPlainText(value);
    } else if (starts("label_")) {
        setLinkLabelValue(ctrl, value);
    } else if (starts("frameRadio_")) {
        // The stored value is the caption of the button. When no caption matches, the current
        // choice stays as it is.
        for (QRadioButton *button : ctrl->findChildren<QRadioButton *>()) {
            if (button->text() != value)
                continue;
            // The change is reported only if the button was not already checked, so writing the
            // same value twice triggers the handler once.
            const bool was = button->isChecked();
            button->setChecked(true);
            if (!was)
                handleFieldChanging(fid, Enums::FT_Radio, QList<int>());
            break;
        }
    } else if (starts("comboRadio_")) {
        if (auto *combo = qobject_cast<QComboBox *>(ctrl)) {
            // The match is exact and case-sensitive. A text that is not in the list selects the
            // first entry.
            const int at = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(at >= 0 ? at : 0);
        }
    } else if (starts("ctrlObjSet_")) {
        auto *link = qobject_cast<ctrlObjSet *>(ctrl);
        if (!link)
            return;
        if (asRecordId) {
            // Text that is no integer, the empty string included, becomes -1, while " 42 " is
            // trimmed and gives 42. The id goes both into linkRecordIds and onto the control, and
            // the two have to stay equal. While the card is loading, the change handler is held
            // back.
            bool ok = false;
            int id = value.trimmed().toInt(&ok);
            if (!ok)
                id = -1;
            linkRecordIds.insert(fid, id);
            link->recordId = id;
            addChanged(fid);
            if (!loading)
                handleFieldChanging(fid, Enums::FT_Object, QList<int>());
        } else {
            // Display text changes only what the control shows; linkRecordIds keeps the id it had.
            link->setValue(mainWindow ? mainWindow->displayValue(value, object, field, false, false) : value);
        }
    } else if (starts("ctrlDirSet_")) {
        if (auto *dir = qobject_cast<ctrlDirSet *>(ctrl))
            dir->setText(value);
    } else if (starts("ctrlFileSet_")) {
        if (auto *file = qobject_cast<ctrlFileSet *>(ctrl))
            file->setText(value);
    } else if (starts("ctrlCombi_")) {
        if (auto *combi = qobject_cast<ctrlCombi *>(ctrl))
            combi->setValue(value);
    } else if (starts("ctrlFile_")) {
        if (auto *file = qobject_cast<ctrlFile *>(ctrl))
            setFileValue(file, fid, value);
    } else if (starts("ctrlTime")) {
        if (auto *time = qobject_cast<ctrlTime *>(ctrl))
            time->setTime(value);
    } else if (starts("ll_")) {
        if (auto *label = qobject_cast<QLabel *>(ctrl))
            label->setText(value);
    }
}

// A copy shows the source record's file and stores it as a new one: it is
// copied into the new record's folder, or uploaded, like a chosen file.
void formModal::setFileValue(ctrlFile *file, int fid, const QString &value)
{
    // Outside copy mode, or with no file to copy, the name is simply shown and nothing is marked
    // as changed.
    if (mode != ModeCopy || value.isEmpty()) {
        file->setName(value, true);
        return;
    }
    file->setName(value, false);
    // The path is built from the source record's folder, not the new record's. If no path comes
    // back, the name is still shown but the field is not marked as changed.
    file->newPath = recordFileRules::pathIn(recordFileRules::folderOf(mainWindow, objId, copySourceRecId), value);
    if (!file->newPath.isEmpty())
        addChanged(fid);
}

// The value and, with the field's "sc", the formula beside it. A field link
// takes the result kind and decimals of the field it shows, without formula.
void formModal::setCalcFrameValue(QWidget *frame, omField *field, QString value)
{
    auto *calc = dynamic_cast<omCalcField *>(field);
    // The formula flag comes from the field itself. For a field link, calc is then replaced by the
    // linked field, and a target that is no calculated field leaves the frame untouched.
    bool showFormula = calc && calc->showCalculation;
    if (field->type == Enums::FT_FieldLink) {
        int linkedObjId = -1;
        calc = dynamic_cast<omCalcField *>(resolveFieldLinkTarget(object, linkedObjId, field, mainWindow));
        showFormula = false;
    }
    if (!calc)
        return;
    // Doubled signs are folded before calculating, and the order matters: 5+--3 becomes 5--3 and
    // then 5+3, whereas the reverse order would leave 5++3. The formula label shows the folded
    // text too.
    value.replace(QStringLiteral("+-"), QStringLiteral("-"));
    value.replace(QStringLiteral("--"), QStringLiteral("+"));
    for (QWidget *child : frame->findChildren<QWidget *>()) {
        const QString name = child->objectName();
        // Result kind 1 fills the number line and kind 3 the time line; a child line of the other
        // kind is passed over.
        const bool number = calc->resultKind == 1 && name.startsWith(QLatin1String("lineCalcNum_"));
        const bool time = calc->resultKind == 3 && name.startsWith(QLatin1String("lineCalcTime_"));
        if (number || time) {
            auto *line = qobject_cast<QLineEdit *>(child);
            bool error = false;
            QStringList messages;
            const QString result =
                functions() ? functions()->calculate(value, calc->decimals, error, messages) : QString();
            // Without the shared functions object nothing can be calculated, which counts as an
            // error, so the line is cleared instead of showing an empty result as valid.
            if (!functions())
                error = true;
            if (line) {
                if (error) {
                    line->clear();
                } else if (number) {
                    bool ok = false;
                    // The result is read with a decimal point and written in the default locale
                    // with fixed decimals and no thousands separators: 1234.5 with two decimals
                    // shows as 1234,50 under a German locale. A result that is no number is shown
                    // as it came.
                    const double n = result.toDouble(&ok);
                    QLocale locale;
                    locale.setNumberOptions(QLocale::OmitGroupSeparator);
                    line->setText(ok ? locale.toString(n, 'f', calc->decimals) : result);
                } else {
                    line->setText(result);
                }
            }
            // Called on success as well, with false, so that a mark from an earlier bad value does
            // not stay.
            usefulFunctions::markInvalid(child, error);
        } else if (showFormula && name.startsWith(QLatin1String("labelSuffix_"))) {
            // The replacement works on a copy, because value may still be calculated for a child
            // that comes later in the loop.
            if (auto *label = qobject_cast<QLabel *>(child))
                label->setText(QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
        }
    }
}

// Takes three kinds of value: empty text blanks the date, a whole number other than 0 is a Julian
// day, and the rest is calculated as a formula.
void formModal::setCalcDateValue(QWidget *ctrl, omField *field, const QString &value)
{
    auto *date = qobject_cast<ctrlDateString *>(ctrl);
    if (!date)
        return;
    auto *calc = dynamic_cast<omCalcField *>(field);
    QString text;
    qint64 day = 0;
    if (value.isEmpty()) {
        text.clear();
    } else if (wholeNumber(value, &day) && day != 0) {
        const QDate shown = QDate::fromJulianDay(day);
        // Day numbers that fall before year 1, such as 5, leave the text empty.
        if (shown.isValid() && shown.year() > 0)
            text = shown.toString(uiPrefs::dateFormat);
    } else {
        bool error = false;
        QStringList messages;
        const QString result =
            functions() ? functions()->calculate(value, calc ? calc->decimals : 0, error, messages) : QString();
        // A failed calculation or a result of 0 shows no date. A plain 0 also takes this route,
        // since the branch above excludes it.
        if (!error && result != QLatin1String("0"))
            text = result;
    }
    // When the text would not change, loading is raised around setText so that the rewrite can be
    // told apart from an edit. The old state is put back afterwards, not plain false, because the
    // call may itself come during loading.
    auto *line = date->findChild<QLineEdit *>(QStringLiteral("editDate"));
    const bool same = line && line->text() == text;
    const bool wasLoading = loading;
    if (same)
        loading = true;
    date->setText(text);
    loading = wasLoading;
    if (calc && calc->showCalculation)
        date->setLabel(QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Without notify the text is taken over as it is, with no calculation and no change to the error
// mark. With notify it is worked out by calcPeriod and the outcome is marked. Empty input is valid
// and removes the mark.
void formModal::setPeriodValue(QWidget *ctrl, const QString &value, bool notify)
{
    auto *line = qobject_cast<QLineEdit *>(ctrl);
    if (!line)
        return;
    if (!notify) {
        line->setText(value);
        return;
    }
    if (value.isEmpty()) {
        line->clear();
        usefulFunctions::markInvalid(line, false);
        return;
    }
    // The field id is not passed in, so it is recovered from the control's object name.
    const int fid = formModalPage::nameKey(ctrl->objectName()).toInt();
    auto *period = dynamic_cast<omPeriodField *>(omObject::fieldById(object, fid));
    bool error = false;
    QStringList messages;
    const QString language = Translator::instance() ? Translator::instance()->language : QString();
    QString result;
    if (functions() && period)
        result = functions()->calcPeriod(language, value, period->format, period->negativeText, error, messages);
    else
        error = true;
    // A text that reads as no period is an error as much as a reported one.
    if (result.isEmpty())
        error = true;
    // An error does not blank the line: whatever calcPeriod returned is shown along with the mark.
    line->setText(result);
    usefulFunctions::markInvalid(line, error);
}

// A mail address or a web address as a link; the text is shown as text, not markup.
void formModal::setLinkLabelValue(QWidget *ctrl, const QString &value)
{
    auto *label = qobject_cast<QLabel *>(ctrl);
    if (!label)
        return;
    QString address;
    if (value.contains(QLatin1Char('@')))
        address = QStringLiteral("mailto:") + value;
    else if (value.startsWith(QLatin1String("http://")) || value.startsWith(QLatin1String("https://")))
        address = value;
    else
        address = QStringLiteral("http://") + value;
    label->setTextFormat(Qt::RichText);
    // QLabel must not open links itself, because only then does it emit linkActivated, which leads
    // to openLink and its scheme check.
    label->setOpenExternalLinks(false);
    // Address and text are both escaped, so quotes or angle brackets in a value cannot break out
    // of the anchor.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), value.toHtmlEscaped()));
    // This runs at every value written, so the property records that the label is already
    // connected. Without it, a click after two writes would open the link twice.
    if (!label->property("linkOpener").toBool()) {
        label->setProperty("linkOpener", true);
        connect(label, &QLabel::linkActivated, label, &openLink);
    }
}

// Reads what the editor holds now, not the record. A field that is unknown or on no tab gives an
// empty string, the same result as an empty editor.
QString formModal::controlValue(int fid, ReadFlags flags) const
{
    omField *field = omObject::fieldById(object, fid);
    if (!field)
        return QString();
    bool onTab = false;
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend() && !onTab; ++it)
        onTab = it.value() == fid;
    if (!onTab)
        return QString();
    return readControl(field, fieldControl(fid), flags);
}

QString formModal::fieldValue(int fid, ReadFlags flags) const
{
    // Fields listed in cardFieldVariables are read from their editor, so unsaved input counts; the
    // rest come from recordValues.
    if (cardFieldVariables.contains(fid))
        return controlValue(fid, flags);
    omField *field = omObject::fieldById(object, fid);
    // For a link only the record id is stored, so without LinkAsId there is no text to give and
    // the result is empty.
    if (!field || (field->type == Enums::FT_Object && !flags.testFlag(LinkAsId)))
        return QString();
    const QString value = recordValues.value(fid);
    if (!flags.testFlag(Formatted))
        return value;
    qint64 day = 0;
    // A date of 0 is not converted and comes back as 0; otherwise it would print as a day
    // thousands of years ago.
    if (field->type == Enums::FT_Date && value != QLatin1String("0") && wholeNumber(value, &day))
        return QDate::fromJulianDay(day).toString(uiPrefs::dateFormat);
    if (field->type == Enums::FT_Time) {
        const QTime time = QTime::fromString(value, Str::timeFormatCompact());
        // Only a four-character value that parses in the compact format is rewritten; other text
        // is returned as stored.
        if (value.size() == 4 && time.isValid())
            return time.toString(Str::timeFormat());
    }
    if (field->type == Enums::FT_Combi && value.contains(QLatin1Char('#'))) {
        QStringList parts;
        // Items are stored between hash signs: #3##7# splits into #3 and 7#, the leftover signs
        // are stripped, and the result is "3, 7". Parts that are empty after stripping are
        // dropped, so no stray commas appear.
        for (const QString &part : value.split(QStringLiteral("##"), Qt::SkipEmptyParts)) {
            const QString item = stripHash(part);
            if (!item.isEmpty())
                parts.append(item);
        }
        return parts.join(QStringLiteral(", "));
    }
    return value;
}
