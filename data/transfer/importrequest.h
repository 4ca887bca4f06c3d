#pragma once

#include <QString>

// The CSV separator as the data import's request carries it. The request's
// own marks are made of '|', which a separator of bars would join into one of
// them: such a separator travels percent-encoded, any other as it is. No
// separator holds a '%', so the engine decodes every one.
namespace importRequest
{
QString separatorPart(const QString &sep);
QString separator(const QString &part);
}
