#pragma once

#include "platform/platformservice.h"

#include <QSharedPointer>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class automationObject;
class automationEnumerator;
// An automation object is released when its last handle goes.
using automationHandle = QSharedPointer<automationObject>;
using automationEnumeratorHandle = QSharedPointer<automationEnumerator>;
// An object passed as an argument travels in a QVariant.
Q_DECLARE_METATYPE(automationHandle)

// The result codes of an invoke, as the automation runtime gives them.
namespace automationResult {
constexpr qint32 ok = 0;
constexpr qint32 notImplemented = qint32(0x80004001u);
constexpr qint32 failed = qint32(0x80004005u);
constexpr qint32 memberNotFound = qint32(0x80020003u);
constexpr qint32 typeMismatch = qint32(0x80020005u);
constexpr qint32 unknownName = qint32(0x80020006u);
constexpr qint32 exception = qint32(0x80020009u);
constexpr qint32 badParamCount = qint32(0x8002000Eu);
constexpr qint32 falseResult = 1; // S_FALSE: done, but nothing more (an enumeration's end)
constexpr qint32 noInterface = qint32(0x80004002u);
constexpr qint32 invalidArgument = qint32(0x80070057u);
constexpr qint32 outOfMemory = qint32(0x8007000Eu);
constexpr qint32 invalidHandle = qint32(0x80070006u);
constexpr qint32 paramNotFound = qint32(0x80020004u);
constexpr qint32 overflow = qint32(0x8002000Au);
constexpr qint32 classNotRegistered = qint32(0x80040154u); // REGDB_E_CLASSNOTREG
constexpr qint32 badClassText = qint32(0x800401F3u);       // CO_E_CLASSSTRING
constexpr qint32 unavailable = qint32(0x800401E3u);        // MK_E_UNAVAILABLE: no running object
constexpr qint32 badMoniker = qint32(0x800401E4u);         // MK_E_SYNTAX: a name that names nothing
constexpr qint32 disconnected = qint32(0x80010108u);       // RPC_E_DISCONNECTED: the server went away
constexpr qint32 timedOut = qint32(0x800705B4u);           // HRESULT_FROM_WIN32(ERROR_TIMEOUT)
constexpr qint32 noUnicodeTranslation = qint32(0x80070459u); // HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION)
inline bool succeeded(qint32 result) { return result >= 0; }
}

// A typed value of an invoke, its type told as the automation runtime's
// variant types are.
struct automationValue
{
    enum type {
        Empty = 0, Null = 1, Int16 = 2, Int32 = 3, Double = 5, Currency = 6, Date = 7, Text = 8,
        Object = 9, Error = 10, Bool = 11, Variant = 12, Unknown = 13, Byte = 17, UInt32 = 19, Array = 0x2000
    };

    int vt = Empty;
    QVariant value;          // the value; an Array holds a QVariantList of values
    automationHandle object; // an Object's object

    static automationValue of(const QVariant &value)
    {
        automationValue typed;
        if (value.userType() == qMetaTypeId<automationHandle>())
            return of(value.value<automationHandle>());
        typed.value = value;
        switch (value.userType()) {
        case QMetaType::UnknownType: typed.vt = Empty; break;
        case QMetaType::Bool: typed.vt = Bool; break;
        case QMetaType::Int: case QMetaType::UInt: typed.vt = Int32; break;
        case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: typed.vt = Double; break;
        case QMetaType::QDate: case QMetaType::QDateTime: typed.vt = Date; break;
        case QMetaType::QVariantList: case QMetaType::QStringList: typed.vt = Array | Variant; break;
        default: typed.vt = Text; typed.value = value.toString(); break;
        }
        return typed;
    }
    static automationValue of(const automationHandle &object)
    {
        automationValue typed;
        typed.vt = Object;
        typed.object = object;
        return typed;
    }
    // Arguments in their order as a dispatch call takes them: last first.
    static QVector<automationValue> lastFirst(const QVariantList &arguments)
    {
        QVector<automationValue> typed;
        typed.reserve(arguments.size());
        for (int i = arguments.size() - 1; i >= 0; --i)
            typed << of(arguments.at(i));
        return typed;
    }
};

// The items of a collection, walked as the runtime's enumerators walk them.
class automationEnumerator
{
public:
    virtual ~automationEnumerator() = default;
    // The next item; false after the last.
    virtual bool next(automationValue *item) = 0;
    virtual void reset() = 0;
};

// The items of a collection that are all at hand.
class automationItems : public automationEnumerator
{
public:
    explicit automationItems(const QVector<automationValue> &items) : items(items) {}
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

// One object of an automation server, reached by dynamic calls.
class automationObject
{
public:
    // What an invoke does with the member, as a dispatch call's flags say.
    enum invokeKind { invokeMethod = 1, invokeGet = 2, invokePut = 4, invokePutRef = 8 };

    virtual ~automationObject() = default;

    // Calls a method by name ("terminate()") with typed arguments.
    virtual bool callMethod(const QString &method, const QVariantList &arguments = {}) = 0;
    // Reads a value by a member expression such as "Count".
    virtual QVariant getValue(const QString &member, const QVariantList &arguments = {}) = 0;
    // Reads an object by a member expression such as "createInstance(%S)";
    // null when the member gives no object.
    virtual automationHandle getObject(const QString &member, const QVariantList &arguments = {}) = 0;

    // Invokes a member by its name (no argument text) in the way `kinds`
    // allows (invokeKind flags), with the arguments last first, as a dispatch
    // call takes them; the result, when asked for, in `result`. Returns the
    // runtime's result code (automationResult).
    virtual qint32 invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                          automationValue *result)
    {
        Q_UNUSED(member) Q_UNUSED(kinds) Q_UNUSED(argumentsLastFirst) Q_UNUSED(result)
        return automationResult::notImplemented;
    }
    // Writes a property; false when the object refuses it.
    virtual bool putProperty(const QString &name, const QVariant &value)
    {
        return automationResult::succeeded(invoke(name, invokePut, {automationValue::of(value)}, nullptr));
    }
    // The items of a collection object; null when it is none.
    virtual automationEnumeratorHandle enumerate() { return automationEnumeratorHandle(); }
    // Loads a file into the object, as a persistent file object does;
    // noInterface for an object that loads no files.
    virtual qint32 loadFile(const QString &fileName)
    {
        Q_UNUSED(fileName)
        return automationResult::noInterface;
    }
};

// The automation runtime: per-thread set-up and object creation by ProgID.
class automation : public platformService<automation>
{
public:
    virtual ~automation() = default;

    // Prepares the calling thread (single-threaded apartment); false on failure.
    virtual bool initialize() = 0;
    // Undoes a successful initialize() of the calling thread.
    virtual void uninitialize() = 0;
    // Creates an object by its ProgID; null when the class is not registered.
    virtual automationHandle createObject(const QString &progId) = 0;

    // The class id of a ProgID; badClassText when none is registered.
    virtual qint32 classIdOf(const QString &progId, QUuid *classId)
    {
        Q_UNUSED(progId) Q_UNUSED(classId)
        return automationResult::badClassText;
    }
    // Makes an object of a class, on `machine` when one is named.
    virtual qint32 createInstance(const QUuid &classId, const QString &machine, automationHandle *object)
    {
        Q_UNUSED(classId) Q_UNUSED(machine) Q_UNUSED(object)
        return automationResult::classNotRegistered;
    }
    // The running object of a class.
    virtual qint32 activeObject(const QUuid &classId, automationHandle *object)
    {
        Q_UNUSED(classId) Q_UNUSED(object)
        return automationResult::unavailable;
    }
    // The object a file name (a moniker's display name) stands for.
    virtual qint32 objectOfFile(const QString &fileName, automationHandle *object)
    {
        Q_UNUSED(fileName) Q_UNUSED(object)
        return automationResult::badMoniker;
    }

    static automation *system();
};
