#pragma once
// Acts on the real print dialog once it is shown: the test sets what to do
// before the command that opens it. Widget tests only.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <functional>
#include <memory>

class PrintDialogDriver {
public:
    void whenShown(std::function<void(QPrintDialog*)> action) {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(10);
        QObject::connect(timer_.get(), &QTimer::timeout, [this, action] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                timer_->stop();
                action(d);
            }
        });
        timer_->start();
    }
    // Chooses "Print to File (PDF)" with the given file and prints.
    void printToFile(const QString& path) {
        whenShown([path](QPrintDialog* d) {
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!printers || !file) {
                d->reject();
                return;
            }
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            file->setText(path);
            d->accept();
        });
    }
    void cancel() {
        whenShown([](QPrintDialog* d) { d->reject(); });
    }
    void stop() { timer_.reset(); }

private:
    std::unique_ptr<QTimer> timer_;
};
