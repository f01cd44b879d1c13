#pragma once
// The leak check of a sanitized build: included once per test program, by its
// main. Known leaks of other libraries are suppressed by tests/lsan.supp,
// which every run of the program takes (LSAN_OPTIONS given on the command
// line adds to it).
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

extern "C" const char* __lsan_default_options() {
    return "suppressions=" VELMORAN_LSAN_SUPPRESSIONS;
}
#endif

// Libraries that others load and unload during a test stay loaded to the end,
// so that the check at exit sees their memory and names their frames.
inline void pinLibrariesForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    // unixODBC's installer library, which the SQLite ODBC driver loads for its
    // data sources; a missing library is no error here.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
#endif
}
