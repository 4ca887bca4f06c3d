/*
 * Turns a host kind into the set of switches that the back ends read. A call builds a new set from
 * the header's defaults, and the matching case turns on what its host has, so a switch left out of
 * a case stays off. A host kind without a case keeps kinds at 0, for which allows() refuses every
 * template kind.
 */
#include "documents/documenttraits.h"

#include "core/enums.h"
#include "runtime/documenthost.h"

documentTraits documentTraits::of(int hostKind)
{
    // One bit per template kind, made with the same shift that allows() tests. That test first
    // asks for a kind above 0, so the -1 of a state without a template never reaches the shift.
    const int wordExcel = (1 << Enums::TT_Word) | (1 << Enums::TT_Excel);
    const int all = wordExcel | (1 << Enums::TT_Writer) | (1 << Enums::TT_Calc) | (1 << Enums::TT_Outlook);
    documentTraits traits;
    switch (hostKind) {
    case documentHost::resultHost:
        traits.kinds = wordExcel;
        traits.pending = traits.filterStep = traits.progressTimer = true;
        traits.wordResourceFolder = traits.wordNeedsColumns = true;
        traits.excelResourceFolder = traits.excelHiddenAtStart = traits.excelNeedsColumns = true;
        traits.excelByColumns = traits.excelMacro = true;
        traits.excelLogName = "vfr";
        break;
    case documentHost::paneHost:
        traits.kinds = all;
        traits.printDialog = traits.recordFirst = true;
        traits.wordTemplateMarkers = traits.wordRecordStories = traits.wordAllStories = true;
        traits.wordResourceFolder = traits.wordQuietScreen = traits.wordAllOptions = traits.wordPrints = true;
        traits.excelResourceFolder = traits.excelHiddenAtStart = traits.excelMacro = traits.excelPrints = true;
        traits.excelLogName = "fsdi";
        break;
    // excelHiddenAtStart stays off here: openExcel() then sets Visible to false only after it has
    // tried to add the workbook.
    case documentHost::linkHost:
        traits.kinds = all;
        traits.printDialog = traits.pending = traits.subDir = traits.filterStep = traits.progressTimer = true;
        traits.wordTemplateMarkers = traits.wordRecordStories = traits.wordStoryLog = true;
        traits.wordStartLog = traits.wordQuietScreen = traits.wordAllOptions = traits.wordProofing = true;
        traits.wordNeedsColumns = traits.wordPlainStopBox = traits.wordPrints = true;
        traits.wordSlowClipboard = traits.wordRegionTable = traits.wordTotalsPlain = true;
        traits.outlookBodyFirst = traits.outlookFieldMap = traits.outlookRefill = traits.outlookPictureSize = true;
        traits.excelNeedsColumns = traits.excelMacro = traits.excelPrints = true;
        traits.excelLogName = "vfl";
        break;
    // excelLogName stays null, so openExcel() makes its second try without a log line.
    case documentHost::balanceHost:
        traits.kinds = wordExcel;
        traits.pending = traits.filterStep = traits.alwaysReload = traits.progressTimer = true;
        traits.wordResourceFolder = traits.wordNeedsColumns = traits.wordMainTextOnly = traits.wordNoMacro = true;
        traits.pickedLinksOnly = traits.quietMissingTemplate = true;
        traits.excelResourceFolder = traits.excelHiddenAtStart = traits.excelNeedsColumns = true;
        traits.excelByColumns = traits.excelActiveSheetColumns = true;
        break;
    default:
        break;
    }
    return traits;
}
