#include <gtest/gtest.h>

#include <random>

#include "platform/ItemNotation.h"
#include "platform/TextFile.h"

TEST(ItemNotationTest, NumbersPrintInTheFileNotation) {
    struct Case {
        double value;
        const char* asDouble;
        const char* asSingle;
    } cases[] = {
        {1.39, "1.39", "1.39"},
        {2, "2", "2"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {0.5, "0.5", "0.5"},
        {-3.25, "-3.25", "-3.25"},
        {1.5e7, "15000000", "1.5E+07"},
        {9999999, "9999999", "9999999"},
        {1e15, "1E+15", "1E+15"},
        {999999999999999, "999999999999999", "1E+15"},
        {0.0001, "0.0001", "0.0001"},
        {0.00001, "1E-05", "1E-05"},
        {-2.5e-300, "-2.5E-300", "0"},
        {1.7976931348623157e308, "1.7976931348623157E+308", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDoubleItem(c.value), c.asDouble) << c.asDouble;
        if (c.asSingle) {
            EXPECT_EQ(formatSingleItem(static_cast<float>(c.value)), c.asSingle) << c.asDouble;
        }
    }
    EXPECT_THROW(formatDoubleItem(std::nan("")), ItemWriteError);
}

TEST(ItemNotationTest, NumbersReadBackToTheSameValue) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    ItemWriter w;
    std::vector<double> doubles;
    std::vector<float> singles;
    for (int i = 0; i < 2000; ++i) {
        doubles.push_back(mantissa(gen) * std::pow(10.0, exponent(gen)));
        singles.push_back(static_cast<float>(mantissa(gen) * std::pow(10.0, exponent(gen) / 10)));
        w.putDouble(doubles.back()).putSingle(singles.back()).endLine();
    }
    ItemReader r(w.text());
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(r.readDouble(), doubles[i]);
        EXPECT_EQ(r.readSingle(), singles[i]);
    }
    // Either form of a small magnitude is accepted.
    ItemReader forms(QStringLiteral(".5,-.25,+3,1.5e+07,2E3\r\n"));
    EXPECT_EQ(forms.readDouble(), 0.5);
    EXPECT_EQ(forms.readDouble(), -0.25);
    EXPECT_EQ(forms.readDouble(), 3.0);
    EXPECT_EQ(forms.readSingle(), 1.5e7f);
    EXPECT_EQ(forms.readDouble(), 2000.0);
}

TEST(ItemNotationTest, ItemsOfEveryTypeRoundTrip) {
    ItemWriter w;
    w.putString(QStringLiteral("a, \"b\"")).putInteger(-32768).putLong(2147483647).endLine();
    w.lineBoolean(true);
    w.lineDate(DateValue{QDate(2024, 2, 29), QTime(23, 59, 58)});
    w.lineDate(DateValue{QDate(2024, 2, 29), QTime(0, 0)});
    w.lineDate(DateValue{QDate(1899, 12, 30), QTime(6, 5, 4)});
    for (const Variant& v :
         {Variant{}, Variant{NullValue{}}, Variant{qint16{-5}}, Variant{qint32{70000}},
          Variant{2.5}, Variant{false}, Variant{QStringLiteral("x\r\ny")}})
        w.lineVariant(v);
    EXPECT_EQ(w.text(),
              "\"a, \"\"b\"\"\",-32768,2147483647\r\n#TRUE#\r\n#2024-02-29 23:59:58#\r\n"
              "#2024-02-29#\r\n#06:05:04#\r\n\r\n#NULL#\r\n-5\r\n70000\r\n2.5\r\n#FALSE#\r\n"
              "\"x\r\ny\"\r\n");
    ItemReader r(w.text());
    EXPECT_EQ(r.readString(), "a, \"b\"");
    EXPECT_EQ(r.readInteger(), -32768);
    EXPECT_EQ(r.readLong(), 2147483647);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_EQ(r.readDate(), (DateValue{QDate(2024, 2, 29), QTime(23, 59, 58)}));
    EXPECT_EQ(r.readDate(), (DateValue{QDate(2024, 2, 29), QTime(0, 0)}));
    EXPECT_EQ(r.readDate(), (DateValue{QDate(1899, 12, 30), QTime(6, 5, 4)}));
    EXPECT_EQ(r.readVariant(), Variant{});
    EXPECT_EQ(r.readVariant(), Variant{NullValue{}});
    EXPECT_EQ(r.readVariant(), Variant{qint16{-5}});
    EXPECT_EQ(r.readVariant(), Variant{qint32{70000}});
    EXPECT_EQ(r.readVariant(), Variant{2.5});
    EXPECT_EQ(r.readVariant(), Variant{false});
    EXPECT_EQ(r.readVariant(), Variant{QStringLiteral("x\r\ny")});
    EXPECT_TRUE(r.atEnd());
}

TEST(ItemNotationTest, BadItemsFailWithTheirLine) {
    struct Case {
        const char* text;
        int number;
    } cases[] = {{"", ItemReader::kPastEnd},           {"abc\r\n", ItemReader::kTypeMismatch},
                 {"32768\r\n", ItemReader::kOverflow}, {"1.5\r\n", ItemReader::kTypeMismatch},
                 {"\"open\r\n", ItemReader::kPastEnd}, {"nan\r\n", ItemReader::kTypeMismatch}};
    for (const Case& c : cases) {
        ItemReader r{QString::fromLatin1(c.text)};
        try {
            r.readInteger();
            ADD_FAILURE() << c.text;
        } catch (const ItemReadError& e) {
            EXPECT_EQ(e.number, c.number) << c.text;
            EXPECT_TRUE(e.description.contains(QStringLiteral("line 1"))) << c.text;
        }
    }
}

TEST(ItemNotationTest, Windows1252CodePage) {
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(static_cast<char>(i));
        return b;
    }();
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
    EXPECT_EQ(decodeWindows1252("\x80\x99\xe9"), QStringLiteral("€™é"));
    EXPECT_EQ(encodeWindows1252(QStringLiteral("Ω😀é")), QByteArray("??\xe9"));
    EXPECT_EQ(windows1252Repertoire(QStringLiteral("a😀b")), "a?b");
}

TEST(ItemNotationTest, TextItemsQuoteAndEncodeEveryCharacter) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {{QString(), "\"\""},
                 {QStringLiteral("\""), "\"\"\"\""},
                 {QStringLiteral("a\"\"b"), "\"a\"\"\"\"b\""},
                 {QStringLiteral("é€\"™"), "\"\xe9\x80\"\"\x99\""},
                 {QStringLiteral("Ω😀x"), "\"??x\""},
                 {QString(QChar(0xD800)) + u'"', "\"?\"\"\""},
                 {QStringLiteral("plain to the end\x7f"), "\"plain to the end\x7f\""},
                 {QStringLiteral("plain up to a quote\""), "\"plain up to a quote\"\"\""}};
    for (const auto& c : cases) {
        ItemWriter w;
        w.putString(c.text);
        EXPECT_EQ(w.bytes(), c.bytes) << c.text.toStdString();
        // The same text as a line of its own, and after an item on its line.
        ItemWriter line;
        line.lineString(c.text);
        line.putInteger(7).lineString(c.text);
        EXPECT_EQ(line.bytes(), c.bytes + "\r\n7," + c.bytes + "\r\n") << c.text.toStdString();
    }
}

// Texts are copied and widened in runs of several characters at a time: a
// character that needs more than its low byte is found at every place of a
// run and of the rest after the last run.
TEST(ItemNotationTest, EveryPlaceOfALongTextIsQuotedAndEncoded) {
    const struct {
        char16_t c;
        QByteArray bytes;
    } specials[] = {{u'"', "\"\""},
                    {u'\xe9', "\xe9"},
                    {u'\x20ac', "\x80"},
                    {u'\x0122', "?"},
                    {u'\x7f', "\x7f"}};
    for (const auto& special : specials) {
        for (int n = 1; n <= 34; ++n) {
            for (int at = 0; at < n; ++at) {
                QString text(n, u'a');
                text[at] = QChar(special.c);
                const QByteArray expected =
                    "\"" + QByteArray(at, 'a') + special.bytes + QByteArray(n - at - 1, 'a') + "\"";
                ItemWriter w;
                w.lineString(text);
                w.putString(text).endLine();
                const QByteArray bytes = w.bytes();
                ASSERT_EQ(bytes, expected + "\r\n" + expected + "\r\n") << n << " " << at;
                ItemReader r(bytes);
                const QString back = windows1252Repertoire(text);
                EXPECT_EQ(r.readString(), back) << n << " " << at;
                EXPECT_EQ(r.readString(), back) << n << " " << at;
            }
        }
    }
}

// The bytes a writer hands out, and a copy of the writer, are never written
// over by what either writes next.
TEST(ItemNotationTest, HandedOutBytesAndCopiesKeepTheirOwnLines) {
    ItemWriter w;
    w.reserve(1 << 12);
    w.lineString(QStringLiteral("first"));
    const QByteArray first = w.bytes();
    ItemWriter copy = w;
    w.lineInteger(1);
    copy.lineInteger(2);
    ItemWriter assigned;
    assigned = w;
    w.lineInteger(3);
    assigned.lineInteger(4);
    EXPECT_EQ(first, "\"first\"\r\n");
    EXPECT_EQ(w.bytes(), "\"first\"\r\n1\r\n3\r\n");
    EXPECT_EQ(copy.bytes(), "\"first\"\r\n2\r\n");
    EXPECT_EQ(assigned.bytes(), "\"first\"\r\n1\r\n4\r\n");
    EXPECT_EQ(first, "\"first\"\r\n");
}

// Short texts are handed out as parts of shared blocks: each must live on
// after the reader and the other texts, and change without touching them.
TEST(ItemNotationTest, TextsReadLiveAndChangeOnTheirOwn) {
    constexpr int n = 30000;
    ItemWriter w;
    for (int i = 0; i < n; ++i)
        w.lineString(QStringLiteral("text %1").arg(i));
    w.lineString(QString(300, u'L'));
    std::vector<QString> texts;
    {
        ItemReader r(QByteArray(w.bytes()));
        for (int i = 0; i <= n; ++i)
            texts.push_back(r.readString());
    }
    EXPECT_EQ(texts[n], QString(300, u'L'));
    texts.resize(n);
    for (int i = 0; i < n; i += 2)
        texts[i] = QString();
    for (int i = 1; i < n; i += 2) {
        const QString before = texts[i];
        texts[i] += u'!';
        EXPECT_EQ(before, QStringLiteral("text %1").arg(i));
    }
    for (int i = 1; i < n; i += 2) {
        ASSERT_EQ(texts[i], QStringLiteral("text %1!").arg(i));
        ASSERT_EQ(texts[i].utf16()[texts[i].size()], 0);
    }
}
