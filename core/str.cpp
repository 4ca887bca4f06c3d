#include "core/str.h"

#include "core/codetable.h"
#include "core/trtext.h"

QString Str::sepSections() { return QStringLiteral("|||"); }
QByteArray Str::sepSectionsBytes() { return QByteArrayLiteral("|||"); }
QString Str::sepParts() { return QStringLiteral("||;"); }
QByteArray Str::sepPartsBytes() { return QByteArrayLiteral("||;"); }
QString Str::sepList() { return QStringLiteral("||:"); }
QString Str::sepPair() { return QStringLiteral("||,"); }
QByteArray Str::sepPairBytes() { return QByteArrayLiteral("||,"); }
QString Str::sepRef() { return QStringLiteral("||."); }
QString Str::sepSub() { return QStringLiteral("||+"); }
QString Str::sepMessages() { return QStringLiteral("||m;"); }
QString Str::fmtPair() { return QStringLiteral("%2%1%3"); }
QString Str::fmtTriple() { return QStringLiteral("%2%1%3%1%4"); }

QString Str::colon() { return QStringLiteral(":"); }
QString Str::comma() { return QStringLiteral(","); }
QString Str::semicolon() { return QStringLiteral(";"); }
QString Str::space() { return QStringLiteral(" "); }
QString Str::dot() { return QStringLiteral("."); }
QString Str::quote() { return QStringLiteral("\""); }
QString Str::newLine() { return QStringLiteral("\n"); }
QString Str::twoNewLines() { return QStringLiteral("\n\n"); }
QString Str::commaSpace() { return QStringLiteral(", "); }
QString Str::tilde() { return QStringLiteral("~"); }
QString Str::doubleTilde() { return QStringLiteral("~~"); }

QString Str::today() { return QStringLiteral("~today"); }
QString Str::currentUser() { return QStringLiteral("~user"); }
QString Str::keyObjId() { return QStringLiteral("objId"); }
QString Str::keyRid() { return QStringLiteral("rid"); }
QString Str::keyFileName() { return QStringLiteral("fn"); }
QLatin1String Str::keyLogin() { return QLatin1String("Login"); }
QLatin1String Str::keyPassword() { return QLatin1String("Password"); }
QLatin1String Str::keyComputer() { return QLatin1String("Comp"); }
QLatin1String Str::keyOs() { return QLatin1String("OS"); }
QLatin1String Str::keyAuthEmpty() { return QLatin1String("AuthEmpty"); }
QString Str::keyVersion() { return QStringLiteral("V"); }
QLatin1String Str::keyType() { return QLatin1String("Type"); }
QString Str::groupProperties() { return QStringLiteral("Properties"); }
QString Str::keyDw() { return QStringLiteral("Dw"); }
QString Str::keyPortR() { return QStringLiteral("PortR"); }
QString Str::timeFormat() { return QStringLiteral("HH:mm"); }
QString Str::timeFormatCompact() { return QStringLiteral("HHmm"); }
QString Str::filesSuffix() { return QStringLiteral("_files"); }
QString Str::resourceSuffix() { return QStringLiteral("_resource"); }
QString Str::importSuffix() { return QStringLiteral("_import"); }

QString Str::objectNotFound() { return trText(QStringLiteral("Object not found")); }
QString Str::wrongRequestFormat() { return trText(QStringLiteral("Wrong request format")); }
QString Str::wrongConditions() { return trText(QStringLiteral("Wrong conditions")); }

QString Str::wrongConditionsFinal()
{
    return trText(QStringLiteral("Wrong conditions (%1)"))
        .arg(trText(QStringLiteral("Final calculations")));
}

QString Str::wrongConditionsResult()
{
    return trText(QStringLiteral("Wrong conditions (%1)"))
        .arg(trText(QStringLiteral("Result fields")));
}

QString Str::databaseOperationFailed() { return trText(QStringLiteral("Database operation failed")); }
QString Str::errorSaveStructure() { return trText(QStringLiteral("Error save structure")); }
QString Str::cloudViolation()
{
    return trText(QStringLiteral(
        "Project structure violation related to working in the cloud service has been detected. Project will be closed."));
}
QString Str::dataReadError() { return trText(QStringLiteral("Data read error")); }
QString Str::dataWriteError() { return trText(QStringLiteral("Data write error")); }
QString Str::recordNoLongerExists()
{
    return trText(QStringLiteral("The record no longer exists. It may have been deleted by another user."));
}
QString Str::yes() { return trText(QStringLiteral("Yes")); }
QString Str::no() { return trText(QStringLiteral("No")); }
QString Str::objectsAndForms() { return trText(QStringLiteral("~Objects and forms")); }

QString Str::errorText(int code, const QString &allowedVersions)
{
    const char *text = codeText(code, {
        {-101, "User access not set"},
        {-102, "Connection limit exceeded"},
        {-103, "Your version of the program is forbidden to connect. Allowed versions: %1"},
        {-106, "Delete record error"},
        {-107, "Import data error"},
        {-112, "Office export error"},
        {-115, "CSV export error"},
    });
    if (!text)
        return trText(QStringLiteral("Unknown error %1")).arg(code);
    const QString translated = trText(QString::fromUtf8(text));
    return code == -103 ? translated.arg(allowedVersions) : translated;
}

QString Str::connectionIcon(int projectKind)
{
    if (projectKind == 2)
        return QStringLiteral(":/tool/img/tool/lan.png");
    if (projectKind == 3)
        return QStringLiteral(":/tool/img/tool/net.png");
    return QString();
}

QString Str::templateIcon(const QString &extension, bool libreOffice)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("dot"))
        return QStringLiteral(":/img/img/doc/word1.png");
    if (ext == QLatin1String("dotx") || ext == QLatin1String("dotm"))
        return QStringLiteral(":/img/img/doc/word2.png");
    if (ext == QLatin1String("xlt"))
        return QStringLiteral(":/img/img/doc/excel1.png");
    if (ext == QLatin1String("xltx") || ext == QLatin1String("xltm"))
        return QStringLiteral(":/img/img/doc/excel2.png");
    if (ext == QLatin1String("ott"))
        return libreOffice ? QStringLiteral(":/img/img/doc/lo_writer.png")
                           : QStringLiteral(":/img/img/doc/oo_writer.png");
    if (ext == QLatin1String("ots"))
        return libreOffice ? QStringLiteral(":/img/img/doc/lo_calc.png")
                           : QStringLiteral(":/img/img/doc/oo_calc.png");
    if (ext == QLatin1String("oft"))
        return QStringLiteral(":/img/img/doc/outlook2.png");
    return QString();
}

QString Str::noFileIcon() { return QStringLiteral(":/img/img/nofile.png"); }
QString Str::cancelIcon() { return QStringLiteral(":/tool/img/tool/cancel.png"); }
QString Str::okIcon() { return QStringLiteral(":/ctrl/img/ctrl/ok.png"); }

QString Str::objectIcon(int objectKind)
{
    return QString::fromLatin1(codeText(objectKind, {
        {1, ":/ctrl/img/ctrl/obj_list.png"},
        {2, ":/ctrl/img/ctrl/obj_link.png"},
    }));
}

QString Str::formIcon(int formType, bool table)
{
    if (formType == 1 && table)
        return QStringLiteral(":/ctrl/img/ctrl/form_table.png");
    return QString::fromLatin1(codeText(formType, {
        {1, ":/ctrl/img/ctrl/form_link.png"},
        {2, ":/ctrl/img/ctrl/form_result.png"},
        {3, ":/ctrl/img/ctrl/form_balance.png"},
        {4, ":/ctrl/img/ctrl/form_html.png"},
        {5, ":/ctrl/img/ctrl/form_sms.png"},
        {6, ":/tool/img/tool/letter.png"},
    }));
}

QString Str::sortIcon(bool ascending)
{
    return ascending ? QStringLiteral(":/tool/img/tool/sort_asc.png")
                     : QStringLiteral(":/tool/img/tool/sort_desc.png");
}

QString Str::fieldTypeIcon(int fieldType)
{
    const char *file = codeText(fieldType, {
        {1, "string.png"},     {2, "number.png"},   {3, "date.png"},
        {4, "text.png"},       {5, "time.png"},     {8, "radio.png"},
        {9, "composite.png"},  {10, "object.png"},  {20, "label.png"},
        {21, "combi.png"},     {22, "file.png"},    {23, "paint.png"},
        {24, "calc.png"},      {25, "period.png"},  {26, "field_link.png"},
        {27, "sms.png"},       {28, "execute.png"}, {29, "hint.png"},
        {30, "condition.png"}, {31, "group.png"},
    });
    return file ? QStringLiteral(":/field/img/field/") + QLatin1String(file) : QString();
}

// The gateway keys name the gateways in the gateway table, in the SMS client
// and in the projects' gateway records.
QString Str::smsGateway1() { return QStringLiteral("gw01"); }
QString Str::smsGateway2() { return QStringLiteral("gw02"); }
QString Str::smsGateway3() { return QStringLiteral("gw03"); }
QString Str::smsGateway4() { return QStringLiteral("gw04"); }
QString Str::smsGateway5() { return QStringLiteral("gw05"); }
QString Str::smsGateway6() { return QStringLiteral("gw06"); }
QString Str::smsGateway7() { return QStringLiteral("gw07"); }
QString Str::smsGateway8() { return QStringLiteral("gw08"); }
QString Str::smsGateway9() { return QStringLiteral("gw09"); }
QString Str::smsGateway10() { return QStringLiteral("gw10"); }
