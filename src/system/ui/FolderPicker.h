#pragma once
// The folder picker (form_Directory): a folder tree under a drive list, the
// opened folder shown above it. It exchanges only ModuleDbCurrentDir (the
// start folder in, the chosen folder out after OK) and ErrorFlag (set by
// Cancel, the close box and Esc). A system without drives lists its root.
#include <QDialog>
#include <array>
#include <memory>

#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

struct StateGroups;

// What the picker exchanges with its opener.
struct FolderPickerParts {
    // The start folder in, the chosen folder out after OK.
    QString& folder;
    // The start folder's drive, where the system has drives.
    const QString& drive;
    bool& errorFlag;
};

class QFileSystemModel;
class QTreeView;

class form_Directory final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : fitting(all.fitting) {}
    };

    form_Directory(const FolderPickerParts& parts, const Services& services,
                   QWidget* parent = nullptr);
    ~form_Directory() override;
    // The parts of the groups that the picker works on.
    static FolderPickerParts partsOf(const StateGroups& groups);

    // 0 OK, 1 Cancel.
    void cmd_Click(int index);
    // Opens a folder in the list, as a double click does.
    void openFolder(const QString& path);
    // The folder the list has opened.
    QString openedFolder() const { return opened_; }

    QLabel* pnl_FolderName = nullptr;
    QTreeView* ctl_Dir = nullptr;
    QComboBox* ctl_Drive = nullptr;
    std::array<QPushButton*, 2> cmd{};

    // Esc and the close box: Cancel.
    void reject() override;

private:
    FolderPickerParts p_;
    Services services_;
    void ctl_Drive_Change();
    QFileSystemModel* model_ = nullptr;
    QString opened_;
    bool done_ = false;
};

// Shows a fresh picker modally by its protocol; returns when it has closed.
void ShowFolderPicker(const StateGroups& groups, const WorksheetServices& services, QWidget* owner);
