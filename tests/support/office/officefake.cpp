/*
 * Gives the office models one shared way to be called. callMethod, getValue and getObject all end
 * in invoke, which journals the call, applies the failures planned in the hooks and only then
 * hands it to the model's answer. Arguments travel last first and are turned back there, so answer
 * reads them in written order. An officeProgram offers its application through a factory that
 * stays registered as long as the program object lives.
 */
#include "tests/support/office/officefake.h"

#include "tests/support/fakeplatform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {
int livingFakes = 0;
}

// With addFailures at 2, two calls return true and the third returns false; the count stops at 0.
bool officeHooks::failAdd()
{
    if (addFailures <= 0)
        return false;
    --addFailures;
    return true;
}

void officeHooks::pasted()
{
    ++pastes;
    if (onPaste)
        onPaste();
    // Equality makes this happen once: with intrudeAfterPaste at 2, only the second paste is
    // followed by the foreign text. It comes after onPaste, so the callback still runs before the
    // clipboard is overwritten.
    if (intrudeAfterPaste > 0 && pastes == intrudeAfterPaste)
        QGuiApplication::clipboard()->setText(intruderText);
}

officeFake::officeFake(const QString &n, officeHooks *h) : name(n), hooks(h)
{
    ++livingFakes;
}

officeFake::~officeFake()
{
    --livingFakes;
}

int officeFake::living()
{
    return livingFakes;
}

qint32 officeFake::invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                          automationValue *result)
{
    QVariantList arguments;
    QStringList texts;
    for (int i = argumentsLastFirst.size() - 1; i >= 0; --i) {
        const automationValue &value = argumentsLastFirst.at(i);
        arguments << (value.vt == automationValue::Object ? QVariant::fromValue(value.object) : value.value);
        texts << (value.vt == automationValue::Object ? QStringLiteral("<object>") : value.value.toString());
    }
    // Recorded before the hooks are consulted, so calls made to fail are in the journal too.
    // Trimming drops the blank left by a call without arguments.
    if (hooks && hooks->journal)
        hooks->journal->record(QStringLiteral("%1.%2 %3").arg(name, member, texts.join(QLatin1Char(','))).trimmed());
    // Checked before nullMembers: a member listed in both fails.
    if (hooks && hooks->failingMembers.contains(member))
        return hooks->failingMembers.value(member);
    if (hooks && hooks->nullMembers.contains(member)) {
        if (result)
            *result = automationValue::of(automationHandle());
        return automationResult::ok;
    }
    // callMethod passes no result, so a spare one stands in and answer can write without checking
    // for null.
    automationValue ignored;
    return answer(member, kinds, arguments, result ? result : &ignored);
}

bool officeFake::callMethod(const QString &method, const QVariantList &arguments)
{
    const QVector<automationValue> typed = automationValue::lastFirst(arguments);
    // Only the name before the parenthesis counts: "Add(%S)" is invoked as "Add".
    return automationResult::succeeded(invoke(method.section(QLatin1Char('('), 0, 0), invokeMethod, typed, nullptr));
}

QVariant officeFake::getValue(const QString &member, const QVariantList &arguments)
{
    const QVector<automationValue> typed = automationValue::lastFirst(arguments);
    automationValue value;
    invoke(member.section(QLatin1Char('('), 0, 0), invokeGet, typed, &value);
    return value.value;
}

automationHandle officeFake::getObject(const QString &member, const QVariantList &arguments)
{
    const QVector<automationValue> typed = automationValue::lastFirst(arguments);
    automationValue value;
    // Both kinds are offered, since the caller does not say whether the object comes from a method
    // or a property.
    invoke(member.section(QLatin1Char('('), 0, 0), invokeMethod | invokeGet, typed, &value);
    return value.object;
}

qint32 officeFake::give(automationValue *result, const QVariant &value)
{
    *result = automationValue::of(value);
    return automationResult::ok;
}

qint32 officeFake::give(automationValue *result, officeFake *object)
{
    *result = automationValue::of(automationHandle(object));
    return automationResult::ok;
}

officeProgram::officeProgram(fakeAutomation &a, const QString &id, std::function<officeFake *()> application)
    : automation(a), progId(id)
{
    hooks.journal = &automation;
    automation.factories.insert(progId, [this, application]() -> automationHandle {
        if (!available)
            return automationHandle();
        // A new start clears the mark an earlier application left by quitting.
        quit = false;
        return automationHandle(application());
    });
}

officeProgram::~officeProgram()
{
    // The factory holds a pointer to this object, so it must not outlive it.
    automation.factories.remove(progId);
}

bool cellAddress(const QString &text, int *row, int *column)
{
    static const QRegularExpression address(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d+)$"));
    const QRegularExpressionMatch match = address.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    // Column letters count in base 26 without a zero: "Z" is 26 and "AB" is 1 * 26 + 2 = 28. Text
    // that does not match leaves row and column untouched.
    int col = 0;
    for (const QChar c : match.captured(1).toUpper())
        col = col * 26 + (c.unicode() - 'A' + 1);
    *column = col;
    *row = match.captured(2).toInt();
    return true;
}
