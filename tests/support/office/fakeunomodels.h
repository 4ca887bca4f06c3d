#pragma once

// What the files of the fake office share.

#include "tests/support/office/fakeuno.h"

#include <QPair>

#include <functional>

using unoPropertyPairs = QList<QPair<QString, QVariant>>;

// An object of the fake office: members compared without regard to case.
class unoFake : public officeFake
{
public:
    using officeFake::officeFake;

protected:
    static bool is(const QString &member, const char *name)
    {
        return member.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    }
    static qint32 nothing(automationValue *result) { return give(result, static_cast<officeFake *>(nullptr)); }
};

// A structure made by "Bridge_GetStruct" (or given by the office): its
// fields read and written as properties.
class unoStructFake : public unoFake
{
public:
    unoStructFake(const QString &type, officeHooks *hooks) : unoFake(type, hooks) {}
    QVariantMap fields;
    QVariant field(const QString &name) const;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override;
};

// A search or replace descriptor: its strings are set by method.
class unoSearchDescriptor : public unoStructFake
{
public:
    explicit unoSearchDescriptor(officeHooks *hooks) : unoStructFake(QStringLiteral("SearchDescriptor"), hooks) {}
    QString search, replacement;
    // As in the office, letter case is ignored unless the descriptor says otherwise.
    Qt::CaseSensitivity cases() const
    {
        return field(QStringLiteral("SearchCaseSensitive")).toBool() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override;
};

// The letter case of ".uno:ExecuteSearch": ignored, as the office's default
// transliteration does, unless the one given leaves out IGNORE_CASE (256).
inline Qt::CaseSensitivity searchItemCases(const QVariantMap &values)
{
    const QVariant flags = values.value(QStringLiteral("SearchItem.TransliterateFlags"));
    return flags.isValid() && !(flags.toInt() & 256) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The "Name" and "Value" of each structure of a property list.
unoPropertyPairs propertyPairs(const QVariant &list);
QString propertyText(const QVariant &value);

using unoDispatch = std::function<qint32(const QString &command, const unoPropertyPairs &properties)>;

// The frame of a document's view: its window and title, and the commands
// that the dispatch helper runs on it.
officeFake *makeUnoFrame(officeHooks *hooks, QSharedPointer<unoDocumentData> data, unoDispatch dispatch);
officeFake *makeUnoWriter(officeHooks *hooks, fakeUnoOffice *office, QSharedPointer<unoWriterData> data);
officeFake *makeUnoCalc(officeHooks *hooks, fakeUnoOffice *office, QSharedPointer<unoCalcData> data);
// Reads a stored form into a new document; false when the file cannot be read.
bool loadUnoWriter(const QString &path, unoWriterData *data);
bool loadUnoCalc(const QString &path, unoCalcData *data);
// "storeAsURL": writes a document's stored form to the URL, the store's
// properties kept; an exception when the file cannot be written.
qint32 storeUnoDocument(unoDocumentData *data, const QVariantList &arguments, const QString &text);
