#pragma once

#include "platform/automation.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <ctime>
#include <initializer_list>

// The value types of the late-bound dispatch library. Texts handed to an
// automation object (BSTRs) are UTF-16 QStrings, a null QString being a null
// BSTR; "ANSI" texts are QByteArrays in the locale's 8-bit encoding.

// A broken-down time as the Windows runtime keeps it (dayOfWeek 0 = Sunday).
struct comSystemTime
{
    quint16 year = 0, month = 0, dayOfWeek = 0, day = 0;
    quint16 hour = 0, minute = 0, second = 0, milliseconds = 0;
};

// Units of 100 ns since 1601-01-01 00:00.
struct comFileTime
{
    quint64 value = 0;
};

// The interfaces an object can be asked for.
enum class comInterface { Unknown, Dispatch, PersistFile, EnumVariant };

// Where an object may be made (class contexts).
namespace comContext {
constexpr int inprocServer = 0x1;
constexpr int localServer = 0x4;
constexpr int remoteServer = 0x10;
}

// The dispatch flags of an invoke.
namespace comDispatch {
constexpr int method = automationObject::invokeMethod;
constexpr int propertyGet = automationObject::invokeGet;
constexpr int propertyPut = automationObject::invokePut;
constexpr int propertyPutRef = automationObject::invokePutRef;
}

// One argument of a member text's "%" letters; each letter takes only the
// kinds its table allows, so a wrongly typed argument is refused before any
// call. A string literal is a wide text.
class comArg
{
public:
    enum kind { None, Int, UInt, Long, Double, Bool, Text, Ansi, Object, Variant, SystemTime, FileTime };

    comArg() = default;
    comArg(int v) : k(Int), integer(v) {}
    comArg(unsigned v) : k(UInt), integer(v) {}
    comArg(long v) : k(Long), integer(v) {}
    comArg(long long v) : k(Long), integer(v) {}
    comArg(double v) : k(Double), real(v) {}
    comArg(bool v) : k(Bool), integer(v ? 1 : 0) {}
    comArg(const QString &v) : k(Text), text(v) {}
    comArg(const char *v) : k(Text), text(QString::fromUtf8(v)) {}
    comArg(const QByteArray &v) : k(Ansi), bytes(v) {}
    comArg(const automationHandle &v) : k(Object), value(automationValue::of(v)) {}
    comArg(const automationValue &v) : k(Variant), value(v) {}
    comArg(const comSystemTime &v) : k(SystemTime), systemTime(v) {}
    comArg(const comFileTime &v) : k(FileTime), fileTime(v) {}

    kind type() const { return k; }

    kind k = None;
    qint64 integer = 0;
    double real = 0;
    QString text;
    QByteArray bytes;
    automationValue value;
    comSystemTime systemTime;
    comFileTime fileTime;
};

// The one argument list of a member path: every letter of every segment
// takes the next argument, as a C argument list is read.
class comArgs
{
public:
    comArgs() = default;
    comArgs(std::initializer_list<comArg> items) : items(items) {}
    comArgs(const QVector<comArg> &items) : items(items) {}

    // The next argument; false when none is left.
    bool take(comArg *argument)
    {
        if (next >= items.size())
            return false;
        *argument = items.at(next++);
        return true;
    }
    int taken() const { return next; }

private:
    QVector<comArg> items;
    int next = 0;
};

// Where comGetValue writes its result; the result letter says which kind it
// must be.
class comOut
{
public:
    enum kind { None, Text, Ansi, Int, UInt, Double, SystemTime, FileTime, Time, Object, Variant };

    comOut() = default;
    comOut(QString *p) : k(p ? Text : None), text(p) {}
    comOut(QByteArray *p) : k(p ? Ansi : None), bytes(p) {}
    comOut(int *p) : k(p ? Int : None), integer(p) {}
    comOut(unsigned *p) : k(p ? UInt : None), uinteger(p) {}
    comOut(double *p) : k(p ? Double : None), real(p) {}
    comOut(comSystemTime *p) : k(p ? SystemTime : None), systemTime(p) {}
    comOut(comFileTime *p) : k(p ? FileTime : None), fileTime(p) {}
    comOut(time_t *p) : k(p ? Time : None), time(p) {}
    comOut(automationHandle *p) : k(p ? Object : None), object(p) {}
    comOut(automationValue *p) : k(p ? Variant : None), variant(p) {}

    kind type() const { return k; }

    kind k = None;
    QString *text = nullptr;
    QByteArray *bytes = nullptr;
    int *integer = nullptr;
    unsigned *uinteger = nullptr;
    double *real = nullptr;
    comSystemTime *systemTime = nullptr;
    comFileTime *fileTime = nullptr;
    time_t *time = nullptr;
    automationHandle *object = nullptr;
    automationValue *variant = nullptr;
};
