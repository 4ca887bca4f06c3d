#pragma once

#include "platform/com/comtypes.h"

// One member of an automation object, called by name or by one segment of a
// member text ("getCellByPosition(%d, %d)", "Name = %S"). Both return an
// automationResult code.

// The process-wide wide-text flag that the letter T reads: set, T is a wide
// text (QString); clear, an ANSI text (QByteArray). comInitialize sets it.
void comSetWideText(bool wide);
bool comWideText();

// Looks one name up and invokes it with a ready argument array (last argument
// first); no text parsing. A count above zero needs an array.
qint32 comInvokeByName(int flags, automationValue *result, int count, const automationHandle &object,
                       const QString &name, const automationValue *argumentsLastFirst);

// Reads one segment's member name (it ends at the first blank, "(", "=" or
// "%") and one argument of `arguments` per "%" letter (at most 25), invokes it
// and, when a type is asked for (anything but Empty) and the result has
// another, changes the result to it. An unknown letter, "%%", a "%" at the
// end, a 26th letter or an argument of a kind its letter does not take gives
// invalidArgument, and nothing is invoked.
qint32 comInvokeFormatted(int flags, int wantedType, automationValue *result, const automationHandle &object,
                          const QString &member, comArgs *arguments);

// The member name of a segment's text.
QString comMemberName(const QString &member);
