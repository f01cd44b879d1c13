#pragma once
// The look the main screen's panels share: its headers, value panels, sunken
// frames, grey caption labels and their fonts.
#include <QColor>
#include <QMargins>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

void setPanelBack(QWidget* w, const QColor& colour);
// The navy header strip with white bold text.
QLabel* headerLabel(QWidget* parent, const QString& name, const QString& caption);
// A panel's column with these margins and spacing 2, headed by the header
// strip, which header is set to.
QVBoxLayout* headedColumn(QWidget* panel, const QMargins& margins, QLabel*& header,
                          const QString& name, const QString& caption);
// A sunken white panel that shows a value.
QLabel* valuePanel(QWidget* parent, const QString& name, const QString& caption = {});
// A frameless text box that fills its sunken panel.
QLineEdit* boxIn(QFrame* holder, const QString& name, bool readOnly);
// The grey caption label "pnl_Lbl(index)".
QLabel* captionLabel(QWidget* parent, int index, const QString& caption);
// At activation: the caption labels grey, black, bold Arial in the panel size.
void styleCaptionLabel(QLabel* label, int panelFontSize);
// An empty family or a size of 0 or less keeps the font's own.
void styleFont(QWidget* w, const QString& family, int size, std::optional<bool> bold = {});
