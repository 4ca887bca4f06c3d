#pragma once

#include <QString>

class MainHost;
class officeObject;
class omForm;
class omObject;

// Creates a new template of an object or form in its office program: the
// program started in the background, an empty document written with the
// structure of the object or form, saved in the template format at the
// path and left open in the program. A creation counts only when a
// non-empty file stands at the path afterwards; otherwise the program
// started is told to quit (a suite's document is closed). The layouts are
// templateStructure's.
class templateCreator
{
public:
    // What a template of the form (or, without one, of the object) is
    // written with, by suite.
    enum Structure { RecordStructure, ListStructure, ResultStructure, BalanceStructure };

    templateCreator(MainHost *host, omObject *object, omForm *form);

    // `type` is the template type (1 Word … 5 Outlook); true when the
    // template was saved.
    bool create(int type, const QString &path);

    // The structure choice: a link form without a tab match gets the list
    // structure; a result or balance form its own in Word and Excel, the
    // record structure in Writer and Calc; everything else the record one.
    static Structure structureFor(const omForm *form, const omObject *object, int type);
    // A link form whose record-card tabs hold a tab of one of the fields.
    static bool hasTabMatch(const omForm *form, const omObject *object);
    // Saved: a non-empty file at the path.
    static bool saved(const QString &path);
    // After a failed creation in Writer or Calc, what failed (the office did
    // not start, did not answer in time, refused the file), translated;
    // empty when nothing is known.
    QString failure() const;

private:
    bool createWordTemplate(const QString &path);
    bool createExcelTemplate(const QString &path);
    bool createOutlookTemplate(const QString &path);
    bool createWriterTemplate(const QString &path);
    bool createCalcTemplate(const QString &path);
    // A new hidden document of the suite, and its save; a failure keeps
    // what failed.
    template <class Document>
    bool openNew(Document &document, const QString &url);
    template <class Document>
    bool saveNew(Document &document, const QString &path);
    // A failed step: the program started is told to quit, the overlay hidden.
    bool quitFailed(officeObject &application);
    void endProgress();
    void setProgressText(const QString &text);

    MainHost *host;
    omObject *object;
    omForm *form;
    QString failureText;
};
