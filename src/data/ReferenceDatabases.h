#pragma once
#include <QString>

// The first start's step: for a units or instrument database that the
// settings file names nowhere, "Units.mdb" and "Instruments.mdb" in folder are
// adopted when they pass their check, or created empty when there is none,
// and the key is written. A file of that name that fails its check is
// neither adopted nor replaced; the start says so in one message.
void prepareReferenceDatabases(const QString& folder);

// The units file in folder that the start leaves unset because it fails its
// check; empty when there is none there or it passes.
QString refusedUnitsDatabase(const QString& folder);
