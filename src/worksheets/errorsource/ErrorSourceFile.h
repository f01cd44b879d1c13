#pragma once
// The error source file (".esu"): one error source of the error-source
// worksheet, its working values, standard uncertainty and notes, in the item
// notation (windows-1252, CR LF lines). The writer and the reader here are the
// only code that knows the format.
//
// Version history: 1.0 has no coverage factor (items 50 and 51), 1.1 no
// standard uncertainty (item 71); 1.2 is written. A file of a higher version
// is read as 1.2.
#include <QByteArray>
#include <QString>
#include <optional>

#include "worksheets/errorsource/ErrorSourceData.h"

inline const QString kErrorSourceFileMagic = QStringLiteral("ZVK Error Source File");
constexpr float kErrorSourceFileVersion = 1.2f;

// What a file holds besides the working values.
struct ErrorSourceFileExtras {
    // The standard uncertainty shown by the worksheet; absent in files
    // before 1.2.
    std::optional<double> StandardUncertainty;
    // The notes of the error source (rich text).
    QString Notes;
};

// The file's bytes. The sample lines are written only when the source has
// sample data; a blank text is the single line 0.
QByteArray ErrorSourceFileBytes(const ErrorSourceData& data, double standardUncertainty,
                                const QString& notes);

enum class ErrorSourceReadStatus {
    Read,         // every item was read
    NotErrorSource,  // the first line is not the file's magic
    Truncated,    // the file ends before its last item
    Damaged,      // an item cannot be read as its type
};

struct ErrorSourceReadResult {
    ErrorSourceReadStatus status = ErrorSourceReadStatus::Read;
    float version = 0.0f;
    // Where the read stopped, for the message (from 1; 0 when not known).
    int line = 0;
    QString description;  // the reader's text for a damaged item
    bool ok() const { return status == ErrorSourceReadStatus::Read; }
};

// Reads the bytes of a file into `data` and `extras`. Only a complete read
// changes them: on any failure both stay as they were. Items a file's version
// does not carry keep the values `data` had (the coverage factor of a 1.0
// file). An empty distribution becomes "Uniform" when the sample confidence
// level is exactly 100, else "Normal". The sample display formats are empty.
ErrorSourceReadResult ReadErrorSourceBytes(const QByteArray& bytes, ErrorSourceData& data,
                                           ErrorSourceFileExtras& extras);

// The file at path, written in one step: a write that fails leaves any
// earlier file as it was. Empty on success, else the failure's text naming
// the file.
QString WriteErrorSourceFile(const QString& path, const ErrorSourceData& data,
                             double standardUncertainty, const QString& notes);

// The file at path read as ReadErrorSourceBytes does; on failure `data` and
// `extras` are as they were and `message` holds the text to show (naming the
// file), `title` its title ("Invalid File" for a foreign file, "File Open
// Error" otherwise).
bool ReadErrorSourceFile(const QString& path, ErrorSourceData& data,
                         ErrorSourceFileExtras& extras, QString* message = nullptr,
                         QString* title = nullptr);
