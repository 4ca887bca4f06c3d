#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The texts the record card's operations send and read: the previous-record
// request, URL encoding, the answer key of a declension and the company data
// of a lookup. Pure functions, so that each rule is tested on its own.
namespace cardOperationTexts {

// One previous-record request as compact JSON, its keys in the order the
// engine documents them; the dependent field and its value only when
// depFid is not -1.
QString prevRecordRequest(int objId, const QString &table, int recId, int sourceFid, int resultFid, int depFid,
                          const QString &depValue);

// The text in the named encoding, percent-encoded with no character spared;
// false (and nothing written) for an encoding Qt does not know.
bool urlEncoded(const QString &text, const QByteArray &encoding, QString *encoded);

// The English name of a grammatical case code (2 to 5); empty for others.
QString caseName(int grammaticalCase);
// The key a declension answer holds the case under: the first character of
// the case's name in the dictionary language; empty when there is none.
QString caseKey(int grammaticalCase, const QString &languageCode);

// The company-data result keys with their texts from the first suggestion,
// in the order they are written ("r_short" first, the postal code before
// the manager); a missing key gives an empty text.
QList<QPair<QString, QString>> companyTexts(const QJsonObject &suggestion);

} // namespace cardOperationTexts
