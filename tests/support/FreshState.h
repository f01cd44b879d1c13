#pragma once
// The test program's own groups start every test as a fresh program's do.
#include <gtest/gtest.h>

#include "model/State.h"
#include "support/TestSeparators.h"

class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStateForEachTest(ProcessState& state) : state_(state) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        state_ = ProcessState{};
        useNumberSeparatorsOf(state_);
    }

private:
    ProcessState& state_;
};
