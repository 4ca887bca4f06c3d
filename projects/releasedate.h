#pragma once

#include <QString>

// The release date in words in the interface language, as the About and
// Feedback dialogs show it after "from".
QString releaseDateInWords();
// The interface language's code; "en" without a translator.
QString interfaceLanguage();
