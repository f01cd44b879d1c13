#pragma once
// Names of parameterised cases in words, for test names that say which case
// failed: "printed, then the result changed" becomes
// "PrintedThenTheResultChanged" (letters and digits only, as the test names
// take them).
#include <cctype>
#include <string>

inline std::string caseName(const std::string& words) {
    std::string name;
    bool startWord = true;
    for (const char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            startWord = true;
            continue;
        }
        name += startWord ? char(std::toupper(c)) : char(c);
        startWord = false;
    }
    return name.empty() ? std::string("Unnamed") : name;
}
