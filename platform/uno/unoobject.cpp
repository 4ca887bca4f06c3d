/*
 * Passes the calls on one office object to the client that owns the connection, adding the
 * generation and handle that name the object there. The convenience methods go through call, which
 * puts names and arguments into the form that invoke takes. Failures of the client come back as a
 * result code, false, an empty value or a null handle.
 */
#include "platform/uno/unoobject.h"

#include "platform/com/cominvoke.h"
#include "platform/uno/unoclient.h"

unoObject::unoObject(const QSharedPointer<unoClient> &client, quint64 generation, qint64 handle)
    : owner(client), helper(generation), id(handle)
{
}

unoObject::~unoObject()
{
    // Takes the client's lock, so an object must not be destroyed by a thread that holds it.
    owner->release(helper, id);
}

qint32 unoObject::invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                         automationValue *result)
{
    return owner->invoke(helper, id, member, kinds, argumentsLastFirst, result);
}

qint32 unoObject::call(const QString &member, int kinds, const QVariantList &arguments, automationValue *result)
{
    // The client expects the last argument first and turns the order back when it sends them.
    return invoke(comMemberName(member), kinds, automationValue::lastFirst(arguments), result);
}

bool unoObject::callMethod(const QString &method, const QVariantList &arguments)
{
    return automationResult::succeeded(call(method, invokeMethod, arguments, nullptr));
}

QVariant unoObject::getValue(const QString &member, const QVariantList &arguments)
{
    automationValue value;
    // The code is not looked at: after a failed call `value` is still as constructed, and that is
    // what the caller gets.
    call(member, invokeMethod | invokeGet, arguments, &value);
    return value.vt == automationValue::Object ? QVariant::fromValue(value.object) : value.value;
}

automationHandle unoObject::getObject(const QString &member, const QVariantList &arguments)
{
    automationValue value;
    if (!automationResult::succeeded(call(member, invokeMethod | invokeGet, arguments, &value)))
        return automationHandle();
    return value.object;
}

automationEnumeratorHandle unoObject::enumerate()
{
    QVector<automationValue> items;
    if (!automationResult::succeeded(owner->enumerate(helper, id, &items)))
        return automationEnumeratorHandle();
    // All items were fetched in one exchange, so the enumerator walks a fixed list.
    return automationEnumeratorHandle(new automationItems(items));
}
