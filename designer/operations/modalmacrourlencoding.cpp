/*
 * Edits an omOperationUrlEncode: source field, result field and text encoding. fillOwnLists builds
 * the encoding list from encodingNames for the interface language, and selectEncoding makes the
 * stored name current, adding it if needed. The encoding is kept as a name throughout, so writeOwn
 * saves the text of the current entry rather than an id.
 */
#include "designer/operations/modalmacrourlencoding.h"

#include "core/enums.h"
#include "core/translator.h"
#include "model/operations/omoperationurlencode.h"
#include "ui_modalmacrourlencoding.h"

#include <QTextCodec>

modalMacroUrlEncoding::modalMacroUrlEncoding(sdiObjects *pane, const QStringList &takenNames)
    : modalMacroFrame(pane, takenNames, new omOperationUrlEncode), ui(new Ui::modalMacroUrlEncoding)
{
    ui->setupUi(this);
    buildFrame(widgetsOf(ui), {1, 6}, true);
}

modalMacroUrlEncoding::~modalMacroUrlEncoding()
{
    delete ui;
}

QStringList modalMacroUrlEncoding::encodingNames(const QString &language)
{
    static const QStringList preferred{QStringLiteral("windows-1251"), QStringLiteral("KOI8-R"),
                                       QStringLiteral("IBM866"), QStringLiteral("ISO-8859-5"),
                                       QStringLiteral("UTF-8")};
    QStringList known;
    for (const QByteArray &name : QTextCodec::availableCodecs())
        known << QString::fromLatin1(name);
    // Walking the preferred list, not the library's, keeps the preferred order, and names must
    // match in case. If the library knows Big5, UTF-8 and KOI8-R, "ru" gets KOI8-R, UTF-8 and any
    // other language gets KOI8-R, UTF-8, Big5. The check against names below drops duplicates.
    QStringList names;
    for (const QString &name : preferred)
        if (known.contains(name))
            names << name;
    if (language == QLatin1String("ru"))
        return names;
    // The preferred ones first in every language, so that a new operation
    // starts on UTF-8 and a stored Cyrillic encoding stays on offer.
    for (const QString &name : qAsConst(known))
        if (!preferred.contains(name) && !names.contains(name))
            names << name;
    return names;
}

omOperation *modalMacroUrlEncoding::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationUrlEncode>(source, copying);
}

void modalMacroUrlEncoding::fillOwnLists()
{
    const Translator *translator = Translator::instance();
    // Clearing also removes an entry that selectEncoding added earlier, so the working encoding is
    // selected again after the refill. Without a translator the language is empty and the full
    // list is offered.
    ui->boxEncoding->clear();
    ui->boxEncoding->addItems(encodingNames(translator ? translator->language : QString()));
    selectEncoding(working<omOperationUrlEncode>()->encoding);
}

void modalMacroUrlEncoding::selectEncoding(const QByteArray &encoding)
{
    // The name ends at the first zero byte, as the summary page reads it.
    const int end = encoding.indexOf('\0');
    const QString name = QString::fromUtf8(end < 0 ? encoding : encoding.left(end));
    // The match is case-sensitive: a stored "utf-8" does not select "UTF-8" but gets an entry of
    // its own, so saving keeps its spelling.
    int row = ui->boxEncoding->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        // A name this library does not know is kept as it was stored.
        ui->boxEncoding->addItem(name);
        row = ui->boxEncoding->count() - 1;
    }
    ui->boxEncoding->setCurrentIndex(row);
}

void modalMacroUrlEncoding::objectChosen(const omObject *object)
{
    fillFieldBox(ui->boxFieldResult, object, {Enums::FT_String}, true, true);
    // A composite field can be read as the source but is not offered as the result.
    fillFieldBox(ui->boxFieldSource, object, {Enums::FT_String, Enums::FT_Composite}, true, true);
}

void modalMacroUrlEncoding::loadOwn()
{
    const auto *macro = working<omOperationUrlEncode>();
    selectId(ui->boxFieldSource, macro->sourceFieldId);
    selectId(ui->boxFieldResult, macro->resultFieldId);
    selectEncoding(macro->encoding);
}

void modalMacroUrlEncoding::writeOwn()
{
    auto *macro = working<omOperationUrlEncode>();
    macro->runMode = currentId(ui->boxExecution);
    // This saves the name on show, so bytes that followed a zero byte in the loaded value are not
    // written back.
    macro->encoding = ui->boxEncoding->currentText().toUtf8();
    macro->sourceFieldId = currentId(ui->boxFieldSource);
    macro->resultFieldId = currentId(ui->boxFieldResult);
}
