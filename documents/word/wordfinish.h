#pragma once

class wordBackEnd;

// The last steps of a Word document: the final pass of each host, the
// closing chains, the template's macro and the end, which shows the
// document or prints it and quits Word.
class wordFinish
{
public:
    explicit wordFinish(wordBackEnd &backEnd);

    // The final passes (word_finishDocument): the filter values and the
    // form's date or period put in, then the linked records asked for, or
    // the end at once.
    void resultFinal();
    void paneFinal();
    void linkFinal();

    // The result view's end after its record pass: user markers,
    // deletions, macro, shown.
    void resultEnd();
    // The link view's end chain: after a record pass from the pictures on,
    // else from the user markers on.
    void linkEnd(bool afterRecord);
    // The result view's end without filling (word_makeVisible).
    void makeVisible();

    // Runs the template's macro "veko" unless the setting
    // "RunTemplateMacro" is off; one log line either way.
    void runTemplateMacro();

private:
    // The filter values and the form's date or period put in; true when the
    // records picked in the link filters were asked for.
    bool finalValues(bool withConditions);
    void userAndDeletions();
    // Marks the document saved, then prints it (the hosts that print, when
    // asked) or shows it, and hands it over.
    void end(bool emptyClipboard);
    void print();
    void show();

    wordBackEnd &backEnd;
};
