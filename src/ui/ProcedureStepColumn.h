#pragma once
// The procedure-step column at the left edge of a worksheet: group headers,
// the steps (a mark that tells whether the entries a step asks for are made,
// beside a two-line caption) and the command panels under them ("Update the
// Notes", "Print the Report"). A step or panel lights up under the pointer
// and reports a click; what the click does is the worksheet's.
#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

enum class StepState { NotDone, PartlyDone, Done };

// The mark pictures: a white cross on red (not done), a white check mark on
// teal (partly done), a red check mark (done), and a white cross on grey for
// a step that does not apply (the step is disabled).
QPixmap stepStatePicture(StepState state);
QPixmap disabledStepPicture();

// The colours of the worksheets' step columns.
namespace stepcolours {
inline const QColor kHeader(225, 220, 190);        // group headers, panels at rest
inline const QColor kCommandHover(240, 235, 205);  // a command panel under the pointer
inline const QColor kStepHover(240, 240, 240);     // a step under the pointer
inline const QColor kStepResting(255, 255, 255);
// The command highlight of the stress and digital sampling worksheets.
inline const QColor kButtonHover(245, 240, 210);
}  // namespace stepcolours

// One worksheet's colours for its column; the defaults are the operator
// worksheet's. An invalid text colour leaves the palette's.
struct StepColumnColours {
    QColor header = stepcolours::kHeader;
    QColor headerText;
    QColor stepResting = stepcolours::kStepResting;
    QColor stepHover = stepcolours::kStepHover;
    // The command panels rest in the headers' colour.
    QColor commandHover = stepcolours::kCommandHover;
    QColor commandText;
    QColor commandHoverText;
};

// A command panel's picture under the pointer: the resting one lightened.
QPixmap litPicture(const QPixmap& picture);

// The two command panels under the steps of a worksheet that keeps notes
// and prints a report: "shp_Notes" with "cmd_Notes" and "shp_Print" with
// "cmd_Print". The captions and pictures are each worksheet's own; empty
// pictures take the toolbar's notes and print pictures (24 pixels), and
// `lit` lightens them under the pointer where no hover picture is given.
struct NotesAndPrintLook {
    QString notesCaption = QStringLiteral("Update the Notes");
    QString printCaption = QStringLiteral("Print the Report");
    QPixmap notes, print;
    QPixmap notesHover, printHover;
    bool lit = false;
};
class ProcedureCommand;
struct NotesAndPrintCommands {
    ProcedureCommand* notes = nullptr;
    ProcedureCommand* print = nullptr;
    QFrame* notesFrame = nullptr;
    QFrame* printFrame = nullptr;
};

// One step: objectName "<name>(index)" for the step with its mark, and
// "<labelName>(index)" for its caption. A click on the caption is a click on
// the step. A disabled step shows the grey mark and reacts to nothing.
class ProcedureStep final : public QFrame {
    Q_OBJECT
public:
    // The caption's two lines are joined by CR LF.
    ProcedureStep(int index, const QString& caption, QWidget* parent = nullptr,
                  const QString& name = QStringLiteral("pnl_Step"),
                  const QString& labelName = QStringLiteral("pnl_StepLabel"));

    int index() const { return index_; }
    StepState state() const { return state_; }
    void setState(StepState state);
    // The caption as given, with its CR LF.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QLabel* label() const { return label_; }
    QLabel* mark() const { return mark_; }

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    void setColours(const QColor& resting, const QColor& hover);
    // The caption's colour while lit, for a dark highlight; invalid keeps
    // the palette's.
    void setHoverTextColour(const QColor& colour);
    // Whether the step shows the hand pointer (it does unless told not to).
    void setHandPointer(bool on);
    // The click as the pointer gives it; nothing while disabled.
    void click();

signals:
    void clicked(int index);
    void hovered(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showMark();
    void paintBackground();
    void showPointer();
    int index_;
    QString caption_;
    StepState state_ = StepState::NotDone;
    QLabel* mark_ = nullptr;
    QLabel* label_ = nullptr;
    QColor resting_ = stepcolours::kStepResting;
    QColor hover_ = stepcolours::kStepHover;
    QColor hoverText_;
    bool highlighted_ = false;
    bool handPointer_ = true;
};

// A panel used as a button, with a picture before its caption, framed by a
// rectangle whose fill follows the panel. The frame is named frameName, the
// panel name.
class ProcedureCommand final : public QFrame {
    Q_OBJECT
public:
    ProcedureCommand(const QString& name, const QString& caption, const QPixmap& picture,
                     QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    // Background and text colours at rest and under the pointer.
    void setColours(const QColor& resting, const QColor& hover, const QColor& text = {},
                    const QColor& hoverText = {});
    // The picture under the pointer; the resting one unless given.
    void setHoverPicture(const QPixmap& picture);
    QPixmap picture() const;
    void click();

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintBackground();
    QString caption_;
    QLabel* picture_ = nullptr;
    QLabel* text_ = nullptr;
    QPixmap resting_, hoverPicture_;
    QColor restingColour_ = stepcolours::kHeader, hoverColour_ = stepcolours::kCommandHover;
    QColor textColour_, hoverTextColour_;
    bool highlighted_ = false;
};

// The column: headers, steps (numbered from 0 in the order added) and
// command panels stacked top to bottom; the command panels share the height
// left over.
class ProcedureStepColumn final : public QWidget {
    Q_OBJECT
public:
    explicit ProcedureStepColumn(QWidget* parent = nullptr, const StepColumnColours& colours = {});

    QLabel* addHeader(const QString& name, const QString& caption);
    ProcedureStep* addStep(const QString& caption);
    // A step numbered by the caller, for a column whose steps stand in
    // another order than their numbers; step() and setState() take the number.
    ProcedureStep* addNumberedStep(int index, const QString& caption);
    // The panel inside its frame (named frameName); *frame is set when given.
    // Under the pointer it shows hoverPicture, when given.
    ProcedureCommand* addCommand(const QString& frameName, const QString& name,
                                 const QString& caption, const QPixmap& picture,
                                 QFrame** frame = nullptr, const QPixmap& hoverPicture = {});
    // The notes and print panels; a click runs onNotes or onPrint, when given.
    NotesAndPrintCommands addNotesAndPrint(const NotesAndPrintLook& look,
                                           std::function<void()> onNotes = {},
                                           std::function<void()> onPrint = {});

    int stepCount() const { return int(steps_.size()); }
    ProcedureStep* step(int index) const;
    void setState(int index, StepState state);
    void setStepEnabled(int index, bool enabled);
    // Every step and panel back to its resting colour.
    void clearHighlights();

signals:
    void stepClicked(int index);

private:
    StepColumnColours colours_;
    QVBoxLayout* layout_;
    std::vector<ProcedureStep*> steps_;
    std::vector<ProcedureCommand*> commands_;
};
