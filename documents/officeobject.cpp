#include "documents/officeobject.h"

namespace {
QVector<automationValue> lastFirst(const QVariantList &arguments)
{
    QVector<automationValue> typed;
    typed.reserve(arguments.size());
    for (int i = arguments.size() - 1; i >= 0; --i)
        typed << automationValue::of(arguments.at(i));
    return typed;
}

QVariant plain(const automationValue &value)
{
    if (value.vt == automationValue::Object)
        return QVariant();
    return value.value;
}
}

officeObject officeObject::create(const QString &progId)
{
    automation *runtime = automation::current();
    return officeObject(runtime ? runtime->createObject(progId) : automationHandle());
}

QString officeObject::memberName(const QString &text)
{
    int end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('(') && !text.at(end).isSpace())
        ++end;
    return text.left(end);
}

qint32 officeObject::call(const QString &text, const QVariantList &arguments, automationValue *value) const
{
    if (!object) {
        result = automationResult::failed;
        return result;
    }
    const QString name = memberName(text);
    const bool called = text.contains(QLatin1Char('('));
    int kinds;
    if (called)
        kinds = automationObject::invokeMethod | automationObject::invokeGet;
    else
        kinds = arguments.isEmpty() ? automationObject::invokeGet : automationObject::invokePut;
    result = object->invoke(name, kinds, lastFirst(arguments), value);
    const bool missing = result == automationResult::memberNotFound || result == automationResult::unknownName;
    if (missing && called && arguments.size() == 1 && name.size() > 3 && name.startsWith(QLatin1String("Set")))
        result = object->invoke(name.mid(3), automationObject::invokePut, lastFirst(arguments), nullptr);
    return result;
}

officeObject officeObject::querySubObject(const QString &member, const QVariantList &arguments) const
{
    automationValue value;
    if (!automationResult::succeeded(call(member, arguments, &value)) || value.vt != automationValue::Object)
        return officeObject();
    return officeObject(value.object);
}

QVariant officeObject::dynamicCall(const QString &member, const QVariantList &arguments) const
{
    automationValue value;
    if (!automationResult::succeeded(call(member, arguments, &value)))
        return QVariant();
    return plain(value);
}

QVariant officeObject::property(const QString &name) const
{
    return dynamicCall(memberName(name));
}

bool officeObject::setProperty(const QString &name, const QVariant &value) const
{
    return automationResult::succeeded(call(memberName(name), {value}, nullptr));
}
