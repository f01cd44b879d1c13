#pragma once
// What a worksheet offers the degrees-of-freedom calculator that it opens:
// the nominal value and units it shows for its parameter, for the captions
// of the calculator's limits.
#include <QString>
#include <optional>

class NominalShown {
public:
    // nullopt while the worksheet shows no such value.
    virtual std::optional<QString> shownNominal() const = 0;

protected:
    ~NominalShown() = default;
};
