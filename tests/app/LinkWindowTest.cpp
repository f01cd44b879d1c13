/*
 * Pokes texts into the running link window over its local socket, as the sibling program would,
 * and checks the messages that come back and the state they leave behind. Partner is the client
 * end; its untilAnswer runs the event loop, which gives the window its turn to read and reply. The
 * fixture loads the window with a handoff writer that counts its calls and returns a preset
 * result, so that a test can choose between success and failure. One test removes that writer to
 * see the real data file, and the last one checks the message coding without a window.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>

#include "app/LinkTransport.h"
#include "app/LinkWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

// The sibling program's end of the link.
class Partner {
public:
    bool connect() {
        socket.connectToServer(LinkWindow::socketPath());
        return socket.waitForConnected(30000);  // at once; the limit bounds a lost server
    }
    void send(const QByteArray& bytes) {
        socket.write(bytes);
        // Pushes the bytes out now instead of leaving them for the next turn of the event loop.
        socket.flush();
    }
    // The messages up to and including the answer to a poke.
    QList<LinkMessage> untilAnswer() {
        QList<LinkMessage> got;
        // Ends at the answer; the long limit only keeps a lost answer from hanging.
        QElapsedTimer t;
        t.start();
        // A POKE is gathered and the wait goes on; an ACK or NAK as the last message ends it. If
        // time runs out, the messages so far are returned and the caller's size check fails.
        while (t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            buffer += socket.readAll();
            // Takes the complete lines out of buffer and leaves an unfinished one for the next
            // read.
            takeLinkMessages(buffer, got);
            if (!got.isEmpty() && got.last().kind != "POKE")
                break;
        }
        return got;
    }
    QLocalSocket socket;
    // A member rather than a local of untilAnswer, so that bytes read beyond one answer are still
    // there for the next call.
    QByteArray buffer;
};

class LinkWindowTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder);
        // The window accepts a folder only if it exists, so the partner's must be made before any
        // request names it.
        QDir().mkpath(scratch("brevant"));
        setSiblingHandoffWriter([this] {
            ++handoffs;
            return written;
        });
        ASSERT_TRUE(LinkWindow::load(groups_).isListening());
    }
    void TearDown() override {
        // The writer captures this fixture and must not outlive it.
        setSiblingHandoffWriter({});
        LinkWindow::unload();
        ShellTest::TearDown();
    }
    int handoffs = 0;
    bool written = true;
};

TEST_F(LinkWindowTest, APartnersRequestIsAcknowledgedWithOurHomeFolder) {
    Partner p;
    ASSERT_TRUE(p.connect());
    p.send(encodeLinkMessage({"POKE", {"txt_ReceiveRequest", scratch("brevant")}}));
    const QList<LinkMessage> got = p.untilAnswer();
    // The poke that tells our folder comes before the ACK, so the partner already knows where to
    // look when its own poke is answered.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], (LinkMessage{"POKE", {"txt_RequestAcknowledged", settings.HomeFolder}}));
    EXPECT_EQ(got[1].kind, "ACK");
    EXPECT_EQ(session.LinkPartnerDirectory, scratch("brevant"));
    EXPECT_EQ(handoffs, 1);
    EXPECT_EQ(LinkWindow::instance().txt_Response, settings.HomeFolder);
    EXPECT_TRUE(LinkWindow::instance().txt_ReceiveRequest.isEmpty());

    // The partner's empty poke before its next request changes nothing.
    p.send(encodeLinkMessage({"POKE", {"txt_ReceiveRequest", ""}}));
    // A single message: the empty text is answered, but no folder is poked back and no handoff
    // written.
    ASSERT_EQ(p.untilAnswer().size(), 1);
    EXPECT_EQ(handoffs, 1);
}

TEST_F(LinkWindowTest, TheAnswerWritesTheLinkDataFileWhereThePartnerIsTold) {
    // Without the test's writer the program's own one runs.
    setSiblingHandoffWriter({});
    Partner p;
    ASSERT_TRUE(p.connect());
    p.send(encodeLinkMessage({"POKE", {"txt_ReceiveRequest", scratch("brevant")}}));
    const QList<LinkMessage> got = p.untilAnswer();
    ASSERT_EQ(got.size(), 2);
    // The partner is told our home folder and finds the file there.
    ASSERT_EQ(got[0].fields.value(1), settings.HomeFolder);
    QFile f(got[0].fields[1] + "/VLMTEMP");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // readLine keeps the line end and the file is opened without text conversion, so this compares
    // the whole first line, its CR LF included.
    EXPECT_TRUE(f.readLine().startsWith("#TRUE#,1.39\r\n"));
}

TEST_F(LinkWindowTest, AnAnswerWhoseFileCouldNotBeWrittenIsRefused) {
    written = false;
    Partner p;
    ASSERT_TRUE(p.connect());
    p.send(encodeLinkMessage({"POKE", {"txt_ReceiveRequest", scratch("brevant")}}));
    const QList<LinkMessage> got = p.untilAnswer();
    // The NAK stands alone: the writer has to succeed before our folder is poked back, or the
    // partner would be sent to a file that is not there.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].kind, "NAK");
    EXPECT_TRUE(LinkWindow::instance().txt_ReceiveRequest.isEmpty());
}

TEST_F(LinkWindowTest, OnlyAnExistingFolderIsTaken) {
    // A recognisable value, so that a refused request that cleared or replaced the folder would
    // show.
    session.LinkPartnerDirectory = "before";
    Partner p;
    ASSERT_TRUE(p.connect());
    for (const QString& text :
         {scratch("none"), QString("relative/brevant"), scratch("brevant") + "/../../etc/x"}) {
        p.send(encodeLinkMessage({"POKE", {"txt_ReceiveRequest", text}}));
        const QList<LinkMessage> got = p.untilAnswer();
        ASSERT_EQ(got.size(), 1) << text.toStdString();
        EXPECT_EQ(got[0].kind, "NAK");
    }
    // The folder exists this time, so the item's name is the reason for the refusal.
    for (const char* item : {"txt_Response", "txt_SendRequest", "anything"}) {
        p.send(encodeLinkMessage({"POKE", {item, scratch("brevant")}}));
        EXPECT_EQ(p.untilAnswer().value(0).kind, "NAK") << item;
    }
    EXPECT_EQ(session.LinkPartnerDirectory, "before");
    EXPECT_EQ(handoffs, 0);
}

TEST_F(LinkWindowTest, TheSocketIsTheCurrentUsersOnly) {
    struct stat st {};
    ASSERT_EQ(stat(LinkWindow::socketPath().toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // 077 picks the permission bits of group and others: mode 0700 gives 0, mode 0755 would give
    // 055.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, getuid());
}

TEST_F(LinkWindowTest, AStaleSocketIsReplacedAndAnOverlongLineDropped) {
    LinkWindow::unload();
    // What a program that ended without closing leaves: a socket file no one serves.
    const QByteArray path = LinkWindow::socketPath().toLocal8Bit();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // Closing the descriptor does not remove the socket's file, which would make a plain bind to
    // the same path fail.
    close(fd);
    ASSERT_TRUE(QFile::exists(LinkWindow::socketPath()));
    ASSERT_TRUE(LinkWindow::load(groups_).isListening());

    Partner p;
    ASSERT_TRUE(p.connect());
    // No line break is sent, so the NAK must come from the length alone, not from a finished line.
    p.send(QByteArray(kMaxLinkLine + 10, 'x'));
    const QList<LinkMessage> got = p.untilAnswer();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].kind, "NAK");
}

TEST(LinkMessageTest, FieldsWithTabsAndBreaksSurvive) {
    const LinkMessage m{"POKE", {"txt_ReceiveRequest", "a\tb\\c\nd\re"}};
    QByteArray bytes = encodeLinkMessage(m) + encodeLinkMessage({"ACK", {}}) + "PARTIAL";
    // One line end for each of the two messages; an unescaped break inside the field would make it
    // three and split the first message.
    EXPECT_EQ(bytes.count('\n'), 2);
    QList<LinkMessage> got;
    EXPECT_TRUE(takeLinkMessages(bytes, got));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], m);
    EXPECT_EQ(bytes, "PARTIAL");
}

}  // namespace
