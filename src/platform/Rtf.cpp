#include "platform/Rtf.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

QString RtfParagraph::text() const {
    QString out;
    for (const RtfRun& r : runs)
        out += r.text;
    return out;
}

bool RtfParagraph::sameFormat(const RtfParagraph& o) const {
    return leftIndent == o.leftIndent && rightIndent == o.rightIndent &&
           firstIndent == o.firstIndent && alignment == o.alignment && sameTabStops(tabs, o.tabs) &&
           bullet == o.bullet && bulletIndent == o.bulletIndent;
}

QString RtfDocument::plainText() const {
    QStringList lines;
    for (const RtfParagraph& p : paragraphs)
        lines << p.text();
    return lines.join(QLatin1Char('\n'));
}

namespace {

// The font sizes the subset holds, in half points.
constexpr int kMaxHalfPoints = 32767;
constexpr int kMaxReadHalfPoints = 3276;
// Lengths beyond 22 inches either way, tab stops beyond a few hundred and
// picture scales beyond a hundredfold are damage, not formats.
constexpr int kMaxTwips = 31680;
constexpr qsizetype kMaxTabStops = 256;
constexpr int kMaxPictureScale = 10000;

// A font name as the font table can hold it: no control characters or line
// breaks, none of the table's delimiters, no blanks at either end.
QString cleanFontName(const QString& name) {
    QString out;
    for (QChar c : name) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x2028 && c != QLatin1Char(';') &&
            c != QLatin1Char('{') && c != QLatin1Char('}') && c != QLatin1Char('\\'))
            out += c;
    }
    return out.trimmed();
}

void appendToParagraph(RtfParagraph& p, const QString& text, const RtfCharFormat& f) {
    if (text.isEmpty())
        return;
    if (!p.runs.isEmpty() && p.runs.last().format == f && !p.runs.last().embedded) {
        p.runs.last().text += text;
    } else {
        p.runs.append(RtfRun{text, f});
    }
}

}  // namespace

void RtfDocument::appendText(const QString& text, const RtfCharFormat& format) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList parts = t.split(QLatin1Char('\n'));
    if (paragraphs.isEmpty())
        paragraphs.append(RtfParagraph{});
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            paragraphs.append(RtfParagraph{});
        appendToParagraph(paragraphs.last(), parts[i], format);
    }
}

void RtfDocument::appendEmbedded(const RtfEmbedded& embedded, const RtfCharFormat& format) {
    if (paragraphs.isEmpty())
        paragraphs.append(RtfParagraph{});
    paragraphs.last().runs.append(RtfRun{QString(QChar(kRtfEmbeddedChar)), format, embedded});
}

bool isRtfText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i, 5) == QStringLiteral("{\\rtf");
}

// ---------------------------------------------------------------- writing

namespace {

// Unicode characters of the windows-1252 bytes 0x80 to 0x9F.
const QHash<char16_t, uchar>& cp1252Upper() {
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> t;
        QStringDecoder dec("windows-1252");
        for (int b = 0x80; b <= 0x9F; ++b) {
            const char byte = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&byte, 1));
            if (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                t.insert(s[0].unicode(), static_cast<uchar>(b));
        }
        return t;
    }();
    return table;
}

class Writer {
public:
    explicit Writer(const RtfDocument& doc) : doc_(doc) {}

    QString run() {
        collectTables();
        out_ = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            out_ += QStringLiteral("{\\f%1\\fnil").arg(i);
            delimiter_ = true;
            text(fonts_[i]);
            out_ += QStringLiteral(";}");
        }
        out_ += QStringLiteral("}\n");
        if (!colors_.isEmpty()) {
            out_ += QStringLiteral("{\\colortbl ;");
            for (int c : colors_) {
                out_ += QStringLiteral("\\red%1\\green%2\\blue%3;")
                            .arg((c >> 16) & 0xFF)
                            .arg((c >> 8) & 0xFF)
                            .arg(c & 0xFF);
            }
            out_ += QStringLiteral("}\n");
        }
        out_ += QStringLiteral("\\pard\\plain");
        delimiter_ = true;
        for (const RtfParagraph& p : doc_.paragraphs) {
            paragraphFormat(p);
            for (const RtfRun& r : p.runs) {
                formatChanges(r.format);
                if (r.embedded)
                    embedded(*r.embedded);
                else
                    text(r.text);
            }
            word(QStringLiteral("par"));
            out_ += QLatin1Char('\n');
            delimiter_ = false;
        }
        out_ += QStringLiteral("}");
        return out_;
    }

private:
    void collectTables() {
        for (const RtfParagraph& p : doc_.paragraphs) {
            for (const RtfRun& r : p.runs) {
                const QString f = cleanFontName(r.format.font);
                if (!f.isEmpty() && !fonts_.contains(f))
                    fonts_ << f;
                if (r.format.color >= 0 && !colors_.contains(r.format.color & 0xFFFFFF))
                    colors_ << (r.format.color & 0xFFFFFF);
            }
        }
        // Readers without a font of their own take the first one.
        if (fonts_.isEmpty())
            fonts_ << QStringLiteral("Arial");
    }

    void word(const QString& w) {
        out_ += QLatin1Char('\\') + w;
        delimiter_ = true;
    }

    void formatChanges(const RtfCharFormat& f) {
        // A run without a font of its own names a font that the table lacks,
        // so that it reads back without one.
        const QString name = cleanFontName(f.font);
        const int font = static_cast<int>(name.isEmpty() ? fonts_.size() : fonts_.indexOf(name));
        if (font != font_) {
            word(QStringLiteral("f%1").arg(font));
            font_ = font;
        }
        const int fs = std::clamp(static_cast<int>(std::lround(f.size * 2)), 1, kMaxHalfPoints);
        if (fs != fs_) {
            word(QStringLiteral("fs%1").arg(fs));
            fs_ = fs;
        }
        const int cf = f.color < 0 ? 0 : static_cast<int>(colors_.indexOf(f.color & 0xFFFFFF)) + 1;
        if (cf != cf_) {
            word(QStringLiteral("cf%1").arg(cf));
            cf_ = cf;
        }
        if (f.bold != bold_) {
            word(f.bold ? QStringLiteral("b") : QStringLiteral("b0"));
            bold_ = f.bold;
        }
        if (f.italic != italic_) {
            word(f.italic ? QStringLiteral("i") : QStringLiteral("i0"));
            italic_ = f.italic;
        }
        if (f.underline != underline_) {
            word(f.underline ? QStringLiteral("ul") : QStringLiteral("ulnone"));
            underline_ = f.underline;
        }
        const int offset = std::clamp(f.offset, -kMaxHalfPoints, kMaxHalfPoints);
        if (offset != offset_) {
            word(offset < 0 ? QStringLiteral("dn%1").arg(-offset)
                            : QStringLiteral("up%1").arg(offset));
            offset_ = offset;
        }
    }

    // Paragraph properties hold until the next \\pard, as the reader keeps them.
    void paragraphFormat(const RtfParagraph& p) {
        if (p.sameFormat(para_))
            return;
        word(QStringLiteral("pard"));
        if (p.leftIndent)
            word(QStringLiteral("li%1").arg(p.leftIndent));
        if (p.rightIndent)
            word(QStringLiteral("ri%1").arg(p.rightIndent));
        if (p.firstIndent)
            word(QStringLiteral("fi%1").arg(p.firstIndent));
        switch (p.alignment) {
            case RtfAlignment::Left:
                break;
            case RtfAlignment::Right:
                word(QStringLiteral("qr"));
                break;
            case RtfAlignment::Center:
                word(QStringLiteral("qc"));
                break;
            case RtfAlignment::Justify:
                word(QStringLiteral("qj"));
                break;
        }
        for (int tab : p.tabs)
            word(QStringLiteral("tx%1").arg(tab));
        if (p.bullet) {
            // \'95 is the bullet of windows-1252, so no symbol font is needed.
            out_ += QStringLiteral("{\\*\\pn\\pnlvlblt");
            if (p.bulletIndent)
                out_ += QStringLiteral("\\pnindent%1").arg(p.bulletIndent);
            out_ += QStringLiteral("{\\pntxtb\\'95}}");
            delimiter_ = false;
        }
        para_ = p;
        para_.runs.clear();
    }

    void embedded(const RtfEmbedded& e) {
        if (e.kind == RtfEmbedded::Kind::Object) {
            out_ += e.group;
        } else {
            out_ += QStringLiteral("{\\pict");
            if (!e.equation.isEmpty() && e.equation.size() <= kRtfMaxEquationLength) {
                out_ += QStringLiteral("{\\*\\velmoranequation");
                delimiter_ = true;
                text(e.equation);
                out_ += QLatin1Char('}');
            }
            out_ += QStringLiteral("\\%1blip\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5")
                        .arg(e.format == QLatin1String("jpeg") ? QStringLiteral("jpeg")
                                                               : QStringLiteral("png"))
                        .arg(e.width)
                        .arg(e.height)
                        .arg(e.goalWidth)
                        .arg(e.goalHeight);
            if (e.scaleX != 100)
                out_ += QStringLiteral("\\picscalex%1").arg(e.scaleX);
            if (e.scaleY != 100)
                out_ += QStringLiteral("\\picscaley%1").arg(e.scaleY);
            out_ += QLatin1Char('\n');
            const QByteArray hex = e.data.toHex();
            for (qsizetype at = 0; at < hex.size(); at += 128) {
                out_ += QString::fromLatin1(hex.mid(at, 128));
                out_ += QLatin1Char('\n');
            }
            out_ += QLatin1Char('}');
        }
        delimiter_ = false;
    }

    void literal(QChar c) {
        if (delimiter_)
            out_ += QLatin1Char(' ');
        delimiter_ = false;
        out_ += c;
    }

    void text(const QString& t) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            if (c == '\\' || c == '{' || c == '}') {
                out_ += QLatin1Char('\\') + t[i];
                delimiter_ = false;
            } else if (c == '\t') {
                word(QStringLiteral("tab"));
            } else if (c == '\n' || c == 0x2028) {
                word(QStringLiteral("line"));
            } else if (c < 0x20) {
                // other control characters have no place in the text
            } else if (c < 0x80) {
                literal(t[i]);
            } else if (c == 0xA0) {
                out_ += QStringLiteral("\\~");
                delimiter_ = false;
            } else if ((c > 0xA0 && c <= 0xFF) || cp1252Upper().contains(c)) {
                const int b = c <= 0xFF ? c : cp1252Upper().value(c);
                out_ += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
                delimiter_ = false;
            } else {
                // \uN takes a signed 16-bit number; "?" stands in for readers without Unicode.
                word(QStringLiteral("u%1").arg(static_cast<int>(static_cast<int16_t>(c))));
                out_ += QLatin1Char('?');
                delimiter_ = false;
            }
        }
    }

    const RtfDocument& doc_;
    QStringList fonts_;
    QList<int> colors_;
    QString out_;
    bool delimiter_ = false;
    // The state after \plain.
    int font_ = 0;
    int fs_ = 24;
    int cf_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int offset_ = 0;
    RtfParagraph para_;  // the paragraph formats in force
};

}  // namespace

QString writeRtf(const RtfDocument& document) {
    return Writer(document).run();
}

// ---------------------------------------------------------------- reading

namespace {

// The destination inside a picture's group that holds its equation.
constexpr QLatin1StringView kEquationDestination("\\*\\velmoranequation");

bool isEquationDestination(const QString& text, qsizetype at) {
    const qsizetype end = at + kEquationDestination.size();
    return QStringView(text).mid(at).startsWith(kEquationDestination) &&
           (end >= text.size() || text[end].unicode() >= 0x80 || !text[end].isLetter());
}

// Pn: the paragraph numbering group, read only for its bullet.
enum class Dest { Text, FontTable, ColorTable, Pn, Skip };

// The character a symbol's control word stands for; 0 for another word.
char16_t symbolOf(QStringView word) {
    static constexpr std::pair<const char*, char16_t> kSymbols[] = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}};
    for (const auto& [name, symbol] : kSymbols) {
        if (word == QLatin1String(name))
            return symbol;
    }
    return 0;
}

struct GroupState {
    int font = -1;
    int fs = 24;
    int cf = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int uc = 1;
    Dest dest = Dest::Text;
    int li = 0, ri = 0, fi = 0;
    RtfAlignment align = RtfAlignment::Left;
    QList<int> tabs;
    bool bullet = false;
    int pnIndent = 0;
    int offset = 0;
};

// Destinations whose content is no text of the document.
const QSet<QString>& skippedDestinations() {
    static const QSet<QString> set = {
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("fldinst"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("nonshppict"),
        QStringLiteral("shppict"),
        QStringLiteral("pntext"),
        QStringLiteral("pntxta"),
        QStringLiteral("pntxtb"),
        QStringLiteral("pn"),
        QStringLiteral("listtext"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("author"),
        QStringLiteral("operator"),
        QStringLiteral("title"),
        QStringLiteral("subject"),
        QStringLiteral("comment"),
        QStringLiteral("doccomm"),
        QStringLiteral("keywords"),
        QStringLiteral("company"),
        QStringLiteral("pgdsctbl"),
        QStringLiteral("mmathPr"),
        QStringLiteral("ftnsep"),
        QStringLiteral("ftnsepc"),
        QStringLiteral("aftnsep"),
        QStringLiteral("aftnsepc"),
    };
    return set;
}

class Reader {
public:
    explicit Reader(const QString& in) : in_(in) {}

    RtfDocument run() {
        std::vector<GroupState> stack;
        GroupState st;
        qsizetype i = 0;
        const qsizetype n = in_.size();
        while (i < n) {
            const QChar c = in_[i];
            const bool afterStar = starPending_;
            if (c == QLatin1Char('{')) {
                stack.push_back(st);
                starts_.push_back(i);
                ++i;
            } else if (c == QLatin1Char('}')) {
                endFontEntry(st);
                if (stack.empty())
                    break;
                const GroupState inner = st;
                st = stack.back();
                // The numbering group sets the bullet of the paragraph it stands in.
                if (inner.dest == Dest::Pn) {
                    st.bullet = inner.bullet;
                    st.pnIndent = inner.pnIndent;
                }
                stack.pop_back();
                starts_.pop_back();
                skip_ = 0;
                ++i;
                if (stack.empty())
                    break;  // the end of the document
            } else if (c == QLatin1Char('\\')) {
                i = control(i, st);
                if (embedWord_) {
                    i = embed(st);
                    st = stack.back();
                    stack.pop_back();
                    starts_.pop_back();
                    skip_ = 0;
                    if (stack.empty())
                        break;
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++i;
            } else {
                character(c, st);
                ++i;
            }
            if (afterStar)
                starPending_ = false;
        }
        if (!para_.runs.isEmpty()) {
            endParagraph(st);
            doc_.paragraphs.append(para_);
        }
        return doc_;
    }

private:
    qsizetype control(qsizetype i, GroupState& st) {
        const qsizetype n = in_.size();
        ++i;
        if (i >= n)
            return i;
        const QChar c = in_[i];
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++i;
            switch (c.unicode()) {
                case '\\':
                case '{':
                case '}':
                    character(c, st);
                    break;
                case '~':
                    character(QChar(0xA0), st);
                    break;
                case '_':
                    character(QChar(0x2011), st);
                    break;
                case '*':
                    // Skipped unless the word after it is one the reader knows.
                    if (st.dest != Dest::Skip) {
                        starPending_ = true;
                        starDest_ = st.dest;
                    }
                    st.dest = Dest::Skip;
                    break;
                case '\'': {
                    const int hi = i < n ? hexDigit(in_[i]) : -1;
                    const int lo = i + 1 < n ? hexDigit(in_[i + 1]) : -1;
                    if (hi >= 0 && lo >= 0) {
                        i += 2;
                        byte(static_cast<char>(hi * 16 + lo), st);
                    }
                    break;
                }
                case '\r':
                case '\n':
                    word(QStringLiteral("par"), false, 0, st);
                    break;
                default:
                    break;  // \- and the other control symbols carry no text
            }
            return i;
        }
        const qsizetype start = i;
        wordAt_ = start - 1;
        while (i < n && i - start < 32 && in_[i].unicode() < 0x80 && in_[i].isLetter())
            ++i;
        const QString name = in_.mid(start, i - start);
        while (i < n && in_[i].unicode() < 0x80 && in_[i].isLetter())
            ++i;  // an overlong word is cut; its tail is no text
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (i < n && in_[i] == QLatin1Char('-') && i + 1 < n && in_[i + 1].isDigit()) {
            negative = true;
            ++i;
        }
        int digits = 0;
        while (i < n && in_[i].unicode() < 0x80 && in_[i].isDigit()) {
            if (digits++ < 10)
                param = param * 10 + in_[i].digitValue();
            hasParam = true;
            ++i;
        }
        if (i < n && in_[i] == QLatin1Char(' '))
            ++i;
        param = std::clamp<long long>(negative ? -param : param, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max());
        word(name, hasParam, static_cast<int>(param), st);
        return i;
    }

    void word(const QString& w, bool hasParam, int p, GroupState& st) {
        const bool embedding = w == QLatin1String("pict") || w == QLatin1String("object");
        if (starPending_) {
            starPending_ = false;
            if (embedding || w == QLatin1String("shppict") || w == QLatin1String("pn"))
                st.dest = starDest_;
        }
        if (st.dest == Dest::Skip)
            return;
        if (embedding && st.dest == Dest::Text && opensGroup()) {
            embedWord_ = true;
            embedPicture_ = w == QLatin1String("pict");
            return;
        }
        if (w == QLatin1String("shppict"))
            return;
        if (w == QLatin1String("pn")) {
            st.dest = st.dest == Dest::Text ? Dest::Pn : Dest::Skip;
            if (st.dest == Dest::Pn) {
                // A numbering group of its own replaces what stood before.
                st.bullet = false;
                st.pnIndent = 0;
            }
            return;
        }
        if (w == QLatin1String("fonttbl")) {
            st.dest = Dest::FontTable;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            st.dest = Dest::ColorTable;
            return;
        }
        if (skippedDestinations().contains(w)) {
            st.dest = Dest::Skip;
            return;
        }
        // Characters by number belong to font names as well as to the text.
        if (w == QLatin1String("uc")) {
            st.uc = std::clamp(p, 0, 10);
            return;
        }
        if (w == QLatin1String("u")) {
            const char16_t u = static_cast<char16_t>(p < 0 ? p + 65536 : p);
            put(QChar(u), st);
            skip_ = st.uc;
            return;
        }
        if (st.dest == Dest::FontTable) {
            if (w == QLatin1String("f")) {
                endFontEntry(st);
                fontIndex_ = p;
            }
            return;
        }
        if (st.dest == Dest::Pn) {
            if (w == QLatin1String("pnlvlblt"))
                st.bullet = true;
            else if (w == QLatin1String("pnindent"))
                st.pnIndent = std::clamp(p, -kMaxTwips, kMaxTwips);
            return;
        }
        if (st.dest == Dest::ColorTable) {
            int* part = w == QLatin1String("red")     ? &red_
                        : w == QLatin1String("green") ? &green_
                        : w == QLatin1String("blue")  ? &blue_
                                                      : nullptr;
            if (part) {
                *part = std::clamp(p, 0, 255);
                colorSet_ = true;
            }
            return;
        }
        const bool on = !hasParam || p != 0;
        if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("page") ||
            w == QLatin1String("row")) {
            endParagraph(st);
            doc_.paragraphs.append(para_);
            para_ = {};
            openRun_ = -1;
        } else if (w == QLatin1String("pard")) {
            st.li = st.ri = st.fi = 0;
            st.align = RtfAlignment::Left;
            st.tabs.clear();
            st.bullet = false;
            st.pnIndent = 0;
        } else if (w == QLatin1String("ql")) {
            st.align = RtfAlignment::Left;
        } else if (w == QLatin1String("qr")) {
            st.align = RtfAlignment::Right;
        } else if (w == QLatin1String("qc")) {
            st.align = RtfAlignment::Center;
        } else if (w == QLatin1String("qj")) {
            st.align = RtfAlignment::Justify;
        } else if (w == QLatin1String("tx")) {
            // A text with more stops than a page could hold is damaged.
            if (st.tabs.size() < kMaxTabStops)
                st.tabs.append(std::clamp(p, -kMaxTwips, kMaxTwips));
        } else if (w == QLatin1String("up")) {
            st.offset = hasParam ? std::clamp(p, -kMaxHalfPoints, kMaxHalfPoints) : 6;
        } else if (w == QLatin1String("dn")) {
            st.offset = hasParam ? std::clamp(-p, -kMaxHalfPoints, kMaxHalfPoints) : -6;
        } else if (w == QLatin1String("li")) {
            // Indents no page holds would put the text out of sight.
            st.li = std::clamp(p, -kMaxTwips, kMaxTwips);
        } else if (w == QLatin1String("ri")) {
            st.ri = std::clamp(p, -kMaxTwips, kMaxTwips);
        } else if (w == QLatin1String("fi")) {
            st.fi = std::clamp(p, -kMaxTwips, kMaxTwips);
        } else if (w == QLatin1String("line")) {
            character(QLatin1Char('\n'), st);
        } else if (w == QLatin1String("tab") || w == QLatin1String("cell")) {
            character(QLatin1Char('\t'), st);
        } else if (w == QLatin1String("plain")) {
            st.font = deff_;
            st.fs = 24;
            st.cf = 0;
            st.bold = st.italic = st.underline = false;
            st.offset = 0;
        } else if (w == QLatin1String("b")) {
            st.bold = on;
        } else if (w == QLatin1String("i")) {
            st.italic = on;
        } else if (w == QLatin1String("ulnone")) {
            st.underline = false;
        } else if (w == QLatin1String("ul") || w == QLatin1String("uld") ||
                   w == QLatin1String("uldb") || w == QLatin1String("ulw") ||
                   w == QLatin1String("uldash") || w == QLatin1String("ulth")) {
            st.underline = on;
        } else if (w == QLatin1String("f")) {
            st.font = p;
        } else if (w == QLatin1String("fs")) {
            // A rich-text box holds sizes up to 1638 points.
            if (p > 0)
                st.fs = std::min(p, kMaxReadHalfPoints);
        } else if (w == QLatin1String("cf")) {
            st.cf = p;
        } else if (w == QLatin1String("deff")) {
            deff_ = p;
            st.font = p;
        } else if (w == QLatin1String("ansicpg")) {
            const QByteArray name = "windows-" + QByteArray::number(p);
            QStringDecoder d(name.constData());
            if (d.isValid())
                decoder_ = std::move(d);
        } else if (const char16_t symbol = symbolOf(w)) {
            character(QChar(symbol), st);
        }
    }

    // A paragraph takes the properties in force where it ends.
    void endParagraph(const GroupState& st) {
        para_.leftIndent = st.li;
        para_.rightIndent = st.ri;
        para_.firstIndent = st.fi;
        para_.alignment = st.align;
        para_.tabs = st.tabs;
        para_.bullet = st.bullet;
        para_.bulletIndent = st.bullet ? st.pnIndent : 0;
    }

    // Whether the word at wordAt_ opens its group: nothing but blanks and
    // "\\*" before it, and the group is not the document's.
    bool opensGroup() const {
        if (starts_.size() < 2)
            return false;
        QStringView before = QStringView(in_).mid(starts_.back() + 1, wordAt_ - starts_.back() - 1);
        before = before.trimmed();
        return before.isEmpty() || before == QLatin1String("\\*");
    }

    // The group that opens at the innermost start, kept whole as an object or
    // read as a picture; returns where reading goes on.
    qsizetype embed(const GroupState& st) {
        embedWord_ = false;
        const qsizetype n = in_.size();
        const qsizetype from = starts_.back();
        int depth = 0;
        qsizetype j = from;
        bool cutEscape = false;
        for (; j < n; ++j) {
            const QChar c = in_[j];
            if (c == QLatin1Char('\\')) {
                if (j + 1 >= n) {
                    cutEscape = true;
                    break;
                }
                ++j;
            } else if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}') && --depth == 0) {
                break;
            }
        }
        QString group;
        if (j < n && !cutEscape) {
            group = in_.mid(from, j - from + 1);
        } else {
            // A cut-off group is closed, so that it reads back the same.
            group = in_.mid(from, (cutEscape ? j : n) - from) + QString(depth, QLatin1Char('}'));
            j = n;
        }
        // The group goes back into 7-bit text.
        QString clean;
        clean.reserve(group.size());
        for (QChar c : group) {
            if (c.unicode() < 0x80)
                clean += c;
            else
                clean += QStringLiteral("\\u%1?").arg(
                    static_cast<int>(static_cast<int16_t>(c.unicode())));
        }
        RtfEmbedded e;
        if (!embedPicture_ || !readPicture(clean, e)) {
            e = RtfEmbedded{};
            e.kind = RtfEmbedded::Kind::Object;
            e.group = clean;
        }
        para_.runs.append(RtfRun{QString(QChar(kRtfEmbeddedChar)), formatOf(st), e});
        openRun_ = -1;
        return j + 1;
    }

    // A PNG or JPEG picture group; false for any other picture, binary data
    // or data beyond the bound, which stay opaque.
    static bool readPicture(const QString& group, RtfEmbedded& e) {
        e = RtfEmbedded{};
        e.kind = RtfEmbedded::Kind::Picture;
        const qsizetype n = group.size();
        int depth = 0;
        QByteArray hex;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = group[i];
            if (c == QLatin1Char('{') && depth == 1 && isEquationDestination(group, i + 1)) {
                const QString source =
                    destinationText(group, i + 1 + kEquationDestination.size(), i);
                if (source.size() <= kRtfMaxEquationLength)
                    e.equation = source;
            } else if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                --depth;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 < n && group[i + 1].unicode() < 0x80 && group[i + 1].isLetter()) {
                    qsizetype k = i + 1;
                    while (k < n && group[k].unicode() < 0x80 && group[k].isLetter())
                        ++k;
                    const QString name = group.mid(i + 1, k - i - 1);
                    qsizetype d = k;
                    if (d < n && group[d] == QLatin1Char('-'))
                        ++d;
                    long long value = 0;
                    int digits = 0;
                    while (d < n && group[d].unicode() < 0x80 && group[d].isDigit()) {
                        if (digits++ < 10)
                            value = value * 10 + group[d].digitValue();
                        ++d;
                    }
                    if (d > k && group[k] == QLatin1Char('-'))
                        value = -value;
                    const int v = static_cast<int>(std::clamp<long long>(
                        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                    i = d - 1;
                    if (depth != 1)
                        continue;
                    if (name == QLatin1String("pngblip"))
                        e.format = QStringLiteral("png");
                    else if (name == QLatin1String("jpegblip"))
                        e.format = QStringLiteral("jpeg");
                    else if (name == QLatin1String("bin"))
                        return false;
                    else if (name == QLatin1String("picw"))
                        e.width = v;
                    else if (name == QLatin1String("pich"))
                        e.height = v;
                    else if (name == QLatin1String("picwgoal"))
                        e.goalWidth = v;
                    else if (name == QLatin1String("pichgoal"))
                        e.goalHeight = v;
                    else if (name == QLatin1String("picscalex"))
                        e.scaleX = std::clamp(v, 1, kMaxPictureScale);
                    else if (name == QLatin1String("picscaley"))
                        e.scaleY = std::clamp(v, 1, kMaxPictureScale);
                } else {
                    ++i;  // a control symbol
                }
            } else if (depth == 1 && hexDigit(c) >= 0) {
                if (hex.size() / 2 >= kRtfMaxPictureBytes)
                    return false;
                hex += static_cast<char>(c.unicode());
            }
        }
        if (e.format.isEmpty())
            return false;
        if (hex.size() % 2)
            hex.chop(1);
        e.data = QByteArray::fromHex(hex);
        return true;
    }

    // The text of a destination of our own whose word ends at from, up to its
    // closing brace, where end is left: characters as the writer escapes
    // them, \line and \tab; any other word or group is passed over.
    static QString destinationText(const QString& group, qsizetype from, qsizetype& end) {
        static QStringDecoder cp1252("windows-1252");
        QString out;
        const qsizetype n = group.size();
        int depth = 0;
        int skip = 0;  // the fallback character after \u
        auto add = [&](QChar c) {
            if (skip > 0) {
                --skip;
                return;
            }
            if (depth == 0 && out.size() <= kRtfMaxEquationLength)
                out += c;
        };
        qsizetype i = from;
        if (i < n && group[i] == QLatin1Char(' '))
            ++i;  // the word's delimiter
        for (; i < n; ++i) {
            const QChar c = group[i];
            if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                if (depth-- == 0)
                    break;
            } else if (c == QLatin1Char('\\') && i + 1 < n) {
                const QChar d = group[i + 1];
                if (d == QLatin1Char('\'') && i + 3 < n && hexDigit(group[i + 2]) >= 0 &&
                    hexDigit(group[i + 3]) >= 0) {
                    const char b = char(hexDigit(group[i + 2]) * 16 + hexDigit(group[i + 3]));
                    const QString s = cp1252.decode(QByteArrayView(&b, 1));
                    add(s.isEmpty() ? QChar::ReplacementCharacter : s[0]);
                    i += 3;
                } else if (d.unicode() < 0x80 && d.isLetter()) {
                    qsizetype k = i + 1;
                    while (k < n && k - i <= 32 && group[k].unicode() < 0x80 && group[k].isLetter())
                        ++k;
                    const QStringView name = QStringView(group).mid(i + 1, k - i - 1);
                    bool negative = false;
                    if (k < n && group[k] == QLatin1Char('-')) {
                        negative = true;
                        ++k;
                    }
                    long long value = 0;
                    int digits = 0;
                    while (k < n && group[k].unicode() < 0x80 && group[k].isDigit()) {
                        if (digits++ < 6)
                            value = value * 10 + group[k].digitValue();
                        ++k;
                    }
                    if (k < n && group[k] == QLatin1Char(' '))
                        ++k;
                    i = k - 1;
                    if (name == QLatin1String("line") || name == QLatin1String("par")) {
                        add(QLatin1Char('\n'));
                    } else if (name == QLatin1String("tab")) {
                        add(QLatin1Char('\t'));
                    } else if (name == QLatin1String("u") && digits > 0) {
                        const int v = std::clamp(int(negative ? -value : value), -32768, 65535);
                        add(QChar(char16_t(v < 0 ? v + 65536 : v)));
                        skip = 1;
                    }
                } else {
                    if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}'))
                        add(d);
                    else if (d == QLatin1Char('~'))
                        add(QChar(0xA0));
                    ++i;
                }
            } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                add(c);
            }
        }
        end = i;
        return out;
    }

    void endFontEntry(const GroupState& st) {
        if (st.dest != Dest::FontTable || fontIndex_ < 0)
            return;
        const QString name = cleanFontName(fontName_);
        if (!name.isEmpty() && !fonts_.contains(fontIndex_)) {
            fonts_.insert(fontIndex_, name);
            tablesChanged_ = true;
        }
        fontName_.clear();
        fontIndex_ = -1;
    }

    static int hexDigit(QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    void byte(char b, GroupState& st) {
        const QString s = decoder_.decode(QByteArrayView(&b, 1));
        character(s.isEmpty() ? QChar::ReplacementCharacter : s[0], st);
    }

    void character(QChar c, GroupState& st) {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        put(c, st);
    }

    void put(QChar c, GroupState& st) {
        switch (st.dest) {
            case Dest::Skip:
            case Dest::Pn:
                return;
            case Dest::FontTable:
                if (c == QLatin1Char(';'))
                    endFontEntry(st);
                else
                    fontName_ += c;
                return;
            case Dest::ColorTable:
                if (c == QLatin1Char(';')) {
                    colors_.append(colorSet_ ? (red_ << 16) | (green_ << 8) | blue_ : -1);
                    tablesChanged_ = true;
                    red_ = green_ = blue_ = 0;
                    colorSet_ = false;
                }
                return;
            case Dest::Text:
                break;
        }
        // The text holds no control characters but tabs and line breaks, as the writer writes it.
        if (c == QChar(0x2028))
            c = QLatin1Char('\n');
        else if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            return;
        const RtfCharFormat& format = formatOf(st);
        // Most characters go on the run the one before went on.
        if (openRun_ >= 0 && openRun_ == para_.runs.size() - 1) {
            para_.runs.last().text += c;
            return;
        }
        if (!para_.runs.isEmpty() && para_.runs.last().format == format &&
            !para_.runs.last().embedded)
            para_.runs.last().text += c;
        else
            para_.runs.append(RtfRun{QString(c), format});
        openRun_ = para_.runs.size() - 1;
    }

    // The format is looked up again only when the state or the tables change.
    const RtfCharFormat& formatOf(const GroupState& st) {
        const FormatKey key{st.font, st.fs, st.cf, st.bold, st.italic, st.underline, st.offset};
        if (tablesChanged_ || !(key == formatKey_)) {
            openRun_ = -1;
            formatKey_ = key;
            tablesChanged_ = false;
            format_.font = fonts_.value(st.font);
            format_.size = st.fs / 2.0;
            format_.color = st.cf > 0 && st.cf < colors_.size() ? colors_[st.cf] : -1;
            format_.bold = st.bold;
            format_.italic = st.italic;
            format_.underline = st.underline;
            format_.offset = st.offset;
        }
        return format_;
    }

    struct FormatKey {
        int font, fs, cf;
        bool bold, italic, underline;
        int offset;
        bool operator==(const FormatKey&) const = default;
    };
    FormatKey formatKey_{};
    // The run of para_ that text in format_ goes on, or -1.
    qsizetype openRun_ = -1;
    RtfCharFormat format_;
    bool tablesChanged_ = true;

    const QString& in_;
    RtfDocument doc_;
    RtfParagraph para_;
    QMap<int, QString> fonts_;
    QList<int> colors_;
    QStringDecoder decoder_{"windows-1252"};
    int deff_ = 0;
    int fontIndex_ = -1;
    QString fontName_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    int skip_ = 0;
    // Where each open group began, and the embedding state.
    std::vector<qsizetype> starts_;
    qsizetype wordAt_ = 0;
    bool starPending_ = false;
    Dest starDest_ = Dest::Text;
    bool embedWord_ = false;
    bool embedPicture_ = false;
};

}  // namespace

bool readRtf(const QString& rtf, RtfDocument& document) {
    if (!isRtfText(rtf))
        return false;
    document = Reader(rtf).run();
    return true;
}

QString rtfToPlainText(const QString& text) {
    RtfDocument doc;
    if (!readRtf(text, doc))
        return text;
    return doc.plainText();
}
