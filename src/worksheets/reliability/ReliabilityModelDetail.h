#pragma once
// Helpers shared by the reliability model worksheet's source files.
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "platform/numbers/NumberParsing.h"

namespace reliability_worksheet {
inline const QString kSubjectCaption =
    QStringLiteral("Subject Parameter Reliability Model Worksheet");
inline const QString kMeasuringCaption =
    QStringLiteral("Measuring Parameter Reliability Model Worksheet");

inline double boxNumber(const QLineEdit* box) {
    return ControlNumber(box->text());
}

}  // namespace reliability_worksheet
