#include "documents/word/wordtotals.h"

#include "core/mainhost.h"
#include "documents/documentdriver.h"
#include "documents/documentstate.h"
#include "documents/word/wordbackend.h"
#include "documents/word/wordexecute.h"
#include "formula/templatemarkers.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "runtime/documenthost.h"

#include <QLocale>

wordTotals::wordTotals(wordBackEnd &b) : backEnd(b) {}

void wordTotals::word_replaceTotals()
{
    documentHost *host = backEnd.engine().documentsHost();
    if (!host || !backEnd.alive())
        return;
    const documentState &state = backEnd.exportState();
    const bool plain = backEnd.engine().hostTraits().wordTotalsPlain;
    wordSearch &layer = backEnd.layer();
    const QHash<QString, QString> totals = host->listTotals();
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        layer.word_findReplace(it.key(), it.value(), plain ? wordConstants::findStop : wordConstants::findContinue,
                               wordConstants::replaceAll);
    usefulFunctions *functions = usefulFunctions::instance();
    if (!functions || totals.isEmpty())
        return;
    const QMap<QString, NumberFunction> table = functions->textFunc.functionTable();
    const QString separator = QLocale().groupSeparator();
    MainHost *main = backEnd.mainWindow();
    // The whole template's markers: a function of a total usually stands
    // behind the list, outside every row block.
    const QStringList markers = TemplateMarkers::collectMarkers(state.templateText, true);
    for (const QString &marker : markers) {
        if (main)
            main->endProgress();
        const int open = marker.indexOf(QLatin1Char('('));
        const int close = marker.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        const QString argument = marker.mid(open + 1, close - open - 1);
        if (argument.contains(QLatin1Char('?')))
            continue;
        const auto entry = table.constFind(marker.mid(1, open));
        const auto total = totals.constFind(QLatin1Char('[') + argument + QLatin1Char(']'));
        if (entry == table.constEnd() || total == totals.constEnd())
            continue;
        QString value = total.value();
        if (plain && !separator.isEmpty())
            value.remove(separator);
        layer.word_findReplace(marker,
                               functions->textFunc.formatNumber(entry->code, entry->language, value, entry->capital),
                               wordConstants::findStop, wordConstants::replaceAll);
        if (!backEnd.alive())
            return;
    }
}
