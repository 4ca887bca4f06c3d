#pragma once

#include "barcode/barcodecommon.h"

#include <QList>
#include <QStringList>
#include <QVector>

// Code 128: start symbol, data symbols with the code-set switches they need, the
// modulo-103 check symbol, the stop symbol and the final bar.
// The function characters FNC1 to FNC4 are written as the code points 200 to 203.
class Code128 : public BarcodeCommon
{
    Q_OBJECT
public:
    enum Mode { Automatic = 0, SetA = 1, SetB = 2, SetC = 3 };

    Code128(const QString &text, int mode, QObject *parent = nullptr);

    // The module string; empty when the text cannot be encoded.
    QString encode() override;

private:
    enum Column { ColValue = 0, ColSetA, ColSetB, ColSetC, ColPattern };

    void buildTable();
    void tokenize();
    void chooseCodeSet();
    QList<int> switchRowsFor(const QString &token);
    QList<int> rowsWhere(int column, const QString &text) const;
    int rowForToken(const QString &token, QChar currentSet) const;
    QString checkPattern(const QList<int> &rows) const;
    int rowInAnySet(const QString &name) const;
    QString switchName(int row) const;

    int mode;
    QVector<QStringList> table;
    QStringList tokens;
    int chosenStart = -1;
};
