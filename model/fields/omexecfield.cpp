#include "model/fields/omexecfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omExecField::omExecField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Execute;
    display = 2;
}

template <class Source>
void omExecField::readOwn(const Source &source)
{
    omKeys::read(source, "lc", lineCount);
    // Read by presence: a missing key means no console.
    showConsole = omKeys::has(source, "cons");
    omKeys::read(source, "mode", mode);
}

void omExecField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omExecField::toJson()
{
    QJsonObject json = commonJson(SharedGroup | SharedSameLine);
    omKeys::putInt(json, "lc", lineCount, 0);
    if (showConsole)
        json.insert("cons", 1);
    json.insert("mode", mode);
    return json;
}

void omExecField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
