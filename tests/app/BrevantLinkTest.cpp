// The request side of the link: this program asks a fake Brevant, which
// serves its end on the local socket as the real one would, for its analysis.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>

#include "app/BrevantLink.h"
#include "app/LinkTransport.h"
#include "app/LinkWindow.h"
#include "document/AnalysisDocument.h"
#include "support/Fixtures.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

QByteArray handoffFixture() {
    QFile f(fixturePath("/brevant_current.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Brevant: a request into its txt_ReceiveRequest makes it write "BRTemp" into
// its folder and poke that folder back before it acknowledges.
class FakeBrevant {
public:
    explicit FakeBrevant(QString folder) : folder_(std::move(folder)) {
        server_.listen(linkSocketPath("BREVANT"));
    }
    QStringList requests;
    int answerFrom = 1;  // the first request that gets an answer
    QString answer;      // the folder poked back; its own by default

private:
    QString onPoke(const QString& item, const QString& text) {
        if (item != "txt_ReceiveRequest")
            return "Unknown item";
        requests << text;
        if (text.isEmpty() || requests.count(text) < answerFrom)
            return {};
        QFile f(folder_ + "/BRTemp");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(handoffFixture());
        f.close();
        server_.poke("txt_RequestAcknowledged", answer.isNull() ? folder_ : answer);
        return {};
    }
    QString folder_;
    LinkServer server_{[this](const QString& i, const QString& t) { return onPoke(i, t); }};
};

class BrevantLinkTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        QDir().mkpath(scratch("brevant"));
        session.SystemDiagramTempPath = "(Untitled)";
        ResetAnalysis(analysis, session, settings);
        NewAnalysis(analysis, session, settings);
        ASSERT_TRUE(LinkWindow::load(groups_).isListening());
        setLinkTimeoutForTests(400);
    }
    void TearDown() override {
        setLinkTimeoutForTests(0);
        LinkWindow::unload();
        ShellTest::TearDown();
    }
    QStringList titles() {
        QStringList t;
        for (const RecordedPrompt& p : ui_->prompts)
            t << p.title;
        return t;
    }
};

TEST_F(BrevantLinkTest, ARequestImportsWhatThePartnerHandsOver) {
    FakeBrevant brevant(scratch("brevant"));
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    RequestSiblingLink(groups_);
    // The empty text first, so that the partner sees a change every time.
    EXPECT_EQ(brevant.requests, QStringList({"", settings.HomeFolder}));
    EXPECT_EQ(session.LinkPartnerDirectory, scratch("brevant"));
    EXPECT_EQ(titles(),
              QStringList({"Brevant Data Link", "New Analysis", "Convert from Old Format"}));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ModelNumber, "8508A");
    EXPECT_FALSE(QFile::exists(scratch("brevant/BRTemp")));
    EXPECT_TRUE(LinkWindow::instance().txt_RequestAcknowledged.isEmpty());
}

TEST_F(BrevantLinkTest, APartnerThatAnswersOnlyTheRetryIsImportedFrom) {
    FakeBrevant brevant(scratch("brevant"));
    brevant.answerFrom = 2;
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    RequestSiblingLink(groups_);
    EXPECT_EQ(brevant.requests, QStringList({"", settings.HomeFolder, settings.HomeFolder}));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ModelNumber, "8508A");
    // The retry leaves the folder in the acknowledgement text.
    EXPECT_EQ(LinkWindow::instance().txt_RequestAcknowledged, scratch("brevant"));
}

TEST_F(BrevantLinkTest, AFolderThatIsNotAnExistingFolderIsNeverTaken) {
    FakeBrevant brevant(scratch("brevant"));
    brevant.answer = scratch("brevant/../nowhere");
    RequestSiblingLink(groups_);
    EXPECT_TRUE(session.LinkPartnerDirectory.isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ModelNumber, "");
}

TEST_F(BrevantLinkTest, WithoutAPartnerTheLinkFailsAtOnce) {
    session.LinkPartnerDirectory = scratch("brevant");
    QElapsedTimer t;
    t.start();
    RequestSiblingLink(groups_);
    // A hang guard only: with no one listening the connection fails at once.
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_TRUE(session.LinkPartnerDirectory.isEmpty());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Link Failed");
    EXPECT_EQ(ui_->prompts[0].text,
              "For the link to be successful, both Brevant and\r\n"
              "Velmoran need to be running on the same computer.");
}

TEST_F(BrevantLinkTest, APartnerThatNeverAnswersTimesOut) {
    // A program that takes the connection and says nothing.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(linkSocketPath("BREVANT")));
    QElapsedTimer t;
    t.start();
    RequestSiblingLink(groups_);
    // A hang guard only: the wait ends on the link's timer (400 ms here);
    // the message below says that it was the timer that ended it.
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_TRUE(session.LinkPartnerDirectory.isEmpty());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Link Failed");
    EXPECT_EQ(ui_->prompts[0].text, "The system timed out while wating for a response.");
}

TEST_F(BrevantLinkTest, TheImportCommandOffersAFileWhenTheLinkFailed) {
    ui_->fileAnswers = {std::nullopt};
    mnu_BRLink_Click(groups_, 2);
    EXPECT_EQ(titles(), QStringList({"Link Failed", "Open Brevant Analysis"}));
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Brevant Analysis");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Brevant Files (*.brv)|*.brv| (*.dat)|*.dat");
    EXPECT_FALSE(ui_->hourglass());
}

}  // namespace
