#pragma once
// The notes editor opened on a notes store, with scripted services.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextCursor>
#include <memory>

#include "model/NotesContexts.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditorWindow.h"

class NotesWindowTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // The main screen's notes holding rtf.
    std::unique_ptr<form_Notes> open(const QString& rtf = QString()) {
        analysis.notes.MainScreenNotes = rtf;
        return std::make_unique<form_Notes>(form_Notes::partsOf(groups_, NotesKey::MainScreen),
                                            servicesOver(groups_), nullptr);
    }
    std::vector<RecordedPrompt>& prompts() { return ui_->prompts; }
    // The titles of the message boxes shown (not of the file dialogs).
    QStringList titles() {
        QStringList out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out << p.title;
        return out;
    }
};

// One paragraph of text in Arial of a size.
inline QString arialText(const QString& text, double size = 10, bool bold = false) {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    d.appendText(text, f);
    return writeRtf(d);
}

inline void selectRange(RichTextBox* box, int from, int to) {
    QTextCursor c(box->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

inline void selectAllText(RichTextBox* box) {
    selectRange(box, 0, int(box->document()->characterCount() - 1));
}
