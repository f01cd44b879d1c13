#pragma once
// The focus back where it was when a dialog closes. A modal dialog takes the
// activation and the focus; once it has gone the window behind it was left
// active without a focus widget (or not active at all), and none of its
// shortcuts worked until a click or Tab gave a widget the focus.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class DialogFocusReturn final : public QObject {
public:
    // Watches every dialog of the application from now on.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    struct Opened {
        QPointer<QWidget> dialog;
        QPointer<QWidget> window;  // active when the dialog opened
        QPointer<QWidget> focus;   // the widget that had the focus then
    };
    // The window active again and its focus widget back, unless another
    // window has taken the front; leaving is the dialog that is going.
    void restore(const Opened& o, QWidget* leaving);
    std::vector<Opened> opened_;
};
