#pragma once
// The side of the measurement a window or computation works on: the subject
// parameter or the measuring parameter, which files, reports and the older
// windows name "SU" and "MTE".
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

enum class ParameterSide { Subject, Measuring };

// One value of each side, the subject's first, reached by the side rather
// than by a flag.
template <class T>
struct BySide {
    std::array<T, 2> v{};

    T& operator[](ParameterSide side) { return v[static_cast<std::size_t>(side)]; }
    const T& operator[](ParameterSide side) const { return v[static_cast<std::size_t>(side)]; }
    bool operator==(const BySide&) const = default;
};

// Both sides, the subject first, for a loop over them.
inline constexpr std::array<ParameterSide, 2> kParameterSides{ParameterSide::Subject,
                                                              ParameterSide::Measuring};

// "SU" or "MTE".
inline QString parameterSideKind(ParameterSide side) {
    return side == ParameterSide::Subject ? QStringLiteral("SU") : QStringLiteral("MTE");
}

// The side "SU" or "MTE" names; nothing for any other text.
inline std::optional<ParameterSide> parameterSideOf(const QString& kind) {
    if (kind == QLatin1String("SU"))
        return ParameterSide::Subject;
    if (kind == QLatin1String("MTE"))
        return ParameterSide::Measuring;
    return std::nullopt;
}
