#pragma once
// How the worksheet host opens the worksheets of the digital sampling rows,
// without their window classes.
class QWidget;
struct StateGroups;

// The worksheet of a digital sampling row, modal over parent, on the slot
// CurrentModule: 1 the signal characteristics, 4 the impulse response, 5 the
// noise, 6 the sensor; true when it closed by OK. False for any other row.
bool ShowSamplingRowWorksheet(const StateGroups& groups, const WorksheetServices& services, int row,
                              QWidget* parent);
