#pragma once
// Acts on a modal window of type W each time one comes up in front (its exec
// has started), as a user would. Widget tests only.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class W>
class ModalWindowDriver {
public:
    explicit ModalWindowDriver(std::function<void(W*)> action) : action_(std::move(action)) {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(5);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w || w->property("drivenByTest").toBool())
                return;
            w->setProperty("drivenByTest", true);
            ++seen;
            action_(w);
        });
        timer_->start();
    }
    int seen = 0;

private:
    std::function<void(W*)> action_;
    std::unique_ptr<QTimer> timer_;
};
