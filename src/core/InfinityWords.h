#pragma once
// The words that reports print for infinite degrees of freedom. Which word a
// report uses is its own (a summary line says "Infinite", the results table
// "infinite", a narrow table column "inf", a worksheet panel the sign); the
// test for infinite is always the one in core/DegreesOfFreedom.
#include <QString>

enum class InfinityWord {
    Capitalised,  // "Infinite"
    Lower,        // "infinite"
    Short,        // "inf"
    Sign,         // "∞"
};

QString infinityWord(InfinityWord word);

// True for a text that stands for infinite degrees of freedom as a worksheet
// shows them: the infinity sign, or character 165 of the old symbol font.
bool isInfinitySignText(const QString& text);
