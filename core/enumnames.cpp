/*
 * Turns numeric codes into the short texts shown to the user. Most functions hand a small code
 * table and a fallback to name(), which finds the code through codeText and translates the text
 * found at the moment of the call. The fallback tells how a code without an entry reads: an empty
 * string, a question mark, or a default word that also stands for the ordinary case. A few two-way
 * choices skip the table and test one value.
 */
#include "core/enums.h"

#include "core/codetable.h"
#include "core/str.h"
#include "core/trtext.h"

// The translated text of a code, or `other` when the table has no such code.
static QString name(int code, std::initializer_list<CodeText> table, const QString &other)
{
    const char *text = codeText(code, table);
    // Only the table text is translated here. The fallback is returned as it came, so a caller
    // that wants it translated passes it through translated() first; that happens even when the
    // code is then found.
    return text ? trText(QString::fromUtf8(text)) : other;
}

// Not named tr: inside Enums that would be QObject's own translation.
static QString translated(const char *text)
{
    return trText(QString::fromUtf8(text));
}

// Shared fallback that stays the same in every language, as it never goes through the translator.
static const QString unknown = QStringLiteral("?");

// The codes jump from 6 to 10, so 7 gives an empty string, as does any other code without an
// entry.
QString Enums::macroTypeName(int type)
{
    return name(type, {
        {Macro_SetValue, "Set field value"},
        {Macro_RunMacro, "Run another operation"},
        {Macro_Document, "Make document"},
        {Macro_Declension, "Declination by case"},
        {Macro_CompanyData, "Organization for TIN"},
        {Macro_PrevValue, "Value from previous record"},
        {Macro_UrlEncode, "URL encoding"},
    }, QString());
}

// The modes are plain numbers with no enum behind them here, so the table must keep to the numbers
// the callers pass. Mode 0 gives "?".
QString Enums::macroRunModeName(int mode)
{
    return name(mode, {
        {1, "manual when editing"},
        {2, "manual when viewing"},
        {3, "automatic when saving"},
        {4, "automatic when creating a record"},
        {5, "automatic when opened for editing"},
        {6, "automatic when field editing"},
    }, unknown);
}

QString Enums::macroNotifyName(int mode)
{
    return name(mode, {{1, "if not implemented"}, {2, "always"}}, QString());
}

// The table starts at 2; case 1 gives an empty string.
QString Enums::declensionCaseName(int grammaticalCase)
{
    return name(grammaticalCase, {
        {2, "Genitive"}, {3, "Dative"}, {4, "Accusative"}, {5, "Instrumental"},
    }, QString());
}

// FieldType has gaps, such as 6, 7 and 11 to 19; a code in one of them gives "?".
QString Enums::fieldTypeName(int type)
{
    return name(type, {
        {FT_String, "String"},       {FT_Number, "Number"},
        {FT_Date, "Date"},           {FT_Text, "Text"},
        {FT_Time, "Time"},           {FT_Radio, "Switch"},
        {FT_Composite, "Composite"}, {FT_Object, "Object"},
        {FT_Label, "Label"},         {FT_Combi, "Combination"},
        {FT_File, "File"},           {FT_Paint, "Paint"},
        {FT_Calc, "Calculation"},    {FT_Period, "Period"},
        {FT_FieldLink, "Link to field"}, {FT_Sms, "SMS message"},
        {FT_Execute, "Executable"},  {FT_Hint, "Hint"},
        {FT_Condition, "Condition"}, {FT_Group, "Group"},
    }, unknown);
}

QString Enums::stringSubtypeName(int subtype)
{
    // Answered before the table because every text found by name() is translated, and this one is
    // to stay as it is.
    if (subtype == 3)
        return QStringLiteral("Email");
    // The number is joined on after translation, so one dictionary text serves every code: 12
    // gives "Unknown string type " followed by 12. The space at the end of the text keeps the two
    // apart.
    return name(subtype, {
        {1, "String"}, {2, "Text"}, {4, "Web link"}, {5, "Link to folder"},
        {6, "Password"}, {7, "Map"}, {8, "Tags"}, {9, "Link to file"},
    }, translated("Unknown string type ") + QString::number(subtype));
}

// Any code but 1 and 2, 0 included, reads as hidden.
QString Enums::fieldDisplayName(int display)
{
    return name(display, {{1, "list and tab"}, {2, "tab"}}, translated("hidden"));
}

// Here 0 is a real entry and gives "no"; only codes outside 0 to 3 give "?".
QString Enums::filterPlacementName(int placement)
{
    return name(placement, {{0, "no"}, {1, "below"}, {2, "hidden"}, {3, "on tab"}}, unknown);
}

QString Enums::numberInitialName(int kind)
{
    return name(kind, {{0, "value"}, {1, "max+1"}, {2, "last"}},
                translated("Unknown number initial type"));
}

// Only 0 means the calendar; every other value reads as string.
QString Enums::dateViewName(int view)
{
    return view == 0 ? translated("calendar") : translated("string");
}

// The fallback is the ordinary case here: 0, like any unlisted code, gives "value".
QString Enums::timeViewName(int view)
{
    return name(view, {{1, "string"}, {2, "interval"}, {3, "list"}}, translated("value"));
}

// Tests for 0 while radioStyleName tests for 1, so an unexpected 2 takes the second text here,
// "list", and the fallback "text" there.
QString Enums::radioDisplayName(int display)
{
    return display == 0 ? translated("row") : translated("list");
}

QString Enums::radioStyleName(int style)
{
    return style == 1 ? translated("images") : translated("text");
}

QString Enums::calcResultTypeName(int type)
{
    return name(type, {{1, "number"}, {2, "date"}, {3, "time"}}, translated("(unknown)"));
}

QString Enums::periodFormatName(int format)
{
    return name(format, {
        {1, "Years months days"}, {2, "Years"}, {3, "Days"}, {4, "Years months"},
    }, QString());
}

// Code 0 has no entry and so reads as "all", the same as any unlisted code.
QString Enums::execConditionName(int condition)
{
    return name(condition, {{1, "previous succeeded"}, {2, "previous failed"}}, translated("all"));
}

QString Enums::conditionActionName(int action)
{
    return name(action, {
        {1, "Assign value to field"}, {2, "Block saving of the record"},
    }, QString());
}

QString Enums::showHideText(bool show)
{
    return show ? translated("show") : translated("hide");
}

// Lower-casing comes last, on the finished word, so it works on whatever text Str supplies.
QString Enums::yesNoText(bool value, bool lowerCase)
{
    const QString text = value ? Str::yes() : Str::no();
    return lowerCase ? text.toLower() : text;
}

QString Enums::periodRangeName(int range)
{
    return name(range, {
        {1, "before the beginning of period"}, {2, "until the end of period"},
    }, translated("for period"));
}

// The table starts at 2; 1 and any unlisted code take the fallback.
QString Enums::dateConditionName(int condition)
{
    return name(condition, {
        {2, "up to date"}, {3, "by date"}, {4, "after date"}, {5, "from the date"},
    }, translated("allN"));
}

QString Enums::resultKindName(int kind)
{
    return name(kind, {{2, "for date"}, {3, "for period"}}, translated("total"));
}

// Counts from 0, unlike resultKindName: 0 and 1 are the fixed forms, and 2 or anything else gives
// "Objects".
QString Enums::tableFormName(int form)
{
    return name(form, {{0, "Period fixed"}, {1, "Day fixed"}}, translated("Objects"));
}

QString Enums::htmlFormModeName(int mode)
{
    return name(mode, {{2, "window"}, {3, "window on top"}}, translated("usual"));
}

QString Enums::childLinkKindName(int kind)
{
    return name(kind, {{1, "subordinatedW"}, {2, "equalW"}}, unknown);
}

// Code 2 has no entry and gives "?". These numbers are not the RC_ record codes, which rcodeName
// handles.
QString Enums::recordActionName(int action)
{
    return name(action, {{1, "Create"}, {3, "Edit"}, {4, "Delete"}}, unknown);
}

QString Enums::projectKindName(int kind)
{
    return name(kind, {{2, "multi-user"}, {3, "remote"}}, translated("single-user"));
}

QString Enums::archivePeriodName(int period)
{
    return name(period, {{1, "daily"}, {2, "weekly"}, {3, "monthly"}}, translated("no"));
}

QString Enums::connectionKindName(int kind)
{
    return name(kind, {{2, "work in LAN"}, {3, "work in Internet"}}, translated("local work"));
}

// FTP is returned untranslated. Any kind other than 2 and 3 counts as the local drive.
QString Enums::storageName(int kind)
{
    if (kind == 3)
        return QStringLiteral("FTP");
    return kind == 2 ? translated("Yandex.Disk") : translated("local drive");
}

QString Enums::mapServiceName(int service)
{
    // This name alone goes through the translator; the names in the table below are shown as they
    // stand.
    if (service == 5)
        return translated("Yandex");
    const char *text = codeText(service, {{1, "Google"}, {2, "Bing"}, {4, "MapQuest"}});
    // Calls codeText directly instead of name() so that the text is not translated. Code 3 has no
    // entry and gives "?".
    return text ? QString::fromLatin1(text) : unknown;
}

// Looks in two tables in turn: the transport codes show their own identifiers untranslated, the
// record codes a translated word. Any other code, such as RC_Login, gives "(?)".
QString Enums::rcodeName(int code)
{
    const char *transport = codeText(code, {
        {RC_ManagerHello, "RC_ManagerHello"},
        {RC_ClientHello, "RC_ClientHello"},
        {RC_ClientGoodbye, "RC_ClientGoodbye"},
        {RC_ManagerToClient, "RC_ManagerToClient"},
        {RC_ClientToManager, "RC_ClientToManager"},
        {RC_CountInfo, "RC_CountInfo"},
    });
    if (transport)
        return QString::fromLatin1(transport);
    return name(code, {
        {RC_AddRecord, "Creation"}, {RC_EditRecord, "Editing"}, {RC_DeleteRecords, "Deletion"},
    }, QStringLiteral("(?)"));
}
