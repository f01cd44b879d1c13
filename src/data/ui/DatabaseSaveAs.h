#pragma once
// The "Save the Database As..." prompt of the units editor and the module
// library window.
#include <QString>
#include <optional>

// Asks for the file to save the database at current as (the filter's first
// entry chosen, an existing file to be confirmed). Clears ErrorFlag, and sets
// it when the user cancels (nothing then); the chosen name comes trimmed.
std::optional<QString> askDatabaseSaveAs(bool& errorFlag, const QString& filter,
                                         const QString& current);
