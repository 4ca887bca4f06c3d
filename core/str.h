#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QObject>
#include <QString>

// The texts that many parts of the program must spell alike: payload
// separators, shared keys, standard error texts, icon paths, folder suffixes.
// Never instantiated; every accessor is static. Translated accessors follow
// the language current at each call.
class Str : public QObject
{
    Q_OBJECT
public:
    // Payload separators and join patterns.
    static QString sepSections();
    static QByteArray sepSectionsBytes();
    static QString sepParts();
    static QByteArray sepPartsBytes();
    static QString sepList();
    static QString sepPair();
    static QByteArray sepPairBytes();
    static QString sepRef();
    static QString sepSub();
    static QString sepMessages();
    static QString fmtPair();
    static QString fmtTriple();

    // Punctuation.
    static QString colon();
    static QString comma();
    static QString semicolon();
    static QString space();
    static QString dot();
    static QString quote();
    static QString newLine();
    static QString twoNewLines();
    static QString commaSpace();
    static QString tilde();
    static QString doubleTilde();

    // Special values, keys, formats and folder suffixes.
    static QString today();
    static QString currentUser();
    static QString keyObjId();
    static QString keyRid();
    static QString keyFileName();
    static QLatin1String keyLogin();
    static QLatin1String keyPassword();
    static QLatin1String keyComputer();
    static QLatin1String keyOs();
    static QLatin1String keyAuthEmpty();
    static QString keyVersion();
    static QLatin1String keyType();
    static QString groupProperties();
    static QString keyDw();
    static QString keyPortR();
    static QString timeFormat();
    static QString timeFormatCompact();
    static QString filesSuffix();
    static QString resourceSuffix();
    static QString importSuffix();

    // Translated texts.
    static QString objectNotFound();
    static QString wrongRequestFormat();
    static QString wrongConditions();
    static QString wrongConditionsFinal();
    static QString wrongConditionsResult();
    static QString databaseOperationFailed();
    static QString errorSaveStructure();
    // Stray project files in the projects folder, left by a cloud service.
    static QString cloudViolation();
    static QString dataReadError();
    static QString dataWriteError();
    // An edit found no record to change: another user deleted it meanwhile.
    static QString recordNoLongerExists();
    static QString yes();
    static QString no();
    static QString objectsAndForms();

    // The translated text of a negative server error code.
    static QString errorText(int code, const QString &allowedVersions);

    // Icon paths of the compiled-in resources; empty for a case not listed.
    static QString connectionIcon(int projectKind);
    static QString templateIcon(const QString &extension, bool libreOffice);
    static QString noFileIcon();
    static QString cancelIcon();
    static QString okIcon();
    static QString objectIcon(int objectKind);
    static QString formIcon(int formType, bool table);
    static QString sortIcon(bool ascending);
    static QString fieldTypeIcon(int fieldType);

    // Keys of the built-in SMS gateways, in the order the gateway table lists them.
    static QString smsGateway1();
    static QString smsGateway2();
    static QString smsGateway3();
    static QString smsGateway4();
    static QString smsGateway5();
    static QString smsGateway6();
    static QString smsGateway7();
    static QString smsGateway8();
    static QString smsGateway9();
    static QString smsGateway10();
};
