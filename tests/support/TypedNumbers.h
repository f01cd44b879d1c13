#pragma once
// Texts typed into number boxes and what they are under English and German
// regional settings: one reading of a typed number everywhere, the thousands
// separator only between groups of three digits of the integer part. Every
// kind of box takes the same value or refuses the same text.
#include <optional>

#include "support/TestLocale.h"

struct TypedNumberCase {
    const char* typed;
    std::optional<double> english, german;
    std::optional<double> under(Region region) const {
        return region == Region::German ? german : english;
    }
};

inline constexpr TypedNumberCase kTypedNumbers[] = {
    {"1.5", 1.5, std::nullopt},
    {"1,5", std::nullopt, 1.5},
    {"1,234.5", 1234.5, std::nullopt},
    {"1.234,5", std::nullopt, 1234.5},
    {"1,234", 1234, 1.234},
    {"1.234", 1.234, 1234},
    {"12,34.5", std::nullopt, std::nullopt},
    {"12.34,5", std::nullopt, std::nullopt},
    {"2.5E-3", 2.5e-3, std::nullopt},
    {"2,5E-3", std::nullopt, 2.5e-3},
    {"7", 7, 7},
    {"abc", std::nullopt, std::nullopt},
};
