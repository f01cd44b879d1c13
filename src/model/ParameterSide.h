#pragma once
// The side of the measurement a window or computation works on: the subject
// parameter or the measuring parameter, which files, reports and the older
// windows name "SU" and "MTE".
#include <QString>
#include <optional>

enum class ParameterSide { Subject, Measuring };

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
