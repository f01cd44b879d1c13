#pragma once
// How a command on a file ended. A cancel by the user is told apart from a
// failure, which the user has been told about already.
enum class FileOutcome { Done, Cancelled, Failed };
