// Builds the guide archive that the program ships from topics.txt: one RTF
// member per node of the topic tree, named by its topic and ".rtf". A topic
// the tree lacks, or a node without a topic, fails the build.
//
// topics.txt: "== <caption>" starts a topic; the lines up to the next one are
// its text, a blank line between paragraphs; lines starting with "#" are
// comments.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include "platform/Rtf.h"
#include "platform/ZipArchive.h"
#include "tools/guide/GuideTopicTree.h"

namespace {

// Turns a text of captioned topics into RTF members of one zip archive. readTopics collects the
// topics, main indexes them by caption and walks the topic tree, and topicRtf renders each node's
// topic. Captions are checked in both directions, tree to text and text to tree, and the archive
// is written only after every check has passed.
struct Topic {
    QString caption;
    // Each entry is one whole paragraph, its source lines already joined by spaces.
    QStringList paragraphs;
};

// Adds to topics in file order. On failure it returns false with error set, and topics may be
// partly filled.
bool readTopics(const QString& path, QList<Topic>& topics, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QString paragraph;
    // Does nothing for an empty paragraph, so several blank lines in a row count as one.
    auto endParagraph = [&] {
        if (!paragraph.isEmpty() && !topics.isEmpty())
            topics.back().paragraphs << paragraph;
        paragraph.clear();
    };
    int number = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Counted before any line is skipped, so messages give the true line number.
        ++number;
        const QString line = raw.trimmed();
        // A comment does not end a paragraph; the lines on either side of it are still joined.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("=="))) {
            // Has to run before the new topic is added, or the text would land under the wrong
            // caption.
            endParagraph();
            topics.push_back({line.mid(2).trimmed(), {}});
            continue;
        }
        if (line.isEmpty()) {
            endParagraph();
            continue;
        }
        if (topics.isEmpty()) {
            error = QStringLiteral("%1:%2: text before the first topic").arg(path).arg(number);
            return false;
        }
        paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
    }
    // Saves the last paragraph when no blank line follows it.
    endParagraph();
    return true;
}

QByteArray topicRtf(const Topic& t) {
    RtfCharFormat title;
    title.font = QStringLiteral("Arial");
    title.size = 14;
    title.bold = true;
    RtfCharFormat body;
    body.font = QStringLiteral("Arial");
    body.size = 10;
    RtfDocument doc;
    doc.appendText(t.caption, title);
    // The line break goes before each paragraph, so the text does not end with an empty one.
    for (const QString& p : t.paragraphs)
        doc.appendText(QStringLiteral("\n") + p, body);
    return writeRtf(doc).toLatin1();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The count includes the program's own name.
    if (args.size() != 3) {
        err << "usage: make_guide_archive <topics.txt> <agfiles.zip>\n";
        return 2;
    }
    QList<Topic> topics;
    QString error;
    if (!readTopics(args[1], topics, error)) {
        err << error << "\n";
        return 1;
    }
    // Holds pointers into topics, so that list must not change from here on.
    QMap<QString, const Topic*> byCaption;
    for (const Topic& t : topics) {
        if (byCaption.contains(t.caption)) {
            err << args[1] << ": the topic \"" << t.caption << "\" is given twice\n";
            return 1;
        }
        if (t.paragraphs.isEmpty()) {
            err << args[1] << ": the topic \"" << t.caption << "\" has no text\n";
            return 1;
        }
        byCaption.insert(t.caption, &t);
    }
    QList<ZipMember> members;
    QSet<QString> used;
    for (const GuideTopicNode& n : guideTopicNodes()) {
        // Gives null for a caption that is not in the map.
        const Topic* t = byCaption.value(n.caption);
        if (!t) {
            err << args[1] << ": no topic for \"" << n.caption << "\"\n";
            return 1;
        }
        used.insert(n.caption);
        members.push_back({guideTopicName(n.caption) + QStringLiteral(".rtf"), topicRtf(*t)});
    }
    for (const Topic& t : topics) {
        if (!used.contains(t.caption)) {
            err << args[1] << ": \"" << t.caption << "\" is no node of the topic tree\n";
            return 1;
        }
    }
    // Creates the archive's folder with any missing parents.
    QDir().mkpath(QFileInfo(args[2]).path());
    if (!writeZipArchive(args[2], members, QString(), &error)) {
        err << args[2] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
