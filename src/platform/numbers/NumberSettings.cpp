#include "platform/numbers/NumberSettings.h"

namespace {

// Made on first use: separators set while other files are still being
// initialised find it there and are not undone later.
NumberSeparators& inUse() {
    static NumberSeparators separators;
    return separators;
}

}  // namespace

const NumberSeparators& numberSeparators() {
    return inUse();
}

void setNumberSeparators(const NumberSeparators& separators) {
    inUse() = separators;
}

ScopedNumberSeparators::ScopedNumberSeparators(const NumberSeparators& separators)
    : before_(inUse()) {
    inUse() = separators;
}

ScopedNumberSeparators::~ScopedNumberSeparators() {
    inUse() = before_;
}
