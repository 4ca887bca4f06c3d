/*
 * Plays back replies stored by member name and logs what was asked. A test fills the table through
 * `answer` and `fail`; callMethod, getValue and getObject then all end in `invoke`, which writes
 * the journal line, keeps the arguments and looks the member up. The journal belongs to the test,
 * may be null, and must otherwise outlive the object.
 */
#include "tests/support/fakedispatch.h"

namespace {
int livingDispatches = 0;
}

fakeDispatch::fakeDispatch(const QString &n, QStringList *j) : name(n), journal(j)
{
    ++livingDispatches;
}

fakeDispatch::~fakeDispatch()
{
    --livingDispatches;
}

int fakeDispatch::living()
{
    return livingDispatches;
}

// Scripting the same member again replaces its reply. A reply isn't used up, so each later call
// gets it again.
void fakeDispatch::answer(const QString &member, const automationValue &value, qint32 result)
{
    replies.insert(member, {result, value});
}

void fakeDispatch::answer(const QString &member, const QSharedPointer<fakeDispatch> &object)
{
    answer(member, automationValue::of(automationHandle(object)));
}

void fakeDispatch::fail(const QString &member, qint32 result)
{
    answer(member, automationValue(), result);
}

// Objects print their name, arrays their items in brackets, each item with its own type in front.
// Object and Unknown are matched as whole types but Array as a flag, so an array with a further
// element type still reaches the second branch.
QString fakeDispatch::describe(const automationValue &value)
{
    if (value.vt == automationValue::Object || value.vt == automationValue::Unknown) {
        // The cast gives null for an empty handle and for an object of another class; both print
        // "null".
        const auto *object = dynamic_cast<const fakeDispatch *>(value.object.data());
        return QStringLiteral("%1:%2").arg(value.vt).arg(object ? object->name : QStringLiteral("null"));
    }
    if (value.vt & automationValue::Array) {
        QStringList parts;
        for (const QVariant &item : value.value.toList())
            parts << describe(automationValue::of(item));
        return QStringLiteral("%1:[%2]").arg(value.vt).arg(parts.join(QLatin1Char(',')));
    }
    QString text = value.value.toString();
    // Keeps a null string apart from an empty one, which leaves nothing after the colon.
    if (value.value.userType() == QMetaType::QString && value.value.toString().isNull())
        text = QStringLiteral("<null>");
    return QStringLiteral("%1:%2").arg(value.vt).arg(text);
}

qint32 fakeDispatch::invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                            automationValue *result)
{
    QStringList texts;
    for (const automationValue &argument : argumentsLastFirst)
        texts << describe(argument);
    // Written before the lookup, so calls to unscripted members are recorded too. Trimming drops
    // the blank left by an empty argument list: "app.Quit 1 " becomes "app.Quit 1".
    if (journal)
        *journal << QStringLiteral("%1.%2 %3 %4").arg(name, member).arg(kinds).arg(texts.join(QLatin1Char(' '))).trimmed();
    lastArguments = argumentsLastFirst;
    const auto found = replies.constFind(member);
    if (found == replies.constEnd())
        return automationResult::unknownName;
    if (result)
        *result = found->value;
    return found->result;
}

// The name is cut at the first bracket, so "Open(int)" looks up the reply for "Open".
bool fakeDispatch::callMethod(const QString &method, const QVariantList &arguments)
{
    return automationResult::succeeded(
        invoke(method.section(QLatin1Char('('), 0, 0), invokeMethod, automationValue::lastFirst(arguments), nullptr));
}

QVariant fakeDispatch::getValue(const QString &member, const QVariantList &arguments)
{
    return read(member, arguments).value;
}

automationHandle fakeDispatch::getObject(const QString &member, const QVariantList &arguments)
{
    return read(member, arguments).object;
}

// An unscripted member leaves `value` as it was built, so the caller gets a default value and no
// error code.
automationValue fakeDispatch::read(const QString &member, const QVariantList &arguments)
{
    automationValue value;
    invoke(member.section(QLatin1Char('('), 0, 0), invokeMethod | invokeGet, automationValue::lastFirst(arguments),
           &value);
    return value;
}

automationEnumeratorHandle fakeDispatch::enumerate()
{
    if (journal)
        *journal << QStringLiteral("%1 enumerate").arg(name);
    if (!collection)
        return automationEnumeratorHandle();
    return automationEnumeratorHandle(new automationItems(items));
}

// A refused load returns before the journal is written and leaves no line there.
qint32 fakeDispatch::loadFile(const QString &fileName)
{
    if (!persistent)
        return automationResult::noInterface;
    if (journal)
        *journal << QStringLiteral("%1 load %2").arg(name, fileName);
    return automationResult::ok;
}
