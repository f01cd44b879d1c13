#pragma once
// The equation box of the rich-text editors: the user types an equation in
// the program's own syntax and sees it set as a formula while typing; OK
// gives the formula as a picture that keeps the text it was set from, so
// that the picture opens here again for editing. An equation editor program
// chosen in the options replaces the box for new equations.
#include <QDialog>
#include <QImage>
#include <optional>

#include "platform/Rtf.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

class EquationBox final : public QDialog {
    Q_OBJECT
public:
    // A new equation when source is empty; points is the size of the text it
    // goes into.
    EquationBox(const QString& source, double points, QWidget* parent = nullptr);

    QString source() const;
    // The picture of what the box holds now; null when it cannot be set.
    const QImage& picture() const { return picture_; }

    QPlainTextEdit* txt_Equation = nullptr;
    QLabel* pic_Equation = nullptr;
    QLabel* lbl_Message = nullptr;
    QPushButton* cmd_OK = nullptr;
    QPushButton* cmd_Cancel = nullptr;

private:
    void txt_Equation_Change();

    double points_;
    QImage picture_;
    QScrollArea* preview_ = nullptr;
};

// The picture of an equation with its source, at the size of text of points;
// nothing when the source cannot be set.
std::optional<RtfEmbedded> equationPictureOf(const QString& source, double points);

// Shows the box on source; the picture chosen with OK, nothing on Cancel.
std::optional<RtfEmbedded> EditEquation(QWidget* parent, const QString& source, double points);

// A new equation from the equation editor program (when program is not
// empty): the program runs on a picture file of its own, given as its one
// argument (no shell), while a window waits for it to end; the picture it
// leaves is the equation. Without a program the equation box asks for it.
// Nothing when the user cancels or the program leaves the picture unchanged;
// when the program cannot be started or leaves something that is no
// picture, the user is asked whether to try again.
std::optional<RtfEmbedded> NewEquation(QWidget* parent, const QString& program, double points);
