#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{
enum class Lookup { Found, Malformed, Failed };

// The record id for one filter item: field id ; target object id ; target field id ; start text.
Lookup filterRecord(QSqlDatabase &db, const QStringList &item, QString *recId)
{
    int objId = 0;
    int fieldId = 0;
    if (!sqlIdent::parseId(item.at(1), &objId) || !sqlIdent::parseId(item.at(2), &fieldId))
        return Lookup::Malformed;

    // "text##objId##recId" carries a ready record of the target object.
    QString text = item.at(3);
    const QString marker = QStringLiteral("##");
    if (text.contains(marker)) {
        const QStringList pieces = text.split(marker);
        if (pieces.size() == 3) {
            if (pieces.at(1) == item.at(1)) {
                *recId = pieces.at(2);
                return Lookup::Found;
            }
            text = pieces.at(0);
        }
    }

    QString error;
    bool found = false;
    const QVariant id = schemaSql::firstValue(
        db, QStringLiteral("SELECT f0 FROM %1 WHERE %2 = ? ORDER BY f0 LIMIT 1")
                .arg(sqlIdent::table(objId), sqlIdent::column(fieldId)),
        {text}, &error, &found);
    if (!error.isEmpty())
        return Lookup::Failed;
    *recId = found ? id.toString() : QStringLiteral("-1");
    return Lookup::Found;
}
}

GermAnswer Germ::filterInit(MainHost *mainWindow, const QByteArray &payload)
{
    QSqlDatabase db;
    QStringList sectionAnswers;
    const QStringList sections =
        QString::fromUtf8(payload).split(Str::sepSections(), Qt::SkipEmptyParts);
    for (const QString &section : sections) {
        QStringList itemAnswers;
        for (const QString &itemText : section.split(Str::sepParts(), Qt::SkipEmptyParts)) {
            const QStringList item = itemText.split(QLatin1Char(';'));
            Lookup outcome = Lookup::Malformed;
            QString recId;
            if (item.size() == 4) {
                if (!db.isOpen())
                    db = mainWindow->openDatabase(true);
                if (!db.isOpen())
                    return GermAnswer();
                outcome = filterRecord(db, item, &recId);
            }
            if (outcome == Lookup::Malformed) {
                mainWindow->messageBox(Str::wrongRequestFormat(), 1);
                return GermAnswer();
            }
            if (outcome == Lookup::Failed) {
                mainWindow->message(Str::databaseOperationFailed());
                return GermAnswer();
            }
            itemAnswers << item.at(0) + Str::sepList() + recId;
        }
        sectionAnswers << itemAnswers.join(Str::sepParts());
    }
    return GermAnswer(Enums::RC_FilterInit, sectionAnswers.join(Str::sepSections()));
}

GermAnswer Germ::tagList(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList request = QString::fromUtf8(payload).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int objId = 0;
    int fieldId = 0;
    if (request.size() != 3 || !sqlIdent::parseId(request.at(1), &objId)
        || !sqlIdent::parseId(request.at(2), &fieldId)) {
        return GermAnswer(Enums::RC_TagList, QString());
    }
    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return GermAnswer();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(sqlIdent::column(fieldId), sqlIdent::table(objId)))) {
        mainWindow->message(Str::databaseOperationFailed());
        return GermAnswer();
    }
    QStringList tags;
    while (query.next()) {
        for (const QString &tag : dbText::value(query.value(0)).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = tag.trimmed();
            if (!tags.contains(trimmed))
                tags << trimmed;
        }
    }
    return GermAnswer(Enums::RC_TagList,
                      request.at(0) + Str::sepParts() + tags.join(Str::sepList()));
}

GermAnswer Germ::smsGateways(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList request =
        QString::fromUtf8(payload).split(Str::sepParts(), Qt::SkipEmptyParts);
    if (request.size() != 2)
        return GermAnswer();
    int objId = 0;
    QStringList columns;
    bool valid = sqlIdent::parseObjectTable(request.at(0), &objId);
    for (const QString &name : request.at(1).split(QLatin1Char(','))) {
        int fieldId = 0;
        valid = valid && sqlIdent::parseColumn(name.trimmed(), &fieldId);
        columns << sqlIdent::column(fieldId);
    }
    if (!valid)
        return GermAnswer();

    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return GermAnswer();
    QSqlQuery query(db);
    QStringList rows;
    if (query.exec(QStringLiteral("SELECT f0, %1 FROM %2")
                       .arg(columns.join(QLatin1String(", ")), sqlIdent::table(objId)))) {
        const QSqlRecord record = query.record();
        while (query.next()) { // every row, not only a first batch
            QStringList cells;
            for (int i = 0; i < record.count(); ++i)
                cells << record.fieldName(i) + Str::sepSub() + dbText::value(query.value(i));
            rows << cells.join(Str::sepRef());
        }
    }
    return GermAnswer(Enums::RC_SmsGateways, rows.join(Str::sepPair()));
}
