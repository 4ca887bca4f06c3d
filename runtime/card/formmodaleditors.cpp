// The editors of the record card: one per field by its type and keys, the
// label widget of label fields, and the reader that turns an editor back into
// the field's value text.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "runtime/controls/ctrldatestring.h"
#include "runtime/controls/ctrldirset.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlfileset.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/controls/ctrltime.h"
#include "runtime/controls/ctrltimeinterval.h"
#include "runtime/controls/ctrltimelist.h"
#include "runtime/controls/ctrltimestring.h"
#include "runtime/controls/ctrltimevalue.h"
#include "widgets/doublespinbox.h"
#include "widgets/scrollplaintextedit.h"

#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QTimer>
#include <cfloat>

namespace {
// Given to combo entries that have no picture of their own when the combo shows icons, so that
// each entry carries an icon.
const char *const emptyImage = ":/img/img/empty16.png";

// Builds the lookup key for resourceImages: " Red " and "red" both give "red". Keys put into that
// map must have the same trimmed, lower-case form, or the pictures are not found.
QString keyOf(const QString &name)
{
    return name.trimmed().toLower();
}

// Returns the first descendant of type T whose object name starts with the prefix, or null when
// there is none. The prefix is enough because the editors end their names in a field id, which the
// caller then need not know. parent must not be null.
template <class T> T *childNamed(const QWidget *parent, const QString &prefix)
{
    for (T *child : parent->findChildren<T *>())
        if (child->objectName().startsWith(prefix))
            return child;
    return nullptr;
}

// The program locale without group separators: numbers as a user types them.
QLocale plainLocale()
{
    // A default QLocale is the one set for the whole program. With a comma locale such as German,
    // 1234.5 comes out as "1234,5" and not as "1.234,5".
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A date shown in the program's format as its day number; "" when it is no date.
QString dayNumberOf(const QString &shown)
{
    // The text must match the format as a whole, so a half-typed date counts as no date. 1 January
    // 2000 becomes "2451545".
    const QDate date = QDate::fromString(shown, uiPrefs::dateFormat);
    return date.isValid() ? QString::number(date.toJulianDay()) : QString();
}
} // namespace

// Follows a chain of field links to the field that really holds the value. If a field of A shows a
// field of B that itself shows a field of C, the result is C's field and linkedObjId is C's id. A
// field that is no link comes back unchanged and leaves linkedObjId as it was. When the result is
// null, linkedObjId may hold the id of a halfway object, so use it only together with a non-null
// result.
omField *formModal::resolveFieldLinkTarget(omObject *obj, int &linkedObjId, omField *field, MainHost *host)
{
    omObject *current = obj;
    omField *step = field;
    // Each step moves to another object; a chain longer than the structure is a loop.
    for (int guard = 0; guard < 64 && step && step->type == Enums::FT_FieldLink; ++guard) {
        auto *link = dynamic_cast<omFieldLinkField *>(step);
        // The object link is looked up in the object reached so far, not in the starting one:
        // after the first hop, linkFieldId is an id within that next object.
        auto *objLink = link ? dynamic_cast<omObjLinkField *>(omObject::fieldById(current, link->linkFieldId)) : nullptr;
        if (!objLink || !host)
            return nullptr;
        linkedObjId = objLink->linkedObjectId;
        current = host->objById(linkedObjId);
        // An unknown object or field makes step null, which ends the loop and gives null below.
        step = current ? omObject::fieldById(current, link->shownFieldId) : nullptr;
    }
    // A step that is still a link here means the 64 hops ran out, so a looped chain gives null
    // instead of a field that has no editor of its own.
    return step && step->type != Enums::FT_FieldLink ? step : nullptr;
}

// Picks the editor by field type and sets up the bookkeeping some types need. The static casts
// rely on type agreeing with the field's real class. The result is null for a null field, an
// unlisted type, a field link that leads nowhere or a calculated field of an unlisted result kind,
// so callers must check it. readOnly is handed on to the number and object link editors only.
QWidget *formModal::createEditor(omField *field, bool readOnly)
{
    if (!field)
        return nullptr;
    const int fid = field->id;
    switch (field->type) {
    case Enums::FT_String: {
        auto *string = static_cast<omStringField *>(field);
        // Folder and file path strings leave here, so the mask, regex, autofit, unique and copy
        // source keys below have no effect on them.
        if (string->subtype == 5)
            return createFolderEditor(fid, string->defaultValue);
        if (string->subtype == 9)
            return createFilePathEditor(fid, string->defaultValue);
        // The request for the field's distinct values is only stored here, under the field id. For
        // field 12 of object 7 its parts are "7", the table name, the request code and an item
        // made of "12" and "7" joined by the list separator.
        if (string->autofit) {
            const QString item = QString::number(fid) + Str::sepList() + QString::number(objId);
            distinctRequests.insert(fid, QStringList({QString::number(objId), tableName,
                                                      QString::number(Enums::RC_ReadModal_Distinct), item})
                                             .join(Str::sepParts()));
        }
        // The check keeps the list free of duplicates when an editor for the same field is built
        // more than once.
        if (string->unique && !uniqueFids.contains(fid))
            uniqueFids.append(fid);
        // A field with a copy source is reported as changed on creation, without waiting for the
        // user to type.
        if (!string->copySource.isEmpty())
            addChanged(fid);
        return createLineEdit(fid, false, string->mask, string->regex, string->subtype == 6, string->autofit,
                              field->tip);
    }
    case Enums::FT_Number: {
        auto *number = static_cast<omNumberField *>(field);
        return createNumberEditor(fid, number->decimals, number->suffix, readOnly);
    }
    case Enums::FT_Date:
        return createDateEditor(fid, static_cast<omDateField *>(field)->view == 0, false, QString());
    case Enums::FT_Text: {
        auto *text = static_cast<omTextField *>(field);
        if (!text->copySource.isEmpty())
            addChanged(fid);
        return createTextEdit(fid, false, text->lineCount);
    }
    case Enums::FT_Time:
        return createTimeEditor(fid, field);
    case Enums::FT_Radio:
        return createRadioEditor(fid, field);
    case Enums::FT_Composite:
        return createCompositeEditor(fid);
    case Enums::FT_Object:
        return createObjectLinkEditor(fid, readOnly);
    case Enums::FT_Combi:
        return createMultiChoiceEditor(fid, static_cast<omCombiField *>(field)->variants);
    case Enums::FT_File:
        return createFileEditor(fid);
    case Enums::FT_Calc:
        return createCalcEditor(fid, field);
    case Enums::FT_Period:
        return createPeriodEditor(fid);
    case Enums::FT_FieldLink:
        return createFieldLinkEditor(fid, field);
    case Enums::FT_Execute:
        return createTextEdit(fid, false, static_cast<omExecField *>(field)->lineCount);
    default:
        return nullptr;
    }
}

// Shows a linked object's field with an editor that suits the target's type. The editor is named
// after fid, the id of the link field and not of the target, because readControl searches by that
// id. Number and calculated targets reuse their usual editors in read-only form; types without a
// case of their own get a read-only line.
QWidget *formModal::createFieldLinkEditor(int fid, omField *field)
{
    int linkedObjId = -1;
    omField *target = resolveFieldLinkTarget(object, linkedObjId, field, mainWindow);
    if (!target)
        return nullptr;
    switch (target->type) {
    case Enums::FT_Number: {
        auto *number = static_cast<omNumberField *>(target);
        return createNumberEditor(fid, number->decimals, number->suffix, true);
    }
    case Enums::FT_Calc:
        return createCalcEditor(fid, target);
    case Enums::FT_Text:
        return createTextEdit(fid, true, 0);
    default: {
        QWidget *line = createLineEdit(fid, true, QString(), QString(), false, false, QString());
        if (target->type == Enums::FT_Date) {
            // The cast holds because createLineEdit makes a QLineEdit in every case.
            static_cast<QLineEdit *>(line)->setAlignment(Qt::AlignCenter);
            line->setFixedWidth(dateWidth(true));
        }
        return line;
    }
    }
}

// Builds the single-line editor for strings and for most field link targets. An empty mask or
// regex means no restriction.
QWidget *formModal::createLineEdit(int fid, bool readOnly, const QString &mask, const QString &regex,
                                   bool password, bool autoComplete, const QString &placeholder)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit_%1").arg(fid));
    edit->setReadOnly(readOnly);
    edit->setPlaceholderText(placeholder);
    if (!mask.isEmpty())
        edit->setInputMask(mask);
    if (!regex.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(regex), edit));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    // textEdited comes only from the user's own editing, so filling the line with setText does not
    // reach this slot.
    connect(edit, &QLineEdit::textEdited, this, &formModal::ctrlValueEditedAuto);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { tellIfCut(edit); });
    if (autoComplete)
        connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

// The line takes no more than its limit and drops a pasted tail silently:
// the user hears of it before saving.
void formModal::tellIfCut(QLineEdit *edit)
{
    // QLineEdit never holds more than maxLength characters, so a full line is the only trace left
    // of a cut. With a limit of 10, pasting 25 characters leaves 10 and the message names 10.
    // Without a main window there is nothing to show the message, so the check is skipped.
    if (!mainWindow || edit->text().size() < edit->maxLength())
        return;
    const QString text = QStringLiteral("The text is longer than the field allows and is cut to %1 characters.");
    mainWindow->messageBox(trText(text).arg(edit->maxLength()), 1, this);
}

// A lineCount of 0 lets the box grow with the layout; any other count fixes its height. With a
// line height of 16, five lines give 16 * 5 + 11 = 91 pixels.
QWidget *formModal::createTextEdit(int fid, bool readOnly, int lineCount)
{
    auto *edit = new scrollPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("text_%1").arg(fid));
    edit->setReadOnly(readOnly);
    if (lineCount == 0) {
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int line = mainWindow ? mainWindow->programFontMetrics().height() : edit->fontMetrics().height();
        edit->setFixedHeight(line * lineCount + 11);
    }
    // This signal also fires when code fills in the text, so loading a value reaches the slot just
    // as typing does.
    connect(edit, &QPlainTextEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

// Returns a frame, not the spin box itself, so that the suffix can stand beside the number. Code
// that needs the value must look for "dspin_<fid>" inside the frame, as readControl does.
QWidget *formModal::createNumberEditor(int fid, int decimals, const QString &suffix, bool readOnly)
{
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frameNumber_%1").arg(fid));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *spin = new DoubleSpinBox(frame);
    spin->setObjectName(QStringLiteral("dspin_%1").arg(fid));
    // The spin box's default range is 0 to 99.99 and values outside it are clamped, so the range
    // must be widened before a value is set.
    spin->setRange(-DBL_MAX, DBL_MAX);
    // The spin box rounds its value to this many decimals: with 2, a value of 3.14159 is held as
    // 3.14.
    spin->setDecimals(decimals);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin->setValue(0);
    spin->setAccessibleName(QStringLiteral("number"));
    spin->setReadOnly(readOnly);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    spin->setFixedWidth(dateWidth(true));
    layout->addWidget(spin, 1, Qt::AlignLeft);
    // Focusing the frame focuses its spin box.
    frame->setFocusProxy(spin);
    if (!suffix.isEmpty())
        layout->addWidget(new QLabel(suffix, frame), 0);

    // An editable number takes the focus when focusWidget is not set. The delay lets the code that
    // is building the card finish first. Passing spin as the timers' context cancels them if the
    // spin box is deleted within the 100 ms.
    if (!readOnly && !focusWidget) {
        QTimer::singleShot(100, spin, &QDoubleSpinBox::selectAll);
        QTimer::singleShot(100, spin, [spin] { spin->setFocus(Qt::OtherFocusReason); });
    }
    // Connected after setValue(0), so the starting zero is not reported as a change.
    connect(spin, &QDoubleSpinBox::textChanged, this,
            &formModal::ctrlValueChangedAuto);
    addChanged(fid);
    return frame;
}

// Builds either the calendar control or the text-like date control. readOnly and sideLabel matter
// only for the second. The two report through different slots, since their DateChanged signals
// belong to separate classes.
QWidget *formModal::createDateEditor(int fid, bool calendar, bool readOnly, const QString &sideLabel)
{
    QWidget *editor = nullptr;
    if (calendar) {
        auto *date = new ctrlDateCalendar(this, fid, dateWidth(true), true);
        date->setObjectName(QStringLiteral("ctrlDateCalendar_%1").arg(fid));
        connect(date, &ctrlDateCalendar::DateChanged, this, &formModal::dateCalendarChanged);
        editor = date;
    } else {
        auto *date = new ctrlDateString(this, fid, dateWidth(false), readOnly, sideLabel);
        date->setObjectName(QStringLiteral("ctrlDateString_%1").arg(fid));
        connect(date, &ctrlDateString::DateChanged, this, &formModal::dateChanged);
        editor = date;
    }
    editor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // A widget that was never resized reports a default width that says nothing about its content.
    // WA_Resized tells whether the control set its own size: if it did, that width is frozen,
    // otherwise the size hint is used.
    editor->setFixedWidth(editor->width() > 0 && editor->testAttribute(Qt::WA_Resized) ? editor->width()
                                                                                       : editor->sizeHint().width());
    addChanged(fid);
    return editor;
}

// Chooses the control by the field's view, with the plain value control for views other than 1 to
// 3. All four derive from ctrlTime, so one connection here and one cast in readControl serve them
// all. Another view must keep to that base class.
QWidget *formModal::createTimeEditor(int fid, omField *field)
{
    auto *time = static_cast<omTimeField *>(field);
    const QFont font = mainWindow ? mainWindow->programFont() : QFont();
    ctrlTime *editor = nullptr;
    QString name;
    switch (time->view) {
    case 1:
        editor = new ctrlTimeString(this, fid, time->minTime, time->maxTime, time->initialValue);
        name = QStringLiteral("ctrlTimeString_%1");
        break;
    case 2:
        editor = new ctrlTimeInterval(this, fid, time->minTime, time->maxTime, time->interval, time->initialValue,
                                      font, true);
        name = QStringLiteral("ctrlTimeInterval_%1");
        break;
    case 3:
        editor = new ctrlTimeList(this, fid, time->timeList, time->initialValue, font, true);
        name = QStringLiteral("ctrlTimeList_%1");
        break;
    default:
        editor = new ctrlTimeValue(this, fid, time->minTime, time->maxTime, time->initialValue, true);
        name = QStringLiteral("ctrlTimeValue_%1");
        break;
    }
    editor->setObjectName(name.arg(fid));
    connect(editor, &ctrlTime::TimeChanged, this, &formModal::timeChanged);
    addChanged(fid);
    return editor;
}

// Shows the variants as a row of buttons for view 0 and as a combo box otherwise. readControl
// tells the two apart by the "frameRadio_" name and the widget class, so the name must stay the
// same in both places.
QWidget *formModal::createRadioEditor(int fid, omField *field)
{
    auto *radio = static_cast<omRadioField *>(field);
    const QStringList items = radio->variants;
    // Without an initial value the first variant is taken; value(0) gives an empty string for an
    // empty list instead of failing.
    const QString initial = !radio->initialValue.isEmpty() ? radio->initialValue : items.value(0);
    const QFontMetrics metrics = mainWindow ? mainWindow->programFontMetrics() : fontMetrics();
    QWidget *editor = nullptr;
    if (radio->view == 0) {
        // Radio buttons exclude each other within one parent, so each field needs a frame of its
        // own. Placed directly on the form, the buttons of two fields would switch each other off.
        editor = new QWidget(this);
        editor->setObjectName(QStringLiteral("frameRadio_%1").arg(fid));
        auto *layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const int side = int(metrics.height() * 0.8);
        for (int i = 0; i < items.size(); ++i) {
            auto *button = new QRadioButton(items.at(i), editor);
            // All buttons of the field share this name; the button's text is what identifies the
            // variant.
            button->setObjectName(QStringLiteral("radio_%1").arg(fid));
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            button->setIconSize(QSize(side, side));
            // Marks the button's place in the row: three items give "first", "mid", "last", and a
            // single item counts as "first".
            button->setAccessibleName(i == 0                  ? QStringLiteral("first")
                                      : i == items.size() - 1 ? QStringLiteral("last")
                                                              : QStringLiteral("mid"));
            const QString image = resourceImages.value(keyOf(items.at(i)));
            if (!image.isEmpty())
                button->setIcon(QIcon(image));
            button->setChecked(items.at(i) == initial);
            // clicked is not emitted by setChecked, so preselecting the initial variant does not
            // count as a user's choice.
            connect(button, &QRadioButton::clicked, this, &formModal::switchValueChanged);
            layout->addWidget(button, 1);
        }
    } else {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("comboRadio_%1").arg(fid));
        combo->setAccessibleName(QStringLiteral("combo"));
        combo->setMaxVisibleItems(50);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        combo->setMinimumContentsLength(10);
        if (radio->style == 1) {
            const int side = int(metrics.height() * 0.9);
            combo->setIconSize(QSize(side, side));
            for (const QString &item : items) {
                const QString image = resourceImages.value(keyOf(item));
                combo->addItem(QIcon(image.isEmpty() ? QString::fromLatin1(emptyImage) : image), item);
            }
        } else {
            combo->addItems(items);
        }
        const int at = items.indexOf(initial);
        // indexOf gives -1 for a value that is not among the variants, and the first entry is
        // selected then.
        combo->setCurrentIndex(at >= 0 ? at : 0);
        // Connected after the index is set, so the initial selection does not run the slot.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &formModal::switchValueChanged);
        editor = combo;
    }
    // The initial choice was made without running switchValueChanged, so its value is stored by
    // hand. The variable's name comes from cardFieldVariables, or is the field's full name when
    // that has no entry.
    variables.insert(cardFieldVariables.value(fid, field->fullName()), initial);
    addChanged(fid);
    return editor;
}

QWidget *formModal::createMultiChoiceEditor(int fid, const QStringList &items)
{
    auto *combi = new ctrlCombi(this, fid, items, true);
    combi->setObjectName(QStringLiteral("ctrlCombi_%1").arg(fid));
    connect(combi, &ctrlCombi::CombiChanged, this, &formModal::combiChanged);
    addChanged(fid);
    return combi;
}

// The user can't type here, so the text only changes from code. That is why textChanged is used:
// textEdited would not fire.
QWidget *formModal::createCompositeEditor(int fid)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("composite_%1").arg(fid));
    edit->setReadOnly(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    addChanged(fid);
    return edit;
}

QWidget *formModal::createObjectLinkEditor(int fid, bool readOnly)
{
    auto *link = new ctrlObjSet(this, fid, false);
    link->setObjectName(QStringLiteral("ctrlObjSet_%1").arg(fid));
    // Read-only means disabled here, which keeps mouse and keyboard input from the whole control.
    link->setEnabled(!readOnly);
    // Kept by field id so that other methods of the form can reach the control without searching
    // the widget tree.
    linkControls.insert(fid, link);
    connect(link, &ctrlObjSet::Click, this, &formModal::linkObjClicked);
    connect(link, QOverload<int>::of(&ctrlObjSet::Clear), this, &formModal::linkObjCleared);
    return link;
}

QWidget *formModal::createFileEditor(int fid)
{
    // Without a main window, files count as available.
    const bool available = !mainWindow || mainWindow->filesAvailable();
    auto *file = new ctrlFile(this, fid, !available);
    file->setObjectName(QStringLiteral("ctrlFile_%1").arg(fid));
    fileControls.insert(fid, file);
    connect(file, &ctrlFile::Add, this, &formModal::addFileClicked);
    connect(file, &ctrlFile::NameEdited, this, &formModal::fileNameEdited);
    return file;
}

// Shows a computed result that the user can't edit: kind 2 is a date, 1 a number and 3 a time;
// other kinds have no editor and give null. For a date the suffix goes into the control as its
// side label, for the others into a label next to the line.
QWidget *formModal::createCalcEditor(int fid, omField *field)
{
    auto *calc = static_cast<omCalcField *>(field);
    if (calc->resultKind == 2) {
        auto *date = new ctrlDateString(this, fid, dateWidth(false), true, calc->suffix);
        date->setObjectName(QStringLiteral("calcDateCtrl_%1").arg(fid));
        date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        connect(date, &ctrlDateString::DateChanged, this, &formModal::dateChanged);
        addChanged(fid);
        return date;
    }
    if (calc->resultKind != 1 && calc->resultKind != 3)
        return nullptr;
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frameCalc_%1").arg(fid));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *line = new QLineEdit(frame);
    // readControl finds the line by these two prefixes, so renaming one here makes the value read
    // back as empty.
    line->setObjectName((calc->resultKind == 1 ? QStringLiteral("lineCalcNum_%1") : QStringLiteral("lineCalcTime_%1"))
                            .arg(fid));
    line->setReadOnly(true);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->setFixedWidth(dateWidth(true));
    auto *suffix = new QLabel(calc->suffix, frame);
    suffix->setObjectName(QStringLiteral("labelSuffix_%1").arg(fid));
    layout->addWidget(line);
    layout->addWidget(suffix);
    layout->addStretch();
    connect(line, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    addChanged(fid);
    return frame;
}

QWidget *formModal::createPeriodEditor(int fid)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("calcPeriod_%1").arg(fid));
    edit->setReadOnly(true);
    edit->setMinimumWidth(dateWidth(true));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(edit, &QLineEdit::textChanged, this, &formModal::ctrlValueChangedAuto);
    return edit;
}

QWidget *formModal::createFolderEditor(int fid, const QString &text)
{
    auto *dir = new ctrlDirSet(this, fid, text);
    dir->setObjectName(QStringLiteral("ctrlDirSet_%1").arg(fid));
    connect(dir, &ctrlDirSet::DirEdited, this, &formModal::stringDirFileEdited);
    return dir;
}

QWidget *formModal::createFilePathEditor(int fid, const QString &text)
{
    auto *file = new ctrlFileSet(this, fid, text);
    file->setObjectName(QStringLiteral("ctrlFileSet_%1").arg(fid));
    connect(file, &ctrlFileSet::FileEdited, this, &formModal::stringDirFileEdited);
    return file;
}

// Two names are special: "---" and "===" give separator labels without text, which differ only in
// their object names. With other names the label shows the name itself.
QWidget *formModal::createLabelWidget(int fid, const QString &name, const QString &colour)
{
    auto *label = new QLabel(this);
    if (name == QLatin1String("---")) {
        label->setObjectName(QStringLiteral("sep"));
        return label;
    }
    if (name == QLatin1String("===")) {
        label->setObjectName(QStringLiteral("sep_bold"));
        return label;
    }
    label->setText(name);
    label->setObjectName(QStringLiteral("ll_%1").arg(fid));
    label->setAccessibleName(QStringLiteral("ul"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const QColor colour_(colour);
    // A missing colour, or a text that QColor does not understand, leaves the label in the default
    // palette.
    if (!colour.isEmpty() && colour_.isValid()) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::transparent);
        palette.setColor(QPalette::WindowText, colour_);
        label->setPalette(palette);
    }
    return label;
}

// Turns an editor back into text, with the flags choosing between forms for showing, storing and
// calculating. Each branch mirrors what the create methods build. Many branches also accept a
// plain QLineEdit, because createFieldLinkEditor shows most targets in one. Null arguments, an
// unresolved link or a widget of an unexpected class give an empty string.
QString formModal::readControl(omField *field, QWidget *ctrl, ReadFlags flags) const
{
    if (!field || !ctrl)
        return QString();
    omField *shown = field;
    if (field->type == Enums::FT_FieldLink) {
        int linkedObjId = -1;
        shown = resolveFieldLinkTarget(object, linkedObjId, field, mainWindow);
        if (!shown)
            return QString();
    }
    // The id of the field itself, not of the link's target: the editor's child widgets were named
    // after it.
    const int fid = field->id;
    switch (shown->type) {
    case Enums::FT_String:
        if (auto *dir = qobject_cast<ctrlDirSet *>(ctrl))
            return dir->dirText();
        if (auto *file = qobject_cast<ctrlFileSet *>(ctrl))
            return file->fileText();
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text().simplified();
        return QString();
    case Enums::FT_Number: {
        auto *spin = ctrl->findChild<DoubleSpinBox *>(QStringLiteral("dspin_%1").arg(fid));
        if (!spin)
            return QString();
        // For 1234.5 with 2 decimals, the formatted read gives "1234,50" in a comma locale, while
        // the plain read gives "1234.5" in every locale. Fifteen digits hide binary noise, so 0.1
        // + 0.2 reads as "0.3"; from 1e15 on the plain form switches to an exponent.
        if (flags.testFlag(NumberFormatted))
            return plainLocale().toString(spin->value(), 'f', static_cast<omNumberField *>(shown)->decimals);
        return QString::number(spin->value(), 'g', 15);
    }
    case Enums::FT_Date: {
        if (auto *calendar = qobject_cast<ctrlDateCalendar *>(ctrl))
            return calendar->dateText(flags.testFlag(DateRaw));
        QString text;
        if (auto *date = qobject_cast<ctrlDateString *>(ctrl))
            text = date->dateText();
        else if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            text = line->text().trimmed();
        // A lone "?" stands for no date and is read as empty in both forms.
        if (text == QLatin1String("?"))
            text.clear();
        return flags.testFlag(DateRaw) ? dayNumberOf(text) : text;
    }
    case Enums::FT_Text:
    case Enums::FT_Execute:
        if (auto *text = qobject_cast<QPlainTextEdit *>(ctrl))
            return text->toPlainText().remove(QStringLiteral("||")).trimmed();
        return QString();
    case Enums::FT_Time: {
        auto *time = qobject_cast<ctrlTime *>(ctrl);
        // A linked time is shown in a plain line, and its text is returned as shown whatever the
        // flags say.
        if (!time) {
            auto *line = qobject_cast<QLineEdit *>(ctrl);
            return line ? line->text() : QString();
        }
        // The record keeps "HHmm"; the raw read is the shown "HH:mm" that formulas take.
        const QString value = time->time(!flags.testFlag(TimeRaw));
        // An empty time is replaced by the current time in the raw read only, so a formula gets a
        // time to work with while the stored value stays empty.
        if (value.isEmpty() && flags.testFlag(TimeRaw))
            return QTime::currentTime().toString(Str::timeFormat());
        return value;
    }
    case Enums::FT_Radio:
        // The button frame is a plain QWidget with no class to cast to, so its name is checked
        // instead. When no button is checked, the value is empty.
        if (ctrl->objectName().startsWith(QLatin1String("frameRadio_"))) {
            for (QRadioButton *button : ctrl->findChildren<QRadioButton *>())
                if (button->isChecked())
                    return button->text();
            return QString();
        }
        if (auto *combo = qobject_cast<QComboBox *>(ctrl))
            return combo->currentText();
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    case Enums::FT_Composite:
    case Enums::FT_Period:
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    case Enums::FT_Object:
        if (auto *link = qobject_cast<ctrlObjSet *>(ctrl))
            return flags.testFlag(LinkAsId) ? QString::number(link->recordId) : link->text;
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    case Enums::FT_Combi:
        if (auto *combi = qobject_cast<ctrlCombi *>(ctrl))
            return flags.testFlag(MultiDisplay) ? combi->displayText() : combi->value();
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    case Enums::FT_File:
        if (auto *file = qobject_cast<ctrlFile *>(ctrl))
            return file->name;
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    case Enums::FT_Calc: {
        const int kind = static_cast<omCalcField *>(shown)->resultKind;
        if (kind == 1) {
            auto *line = childNamed<QLineEdit>(ctrl, QStringLiteral("lineCalcNum_"));
            if (!line || line->text().isEmpty())
                return QString();
            bool ok = false;
            // The line holds the number as the program's locale writes it, so it must be parsed
            // with that locale. In German "1.234,5" becomes "1234.5", the same form as the plain
            // read of a number field. Text that does not parse gives an empty string.
            const double number = QLocale().toDouble(line->text(), &ok);
            return ok ? QString::number(number, 'g', 15) : QString();
        }
        if (kind == 3) {
            auto *line = childNamed<QLineEdit>(ctrl, QStringLiteral("lineCalcTime_"));
            if (!line)
                return QString();
            // Going through QTime filters the text: anything that is not a valid time in the
            // program's format is read as empty.
            const QTime time = QTime::fromString(line->text(), Str::timeFormat());
            return time.isValid() ? time.toString(Str::timeFormat()) : QString();
        }
        // The date kind, whose editor is the control itself without a frame around it. DateRaw
        // turns the shown date into its day number, as for date fields.
        if (auto *date = qobject_cast<ctrlDateString *>(ctrl))
            return flags.testFlag(DateRaw) ? dayNumberOf(date->dateText()) : date->dateText();
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    }
    default:
        if (auto *line = qobject_cast<QLineEdit *>(ctrl))
            return line->text();
        return QString();
    }
}
