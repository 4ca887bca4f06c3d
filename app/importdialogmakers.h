#pragma once

// The object pane's import dialogs: the CSV and the workbook preview, each
// behind an adapter that lives as long as its dialog. Installed once; what a
// test installed first stays.
void installImportDialogs();
