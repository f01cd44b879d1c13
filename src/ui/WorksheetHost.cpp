/*
 * Gives the abstract host's virtual destructor its out-of-line definition.
 */
#include "ui/WorksheetHost.h"

WorksheetHost::~WorksheetHost() = default;
