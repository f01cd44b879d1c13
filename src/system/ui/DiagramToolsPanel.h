#pragma once
// The diagram tools of the System GUI window: the text tools and font lists
// of the tool row and the edit, order, align, grid and group buttons of the
// column beside the canvas. The tools act on the canvas; the row's diagram
// file buttons are the window's commands.
#include <QMap>
#include <QObject>
#include <QRect>
#include <array>
#include <functional>
#include <vector>

class DiagramCanvas;
class QComboBox;
class QToolButton;
class QWidget;
struct DiagramStyle;
struct Session;

class DiagramToolsPanel final : public QObject {
    Q_OBJECT
public:
    // Places a control of the window's body at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    DiagramToolsPanel(DiagramCanvas& canvas, const Session& session, QWidget* body,
                      const Placer& place, QObject* parent);

    // The system's font families and the diagram's sizes, Arial 12 chosen.
    void fillFontLists();
    void SelectDefaultFont();
    // The lists show the font of the text chosen.
    void showTextFont(const DiagramStyle& style);
    // The size list's size; 0 when it shows none.
    float fontSize() const;
    // The look of the two group buttons; the buttons stay clickable.
    void setGroupPictures(bool groupUsable, bool ungroupUsable);
    std::array<bool, 2> groupButtonUsable() const { return groupUsable_; }
    bool snapToGrid() const { return snapToGrid_; }
    // The column closer together beside a canvas that gave up height.
    void fitColumnTo(const QRect& canvas);

    void cmdEdit_Click(int index);
    void cmdFontBold_Click();
    void cmdFontItalic_Click();
    void cmdFontUnderline_Click();
    void cmdFontJustify_Click(int index);
    void cmdAlign_Click(int index);
    void cmdGroup_Click(int index);
    void cmdOrder_Click(int index);
    void pnl_Grid_Click();

signals:
    // cmd_FileGUI(index): 0 New, 1 Open, 2 Save, 3 Save As Diagram.
    void fileCommand(int index);

private:
    void buildToolRow(QWidget* body, const Placer& place);
    void buildToolColumn(QWidget* body, const Placer& place);

    DiagramCanvas& canvas_;
    const Session& session_;
    QComboBox* cbo_FontName = nullptr;
    QComboBox* cbo_FontSize = nullptr;
    QMap<int, QToolButton*> cmdEdit_;
    QToolButton* pnl_Grid = nullptr;
    std::array<QToolButton*, 2> cmdGroup{};
    std::vector<QToolButton*> toolColumn_;
    std::array<bool, 2> groupUsable_{};
    bool snapToGrid_ = false;
};
