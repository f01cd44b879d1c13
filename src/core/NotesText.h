#pragma once
// Whether a notes text, stored as rich text, holds anything to read.
#include <QString>

// True when the text holds any character of plain text: RTF is read for its
// text, any other text counts as it stands. A damaged RTF text counts as
// far as it reads.
bool IsRichTextNotEmpty(const QString& text);
