#pragma once
// The three owners of the process state, for declarations that take them.
struct Analysis;
struct Session;
struct Settings;
