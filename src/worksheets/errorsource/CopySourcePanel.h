#pragma once
// The "Copy Error Source" tab of the error-source worksheet: the other error
// sources of the context (of a chosen module in the module context), one of
// which the worksheet can take over.
#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"

class SpreadGrid;
struct AnalysisNotes;
struct RootVariableTables;
struct SystemChain;

// What the tab lists the sources from, read only: the module rows and root
// variables with their descriptions, and the session's current module.
struct CopySourceParts {
    const SystemChain& system;
    const RootVariableTables& root;
    const AnalysisNotes& notes;
    const int& currentModule;
};

class CopySourcePanel : public QWidget {
    Q_OBJECT
public:
    // openerRows tells how many rows the opener's grid has, 0 without an opener.
    CopySourcePanel(ErrorSourceEditing& editing, const CopySourceParts& parts,
                    std::function<int()> openerRows, QWidget* parent = nullptr);

    // The source the worksheet stands for, which the list leaves out.
    void setSource(bool moduleContext, int sourceRow);
    // The module list of the module context, or none at all.
    void showModules(const QStringList& names);
    void hideModules();
    // The list on the current module of the analysis.
    void selectCurrentModule();
    void FillErrorSourceList();
    void cmd_ImportError_Click();
    // The list, for its sizing on large-font displays.
    SpreadGrid* sourceList() const { return ss_ErrorSources; }

signals:
    // Take over the error source at index of module (0 outside the module context).
    void copyRequested(int module, int index);
    void infoRequested(int index);

private:
    ErrorSourceEditing& e_;
    CopySourceParts p_;
    SpreadGrid* ss_ErrorSources = nullptr;
    QFrame* pnl_SysModule = nullptr;
    QComboBox* cbo_SysModule = nullptr;
    QPushButton* cmd_ImportError = nullptr;
    bool moduleContext_ = false;
    int sourceRow_ = 0;
    std::function<int()> openerRows_;
    int SelectedListRow = 0;
    QColor SelectedListRowColour;

    void ss_ErrorSources_Click(int row);
};
