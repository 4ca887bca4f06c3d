/*
 * Keeps one final calculation of a result form, loads and saves it, and tells which columns its
 * formula uses. Both loaders run the same template and report failure when the id or name is
 * missing. The names from formulaRefs() are meant to be matched against full names, that is prefix
 * and name together.
 */
#include "model/resultentries/omformrespostcalc.h"

#include "model/forms/omrestext.h"
#include "model/omkeys.h"

omFormResPostCalc::omFormResPostCalc(QObject *parent)
    : QObject(parent)
{
}

omFormResPostCalc::omFormResPostCalc(const omFormResPostCalc &other)
    : QObject()
{
    *this = other;
}

omFormResPostCalc &omFormResPostCalc::operator=(const omFormResPostCalc &other)
{
    // The id is copied as well, so a copy that is to stand beside the original in one form needs a
    // new one.
    id = other.id;
    name = other.name;
    prefix = other.prefix;
    total = other.total;
    decimals = other.decimals;
    formula = other.formula;
    return *this;
}

omFormResPostCalc::~omFormResPostCalc() = default;

QJsonObject omFormResPostCalc::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    omKeys::putText(json, "pr", prefix);
    omKeys::putInt(json, "dec", decimals, 0);
    omKeys::putInt(json, "tot", total, 0);
    omKeys::putText(json, "fla", formula);
    return json;
}

template <class Source>
bool omFormResPostCalc::readFrom(const Source &source)
{
    // Without "id" the name isn't tried; without "n" the id may already be set. The object should
    // be dropped after a false result.
    if (!omKeys::read(source, "id", id) || !omKeys::read(source, "n", name))
        return false;
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "dec", decimals);
    // Clears an earlier total mode, so a missing "tot" means none.
    total = 0;
    omKeys::read(source, "tot", total);
    omKeys::read(source, "fla", formula);
    return true;
}

bool omFormResPostCalc::fromJson(const QJsonObject &json)
{
    return readFrom(json);
}

bool omFormResPostCalc::fromXml(const QDomNode &node)
{
    return readFrom(node);
}

QString omFormResPostCalc::fullName() const
{
    // Joined without a separator: prefix "Sub." and name "Price" give "Sub.Price".
    return prefix + name;
}

QStringList omFormResPostCalc::formulaRefs() const
{
    QStringList names = omResText::bracketNames(formula);
    names.removeDuplicates();
    QStringList refs;
    // Bracketed names Price, Sum(Qty) and Price leave just Price. The const view keeps the loop
    // from detaching the list.
    for (const QString &name : qAsConst(names)) {
        if (!name.contains(QLatin1Char('(')))
            refs << name;
    }
    return refs;
}
