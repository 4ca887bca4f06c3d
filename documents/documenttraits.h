#pragma once

// What makes the four hosts' engines differ: which back ends a host has,
// whether it asks for a print dialog, keeps a pending template (and a
// sub-folder), settles its filters first, reloads whenever a panel has a
// field, and shows the timed progress text.
struct documentTraits
{
    int kinds = 0;              // template kinds allowed, bit (1 << kind)
    bool printDialog = false;   // print-or-send kept and the print dialog shown
    bool pending = false;       // the choice waits in pendingTemplate
    bool subDir = false;        // templates in one sub-folder level
    bool filterStep = false;    // the filter panels are settled first
    bool alwaysReload = false;  // a panel with fields always reloads the list
    bool progressTimer = false; // the timed progress text
    bool recordFirst = false;   // the record's values are asked for before the back end starts
    bool pickedLinksOnly = false; // a Word final pass asks only for the link filters that picked a record
    bool quietMissingTemplate = false; // a local template not found is not reported
    // The Word layer's rows.
    bool wordTemplateMarkers = false; // the closing passes take templateText's markers, repeats kept
    bool wordRecordStories = false;   // record values go into the marker-bearing stories too
    bool wordStoryLog = false;        // the story types holding markers go to the debug log
    bool wordAllStories = false;      // story searches go through every story type, not only those that held markers
    // The Word start and end.
    bool wordStartLog = false;       // "vfl:makeWord" in the debug log
    bool wordResourceFolder = false; // the project's images folder made at the start
    bool wordQuietScreen = false;    // no screen updating while Word fills
    bool wordAllOptions = false;     // six checks while typing off, else two
    bool wordProofing = false;       // the new document counts as proofread
    bool wordNeedsColumns = false;   // a field map without a column ends the start
    bool wordPlainStopBox = false;   // a template that does not open: the plain box
    bool wordPrints = false;         // the end prints when asked
    // The Word list regions.
    bool wordSlowClipboard = false;  // the clipboard's longer pause (after the copy too), else the short one
    bool wordRegionTable = false;    // a region before a table noted; a backspace before each paste then
    bool wordTotalsPlain = false;    // totals from the insertion point on, read without group separators
    bool wordMainTextOnly = false;   // only the main text is read, no story ranges
    bool wordNoMacro = false;        // the template's macro is never run
    // The Outlook back end's rows.
    bool outlookBodyFirst = false;   // the marker text is body, To, CC, BCC, Subject joined by blanks
    bool outlookFieldMap = false;    // the mail's own field map and record request ("vfl:makeO")
    bool outlookRefill = false;      // the record stage fills the maps again from the record
    bool outlookPictureSize = false; // picture tags carry the width and height
    // The Excel back end's rows.
    bool excelResourceFolder = false; // the project's images folder made at the start
    bool excelHiddenAtStart = false;  // "Visible" false before the alerts go off
    bool excelNeedsColumns = false;   // a field map without a column ends the start
    bool excelByColumns = false;      // a short value replaced by columns, member text without blanks
    bool excelMacro = false;          // the template's macro runs at the end
    bool excelPrints = false;         // the end prints when asked
    bool excelActiveSheetColumns = false; // hidden columns go back on the active sheet only
    const char *excelLogName = nullptr;   // the window's name in the retry's log line; none: no line

    bool allows(int kind) const { return kind > 0 && (kinds & (1 << kind)); }
    // The traits of a host kind (documentHost::hostKind); none for another.
    static documentTraits of(int hostKind);
};
