// The detail cards' core: the read-only value control of each field type.
#include "runtime/detail/detailcardcore.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "runtime/controls/ctrlobjgoto.h"
#include "runtime/controls/ctrltext.h"
#include "runtime/detail/detailcontrols.h"
#include "widgets/captionroom.h"
#include "widgets/smarttextbrowser.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace {

// Turns a field into the read-only widget that shows its value. createControl picks the widget by
// field type and hands object links to makeObjectLink and field links to makeFieldLink, which goes
// by the type of the field the link leads to. Lines, goto controls and exec controls are named by
// a prefix and the field id, such as line_12 or goto_12. A null result means the field has no
// control, and placeField then leaves just the caption in the row.
bool isGotoSubtype(int subtype)
{
    return subtype == 3 || subtype == 4 || subtype == 5 || subtype == 7 || subtype == 9;
}

// Result kind 1 sits at the right like a number field; the other kinds are centred.
Qt::Alignment calcAlignment(const omCalcField *calc)
{
    return calc->resultKind == 1 ? Qt::AlignRight : Qt::AlignHCenter;
}

} // namespace

int detailCardCore::dateWidth() const
{
    // Without a host the width is 0. makeFieldLink fixes a line to this width only after finding
    // its target through the host, so it does not meet that case.
    return host ? host->dateEditWidth(true) : 0;
}

QLineEdit *detailCardCore::makeLine(const QString &name)
{
    return detailControls::makeLine(card, name, style.linesAtDateWidth ? dateWidth() : 0);
}

QFrame *detailCardCore::makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment)
{
    QFrame *frame = detailControls::makeNumberFrame(card, fieldId, suffix, alignment, dateWidth());
    if (!style.framesFitSuffix)
        return frame;
    // The date width is the room for the value and the suffix is added to it: a date width of 90
    // and a label 25 wide give a minimum of 115.
    int width = dateWidth();
    if (QLabel *label = frame->findChild<QLabel *>()) {
        // A label that has not been laid out yet still has a default size, so it is fitted to its
        // text before its width is read.
        label->adjustSize();
        width += label->width();
    }
    frame->setMinimumWidth(width);
    return frame;
}

QWidget *detailCardCore::makeTextView(int fieldId, int lineCount)
{
    const QFontMetrics metrics = host ? host->programFontMetrics() : card->fontMetrics();
    SmartTextBrowser *view = detailControls::makeTextView(card, fieldId, lineCount, metrics);
    connect(view, &QTextBrowser::anchorClicked, this, &detailCardCore::textLinkClicked);
    return view;
}

ctrlObjGoto *detailCardCore::makeGoto(int fieldId)
{
    // The control gets the address of mapServiceList, not the list itself. prepare() fills the
    // list before buildTabs makes controls, and this core has to outlive any use of that pointer.
    auto *control = new ctrlObjGoto(card, fieldId, &mapServiceList);
    control->host = host;
    control->setObjectName(QStringLiteral("goto_%1").arg(fieldId));
    control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return control;
}

QWidget *detailCardCore::makeObjectLink(omField *field)
{
    const int id = field->id;
    // -1 means no target is known: the goto control is still made, but gets no target and no
    // connection. Target 0 is a different case and is set and connected.
    int target = -1;
    // With gotoTargets set, that table alone decides and the field's own linked object is not
    // read. If it holds 7 -> 3, field 7 becomes a goto control aimed at object 3 and field 8 a
    // plain line_8.
    if (style.gotoTargets) {
        if (!style.gotoTargets->contains(id))
            return makeLine(QStringLiteral("line_%1").arg(id));
        target = style.gotoTargets->value(id);
    } else if (const auto *link = dynamic_cast<const omObjLinkField *>(field)) {
        target = link->linkedObjectId;
    }
    ctrlObjGoto *control = makeGoto(id);
    if (target != -1) {
        control->setTarget(target);
        connect(control, &ctrlObjGoto::Goto, this, &detailCardCore::gotoObjForm);
    }
    return control;
}

QWidget *detailCardCore::makeFieldLink(omField *field)
{
    // A path that leads to no field gives no control.
    omField *target = host ? host->fieldByPath(object, field) : nullptr;
    if (!target)
        return nullptr;
    // The target's type chooses the widget, suffix and alignment, but the widget carries the id of
    // the link field, so two links to one target stay apart.
    switch (target->type) {
    case Enums::FT_Number:
        return makeNumberFrame(field->id, static_cast<omNumberField *>(target)->suffix, Qt::AlignRight);
    case Enums::FT_Calc: {
        const auto *calc = static_cast<omCalcField *>(target);
        return makeNumberFrame(field->id, calc->suffix, calcAlignment(calc));
    }
    case Enums::FT_Text:
        // A linked text is made with line count 0, whatever count its target has.
        return makeTextView(field->id, 0);
    default: {
        QLineEdit *line = makeLine(QStringLiteral("flink_%1").arg(field->id));
        if (!omField::isWideControl(target, false))
            line->setFixedWidth(dateWidth());
        if (target->type == Enums::FT_Date)
            line->setAlignment(Qt::AlignCenter);
        return line;
    }
    }
}

QWidget *detailCardCore::createControl(omField *field)
{
    const int id = field->id;
    // The static casts below rely on the type matching the field's class, so a new case must cast
    // to the class that goes with its type.
    switch (field->type) {
    case Enums::FT_String: {
        const int subtype = static_cast<omStringField *>(field)->subtype;
        // Subtypes outside isGotoSubtype are plain lines; the others get a goto control set up for
        // their subtype.
        if (!isGotoSubtype(subtype))
            return makeLine(QStringLiteral("line_%1").arg(id));
        ctrlObjGoto *control = makeGoto(id);
        control->setupActions(subtype);
        return control;
    }
    case Enums::FT_Number:
        return makeNumberFrame(id, static_cast<omNumberField *>(field)->suffix, Qt::AlignRight);
    case Enums::FT_Date:
        return detailControls::makeFixedLine(card, QStringLiteral("date_%1").arg(id), dateWidth());
    case Enums::FT_Time: {
        // As wide as the longest time needs in the font the card is shown in.
        QLineEdit *line = detailControls::makeFixedLine(card, QStringLiteral("time_%1").arg(id), 0);
        keepWidthForText(line, QTime(0, 0).toString(Str::timeFormat()));
        return line;
    }
    case Enums::FT_Text:
        return makeTextView(id, static_cast<omTextField *>(field)->lineCount);
    case Enums::FT_Radio:
        return makeLine(QStringLiteral("radio_%1").arg(id));
    case Enums::FT_Composite:
        return makeLine(QStringLiteral("composite_%1").arg(id));
    case Enums::FT_Object:
        return makeObjectLink(field);
    case Enums::FT_Combi:
        return makeLine(QStringLiteral("combi_%1").arg(id));
    case Enums::FT_Calc: {
        const auto *calc = static_cast<omCalcField *>(field);
        return makeNumberFrame(id, calc->suffix, calcAlignment(calc));
    }
    case Enums::FT_Period:
        return makeLine(QStringLiteral("period_%1").arg(id));
    case Enums::FT_FieldLink:
        return makeFieldLink(field);
    case Enums::FT_Sms: {
        ctrlObjGoto *control = makeGoto(id);
        control->setupActions(11);
        // The signal brings the field id and the text to sendSMSClicked, which hands both to
        // smsSending.
        connect(control, &ctrlObjGoto::SMS, this, &detailCardCore::sendSMSClicked);
        return control;
    }
    case Enums::FT_Execute: {
        const auto *exec = static_cast<omExecField *>(field);
        auto *control = new ctrlText(card, host, exec->lineCount, exec->mode, exec->showConsole);
        control->setObjectName(QStringLiteral("exec_%1").arg(id));
        // A positive line count fixes the height; with 0 the control may grow with the room the
        // tab has.
        control->setSizePolicy(QSizePolicy::Expanding,
                               exec->lineCount > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        return control;
    }
    // Field types without a case have no value control. Labels and files do not reach this point,
    // as placeField returns before it for both.
    default:
        return nullptr;
    }
}
