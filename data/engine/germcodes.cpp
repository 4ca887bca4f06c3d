// The request codes the local engine answers: how each is read, which
// handler answers it, and what it gets when it is refused.
#include "data/engine/germ.h"

#include "data/engine/germcode.h"
#include "data/sql/sqlident.h"

#include <algorithm>
#include <iterator>

// Gives the entry for a code, or null when the table has none. The entry lives in a static array,
// so the pointer stays valid after the call.
const GermCode *Germ::codeOf(Enums::RCode code)
{
    using E = Enums;
    // GermCode::refusal tests the error code against zero, so an entry marked with this answers
    // under its request code.
    constexpr Enums::RCode own = Enums::RCode(0); // refused: the request's own code
    // A section's sub-kind or record number that is no integer ends the
    // request without an answer.
    const GermCode::Section tagged = [](Germ &g, const QStringList &p) {
        return g.handleTagged(p);
    };
    // Shared by the two value-reading codes: part 1 is the table, part 2 the sub-kind and part 3
    // the payload. Their minimum of four parts is what makes index 3 valid.
    const GermCode::Section values = [](Germ &g, const QStringList &p) {
        int subKind = 0;
        if (!sqlIdent::parseInt(p.at(2), &subKind))
            return false;
        g.answers << g.valueQuery(subKind, p.at(1), p.at(3));
        return true;
    };
    // Entries are filled by position: code, error code, direct handler, section handler, least
    // parts, failed text. Sectioned entries must pass a null direct handler to reach the fourth
    // place. An entry without a minimum gets 0, so its handler has to check the number of parts
    // itself.
    static const GermCode codes[] = {
        // Sectioned codes.
        {E::RC_FormData, own, nullptr, tagged},
        {E::RC_SelectData, own, nullptr, tagged},
        {E::RC_SubListData, own, nullptr, tagged},
        {E::RC_ReadModal, own, nullptr, values, 4},
        {E::RC_ReadValues, own, nullptr, values, 4},
        {E::RC_AddRecord, own, nullptr,
         [](Germ &g, const QStringList &p) {
             g.answers << g.addRecord(p.at(1), p.at(2), p.at(3));
             return true;
         },
         5},
        {E::RC_EditRecord, own, nullptr,
         [](Germ &g, const QStringList &p) {
             // The record id comes last, at index 5, hence the minimum of six parts; index 4 is
             // not read.
             int recId = 0;
             if (!sqlIdent::parseInt(p.at(5), &recId))
                 return false;
             g.answers << g.editRecord(p.at(1), recId, p.at(2), p.at(3));
             return true;
         },
         6},
        {E::RC_DeleteRecords, own, nullptr,
         [](Germ &g, const QStringList &p) {
             // The dependents are part 5, and part 4 is passed over. The last value of this entry
             // makes a refusal answer the same error number as text that deleteRecords returns on
             // failure.
             g.answers << g.deleteRecords(p.at(1), p.at(2), p.at(3), p.at(5));
             return true;
         },
         6, E::RC_DeleteError},
        {E::RC_ImportData, E::RC_ImportError, nullptr,
         [](Germ &g, const QStringList &p) {
             g.answers << g.importData(p);
             return true;
         }},
        {E::RC_DeleteSubRecord, own, nullptr,
         [](Germ &g, const QStringList &p) {
             int recId = 0;
             if (!sqlIdent::parseInt(p.at(2), &recId))
                 return false;
             g.answers << g.deleteSubRecord(g.objId, p.at(1), recId);
             return true;
         },
         4},
        {E::RC_ResultData, own, nullptr,
         [](Germ &g, const QStringList &p) {
             // Dropping the first part shifts the indexes: part 1 becomes item 0 for the handler,
             // and a minimum of ten parts guarantees it nine items.
             g.answers << g.resultRows(p.mid(1));
             return true;
         },
         10},
        {E::RC_ResultDataPost, own, nullptr,
         [](Germ &g, const QStringList &p) {
             g.answers << g.resultRowsPost(p.mid(1));
             return true;
         },
         11},
        {E::RC_SaveValues, own, nullptr,
         [](Germ &g, const QStringList &p) {
             g.answers << g.saveValues(p.at(1), p.at(2), p.at(3));
             return true;
         },
         4},
        {E::RC_Hint, own, nullptr,
         [](Germ &g, const QStringList &p) {
             // The parts go over whole, and hintValues itself insists on exactly three.
             g.answers << g.hintValues(p);
             return true;
         }},
        // Direct codes.
        {E::RC_FilterInit, own, &Germ::filterInit},
        {E::RC_ExportCsv, E::RC_CsvExportError, &Germ::exportCsv},
        {E::RC_DocRecord, E::RC_OfficeExportError, &Germ::docRecord},
        {E::RC_DocList, E::RC_OfficeExportError, &Germ::docList},
        {E::RC_DocSubList, E::RC_OfficeExportError, &Germ::docSubList},
        {E::RC_DocRecords, E::RC_OfficeExportError, &Germ::docRecords},
        {E::RC_CalcSum, E::RC_CalcError, &Germ::calcSum},
        {E::RC_ResultDoc, E::RC_OfficeExportError, &Germ::resultDoc},
        {E::RC_TagList, own, &Germ::tagList},
        {E::RC_ResultTable, E::RC_OfficeExportError, &Germ::resultTable},
        {E::RC_CompositeCalc, E::RC_CalcError, &Germ::compositeCalc},
        {E::RC_SmsGateways, own, &Germ::smsGateways},
        {E::RC_PrevRecData, own, &Germ::prevRecordData},
    };
    // The scan takes the first match, so a second entry for the same code would never be reached.
    const auto found = std::find_if(std::begin(codes), std::end(codes),
                                    [code](const GermCode &entry) { return entry.code == code; });
    return found == std::end(codes) ? nullptr : found;
}
