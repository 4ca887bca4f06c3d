/*
 * Holds the encoders' text and gives them a default encode without a symbol and a number check.
 */
#include "barcode/barcodecommon.h"

BarcodeCommon::BarcodeCommon(const QString &text, QObject *parent)
    : QObject(parent), m_text(text)
{
}

QString BarcodeCommon::encode()
{
    return QString();
}

bool BarcodeCommon::isNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok;
}
