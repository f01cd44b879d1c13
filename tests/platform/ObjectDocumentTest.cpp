#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/ObjectDocument.h"
#include "platform/TextFile.h"

namespace {

// An object file laid out by hand: magic, version, then the three fields.
QByteArray handMade(quint32 version, const QByteArray& type, const QByteArray& name,
                    const QByteArray& bytes, quint64 declaredLength) {
    QByteArray out("VLMOBJ\r\n");
    const auto n32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    n32(version);
    n32(quint32(type.size()));
    out += type;
    n32(quint32(name.size()));
    out += name;
    char b[8];
    qToLittleEndian(declaredLength, b);
    out.append(b, 8);
    out += bytes;
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const ObjectDocument kPicture{QByteArray("\x89PNG\r\n\x1a\n\0\0body", 14), "image/png",
                              QString::fromUtf8("Schaltbild \xc3\xa4.png")};

}  // namespace

TEST(ObjectFile, IsLaidOutAsItsFormatSaysAndReadsBack) {
    const QByteArray expected =
        handMade(1, "image/png", QString::fromUtf8("Schaltbild \xc3\xa4.png").toUtf8(),
                 kPicture.bytes, quint64(kPicture.bytes.size()));
    EXPECT_EQ(objectFileBytes(kPicture), expected);

    ObjectDocument read;
    QString message;
    ASSERT_TRUE(parseObjectFile(expected, "a.sqn", read, message)) << message.toStdString();
    EXPECT_EQ(read, kPicture);

    // An empty holder is a valid object file too.
    ASSERT_TRUE(parseObjectFile(objectFileBytes({}), "e.sqn", read, message));
    EXPECT_TRUE(read.isEmpty());
}

TEST(ObjectFile, ADamagedOrForeignFileIsRefusedByNameAndLeavesTheDocument) {
    const QByteArray good = objectFileBytes(kPicture);
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty file", QByteArray(), "is not an object file"},
        {"another magic", otherMagic, "is not an object file"},
        {"a newer version", handMade(2, "image/png", "a.png", "x", 1), "newer version"},
        {"version 0", handMade(0, "image/png", "a.png", "x", 1), "damaged"},
        {"cut short", good.left(good.size() - 3), "damaged"},
        {"cut inside a length", good.left(14), "damaged"},
        {"bytes after the document", good + "zz", "damaged"},
        // A 1 GB length in a file of a kilobyte: refused, never allocated.
        {"a length past its end",
         handMade(1, "image/png", "a.png", QByteArray(1000, 'x'), quint64(1) << 30), "damaged"},
        {"a media type length past its end", QByteArray("VLMOBJ\r\n\x01\0\0\0\xff\xff\xff\x7f", 16),
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectDocument doc = kPicture;
        QString message;
        EXPECT_FALSE(parseObjectFile(c.bytes, "/data/Loop.sqn", doc, message));
        EXPECT_TRUE(message.contains("/data/Loop.sqn")) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.says))) << message.toStdString();
        EXPECT_EQ(doc, kPicture);
    }
}

TEST(ObjectFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Loop.dgm");
    QString message;
    ASSERT_TRUE(writeObjectFile(path, kPicture, message));
    const QByteArray before = fileBytes(path);

    setSaveFailureHook([](const QString&) { return true; });
    ObjectDocument other{"other", "text/plain", "b.txt"};
    EXPECT_FALSE(writeObjectFile(path, other, message));
    setSaveFailureHook({});
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_EQ(fileBytes(path), before);

    ObjectDocument read;
    ASSERT_TRUE(readObjectFile(path, read, message));
    EXPECT_EQ(read, kPicture);
    EXPECT_FALSE(readObjectFile(dir.filePath("missing.dgm"), read, message));
    EXPECT_TRUE(message.contains("missing.dgm"));
}

TEST(ObjectDocument, ProgramsAndLaunchersAreToldFromDocuments) {
    struct Case {
        const char* what;
        ObjectDocument doc;
        bool program;
    } cases[] = {
        {"an ELF program",
         {QByteArray("\x7f"
                     "ELF\x02\x01\x01",
                     7),
          "application/octet-stream", "tool"},
         true},
        {"a script naming its interpreter",
         {"#!/bin/sh\nrm -rf ~\n", "text/plain", "notes.txt"},
         true},
        {"a desktop launcher",
         {"[Desktop Entry]\nType=Application\nExec=xterm\n", "text/plain", "diagram.desktop"},
         true},
        {"a Windows program",
         {QByteArray("MZ\x90\0", 4), "application/octet-stream", "setup.bin"},
         true},
        {"a shell script by its name", {"echo hi\n", "text/plain", "run.sh"}, true},
        {"a picture", kPicture, false},
        {"a PDF document", {"%PDF-1.4\n", "application/pdf", "loop.pdf"}, false},
        {"a text", {"E = m c^2\n", "text/plain", "equations.txt"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isProgramDocument(c.doc), c.program);
    }
}

TEST(ObjectDocument, CopiesGetANameThatStaysInTheirFolder) {
    struct Case {
        ObjectDocument doc;
        const char* name;
    } cases[] = {
        {{"x", "image/png", "../../etc/passwd.png"}, "passwd.png"},
        {{"x", "image/png", "C:\\Users\\a\\Loop.png"}, "Loop.png"},
        {{"x", "image/png", ".hidden.png"}, "hidden.png"},
        {{"x", "image/png", ""}, "Object.png"},
        {{"x", "application/pdf", "report"}, "report.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeDocumentFileName(c.doc), QString::fromLatin1(c.name));
}

TEST(ObjectDocument, AFileBecomesADocumentWithItsTypeAndName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sketch.svg");
    writeBytes(path, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5'/>");
    ObjectDocument doc;
    QString message;
    ASSERT_TRUE(documentFromFile(path, doc, message));
    EXPECT_EQ(doc.fileName, "sketch.svg");
    EXPECT_EQ(doc.mediaType, "image/svg+xml");
    EXPECT_EQ(doc.bytes, fileBytes(path));
    EXPECT_FALSE(documentFromFile(dir.filePath("none.png"), doc, message));
    EXPECT_TRUE(message.contains("none.png"));
}
