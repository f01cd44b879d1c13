#pragma once
// The check of what is typed into the template's numeric boxes, shared by its
// frames: a text that is no number is told once and the box shows its last
// accepted text again. A box that stores while it is typed into gives the
// template back as its entry found it.
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "model/Records.h"

class QLineEdit;
class Analysis;
class Session;

class TemplateEntryCheck {
public:
    TemplateEntryCheck(Analysis& analysis, Session& session, bool& screenUpdating);
    // Boxes that store every key that leaves a number.
    void storesWhileTyped(QLineEdit* box) { storedWhileTyped_.insert(box); }
    // Runs after a refusal put the template back as the entry found it.
    void onBackToStart(std::function<void(QLineEdit*)> f) { backToStart_ = std::move(f); }

    // A typed number, or nothing after telling the user that it is none; the
    // box then shows restore again.
    std::optional<double> acceptTypedNumber(QLineEdit* box, const QString& restore);
    // The same, where the infinity sign that an infinite sample size shows reads as 0.
    std::optional<double> acceptedNumber(QLineEdit* box, const QString& restored);
    // Refuses a text that is not a number; the box then shows restore.
    bool refuseUnlessNumber(QLineEdit* box, const QString& restore);
    // Refuses a number that does not fit, telling message; the box then
    // shows restore.
    bool refuseNumberBeyond(QLineEdit* box, const QString& restore,
                            const std::function<bool(double)>& fits, const QString& message);
    void beginEntry(QLineEdit* box);
    // The box whose entry began last, and the text it showed then (empty for another box).
    QLineEdit* entryBox() const { return start_.box; }
    QString entryStartText(QLineEdit* box) const;
    // Whether the box holds another text than it showed when its entry began:
    // a shown text is never read back as an entry. A box whose entry was not
    // seen to begin counts as typed into.
    bool entryTyped(const QLineEdit* box) const;
    // An entry left with the text it began with: the edit mark and the tail
    // mark that its keys set go back to what they were.
    void dropEntry();
    // A box that stores while typed, left with the text its entry began with:
    // the template goes back to what it held then (the keys stored a number
    // read from the shown, rounded text). True when it went back.
    bool leftAsBegun(QLineEdit* box);

private:
    // The box back to restore (or to the entry's start) after a refusal.
    void putBack(QLineEdit* box, const QString& restore);
    void tellRefusal(const QString& text);
    void backToStart();

    struct EntryStart {
        QLineEdit* box = nullptr;
        QString text;
        ParameterRecord parameter;
        ItemRecord item;
        bool specFromDatabase = false;
        qint16 nominalDecimals = 0;
    };
    Analysis& analysis_;
    Session& session_;
    bool& ScreenUpdating;
    EntryStart start_;
    bool refusingEntry_ = false;
    QSet<QLineEdit*> storedWhileTyped_;
    std::function<void(QLineEdit*)> backToStart_;
};
