#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QString>

class omForm;
class omFormLink;
class omObject;

// The orders project for the document engine's tests: the orders objects,
// a result form (6), a link form "Sales" (7) and a balance form (8) on
// Orders, one order whose note is "Ann", and templates written into the
// forms' and the object's template folders.
class DocumentFixture
{
public:
    enum { Orders = 12, ResultForm = 6, LinkForm = 7, BalanceForm = 8 };

    // The fields the office templates name besides the note: Scan (a record
    // file), Status and Pic (a project picture's name).
    enum { Scan = 9, Status = 10, Pic = 11 };

    DocumentFixture();
    bool build();
    // With those fields and three more orders: 2 ("A & <b>", "scan.PNG",
    // `status`, "logo.png"), 3 "Bob" and 4 "Cy".
    bool buildWithOrders(const QString &status = QStringLiteral("closed"));
    // Before building: the link form's equal-link entries "A" and "B" on
    // customers through the link object 40 (Qty). After it: customers 1
    // and 2 and order 2's links to them with Qty 5 and 7.
    void addQuantities();
    bool addQuantityRows();

    // The template folder of the form (or of Orders for none), with a sub-folder.
    QString templateFolder(omForm *form, const QString &subDir = QString()) const;
    // Writes a template file into that folder; its path.
    QString writeTemplate(omForm *form, const QString &name, const QByteArray &bytes = "template",
                          const QString &subDir = QString()) const;
    // Before building: the link form "Customers" (9) on the customers (20)
    // with the child entries "Orders" and "Items", both the orders whose
    // customer link f5 names the customer. After it: the customers Ann 1,
    // Bob 2 and Cid 3 (without orders), Ann's orders pen 2 and ink 3, Bob's
    // cap 4.
    omFormLink *addCustomersForm();
    bool addCustomerRows();
    // After building: a link form's card (the link form's by default) gets a
    // tab with the field `fieldId` of its object and the document operation
    // 30 "Offer" on `templateName` (written from `bytes`), made by the
    // program's engine; the form.
    omFormLink *addCardDocument(const QString &templateName, const QByteArray &bytes, omFormLink *form = nullptr,
                                int fieldId = 3);

    ListFixture list;
    omObject *orders = nullptr;
    omForm *result = nullptr;
    omForm *link = nullptr;
    omForm *balance = nullptr;
    int orderId = -1;
};
