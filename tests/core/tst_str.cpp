#include "core/str.h"
#include "tests/support/markedtranslator.h"

#include <QtTest>

// tst_str.qrc holds the marked test dictionary (see MarkedTranslator).
namespace {

const auto marked = &MarkedTranslator::marked;

using Accessor = QString (*)();

} // namespace

Q_DECLARE_METATYPE(Accessor)

class tst_Str : public QObject
{
    Q_OBJECT
private slots:
    void init() { translator.useEnglish(); }

    void fixedTexts_data()
    {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QString>("expected");
#define ROW(name, text) QTest::newRow(#name) << Accessor(&Str::name) << QString::fromUtf8(text)
        ROW(sepSections, "|||");
        ROW(sepParts, "||;");
        ROW(sepList, "||:");
        ROW(sepPair, "||,");
        ROW(sepRef, "||.");
        ROW(sepSub, "||+");
        ROW(sepMessages, "||m;");
        ROW(fmtPair, "%2%1%3");
        ROW(fmtTriple, "%2%1%3%1%4");
        ROW(colon, ":");
        ROW(comma, ",");
        ROW(semicolon, ";");
        ROW(space, " ");
        ROW(dot, ".");
        ROW(quote, "\"");
        ROW(newLine, "\n");
        ROW(twoNewLines, "\n\n");
        ROW(commaSpace, ", ");
        ROW(tilde, "~");
        ROW(doubleTilde, "~~");
        ROW(today, "~today");
        ROW(currentUser, "~user");
        ROW(keyObjId, "objId");
        ROW(keyRid, "rid");
        ROW(keyFileName, "fn");
        ROW(keyVersion, "V");
        ROW(groupProperties, "Properties");
        ROW(keyDw, "Dw");
        ROW(keyPortR, "PortR");
        ROW(timeFormat, "HH:mm");
        ROW(timeFormatCompact, "HHmm");
        ROW(filesSuffix, "_files");
        ROW(resourceSuffix, "_resource");
        ROW(importSuffix, "_import");
        ROW(noFileIcon, ":/img/img/nofile.png");
        ROW(cancelIcon, ":/tool/img/tool/cancel.png");
        ROW(okIcon, ":/ctrl/img/ctrl/ok.png");
        ROW(smsGateway1, "gw01");
        ROW(smsGateway2, "gw02");
        ROW(smsGateway3, "gw03");
        ROW(smsGateway4, "gw04");
        ROW(smsGateway5, "gw05");
        ROW(smsGateway6, "gw06");
        ROW(smsGateway7, "gw07");
        ROW(smsGateway8, "gw08");
        ROW(smsGateway9, "gw09");
        ROW(smsGateway10, "gw10");
#undef ROW
    }
    // Fixed texts never pass through the translator.
    void fixedTexts()
    {
        QFETCH(Accessor, accessor);
        QFETCH(QString, expected);
        QCOMPARE(accessor(), expected);
        translator.useMarked();
        QCOMPARE(accessor(), expected);
    }

    void latin1Keys()
    {
        QCOMPARE(Str::sepPairBytes(), QByteArray("||,"));
        QCOMPARE(QString(Str::keyLogin()), QStringLiteral("Login"));
        QCOMPARE(QString(Str::keyPassword()), QStringLiteral("Password"));
        QCOMPARE(QString(Str::keyComputer()), QStringLiteral("Comp"));
        QCOMPARE(QString(Str::keyOs()), QStringLiteral("OS"));
        QCOMPARE(QString(Str::keyAuthEmpty()), QStringLiteral("AuthEmpty"));
        QCOMPARE(QString(Str::keyType()), QStringLiteral("Type"));
    }

    void translatedTexts_data()
    {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
#define ROW(name, text) QTest::newRow(#name) << Accessor(&Str::name) << QString(text) << marked(text)
        ROW(objectNotFound, "Object not found");
        ROW(wrongRequestFormat, "Wrong request format");
        ROW(wrongConditions, "Wrong conditions");
        ROW(databaseOperationFailed, "Database operation failed");
        ROW(errorSaveStructure, "Error save structure");
        ROW(dataReadError, "Data read error");
        ROW(dataWriteError, "Data write error");
        ROW(yes, "Yes");
        ROW(no, "No");
        ROW(objectsAndForms, "~Objects and forms");
#undef ROW
        // Both the pattern and the inner text are translated.
        QTest::newRow("wrongConditionsFinal")
            << Accessor(&Str::wrongConditionsFinal) << "Wrong conditions (Final calculations)"
            << marked("Wrong conditions (" + marked("Final calculations") + ")");
        QTest::newRow("wrongConditionsResult")
            << Accessor(&Str::wrongConditionsResult) << "Wrong conditions (Result fields)"
            << marked("Wrong conditions (" + marked("Result fields") + ")");
    }
    // Each call follows the language current at that moment.
    void translatedTexts()
    {
        QFETCH(Accessor, accessor);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(accessor(), english);
        translator.useMarked();
        QCOMPARE(accessor(), russian);
        translator.useEnglish();
        QCOMPARE(accessor(), english);
    }

    void errorText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("versions");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("-101") << -101 << "6.0" << "User access not set" << marked("User access not set");
        QTest::newRow("-102") << -102 << "" << "Connection limit exceeded" << marked("Connection limit exceeded");
        const QString pattern = "Your version of the program is forbidden to connect. Allowed versions: %1";
        QTest::newRow("-103") << -103 << "6.0.5, 6.0.7" << pattern.arg("6.0.5, 6.0.7")
                              << marked(pattern).arg("6.0.5, 6.0.7");
        QTest::newRow("-103 no versions") << -103 << "" << pattern.arg("") << marked(pattern).arg("");
        QTest::newRow("-103 versions with %1") << -103 << "%1" << pattern.arg("%1") << marked(pattern).arg("%1");
        QTest::newRow("-106") << -106 << "" << "Delete record error" << marked("Delete record error");
        QTest::newRow("-107") << -107 << "" << "Import data error" << marked("Import data error");
        QTest::newRow("-112") << -112 << "" << "Office export error" << marked("Office export error");
        QTest::newRow("-115") << -115 << "x" << "CSV export error" << marked("CSV export error");
        QTest::newRow("-100 has no text") << -100 << "" << "Unknown error -100" << marked("Unknown error -100");
        QTest::newRow("-116") << -116 << "" << "Unknown error -116" << marked("Unknown error -116");
        QTest::newRow("positive") << 5 << "" << "Unknown error 5" << marked("Unknown error 5");
    }
    void errorText()
    {
        QFETCH(int, code);
        QFETCH(QString, versions);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(Str::errorText(code, versions), english);
        translator.useMarked();
        QCOMPARE(Str::errorText(code, versions), russian);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("connection 1") << Str::connectionIcon(1) << "";
        QTest::newRow("connection 2") << Str::connectionIcon(2) << ":/tool/img/tool/lan.png";
        QTest::newRow("connection 3") << Str::connectionIcon(3) << ":/tool/img/tool/net.png";
        QTest::newRow("connection 4") << Str::connectionIcon(4) << "";

        const QString doc = ":/img/img/doc/";
        QTest::newRow("dot") << Str::templateIcon("dot", false) << doc + "word1.png";
        QTest::newRow("DOTX") << Str::templateIcon("DOTX", false) << doc + "word2.png";
        QTest::newRow("dotm") << Str::templateIcon("dotm", true) << doc + "word2.png";
        QTest::newRow("xlt") << Str::templateIcon("xlt", false) << doc + "excel1.png";
        QTest::newRow("xltx") << Str::templateIcon("xltx", false) << doc + "excel2.png";
        QTest::newRow("xltm") << Str::templateIcon("Xltm", false) << doc + "excel2.png";
        QTest::newRow("ott libre") << Str::templateIcon("ott", true) << doc + "lo_writer.png";
        QTest::newRow("ott open") << Str::templateIcon("ott", false) << doc + "oo_writer.png";
        QTest::newRow("ots libre") << Str::templateIcon("ots", true) << doc + "lo_calc.png";
        QTest::newRow("ots open") << Str::templateIcon("ots", false) << doc + "oo_calc.png";
        QTest::newRow("oft") << Str::templateIcon("oft", false) << doc + "outlook2.png";
        QTest::newRow("docx") << Str::templateIcon("docx", true) << "";
        QTest::newRow("with dot") << Str::templateIcon(".dot", true) << "";

        QTest::newRow("object 1") << Str::objectIcon(1) << ":/ctrl/img/ctrl/obj_list.png";
        QTest::newRow("object 2") << Str::objectIcon(2) << ":/ctrl/img/ctrl/obj_link.png";
        QTest::newRow("object 3") << Str::objectIcon(3) << "";

        const QString ctrl = ":/ctrl/img/ctrl/";
        QTest::newRow("form 1 table") << Str::formIcon(1, true) << ctrl + "form_table.png";
        QTest::newRow("form 1") << Str::formIcon(1, false) << ctrl + "form_link.png";
        QTest::newRow("form 2") << Str::formIcon(2, true) << ctrl + "form_result.png";
        QTest::newRow("form 3") << Str::formIcon(3, false) << ctrl + "form_balance.png";
        QTest::newRow("form 4") << Str::formIcon(4, false) << ctrl + "form_html.png";
        QTest::newRow("form 5") << Str::formIcon(5, false) << ctrl + "form_sms.png";
        QTest::newRow("form 6") << Str::formIcon(6, false) << ":/tool/img/tool/letter.png";
        QTest::newRow("form 7") << Str::formIcon(7, true) << "";
        QTest::newRow("form 0") << Str::formIcon(0, false) << "";

        QTest::newRow("sort asc") << Str::sortIcon(true) << ":/tool/img/tool/sort_asc.png";
        QTest::newRow("sort desc") << Str::sortIcon(false) << ":/tool/img/tool/sort_desc.png";

        const QList<QPair<int, QString>> fields = {
            {1, "string"},    {2, "number"},  {3, "date"},       {4, "text"},
            {5, "time"},      {8, "radio"},   {9, "composite"},  {10, "object"},
            {20, "label"},    {21, "combi"},  {22, "file"},      {23, "paint"},
            {24, "calc"},     {25, "period"}, {26, "field_link"}, {27, "sms"},
            {28, "execute"},  {29, "hint"},   {30, "condition"}, {31, "group"},
        };
        for (const auto &f : fields)
            QTest::addRow("field %d", f.first)
                << Str::fieldTypeIcon(f.first) << ":/field/img/field/" + f.second + ".png";
        for (int code : {0, 6, 7, 11, 19, 32, -1})
            QTest::addRow("field %d", code) << Str::fieldTypeIcon(code) << "";
    }
    void icons()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void isPlainQObject()
    {
        QCOMPARE(Str::staticMetaObject.className(), "Str");
        QCOMPARE(Str::staticMetaObject.methodCount(), QObject::staticMetaObject.methodCount());
        QCOMPARE(Str::staticMetaObject.propertyCount(), QObject::staticMetaObject.propertyCount());
    }

private:
    MarkedTranslator translator;
};

QTEST_GUILESS_MAIN(tst_Str)
#include "tst_str.moc"
