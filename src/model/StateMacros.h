#pragma once
// The process-wide state is declared once, as X-lists of (type, name, initial
// value). Each list expands into a member of ProcessState and into a global
// reference of the same name, so code reads and writes `AnalysisChanged`
// directly while a test resets everything with one assignment.
// A type that contains a comma needs an alias (see model/Types.h).

#define VM_STATE_MEMBER(type, name, ...) type name{__VA_ARGS__};
#define VM_STATE_ALIAS(type, name, ...) inline type& name = gProcessState.name;
