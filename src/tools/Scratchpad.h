#pragma once
// The scratch pad (UserScratchpad), shown beside its opener for the context in
// ScratchpadContext. Until its window is built a notice says so.
#include <functional>

class QWidget;

void ShowScratchpad(QWidget* opener);

// Replaces the scratch pad (tests, and its window when it comes) and returns
// the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setScratchpad(std::function<void(QWidget*)> scratchpad);
