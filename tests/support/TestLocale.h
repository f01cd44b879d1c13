#pragma once
// The tests take nothing from the machine's regional settings: every test
// process, and every program it starts, runs in the C locale; a test about
// another locale names that one itself. Only the C runtime's number form stays
// the machine's, so that a run under German settings shows any number read or
// written through the C runtime, which nothing of ours may do.
#include <QLocale>
#include <QtGlobal>
#include <clocale>
#include <string>

// The locale the test program was started in.
inline std::string& startingLocale() {
    static std::string name;
    return name;
}

// Before the application object exists, so that Qt's system locale is read
// from the pinned variables.
inline void pinTestLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            startingLocale() = qgetenv(variable).toStdString();
            break;
        }
    }
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

// After the application object exists (it sets the C runtime's locale from
// the pinned variables): the C runtime's numbers as the machine's.
inline void keepStartingNumberFormInTheCRuntime() {
    if (!startingLocale().empty())
        std::setlocale(LC_NUMERIC, startingLocale().c_str());
}


#include "model/analysis/Settings.h"
#include "platform/numbers/NumberSettings.h"

// The regional settings a test can run its cases under: the machine's C
// runtime and Qt locale, and the separators the start-up detects there.
enum class Region { English, German };

inline const char* regionName(Region region) {
    return region == Region::German ? "German" : "English";
}

inline NumberSeparators regionSeparators(Region region) {
    return region == Region::German ? NumberSeparators{QStringLiteral("."), QStringLiteral(",")}
                                    : NumberSeparators{QStringLiteral(","), QStringLiteral(".")};
}

// A machine with these regional settings for a while: the C runtime's locale,
// Qt's default locale and the separators numbers go by (also in `settings`
// when given); all as before when it goes. `active()` is false when the
// machine lacks the locale.
class ScopedRegion {
public:
    explicit ScopedRegion(Region region, Settings* settings = nullptr)
        : settings_(settings), wanted_(regionSeparators(region)), scope_(wanted_) {
        savedC_ = std::setlocale(LC_ALL, nullptr);
        savedQt_ = QLocale();
        const char* name = region == Region::German ? "de_DE.UTF-8" : "C.UTF-8";
        active_ = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(region == Region::German ? QLocale(QLocale::German, QLocale::Germany)
                                                     : QLocale::c());
        if (settings_) {
            savedSettings_ = {settings_->ThousandsSeparator, settings_->DecimalSeparator};
            settings_->ThousandsSeparator = wanted_.thousands;
            settings_->DecimalSeparator = wanted_.decimal;
        }
    }
    ~ScopedRegion() {
        std::setlocale(LC_ALL, savedC_.c_str());
        QLocale::setDefault(savedQt_);
        if (settings_) {
            settings_->ThousandsSeparator = savedSettings_.thousands;
            settings_->DecimalSeparator = savedSettings_.decimal;
        }
    }
    ScopedRegion(const ScopedRegion&) = delete;
    ScopedRegion& operator=(const ScopedRegion&) = delete;
    bool active() const { return active_; }

private:
    Settings* settings_;
    std::string savedC_;
    QLocale savedQt_;
    NumberSeparators savedSettings_;
    NumberSeparators wanted_;
    ScopedNumberSeparators scope_;
    bool active_ = false;
};
