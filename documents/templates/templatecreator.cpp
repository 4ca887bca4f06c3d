/*
 * Builds a new template in an office program, saves it and leaves it open for the user. create()
 * picks the method for the type; it starts the program, makes an empty document, fills it and
 * saves it. Except for Outlook, structureFor() decides whether the content is a record or one of
 * the list layouts. Word, Excel and Outlook are driven through automation objects and end in
 * quitFailed() on an error, while Writer and Calc share openNew() and saveNew(), which also word
 * the failure. A template counts as made only when its file is on disk.
 */
#include "documents/templates/templatecreator.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "documents/officebackend.h"
#include "documents/officeobject.h"
#include "documents/templates/templateoffice.h"
#include "documents/templates/templaterecordsection.h"
#include "documents/templates/templatestructure.h"
#include "documents/uno/unocalc.h"
#include "documents/uno/unowriter.h"
#include "model/fields/omfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"

#include <QFileInfo>

namespace {

// These addresses make the office open a new, empty document instead of loading a file.
const QString newWriterDocument = QStringLiteral("private:factory/swriter");
const QString newCalcDocument = QStringLiteral("private:factory/scalc");

// Save formats: Word's template (.dot) and XML template (.dotx), Excel's
// template (.xlt) and Open XML template (.xltx), Outlook's template (.oft).
const int wordTemplate = 1;
const int wordXmlTemplate = 14;
const int excelTemplate = 17;
const int excelXmlTemplate = 54;
const int outlookTemplate = 2;
// The first version that writes the XML formats.
const int xmlFormatsVersion = 12;

const int draftsFolder = 16;
const int mailItem = 0;

// The marker of the object's first e-mail string field; empty without one.
QString firstEmailMarker(const omObject *object)
{
    // Stops at the first match in field order, so later e-mail fields are ignored. A field with
    // the full name "Contact" gives "[Contact]".
    for (const omField *field : omObject::fieldsOfType(object, Enums::FT_String)) {
        const auto *text = dynamic_cast<const omStringField *>(field);
        if (text && text->subtype == Enums::SS_Email)
            return QStringLiteral("[%1]").arg(field->fullName());
    }
    return QString();
}

// What went wrong in a step of the office: a call past its time-out, or the
// step's own failure.
QString officeFailure(qint32 result, const QString &stepFailure)
{
    // A time-out takes precedence over the step's own text, because an office that never answered
    // has not refused anything.
    return result == automationResult::timedOut ? trText(QStringLiteral("The office did not answer in time."))
                                                 : stepFailure;
}

} // namespace

templateCreator::templateCreator(MainHost *mainHost, omObject *obj, omForm *formDef)
    : host(mainHost), object(obj), form(formDef)
{
}

// True as soon as one field of the object sits on a tab the link form lists. A form of another
// type, or one without tabs, never matches.
bool templateCreator::hasTabMatch(const omForm *form, const omObject *object)
{
    if (!form || !object || form->type != Enums::Form_Link)
        return false;
    const auto *link = dynamic_cast<const omFormLink *>(form);
    if (!link || link->tabs.isEmpty())
        return false;
    for (const omField *field : object->fields)
        if (link->tabs.contains(field->tab))
            return true;
    return false;
}

// Picks the layout from the form and the target program. Result and balance forms have their own
// layouts only in Word and Excel: a balance form gives BalanceStructure for Word but
// RecordStructure for Writer. A link form becomes a record when a tab matches, otherwise a list.
templateCreator::Structure templateCreator::structureFor(const omForm *form, const omObject *object, int type)
{
    if (!form)
        return RecordStructure;
    if (form->type == Enums::Form_Link)
        return hasTabMatch(form, object) ? RecordStructure : ListStructure;
    const bool ownLayout = type == Enums::TT_Word || type == Enums::TT_Excel;
    if (form->type == Enums::Form_Result)
        return ownLayout ? ResultStructure : RecordStructure;
    if (form->type == Enums::Form_Balance)
        return ownLayout ? BalanceStructure : RecordStructure;
    return RecordStructure;
}

// The automation calls that save return nothing this code looks at, so the file itself is the
// proof. An empty file counts as a failure.
bool templateCreator::saved(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0;
}

QString templateCreator::failure() const
{
    return failureText;
}

bool templateCreator::create(int type, const QString &path)
{
    // Cleared first so that a second call cannot report the failure of the one before. An unknown
    // type returns false with no text.
    failureText.clear();
    switch (type) {
    case Enums::TT_Word:
        return createWordTemplate(path);
    case Enums::TT_Excel:
        return createExcelTemplate(path);
    case Enums::TT_Outlook:
        return createOutlookTemplate(path);
    case Enums::TT_Writer:
        return createWriterTemplate(path);
    case Enums::TT_Calc:
        return createCalcTemplate(path);
    default:
        return false;
    }
}

void templateCreator::endProgress()
{
    if (host)
        host->endProgress();
}

void templateCreator::setProgressText(const QString &text)
{
    if (host)
        host->setProgressText(trText(text));
}

// Returns false so that a method can clean up and fail in one statement. It is meant for a program
// that has already started, and it takes the progress display down with it.
bool templateCreator::quitFailed(officeObject &application)
{
    templateOffice::quitOffice(application);
    if (host)
        host->hideProgress();
    return false;
}

// Works through Word step by step and checks each object before using it. From the moment Word
// runs, a failure has to leave through quitFailed(), or the program would stay behind.
bool templateCreator::createWordTemplate(const QString &path)
{
    officeObject word = officeObject::create(officeBackEnd::progId(Enums::TT_Word));
    if (word.isNull())
        return false;
    officeBackEnd::raiseWindow(word, QStringLiteral("-VekoWord-"));
    // Alerts are turned off so that no prompt of Word's can hold up the calls that follow.
    word.dynamicCall(QStringLiteral("SetDisplayAlerts(QVariant)"), {QStringLiteral("0")});
    templateOffice::setWorkingShown(word, Enums::TT_Word, false);
    setProgressText(QStringLiteral("Creating structure"));

    officeObject documents = word.querySubObject(QStringLiteral("Documents()"));
    // Documents is queried only if it exists, so the single test below covers a missing collection
    // and a failed Add().
    const officeObject added = documents.isNull() ? officeObject() : documents.querySubObject(QStringLiteral("Add()"));
    documents.clear();
    if (added.isNull())
        return quitFailed(word);
    endProgress();
    officeObject options = word.querySubObject(QStringLiteral("Options()"));
    if (options.isNull())
        return quitFailed(word);
    options.setProperty(QStringLiteral("CheckSpellingAsYouType(bool)"), false);
    options.setProperty(QStringLiteral("CheckGrammarAsYouType(bool)"), false);
    options.clear();
    // The document just added is the active one, so it is fetched from there.
    officeObject document = word.querySubObject(QStringLiteral("ActiveDocument()"));
    officeObject range = document.isNull() ? officeObject() : document.querySubObject(QStringLiteral("Range()"));
    if (range.isNull())
        return quitFailed(word);

    endProgress();
    templateStructure layout(host, object, form);
    switch (structureFor(form, object, Enums::TT_Word)) {
    case RecordStructure:
        // The record text goes in first and the child lists are written after it, so these two
        // steps must keep their order.
        range.dynamicCall(QStringLiteral("InsertAfter(QString)"),
                          {templateRecordSection(host, object).constantsAndFunctionsText(true)});
        range.clear();
        endProgress();
        layout.writeWordChildLists(document);
        break;
    case ListStructure:
        layout.writeWordListStructure(document);
        break;
    case ResultStructure:
        layout.writeWordResultStructure(document);
        break;
    case BalanceStructure:
        layout.writeWordBalanceStructure(document);
        break;
    }
    range.clear();

    setProgressText(QStringLiteral("Saving template"));
    // Version 16 saves as 14, version 11 as 1. Without a host the version is unknown and the older
    // format is used.
    const int format = host && host->wordVersion() >= xmlFormatsVersion ? wordXmlTemplate : wordTemplate;
    document.dynamicCall(QStringLiteral("SaveAs(QVariant, QVariant)"), {path, format});
    if (!saved(path))
        return quitFailed(word);
    document.clear();
    // Reverses the call made at the start. It is reached only after a successful save, and Word
    // then stays open with the template.
    templateOffice::setWorkingShown(word, Enums::TT_Word, true);
    return true;
}

// Follows the same course as the Word method, with a workbook and its active sheet in place of the
// document and its range.
bool templateCreator::createExcelTemplate(const QString &path)
{
    officeObject excel = officeObject::create(officeBackEnd::progId(Enums::TT_Excel));
    if (excel.isNull())
        return false;
    officeBackEnd::raiseWindow(excel, QStringLiteral("-VekoExcel-"));
    endProgress();
    templateOffice::setWorkingShown(excel, Enums::TT_Excel, false);
    setProgressText(QStringLiteral("Creating structure"));

    const officeObject books = excel.querySubObject(QStringLiteral("Workbooks"));
    if (books.isNull())
        return quitFailed(excel);
    endProgress();
    const officeObject book = books.querySubObject(QStringLiteral("Add()"));
    if (book.isNull())
        return quitFailed(excel);
    endProgress();
    // Nothing can be written without the sheet.
    const officeObject sheet = excel.querySubObject(QStringLiteral("ActiveSheet()"));
    // A missing sheet leaves the columns null too, so one test below covers both.
    const officeObject columns = sheet.isNull()
        ? officeObject()
        : sheet.querySubObject(QStringLiteral("Columns(const QString &)"), {QStringLiteral("A:A")});
    if (columns.isNull())
        return quitFailed(excel);
    columns.dynamicCall(QStringLiteral("AutoFit()"));

    templateStructure layout(host, object, form);
    switch (structureFor(form, object, Enums::TT_Excel)) {
    case RecordStructure:
        // The inner call runs first: it writes the record from row 1, and its result tells the
        // child lists where to go on.
        layout.writeExcelChildLists(sheet, templateRecordSection(host, object).writeExcelRecordSection(sheet, 1));
        break;
    case ListStructure:
        layout.writeExcelListStructure(sheet);
        break;
    case ResultStructure:
        layout.writeExcelResultStructure(sheet);
        break;
    case BalanceStructure:
        layout.writeExcelBalanceStructure(sheet);
        break;
    }

    setProgressText(QStringLiteral("Saving template"));
    // The same rule as for Word: from version 12 on the format is 54, below that or without a host
    // it is 17.
    const int format = host && host->excelVersion() >= xmlFormatsVersion ? excelXmlTemplate : excelTemplate;
    book.dynamicCall(QStringLiteral("SaveAs(const QVariant&,const QVariant&)"), {path, format});
    if (!saved(path))
        return quitFailed(excel);
    endProgress();
    templateOffice::setWorkingShown(excel, Enums::TT_Excel, true);
    return true;
}

// Takes no account of the form's structure: a mail has one body, which gets the record text
// whatever the form is.
bool templateCreator::createOutlookTemplate(const QString &path)
{
    officeObject outlook = officeObject::create(officeBackEnd::progId(Enums::TT_Outlook));
    if (outlook.isNull())
        return false;
    endProgress();
    setProgressText(QStringLiteral("Creating structure"));
    const officeObject session = outlook.querySubObject(QStringLiteral("Session()"));
    if (session.isNull())
        return quitFailed(outlook);
    const officeObject folder =
        session.querySubObject(QStringLiteral("GetDefaultFolder(QVariant)"), {draftsFolder});
    if (folder.isNull())
        return quitFailed(outlook);
    endProgress();
    const officeObject item = outlook.querySubObject(QStringLiteral("CreateItem(QVariant)"), {mailItem});
    if (item.isNull())
        return quitFailed(outlook);

    const QString to = firstEmailMarker(object);
    // Without an e-mail field the recipient is left alone rather than set to an empty text.
    if (!to.isEmpty())
        item.setProperty(QStringLiteral("To"), to);
    item.setProperty(QStringLiteral("Body"), templateRecordSection(host, object).constantsAndFunctionsText(false));

    setProgressText(QStringLiteral("Saving template"));
    item.dynamicCall(QStringLiteral("SaveAs(QString,QVariant)"), {path, outlookTemplate});
    if (!saved(path))
        return quitFailed(outlook);
    item.dynamicCall(QStringLiteral("Display()"));
    return true;
}

// Shared by Writer and Calc. When opening fails, isReady() tells an office that runs but gave no
// document from one that never started, and the user sees the matching text.
template <class Document>
bool templateCreator::openNew(Document &document, const QString &url)
{
    if (document.open(url, true, false))
        return true;
    failureText = officeFailure(document.lastResult(), document.isReady()
                                                           ? trText(QStringLiteral("The office did not open a new document."))
                                                           : trText(QStringLiteral("The office did not start.")));
    return false;
}

template <class Document>
bool templateCreator::saveNew(Document &document, const QString &path)
{
    // Both the office's answer and the file on disk have to be good.
    if (document.saveAs(path) && saved(path))
        return true;
    // The result is read before close(), so it still describes the saving. The unsaved document is
    // then closed instead of being left open.
    failureText = officeFailure(document.lastResult(), trText(QStringLiteral("The office refused the file.")));
    document.close();
    return false;
}

bool templateCreator::createWriterTemplate(const QString &path)
{
    UnoWriter writer;
    if (!openNew(writer, newWriterDocument))
        return false;
    templateRecordSection section(host, object);
    templateStructure layout(host, object, form);
    endProgress();
    // For Writer, structureFor() can return only the record or the list structure, so the else
    // branch needs no further cases.
    if (structureFor(form, object, Enums::TT_Writer) == RecordStructure) {
        writer.insertText(section.constantsAndFunctionsText(true), true);
        endProgress();
        layout.writeWriterChildLists(&writer);
    } else {
        layout.writeWriterListStructure(&writer);
    }
    setProgressText(QStringLiteral("Saving template"));
    if (!saveNew(writer, path))
        return false;
    // Made visible only after saving, so a failed attempt is never brought up for the user.
    writer.setVisible(true);
    return true;
}

bool templateCreator::createCalcTemplate(const QString &path)
{
    UnoCalc calc;
    if (!openNew(calc, newCalcDocument))
        return false;
    endProgress();
    templateRecordSection section(host, object);
    templateStructure layout(host, object, form);
    int row = 1;
    // The record section starts at row 1 and returns the row the child lists begin from; their own
    // result, or that of the list layout, becomes the new row.
    if (structureFor(form, object, Enums::TT_Calc) == RecordStructure)
        row = layout.writeCalcChildLists(&calc, section.writeCalcRecordSection(&calc, 1));
    else
        row = layout.writeCalcListStructure(&calc);
    calc.setCellText(QStringLiteral("~~~"), row + 1, 0);
    setProgressText(QStringLiteral("Saving template"));
    if (!saveNew(calc, path))
        return false;
    calc.setVisible(true);
    return true;
}
