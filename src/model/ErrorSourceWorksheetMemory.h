#pragma once
// What the error-source worksheet keeps from one opening to the next while
// the program runs.

struct ErrorSourceWorksheetMemory {
    // The error-source report includes the notes of the source.
    bool printVariableComments = false;

    bool operator==(const ErrorSourceWorksheetMemory&) const = default;
};
