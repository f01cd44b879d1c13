// The data entry worksheet's commands that hand the work to other windows:
// printing and previewing the sample's report, the notes, the data import,
// external programs, the view choice, help and the information buttons.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "core/NotesText.h"
#include "core/UncertaintyTypes.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/RandomSampleReport.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

namespace {

constexpr int kHelpContext = 143;
// The panel each information button explains, by the header it sits in, and its topic.
constexpr std::array<int, 5> kInfoHeaders{5, 1, 3, 2, 4};
// The two arrays are read with the same index, so button 0 sits in pnlHeader[5] and opens topic
// 628. A new button needs an entry at the same place in both, and buildInfoButtons needs
// kInfoHeaders to be as long as btn_Info.
constexpr std::array<int, 5> kInfoTopics{628, 630, 632, 629, 631};
const QString kReportTitle = QStringLiteral("Measurement Data");

}  // namespace

// Import goes into the tools menu handed in, and the rest goes onto the bar from left to right as
// built here. The actions are kept in members because later methods change their captions and
// their enabled and checked states.
void DataEntryTemplate::buildOutputMenus(QMenuBar* bar, QMenu* tools) {
    tools->addSeparator();
    mnu_Import = tools->addAction(QStringLiteral("&Import Data"));
    mnu_Import->setObjectName(QStringLiteral("mnu_Import"));
    connect(mnu_Import, &QAction::triggered, this, [this] { mnu_Import_Click(); });

    QMenu* print = bar->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnu_Output"));
    const QStringList prints{
        QStringLiteral("&Print"),         QStringLiteral("Pre&view"),
        QStringLiteral("&Include Notes"), QString(),
        QStringLiteral("Report &Fonts"),  QStringLiteral("Report &Nomenclature")};
    for (int i = 0; i < prints.size(); ++i) {
        // An empty text stands for a separator but still uses up its index. Report Fonts therefore
        // stays 4 and Report Nomenclature 5, the numbers mnu_Print_Click switches on.
        QAction* a = prints[i].isEmpty() ? print->addSeparator() : print->addAction(prints[i]);
        a->setObjectName(i == 2 ? QStringLiteral("mnu_IncludeNotes")
                                : QStringLiteral("mnu_Print_%1").arg(i));
        if (!prints[i].isEmpty())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Print_Click(i); });
        mnu_Print[size_t(i)] = a;
    }
    // This is a second pointer to entry 2, not another action. Being checkable, it has already
    // flipped its check mark when triggered arrives, so mnu_Print_Click reads the new state.
    mnu_IncludeNotes = mnu_Print[2];
    mnu_IncludeNotes->setCheckable(true);

    mnu_Notes = addMenuCommand(bar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                               [this] { mnu_Notes_Click(); });

    QMenu* run = addRunMenu(
        bar,
        {.menu = QStringLiteral("mnu_Run"),
         .item = QStringLiteral("mnu_Run_Action_%1"),
         .separator = 3},
        this, [this](int i) { mnu_Run_Action_Click(i); }, mnu_Run_Action);
    // The Gage R&R study below the Run commands.
    mnu_Run_Action[5] = run->addSeparator();
    mnu_Run_Action[5]->setObjectName(QStringLiteral("mnu_Run_Action_5"));
    // The doubled ampersand shows as a single one, so the item reads "Gage R&R" with G as its
    // access key.
    mnu_Run_Action[6] = run->addAction(QStringLiteral("&Gage R&&R"));
    mnu_Run_Action[6]->setObjectName(QStringLiteral("mnu_Run_Action_6"));
    connect(mnu_Run_Action[6], &QAction::triggered, this, [this] { mnu_Run_Action_Click(6); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    const QStringList views{QStringLiteral("&Histogram"), QStringLiteral("&Control Chart")};
    for (int i = 0; i < 2; ++i) {
        mnu_View_Action[size_t(i)] = view->addAction(views[i]);
        mnu_View_Action[size_t(i)]->setObjectName(QStringLiteral("mnu_View_Action_%1").arg(i));
        connect(mnu_View_Action[size_t(i)], &QAction::triggered, this,
                [this, i] { mnu_View_Action_Click(i); });
    }

    mnu_Help = addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });
}

// Puts a flat button at the right end of each listed header bar. The headers must exist by then
// and have no layout of their own, because Qt does not replace a layout that is already set on a
// widget.
void DataEntryTemplate::buildInfoButtons() {
    for (size_t i = 0; i < btn_Info.size(); ++i) {
        QLabel* bar = pnlHeader[size_t(kInfoHeaders[i])];
        auto* b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("btn_Info_%1").arg(i));
        b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        b->setIconSize(QSize(14, 14));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Information about this panel"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 2, 0);
        // The stretch comes first and takes the free width, which pushes the button to the right
        // and leaves the header's own text readable on the left.
        row->addStretch(1);
        row->addWidget(b);
        const int index = int(i);
        connect(b, &QToolButton::clicked, this, [this, index] { btn_Info_Click(index); });
        btn_Info[i] = b;
    }
}

// The returned function captures the worksheet and reads its panels and grid when it runs, not
// when it is made. It must not run after the worksheet is gone.
ReportBuilding::ReportWriter DataEntryTemplate::sampleReportWriter() {
    return [this](Analysis& a, Session& s, Settings& settings, ReportDocument& d) {
        const ParameterSide side =
            p_ == kMeasuringSample ? ParameterSide::Measuring : ParameterSide::Subject;
        // The decimals of the values and deviations as the worksheet shows them.
        int valueDecimals = ControlDecimalPlaces(stats_->meanText());
        int deviationDecimals = ControlDecimalPlaces(stats_->meanDeviationText());
        const int L = LastFilledRow(SS, 1);
        // The widest entry decides: if the mean shows 2 decimals and one value in column 1 shows
        // 4, the values print with 4. Column 2 does the same for the deviations. Without filled
        // rows the decimals of the shown mean and mean deviation stand.
        for (int r = 1; r <= L; ++r) {
            valueDecimals = std::max<int>(valueDecimals, ControlDecimalPlaces(SS->cellText(r, 1)));
            deviationDecimals =
                std::max<int>(deviationDecimals, ControlDecimalPlaces(SS->cellText(r, 2)));
        }
        const double sampleSize = ControlNumber(stats_->sampleSizeText());
        // The copy's row is the worksheet's as OK would write it, so
        // distribution and type speak of the sample printed beside them.
        ApplyRandomSourceRow(a.mainTable, result());
        AssignUncertaintyTypes(a, s, 10, Screen::MainScreen);
        return PrintRandomSampleReport(a, s, settings, d, side, valueDecimals, deviationDecimals,
                                       1, sampleSize);
    };
}

// The index is the position in the print menu's list; the separator's 3 falls through to default.
// Printing and previewing both store the present sample in the record without waiting for OK, and
// restoreSnapshot can undo that.
void DataEntryTemplate::mnu_Print_Click(int index) {
    const int e = randomReportEntry(p_);
    switch (index) {
        case 0:
            // Storing is passed along as a callback, so the print service decides when it happens.
            // The preview case below stores first and builds its document afterwards.
            services_.viewing.printReportCopies(this, kReportTitle, sampleReportWriter(), [this] {
                stats_->syncForm();
                StoreSampleResults(parts_.record, p_, form_, commitInputs(),
                                   data_->gridRows(LastFilledRow(SS, 1)));
            });
            break;
        case 1: {
            parts_.reportKind = QStringLiteral("Random");
            stats_->syncForm();
            StoreSampleResults(parts_.record, p_, form_, commitInputs(),
                               data_->gridRows(LastFilledRow(SS, 1)));
            ReportDocument doc;
            // If the report cannot be built, no preview opens, but the results stored just above
            // stay in the record.
            if (services_.reports.buildReport(doc, sampleReportWriter()))
                services_.viewing.previewDocument(doc, this, kReportTitle);
            break;
        }
        case 2:
            // A checked item is stored as -1 and an unchecked one as 0; Form_Load takes any
            // nonzero value as checked. The entry is indexed by randomReportEntry, not by the
            // sample number itself.
            parts_.record.notesSelected[e] = mnu_IncludeNotes->isChecked() ? -1 : 0;
            break;
        case 4:
        case 5:
            services_.navigation.showOptions(Screen::DataEntryTemplate, index == 4 ? 2 : 4);
            break;
        default:
            break;
    }
}

// Asterisks around the caption mark a sample that has notes. Without notes the include command is
// only disabled: its check mark and the stored choice stay as they were.
void DataEntryTemplate::showNotesState() {
    if (IsRichTextNotEmpty(parts_.notes[p_])) {
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
        mnu_IncludeNotes->setEnabled(true);
    } else {
        mnu_Notes->setText(QStringLiteral("&Notes"));
        mnu_IncludeNotes->setEnabled(false);
    }
}

// The caption is refreshed as soon as editNotes returns, so it reflects what the notes hold at
// that moment.
void DataEntryTemplate::mnu_Notes_Click() {
    services_.tools.editNotes(QStringLiteral("RandomErrorWorksheet"), this);
    showNotesState();
}

void DataEntryTemplate::mnu_Import_Click() {
    // The grid's layout, which the data import fills it by.
    QString layout;
    switch (form_.type) {
        case SampleType::Values:
            layout = QStringLiteral("Data");
            break;
        case SampleType::Cells:
            layout = QStringLiteral("Cells");
            break;
        case SampleType::Mixed:
            layout = QStringLiteral("Mixed");
            break;
        default:
            layout = QStringLiteral("Means");
            break;
    }
    // The import fills the grid and presses cmd_ssChange itself.
    services_.navigation.importSampledValues(layout, this);
    // SetActiveCell takes the column before the row and counts from 1, whereas cellText takes the
    // row first.
    SS->SetActiveCell(1, 1);
    ShowConfidenceLimits();
}

void DataEntryTemplate::mnu_Run_Action_Click(int index) {
    // "Gage R&R" (6) runs nothing.
    services_.navigation.runMenuCommand(index);
}

void DataEntryTemplate::mnu_View_Action_Click(int index) {
    // The worksheet always shows the histogram; the choice is only recorded.
    parts_.record.chartView[size_t(p_)] = qint16(index == 1 ? 1 : 0);
}

void DataEntryTemplate::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext);
}

// Clicks are ignored while events are suppressed. The range check protects the array access: index
// 2 opens topic 632, and 5 would lie past the end.
void DataEntryTemplate::btn_Info_Click(int index) {
    if (suppressEvents_ || index < 0 || index >= int(kInfoTopics.size()))
        return;
    ShowHelpTopic(kInfoTopics[size_t(index)]);
}
