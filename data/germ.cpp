/*
 * Runs sectioned requests from the constructor and passes other codes to their handlers through
 * process. The constructor takes the sections in order; handleSection checks the part count, reads
 * the object id and lets the handler for the code add one answer. When all have succeeded, the
 * answers are joined and sent as one response. Handlers share objId and currentRecId as members,
 * so the order of sections matters.
 */
#include "data/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/sqlident.h"

Germ::Germ(MainHost *mainWindow, Enums::RCode code, QStringList sections, QStringList answers,
           int currentRecId)
    : QObject(mainWindow),
      mainWindow(mainWindow),
      code(code),
      currentRecId(currentRecId),
      pendingSections(std::move(sections)),
      answers(std::move(answers))
{
    while (!pendingSections.isEmpty()) {
        // objId starts afresh for each section, but currentRecId does not: a record set by a "D"
        // section is still set for the sections after it.
        objId = -1;
        if (!handleSection(pendingSections.takeFirst()))
            return; // earlier sections keep their effect; no answer at all
    }
    // this-> is needed: the plain name is the constructor's parameter, whose content was moved
    // into the member. Answers passed in by the caller come before the new ones.
    mainWindow->Response(code, this->answers.join(Str::sepSections()), 0);
}

bool Germ::failFormat()
{
    mainWindow->message(Str::wrongRequestFormat());
    return false;
}

// Returning false ends the whole request without a response, so a case that wants the remaining
// sections to run has to add an answer, even an empty one, and return true.
bool Germ::handleSection(const QString &section)
{
    // Empty parts are kept, unlike in calcSum, because the handlers address parts by position and
    // an empty one must not shift those behind it.
    const QStringList parts = section.split(Str::sepParts());
    if (parts.size() < 2)
        return failFormat();
    if (!sqlIdent::parseInt(parts.at(0), &objId)) {
        mainWindow->message(Str::objectNotFound());
        return false;
    }

    int number = 0;
    switch (code) {
    case Enums::RC_FormData:
    case Enums::RC_SelectData:
    case Enums::RC_SubListData:
        return handleTagged(parts);
    case Enums::RC_ReadModal:
    case Enums::RC_ReadValues:
        if (parts.size() < 4)
            return failFormat();
        // A bad number ends the request with no message box from here, unlike a wrong part count
        // or a bad object id.
        if (!sqlIdent::parseInt(parts.at(2), &number))
            return false;
        answers << valueQuery(number, parts.at(1), parts.at(3));
        return true;
    case Enums::RC_AddRecord:
        if (parts.size() < 5)
            return failFormat();
        answers << addRecord(parts.at(1), parts.at(2), parts.at(3));
        return true;
    case Enums::RC_EditRecord:
        if (parts.size() < 6)
            return failFormat();
        if (!sqlIdent::parseInt(parts.at(5), &number))
            return false;
        answers << editRecord(parts.at(1), number, parts.at(2), parts.at(3));
        return true;
    case Enums::RC_DeleteRecords:
        if (parts.size() < 6)
            return failFormat();
        answers << deleteRecords(parts.at(1), parts.at(2), parts.at(3), parts.at(5));
        return true;
    case Enums::RC_ImportData:
        // No count is checked beyond the two parts needed above, so the handler gets the full
        // list, object id included.
        answers << importData(parts);
        return true;
    case Enums::RC_DeleteSubRecord:
        if (parts.size() < 4)
            return failFormat();
        if (!sqlIdent::parseInt(parts.at(2), &number))
            return false;
        answers << deleteSubRecord(objId, parts.at(1), number);
        return true;
    case Enums::RC_ResultData:
        if (parts.size() < 10)
            return failFormat();
        // The object id is already in objId and is cut off, so the handler's index 0 is part 1. It
        // gets at least nine parts, and the handler of the next code at least ten.
        answers << resultRows(parts.mid(1));
        return true;
    case Enums::RC_ResultDataPost:
        if (parts.size() < 11)
            return failFormat();
        answers << resultRowsPost(parts.mid(1));
        return true;
    case Enums::RC_SaveValues:
        if (parts.size() < 4)
            return failFormat();
        answers << saveValues(parts.at(1), parts.at(2), parts.at(3));
        return true;
    case Enums::RC_Hint:
        answers << hintValues(parts);
        return true;
    default:
        return false; // not a sectioned code: silence
    }
}

bool Germ::handleTagged(const QStringList &parts)
{
    const QString &tag = parts.at(1);
    // Prefix tests in this order; "SL" only matters after "L" failed.
    if (tag.startsWith(QLatin1String("L")) || tag.startsWith(QLatin1String("SL"))) {
        if (parts.size() <= 6)
            return failFormat();
        // Object id and tag are cut off, which leaves the handler at least five parts.
        answers << listPage(tag, parts.mid(2));
    } else if (tag.startsWith(QLatin1String("T"))) {
        if (parts.size() <= 6)
            return failFormat();
        answers << tableList(tag, parts.mid(2));
    } else if (tag.startsWith(QLatin1String("D"))) {
        if (parts.size() != 4)
            return failFormat();
        int recId = -1;
        // An unreadable id or -1 is no error here: currentRecId keeps its value and the card is
        // still answered.
        if (sqlIdent::parseInt(parts.at(2), &recId) && recId != -1)
            currentRecId = recId;
        answers << detailCard(tag, parts.at(3));
    } else if (tag.startsWith(QLatin1String("C"))) {
        if (parts.size() <= 2)
            return failFormat();
        answers << balanceCard(tag, parts.mid(2));
    } else {
        return false;
    }
    return true;
}

// The returned text becomes the answer of the section, whatever it holds. Sub-kinds that share a
// handler pass their number along so that it can tell them apart.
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

// The payload is handed on unsplit; calcSum and prevRecordData, for example, divide it into
// sections themselves.
void Germ::process(MainHost *mainWindow, Enums::RCode code, QByteArray payload)
{
    switch (code) {
    case Enums::RC_FilterInit:
        filterInit(mainWindow, payload);
        break;
    case Enums::RC_ExportCsv:
        exportCsv(mainWindow, payload);
        break;
    case Enums::RC_DocRecord:
        docRecord(mainWindow, payload);
        break;
    case Enums::RC_DocList:
        docList(mainWindow, payload);
        break;
    case Enums::RC_DocSubList:
        docSubList(mainWindow, payload);
        break;
    case Enums::RC_DocRecords:
        docRecords(mainWindow, payload);
        break;
    case Enums::RC_CalcSum:
        calcSum(mainWindow, payload);
        break;
    case Enums::RC_ResultDoc:
        resultDoc(mainWindow, payload);
        break;
    case Enums::RC_TagList:
        tagList(mainWindow, payload);
        break;
    case Enums::RC_ResultTable:
        resultTable(mainWindow, payload);
        break;
    case Enums::RC_CompositeCalc:
        compositeCalc(mainWindow, payload);
        break;
    case Enums::RC_SmsGateways:
        smsGateways(mainWindow, payload);
        break;
    case Enums::RC_PrevRecData:
        prevRecordData(mainWindow, payload);
        break;
    default:
        break; // server-only and transport codes: nothing in a local project
    }
}

// Writes to the log alone and sends nothing to the main window; without a logger it does nothing.
void Germ::notBuilt(const char *handler)
{
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Germ::%1: handler not available yet, request not answered")
                       .arg(QLatin1String(handler)));
}

// Also sends a response under errorCode, for requests whose asker needs an answer.
void Germ::notBuilt(MainHost *mainWindow, const char *handler, Enums::RCode errorCode)
{
    notBuilt(handler);
    mainWindow->Response(errorCode, Str::wrongRequestFormat(), 0);
}
