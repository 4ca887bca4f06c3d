/*
 * Reads and writes an object-link entry. readOwn handles the keys common to JSON and XML, then
 * each format adds its own: "femp" in JSON, the user references in XML. Filter keys are read and
 * written only with a placement other than 0, so readCommon has to run first.
 */
#include "model/linkentries/omformlinkobjfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkObjField::omFormLinkObjField()
    : omFormLinkObjField(-1)
{
}

omFormLinkObjField::omFormLinkObjField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Object;
}

namespace {

// The older structure named a field of the current user, with or without
// brackets, where the current one keeps the reference "[~User.%1]".
void readUserReference(const QDomNode &node, const char *key, QString &member)
{
    QString text = omKeys::attribute(node, QLatin1String(key));
    if (text.isEmpty())
        return;
    // Both "[Name]" and "Name" become "[~User.Name]". Brackets are removed only if the text starts
    // with one.
    if (text.startsWith(QLatin1Char('['))) {
        text.remove(QLatin1Char('['));
        text.remove(QLatin1Char(']'));
    }
    member = QStringLiteral("[~User.%1]").arg(text);
}

} // namespace

template <class Source>
void omFormLinkObjField::readOwn(const Source &source)
{
    readCommon(source, true);
    omKeys::read(source, "ini", initial);
    omKeys::read(source, "goto", gotoTarget);
    // With placement 0 the members stay as they were, though toJson does not write them.
    if (filter != 0)
        omKeys::read(source, "fini", filterInitial);
}

void omFormLinkObjField::fromJson(const QJsonObject &json)
{
    readOwn(json);
    if (filter != 0)
        filterEmpty = omKeys::has(json, "femp");
}

QJsonObject omFormLinkObjField::toJson()
{
    QJsonObject json = commonJson(true);
    omKeys::putText(json, "ini", initial);
    omKeys::putInt(json, "goto", gotoTarget, -1);
    if (filter != 0) {
        omKeys::putText(json, "fini", filterInitial);
        if (filterEmpty)
            json.insert(QLatin1String("femp"), true);
    }
    return json;
}

void omFormLinkObjField::fromXml(const QDomNode &node)
{
    readOwn(node);
    // Runs after readOwn so that a user reference replaces a plain "ini"; an empty one leaves it
    // alone.
    readUserReference(node, "ini_usr", initial);
    if (filter != 0)
        readUserReference(node, "fini_usr", filterInitial);
}
