#pragma once
// The three owners of the process state, for declarations that take them.
struct Analysis;
struct Session;
struct Settings;

// The groups an opener hands a window: what it reads and edits.
struct StateGroups {
    Analysis& analysis;
    Session& session;
    Settings& settings;
};
