#pragma once
// One running instance per user: a lock file beside the settings file.

// True when this process is (now) the only instance.
bool acquireSingleInstance();
void releaseSingleInstance();
