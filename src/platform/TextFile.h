#pragma once
// Files as the program keeps them: text in the windows-1252 code page, saved
// atomically (written beside the target, then renamed over it), and paths
// compared as the file system sees them.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

// windows-1252 to text; the five undefined bytes become the control
// characters of the same number, as Windows does.
QString decodeWindows1252(QByteArrayView bytes);
// The same characters at out, one for each byte.
void decodeWindows1252Into(char16_t* out, QByteArrayView bytes);
// Writes the low byte of each of the n characters at out; true when every
// one is plain ASCII and none is a double quote (the bytes are then the text
// as a file item holds it).
bool copyPlainAscii(const char16_t* text, qsizetype n, char* out);
// Text to windows-1252; a character that the code page lacks becomes "?".
QByteArray encodeWindows1252(const QString& text);
// The same, appended to out.
void appendWindows1252(QByteArray& out, QStringView text);
// The same, written at out, which has room for text.size() bytes; returns
// the end of what was written.
char* writeWindows1252(char* out, QStringView text);
// The text as it comes back from a windows-1252 file: every character the
// code page lacks (a surrogate pair counts as one) replaced by "?".
QString windows1252Repertoire(const QString& text);
// True when every character of the text exists in windows-1252.
bool fitsWindows1252(const QString& text);

// Text from a file that names no encoding (an import source, a file another
// program wrote): UTF-8 when all its bytes are valid UTF-8, a leading
// byte-order mark dropped; otherwise windows-1252.
QString decodeTextSource(QByteArrayView bytes);

// Whether a file read block by block is valid UTF-8; a sequence cut at the
// end of one block is completed by the next.
class Utf8Scan {
public:
    void feed(QByteArrayView bytes);
    // True when everything fed, taken together, is valid UTF-8.
    bool valid() const { return valid_ && held_.isEmpty(); }

private:
    QByteArray held_;  // the start of a sequence the last block cut
    bool valid_ = true;
};

struct FileFailure {
    int number = 0;       // the platform's error number
    QString description;  // the platform's text for it
    QString path;         // the file the failure concerns
};

// Reads the whole file; false with the failure filled when it cannot.
bool readWholeFile(const QString& path, QByteArray& bytes, FileFailure* failure = nullptr);

// Replaces the file at path with bytes in one step: the bytes are written to a
// new file in the same folder, flushed, and renamed over the target only when
// all were written. On failure the target is as it was and no new file stays.
// Every file the program writes goes through here or through PendingSave.
bool saveFileAtomically(const QString& path, const QByteArray& bytes,
                        FileFailure* failure = nullptr);

// The two steps of saveFileAtomically apart, so that several files can be
// written first and replaced together, or not at all. A link is followed: its
// target is replaced. An uncommitted save is discarded on destruction.
class PendingSave {
public:
    explicit PendingSave(const QString& path);
    ~PendingSave();
    PendingSave(const PendingSave&) = delete;
    PendingSave& operator=(const PendingSave&) = delete;

    // Writes all bytes to a new file beside the target and flushes them to
    // the disk; the target is not touched.
    bool write(const QByteArray& bytes, FileFailure* failure = nullptr);
    // The same checks and new file, left empty for another writer (a
    // database engine) to fill; its path, or empty with the failure filled.
    QString createEmpty(FileFailure* failure = nullptr);
    // Renames the written file over the target.
    bool commit(FileFailure* failure = nullptr);
    // Removes the written file; the target stays as it was.
    void discard();

private:
    // Checks the target and creates the new file beside it: its descriptor,
    // or -1 with the failure filled.
    int openNew(QByteArray& temp, FileFailure* failure);

    QString path_;    // as the caller named it, for messages
    QString target_;  // the file that is replaced
    QString temp_;    // the written file, empty when there is none
};

// For tests: the steps of a save at which a failure can be put in.
enum class SaveStep {
    Open,    // creating the new file beside the target
    Write,   // the bytes reaching the disk
    Commit,  // renaming the new file over the target
};
// For tests: a hook asked at every step of every save with the path the
// caller named; a nonzero answer is a platform error number, with which that
// step then fails as the file system would fail it (the new file removed, the
// target as it was). An empty function removes it.
void setSaveStepHook(std::function<int(SaveStep step, const QString& path)> hook);
// The same for the write step alone: true fails it as a full disk would.
void setSaveFailureHook(std::function<bool(const QString& path)> hook);

// The absolute path with "." and ".." resolved and links followed where the
// file exists; the cleaned absolute path where it does not.
QString canonicalFilePath(const QString& path);
// True when both paths name one existing file or folder (same device and
// inode); never by comparing letters.
bool isSameFile(const QString& a, const QString& b);
// True when path lies inside folder (at any depth), as the file system sees it.
bool isInsideFolder(const QString& path, const QString& folder);

// A file name (no folder) with its extension, the text after its last point,
// replaced by extension; one is appended when it has none.
QString withFileExtension(const QString& fileName, const QString& extension);
