/*
 * Loads and saves an object-link column: common settings, an initial filter text and the "Go to"
 * target. XML may also name a field of the current user, which then takes the place of the plain
 * filter text.
 */
#include "model/resultentries/omformresobjfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormResObjField::omFormResObjField()
    : omFormResObjField(-1)
{
}

omFormResObjField::omFormResObjField(int fieldId)
    : omFormResField(fieldId)
{
    type = Enums::FT_Object;
}

template <class Source>
void omFormResObjField::readOwn(const Source &source)
{
    readCommon(source, true);
    readFilterText(source, filterInitial);
    omKeys::read(source, "goto", gotoTarget);
}

void omFormResObjField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omFormResObjField::toJson()
{
    QJsonObject json = commonJson(true);
    writeFilterText(json, filterInitial);
    omKeys::putInt(json, "goto", gotoTarget, -1);
    return json;
}

void omFormResObjField::fromXml(const QDomNode &node)
{
    readOwn(node);
    // Without a filter there is no initial value to replace.
    if (filter == 0)
        return;
    QString user = omKeys::attribute(node, "fini_usr");
    if (user.isEmpty())
        return;
    // The name may come with or without brackets: "[Name]" and "Name" both end up as
    // "[~User.Name]".
    if (user.startsWith(QLatin1Char('['))) {
        user.remove(QLatin1Char('['));
        user.remove(QLatin1Char(']'));
    }
    filterInitial = QStringLiteral("[~User.%1]").arg(user);
}
