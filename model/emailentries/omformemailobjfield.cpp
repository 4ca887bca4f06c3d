#include "model/emailentries/omformemailobjfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormEmailObjField::omFormEmailObjField()
    : omFormEmailObjField(-1)
{
}

omFormEmailObjField::omFormEmailObjField(int fieldId)
    : omFormEmailField(fieldId)
{
    type = Enums::FT_Object;
}

void omFormEmailObjField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
    omKeys::read(json, "ini", initial);
    omKeys::read(json, "goto", gotoTarget);
    if (filter != 0)
        omKeys::read(json, "fini", filterInitial);
}

QJsonObject omFormEmailObjField::toJson()
{
    QJsonObject json = commonJson(true);
    omKeys::putText(json, "ini", initial);
    omKeys::putInt(json, "goto", gotoTarget, -1);
    if (filter != 0)
        omKeys::putText(json, "fini", filterInitial);
    return json;
}

void omFormEmailObjField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
    omKeys::read(node, "goto", gotoTarget);
    if (filter == 0)
        return;
    omKeys::read(node, "fini", filterInitial);
    QString user = omKeys::attribute(node, "fini_usr");
    if (user.isEmpty())
        return;
    if (user.startsWith(QLatin1Char('['))) {
        user.remove(QLatin1Char('['));
        user.remove(QLatin1Char(']'));
    }
    filterInitial = QStringLiteral("[~User.%1]").arg(user);
}
