#include "platform/com/comdispatch.h"

#include "platform/com/comconvert.h"
#include "platform/com/cominvoke.h"

namespace {
constexpr int pathLimit = 512; // UTF-16 units with the terminating zero
constexpr int readFlags = comDispatch::method | comDispatch::propertyGet;

// The path up to its terminating zero; false when none lies within the limit.
bool boundedPath(const QString &path, QString *bounded)
{
    int end = path.indexOf(QChar(0));
    if (end < 0)
        end = path.size();
    if (end >= pathLimit)
        return false;
    *bounded = path.left(end);
    return true;
}

qint32 classIdOf(const QString &classText, QUuid *classId)
{
    if (classText.startsWith(QLatin1Char('{'))) {
        *classId = QUuid(classText);
        return classId->isNull() ? automationResult::badClassText : automationResult::ok;
    }
    return automation::current()->classIdOf(classText, classId);
}

qint32 queryInterface(const automationHandle &object, comInterface wanted, automationHandle *out)
{
    if (wanted == comInterface::EnumVariant || !object)
        return automationResult::noInterface;
    *out = object;
    return automationResult::ok;
}

// Where each result letter's value is written, and the type it asks for.
struct resultLetter
{
    char letter;
    int type;
    comOut::kind out;
};

bool findLetter(const QString &text, resultLetter *found)
{
    static const resultLetter letters[] = {
        {'B', automationValue::Text, comOut::Text},  {'S', automationValue::Text, comOut::Text},
        {'T', automationValue::Text, comOut::Text},  {'s', automationValue::Text, comOut::Ansi},
        {'d', automationValue::Int32, comOut::Int},  {'p', automationValue::Int32, comOut::Int},
        {'u', automationValue::UInt32, comOut::UInt}, {'e', automationValue::Double, comOut::Double},
        {'D', automationValue::Date, comOut::Double}, {'W', automationValue::Date, comOut::SystemTime},
        {'f', automationValue::Date, comOut::FileTime}, {'t', automationValue::Date, comOut::Time},
        {'b', automationValue::Bool, comOut::Int},   {'o', automationValue::Object, comOut::Object},
        {'O', automationValue::Unknown, comOut::Object}, {'v', automationValue::Empty, comOut::Variant},
    };
    const QString bare = text.startsWith(QLatin1Char('%')) ? text.mid(1) : text;
    if (bare.size() != 1)
        return false;
    for (const resultLetter &entry : letters) {
        if (bare.at(0) == QLatin1Char(entry.letter)) {
            *found = entry;
            if (entry.letter == 'T' && !comWideText())
                found->out = comOut::Ansi;
            return true;
        }
    }
    return false;
}

qint32 storeResult(const resultLetter &letter, automationValue &value, const comOut &out)
{
    switch (letter.letter) {
    case 'B': case 'S':
        *out.text = value.value.toString();
        return automationResult::ok;
    case 'T':
        if (out.type() == comOut::Text) {
            *out.text = value.value.toString();
            return automationResult::ok;
        }
        return comBstrToAnsi(value.value.toString(), out.bytes);
    case 's':
        return comBstrToAnsi(value.value.toString(), out.bytes);
    case 'd': case 'p':
        *out.integer = value.value.toInt();
        return automationResult::ok;
    case 'u':
        *out.uinteger = value.value.toUInt();
        return automationResult::ok;
    case 'e': case 'D':
        *out.real = value.value.toDouble();
        return automationResult::ok;
    case 'W':
        return comDateToSystemTime(value.value.toDouble(), out.systemTime);
    case 'f':
        return comDateToFileTime(value.value.toDouble(), out.fileTime);
    case 't':
        return comDateToTime(value.value.toDouble(), out.time);
    case 'b':
        *out.integer = value.value.toBool() ? -1 : 0;
        return automationResult::ok;
    case 'o': case 'O':
        if (!value.object)
            return automationResult::noInterface;
        *out.object = value.object;
        return automationResult::ok;
    default: // v
        *out.variant = value;
        return automationResult::ok;
    }
}
}

qint32 comInitialize(int initCom, int wideText)
{
    comSetWideText(wideText != 0);
    if (!initCom)
        return automationResult::ok;
    return automation::current()->initialize() ? automationResult::ok : automationResult::failed;
}

void comUninitialize(int uninitCom)
{
    if (uninitCom)
        automation::current()->uninitialize();
}

qint32 comCreateObject(const QString &classText, const QString &machine, automationHandle *object)
{
    const int context = machine.isNull() ? comContext::localServer | comContext::inprocServer
                                         : comContext::remoteServer;
    return comCreateInstance(classText, comInterface::Dispatch, context, machine, object);
}

qint32 comCreateInstance(const QString &classText, comInterface wanted, int context, const QString &machine,
                         automationHandle *object)
{
    if (!object || classText.isEmpty())
        return automationResult::invalidArgument;
    QUuid classId;
    qint32 result = classIdOf(classText, &classId);
    if (!automationResult::succeeded(result))
        return result;
    automationHandle made;
    result = automation::current()->createInstance(classId, (context & comContext::remoteServer) ? machine : QString(),
                                                   &made);
    if (!automationResult::succeeded(result))
        return result;
    return queryInterface(made, wanted, object);
}

qint32 comGetObject(const QString &fileName, const QString &progId, automationHandle *object)
{
    return comGetObjectEx(fileName, progId, comInterface::Dispatch,
                          comContext::localServer | comContext::inprocServer, nullptr, object);
}

qint32 comGetObjectEx(const QString &fileName, const QString &progId, comInterface wanted, int context,
                      const void *reserved, automationHandle *object)
{
    if (reserved || !object || (fileName.isNull() && progId.isNull()))
        return automationResult::invalidArgument;
    automationHandle found;
    qint32 result = automationResult::ok;
    if (progId.isNull()) {
        result = automation::current()->objectOfFile(fileName, &found);
    } else if (!fileName.isNull()) {
        result = comCreateInstance(progId, comInterface::PersistFile, context, QString(), &found);
        if (automationResult::succeeded(result))
            result = found->loadFile(fileName);
    } else {
        QUuid classId;
        result = classIdOf(progId, &classId);
        if (automationResult::succeeded(result))
            result = automation::current()->activeObject(classId, &found);
    }
    if (!automationResult::succeeded(result))
        return result;
    return queryInterface(found, wanted, object);
}

qint32 comInvokeV(int flags, int wantedType, automationValue *result, const automationHandle &object,
                  const QString &path, comArgs *arguments)
{
    QString bounded;
    if (!object || path.isNull() || !arguments || !boundedPath(path, &bounded))
        return automationResult::invalidArgument;
    if (bounded.startsWith(QLatin1Char('.')))
        bounded.remove(0, 1);
    const QStringList segments = bounded.split(QLatin1Char('.'));
    // Each object on the way is held only until the next one is had.
    automationHandle current = object;
    for (int i = 0; i + 1 < segments.size(); ++i) {
        automationValue step;
        const qint32 stepResult = comInvokeFormatted(readFlags, automationValue::Object, &step, current,
                                                     segments.at(i), arguments);
        if (!automationResult::succeeded(stepResult))
            return stepResult;
        if (!step.object)
            return automationResult::noInterface;
        current = step.object;
    }
    return comInvokeFormatted(flags, wantedType, result, current, segments.last(), arguments);
}

qint32 comInvoke(int flags, int wantedType, automationValue *result, const automationHandle &object,
                 const QString &path, comArgs arguments)
{
    return comInvokeV(flags, wantedType, result, object, path, &arguments);
}

qint32 comCallMethodV(const automationHandle &object, const QString &path, comArgs *arguments)
{
    return comInvokeV(comDispatch::method, automationValue::Empty, nullptr, object, path, arguments);
}

qint32 comCallMethod(const automationHandle &object, const QString &path, comArgs arguments)
{
    return comCallMethodV(object, path, &arguments);
}

qint32 comGetValueV(const QString &letter, comOut result, const automationHandle &object, const QString &path,
                    comArgs *arguments)
{
    resultLetter wanted;
    if (letter.isNull() || !findLetter(letter, &wanted) || result.type() != wanted.out)
        return automationResult::invalidArgument;
    automationValue value;
    const qint32 called = comInvokeV(readFlags, wanted.type, &value, object, path, arguments);
    if (!automationResult::succeeded(called))
        return called;
    return storeResult(wanted, value, result);
}

qint32 comGetValue(const QString &letter, comOut result, const automationHandle &object, const QString &path,
                   comArgs arguments)
{
    return comGetValueV(letter, result, object, path, &arguments);
}

qint32 comPutValueV(const automationHandle &object, const QString &path, comArgs *arguments)
{
    return comInvokeV(comDispatch::propertyPut, automationValue::Empty, nullptr, object, path, arguments);
}

qint32 comPutValue(const automationHandle &object, const QString &path, comArgs arguments)
{
    return comPutValueV(object, path, &arguments);
}

qint32 comPutRefV(const automationHandle &object, const QString &path, comArgs *arguments)
{
    return comInvokeV(comDispatch::propertyPutRef, automationValue::Empty, nullptr, object, path, arguments);
}

qint32 comPutRef(const automationHandle &object, const QString &path, comArgs arguments)
{
    return comPutRefV(object, path, &arguments);
}

qint32 comEnumBeginV(automationEnumeratorHandle *enumerator, const automationHandle &object, const QString &path,
                     comArgs *arguments)
{
    if (!enumerator || !object)
        return automationResult::invalidArgument;
    automationHandle collection = object;
    if (!path.isNull()) {
        const qint32 read = comGetValueV(QStringLiteral("o"), &collection, object, path, arguments);
        if (!automationResult::succeeded(read))
            return read;
    }
    automationEnumeratorHandle items = collection->enumerate();
    if (!items)
        return automationResult::memberNotFound;
    *enumerator = items;
    return automationResult::ok;
}

qint32 comEnumBegin(automationEnumeratorHandle *enumerator, const automationHandle &object, const QString &path,
                    comArgs arguments)
{
    return comEnumBeginV(enumerator, object, path, &arguments);
}

qint32 comEnumNextObject(const automationEnumeratorHandle &enumerator, automationHandle *object)
{
    if (!enumerator || !object)
        return automationResult::invalidArgument;
    automationValue item;
    if (!enumerator->next(&item))
        return automationResult::falseResult;
    if (item.vt != automationValue::Object) {
        const qint32 changed = comChangeType(&item, automationValue::Object);
        if (!automationResult::succeeded(changed))
            return changed;
    }
    *object = item.object;
    return automationResult::ok;
}

qint32 comEnumNextVariant(const automationEnumeratorHandle &enumerator, automationValue *value)
{
    if (!enumerator || !value)
        return automationResult::invalidArgument;
    automationValue item;
    if (!enumerator->next(&item))
        return automationResult::falseResult;
    *value = item;
    return automationResult::ok;
}
