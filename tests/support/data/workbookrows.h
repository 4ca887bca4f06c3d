#pragma once

#include "data/transfer/workbookreader.h"

#include <QStringList>

// The rows a workbook reader gives, each row's cells joined by "|".
inline QStringList workbookRows(const WorkbookReader &reader)
{
    QStringList rows;
    for (const QStringList &row : reader.rows())
        rows << row.join(QLatin1Char('|'));
    return rows;
}
