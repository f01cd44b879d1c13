/*
 * Gives the description tests a screen they can open, drop and reopen, with a scratch home folder
 * and recorded prompts in place of real dialogs. A test fills the analysis and settings first,
 * calls open(), works the returned screen and then reads the session, the files or the prompts.
 * Process-wide handlers set by a test are taken out again in TearDown, after the screen is gone.
 * The free functions build one-paragraph RTF and set selections by character position.
 */
#pragma once
// The analysis description screen on its own, with scripted services and a
// home folder of the test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/AnalysisDescription.h"
#include "tools/RichTextEditor.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"

class DescriptionTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        ResetAnalysis(analysis, session, settings);
        // Set after the reset, so a test starts from these values whatever the reset leaves.
        session.AnalysisFileName = QStringLiteral("(Untitled)");
        session.AnalysisChanged = false;
        setEndProcessHandler([this] { ++ended_; });
    }
    void TearDown() override {
        // The screen goes first, while the handlers and the state it refers to still exist.
        screen_.reset();
        setEndProcessHandler({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        setSaveFailureHook({});
        // No event loop runs between tests, so objects given to deleteLater are destroyed here,
        // before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    form_Description& open() {
        // The new screen is built before the assignment destroys an old one. Call screen_.reset()
        // first where the two must not overlap.
        screen_ = std::make_unique<form_Description>(*mainScreenByNumber(2), groups_,
                                                     servicesOver(groups_));
        screen_->resize(1280, 760);
        return *screen_;
    }
    // Unloads the screen as a switch to another screen does: commit, then gone.
    void leave() {
        screen_->pressCommitButton();
        screen_.reset();
    }
    // Text typed at the end, as the keyboard puts it in.
    void type(const QString& text) {
        QTextCursor c = screen_->txt_Notes->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(text);
        // textCursor() returns a copy, so the visible caret moves only when the copy is set back.
        screen_->txt_Notes->setTextCursor(c);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = scratch(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        // A missing file and an empty one both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList titles() {
        QStringList out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out << p.title;
        return out;
    }
    QStringList texts() {
        QStringList out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out << p.text;
        return out;
    }
    std::unique_ptr<form_Description> screen_;
    int ended_ = 0;
};

// One paragraph of Arial text.
inline QString arialRtf(const QString& text, double size = 10, bool bold = false) {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    d.appendText(text, f);
    return writeRtf(d);
}

inline void selectChars(RichTextBox* box, int from, int to) {
    // Positions lie between characters: 7 to 12 in "Before after" is "after", and equal positions
    // give a bare caret.
    QTextCursor c(box->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}
