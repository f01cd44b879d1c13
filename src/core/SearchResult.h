#pragma once
// What a numerical search found: failed when it did not settle, the value
// then being 0 or doubtful as the function says.

struct SearchResult {
    double value = 0.0;
    bool failed = false;
};
