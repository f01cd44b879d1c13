#pragma once
// The "Import Analysis Results" tab of the error-source worksheet: the
// summary of another analysis, its file, and whether the source takes it.
#include <QWidget>
#include <array>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"

struct AnalysisSummaryRecord;

// What the tab works on: the summary of the open analysis, where a read one
// lands, with the file version it was read with, and the reader of another
// analysis file's summary into them (false, told, when it refuses the file,
// the two left as they were).
struct ImportedSummaryParts {
    AnalysisSummaryRecord& summary;
    float& fileVersion;
    bool& errorFlag;
    std::function<bool(const QString& path)> readSummary;
};

// What the tab shows: the panels pnl_Import(0) to (18), the file and the choice.
struct ImportTexts {
    std::array<QString, 19> captions;
    QString analysisFile;
    bool useImported = false;
};

class ImportedResultsPanel : public QWidget {
    Q_OBJECT
public:
    ImportedResultsPanel(ErrorSourceEditing& editing, ImportedSummaryParts parts,
                         QWidget* parent = nullptr);

    ImportTexts texts() const;
    // The imported standard uncertainty, 0 without one.
    double importedUncertainty() const;
    // The summary the working copy holds.
    void showSummary();
    void cmd_Browse_Click();
    void chk_UseImported_Click(bool checked);
    void chk_ClearImported_Click();

signals:
    // The working copy's UseImported was set by the user.
    void useImportedChanged();
    // The summary was cleared; wasUsed when the source took it.
    void importCleared(bool wasUsed);
    void infoRequested(int index);

private:
    ErrorSourceEditing& e_;
    ErrorSourceData& d;
    ImportedSummaryParts p_;
    std::array<QLabel*, 19> pnl_Import{};
    QLineEdit* txt_AnalysisFile = nullptr;
    QPushButton* cmd_Browse = nullptr;
    QCheckBox *chk_UseImported = nullptr, *chk_ClearImported = nullptr;
    QString PreviousAnalysisFile;

    // Reads the summary of the analysis named in txt_AnalysisFile; false,
    // with the previous name back, when the file is refused.
    bool ImportAnalysisResults();
};
