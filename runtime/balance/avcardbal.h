#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class MainHost;
class listDocumentsDialog;
class omFormBal;
class omObject;

namespace Ui {
class avCardBal;
}

// The balance card beside a balance form's list: one table that merges the
// dated incomes and expenses of the form's balance objects for the selected
// record, oldest first or newest first, with a running balance and the
// additional columns. The host asks for the card and hands its "C" section
// to fillCard; the card itself only asks for the templates of its documents.
class avCardBal : public QWidget
{
    Q_OBJECT
public:
    avCardBal(MainHost *mainWindow, omFormBal *form, omObject *object, const QString &iconPath);
    ~avCardBal() override;

    void fillCard(const QString &section);
    void clearCard();
    bool isEmpty() const;
    // The header texts, then every row's cell texts, in table order.
    QList<QStringList> tableTexts() const;
    void setDocuments(const QByteArray &answer);
    void setDocumentsVisible(bool visible);

    int formId = -1;
    int columnCount = 0;
    int decimals = 0;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend);

public slots:
    void btnDocumentsClicked();

private:
    using Key = QPair<int, int>; // (balance object position, record id)

    void setTabTitleAndIcon(const QString &iconPath);
    void buildColumns();
    void findDecimals();
    void buildRow(int row, const Key &key);
    void showRows();

    std::unique_ptr<Ui::avCardBal> ui;
    MainHost *mainWindow = nullptr;
    omFormBal *form = nullptr;
    omObject *object = nullptr;

    QVector<QStringList> rowTexts;
    QVector<QVector<int>> rowAlignments;
    QVector<QString> rowColours;
    QHash<Key, QStringList> rowValues;
    QHash<Key, qint64> rowDays;
    double income = 0;
    double expense = 0;
    double balance = 0;
    QPointer<listDocumentsDialog> documents;
    bool templatesReceived = false;
};
