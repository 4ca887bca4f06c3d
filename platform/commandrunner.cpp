#include "platform/commandrunner.h"

commandRunner::command commandRunner::consoleCommand(const QString &terminal, const QString &text)
{
    // The shell in the window stays open once the text has run, as a console
    // opened to run commands does.
    const QString script = QStringLiteral("eval \"$1\"; exec sh");
    return {terminal,
            {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), text}};
}
