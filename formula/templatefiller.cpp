#include "formula/templatefiller.h"

#include "core/mainhost.h"
#include "formula/numbertext.h"
#include "formula/templateimages.h"
#include "formula/textfunc.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"

#include <QDate>
#include <QImage>

#include <algorithm>

namespace {

constexpr int dateType = 3;      // Enums::FT_Date
constexpr int calcType = 24;     // Enums::FT_Calc
constexpr int dateResultKind = 2;

const QLatin1String stringFunction("String(");
const QLatin1String imageFunction("Image(");
const QLatin1String code128Function("Code128(");

using numberText::readNumber;

bool plainNumber(const QString &text)
{
    double value = 0;
    return numberText::readPlainNumber(text, value);
}

// A branch in double quotes, in « » or in “ ” is a literal.
bool quoted(const QString &branch)
{
    if (branch.size() < 2)
        return false;
    const QChar first = branch.front();
    const QChar last = branch.back();
    return (first == QLatin1Char('"') && last == QLatin1Char('"'))
           || (first == QChar(0x00AB) && last == QChar(0x00BB))
           || (first == QChar(0x201C) && last == QChar(0x201D));
}

QString fieldKey(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

TemplateFiller::TemplateFiller(TextFunc &words, MainHost *host, Mode mode, bool digitApostrophe,
                               const QString &dateFormat, const QString &dateSeparator,
                               const QHash<int, QString> &fieldNames,
                               const QHash<int, omField *> &fields,
                               const QMap<QString, QString> &recordValues,
                               const QMap<QString, QStringList> &rowValues)
    : words(words),
      host(host ? host : MainHost::instance()),
      mode(mode),
      digitApostrophe(digitApostrophe && mode != ChildMode),
      dateFormat(dateFormat),
      dateSeparator(dateSeparator),
      recordValues(recordValues),
      rowValues(rowValues)
{
    // Only the kinds are kept: the definitions may go away while events run.
    QList<int> ids = fieldNames.keys();
    std::sort(ids.begin(), ids.end());
    for (const int id : qAsConst(ids)) {
        const QString name = fieldNames.value(id);
        if (fieldKinds.contains(name))
            continue;
        FieldKind kind;
        if (const omField *field = fields.value(id)) {
            kind.type = field->type;
            if (const auto *calc = dynamic_cast<const omCalcField *>(field))
                kind.resultKind = calc->resultKind;
        }
        fieldKinds.insert(name, kind);
    }
}

void TemplateFiller::fill(const QStringList &markers)
{
    for (const QString &marker : markers) {
        if (host)
            host->endProgress();
        fillMarker(marker);
    }
}

void TemplateFiller::consumeRows(QMap<QString, QStringList> &target) const
{
    for (const QString &key : usedKeys) {
        auto it = target.find(key);
        if (it != target.end() && !it->isEmpty())
            it->removeFirst();
    }
}

void TemplateFiller::fillMarker(const QString &marker)
{
    if (marker.size() < 2)
        return;
    const QString inner = marker.mid(1, marker.size() - 2);
    const int open = inner.indexOf(QLatin1Char('('));
    if (open < 0) {
        fillPlain(marker);
        return;
    }
    const int close = inner.lastIndexOf(QLatin1Char(')'));
    if (close < open)
        return;
    const QString function = inner.left(open + 1);
    const QString argument = inner.mid(open + 1, close - open - 1);
    if (argument.contains(QLatin1Char('?')))
        fillCondition(marker, function, argument);
    else
        fillFunction(marker, function, argument);
}

void TemplateFiller::fillPlain(const QString &marker)
{
    QString value;
    if (lookup(marker, value)) {
        texts.insert(marker, value);
        return;
    }
    if (mode != RecordMode && rowValues.contains(marker))
        return;
    if (!host)
        return;
    const QMap<QString, QString> constants = host->stringConstants();
    const auto it = constants.constFind(marker.mid(1, marker.size() - 2));
    if (it != constants.constEnd())
        texts.insert(marker, it.value());
}

// ---- conditions

void TemplateFiller::fillCondition(const QString &marker, const QString &function,
                                   const QString &argument)
{
    if (function != stringFunction && function != imageFunction)
        return;
    Condition condition;
    if (!parseCondition(argument, condition))
        return;
    QString value;
    if (!lookup(fieldKey(condition.field), value))
        return;

    if (function == imageFunction) {
        fillImage(marker, equalsCompare(value, condition.compare) ? condition.thenBranch
                                                                 : condition.elseBranch);
        return;
    }
    bool chosen = false;
    const QString branch = chooseString(condition, value, chosen);
    if (!chosen) {
        texts.insert(marker, QString());
        return;
    }
    bool unquoted = false;
    const QString text = branchValue(branch, condition, unquoted);
    if (mode == ChildMode && unquoted) {
        // Both branch fields advance, whichever was chosen.
        for (const QString &other : {condition.thenBranch, condition.elseBranch}) {
            const QString key = fieldKey(other);
            if (!rowValues.value(key).isEmpty())
                usedKeys.insert(key);
        }
    }
    texts.insert(marker, text);
}

bool TemplateFiller::parseCondition(const QString &argument, Condition &condition) const
{
    QString rest;
    if (mode == ChildMode) {
        const QStringList sides = argument.split(QLatin1Char('='));
        if (sides.size() != 2 || sides.at(0).isEmpty() || sides.at(1).isEmpty())
            return false;
        condition.field = sides.at(0);
        condition.op = QLatin1Char('=');
        rest = sides.at(1);
    } else {
        int op = -1;
        for (int i = 0; i < argument.size() && op < 0; ++i) {
            const QChar c = argument.at(i);
            if (c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('<'))
                op = i;
        }
        if (op < 0)
            return false;
        condition.field = argument.left(op);
        condition.op = argument.at(op);
        rest = argument.mid(op + 1);
    }
    const QStringList pieces = rest.split(QLatin1Char('?'));
    if (pieces.size() != 2)
        return false;
    const int colon = pieces.at(1).indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    condition.compare = pieces.at(0).trimmed();
    condition.thenBranch = pieces.at(1).left(colon);
    condition.elseBranch = pieces.at(1).mid(colon + 1);
    return true;
}

QString TemplateFiller::chooseString(const Condition &condition, const QString &value,
                                     bool &chosen)
{
    chosen = true;
    if (mode == ChildMode)
        return equalsCompare(value, condition.compare) ? condition.thenBranch
                                                       : condition.elseBranch;
    return chooseBranch(condition.op, condition.compare, value, condition.thenBranch, condition.elseBranch, chosen);
}

QString TemplateFiller::chooseBranch(QChar op, const QString &compare, const QString &value,
                                     const QString &thenBranch, const QString &elseBranch, bool &chosen)
{
    chosen = true;
    double compareNumber = 0;
    if (!readNumber(compare, compareNumber))
        return value == compare ? thenBranch : elseBranch;
    double number = 0;
    if (!readNumber(value, number)) {
        chosen = false;
        return QString();
    }
    bool holds = false;
    if (op == QLatin1Char('='))
        holds = number == compareNumber;
    else if (op == QLatin1Char('>'))
        holds = number > compareNumber;
    else
        holds = number < compareNumber;
    return holds ? thenBranch : elseBranch;
}

QString TemplateFiller::branchValue(const QString &branch, const Condition &condition,
                                    bool &unquoted)
{
    if (quoted(branch)) {
        unquoted = false;
        return branch.mid(1, branch.size() - 2);
    }
    unquoted = true;
    QString value;
    if (mode != RecordMode && branch == condition.field) {
        lookup(fieldKey(branch), value);
        return value;
    }
    if (mode == RecordMode) {
        const auto it = recordValues.constFind(fieldKey(branch));
        return it != recordValues.constEnd() ? it.value() : branch;
    }
    if (mode == ChildMode && rowValue(fieldKey(branch), value))
        return value;
    return branch;
}

// A compare text equals the value exactly, or is "0" for a value that reads as zero.
bool TemplateFiller::equalsCompare(const QString &value, const QString &compare)
{
    if (value == compare)
        return true;
    double number = 0;
    return compare == QLatin1String("0") && readNumber(value, number) && number == 0;
}

// ---- functions in their order of recognition

void TemplateFiller::fillFunction(const QString &marker, const QString &function,
                                  QString argument)
{
    const bool child = mode == ChildMode;
    QString value;
    if (function == QLatin1String("Fill(") && !child) {
        const int comma = argument.lastIndexOf(QLatin1Char(','));
        bool ok = false;
        const int width = comma < 0 ? 0 : argument.mid(comma + 1).toInt(&ok);
        // A width no document can hold gets no entry.
        if (ok && width <= TextFunc::maxPadWidth
            && lookup(fieldKey(argument.left(comma)), value))
            texts.insert(marker, TextFunc::padNumber(value, width));
        return;
    }
    int height = 0;
    if (function == code128Function) {
        const QStringList pieces = argument.split(QLatin1Char(','));
        if (pieces.size() == 2 && !pieces.at(0).isEmpty() && !pieces.at(1).isEmpty()) {
            height = pieces.at(1).toInt();
            argument = pieces.at(0);
        }
    }
    if (!lookup(fieldKey(argument), value))
        return;
    if (fillWords(marker, function, value))
        return;
    if (function == imageFunction) {
        fillImage(marker, value);
        return;
    }
    if (function == QLatin1String("File(") && !child) {
        if (value.isEmpty())
            texts.insert(marker, QString());
        else
            fileInserts.insert(marker, value);
        return;
    }
    fillFieldFunction(marker, function, argument, value, height);
}

// Numbers, letter case, dates and times in words: the functions that need a value only.
bool TemplateFiller::fillWords(const QString &marker, const QString &function,
                               const QString &value)
{
    const QMap<QString, NumberFunction> table = words.functionTable();
    const auto entry = table.constFind(function);
    if (entry != table.constEnd()) {
        texts.insert(marker,
                     words.formatNumber(entry->code, entry->language, value, entry->capital));
        return true;
    }
    if (function == QLatin1String("Lower(")) {
        texts.insert(marker, value.toLower());
        return true;
    }
    if (function == QLatin1String("Upper(")) {
        texts.insert(marker, value.toUpper());
        return true;
    }
    if (function == QLatin1String("Capital(") && mode != ChildMode) {
        texts.insert(marker, value.isEmpty() ? value : value.left(1).toUpper() + value.mid(1));
        return true;
    }
    QString language;
    if (TextFunc::hasDate(function, language)) {
        texts.insert(marker, words.dateInWords(language, value, dateFormat, false, false));
        return true;
    }
    if (TextFunc::hasDateW(function, language)) {
        texts.insert(marker, words.dateInWords(language, value, dateFormat, true, false));
        return true;
    }
    if (TextFunc::hasDateW2(function, language)) {
        texts.insert(marker, words.dateInWords(language, value, dateFormat, true, true));
        return true;
    }
    if (TextFunc::hasTimeW(function, language)) {
        texts.insert(marker, words.timeInWords(language, value, false));
        return true;
    }
    if (TextFunc::hasTimeW2(function, language)) {
        texts.insert(marker, words.timeInWords(language, value, true));
        return true;
    }
    return false;
}

// The functions that depend on the kind of the named field.
void TemplateFiller::fillFieldFunction(const QString &marker, const QString &function,
                                       const QString &argument, const QString &value,
                                       int height)
{
    const auto kind = fieldKinds.constFind(argument);
    if (kind == fieldKinds.constEnd())
        return;
    const bool isDate = kind->type == dateType
                        || (mode != ChildMode && kind->type == calcType
                            && kind->resultKind == dateResultKind);
    if (isDate) {
        fillDatePart(marker, function, value);
        return;
    }
    bool isPosition = false;
    const int position = function.left(function.size() - 1).toInt(&isPosition);
    if (isPosition) {
        fillCharacter(marker, position, value);
    } else if (function == QLatin1String("Barcode(")) {
        if (plainNumber(value))
            fillBarcode(marker, QStringLiteral("barcode_"), value,
                        TemplateImages::ean13Picture(value));
    } else if (function == QLatin1String("Code25(")) {
        if (plainNumber(value))
            fillBarcode(marker, QStringLiteral("barcode_code25_"), value,
                        TemplateImages::code25Picture(value));
    } else if (function == code128Function) {
        fillBarcode(marker, QStringLiteral("barcode_code128_"), value,
                    TemplateImages::code128Picture(value, height));
    }
}

void TemplateFiller::fillDatePart(const QString &marker, const QString &function,
                                  const QString &value)
{
    const QDate date = QDate::fromString(value, dateFormat);
    if (!date.isValid()) {
        texts.insert(marker, QString());
        return;
    }
    bool isPosition = false;
    const int position = function.left(function.size() - 1).toInt(&isPosition);
    QString language;
    if (isPosition) {
        const QString digits =
            date.toString(QString(dateFormat).remove(dateSeparator, Qt::CaseInsensitive));
        if (position >= 1 && position <= digits.size())
            texts.insert(marker, withApostrophe(digits.mid(position - 1, 1)));
    } else if (function == QLatin1String("Day(")) {
        texts.insert(marker, QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
    } else if (function == QLatin1String("Month(")) {
        texts.insert(marker, QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    } else if (function == QLatin1String("Year(")) {
        texts.insert(marker, QString::number(date.year()));
    } else if (TextFunc::hasMonthW(function, language)) {
        texts.insert(marker, words.monthName(language, date.month()));
    } else if (TextFunc::hasMonthWLower(function, language)) {
        texts.insert(marker, words.monthName(language, date.month()).toLower());
    } else if (TextFunc::hasMonthW2(function, language)) {
        texts.insert(marker, words.monthNameGenitive(language, date.month()).toLower());
    }
}

void TemplateFiller::fillCharacter(const QString &marker, int position, const QString &value)
{
    QString picked;
    if (position >= 1 && position <= value.size())
        picked = value.mid(position - 1, 1);
    else if (position <= -1 && -position <= value.size())
        picked = value.mid(value.size() + position, 1);
    texts.insert(marker, withApostrophe(picked));
}

QString TemplateFiller::withApostrophe(const QString &text) const
{
    if (digitApostrophe && text.size() == 1 && text.front().isDigit())
        return QLatin1Char('\'') + text;
    return text;
}

// ---- pictures

void TemplateFiller::fillImage(const QString &marker, const QString &name)
{
    bool own = false;
    // Only a plain base name is looked up; anything else counts as a missing image.
    const QString file = host && TemplateImages::isPlainImageName(name)
                             ? host->resourceFile(name, own)
                             : QString();
    if (!file.isEmpty())
        images.insert(marker, file);
    if (own)
        return;
    if (!host || host->isLocal())
        texts.insert(marker, QString());
    else if (mode != ChildMode && !file.isEmpty())
        imagesToFetch << file;
}

void TemplateFiller::fillBarcode(const QString &marker, const QString &prefix,
                                 const QString &value, const QImage &picture)
{
    const QString path =
        TemplateImages::saveBarcode(picture, TemplateImages::barcodeFileName(prefix, value));
    if (!path.isEmpty())
        images.insert(marker, path);
}

// ---- values

bool TemplateFiller::lookup(const QString &key, QString &value)
{
    if (mode == RecordMode) {
        const auto it = recordValues.constFind(key);
        if (it == recordValues.constEnd())
            return false;
        value = it.value();
        return true;
    }
    if (!rowValue(key, value))
        return false;
    usedKeys.insert(key);
    return true;
}

bool TemplateFiller::rowValue(const QString &key, QString &value) const
{
    const auto it = rowValues.constFind(key);
    if (it == rowValues.constEnd() || it->isEmpty())
        return false;
    value = it->first();
    return true;
}
