#pragma once

#include <QString>

// Texts the user typed travel inside payloads whose separators all begin with
// "||" and have no escape: a typed "||:" would start a new item. A text put
// into a payload loses every "||"; a trailing "|" goes too, since it would
// join the separator that follows into "|||".
namespace payloadText {

QString clean(const QString &text);

} // namespace payloadText
