#pragma once
// Where the test fixtures are. The folder's path is compiled into one file of
// the test support only, so that the other test files compile the same in
// any checkout and the compiler cache serves them.
#include <QString>

// The fixtures folder followed by tail ("/import/workbook.xls"; "" for the
// folder itself).
QString fixturePath(const char* tail);
