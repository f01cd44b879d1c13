#pragma once
// The controls the data entry worksheet's panels are built of, and the watch
// over their entry boxes: the text at focus, Enter and Escape.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// A raised, bold panel header.
QLabel* dataEntryHeader(QWidget* parent, const QString& name, const QString& caption);
// A caption on the worksheet's olive panel colour.
QLabel* dataEntryCaption(QWidget* parent, const QString& name, const QString& text);
// A sunken panel showing a value.
QLabel* dataEntryValuePanel(QWidget* parent, const QString& name);
// A sunken white panel showing a statistic, to the right, at least
// minimumWidth wide.
QLabel* statisticPanel(QWidget* parent, const QString& name, int minimumWidth);
// A right-aligned entry box.
QLineEdit* dataEntryBox(QWidget* parent, const QString& name, bool readOnly = false);
// A raised frame of one group of controls.
void styleDataEntryGroup(QFrame* frame, const QString& name);

// Watches entry boxes: the focus selects the text and remembers it, Enter
// leaves the box as the focus would and remembers what it took, Escape puts
// the remembered text back.
class EntryWatch final : public QObject {
public:
    struct Handlers {
        std::function<bool()> quiet;  // true while the window goes
        std::function<void(QLineEdit*)> left;
        // Any other key: true when it is taken.
        std::function<bool(QLineEdit*, QKeyEvent*)> key;
        std::function<void(QLineEdit*)> edited;
        // On the focus, and again after Enter has taken the entry.
        std::function<void(QLineEdit*)> focused;
        // After Escape has put the box's focus text back.
        std::function<void(QLineEdit*)> escaped;
    };
    EntryWatch(QObject* parent, Handlers handlers);
    void watch(QLineEdit* box);
    // The box's text when it took the focus or was last left with Enter.
    const QString& focusText() const { return focusText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave(QLineEdit* box);

    Handlers h_;
    QString focusText_;
    // The box whose leave runs: a message it shows takes the focus and
    // gives it back, which is neither a leave nor an entry.
    QPointer<QLineEdit> leaving_;
};
