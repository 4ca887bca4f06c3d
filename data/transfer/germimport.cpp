// Data import from delimited text files (request code 13).
#include "data/engine/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/engine/localrequest.h"
#include "data/sql/sqlident.h"
#include "data/transfer/csvcells.h"
#include "data/transfer/importrequest.h"
#include "data/transfer/importrun.h"
#include "data/transfer/importvalues.h"
#include "data/transfer/smartfile.h"
#include "model/omobject.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTextCodec>
#include <QTimer>

namespace
{
// Marks the import as running for the request road while it lives.
struct ImportBusy {
    // Raising and lowering the flag in the constructor and destructor means each return after the
    // object is made, early or late, lowers it again.
    ImportBusy() { localRequest::setImportRunning(true); }
    ~ImportBusy() { localRequest::setImportRunning(false); }
    Q_DISABLE_COPY(ImportBusy)
};

// The answer of an import that ran, was cancelled or found no column to fill.
QString importDone() { return QString::number(Enums::RC_ImportData); }

// True for codecs whose files importData decodes to UTF-8 before cutting, because separators and
// line breaks there need not be the single bytes a byte-wise reader looks for. UTF-8 itself lies
// outside the range.
bool isMultiByte(QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    return (mib >= 1013 && mib <= 1019) || mib == 1012; // UTF-16/32 families (and UTF-7)
}
}

// The parts are, in order: object id, table, duplicate mode, encoding name, line total for the
// progress text, separator and file path. A failure returns a null string and leaves its code and
// text in closing; the other ways out return importDone().
QString Germ::importData(const QStringList &parts)
{
    auto fail = [this](const QString &text) {
        closing = GermAnswer(Enums::RC_ImportError, text);
        return QString();
    };
    sqlIdent::Table table;
    // an empty separator could never cut a line
    if (parts.size() != 7 || !sqlIdent::parseTable(parts.at(1), &table) || parts.at(5).isEmpty())
        return fail(Str::wrongRequestFormat());
    int objectId = -1;
    // An id that does not parse and an id without an object both end as null, so one check answers
    // both.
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
    // Any value but the two named modes, unknown numbers included, falls back to skipping
    // duplicates.
    int mode = parts.at(2).toInt();
    if (mode != Enums::IM_NoCheck && mode != Enums::IM_Replace)
        mode = Enums::IM_Skip;
    const QString sep = importRequest::separator(parts.at(5));
    // This must come before setSeparator: once the file is decoded, codec has to be UTF-8 too, so
    // that the separator's bytes and the later toUnicode calls fit the decoded content.
    if (isMultiByte(codec)) {
        file.decodeToUtf8(codec);
        codec = QTextCodec::codecForMib(Enums::MIB_Utf8);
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
    // A cancel left over from an earlier import would otherwise end this one at its first line.
    importCanceled = false;
    // Each way out from here on has to call this. A second call does no harm, which matters when a
    // queued statement or the commit fails after the normal call: rollBack then calls it again.
    auto stopProgress = [&]() {
        progressFormat.clear();
        timer.stop();
        disconnect(mainWindow, &MainHost::ProgressCancel, this, &Germ::importProgressCanceled);
    };
    // Leaves the database alone, so a caller inside the transaction rolls back first, as the line
    // loop does.
    auto tooLong = [&]() {
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n')
                    + trText("A line of the file is too long"));
    };

    QByteArray bytes;
    if (file.readRecord(&bytes) < 0)
        return tooLong();
    const QStringList header = csvCells::header(codec->toUnicode(bytes), sep);
    QSqlDatabase db = mainWindow->openDatabase(true);
    ImportRun run(mainWindow, object, table.sql(), mode, db);
    // Mapping needs only the header and the object's fields, so a file without a matching column
    // is answered as done even when the database is not open.
    if (!run.mapColumns(header)) {
        stopProgress();
        return importDone();
    }
    if (!db.isOpen()) {
        stopProgress();
        return fail(Str::databaseOperationFailed());
    }
    // Everything the import writes, linked records included, shares one transaction.
    db.transaction();
    // The queries are released first so that no statement is still active on the connection when
    // it rolls back. The error text comes in ready made, read before the rollback can change
    // lastError.
    auto rollBack = [&](const QString &error) {
        run.releaseQueries();
        db.rollback();
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n') + error);
    };
    if (!run.fillLinkCaches())
        return rollBack(db.lastError().text());
    const bool linkObject = object->type == Enums::OT_LinkObject;
    // addLinkObjectLine uses links 0 and 1 without checking, so any other number of link fields
    // must stop here.
    if (linkObject && omObject::inLinkFields(object).size() != 2) {
        stopProgress();
        db.rollback();
        return importDone();
    }

    const bool utf8 = codec->mibEnum() == Enums::MIB_Utf8;
    const QByteArray utf8Sep = sep.toUtf8();
    QByteArray decoded;
    int count = 0;
    int wrongCount = 0;
    for (;;) {
        // Checked before each read. A cancel undoes the lines written so far along with the linked
        // records made for them, and is answered like a finished import.
        if (importCanceled) {
            run.releaseQueries();
            db.rollback();
            stopProgress();
            return importDone();
        }
        ++count;
        // Progress is passed on at counts 1, 3, 5 and so on. A cancel can arrive during
        // endProgress, so the flag is tested again and continue leads to the rollback above.
        if (count % 2 == 1) {
            progressDone = count;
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
        // Lines are handled as UTF-8; bytes that are that already are kept as they are.
        const QByteArray *line = &bytes;
        if (!utf8 || !importValues::plainUtf8(bytes.constData(), bytes.size())) {
            decoded = codec->toUnicode(bytes).toUtf8();
            line = &decoded;
        }
        // With a header of three names, a line cut into two or four cells is counted and left out,
        // and the import goes on.
        if (!run.splitLine(*line, utf8Sep, header.size())) {
            ++wrongCount;
            continue;
        }
        QString error;
        if (!run.addLine(&error))
            return rollBack(error);
    }
    QString flushError;
    // Without this the last lines of an unchecked import would be lost: holdRow keeps them until a
    // full set of rows is reached. In the other modes nothing is held.
    if (!run.flushRows(&flushError))
        return rollBack(flushError);
    stopProgress();
    mainWindow->setProgressText(trText("Database update"));
    file.close();
    if ((wrongCount || run.skippedDuplicates) && logger::instance())
        logger::instance()->write(
            QStringLiteral("Import skipped %1 lines of the wrong cell count and %2 duplicates")
                .arg(wrongCount)
                .arg(run.skippedDuplicates));
    // Filled only when duplicates are checked; the statements run in the order of their lines. A
    // cancel has no effect any more, as stopProgress has disconnected the signal.
    for (const ImportRun::Statement &statement : run.statements) {
        QString error;
        const bool ok = run.runStatement(statement.index, statement.values.data(),
                                         int(statement.values.size()), &error);
        mainWindow->endProgress();
        if (!ok)
            return rollBack(error);
    }
    // The statements are done with before the transaction ends.
    run.releaseQueries();
    if (!db.commit())
        return rollBack(db.lastError().text());
    return importDone();
}

void Germ::importProgressTimeout()
{
    // An empty format means that stopProgress has run. Otherwise the text reads, for example,
    // "Data import (41 of 200)", the total being the request's own text.
    if (!progressFormat.isEmpty())
        mainWindow->setProgressText(progressFormat.arg(QString::number(progressDone), progressTotal));
}

// Only sets the flag; the rollback is left to the line loop, which may be in the middle of
// endProgress when this is called.
void Germ::importProgressCanceled() { importCanceled = true; }

