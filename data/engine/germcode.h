#pragma once

#include "core/enums.h"
#include "data/engine/germanswer.h"

#include <QByteArray>
#include <QStringList>

class Germ;
class MainHost;

// How the local engine reads and answers one request code. A sectioned code
// runs its section handler once per section, the answers joined; a direct
// code hands the whole payload to its handler.
struct GermCode
{
    using Direct = GermAnswer (*)(MainHost *, const QByteArray &);
    // Appends the section's answer; false ends the request without one.
    using Section = bool (*)(Germ &, const QStringList &parts);

    Enums::RCode code;
    // A request refused while a data import runs gets the code's error code
    // with the refusal text, or (errorCode 0) its own code with the text its
    // handler answers on failure: the number failedText, or empty text.
    Enums::RCode errorCode;
    Direct direct = nullptr;
    Section section = nullptr;
    // Sectioned codes: the least number of parts a section needs.
    int leastParts = 0;
    int failedText = 0;

    bool sectioned() const { return section != nullptr; }
    GermAnswer refusal(const QString &text) const
    {
        if (errorCode != 0)
            return GermAnswer(errorCode, text);
        return GermAnswer(code, failedText ? QString::number(failedText) : QString());
    }
};
