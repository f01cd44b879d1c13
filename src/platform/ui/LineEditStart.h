#pragma once
// A box without the focus shows the start of its text. Setting a text puts
// the cursor at its end, and a text wider than its box then shows only its
// last characters: a number of 23 digits in a box of 12 read ",346,000.00",
// its leading digits gone.
#include <QObject>
#include <QPointer>

class QLineEdit;

class LineEditStart final : public QObject {
public:
    // Watches every text box of the application from now on.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // The box between its focus-in and its focus-out: typed in.
    QPointer<QLineEdit> entered_;
};
