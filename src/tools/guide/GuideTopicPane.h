#pragma once
// The topic pane of the guide screen and of the topic window (txt_Contents):
// read-only rich text that shows one topic of the guide archive. Nothing is
// copied out of it: Ctrl+C, the context menu and dragging leave the
// clipboard as it was.
#include "platform/ZipArchive.h"
#include "platform/ui/RichTextBox.h"

class GuideTopicPane : public RichTextBox {
    Q_OBJECT
public:
    // The archive is looked for under the home folder as it is at each load.
    explicit GuideTopicPane(const QString& homeFolder, QWidget* parent = nullptr);

    // Shows the topic of the tag (after the question-mark rule); a topic that
    // cannot be read shows that it is not available, never the text before.
    // An empty tag changes nothing. caretToStart puts the caret at the start.
    ZipFailure LoadGuideTopic(const QString& tag, bool caretToStart);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    const QString& homeFolder_;
};
