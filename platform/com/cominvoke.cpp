#include "platform/com/cominvoke.h"

#include "platform/com/comconvert.h"

#include <QAtomicInt>

namespace {
QAtomicInt wideTextFlag;
constexpr int maxArguments = 25;

bool endsName(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char('=') || c == QLatin1Char('%');
}

qint32 textArgument(const comArg &argument, bool wide, automationValue *value)
{
    value->vt = automationValue::Text;
    if (wide) {
        if (argument.type() != comArg::Text)
            return automationResult::invalidArgument;
        value->value = argument.text;
        return automationResult::ok;
    }
    if (argument.type() != comArg::Ansi)
        return automationResult::invalidArgument;
    QString text;
    const qint32 result = comAnsiToBstr(argument.bytes, &text);
    value->value = text;
    return result;
}

qint32 dateArgument(qint32 result, double date, automationValue *value)
{
    value->vt = automationValue::Date;
    value->value = date;
    return result;
}

// One letter's argument as the value passed; invalidArgument when the letter
// is not in the table or the argument is not of a kind it takes.
qint32 convertArgument(char letter, comArgs *arguments, automationValue *value)
{
    if (letter == 'm') {
        value->vt = automationValue::Error;
        value->value = automationResult::paramNotFound;
        return automationResult::ok;
    }
    if (!QByteArray("BDOSTWbdefopstuv").contains(letter))
        return automationResult::invalidArgument;
    comArg argument;
    if (!arguments->take(&argument))
        return automationResult::invalidArgument;
    const comArg::kind kind = argument.type();
    switch (letter) {
    case 'B': case 'S':
        return textArgument(argument, true, value);
    case 's':
        return textArgument(argument, false, value);
    case 'T':
        return textArgument(argument, comWideText(), value);
    case 'D':
        if (kind != comArg::Double)
            return automationResult::invalidArgument;
        return dateArgument(automationResult::ok, argument.real, value);
    case 'e':
        if (kind != comArg::Double)
            return automationResult::invalidArgument;
        value->vt = automationValue::Double;
        value->value = argument.real;
        return automationResult::ok;
    case 'b':
        if (kind != comArg::Bool && kind != comArg::Int)
            return automationResult::invalidArgument;
        value->vt = automationValue::Bool;
        value->value = argument.integer != 0;
        return automationResult::ok;
    case 'd': case 'p':
        if (kind != comArg::Int && !(letter == 'p' && kind == comArg::Long))
            return automationResult::invalidArgument;
        value->vt = automationValue::Int32;
        value->value = int(argument.integer);
        return automationResult::ok;
    case 'u':
        if (kind != comArg::UInt)
            return automationResult::invalidArgument;
        value->vt = automationValue::UInt32;
        value->value = uint(argument.integer);
        return automationResult::ok;
    case 'o': case 'O':
        if (kind != comArg::Object)
            return automationResult::invalidArgument;
        *value = argument.value;
        value->vt = letter == 'o' ? automationValue::Object : automationValue::Unknown;
        return automationResult::ok;
    case 'v':
        if (kind != comArg::Variant)
            return automationResult::invalidArgument;
        *value = argument.value;
        return automationResult::ok;
    case 't': {
        if (kind != comArg::Long && kind != comArg::Int)
            return automationResult::invalidArgument;
        double date = 0;
        const qint32 result = comTimeToDate(time_t(argument.integer), &date);
        return dateArgument(result, date, value);
    }
    case 'W': {
        if (kind != comArg::SystemTime)
            return automationResult::invalidArgument;
        double date = 0;
        const qint32 result = comSystemTimeToDate(&argument.systemTime, &date);
        return dateArgument(result, date, value);
    }
    case 'f': {
        if (kind != comArg::FileTime)
            return automationResult::invalidArgument;
        double date = 0;
        const qint32 result = comFileTimeToDate(&argument.fileTime, &date);
        return dateArgument(result, date, value);
    }
    default:
        return automationResult::invalidArgument;
    }
}
}

void comSetWideText(bool wide)
{
    wideTextFlag.storeRelaxed(wide ? 1 : 0);
}

bool comWideText()
{
    return wideTextFlag.loadRelaxed() != 0;
}

qint32 comInvokeByName(int flags, automationValue *result, int count, const automationHandle &object,
                       const QString &name, const automationValue *argumentsLastFirst)
{
    if (name.isEmpty() || !object || count < 0 || (count > 0 && !argumentsLastFirst))
        return automationResult::invalidArgument;
    if (result)
        *result = automationValue();
    QVector<automationValue> arguments;
    arguments.reserve(count);
    for (int i = 0; i < count; ++i)
        arguments << argumentsLastFirst[i];
    return object->invoke(name, flags, arguments, result);
}

QString comMemberName(const QString &member)
{
    int end = 0;
    while (end < member.size() && !endsName(member.at(end)))
        ++end;
    return member.left(end);
}

qint32 comInvokeFormatted(int flags, int wantedType, automationValue *result, const automationHandle &object,
                          const QString &member, comArgs *arguments)
{
    if (!arguments)
        return automationResult::invalidArgument;
    const QString name = comMemberName(member);
    QVector<automationValue> lastFirst;
    for (int at = member.indexOf(QLatin1Char('%'), name.size()); at >= 0;
         at = member.indexOf(QLatin1Char('%'), at + 2)) {
        if (at + 1 >= member.size() || lastFirst.size() == maxArguments)
            return automationResult::invalidArgument;
        const QChar letter = member.at(at + 1);
        if (letter.unicode() > 0x7f)
            return automationResult::invalidArgument;
        automationValue value;
        const qint32 converted = convertArgument(char(letter.unicode()), arguments, &value);
        if (!automationResult::succeeded(converted))
            return converted;
        lastFirst.prepend(value);
    }
    const qint32 called = comInvokeByName(flags, result, lastFirst.size(), object, name, lastFirst.constData());
    if (!automationResult::succeeded(called) || !result || wantedType == automationValue::Empty
        || result->vt == wantedType)
        return called;
    const qint32 changed = comChangeType(result, wantedType);
    if (!automationResult::succeeded(changed)) {
        *result = automationValue();
        return changed;
    }
    return called;
}
