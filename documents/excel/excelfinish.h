#pragma once

class excelBackEnd;

// The last steps of an Excel document: the current user's markers, the
// template's macro and the end, which shows the workbook with Excel's
// settings given back or prints it and quits Excel.
class excelFinish
{
public:
    explicit excelFinish(excelBackEnd &backEnd);

    // The final pass of a list's workbook (link, result and balance views):
    // the filter values on every worksheet, then the records picked in the
    // link filters asked for, whose answer ends the document, or the end.
    void finalPass();
    // The closing steps after the values are in, in the host's order: the
    // quotes and wrap formats (link view, object pane), the user markers,
    // the deletions, the macro and the end.
    void closingSteps();
    void excel_replaceCurrentUser();
    // Runs the macro "veko" and refreshes the workbook, unless the host
    // never runs it or the setting "RunTemplateMacro" is off.
    void excel_runTemplateMacro();
    // The end of the document; `restore` hides the recorded columns again
    // and empties the clipboard first (every host but the object pane).
    void excel_makeVisible(bool restore = true);

private:
    void hideColumns();
    void print();
    void show();

    excelBackEnd &backEnd;
};
