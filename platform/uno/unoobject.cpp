#include "platform/uno/unoobject.h"

#include "platform/com/cominvoke.h"
#include "platform/uno/unoclient.h"

namespace {
// The items of an office collection, fetched at once.
class unoItems : public automationEnumerator
{
public:
    explicit unoItems(const QVector<automationValue> &items) : items(items) {}

    bool next(automationValue *item) override
    {
        if (at >= items.size())
            return false;
        *item = items.at(at++);
        return true;
    }
    void reset() override { at = 0; }

private:
    QVector<automationValue> items;
    int at = 0;
};
}

unoObject::unoObject(const QSharedPointer<unoClient> &client, quint64 generation, qint64 handle)
    : owner(client), helper(generation), id(handle)
{
}

unoObject::~unoObject()
{
    owner->release(helper, id);
}

qint32 unoObject::invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                         automationValue *result)
{
    return owner->invoke(helper, id, member, kinds, argumentsLastFirst, result);
}

qint32 unoObject::call(const QString &member, int kinds, const QVariantList &arguments, automationValue *result)
{
    QVector<automationValue> lastFirst;
    for (int i = arguments.size() - 1; i >= 0; --i)
        lastFirst << automationValue::of(arguments.at(i));
    return invoke(comMemberName(member), kinds, lastFirst, result);
}

bool unoObject::callMethod(const QString &method, const QVariantList &arguments)
{
    return automationResult::succeeded(call(method, invokeMethod, arguments, nullptr));
}

QVariant unoObject::getValue(const QString &member, const QVariantList &arguments)
{
    automationValue value;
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
    return automationEnumeratorHandle(new unoItems(items));
}
