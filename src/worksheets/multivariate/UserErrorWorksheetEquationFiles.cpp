// The equation boxes' header buttons: their files (New, Open, Save, Save As),
// the equation font and the expand buttons.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "core/EquationFormatting.h"
#include "document/FilePaths.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EquationFontChoice.h"
#include "ui/EquationHighlighter.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Equation");

QString questionText(bool coefficient, const QString& title) {
    return (coefficient ? QStringLiteral("The Coefficient Equation has changed.  Do you want to "
                                         "update ")
                        : QStringLiteral("The Parameter Value Equation has changed.  Do you want "
                                         "to update ")) +
           title + QStringLiteral("?");
}

bool isPlainTextPath(const QString& path) {
    return GetFileExtension(path.trimmed()).toLower() == QLatin1String("txt");
}

QPushButton* headerButton(QWidget* parent, const QString& name, const QString& tip,
                          QStyle::StandardPixmap picture) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setFixedSize(22, 20);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // The box keeps the focus: a click on its own file button is no leave.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

void UserErrorWorksheet::buildEquationButtons(QWidget* paramHeader, QWidget* coeffHeader) {
    const QString tips[4] = {QStringLiteral("New Equation"), QStringLiteral("Open Equation"),
                             QStringLiteral("Save Equation"),
                             QStringLiteral("Save Equation As...")};
    const QStyle::StandardPixmap pictures[4] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                                QStyle::SP_DialogSaveButton,
                                                QStyle::SP_DriveFDIcon};
    auto* paramLayout = qobject_cast<QHBoxLayout*>(paramHeader->layout());
    auto* coeffLayout = qobject_cast<QHBoxLayout*>(coeffHeader->layout());
    for (int i = 0; i < 4; ++i) {
        cmdParamEq[i] = headerButton(paramHeader, QStringLiteral("cmdParamEq(%1)").arg(i), tips[i],
                                     pictures[i]);
        paramLayout->insertWidget(1 + i, cmdParamEq[i]);
        connect(cmdParamEq[i], &QPushButton::clicked, this, [this, i] { cmdParamEq_Click(i); });
        cmdCoeffEq[i] = headerButton(coeffHeader, QStringLiteral("cmdCoeffEq(%1)").arg(i), tips[i],
                                     pictures[i]);
        coeffLayout->insertWidget(1 + i, cmdCoeffEq[i]);
        connect(cmdCoeffEq[i], &QPushButton::clicked, this, [this, i] { cmdCoeffEq_Click(i); });
    }
    btn_Font = headerButton(paramHeader, QStringLiteral("btn_Font"),
                            QStringLiteral("Select Equation Font"), QStyle::SP_FileDialogDetailedView);
    btn_Font->setIcon(QIcon());
    btn_Font->setText(QStringLiteral("A"));
    paramLayout->insertWidget(5, btn_Font);
    connect(btn_Font, &QPushButton::clicked, this, [this] { btn_Font_Click(); });
    cmd_Reset[0] = headerButton(paramHeader, QStringLiteral("cmd_Reset(0)"),
                                QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    paramLayout->insertWidget(6, cmd_Reset[0]);
    cmd_Reset[1] = headerButton(coeffHeader, QStringLiteral("cmd_Reset(1)"),
                                QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    coeffLayout->insertWidget(5, cmd_Reset[1]);
    cmd_Reset[2] = headerButton(coeffHeader, QStringLiteral("cmd_Reset(2)"),
                                QStringLiteral("Hide Equation"), QStyle::SP_TitleBarCloseButton);
    coeffLayout->addWidget(cmd_Reset[2]);
    for (int i = 0; i < 3; ++i)
        connect(cmd_Reset[i], &QPushButton::clicked, this, [this, i] { cmd_Reset_Click(i); });
}

void UserErrorWorksheet::cmdParamEq_Click(int index) {
    equationFileCommand(false, index);
}

void UserErrorWorksheet::cmdCoeffEq_Click(int index) {
    equationFileCommand(true, index);
}

bool UserErrorWorksheet::writeEquationFile(RichTextBox* box, const QString& path, bool plain) {
    ui().setHourglass(true);
    const QString text = plain ? box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                               : box->TextRTF();
    FileFailure failure;
    const bool written = saveFileAtomically(path, encodeWindows1252(text), &failure);
    ui().setHourglass(false);
    if (!written)
        MsgBox(QStringLiteral("The equation was not written to \"%1\": %2")
                   .arg(QDir::toNativeSeparators(path), failure.description),
               MsgButtons::OK, MsgIcon::Exclamation, kSaveTitle);
    return written;
}

void UserErrorWorksheet::equationFileCommand(bool coefficient, int index) {
    RichTextBox* box = coefficient ? txt_eqn_Coefficient : txt_eqn_text;
    EquationFile& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    FileButtonFocused = false;
    file.changed = box->TextRTF() != file.text && !file.title.isEmpty();
    // New and Open first offer to keep a changed file's equation.
    const auto offerSave = [&]() {
        if (file.title.isEmpty() || !file.changed)
            return true;
        const MsgAnswer answer = MsgBox(questionText(coefficient, file.title),
                                        MsgButtons::YesNoCancel, MsgIcon::Question, kSaveTitle);
        if (answer == MsgAnswer::Cancel) {
            ui().processEvents();
            return false;
        }
        if (answer == MsgAnswer::Yes &&
            writeEquationFile(box, file.path, isPlainTextPath(file.path))) {
            file.text = box->TextRTF();
            file.changed = false;
        }
        return true;
    };
    const auto saveAs = [&]() {
        FileDialogRequest request;
        request.title = coefficient ? QStringLiteral("Save Coefficient Equation File As...")
                                    : QStringLiteral("Save Parameter Equation File As...");
        request.filter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
        request.filterIndex = 1;
        request.fileName = file.path;
        request.promptOverwrite = true;
        int filter = 1;
        const std::optional<QString> chosen = ui().saveFileName(request, filter);
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        const bool plain = filter == 2;
        QString path = chosen->trimmed(), fileName, folder;
        QString extension = plain ? QStringLiteral("txt") : QStringLiteral("rtf");
        NormalizeFilePath(path, fileName, folder, extension);
        if (path.isEmpty())
            return;
        if (!writeEquationFile(box, path, plain))
            return;
        file.path = path;
        file.title = QFileInfo(path).fileName();
        file.text = box->TextRTF();
        file.changed = false;
    };
    switch (index) {
        case 0:
            if (!offerSave())
                return;
            box->clear();
            // The box no longer shows the file's equation: a Save after New
            // asks for a name rather than overwrite the file with nothing.
            file = EquationFile();
            file.text = box->TextRTF();
            if (!coefficient)
                UserEdited = true;
            break;
        case 1: {
            if (!offerSave())
                return;
            FileDialogRequest request;
            request.title = coefficient ? QStringLiteral("Open Coefficient Equation File")
                                        : QStringLiteral("Open Parameter Equation File");
            request.filter =
                QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
            request.mustExist = true;
            const std::optional<QString> chosen = ui().openFileName(request);
            if (!chosen)
                return;
            const QString path = chosen->trimmed();
            const QString extension = GetFileExtension(path).toLower();
            if (extension != QLatin1String("rtf") && extension != QLatin1String("txt")) {
                MsgBox(QStringLiteral("File is not in an acceptable format"), MsgButtons::OK,
                       MsgIcon::Exclamation, QStringLiteral("Incorrect File Type"));
                return;
            }
            ui().setHourglass(true);
            QByteArray bytes;
            FileFailure failure;
            const bool read = readWholeFile(path, bytes, &failure);
            ui().setHourglass(false);
            if (!read) {
                MsgBox(QStringLiteral("The equation file \"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(path), failure.description),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Open Equation"));
                return;
            }
            const QString text = decodeWindows1252(bytes);
            if (!box->fits(text))
                return;
            RtfDocument document;
            if (isRtfText(text) && !readRtf(text, document)) {
                MsgBox(QStringLiteral("The equation file \"%1\" is not readable rich text.")
                           .arg(QDir::toNativeSeparators(path)),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Open Equation"));
                return;
            }
            if (isRtfText(text))
                box->setTextRTF(text);
            else
                box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            file.path = path;
            file.title = QFileInfo(path).fileName();
            file.text = box->TextRTF();
            file.changed = false;
            if (!coefficient)
                UserEdited = true;
            break;
        }
        case 2:
            if (file.path.isEmpty()) {
                saveAs();
                break;
            }
            // The file keeps the format of its extension.
            if (writeEquationFile(box, file.path, isPlainTextPath(file.path))) {
                file.text = box->TextRTF();
                file.changed = false;
            }
            break;
        case 3:
            saveAs();
            break;
        default:
            break;
    }
    ui().setHourglass(false);
}

void UserErrorWorksheet::askEquationFileUpdate(bool coefficient) {
    RichTextBox* box = coefficient ? txt_eqn_Coefficient : txt_eqn_text;
    EquationFile& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    if (FileButtonFocused) {
        FileButtonFocused = false;
        return;
    }
    const QString current =
        coefficient ? RootCoefficientEquations.value(cbo_VariableName->currentIndex() + 1)
                    : UserParameterEquation;
    // Formatting alone is no change of the equation.
    if (file.path.isEmpty() || rtfToPlainText(file.text).trimmed() == rtfToPlainText(current).trimmed()) {
        file.changed = false;
        return;
    }
    const MsgAnswer answer =
        MsgBox(questionText(coefficient, file.title), MsgButtons::YesNo, MsgIcon::Question, kSaveTitle);
    if (answer == MsgAnswer::Yes) {
        if (writeEquationFile(box, file.path, isPlainTextPath(file.path)))
            file.text = current;
        if (coefficient)
            file = EquationFile();
    } else {
        file = EquationFile();
    }
    file.changed = false;
}

void UserErrorWorksheet::btn_Font_Click() {
    const std::optional<QFont> chosen = ChooseEquationFont();
    if (!chosen)
        return;
    const QFont& font = *chosen;
    const bool updating = UpdatingGrid;
    UpdatingGrid = true;
    for (RichTextBox* box : {txt_eqn_text, txt_eqn_Coefficient}) {
        box->setFont(font);
        box->document()->setDefaultFont(font);
        FormatEquationText(box);
    }
    UpdatingGrid = updating;
}

void UserErrorWorksheet::cmd_Reset_Click(int index) {
    if (index == 2) {
        mnu_CoefficientEq_Click();
        CurrentRow = 0;
        return;
    }
    // Expand: the panel takes the room down to the bottom of the results;
    // again: back to its normal height.
    QFrame* panel = index == 0 ? pnl_eqn_text : pnl_eqn_Coefficient;
    panel->setProperty("expanded", !panel->property("expanded").toBool());
    arrangeEquationPanels();
    CurrentRow = 0;
}

void UserErrorWorksheet::arrangeEquationPanels() {
    const bool shown = mnu_CoefficientEq->isChecked();
    if (!shown)
        pnl_eqn_Coefficient->setProperty("expanded", false);
    const bool param = pnl_eqn_text->property("expanded").toBool();
    const bool coeff = shown && pnl_eqn_Coefficient->property("expanded").toBool();
    pnl_eqn_text->setVisible(!coeff);
    pnl_CfHeader->setVisible(shown && !param);
    pnl_eqn_Coefficient->setVisible(shown && !param);
    for (QWidget* w : {static_cast<QWidget*>(pnl_Header), static_cast<QWidget*>(SS),
                       static_cast<QWidget*>(pnl_Results)})
        w->setVisible(!param && !coeff);
    cmd_Reset[0]->setIcon(style()->standardIcon(param ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
    cmd_Reset[1]->setIcon(style()->standardIcon(coeff ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
}
