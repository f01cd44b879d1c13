// The import command of the screen: the rows of the data grid into the
// target, through the imports over plain rows (data/DataImportRows), or the
// sampled values into the data entry worksheet that opened the screen.
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "data/DataImportRows.h"
#include "data/DataImportSamples.h"
#include "data/ImportTableModel.h"
#include "data/InstrumentDatabase.h"
#include "data/ui/DataImport.h"
#include "data/ui/DataImportWindow.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"

ImportSourceRows Data_Import::sourceRows() const {
    ImportSourceRows rows;
    for (int c = 0; c < model_->columnCount(); ++c)
        rows.headings << model_->headerData(c, Qt::Horizontal).toString();
    rows.rowCount = model_->rowCount();
    rows.plainNumbers = PlainNumbers_;
    const ImportTableModel* model = model_.get();
    rows.cell = [model](int row, int column) { return model->text(row - 1, column); };
    return rows;
}

ImportAssignments Data_Import::assignments() const {
    ImportAssignments out;
    for (int r = 1; r <= ss_FieldsXref->MaxRows(); ++r)
        out.append({ss_FieldsXref->cellText(r, 1), ss_FieldsXref->cellText(r, 2)});
    return out;
}

void Data_Import::ImportRows() {
    if (targetKind_ == ImportTargetKind::Values) {
        ImportSampledValues();
        return;
    }
    const ImportSourceRows source = sourceRows();
    ImportRun run;
    run.first = 1;
    run.last = source.rowCount;
    if (opt_ImportRange[1]->isChecked()) {
        if (SelectedFromRow_ < 1) {
            MsgBox(QStringLiteral("No rows of the data grid are selected.  Select the rows to "
                                  "import with the mouse, or choose Import All."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Data Import"));
            return;
        }
        run.first = SelectedFromRow_;
        run.last = std::min(SelectedToRow_, source.rowCount);
    }
    run.overwrite = chk_Overwrite->isChecked();
    run.today = QDate::currentDate();
    run.dateFormat = p_.dateFormat;
    run.localeOrdersDigitDates = localeOrdersDigitDates(QLocale());
    run.progress = [this](int percent) { pb_Import->setValue(percent); };
    run.cancelRequested = [this] {
        ui().processEvents();
        const bool cancel = CancelRequested_;
        CancelRequested_ = false;
        return cancel;
    };

    importing_ = true;
    ShowImportProgress(true);
    pb_Import->setValue(0);
    setStatus(QString());
    CancelRequested_ = false;
    if (targetKind_ == ImportTargetKind::Units)
        p_.unitsImportFlag = false;
    ImportRunResult result;
    switch (targetKind_) {
        case ImportTargetKind::Items:
            OpenInstrumentDatabase(p_.instrumentDatabasePath);
            result = importItems(p_.instrumentDatabasePath, source, assignments(), run);
            break;
        case ImportTargetKind::Parameters:
            OpenInstrumentDatabase(p_.instrumentDatabasePath);
            result = importParameters(p_.instrumentDatabasePath, p_.transferItem, source,
                                      assignments(), run);
            break;
        case ImportTargetKind::Units:
            result = importUnits(p_.unitsDatabasePath, source, assignments(), run);
            p_.unitsImportFlag = result.summary;
            break;
        default:
            break;
    }
    CancelRequested_ = false;
    importing_ = false;
    ShowImportProgress(false);
    if (result.summary)
        setStatus(result.status);
}

namespace {

int lastFilledRow(const ImportSourceRows& source, int column) {
    for (int r = source.rowCount; r >= 1; --r) {
        if (!source.cell(r, column).trimmed().isEmpty())
            return r;
    }
    return 0;
}

}  // namespace

void Data_Import::ImportSampledValues() {
    setStatus(QString());
    auto* target = dynamic_cast<SampledValuesTarget*>(parentWidget());
    SpreadGrid* grid = target ? target->sampledValuesGrid() : nullptr;
    if (!grid) {
        MsgBox(QStringLiteral("The sampled values can only be imported into the data entry "
                              "worksheet that opened this screen."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
        return;
    }
    const ImportSourceRows source = sourceRows();
    const ImportAssignments assigned = assignments();
    const SampleImportPlan plan = planSampleImport(p_.dataEntryLayout, assigned, source.headings);
    // Refused before the worksheet changes: a failed import leaves it as it was.
    if (const std::optional<QString> why =
            sampleImportRefusal(p_.dataEntryLayout, plan, assigned, source)) {
        MsgBox(*why, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
        return;
    }
    grid->ClearRange(1, 1, grid->MaxCols(), grid->MaxRows(), true);
    int written = 0;
    bool cut = false;
    for (const SampleColumnCopy& copy : plan.copies) {
        if (copy.target > grid->MaxCols())
            continue;
        int n = lastFilledRow(source, copy.source);
        if (n > grid->MaxRows()) {
            n = grid->MaxRows();
            cut = true;
        }
        for (int i = 1; i <= n; ++i)
            grid->setCellText(i, copy.target,
                              sampleCellText(source.cell(i, copy.source), source.plainNumbers));
        written = std::max(written, n);
    }
    if (plan.recompute) {
        grid->SetActiveCell(plan.activeColumn, 1);
        target->sampledValuesChanged();
    }
    setStatus(sampledValuesStatus(written));
    if (!plan.leftOut.isEmpty())
        MsgBox(QStringLiteral("The \"") + p_.dataEntryLayout +
                   QStringLiteral("\" layout takes one column of values: \"") + plan.taken +
                   QStringLiteral("\" was imported, and \"") + plan.leftOut +
                   QStringLiteral("\", also assigned, was left out."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Data Import"));
    if (cut)
        MsgBox(QStringLiteral("The worksheet holds at most ") + QString::number(grid->MaxRows()) +
                   QStringLiteral(" values in a column; the rows after that were not imported."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
}
