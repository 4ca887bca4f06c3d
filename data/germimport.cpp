// Data import from delimited text files (request code 13).
#include "data/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/csvcells.h"
#include "data/localrequest.h"
#include "data/schemasql.h"
#include "data/smartfile.h"
#include "data/sqlident.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QTimer>
#include <QVector>

namespace
{
// Record id -> text of a linked object's first value field, searched by text.
struct LinkCache {
    int targetObjId = -1;
    int valueFieldId = -1; // -1: the target has no value field
    QHash<QString, int> idByText;
};

// Field id and value of one line; vectors, since a list would allocate every item.
using FieldValues = QVector<QPair<int, QVariant>>;

struct Statement {
    QString sql;
    QVector<QVariant> values;
};

// Marks the import as running for the request road while it lives.
struct ImportBusy {
    ImportBusy() { localRequest::setImportRunning(true); }
    ~ImportBusy() { localRequest::setImportRunning(false); }
    Q_DISABLE_COPY(ImportBusy)
};

bool isMultiByte(QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    return (mib >= 1013 && mib <= 1019) || mib == 1012; // UTF-16/32 families (and UTF-7)
}

class ImportRun
{
public:
    ImportRun(MainHost *host, omObject *object, const QString &table, int mode, QSqlDatabase db)
        : host(host), object(object), table(table), mode(mode), db(db)
    {
    }

    bool mapColumns(const QStringList &header);
    bool fillLinkCaches();
    // Builds the statement of one line; false with *error set on a database failure.
    bool addLine(const QStringList &cells, QString *error);
    bool runStatement(const Statement &statement, QString *error);
    void releaseQueries()
    {
        checks.clear();
        prepared.clear();
    }

    MainHost *host;
    omObject *object;
    QString table; // rebuilt from the parsed ids
    int mode;
    QSqlDatabase db;
    QMap<int, omField *> columns;
    QHash<int, LinkCache> caches; // by field id
    QList<Statement> statements;
    QHash<QVector<int>, QString> sqlByShape; // (update, field ids) -> statement text
    QHash<QString, QSqlQuery> prepared;      // by statement text, prepared once
    QHash<QString, QSqlQuery> checks; // duplicate look-ups by condition
    const QLocale locale;             // of the numbers in the file
    int skippedDuplicates = 0;

private:
    bool cacheFor(omField *field);
    // Date text -> day number text; parsing a date by its format is slow and
    // the dates of a file repeat.
    QString dayNumber(const QString &text);
    QHash<QString, QString> days;
    // The id of the linked record with that text, created when missing; -1 for
    // an empty text, -2 when nothing can be linked.
    int linkId(int fieldId, const QString &text, QString *error);
    // What the records already there make of a line in the import's mode.
    enum Existing { Failed, Fresh, Update, Skip };
    Existing existing(const QString &where, const QVariantList &values, QString *error);
    bool addObjectLine(const QStringList &cells, QString *error);
    bool addLinkObjectLine(const QStringList &cells, QString *error);
    // Collects the statement, or runs it at once when nothing looks back.
    bool addStatement(const FieldValues &values, bool update,
                      const QString &where, const QVariantList &whereValues, QString *error);
};

QString ImportRun::dayNumber(const QString &text)
{
    const auto known = days.constFind(text);
    if (known != days.constEnd())
        return *known;
    const QDate date = QDate::fromString(text, uiPrefs::dateFormat);
    const QString day = date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("0");
    if (days.size() >= 100000)
        days.clear();
    days.insert(text, day);
    return day;
}

bool ImportRun::mapColumns(const QStringList &header)
{
    for (omField *field : object->fields) {
        const int column = header.indexOf(field->fullName());
        if (column >= 0 && !columns.contains(column))
            columns.insert(column, field);
    }
    return !columns.isEmpty();
}

bool ImportRun::cacheFor(omField *field)
{
    if (field->type != Enums::FT_Object)
        return true;
    auto *link = static_cast<omObjLinkField *>(field);
    LinkCache cache;
    cache.targetObjId = link->linkedObjectId;
    omObject *target = host->objById(link->linkedObjectId);
    cache.valueFieldId = target ? omObject::firstValueFieldId(target) : -1;
    if (cache.valueFieldId > 0) {
        QSqlQuery query(db);
        if (!schemaSql::exec(query,
                             QStringLiteral("SELECT f0, %2 FROM %1")
                                 .arg(sqlIdent::table(cache.targetObjId),
                                      sqlIdent::column(cache.valueFieldId)),
                             {}))
            return false;
        while (query.next())
            cache.idByText.insert(query.value(1).toString(), query.value(0).toInt());
    }
    caches.insert(field->id, cache);
    return true;
}

bool ImportRun::fillLinkCaches()
{
    QList<omField *> links;
    for (omField *field : columns)
        if (field->type == Enums::FT_Object)
            links << field;
    if (object->type == 2)
        links = omObject::inLinkFields(object);
    for (omField *field : links)
        if (!cacheFor(field))
            return false;
    return true;
}

int ImportRun::linkId(int fieldId, const QString &text, QString *error)
{
    if (!caches.contains(fieldId))
        return -2;
    LinkCache &cache = caches[fieldId];
    if (text.isEmpty())
        return -1;
    const auto found = cache.idByText.constFind(text);
    if (found != cache.idByText.constEnd())
        return found.value();
    if (cache.valueFieldId <= 0)
        return -2;
    QSqlQuery insert(db);
    if (!schemaSql::exec(insert,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                             .arg(sqlIdent::table(cache.targetObjId),
                                  sqlIdent::column(cache.valueFieldId)),
                         {text})) {
        *error = insert.lastError().text();
        return -3;
    }
    QString readError;
    const int id = schemaSql::firstValue(db, QStringLiteral("SELECT last_insert_rowid()"), {},
                                         &readError)
                       .toInt();
    if (!readError.isEmpty()) {
        *error = readError;
        return -3;
    }
    cache.idByText.insert(text, id);
    return id;
}

ImportRun::Existing ImportRun::existing(const QString &where, const QVariantList &values,
                                        QString *error)
{
    // one prepared look-up per condition for the whole file
    auto query = checks.find(where);
    if (query == checks.end()) {
        query = checks.insert(where, QSqlQuery(db));
        if (!query->prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))) {
            *error = query->lastError().text();
            return Failed;
        }
    }
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec() || !query->next()) {
        *error = query->lastError().text();
        return Failed;
    }
    const int count = query->value(0).toInt();
    query->finish();
    if (count < 1)
        return Fresh;
    if (mode == Enums::IM_Replace)
        return Update;
    ++skippedDuplicates;
    return Skip;
}

bool ImportRun::addStatement(const FieldValues &values, bool update,
                             const QString &where, const QVariantList &whereValues,
                             QString *error)
{
    // Lines filling the same fields share one statement text, built once.
    QVector<int> shape;
    shape.reserve(values.size() + 1);
    shape << int(update);
    Statement statement;
    statement.values.reserve(values.size() + whereValues.size());
    for (const auto &v : values) {
        shape << v.first;
        statement.values << v.second;
    }
    if (update)
        for (const QVariant &v : whereValues)
            statement.values << v;
    auto known = sqlByShape.constFind(shape);
    if (known == sqlByShape.constEnd()) {
        QStringList names;
        for (const auto &v : values)
            names << sqlIdent::column(v.first) + (update ? QStringLiteral(" = ?") : QString());
        QString sql;
        if (update) {
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, names.join(QLatin1String(", ")), where);
        } else {
            QStringList marks;
            for (int i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        }
        known = sqlByShape.insert(shape, sql);
    }
    statement.sql = *known;
    // Without a duplicate check no line looks at what an earlier one wrote, so
    // its statement runs at once (in the same transaction) instead of waiting.
    if (mode == Enums::IM_NoCheck)
        return runStatement(statement, error);
    statements << statement;
    return true;
}

bool ImportRun::runStatement(const Statement &statement, QString *error)
{
    auto query = prepared.find(statement.sql);
    if (query == prepared.end()) {
        query = prepared.insert(statement.sql, QSqlQuery(db));
        if (!query->prepare(statement.sql)) {
            *error = query->lastError().text();
            return false;
        }
    }
    for (int i = 0; i < statement.values.size(); ++i)
        query->bindValue(i, statement.values.at(i));
    if (!query->exec()) {
        *error = query->lastError().text();
        return false;
    }
    return true;
}

bool ImportRun::addObjectLine(const QStringList &cells, QString *error)
{
    const int keyId = omObject::firstValueFieldId(object);
    FieldValues values;
    bool update = false;
    QVariant key;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        if (it.key() >= cells.size())
            continue;
        omField *field = it.value();
        QString text = csvCells::unquoted(cells.at(it.key()));
        const QString linkText = text;
        if (field->type != Enums::FT_Text && text.contains(QLatin1Char('\n')))
            text.replace(QLatin1Char('\n'), QLatin1String("   "));
        if (field->type == Enums::FT_Date) {
            text = dayNumber(text);
        } else if (field->type == Enums::FT_Number) {
            auto *number = static_cast<omNumberField *>(field);
            bool ok = false;
            const double value = locale.toDouble(text, &ok);
            text = QString::number(ok ? value : 0.0, 'f', qMax(0, number->decimals));
        }
        if (mode != Enums::IM_NoCheck && field->id == keyId) {
            const Existing found =
                existing(sqlIdent::column(keyId) + QLatin1String(" = ?"), {text}, error);
            if (found == Failed)
                return false;
            if (found == Skip)
                return true;
            update = found == Update;
            key = text;
        }
        if (field->type == Enums::FT_Object) {
            const int id = linkId(field->id, linkText, error);
            if (id == -3)
                return false;
            if (id != -2)
                values << qMakePair(field->id, QVariant(id));
        } else if (omField::isOwnValueType(field->type)) {
            values << qMakePair(field->id, QVariant(text));
        }
    }
    if (values.isEmpty())
        return true;
    return addStatement(values, update, sqlIdent::column(keyId) + QLatin1String(" = ?"), {key},
                        error);
}

bool ImportRun::addLinkObjectLine(const QStringList &cells, QString *error)
{
    const QList<omField *> links = omObject::inLinkFields(object);
    int linkColumn[2] = {-1, -1};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        for (int i = 0; i < 2; ++i)
            if (it.value() == links.at(i))
                linkColumn[i] = it.key();
    if (linkColumn[0] < 0 || linkColumn[1] < 0 || linkColumn[0] >= cells.size()
        || linkColumn[1] >= cells.size())
        return true;
    int ids[2];
    for (int i = 0; i < 2; ++i)
        ids[i] = caches.value(links.at(i)->id).idByText.value(cells.at(linkColumn[i]), -1);
    const QString where = QStringLiteral("%1 = ? AND %2 = ?")
                              .arg(sqlIdent::column(links.at(0)->id),
                                   sqlIdent::column(links.at(1)->id));
    bool update = false;
    if (mode != Enums::IM_NoCheck) {
        const Existing found = existing(where, {ids[0], ids[1]}, error);
        if (found == Failed)
            return false;
        if (found == Skip)
            return true;
        update = found == Update;
    }
    FieldValues values;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        omField *field = it.value();
        if (it.key() >= cells.size() || !omField::isOwnValueType(field->type))
            continue;
        const int which = field == links.at(0) ? 0 : field == links.at(1) ? 1 : -1;
        if (which < 0) {
            values << qMakePair(field->id, QVariant(cells.at(it.key())));
            continue;
        }
        int id = ids[which];
        if (id == -1) {
            id = linkId(field->id, cells.at(it.key()), error);
            if (id == -3)
                return false;
            if (id == -2)
                continue;
        }
        values << qMakePair(field->id, QVariant(id));
    }
    return values.isEmpty() || addStatement(values, update, where, {ids[0], ids[1]}, error);
}

bool ImportRun::addLine(const QStringList &cells, QString *error)
{
    return object->type == 2 ? addLinkObjectLine(cells, error) : addObjectLine(cells, error);
}
}

QString Germ::importData(const QStringList &parts)
{
    auto fail = [this](const QString &text) {
        mainWindow->Response(Enums::RC_ImportError, text.toUtf8());
        return QString();
    };
    sqlIdent::Table table;
    // an empty separator could never cut a line
    if (parts.size() != 7 || !sqlIdent::parseTable(parts.at(1), &table) || parts.at(5).isEmpty())
        return fail(Str::wrongRequestFormat());
    int objectId = -1;
    omObject *object = sqlIdent::parseId(parts.at(0), &objectId) ? mainWindow->objById(objectId)
                                                                  : nullptr;
    if (!object)
        return fail(Str::objectNotFound());
    SmartFile file(parts.at(6));
    if (!file.open(QIODevice::ReadOnly))
        return fail(trText("Unable to open file") + QLatin1Char(' ') + parts.at(6));
    QTextCodec *codec = QTextCodec::codecForName(parts.at(3).toLatin1());
    if (!codec)
        return fail(trText("Unknown text encoding: %1").arg(parts.at(3)));
    int mode = parts.at(2).toInt();
    if (mode != Enums::IM_NoCheck && mode != Enums::IM_Replace)
        mode = Enums::IM_Skip;
    const QString sep = parts.at(5);
    if (isMultiByte(codec)) {
        file.decodeToUtf8(codec);
        codec = QTextCodec::codecForMib(106);
    }
    file.setSeparator(codec->fromUnicode(sep));

    // From here on the progress lets events through: no other request may start.
    const ImportBusy busy;
    QTimer timer(this);
    connect(&timer, &QTimer::timeout, this, &Germ::importProgressTimeout);
    timer.start(1000);
    connect(mainWindow, &MainHost::ProgressCancel, this, &Germ::importProgressCanceled,
            Qt::UniqueConnection);
    mainWindow->showProgress(true, false, true);
    mainWindow->setProgressText(trText("Data import"));
    progressFormat = trText("Data import (%1 of %2)");
    progressTotal = parts.at(4);
    importCanceled = false;
    auto stopProgress = [&]() {
        progressFormat.clear();
        timer.stop();
        disconnect(mainWindow, &MainHost::ProgressCancel, this, &Germ::importProgressCanceled);
    };
    auto tooLong = [&]() {
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n')
                    + trText("A line of the file is too long"));
    };

    QByteArray bytes;
    if (file.readRecord(&bytes) < 0)
        return tooLong();
    const QStringList header = csvCells::header(codec->toUnicode(bytes).trimmed(), sep);
    QSqlDatabase db = mainWindow->openDatabase(true);
    ImportRun run(mainWindow, object, table.sql(), mode, db);
    if (!run.mapColumns(header)) {
        stopProgress();
        mainWindow->Response(Enums::RC_ImportData, QByteArrayLiteral("13"));
        return QString();
    }
    if (!db.isOpen()) {
        stopProgress();
        return fail(Str::databaseOperationFailed());
    }
    // Everything the import writes, linked records included, shares one transaction.
    db.transaction();
    auto rollBack = [&](const QString &error) {
        run.releaseQueries();
        db.rollback();
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n') + error);
    };
    if (!run.fillLinkCaches())
        return rollBack(db.lastError().text());
    const bool linkObject = object->type == 2;
    if (linkObject && omObject::inLinkFields(object).size() != 2) {
        stopProgress();
        db.rollback();
        return QStringLiteral("13");
    }

    int count = 0;
    int wrongCount = 0;
    for (;;) {
        if (importCanceled) {
            run.releaseQueries();
            db.rollback();
            stopProgress();
            return QStringLiteral("13");
        }
        ++count;
        if (count % 2 == 1) {
            progressDone = QString::number(count);
            mainWindow->endProgress();
            if (importCanceled)
                continue;
        }
        const int read = file.readRecord(&bytes);
        if (read == 0)
            break;
        if (read < 0) {
            run.releaseQueries();
            db.rollback();
            return tooLong();
        }
        const QString text = codec->toUnicode(bytes);
        QStringList cells = text.split(sep);
        if (cells.size() != header.size()) {
            cells = csvCells::line(text, sep);
            if (cells.size() != header.size()) {
                ++wrongCount;
                continue;
            }
        }
        QString error;
        if (!run.addLine(cells, &error))
            return rollBack(error);
    }
    stopProgress();
    mainWindow->setProgressText(trText("Database update"));
    file.close();
    if ((wrongCount || run.skippedDuplicates) && logger::instance())
        logger::instance()->write(
            QStringLiteral("Import skipped %1 lines of the wrong cell count and %2 duplicates")
                .arg(wrongCount)
                .arg(run.skippedDuplicates));
    for (const Statement &statement : qAsConst(run.statements)) {
        QString error;
        const bool ok = run.runStatement(statement, &error);
        mainWindow->endProgress();
        if (!ok)
            return rollBack(error);
    }
    // The statements are done with before the transaction ends.
    run.releaseQueries();
    if (!db.commit())
        return rollBack(db.lastError().text());
    return QStringLiteral("13");
}

void Germ::importProgressTimeout()
{
    if (!progressFormat.isEmpty())
        mainWindow->setProgressText(progressFormat.arg(progressDone, progressTotal));
}

void Germ::importProgressCanceled() { importCanceled = true; }
