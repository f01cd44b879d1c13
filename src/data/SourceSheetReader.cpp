// Workbooks and Lotus worksheets are read by libraries that a damaged file
// can crash or send after gigabytes: they run in a process of their own
// (the program velmoran-sheet-reader, started without a shell), bounded in
// memory and processor time, and hand their rows back through a pipe. A
// reader that dies or runs out of its bounds is a damaged file.
#include <sys/resource.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <optional>

#include "data/SourceFiles.h"

namespace {

using E = SourceReadResult::Error;

// One record of the answer: a kind byte, a count of texts, and each text as
// its UTF-8 length and bytes (lengths little-endian, four bytes).
enum Kind : char {
    // These bytes are the form of the answer on the pipe: Writer puts them out and runSheetReader
    // switches on them, so both ends have to change together. After kDone or kError the parent
    // takes no further record.
    kHeadings = 'H',
    kRow = 'R',
    kNames = 'N',
    kError = 'E',  // the error's number and its detail
    kDone = 'D',
};

// Least significant byte first whatever the machine's own order, so 300 goes out as 2C 01 00 00.
// Parser::next puts the bytes together in the same order.
void putCount(QByteArray& out, quint32 n) {
    for (int k = 0; k < 4; ++k)
        out += char((n >> (8 * k)) & 0xFF);
}

// Gathers records and hands them to standard output in blocks, so that short rows do not cost a
// system call each. Records still in the buffer reach the pipe only through flush(), which
// answer() calls at the end.
class Writer {
public:
    bool write(Kind kind, const QStringList& texts) {
        buffer_ += char(kind);
        putCount(buffer_, quint32(texts.size()));
        for (const QString& t : texts) {
            const QByteArray bytes = t.toUtf8();
            putCount(buffer_, quint32(bytes.size()));
            buffer_ += bytes;
        }
        // Below 65536 bytes the record waits in the buffer and counts as written. False therefore
        // tells of a failed flush, perhaps of earlier records, and through the sink it ends the
        // reading.
        return buffer_.size() < (1 << 16) || flush();
    }
    bool flush() {
        const bool ok = std::fwrite(buffer_.constData(), 1, size_t(buffer_.size()), stdout) ==
                            size_t(buffer_.size()) &&
                        std::fflush(stdout) == 0;
        buffer_.clear();
        return ok;
    }

private:
    QByteArray buffer_;
};

// Closes the answer with its last record. The exit code is 0 when the answer was delivered, even
// if it is an error: the parent goes by the record, not by the code.
int answer(Writer& out, const SourceReadResult& r) {
    if (r.ok())
        out.write(kDone, {});
    else
        out.write(kError, {QString::number(int(r.error)), r.detail});
    return out.flush() ? 0 : 1;
}

// Reads records off the front of the buffer as they complete.
class Parser {
public:
    // False when a record is not of the answer's form.
    bool next(QByteArray& buffer, char& kind, QStringList& texts, bool& complete) {
        // A true return with complete still false means that more bytes are needed. The buffer is
        // then untouched, and the next call starts again from the kind byte; kind and texts count
        // only when complete is true.
        complete = false;
        qsizetype at = 0;
        const auto count = [&](quint32& n) {
            if (buffer.size() - at < 4)
                return false;
            n = 0;
            for (int k = 0; k < 4; ++k)
                n |= quint32(quint8(buffer[at + k])) << (8 * k);
            at += 4;
            return true;
        };
        if (buffer.isEmpty())
            return true;
        kind = buffer[0];
        at = 1;
        quint32 n = 0;
        if (!count(n))
            return true;
        // The sizes are checked before their bytes are waited for: a garbled length is refused at
        // once instead of making the parent collect data without end.
        if (n > (1u << 20))
            return false;
        texts.clear();
        for (quint32 k = 0; k < n; ++k) {
            quint32 length = 0;
            if (!count(length))
                return true;
            if (length > (1u << 30))
                return false;
            if (buffer.size() - at < qsizetype(length))
                return true;
            texts << QString::fromUtf8(buffer.constData() + at, qsizetype(length));
            at += length;
        }
        // Bytes leave the buffer only with a whole record. A row with the one text "ab" takes 1 +
        // 4 + 4 + 2 = 11 bytes, and whatever follows it stays for the next call.
        buffer.remove(0, at);
        complete = true;
        return true;
    }
};

}  // namespace

// Files up to 500,000 bytes get the floor of a million cells, larger ones two cells a byte:
// 10,000,000 bytes allow 20,000,000 cells. A negative size counts as zero.
quint64 mostSheetCellsFor(qint64 fileBytes) {
    return std::max<quint64>(1'000'000, 2 * quint64(std::max<qint64>(fileBytes, 0)));
}

SheetReaderLimits sheetReaderLimitsFor(qint64 fileBytes) {
    // The program, its libraries and the ICU data take some 60 MB of address
    // space before the first cell; a million cells (some 30 bytes each in the
    // library) fit in the rest.
    constexpr quint64 kOwnRoom = quint64(160) << 20;
    SheetReaderLimits limits;
    // The default of SheetReaderLimits is the ceiling: a file of 1 MiB gets 160 + 64 = 224 MiB,
    // unless that default is lower. The time bound keeps its default for every size.
    limits.memoryBytes = std::min(
        limits.memoryBytes, kOwnRoom + 64 * quint64(std::max<qint64>(fileBytes, 0)));
    return limits;
}

quint64 mostListedCellsFor(qint64 fileBytes) {
    // Some 16 bytes a claimed cell, in what the bound leaves beside the
    // program's own 60 MB.
    constexpr quint64 kProgram = quint64(60) << 20;
    // The subtraction is unsigned, so the memory bound has to stay above kProgram or the result
    // wraps round to a huge count. With 160 MiB it gives 100 MiB / 16 = 6,553,600 cells.
    return (sheetReaderLimitsFor(fileBytes).memoryBytes - kProgram) / 16;
}

// Writes a number with the fewest digits that read back as the same double, always with a point
// whatever the locale. Exponents from -6 to 14 are written in plain digits, others with "E".
QString sheetNumberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero compares equal too and so loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    // Shortest round trip, "d.ddde-07": its digits and the place of the first.
    char s[48];
    // The sign is left out here and put in front later. to_chars writes no closing zero, so the
    // text is bounded by the end pointer alone.
    const char* const end =
        std::to_chars(s, s + sizeof s, std::fabs(value), std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(s), end, 'e');
    std::string digits(1, s[0]);
    // With a single digit the "e" follows at once; otherwise s[1] is the point, which is skipped:
    // "1.5e+03" gives the digits "15".
    if (e - s > 2)
        digits.append(s + 2, static_cast<std::size_t>(e - (s + 2)));
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over.
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    const auto count = static_cast<int>(digits.size());
    if (exponent < -6 || exponent >= 15) {
        // 1.5e-7 becomes "1.5E-07" and 1e15 becomes "1E+15": the exponent has at least two digits.
        text += QLatin1Char(digits[0]);
        if (count > 1)
            text += u'.' + QString::fromLatin1(digits.data() + 1, count - 1);
        text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent < 0) {
        // 0.00012 has the digits "12" and exponent -4: three zeros follow the point, then the
        // digits.
        text += QStringLiteral("0.") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    } else if (count <= exponent + 1) {
        // A whole number: 1500 has the digits "15" and exponent 3, so 3 + 1 - 2 = 2 zeros are
        // added.
        text += QString::fromLatin1(digits) + QString(exponent + 1 - count, u'0');
    } else {
        // The point falls inside the digits: 123.45 has exponent 2, so three digits stand before
        // it.
        text += QString::fromLatin1(digits.data(), exponent + 1) + u'.' +
                QString::fromLatin1(digits.data() + exponent + 1, count - exponent - 1);
    }
    return text;
}

QString sheetReaderProgram() {
    const QString name = QStringLiteral("velmoran-sheet-reader");
    // applicationDirPath() needs an application object. Without one, only the path set at build
    // time is left to try; an empty result makes runSheetReader answer NoReader.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef VELMORAN_SHEET_READER_BUILT
    const QString built = QStringLiteral(VELMORAN_SHEET_READER_BUILT);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return {};
}

// The child's side: its rows go to standard output as records, which is why the usage text goes to
// standard error. Missing arguments read as empty strings.
int sheetReaderMain(int argc, char** argv) {
    Writer out;
    const auto arg = [&](int k) {
        return k < argc ? QString::fromLocal8Bit(argv[k]) : QString();
    };
    const QString kind = arg(1), action = arg(2), path = arg(3), table = arg(4);
    const SourceRowSink sink{[&](const QStringList& h) { return out.write(kHeadings, h); },
                             [&](const QStringList& r) { return out.write(kRow, r); }};
    if (kind == QLatin1String("excel") && action == QLatin1String("list")) {
        QStringList names;
        const SourceReadResult r = listExcelSheetsHere(path, names);
        // The names are sent only when the listing succeeded; the closing record follows in either
        // case.
        if (r.ok())
            out.write(kNames, names);
        return answer(out, r);
    }
    if (kind == QLatin1String("excel") && action == QLatin1String("read"))
        return answer(out, readExcelSheetHere(path, table, sink));
    if (kind == QLatin1String("lotus") && action == QLatin1String("read"))
        return answer(out, readLotusSheetHere(path, sink));
    std::fprintf(stderr, "usage: velmoran-sheet-reader excel|lotus list|read PATH [TABLE]\n");
    return 2;
}

// Starts the reader, passes its records to the sink as they arrive and settles on one result at
// the end. Rows may have reached the sink before a failure shows, so the caller may rely on them
// only when the result is ok.
SourceReadResult runSheetReader(const QStringList& arguments, const SourceRowSink& sink,
                                QStringList* names, const SheetReaderLimits& limits) {
    const QString program = sheetReaderProgram();
    if (program.isEmpty())
        return {E::NoReader,
                QStringLiteral("The sheet reader (velmoran-sheet-reader) is not installed beside "
                               "the program: workbooks and Lotus files cannot be read.")};
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t seconds = rlim_t(limits.seconds);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reserves its shadow memory as address space, so that no
    // address-space bound lets it start: the reader's resident memory is
    // bounded instead, by the options every version of its runtime knows
    // (allocations fail past the soft bound, the process ends past the hard
    // one, and an ended reader is a refusal).
    const quint64 megabytes = std::max<quint64>(limits.memoryBytes >> 20, 1);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0:allocator_may_return_null=1:"
                                          "soft_rss_limit_mb=%1:hard_rss_limit_mb=%1")
                               .arg(megabytes));
    reader.setProcessEnvironment(environment);
    const bool boundAddressSpace = false;
#else
    const bool boundAddressSpace = true;
#endif
    // Runs in the child between fork and exec: only calls that are safe there.
    reader.setChildProcessModifier([memory, seconds, boundAddressSpace] {
        struct rlimit r;
        if (boundAddressSpace) {
            r.rlim_cur = r.rlim_max = memory;
            setrlimit(RLIMIT_AS, &r);
        }
        // Processor time, not time on the clock: the soft bound sends a signal that ends the
        // process by default, and the hard bound kills it a second later.
        r.rlim_cur = seconds;
        r.rlim_max = seconds + 1;
        setrlimit(RLIMIT_CPU, &r);
        // A crash is an expected end here and leaves no core file behind.
        r.rlim_cur = r.rlim_max = 0;
        setrlimit(RLIMIT_CORE, &r);
    });
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(10000))
        return {E::NoReader, QStringLiteral("The sheet reader could not be started: %1")
                                 .arg(reader.errorString())};

    QByteArray buffer;
    Parser parser;
    std::optional<SourceReadResult> told;  // the reader's own answer
    bool stopped = false, silent = false, garbled = false;
    // Counts the time since the last output, not since the start, so a long sheet that keeps
    // sending is not cut off. It catches a reader that waits without using processor time, which
    // RLIMIT_CPU would not.
    QElapsedTimer quiet;
    quiet.start();
    // Hands over every whole record in the buffer, since one read may bring many or only part of
    // one. It ends at the first closing record or when the sink declines.
    const auto take = [&]() {
        char kind = 0;
        QStringList texts;
        bool complete = false;
        while (!told && !stopped) {
            if (!parser.next(buffer, kind, texts, complete)) {
                garbled = true;
                return;
            }
            if (!complete)
                return;
            switch (kind) {
                case kHeadings:
                    stopped = !sink.headings(texts);
                    break;
                case kRow:
                    stopped = !sink.row(texts);
                    break;
                case kNames:
                    if (names)
                        *names = texts;
                    break;
                case kError:
                    // The number arrives as text and is kept within the enum's range. Stopped is
                    // the highest let through: an error added behind it would arrive as Stopped.
                    told = SourceReadResult{
                        SourceReadResult::Error(std::clamp(texts.value(0).toInt(), 0,
                                                           int(E::Stopped))),
                        texts.value(1)};
                    break;
                case kDone:
                    told = SourceReadResult{};
                    break;
                default:
                    garbled = true;
                    return;
            }
        }
    };
    while (!told && !stopped && !garbled) {
        // The short wait lets the sink be asked about ten times a second whether to go on while no
        // output comes. While rows flow, the sink's own return values do that.
        if (reader.waitForReadyRead(100)) {
            buffer += reader.readAllStandardOutput();
            quiet.restart();
            take();
            continue;
        }
        if (reader.state() == QProcess::NotRunning) {
            // A reader that has ended may have left its last records in the pipe. Without this
            // read a closing kDone could be lost and a good file called damaged.
            buffer += reader.readAllStandardOutput();
            take();
            break;
        }
        if (sink.waiting && !sink.waiting()) {
            stopped = true;
            break;
        }
        if (quiet.elapsed() > qint64(limits.seconds) * 1000) {
            silent = true;
            break;
        }
    }
    if (reader.state() != QProcess::NotRunning) {
        // After its closing record the reader gets two seconds to end by itself; in all other
        // cases it is killed at once.
        if (told && !stopped)
            reader.waitForFinished(2000);
        if (reader.state() != QProcess::NotRunning) {
            reader.kill();
            reader.waitForFinished(5000);
        }
    }
    // The order matters: kill() also shows as a crash exit, so the parent's own reasons for ending
    // the reader are looked at before exitStatus().
    if (stopped)
        return {E::Stopped, {}};
    if (told)
        return *told;
    if (silent)
        return {E::Damaged,
                QStringLiteral("reading it took longer than %1 seconds: the file is damaged.")
                    .arg(limits.seconds)};
    if (garbled)
        return {E::Damaged, QStringLiteral("the reader's answer was cut short.")};
    if (reader.exitStatus() == QProcess::CrashExit)
        return {E::Damaged,
                QStringLiteral("the file is damaged: reading it ended the reader, or it "
                               "asked for more memory or time than a worksheet needs.")};
    return {E::Damaged,
            QStringLiteral("the file is damaged: the reader stopped before its end.")};
}

// --- the readers that go through it -----------------------------------------

namespace {

// A workbook of the 2007 format or later is a zip archive.
bool isZipWorkbook(const QString& path) {
    // Goes by the content and not by the ending, so an .xlsx file renamed to .xls is recognised
    // too. A file that cannot be opened gives false and is left to the reader.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04", 4);
}

// Settles the cases that need no reader process; nullopt means go on and start it.
std::optional<SourceReadResult> workbookNotRead(const QString& path) {
    if (!QFileInfo(path).isFile())
        return SourceReadResult{E::FileMissing, path};
    if (isZipWorkbook(path))
        return SourceReadResult{
            E::NoReader,
            QStringLiteral("The Source File %1 is a workbook of Excel 2007 or later (.xlsx), "
                           "a format this program does not read.  Save it from Excel as an "
                           "Excel 97-2003 workbook (.xls) or as text (.csv), and import that.")
                .arg(QFileInfo(path).fileName())};
    return std::nullopt;
}

}  // namespace

SourceReadResult listExcelSheets(const QString& path, QStringList& sheets) {
    sheets.clear();
    if (std::optional<SourceReadResult> r = workbookNotRead(path))
        return *r;
    // The list action sends names and no rows, so the empty sink is not called for any record.
    return runSheetReader({QStringLiteral("excel"), QStringLiteral("list"), path}, {}, &sheets,
                          sheetReaderLimitsFor(QFileInfo(path).size()));
}

SourceReadResult readExcelSheet(const QString& path, const QString& sourceTable,
                                const SourceRowSink& sink) {
    if (std::optional<SourceReadResult> r = workbookNotRead(path))
        return *r;
    return runSheetReader({QStringLiteral("excel"), QStringLiteral("read"), path, sourceTable},
                          sink, nullptr, sheetReaderLimitsFor(QFileInfo(path).size()));
}

SourceReadResult readLotusSheet(const QString& path, const SourceRowSink& sink) {
    if (!QFileInfo(path).isFile())
        return {E::FileMissing, path};
    return runSheetReader({QStringLiteral("lotus"), QStringLiteral("read"), path}, sink, nullptr,
                          sheetReaderLimitsFor(QFileInfo(path).size()));
}
