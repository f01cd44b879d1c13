#include "platform/numbers/NumberSettings.h"

#include <deque>

namespace {

// Made on first use: separators set while other files are still being
// initialised find it there and are not undone later.
NumberSeparators& inUse() {
    static NumberSeparators separators;
    return separators;
}

// Every set of separators given an id, and the id of those in use (-1: not
// looked up since they were set).
std::deque<NumberSeparators>& known() {
    static std::deque<NumberSeparators> k;
    return k;
}
int& idInUse() {
    static int id = -1;
    return id;
}

void use(const NumberSeparators& separators) {
    inUse() = separators;
    idInUse() = -1;
}

}  // namespace

const NumberSeparators& numberSeparators() {
    return inUse();
}

void setNumberSeparators(const NumberSeparators& separators) {
    use(separators);
}

int numberSeparatorsId() {
    int& id = idInUse();
    if (id < 0) {
        std::deque<NumberSeparators>& k = known();
        id = 0;
        while (id < int(k.size()) && !(k[std::size_t(id)] == inUse()))
            ++id;
        if (id == int(k.size()))
            k.push_back(inUse());
    }
    return id;
}

const NumberSeparators& numberSeparatorsOfId(int id) {
    return known().at(std::size_t(id));
}

ScopedNumberSeparators::ScopedNumberSeparators(const NumberSeparators& separators)
    : before_(inUse()) {
    use(separators);
}

ScopedNumberSeparators::~ScopedNumberSeparators() {
    use(before_);
}
