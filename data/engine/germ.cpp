/*
 * Answers requests by two roads. process() looks up the entry of a code and hands the whole
 * payload to its direct handler, if it has one. The constructor takes a sectioned request instead:
 * runSections() works through the sections in order, and handleSection() checks each one and calls
 * the handler in the code's entry. The section texts gather in `answers` and are joined after the
 * last section, unless `closing` was set on the way. Both roads end in deliver().
 */
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/germcode.h"
#include "data/sql/sqlident.h"

Germ::Germ(MainHost *mainWindow, Enums::RCode code, QStringList sections, QStringList answers,
           int currentRecId)
    : QObject(mainWindow),
      mainWindow(mainWindow),
      code(code),
      currentRecId(currentRecId),
      pendingSections(std::move(sections)),
      answers(std::move(answers))
{
    // The request is over when the constructor returns. Texts passed in as `answers` come before
    // those of the sections.
    deliver(mainWindow, runSections());
}

void Germ::deliver(MainHost *mainWindow, const GermAnswer &answer)
{
    if (!answer.isNone())
        mainWindow->Response(answer.code, answer.data, answer.number);
}

GermAnswer Germ::runSections()
{
    const GermCode *entry = codeOf(code);
    while (!pendingSections.isEmpty()) {
        // The object id must not carry over between sections; currentRecId does, once a "D"
        // section has set it.
        objId = -1;
        if (!handleSection(entry, pendingSections.takeFirst()))
            return GermAnswer(); // earlier sections keep their effect; no answer at all
        // Tested after each section, so a closing answer takes the place of the texts collected so
        // far.
        if (!closing.isNone())
            return closing;
    }
    return GermAnswer(code, answers.join(Str::sepSections()));
}

bool Germ::failFormat()
{
    mainWindow->message(Str::wrongRequestFormat());
    return false;
}

bool Germ::handleSection(const GermCode *entry, const QString &section)
{
    const QStringList parts = section.split(Str::sepParts());
    if (parts.size() < 2)
        return failFormat();
    if (!sqlIdent::parseInt(parts.at(0), &objId)) {
        mainWindow->message(Str::objectNotFound());
        return false;
    }
    // Comes after the part and id checks, so their boxes also appear for a code the engine does
    // not know.
    if (!entry || !entry->sectioned())
        return false; // not a sectioned code: silence
    if (parts.size() < entry->leastParts)
        return failFormat();
    return entry->section(*this, parts);
}

bool Germ::handleTagged(const QStringList &parts)
{
    const QString &tag = parts.at(1);
    // Prefix tests in this order; "SL" only matters after "L" failed.
    if (tag.startsWith(QLatin1String("L")) || tag.startsWith(QLatin1String("SL"))) {
        // More than six parts leave at least five for the handler after the object id and the tag.
        if (parts.size() <= 6)
            return failFormat();
        answers << listPage(tag, parts.mid(2));
    } else if (tag.startsWith(QLatin1String("T"))) {
        if (parts.size() <= 6)
            return failFormat();
        answers << tableList(tag, parts.mid(2));
    } else if (tag.startsWith(QLatin1String("D"))) {
        if (parts.size() != 4)
            return failFormat();
        int recId = -1;
        // Text that is no number, or -1, leaves the earlier currentRecId in place.
        if (sqlIdent::parseInt(parts.at(2), &recId) && recId != -1)
            currentRecId = recId;
        answers << detailCard(tag, parts.at(3));
    } else if (tag.startsWith(QLatin1String("C"))) {
        if (parts.size() <= 2)
            return failFormat();
        answers << balanceCard(tag, parts.mid(2));
    } else {
        // An unknown tag adds no text and shows no box.
        return false;
    }
    return true;
}

QString Germ::valueQuery(int subKind, const QString &part1, const QString &payload)
{
    switch (subKind) {
    case Enums::RC_ReadModal_Values:
        return readValues(part1, payload);
    case Enums::RC_ReadModal_Autogen:
        return autogenValue(part1, payload);
    case Enums::RC_ReadModal_LinkValue:
        return readLinkValue(payload);
    case Enums::RC_ReadModal_LinkRecord:
        return readLinkRecord(part1, payload);
    case Enums::RC_ReadModal_Lookup:
        return lookupValue(payload);
    case Enums::RC_ReadModal_Distinct:
        return distinctValues(payload);
    case Enums::RC_ReadModal_Unique:
        return checkUnique(payload);
    // Two sub-kinds share one handler, which gets subKind to tell them apart.
    case Enums::RC_ReadModal_Formulas:
    case Enums::RC_ReadModal_FieldLink:
        return formulaInputs(subKind, payload);
    case Enums::RC_ReadModal_PathValue:
    case Enums::RC_ReadModal_PathCache:
        return pathValue(subKind, payload);
    case Enums::RC_ReadModal_PathLookup:
        return pathLookup(payload);
    default:
        // The lock and unknown sub-kinds: the box, an empty part, and on.
        mainWindow->message(Str::wrongRequestFormat());
        return QString();
    }
}

void Germ::process(MainHost *mainWindow, Enums::RCode code, QByteArray payload)
{
    const GermCode *entry = codeOf(code);
    // Server-only and transport codes: nothing in a local project.
    if (entry && entry->direct)
        deliver(mainWindow, entry->direct(mainWindow, payload));
}
