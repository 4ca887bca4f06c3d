#pragma once

#include <QString>
#include <QStringList>

// Workbooks the import cannot read itself (".xls" and the like) converted to
// ".xlsx" by the office program, run headless on a profile of its own, so that
// it never meets the user's running office.
namespace workbookConversion
{
// The office program found on the PATH; empty when there is none.
QString officeProgram();
// Converts the file into `folder` (which should be private to the caller) and
// returns the converted file, empty when there is no office program, it failed
// or it ran longer than `timeoutMs`.
QString toXlsx(const QString &path, const QString &folder, int timeoutMs = 180000);
// The same to another format the office writes ("ods", "csv"), named by its
// file name extension.
QString convert(const QString &path, const QString &folder, const QString &format, int timeoutMs = 180000);
// The same for several files in one run of the office, into the format of
// the suffix `format` ("xlsx", "ods"); the converted files in the order
// given, or an empty list when any failed.
QStringList convert(const QStringList &paths, const QString &folder, const QString &format, int timeoutMs = 180000);
}
