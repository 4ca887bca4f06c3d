#pragma once

#include "core/enums.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTabWidget>

// What the detail cards' tests share: fields added as a card design holds
// them, and what the cards' controls and tabs show.
namespace detailCardKit {

// A shown field (display mode 2) on a tab, on the line before with `sameLine`.
inline omField *addField(FixtureProject &project, omObject *object, int type, int id, const QString &name,
                         int tab = 1, bool sameLine = false)
{
    omField *field = project.addField(object, type, id, name);
    field->tab = tab;
    field->display = 2;
    field->sameLine = sameLine;
    return field;
}

// A field link on tab 1 showing the field `shownId` through the link `linkId`.
inline void addFieldLink(FixtureProject &project, omObject *object, int id, const QString &name, int linkId,
                         int shownId)
{
    auto *link = static_cast<omFieldLinkField *>(addField(project, object, Enums::FT_FieldLink, id, name));
    link->linkFieldId = linkId;
    link->shownFieldId = shownId;
}

// A group field with its colour and its background and hide conditions.
inline void addGroup(FixtureProject &project, omObject *object, int id, const QString &name, int tab,
                     const QString &colour, const QString &background, const QString &hide)
{
    auto *group = static_cast<omGroupField *>(addField(project, object, Enums::FT_Group, id, name, tab));
    group->color = colour;
    group->backgroundCondition = background;
    group->hideCondition = hide;
}

// An SMS field on `object` that a card can send from: Phone (3), Message (4),
// Gateway (5, a link to Gateways, object `gatewaysId` of Name and Parameters)
// and Result (6), and the SMS field Notify (7) that uses them.
inline void addSmsFields(FixtureProject &project, omObject *object, int gatewaysId)
{
    omObject *gateways = project.addObject(gatewaysId, QStringLiteral("Gateways"));
    project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    project.addField(object, Enums::FT_String, 3, QStringLiteral("Phone"));
    project.addField(object, Enums::FT_String, 4, QStringLiteral("Message"));
    project.addLink(object, 5, gatewaysId, QStringLiteral("Gateway"));
    project.addField(object, Enums::FT_String, 6, QStringLiteral("Result"));
    auto *sms = static_cast<omSMSField *>(project.addField(object, Enums::FT_Sms, 7, QStringLiteral("Notify")));
    sms->phone = QStringLiteral("[Phone]");
    sms->gateway = QStringLiteral("[Gateway]");
    sms->textFid = 4;
    sms->resFid = 6;
}

// The text of the line of that name; "<none>" without one.
inline QString lineText(QWidget &card, const QString &name)
{
    auto *line = card.findChild<QLineEdit *>(name);
    return line ? line->text() : QStringLiteral("<none>");
}

// The value line of a goto control; "<none>" without one.
inline QString gotoText(QWidget &card, int fieldId)
{
    QWidget *control = card.findChild<QWidget *>(QStringLiteral("goto_%1").arg(fieldId));
    QLineEdit *line = control ? control->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    return line ? line->text() : QStringLiteral("<none>");
}

// The holder "FieldWidget_<id>" of a field.
inline QWidget *holder(QWidget &card, int fieldId)
{
    return card.findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(fieldId));
}

inline QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

inline QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace detailCardKit
