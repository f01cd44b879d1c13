#pragma once
// The regional separators that reading and formatting numbers go by. They are
// the machine's own, detected at start-up and copied in from the settings part
// there (as QLocale::setDefault takes a locale); until then both are a blank
// (none detected).

#include <QString>

struct NumberSeparators {
    QString thousands = QStringLiteral(" ");
    QString decimal = QStringLiteral(" ");
    bool operator==(const NumberSeparators&) const = default;
};

// The separators in use.
const NumberSeparators& numberSeparators();
// From now on numbers are read and formatted with these separators.
void setNumberSeparators(const NumberSeparators& separators);
// A number for the separators in use: equal separators have the same number
// as long as the program runs, so that a format made later can be made under
// the separators of its time.
int numberSeparatorsId();
// The separators numberSeparatorsId() gave id for.
const NumberSeparators& numberSeparatorsOfId(int id);

// Separators for a while (a test's own): set when made, those in use before
// set again when it goes.
class ScopedNumberSeparators {
public:
    explicit ScopedNumberSeparators(const NumberSeparators& separators);
    ~ScopedNumberSeparators();
    ScopedNumberSeparators(const ScopedNumberSeparators&) = delete;
    ScopedNumberSeparators& operator=(const ScopedNumberSeparators&) = delete;

private:
    NumberSeparators before_;
};
