#pragma once

// The mail servers the program settings list under "EA": qCompress'ed UTF-8
// JSON whose "EE" array holds one object per server. The document also holds
// each server's login data; only the "email" members leave this reader, and
// the decoded text is wiped before it returns.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mailServers {

// The "email" member of each server, in array order; empty for a value that
// does not uncompress or parse, or without servers.
QStringList fromValue(const QVariant &value);
// The servers of the settings file at `iniPath` (key case as written).
QStringList read(const QString &iniPath);

} // namespace mailServers
