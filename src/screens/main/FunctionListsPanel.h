#pragma once
// The main screen's function lists "pnl_List_Screens": a panel that stands
// over the screen's top left corner with six lists of the screen's tasks. A
// chosen item is reported with its list and text; the screen runs it.
#include <QFrame>
#include <QString>
#include <array>

#include "screens/main/FunctionLists.h"

class QLabel;
class QListWidget;
class QPushButton;

class FunctionListsPanel final : public QFrame {
    Q_OBJECT
public:
    explicit FunctionListsPanel(QWidget* parent);
    // The lists of the loaded main screen, for the functions navigator, or
    // nullptr; the main screen offers its own while it is loaded.
    static FunctionListsPanel* shown();
    static void setShown(FunctionListsPanel* lists);

    // Selects item n of a list (-1 for none), which runs it as a click does.
    void selectItem(FunctionList list, int n);
    // Clears the setup list's selection without running anything, so that the
    // same choice made again runs again.
    void clearSetupSelection();

    // Fonts in the screen's panel size, each list as high as its items, and
    // the panel at the top left corner below the given height.
    void layOut(int panelFontSize, int top);

    void cmd_List_Screens_Close_Click();

signals:
    // An item of a list was chosen. The DB, EX, OP, PL and UN lists are left
    // without a selection once it has run; the setup list keeps its choice.
    void itemChosen(FunctionList list, const QString& text);
    // The close button: the screen commits its typed cell before the panel hides.
    void closing();

private:
    QListWidget* list(FunctionList which) const;
    void choose(FunctionList which, bool keepSelection);

    QLabel* pnl_Functions_Header = nullptr;
    QPushButton* cmd_List_Screens_Close = nullptr;
    std::array<QFrame*, 5> pnl_List_Functions{};
    std::array<QLabel*, 5> Lbl_List_Screens{};
    QListWidget *List_Screen_DB = nullptr, *List_Screen_PL = nullptr, *List_Screen_EX = nullptr,
                *List_Screen_OP = nullptr, *List_Screen_UN = nullptr, *List_Screen_Setup = nullptr;
};
