#pragma once
// The module name dialog: shows the current module's name and takes a new
// one. Accept stores the new name, trimmed, and marks the analysis changed
// when the name differs; Cancel and the close box change nothing. Modal.
#include <QDialog>
#include <array>

#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

class ModuleNameForm final : public QDialog {
    Q_OBJECT
public:
    ModuleNameForm(Analysis& analysis, Session& session, const Settings& settings,
                   QWidget* parent = nullptr);

    // 0 Accept, 1 Cancel.
    void btnClose_Click(int index);

    std::array<QLabel*, 2> LblName{};
    std::array<QFrame*, 2> pnlName{};
    std::array<QLineEdit*, 2> txtName{};
    std::array<QPushButton*, 2> btnClose{};

private:
    Analysis& analysis_;
    Session& session_;
    const Settings& settings_;
};

// Shows a fresh dialog for CurrentModule modally; returns when it has closed.
void ShowModuleNameForm(Analysis& analysis, Session& session, const Settings& settings,
                        QWidget* owner);
