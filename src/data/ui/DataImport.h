#pragma once
// The data import window, which reads rows from other files into the
// instrument or units database. While CurrentScreen is the units editor's it
// imports units, and sets UnitsImportFlag at the end of a run that was not
// cancelled.

// Shows the import window modally.
void ShowDataImport();
