#pragma once
// The file buttons of an equation box (Clear, Open, Save, Save As) and the
// equation font button, for every window with equation boxes. A box is tied
// to the ".rtf" or ".txt" file it was read from or saved to; a file keeps
// the format of its extension. A cancelled dialog or question, a refused or
// unreadable file and a failed write leave the box and its tie as they were;
// the failures are told naming the file.
#include <QString>
#include <QStringList>
#include <QStyle>
#include <vector>

#include "model/EquationFileTie.h"

class QPushButton;
class QWidget;
class RichTextBox;
struct Session;
struct Settings;
struct EquationBoxFormat;

// A button of an equation box's header: flat, with a picture, and leaving
// the focus in the box, so that its click is no leave of the box.
QPushButton* EquationHeaderButton(QWidget* parent, const QString& name, const QString& tip,
                                  QStyle::StandardPixmap picture);
// The picture of file button `index` (0 Clear, 1 Open, 2 Save, 3 Save As).
QStyle::StandardPixmap EquationFilePicture(int index);

EquationFileResult RunEquationFileCommand(RichTextBox* box, EquationFileTie& tie,
                                          EquationFileCommand command,
                                          const EquationFileTexts& texts);

// Whether two equations differ in their text; layout and colours do not count.
bool EquationTextDiffers(const QString& a, const QString& b);
// A tied box whose text differs from the tie's.
bool EquationBoxChanged(const RichTextBox* box, const EquationFileTie& tie);
// The file name the questions show.
QString EquationTieTitle(const EquationFileTie& tie);

// A stored equation (rich or plain text) into its file: plain text for
// ".txt", rich text otherwise, replacing the file in one step. A failure is
// told ("Save Equation") and gives false.
bool WriteEquationFile(const QString& path, const QString& text);
// The box into its file, in the file's format.
bool WriteEquationBox(const RichTextBox* box, const QString& path);

// The font dialog on the stored equation font; a choice is stored and the
// boxes take it and are laid out again. False when cancelled.
bool ChooseEquationFontFor(Session& session, Settings& settings,
                           const std::vector<RichTextBox*>& boxes,
                           const QStringList& parameterNames = {});
bool ChooseEquationFontFor(const EquationBoxFormat& format, const std::vector<RichTextBox*>& boxes,
                           const QStringList& parameterNames = {});
