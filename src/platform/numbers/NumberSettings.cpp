#include "platform/numbers/NumberSettings.h"

namespace {

// Made on first use: a binding made while other files are still being
// initialised finds it there and is not undone later.
NumberSettingsBinding& settings() {
    static QString thousands = QStringLiteral(" ");
    static QString decimal = QStringLiteral(" ");
    static bool errorFlag = false;
    static NumberSettingsBinding s{&thousands, &decimal, &errorFlag};
    return s;
}

}  // namespace

const QString& thousandsSeparatorSetting() {
    return *settings().thousandsSeparator;
}

const QString& decimalSeparatorSetting() {
    return *settings().decimalSeparator;
}

bool& numberErrorFlag() {
    return *settings().errorFlag;
}

bool bindNumberSettings(QString& thousandsSeparator, QString& decimalSeparator, bool& errorFlag) {
    settings() = NumberSettingsBinding{&thousandsSeparator, &decimalSeparator, &errorFlag};
    return true;
}

NumberSettingsBinding boundNumberSettings() {
    return settings();
}

void bindNumberSettings(const NumberSettingsBinding& binding) {
    settings() = binding;
}
