#pragma once
// The palettes of the System GUI window: the component palette, whose rows
// are dragged onto the canvas as instrument symbols, and the shape tiles of
// the tool row, dragged as plain shapes (the line tile arms the line tool).
#include <QMap>
#include <QObject>
#include <QRect>
#include <functional>

class QLabel;
class QPixmap;
class QTableWidget;
class QWidget;
struct Session;

class SymbolPalettePanel final : public QObject {
    Q_OBJECT
public:
    // Places a control of the window's body at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    // Starts the drag of a palette item ("shape:<index>" or "symbol:<key>").
    using DragStarter =
        std::function<void(QWidget* source, const QString& item, const QPixmap& icon)>;
    SymbolPalettePanel(const Session& session, QWidget* body, const Placer& place,
                       QObject* parent);

    // The drag itself by default.
    void setDragStarter(DragStarter start) { startDrag_ = std::move(start); }
    // The symbol rows, their pictures sized to the palette's width.
    void BuildComponentPalette();
    // The header's caption in one line, bold on a screen scaled up.
    void fitHeader(bool bold);
    // The palette runs down beside the canvas.
    void fitBeside(const QRect& canvas);
    // The row the last click or move chose (from 1) and the symbol of the
    // last drag, which a drop draws.
    int paletteRow() const { return paletteRow_; }
    QString dragSymbolName() const { return dragSymbolName_; }

    // Columns and rows from 1; x and y in twips of the control; button 1 the
    // left one.
    void ss_Symbols_Click(int column, int row);
    void ss_Symbols_CellMoved(int newColumn, int newRow);
    void ss_Symbols_MouseDown(int button, int shift, double x, double y);
    void ss_Symbols_MouseMove(int button, int shift, double x, double y);
    void picShape_Click(int index);
    void picShape_MouseDown(int index, int button, int shift, double x, double y);
    void picShape_MouseMove(int index, int button, int shift, double x, double y);

signals:
    // The line tile was clicked: the canvas draws lines.
    void lineToolChosen();

private:
    void buildShapeTiles(QWidget* body, const Placer& place);

    const Session& session_;
    QLabel* pnl_SymbolHdr = nullptr;
    QTableWidget* ss_Symbols = nullptr;
    QMap<int, QLabel*> picShape;
    DragStarter startDrag_;
    int paletteRow_ = 0;
    QString dragSymbolName_;
    double pressX_ = 0.0;
    int pressY_ = 0;
};
