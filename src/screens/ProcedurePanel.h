#pragma once
// What the procedure panels share: the picture of a step's state, drawn for
// a light background (an empty circle not done, a half-filled one partly
// done, a tick done), and the watcher that makes a panel act as a button.
#include <QObject>
#include <QPixmap>
#include <functional>

class QWidget;

// -1 done, 1 partly done, anything else not done.
const QPixmap& ProcedureStepMark(int state);

// Runs a callback when the watched control is clicked with the left button,
// and others while the pointer enters and leaves it. The control shows the
// hand pointer unless handPointer is false.
class ClickWatcher final : public QObject {
public:
    ClickWatcher(QWidget* control, std::function<void()> click, std::function<void()> enter = {},
                 std::function<void()> leave = {}, bool handPointer = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> click_, enter_, leave_;
};
