#pragma once
// The view inside the scratch pad's object container: shows the one object, a picture
// drawn at the zoom, a note in a rich text box, or an attached file as its
// icon, name and size; an empty container shows nothing.
#include <QImage>
#include <QWidget>

#include "tools/ScratchpadObject.h"

class RichTextBox;

class ScratchpadView final : public QWidget {
    Q_OBJECT
public:
    explicit ScratchpadView(QWidget* parent = nullptr);

    // Takes the object; false, keeping what it held, when a picture's bytes
    // cannot be decoded (why in problem).
    bool setObject(const ScratchObject& object, QString* problem = nullptr);
    void clear();
    const ScratchObject& object() const { return object_; }
    bool isEmpty() const { return object_.isEmpty(); }
    const QImage& picture() const { return picture_; }
    RichTextBox* note() const { return note_; }

    // The object's own size (a picture's pixels); the zoom multiplies it.
    QSize naturalSize() const;
    void setZoom(double factor);
    double zoom() const { return zoom_; }

signals:
    // The user changed the object (typed into the note).
    void objectChanged();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ScratchObject object_;
    QImage picture_;
    RichTextBox* note_ = nullptr;
    double zoom_ = 1.0;
    bool loading_ = false;
};
