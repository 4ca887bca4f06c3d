#pragma once

#include <QDate>
#include <QFontDatabase>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// The shared enumerations passed in signals and the small application-wide
// conversions and display texts. Every function is static and keeps no state.
class Enums : public QObject
{
    Q_OBJECT
public:
    // Request and answer codes: a signed byte on the wire.
    enum RCode : qint8 {
        RC_CalcError = -116,
        RC_CsvExportError = -115,
        RC_OfficeExportError = -112,
        RC_ImportError = -107,
        RC_DeleteError = -106,
        RC_VersionError = -103,
        RC_ConnLimitError = -102,
        RC_NoAccessError = -101,
        RC_AuthError = -100,

        RC_RelayInfo = 1,
        RC_Login = 2,
        RC_ServerMessage = 3,
        RC_FormData = 4,
        RC_SelectData = 5,
        RC_ReadModal = 6,
        RC_FilterInit = 8,
        RC_AddRecord = 9,
        RC_EditRecord = 10,
        RC_DeleteRecords = 11,
        RC_LoadResource = 12,
        RC_ImportData = 13,
        RC_ExportCsv = 14,
        RC_DocRecord = 15,
        RC_DocList = 16,
        RC_DocSubList = 17,
        RC_DocRecords = 18,
        RC_TemplateList = 19,
        RC_TemplateFile = 20,
        RC_Unlock = 22,
        RC_ChangeNotice = 23,
        RC_DeleteSubRecord = 24,
        RC_ReadValues = 25,
        RC_CalcSum = 26,
        RC_ResultData = 27,
        RC_ResultDataPost = 28,
        RC_ResultDoc = 29,
        RC_TagList = 30,
        RC_ResultTable = 33,
        RC_CompositeCalc = 34,
        RC_System37 = 37,
        RC_System38 = 38,
        RC_SmsGateways = 39,
        RC_SaveValues = 40,
        RC_SubListData = 41,
        RC_Hint = 42,
        RC_PrevRecData = 43,
        RC_LoadResourceNow = 44,
        RC_SendEmail = 45,
        RC_FileOperation = 46,

        RC_Resend = 99,
        RC_ManagerHello = 100,
        RC_ClientHello = 104,
        RC_ClientGoodbye = 105,
        RC_ManagerToClient = 106,
        RC_ClientToManager = 107,
        RC_CountInfo = 108,
        RC_Confirm = 110,
        RC_Heartbeat = 112,
    };
    Q_ENUM(RCode)

    // Sub-kinds of RC_ReadModal and RC_ReadValues.
    enum ReadModalKind {
        RC_ReadModal_Lock = 0,
        RC_ReadModal_Values = 1,
        RC_ReadModal_Autogen = 2,
        RC_ReadModal_LinkValue = 3,
        RC_ReadModal_LinkRecord = 4,
        RC_ReadModal_Lookup = 5,
        RC_ReadModal_Distinct = 6,
        RC_ReadModal_Unique = 7,
        RC_ReadModal_Formulas = 8,
        RC_ReadModal_FieldLink = 9,
        RC_ReadModal_PathValue = 12,
        RC_ReadModal_PathLookup = 13,
        RC_ReadModal_PathCache = 15,
    };
    Q_ENUM(ReadModalKind)

    // Field type codes (key "t" of a field).
    enum FieldType {
        FT_String = 1,
        FT_Number = 2,
        FT_Date = 3,
        FT_Text = 4,
        FT_Time = 5,
        FT_Radio = 8,
        FT_Composite = 9,
        FT_Object = 10,
        FT_Label = 20,
        FT_Combi = 21,
        FT_File = 22,
        FT_Paint = 23,
        FT_Calc = 24,
        FT_Period = 25,
        FT_FieldLink = 26,
        FT_Sms = 27,
        FT_Execute = 28,
        FT_Hint = 29,
        FT_Condition = 30,
        FT_Group = 31,
    };
    Q_ENUM(FieldType)

    enum FormType {
        Form_Link = 1,
        Form_Result = 2,
        Form_Balance = 3,
        Form_Html = 4,
        Form_Sms = 5,
        Form_EmailNotify = 6,
    };
    Q_ENUM(FormType)

    enum MacroType {
        Macro_SetValue = 1,
        Macro_RunMacro = 2,
        Macro_Document = 3,
        Macro_Declension = 4,
        Macro_CompanyData = 5,
        Macro_PrevValue = 6,
        Macro_UrlEncode = 10,
    };
    Q_ENUM(MacroType)

    // Object kinds (key "t" of an object).
    enum ObjectType {
        OT_Object = 1,
        OT_LinkObject = 2, // the records of a many-to-many link
    };
    Q_ENUM(ObjectType)

    // String field subtypes.
    enum StringSubtype {
        SS_String = 1,
        SS_Text = 2,
        SS_Email = 3,
        SS_WebLink = 4,
        SS_Folder = 5,
        SS_Password = 6,
        SS_Map = 7,
        SS_Tags = 8,
        SS_File = 9,
    };
    Q_ENUM(StringSubtype)

    // The text codec number of UTF-8.
    static constexpr int MIB_Utf8 = 106;

    // Records whose first field duplicates an existing record.
    enum ImportMode {
        IM_NoCheck = -1,
        IM_Skip = 0,
        IM_Replace = 1,
    };
    Q_ENUM(ImportMode)

    enum TemplateType {
        TT_Word = 1,
        TT_Excel = 2,
        TT_Writer = 3,
        TT_Calc = 4,
        TT_Outlook = 5,
    };
    Q_ENUM(TemplateType)

    enum NetState {
        NS_Offline = 0,
        NS_Online = 1,
    };
    Q_ENUM(NetState)

    // Base64 texts of older XML definitions: isBase64 holds when the text has
    // Base64's shape and decodes to readable UTF-8 text.
    static bool isBase64(const QString &text);
    static QString fromBase64(const QString &text);
    static QString decodeIfBase64(const QString &text);

    // Display texts of codes. Most pass through the translator at the call.
    static QString macroTypeName(int type);
    static QString macroRunModeName(int mode);
    static QString macroNotifyName(int mode);
    static QString declensionCaseName(int grammaticalCase);

    static QString fieldTypeName(int type);
    static QString stringSubtypeName(int subtype);
    static QString fieldDisplayName(int display);
    static QString filterPlacementName(int placement);
    static QString numberInitialName(int kind);
    static QString dateViewName(int view);
    static QString timeViewName(int view);
    static QString radioDisplayName(int display);
    static QString radioStyleName(int style);
    static QString calcResultTypeName(int type);
    static QString periodFormatName(int format);
    static QString execConditionName(int condition);
    static QString conditionActionName(int action);
    static QString showHideText(bool show);
    static QString yesNoText(bool value, bool lowerCase);

    static QString periodRangeName(int range);
    static QString dateConditionName(int condition);
    static QString resultKindName(int kind);
    static QString tableFormName(int form);
    static QString htmlFormModeName(int mode);
    static QString childLinkKindName(int kind);
    static QString recordActionName(int action);

    static QString projectKindName(int kind);
    static QString archivePeriodName(int period);
    static QString connectionKindName(int kind);
    static QString storageName(int kind);
    static QString mapServiceName(int service);

    static QString rcodeName(int code);

    // Condition operators, codes 1 to 7.
    static int conditionOperator(const QString &text);
    static QString compareOpText(int code);
    static QStringList conditionOperators();
    static QString comparisonSign(int condition);

    // File names and template kinds.
    static QString safeFileName(const QString &text);
    static int templateKind(const QString &suffix);
    static QStringList templateNameFilters(int wordVersion, int excelVersion,
                                           int outlookVersion, bool libreOffice);
    static QStringList allTemplateNameFilters();
    static QStringList imageFileFilters();

    // Texts.
    static QString decodeHtmlEntities(QString text);
    static QString decodeNamedEntities(QString text);
    static bool hasDuplicates(const QStringList &items);
    static QString ipv4Text(quint8 a, quint8 b, quint8 c, quint8 d);

    // Interface languages, named by dictionary codes.
    static QString languageCode(QLocale::Language language);
    static QString languageName(QLocale::Language language);
    static QString languageNameByCode(const QString &code);
    // The locale of a dictionary code ("esl" Spanish, "uzl" Uzbek), English for
    // an unknown one; and that of the interface language.
    static QLocale localeOfCode(const QString &code);
    static QLocale interfaceLocale();
    static QFontDatabase::WritingSystem writingSystem(const QString &code);
    static QString newsLanguage(const QString &code);

    // Program identity.
    static QString programTitle();
    static QString iniFileName();
    static QDate buildDate();
};
