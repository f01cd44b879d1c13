/*
 * Builds the import tab, brings a chosen file's summary into its panels and lets the user decide
 * whether the error source uses it. Browsing puts the path into the file box;
 * ImportAnalysisResults reads that file through p_.readSummary and either fills the panels or puts
 * the previous path back. The panel texts are the state the rest works from: texts() copies them
 * and importedUncertainty() parses one of them again. The check box handlers settle d.UseImported
 * first and signal afterwards, so a listener finds the final choice in the working copy.
 */
#include "worksheets/errorsource/ImportedResultsPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/AnalysisTypes.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/ImportedResults.h"

namespace {

// The panels of the summary's items 1 to 16.
constexpr int kImportPanels[16] = {9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};

}  // namespace

// The editing state, its data and the references inside parts are kept by reference, so what they
// refer to must outlive this widget.
ImportedResultsPanel::ImportedResultsPanel(ErrorSourceEditing& editing, ImportedSummaryParts parts,
                                           QWidget* parent)
    : QWidget(parent), e_(editing), d(editing.d), p_(std::move(parts)) {
    auto* l = new QHBoxLayout(this);
    auto* results = new QGroupBox(QStringLiteral("Imported Analysis Results"), this);
    results->setObjectName(QStringLiteral("Frame2"));
    auto* rg = new QGridLayout(results);
    auto* subject = new QGroupBox(QStringLiteral("Subject Parameter"), this);
    subject->setObjectName(QStringLiteral("Frame3"));
    auto* sg = new QGridLayout(subject);
    // All nineteen panels start hidden; the sixteen named in left and right are then moved into a
    // group box and shown. Panels 8, 10 and 12 stay hidden, yet 8 and 10 carry the path and file
    // version of an import, and texts() hands them out with the rest.
    for (int k = 0; k < 19; ++k) {
        pnl_Import[k] = resultPanel(this, indexedName("pnl_Import", k));
        pnl_Import[k]->setMinimumWidth(100);
        pnl_Import[k]->hide();
    }
    struct Panel {
        int index;
        const char* label;
    };
    const Panel left[] = {{0, "Nominal Value"},        {1, "Estimated Value"},
                          {17, "Analysis Type"},       {4, "Standard Uncertainty"},
                          {3, "Confidence Level (%)"}, {6, "Expanded Uncertainty"},
                          {2, "Degrees of Freedom"},   {7, "Error Distribution"}};
    const Panel right[] = {{9, "Manufacturer"},  {18, "Model Number"},     {13, "Parameter Name"},
                           {14, "Qualifier 1"},  {15, "Qualifier 2"},      {11, "Meas Area"},
                           {5, "Nominal Units"}, {16, "Uncertainty Units"}};
    int r = 0;
    for (const Panel& p : left) {
        // setParent() leaves a widget hidden, so show() has to come after it.
        pnl_Import[p.index]->setParent(results);
        pnl_Import[p.index]->show();
        rg->addWidget(captionLabel(results, QString::fromLatin1(p.label)), r, 0);
        rg->addWidget(pnl_Import[p.index], r++, 1);
    }
    r = 0;
    for (const Panel& p : right) {
        pnl_Import[p.index]->setParent(subject);
        pnl_Import[p.index]->show();
        sg->addWidget(captionLabel(subject, QString::fromLatin1(p.label)), r, 0);
        sg->addWidget(pnl_Import[p.index], r++, 1);
    }
    rg->setColumnStretch(1, 1);
    sg->setColumnStretch(1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(results);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(captionLabel(this, QStringLiteral("Analysis File")));
    txt_AnalysisFile = namedLineEdit(this, QStringLiteral("txt_AnalysisFile"));
    txt_AnalysisFile->setReadOnly(true);
    fileRow->addWidget(txt_AnalysisFile, 1);
    cmd_Browse = new QPushButton(QStringLiteral("   Browse"), this);
    cmd_Browse->setObjectName(QStringLiteral("cmd_Browse"));
    connect(cmd_Browse, &QPushButton::clicked, this, [this] { cmd_Browse_Click(); });
    fileRow->addWidget(cmd_Browse);
    side->addLayout(fileRow);
    chk_UseImported = new QCheckBox(QStringLiteral("Use Imported Data in Analysis"), this);
    chk_UseImported->setObjectName(QStringLiteral("chk_UseImported"));
    chk_ClearImported = new QCheckBox(QStringLiteral("Clear Data"), this);
    chk_ClearImported->setObjectName(QStringLiteral("chk_ClearImported"));
    // Both boxes wait for a file: they are enabled after a successful import, or by showSummary
    // when a file name is stored.
    chk_UseImported->setEnabled(false);
    chk_ClearImported->setEnabled(false);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chk_UseImported);
    checks->addWidget(chk_ClearImported);
    checks->addStretch();
    QToolButton* info = infoButton(this, 7, this, [this](int i) { emit infoRequested(i); });
    checks->addWidget(info);
    side->addLayout(checks);
    l->addLayout(side, 1);
    l->addWidget(subject, 1);

    // clicked is emitted for the user's clicks and not for setChecked(), so the ticks set by this
    // class do not run the handlers again.
    connect(chk_UseImported, &QCheckBox::clicked, this,
            [this](bool checked) { chk_UseImported_Click(checked); });
    connect(chk_ClearImported, &QCheckBox::clicked, this, [this] { chk_ClearImported_Click(); });
}

ImportTexts ImportedResultsPanel::texts() const {
    ImportTexts t;
    for (int k = 0; k < 19; ++k)
        t.captions[k] = pnl_Import[k]->text();
    t.analysisFile = txt_AnalysisFile->text();
    t.useImported = chk_UseImported->isChecked();
    return t;
}

// Takes the number from the panel and not from p_.summary, so it also holds for a summary that
// showSummary filled in from the working copy.
double ImportedResultsPanel::importedUncertainty() const {
    return ControlNumber(pnl_Import[4]->text());
}

void ImportedResultsPanel::showSummary() {
    // Items 1 to 16 and the panels that show them.
    static const int panels[17] = {-1, 9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};
    // d.ImportedSummary counts its items from 1, hence the unused -1 in front of the panel
    // numbers. Item 12, the standard uncertainty, goes to panels[12], which is panel 4, the one
    // importedUncertainty reads. Item 17 is the file name.
    for (int k = 1; k <= 16; ++k)
        pnl_Import[panels[k]]->setText(d.ImportedSummary[k]);
    txt_AnalysisFile->setText(d.ImportedSummary[17]);
    const bool hasFile = !d.ImportedSummary[17].trimmed().isEmpty();
    chk_UseImported->setEnabled(hasFile);
    chk_ClearImported->setEnabled(hasFile);
    FlagScope quiet(e_.SuppressEvents);
    chk_UseImported->setChecked(d.UseImported);
}

void ImportedResultsPanel::cmd_Browse_Click() {
    if (e_.SuppressEvents)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Locate the Desired Analysis File");
    request.filter = QStringLiteral("Velmoran Files (*.vlm)|*.vlm");
    request.filterIndex = 1;
    request.fileName = txt_AnalysisFile->text().trimmed();
    request.mustExist = true;
    p_.errorFlag = false;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return;
    // Has to be taken before the box gets the new path, because this is the text a refusal puts
    // back.
    PreviousAnalysisFile = txt_AnalysisFile->text();
    txt_AnalysisFile->setText(*chosen);
    if (ImportAnalysisResults()) {
        chk_UseImported->setEnabled(true);
        chk_ClearImported->setEnabled(true);
    }
    // An error flag raised during the import does not outlast this handler.
    p_.errorFlag = false;
}

bool ImportedResultsPanel::ImportAnalysisResults() {
    const QString path = txt_AnalysisFile->text().trimmed();
    if (path.isEmpty())
        return false;
    // An empty text means that the reader has already told the user, so only the file name is put
    // back. The result is always false, which lets each refusal be returned directly.
    const auto refuse = [this](const QString& text, const QString& title) {
        if (!text.isEmpty())
            MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
        txt_AnalysisFile->setText(PreviousAnalysisFile);
        return false;
    };
    const QFileInfo info(path);
    if (info.suffix().toLower() != QStringLiteral("vlm"))
        return refuse(QStringLiteral("The file must be an Velmoran analysis file."),
                      QStringLiteral("Invalid File"));
    if (!info.isFile())
        return refuse(QStringLiteral("The specified file could not be located."),
                      QStringLiteral("File Not Found"));
    // The reader tells why it refuses a file and leaves the open analysis as
    // it was; the summary is taken only when it is whole.
    const AnalysisSummaryRecord summaryBefore = p_.summary;
    // The reader writes straight into the summary and version of the open analysis, and the
    // separators can be tested only once the record is filled. Both old values are therefore kept
    // until that test has passed.
    const float versionBefore = p_.fileVersion;
    if (!p_.readSummary(path))
        return refuse(QString(), QString());
    // Texts shown under other separators would read here as other numbers
    // ("1,25" as 125): such a summary is not taken at all.
    if (!SummaryNumbersReadHere(p_.summary)) {
        p_.summary = summaryBefore;
        p_.fileVersion = versionBefore;
        return refuse(QStringLiteral("The analysis results in ") + QDir::toNativeSeparators(path) +
                          QStringLiteral(" were saved with other number settings (decimal and "
                                         "thousands separators) than this computer uses.  "
                                         "They have not been imported."),
                      QStringLiteral("Invalid File"));
    }
    // From here on nothing can refuse the file, so the panels never show a mixture of two
    // summaries. The items count from 0 here: items[11], the standard uncertainty, goes to
    // kImportPanels[11], panel 4.
    const std::array<QString, 16> items = SummaryImportTexts(p_.summary);
    for (int i = 0; i < 16; ++i)
        pnl_Import[kImportPanels[i]]->setText(items[i]);
    pnl_Import[8]->setText(path);
    // Seven significant digits hide what a float gains when it is widened to double: 0.1f gives
    // "0.1" and not "0.1000000015".
    pnl_Import[10]->setText(QString::number(p_.fileVersion, 'g', 7));
    return true;
}

void ImportedResultsPanel::chk_UseImported_Click(bool checked) {
    if (e_.SuppressEvents)
        return;
    d.UseImported = checked && importedUncertainty() > 0.0;
    if (checked && !d.UseImported) {
        FlagScope quiet(e_.SuppressEvents);
        chk_UseImported->setChecked(false);
    }
    emit useImportedChanged();
}

void ImportedResultsPanel::chk_ClearImported_Click() {
    // Read before the block resets the choice, since importCleared has to report the state from
    // before.
    const bool wasUsed = d.UseImported;
    {
        FlagScope quiet(e_.SuppressEvents);
        txt_AnalysisFile->clear();
        pnl_Import[8]->clear();
        pnl_Import[10]->clear();
        // p_.summary refers to the record of the open analysis, so this empties that record and
        // not just the display.
        p_.summary = AnalysisSummaryRecord{};
        for (int k : kImportPanels)
            pnl_Import[k]->clear();
        chk_UseImported->setChecked(false);
        chk_ClearImported->setChecked(false);
        chk_UseImported->setEnabled(false);
        chk_ClearImported->setEnabled(false);
        d.UseImported = false;
    }
    // Emitted outside the block, so that the slots run with SuppressEvents back at its old value.
    emit importCleared(wasUsed);
}
