#pragma once
// What a computation below the windows says instead of showing a message
// box: the title, text and icon of the box its window shows, in the order the
// computation met them. The window shows them, and takes the computation's
// own result for whether it refused.
#include <QString>
#include <optional>
#include <vector>

#include "platform/MessageKinds.h"

struct Refusal {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;

    bool operator==(const Refusal&) const = default;
};

using Refusals = std::vector<Refusal>;

// A value, or the refusal that stopped its computation.
template <class T>
struct Refusable {
    T value{};
    std::optional<Refusal> refusal;

    bool refused() const { return refusal.has_value(); }
};
