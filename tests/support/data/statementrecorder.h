#pragma once

#include <QSqlDatabase>
#include <QStringList>

struct sqlite3;

// The statements a "VSQLITE" connection runs while the recorder lives, each
// with its bound values written in as literals (SQLite's statement trace of
// the connection): a benchmark's reference side runs exactly what the engine
// ran, a test sees which statements a request ran. Timed runs go without it.
class StatementRecorder
{
public:
    explicit StatementRecorder(const QSqlDatabase &db);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    // False when the connection is no open "VSQLITE" one.
    bool isRecording() const { return connection != nullptr; }
    QStringList statements() const { return recorded; }
    // False when a statement could not be written out (it is missing).
    bool isComplete() const { return connection && !lost; }

private:
    static int traced(unsigned type, void *context, void *statement, void *sql);

    sqlite3 *connection = nullptr;
    QStringList recorded;
    bool lost = false;
};
