#pragma once
// How other windows open the bias worksheet, without its window class.
class ToleranceOffsetWorksheet;

// Opens the bias worksheet for CurrentParameterKind in front of the main window.
ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet();
