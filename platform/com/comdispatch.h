#pragma once

#include "platform/com/comtypes.h"

// The late-bound dispatch library: automation objects called by member text,
// in the manner of a printf format. A member path is one or more segments
// joined by "." (one leading "." is ignored; at most 511 UTF-16 units); each
// segment names a member and takes one argument per "%" letter from the one
// argument list, segment after segment:
//
//   comGetValue("o", &cell, sheet, "getCellByPosition(%d, %d)", {0, 1});
//   comPutValue(property, "Name = %S", {QStringLiteral("Hidden")});
//   comCallMethod(document, ".Text.setString(%S)", {QStringLiteral("Hallo")});
//
// Argument letters: B S (QString), s (QByteArray, ANSI), T (QString when the
// wide-text flag is set, else QByteArray), b (bool or int), d (int), p (int or
// long), u (unsigned), e D (double), o O (automationHandle), v
// (automationValue, passed as it is), t (time_t), W (comSystemTime),
// f (comFileTime), m (nothing: an omitted argument). Every function returns
// an automationResult code; objects handed out are the caller's. The "V"
// twins take the argument list by pointer, so that a caller can read one list
// across several calls.

// Stores the wide-text flag; prepares the thread when initCom is set.
qint32 comInitialize(int initCom, int wideText);
void comUninitialize(int uninitCom);

// An object by ProgID, or by CLSID text when the text starts with "{".
qint32 comCreateObject(const QString &classText, const QString &machine, automationHandle *object);
qint32 comCreateInstance(const QString &classText, comInterface wanted, int context, const QString &machine,
                         automationHandle *object);
// A file's object, a file loaded into a new object of a class, or the running
// object of a class; `reserved` must be null.
qint32 comGetObject(const QString &fileName, const QString &progId, automationHandle *object);
qint32 comGetObjectEx(const QString &fileName, const QString &progId, comInterface wanted, int context,
                      const void *reserved, automationHandle *object);

qint32 comCallMethod(const automationHandle &object, const QString &path, comArgs arguments = {});
qint32 comCallMethodV(const automationHandle &object, const QString &path, comArgs *arguments);
// Reads the last member as the result letter (with or without its "%") says.
qint32 comGetValue(const QString &letter, comOut result, const automationHandle &object, const QString &path,
                   comArgs arguments = {});
qint32 comGetValueV(const QString &letter, comOut result, const automationHandle &object, const QString &path,
                    comArgs *arguments);
// Assigns the last member; its last letter is the value.
qint32 comPutValue(const automationHandle &object, const QString &path, comArgs arguments = {});
qint32 comPutValueV(const automationHandle &object, const QString &path, comArgs *arguments);
qint32 comPutRef(const automationHandle &object, const QString &path, comArgs arguments = {});
qint32 comPutRefV(const automationHandle &object, const QString &path, comArgs *arguments);
// The general form: the path's last member invoked with the flags; the result
// changed to `wantedType` unless that is Empty.
qint32 comInvoke(int flags, int wantedType, automationValue *result, const automationHandle &object,
                 const QString &path, comArgs arguments = {});
qint32 comInvokeV(int flags, int wantedType, automationValue *result, const automationHandle &object,
                  const QString &path, comArgs *arguments);

// An enumerator over the object itself (null path) or over what the path gives.
qint32 comEnumBegin(automationEnumeratorHandle *enumerator, const automationHandle &object,
                    const QString &path = QString(), comArgs arguments = {});
qint32 comEnumBeginV(automationEnumeratorHandle *enumerator, const automationHandle &object, const QString &path,
                     comArgs *arguments);
// The next element; falseResult at the end, the out value untouched.
qint32 comEnumNextObject(const automationEnumeratorHandle &enumerator, automationHandle *object);
qint32 comEnumNextVariant(const automationEnumeratorHandle &enumerator, automationValue *value);
