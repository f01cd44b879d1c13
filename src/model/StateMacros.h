#pragma once
// Each group of the state is declared once, as X-lists of (type, name,
// initial value) that expand into its members, so that a reset is one
// assignment of a fresh group.
// A type that contains a comma needs an alias (see model/Types.h).

#define VM_STATE_MEMBER(type, name, ...) type name{__VA_ARGS__};
