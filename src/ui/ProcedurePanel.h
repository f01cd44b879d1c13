#pragma once
// The watcher that makes a panel or label act as a button: the main screen's
// procedure panel and the digital sampling worksheet's row labels.
#include <QObject>
#include <functional>

class QWidget;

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
