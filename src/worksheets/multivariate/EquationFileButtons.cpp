/*
 * Puts the file, font and expand buttons into the headers of the two equation boxes and runs their
 * commands. Both boxes share one path: a click handler passes a coefficient flag to
 * equationFileCommand, which picks the box and its file tie and hands them to
 * RunEquationFileCommand. askEquationFileUpdate uses the same ties when a box is left with an
 * equation that differs from its file. Expanding and hiding are only signalled through
 * resetClicked; the receiver does the work and can set the pictures with showExpanded.
 */
#include "worksheets/multivariate/EquationFileButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "ui/EquationFiles.h"
#include "ui/EquationHighlighter.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Equation");

// Both texts end in a space because the caller appends the file's title and a question mark.
QString questionText(bool coefficient) {
    return coefficient ? QStringLiteral(
                             "The Coefficient Equation has changed.  Do you want to "
                             "update ")
                       : QStringLiteral(
                             "The Parameter Value Equation has changed.  Do you want "
                             "to update ");
}

}  // namespace

// Keeps pointers to the boxes and, in p_, a reference to the caller's edit mark, so both have to
// outlive this object.
EquationFileButtons::EquationFileButtons(const EquationFileButtonsParts& parts,
                                         RichTextBox* paramBox, RichTextBox* coeffBox,
                                         QWidget* paramHeader, QWidget* coeffHeader,
                                         QObject* parent)
    : QObject(parent), p_(parts), paramBox_(paramBox), coeffBox_(coeffBox) {
    const QString tips[4] = {QStringLiteral("New Equation"), QStringLiteral("Open Equation"),
                             QStringLiteral("Save Equation"),
                             QStringLiteral("Save Equation As...")};
    // Both headers must already have a QHBoxLayout. With another layout or none the cast gives
    // null, and the insertions below would fail.
    auto* paramLayout = qobject_cast<QHBoxLayout*>(paramHeader->layout());
    auto* coeffLayout = qobject_cast<QHBoxLayout*>(coeffHeader->layout());
    for (int i = 0; i < 4; ++i) {
        cmdParamEq[i] = EquationHeaderButton(paramHeader, QStringLiteral("cmdParamEq(%1)").arg(i),
                                             tips[i], EquationFilePicture(i));
        // Position 0 keeps what the header already holds, and the four file buttons take 1 to 4.
        // That is why the next insertions use 5 and 6 in the parameter header and 5 in the
        // coefficient header.
        paramLayout->insertWidget(1 + i, cmdParamEq[i]);
        connect(cmdParamEq[i], &QPushButton::clicked, this, [this, i] { cmdParamEq_Click(i); });
        cmdCoeffEq[i] = EquationHeaderButton(coeffHeader, QStringLiteral("cmdCoeffEq(%1)").arg(i),
                                             tips[i], EquationFilePicture(i));
        coeffLayout->insertWidget(1 + i, cmdCoeffEq[i]);
        connect(cmdCoeffEq[i], &QPushButton::clicked, this, [this, i] { cmdCoeffEq_Click(i); });
    }
    btn_Font = EquationHeaderButton(paramHeader, QStringLiteral("btn_Font"),
                                    QStringLiteral("Select Equation Font"),
                                    QStyle::SP_FileDialogDetailedView);
    // EquationHeaderButton wants a standard picture; it is taken off again so that the letter A
    // shows in its place.
    btn_Font->setIcon(QIcon());
    btn_Font->setText(QStringLiteral("A"));
    paramLayout->insertWidget(5, btn_Font);
    connect(btn_Font, &QPushButton::clicked, this, [this] { btn_Font_Click(); });
    cmd_Reset[0] =
        EquationHeaderButton(paramHeader, QStringLiteral("cmd_Reset(0)"),
                             QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    paramLayout->insertWidget(6, cmd_Reset[0]);
    cmd_Reset[1] =
        EquationHeaderButton(coeffHeader, QStringLiteral("cmd_Reset(1)"),
                             QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    coeffLayout->insertWidget(5, cmd_Reset[1]);
    cmd_Reset[2] =
        EquationHeaderButton(coeffHeader, QStringLiteral("cmd_Reset(2)"),
                             QStringLiteral("Hide Equation"), QStyle::SP_TitleBarCloseButton);
    // Appended rather than inserted, so the hide button stands at the far end, after whatever the
    // header held before.
    coeffLayout->addWidget(cmd_Reset[2]);
    for (int i = 0; i < 3; ++i)
        connect(cmd_Reset[i], &QPushButton::clicked, this, [this, i] { cmd_Reset_Click(i); });
}

void EquationFileButtons::cmdParamEq_Click(int index) {
    equationFileCommand(false, index);
}

void EquationFileButtons::cmdCoeffEq_Click(int index) {
    equationFileCommand(true, index);
}

// Runs one file command on the chosen box. The index is cast straight to EquationFileCommand, so
// it must be 0 to 3 and the enumeration must keep the button order.
void EquationFileButtons::equationFileCommand(bool coefficient, int index) {
    RichTextBox* box = coefficient ? coeffBox_ : paramBox_;
    // A reference, so what the command does to the tie (new path, new text) stays in the member.
    EquationFileTie& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    FileButtonFocused = false;
    EquationFileTexts texts;
    texts.question = questionText(coefficient);
    texts.openTitle = coefficient ? QStringLiteral("Open Coefficient Equation File")
                                  : QStringLiteral("Open Parameter Equation File");
    texts.saveAsTitle = coefficient ? QStringLiteral("Save Coefficient Equation File As...")
                                    : QStringLiteral("Save Parameter Equation File As...");
    const EquationFileResult result =
        RunEquationFileCommand(box, file, EquationFileCommand(index), texts);
    // The parameter box commits what New or Open put there when it is left.
    if (!coefficient &&
        (result == EquationFileResult::Cleared || result == EquationFileResult::Opened))
        p_.userEdited = true;
}

// Decides what happens to the tie between a box and its file once the equation has been edited. A
// box without a file, or whose equation still matches the file's text, ends here without a
// question.
void EquationFileButtons::askEquationFileUpdate(bool coefficient, const QString& current) {
    RichTextBox* box = coefficient ? coeffBox_ : paramBox_;
    EquationFileTie& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    if (FileButtonFocused) {
        FileButtonFocused = false;
        return;
    }
    // Formatting alone is no change of the equation.
    if (file.path.isEmpty() || !EquationTextDiffers(file.text, current)) {
        file.changed = false;
        return;
    }
    const MsgAnswer answer = MsgBox(questionText(coefficient) + EquationTieTitle(file) + "?",
                                    MsgButtons::YesNo, MsgIcon::Question, kSaveTitle);
    if (answer == MsgAnswer::Yes) {
        // The remembered text moves on only after a successful write. For the parameter box a
        // failed write therefore leaves the difference in place, and the question comes again the
        // next time.
        if (WriteEquationBox(box, file.path))
            file.text = current;
        // The coefficient box gives up its file after the answer Yes, while the parameter box
        // stays tied to its own.
        if (coefficient)
            file = EquationFileTie();
    } else {
        // After No the box no longer stands for the file, so the tie is dropped and a later edit
        // does not ask about it again.
        file = EquationFileTie();
    }
    file.changed = false;
}

void EquationFileButtons::btn_Font_Click() {
    // The two signals bracket the font choice, so a listener can tell focus changes caused by the
    // dialog from the user leaving a box.
    emit fontChoosing(true);
    ChooseEquationFontFor(p_.format, {paramBox_, coeffBox_});
    emit fontChoosing(false);
}

void EquationFileButtons::cmd_Reset_Click(int index) {
    emit resetClicked(index);
}

// An expanded box shows the restore picture on its button, a normal one the maximize picture. The
// hide button keeps its picture.
void EquationFileButtons::showExpanded(bool param, bool coeff) {
    QStyle* style = cmd_Reset[0]->style();
    cmd_Reset[0]->setIcon(style->standardIcon(param ? QStyle::SP_TitleBarNormalButton
                                                    : QStyle::SP_TitleBarMaxButton));
    cmd_Reset[1]->setIcon(style->standardIcon(coeff ? QStyle::SP_TitleBarNormalButton
                                                    : QStyle::SP_TitleBarMaxButton));
}
