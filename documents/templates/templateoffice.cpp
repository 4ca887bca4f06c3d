/*
 * Opens a template file in the program chosen by its suffix. The Word and Excel paths start the
 * program, switch its display off, end the host's progress, open the file and switch the display
 * on again; the Outlook path makes an item from the template and displays it. A failure after one
 * of these three has started goes through quitOffice(), while success leaves the program running.
 * Writer and Calc files are handed to the UNO classes instead.
 */
#include "documents/templates/templateoffice.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "documents/officebackend.h"
#include "documents/officeobject.h"
#include "documents/uno/unocalc.h"
#include "documents/uno/unowriter.h"

#include <QFileInfo>
#include <QVariant>

namespace templateOffice {

namespace {

// Outlook's own number for its Drafts folder, needed because a call by name has no access to
// Outlook's enumerations.
const int draftsFolder = 16;

// Shared by Word and Excel. The signature has ten parameters, so both argument lists below must
// keep exactly ten values, in the order each program expects.
const QString openMember = QStringLiteral(
    "Open(QVariant,QVariant,QVariant,QVariant,QVariant,QVariant,QVariant,QVariant,QVariant,QVariant)");

void endProgress(MainHost *host)
{
    if (host)
        host->endProgress();
}

bool openInWord(MainHost *host, const QString &path)
{
    officeObject word = officeObject::create(officeBackEnd::progId(Enums::TT_Word));
    if (word.isNull())
        return false;
    setWorkingShown(word, Enums::TT_Word, false);
    officeBackEnd::raiseWindow(word, QStringLiteral("-VekoWord-"));
    endProgress(host);
    officeObject documents = word.querySubObject(QStringLiteral("Documents()"));
    // A missing collection and a refused file both end as a null document, so the one test below
    // covers both. The third value is ReadOnly; false lets the user save changes to the template.
    const officeObject document = documents.isNull()
        ? officeObject()
        : documents.querySubObject(openMember, {path, false, false, false, QString(), QString(), false,
                                                QString(), QString(), 0});
    // The collection is let go before the test, so it is no longer held when Quit() is sent.
    documents.clear();
    if (document.isNull()) {
        quitOffice(word);
        return false;
    }
    setWorkingShown(word, Enums::TT_Word, true);
    return true;
}

bool openInExcel(MainHost *host, const QString &path)
{
    officeObject excel = officeObject::create(officeBackEnd::progId(Enums::TT_Excel));
    if (excel.isNull())
        return false;
    setWorkingShown(excel, Enums::TT_Excel, false);
    officeBackEnd::raiseWindow(excel, QStringLiteral("-VekoExcel-"));
    endProgress(host);
    officeObject books = excel.querySubObject(QStringLiteral("Workbooks"));
    if (books.isNull()) {
        quitOffice(excel);
        return false;
    }
    // The last value is Excel's Editable: true opens the template itself, where false would create
    // a new workbook based on it. The third, ReadOnly, is false so that the template can be saved.
    const officeObject book =
        books.querySubObject(openMember, {path, 1, false, 5, QString(), QString(), true, 2, QVariant(), true});
    if (book.isNull()) {
        quitOffice(excel);
        return false;
    }
    books.clear();
    // Must be reached on success, since events, screen updating and the status bar were switched
    // off above along with the window.
    setWorkingShown(excel, Enums::TT_Excel, true);
    return true;
}

bool openInOutlook(const QString &path)
{
    officeObject outlook = officeObject::create(officeBackEnd::progId(Enums::TT_Outlook));
    if (outlook.isNull())
        return false;
    // The folder has to be found first, because the new item is created in it.
    const officeObject session = outlook.querySubObject(QStringLiteral("Session()"));
    const officeObject folder = session.isNull()
        ? officeObject()
        : session.querySubObject(QStringLiteral("GetDefaultFolder(QVariant)"), {draftsFolder});
    if (folder.isNull()) {
        quitOffice(outlook);
        return false;
    }
    const officeObject item = outlook.querySubObject(QStringLiteral("CreateItemFromTemplate(QString,QVariant)"),
                                                     {path, folder.asVariant()});
    if (item.isNull()) {
        quitOffice(outlook);
        return false;
    }
    item.dynamicCall(QStringLiteral("Display()"));
    return true;
}

} // namespace

// Quit() has to go out before clear(), which empties the caller's own handle; the application must
// not be used afterwards.
void quitOffice(officeObject &application)
{
    application.dynamicCall(QStringLiteral("Quit()"));
    application.clear();
}

void setWorkingShown(const officeObject &application, int templateType, bool shown)
{
    // Excel gets four properties and every other type two. The same list serves both directions,
    // so whatever is switched off is also switched on again.
    QStringList properties{QStringLiteral("Visible"), QStringLiteral("ScreenUpdating")};
    if (templateType == Enums::TT_Excel)
        properties << QStringLiteral("EnableEvents") << QStringLiteral("DisplayStatusBar");
    for (const QString &property : qAsConst(properties))
        application.setProperty(property, shown);
}

QString openingText(int templateType)
{
    // The names start with a space because they are joined straight to the translated word, as in
    // "Opening Word"; the program names themselves are not translated.
    QString program;
    switch (templateType) {
    case Enums::TT_Word:
        program = QStringLiteral(" Word");
        break;
    case Enums::TT_Excel:
        program = QStringLiteral(" Excel");
        break;
    case Enums::TT_Writer:
        program = QStringLiteral(" Writer");
        break;
    case Enums::TT_Calc:
        program = QStringLiteral(" Calc");
        break;
    case Enums::TT_Outlook:
        program = QStringLiteral(" Outlook");
        break;
    default:
        return QString();
    }
    return trText(QStringLiteral("Opening")) + program;
}

bool openForEditing(MainHost *host, const QString &path)
{
    const int kind = Enums::templateKind(QFileInfo(path).suffix());
    const QString text = openingText(kind);
    // The empty text doubles as the test for an unsupported suffix. It comes before the progress
    // text is set, so a refused file leaves no overlay behind.
    if (text.isEmpty())
        return false;
    if (host)
        host->setProgressText(text);
    switch (kind) {
    case Enums::TT_Word:
        return openInWord(host, path);
    case Enums::TT_Excel:
        return openInExcel(host, path);
    case Enums::TT_Outlook:
        return openInOutlook(path);
    // The braces give the local object its own scope; without them the later case labels would
    // jump over its initialisation, which C++ rejects.
    case Enums::TT_Writer: {
        UnoWriter writer;
        return writer.open(path, false, false);
    }
    case Enums::TT_Calc: {
        UnoCalc calc;
        return calc.open(path, false, false);
    }
    default:
        return false;
    }
}

} // namespace templateOffice
