#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Statements of one transaction on a connection. A failed step keeps its
// error text; commit rolls back when it fails.
class SchemaTransaction
{
public:
    explicit SchemaTransaction(QSqlDatabase db) : db(db) {}

    bool begin();
    // Values are bound in order to the statement's "?" placeholders.
    bool run(const QString &statement, const QVariantList &values = QVariantList());
    bool commit();
    void rollback();

    QString error;
    int rowsAffected = 0; // of the last successful run

private:
    QSqlDatabase db;
};
