/*
 * Turns a tree of diagram objects into lines of the item notation and back. Writing goes depth
 * first: the total number of records, then each object with its member count, its members directly
 * after it. Reading relies on the same order, so writeObject and RecordReader::readOne must change
 * together, or items land in the wrong fields. The total serves the reader as a budget that nested
 * records draw on too. Parsing fills a local DiagramData and hands it over at the very end.
 */
#include "platform/DiagramFile.h"

#include <QDir>
#include <cmath>
#include <utility>

#include "platform/ItemNotation.h"
#include "platform/TextFile.h"

namespace {

// The shortest record: kind, count, ten numbers, colours and flags, two texts.
constexpr qsizetype kShortestRecord = 60;
constexpr qint32 kFarthest = 10'000'000;  // twips; far beyond any page

void appendCodePoint(QString& out, char32_t c) {
    out += QStringLiteral("\\u{%1}").arg(quint32(c), 0, 16);
}

struct Limits {
    const char* what;
    qint64 lo;
    qint64 hi;
};

// left_ starts at the file's object count and falls by one per record at any depth, so a damaged
// member count cannot make the recursion run on. Errors leave as the ItemReadError that fail()
// throws, hence no return after it.
class RecordReader {
public:
    RecordReader(ItemReader& in, qint64 total) : in_(in), left_(total) {}

    // readOne calls this for an object without members too, with n = 0 and its own depth plus one.
    // With a limit of 64 the deepest object that can be read is therefore at depth 63, counting
    // the top as 0.
    void readObjects(std::vector<DiagramObject>& out, qint64 n, int depth) {
        if (depth > kDiagramMaxDepth)
            in_.fail(ItemReader::kOutOfRange, QStringLiteral("groups nested too deep"));
        out.reserve(std::size_t(n));
        for (qint64 i = 0; i < n; ++i) {
            // Needed although readOne compares the member count with left_, because an earlier
            // member can use up the budget. With 4 records, a group of 2 leaves 3; its first
            // member, itself a group of 2, leaves 2 and then 0, so the second member fails here.
            if (left_ <= 0)
                in_.fail(ItemReader::kOutOfRange, QStringLiteral("more objects than counted"));
            --left_;
            out.push_back(readOne(depth));
        }
    }
    qint64 left() const { return left_; }

private:
    // readLong has already refused what does not fit 32 bits. The callers' casts lose nothing,
    // because their limits fit the target type.
    qint64 whole(const Limits& l) {
        const qint64 v = in_.readLong();
        if (v < l.lo || v > l.hi)
            in_.fail(ItemReader::kOutOfRange,
                     QStringLiteral("%1 %2 out of range").arg(QString::fromLatin1(l.what)).arg(v));
        return v;
    }
    qint32 coordinate() { return qint32(whole({"coordinate", -kFarthest, kFarthest})); }
    quint32 colour() { return quint32(whole({"colour", 0, 0xFFFFFF})); }
    int end() {
        const qint64 v = whole({"end style", 0, kDiagramEndArrow});
        if (v != kDiagramEndNone && v != kDiagramEndArrow)
            in_.fail(ItemReader::kOutOfRange, QStringLiteral("end style %1 unknown").arg(v));
        return int(v);
    }
    QString text() { return unescapeDiagramText(in_.readString()); }

    DiagramObject readOne(int depth) {
        DiagramObject o;
        o.kind = int(whole({"kind", 0, 255}));
        switch (o.kind) {
            case DiagramKind::Group:
            case DiagramKind::Line:
            case DiagramKind::Rectangle:
            case DiagramKind::RoundedRectangle:
            case DiagramKind::Ellipse:
            case DiagramKind::Text:
            case DiagramKind::Connector:
            case DiagramKind::TextLike:
            case DiagramKind::Triangle:
                break;
            default:
                in_.fail(ItemReader::kOutOfRange,
                         QStringLiteral("object kind %1 unknown").arg(o.kind));
        }
        const qint64 members = whole({"member count", 0, kDiagramMaxObjects});
        // A group must have members and no other kind may: a group with 0 and a line with 2 are
        // both refused.
        if ((o.kind == DiagramKind::Group) != (members > 0))
            in_.fail(ItemReader::kOutOfRange,
                     QStringLiteral("a member count of %1 for an object of kind %2")
                         .arg(members)
                         .arg(o.kind));
        // Checked before readObjects reserves memory for that many members.
        if (members > left_)
            in_.fail(ItemReader::kOutOfRange,
                     QStringLiteral("a group of %1 members where %2 objects are left")
                         .arg(members)
                         .arg(left_));
        o.x1 = coordinate();
        o.y1 = coordinate();
        o.x2 = coordinate();
        o.y2 = coordinate();
        o.quarterTurns = int(whole({"quarter turns", 0, 3}));
        o.flippedAcross = in_.readBoolean();
        o.flippedDown = in_.readBoolean();
        o.cornerX = coordinate();
        o.cornerY = coordinate();
        DiagramStyle& s = o.style;
        s.lineColour = colour();
        s.lineWidth = int(whole({"line width", 0, 100}));
        s.fillColour = colour();
        s.filled = in_.readBoolean();
        s.fontName = text();
        s.fontSize = in_.readSingle();
        // A NaN would pass both comparisons, as each is false for it, so finiteness is tested on
        // its own.
        if (!std::isfinite(s.fontSize) || s.fontSize < 1.0f || s.fontSize > 1638.0f)
            in_.fail(ItemReader::kOutOfRange,
                     QStringLiteral("font size %1 out of range").arg(double(s.fontSize)));
        s.bold = in_.readBoolean();
        s.italic = in_.readBoolean();
        s.underline = in_.readBoolean();
        s.textLayout = int(whole({"text layout", 0, 3}));
        s.textAlignment = int(whole({"text alignment", 0, 2}));
        s.startEnd = end();
        s.finishEnd = end();
        o.text = text();
        // Each attribute takes at least the five bytes of two empty texts.
        const qint64 attributes = whole({"attribute count", 0, in_.remaining() / 5});
        for (qint64 i = 0; i < attributes; ++i) {
            // The key is read in a statement of its own, since C++ does not fix the order in which
            // the arguments of one call are evaluated. If a key comes twice, the later value
            // replaces the earlier one.
            const QString key = text();
            o.attributes.insert(key, text());
        }
        readObjects(o.members, members, depth + 1);
        return o;
    }

    ItemReader& in_;
    qint64 left_;
};

// The member count tells the reader where a group ends. Attributes go out in the map's key order,
// so the same object gives the same bytes each time.
void writeObject(ItemWriter& w, const DiagramObject& o) {
    const DiagramStyle& s = o.style;
    w.putLong(o.kind).putLong(qint32(o.members.size()));
    w.putLong(o.x1).putLong(o.y1).putLong(o.x2).putLong(o.y2);
    w.putLong(o.quarterTurns).putBoolean(o.flippedAcross).putBoolean(o.flippedDown);
    w.putLong(o.cornerX).putLong(o.cornerY);
    w.putLong(qint32(s.lineColour)).putLong(s.lineWidth).putLong(qint32(s.fillColour));
    w.putBoolean(s.filled).putString(escapeDiagramText(s.fontName)).putSingle(s.fontSize);
    w.putBoolean(s.bold).putBoolean(s.italic).putBoolean(s.underline);
    w.putLong(s.textLayout).putLong(s.textAlignment).putLong(s.startEnd).putLong(s.finishEnd);
    w.putString(escapeDiagramText(o.text)).putLong(qint32(o.attributes.size()));
    for (auto it = o.attributes.cbegin(); it != o.attributes.cend(); ++it)
        w.putString(escapeDiagramText(it.key())).putString(escapeDiagramText(it.value()));
    w.endLine();
    for (const DiagramObject& m : o.members)
        writeObject(w, m);
}

// Counts an object and everything below it: a group of two lines beside one rectangle gives 1 + 2
// + 1 = 4.
qint64 countObjects(const std::vector<DiagramObject>& objects) {
    qint64 n = 0;
    for (const DiagramObject& o : objects)
        n += 1 + countObjects(o.members);
    return n;
}

QString fileMessage(const QString& path, const QString& problem) {
    return QStringLiteral("The diagram file \"%1\" cannot be opened.\n\n%2")
        .arg(QDir::toNativeSeparators(path), problem);
}

}  // namespace

bool isDiagramLine(int kind) {
    return kind == DiagramKind::Line || kind == DiagramKind::Connector;
}

// o.kind must be set before the call, as it decides about the ordering. A rectangle given as (300,
// 200) to (100, 400) is stored as (100, 200) to (300, 400).
void placeDiagramObject(DiagramObject& o, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    // Ordering would change the line itself: (0, 100) to (100, 0) would become (0, 0) to (100,
    // 100), the other diagonal.
    if (isDiagramLine(o.kind))
        return;
    if (o.x1 > o.x2)
        std::swap(o.x1, o.x2);
    if (o.y1 > o.y2)
        std::swap(o.y1, o.y2);
}

DiagramObject diagramObject(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    DiagramObject o;
    o.kind = kind;
    placeDiagramObject(o, x1, y1, x2, y2);
    return o;
}

// Goes through the text by code point, so a surrogate pair becomes one escape. Double quotes stay
// as they are, because putString doubles them when it writes the item.
QString escapeDiagramText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (c) {
            case U'\\':
                out += QStringLiteral("\\\\");
                break;
            case U'\r':
                out += QStringLiteral("\\r");
                break;
            case U'\n':
                out += QStringLiteral("\\n");
                break;
            case U'\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c < 0x20 || c > 0xFFFF || !fitsWindows1252(QString(QChar(char16_t(c)))) ||
                    QChar::isSurrogate(c))
                    appendCodePoint(out, c);
                else
                    out += QChar(char16_t(c));
        }
    }
    return out;
}

QString unescapeDiagramText(const QString& text) {
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text[++i];
        if (e == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (e == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (e == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (e == QLatin1Char('u') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 2);
            bool ok = false;
            const uint code = close > i + 2 && close - i <= 10
                                  ? text.mid(i + 2, close - i - 2).toUInt(&ok, 16)
                                  : 0;
            if (ok && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t cp = code;
                out += QString::fromUcs4(&cp, 1);
                i = close;
            } else {
                // Not a valid code point: the backslash and the u are kept, and the loop goes on
                // with the brace as ordinary text.
                out += QLatin1Char('\\');
                out += e;
            }
        } else {
            out += e;
        }
    }
    return out;
}

QByteArray diagramFileBytes(const DiagramData& data) {
    ItemWriter w;
    w.lineString(kDiagramFileMagic);
    w.lineLong(kDiagramFileVersion);
    w.putLong(data.pageWidth).putLong(data.pageHeight).endLine();
    w.lineLong(qint32(countObjects(data.objects)));
    for (const DiagramObject& o : data.objects)
        writeObject(w, o);
    return w.bytes();
}

bool parseDiagramFile(const QByteArray& bytes, DiagramData& data, QString& problem) {
    ItemReader in(bytes);
    try {
        // An empty file is tested first, because readLine would throw for it and the user would be
        // told of damage instead. The magic is compared with its quotes, since lineString writes
        // it quoted and readLine returns the raw line.
        if (bytes.isEmpty() ||
            in.readLine() != QLatin1Char('"') + kDiagramFileMagic + QLatin1Char('"')) {
            problem = QStringLiteral("It is not a diagram file.");
            return false;
        }
        const qint32 version = in.readLong();
        if (version > kDiagramFileVersion) {
            problem = QStringLiteral(
                          "It was written by a newer version of the program (diagram file "
                          "version %1); this version reads version %2.")
                          .arg(version)
                          .arg(kDiagramFileVersion);
            return false;
        }
        if (version < 1) {
            problem = QStringLiteral("Its version number %1 is not valid.").arg(version);
            return false;
        }
        DiagramData read;
        read.pageWidth = in.readLong();
        read.pageHeight = in.readLong();
        if (read.pageWidth < 0 || read.pageHeight < 0 || read.pageWidth > kFarthest ||
            read.pageHeight > kFarthest) {
            problem = QStringLiteral("It is damaged: the page size %1 by %2 is not valid.")
                          .arg(read.pageWidth)
                          .arg(read.pageHeight);
            return false;
        }
        const qint32 count = in.readLong();
        // With 600 bytes remaining, at most 600 / 60 + 1 = 11 objects are accepted; the 1 makes up
        // for the rounding down. The count is settled before any record is read.
        if (count < 0 || count > kDiagramMaxObjects ||
            count > in.remaining() / kShortestRecord + 1) {
            problem = QStringLiteral(
                          "It is damaged: it claims %1 objects, more than its %2 bytes can hold.")
                          .arg(count)
                          .arg(bytes.size());
            return false;
        }
        RecordReader records(in, count);
        // A count of 4 for a group of two and a line takes two rounds, which use 3 records and 1.
        // readObjects adds exactly one object or throws, so front() is valid.
        while (records.left() > 0) {
            // Every record read here is at the top; groups read their members.
            std::vector<DiagramObject> one;
            records.readObjects(one, 1, 0);
            read.objects.push_back(std::move(one.front()));
        }
        // Blank lines after the last record are accepted, any other content is not.
        while (!in.atEnd()) {
            if (!in.readLine().trimmed().isEmpty()) {
                problem =
                    QStringLiteral("It is damaged: it holds more than its %1 objects.").arg(count);
                return false;
            }
        }
        data = std::move(read);
        return true;
    } catch (const ItemReadError& e) {
        problem = QStringLiteral("It is damaged near line %1: %2.")
                      .arg(in.lineNumber())
                      .arg(e.description);
        return false;
    }
}

bool writeDiagramFile(const QString& path, const DiagramData& data, QString& message) {
    FileFailure failure;
    // The bytes are complete before the save starts, so an ItemWriteError thrown for a font size
    // that is not finite leaves the file untouched.
    if (saveFileAtomically(path, diagramFileBytes(data), &failure))
        return true;
    message = QStringLiteral("The diagram could not be saved to \"%1\".\n\nError # %2: %3")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(failure.number)
                  .arg(failure.description);
    return false;
}

bool readDiagramFile(const QString& path, DiagramData& data, QString& message) {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        message = fileMessage(
            path, QStringLiteral("Error # %1: %2").arg(failure.number).arg(failure.description));
        return false;
    }
    QString problem;
    if (!parseDiagramFile(bytes, data, problem)) {
        message = fileMessage(path, problem);
        return false;
    }
    return true;
}
