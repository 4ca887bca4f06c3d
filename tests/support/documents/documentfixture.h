#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QString>

class omForm;
class omObject;

// The orders project for the document engine's tests: the orders objects,
// a result form (6), a link form "Sales" (7) and a balance form (8) on
// Orders, one order whose note is "Ann", and templates written into the
// forms' and the object's template folders.
class DocumentFixture
{
public:
    enum { Orders = 12, ResultForm = 6, LinkForm = 7, BalanceForm = 8 };

    DocumentFixture();
    bool build();

    // The template folder of the form (or of Orders for none), with a sub-folder.
    QString templateFolder(omForm *form, const QString &subDir = QString()) const;
    // Writes a template file into that folder; its path.
    QString writeTemplate(omForm *form, const QString &name, const QByteArray &bytes = "template",
                          const QString &subDir = QString()) const;

    ListFixture list;
    omObject *orders = nullptr;
    omForm *result = nullptr;
    omForm *link = nullptr;
    omForm *balance = nullptr;
    int orderId = -1;
};
