#include "model/fields/omcalcfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omCalcField::omCalcField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Calc;
}

void omCalcField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "res", resultKind);
    omKeys::read(json, "dec", decimals);
    omKeys::read(json, "suf", suffix);
    omKeys::read(json, "fla", formula);
    showCalculation = json.contains("sc");
}

QJsonObject omCalcField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    json.insert("res", resultKind);
    // Decimals mean something only for a numeric result.
    if (resultKind == 1)
        omKeys::putInt(json, "dec", decimals, 0);
    omKeys::putText(json, "suf", suffix);
    omKeys::putText(json, "fla", formula);
    if (showCalculation)
        json.insert("sc", 1);
    return json;
}

void omCalcField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "res", resultKind);
    omKeys::read(node, "dec", decimals);
    omKeys::read(node, "suf", suffix);
    omKeys::read(node, "fla", formula);
    formula = Enums::decodeIfBase64(formula);
    showCalculation = omKeys::has(node, "sc");
}

QStringList omCalcField::formulaRefs() const
{
    QStringList refs;
    int from = 0;
    for (;;) {
        const int open = formula.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = formula.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const QString ref = formula.mid(open + 1, close - open - 1);
        if (!ref.contains(QLatin1Char('(')) && !refs.contains(ref))
            refs.append(ref);
        from = close + 1;
    }
    return refs;
}
