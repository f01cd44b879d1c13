#include "screens/main/UncertaintyPrecision.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/MainScreenLogic.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/ErrorSourceTable.h"
#include "screens/main/MainScreenView.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"

namespace {

const QString kTitle = QStringLiteral("Display Precision");
constexpr int kTotal = 12;

QString headingFor(const RowTexts& names, int entry) {
    QString text = QStringLiteral("Set the Displayed Precision for ");
    if (entry >= 0 && entry <= kTotal)
        text += names[entry];
    if (entry != 0 && entry != 1 && entry != 2 && entry != 6 && entry != kTotal)
        text += QStringLiteral(" Error");
    return text;
}

// The digits a typed text asks for; -1 when it is beyond what is allowed, -2
// when it is no number at all.
int typedDigits(const QString& text) {
    QString t = text.trimmed();
    if (ReadTypedNumber(t).state == TypedNumberState::NotNumber)
        return -2;
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.isEmpty())
        return 0;
    // More digits than any allowed count has: refused before converting.
    if (t.size() > 2)
        return -1;
    const long n = std::lround(TextNumber(t));
    return n >= 0 && n <= kMaxPrecisionDigits ? static_cast<int>(n) : -1;
}

// The cells the dialog writes into: the main screen's table, when the main
// screen opened it.
MainScreenView* tableOf(QWidget* parent) {
    return parent ? parent->findChild<ErrorSourceTable*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

}  // namespace

UncertaintyPrecisionParts UncertaintyPrecision::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.mainTable = groups.analysis.mainTable,
            .totalErrorLimits = s.TotalErrorLimits,
            .errorSourceNames = s.ErrorSourceNames,
            .precisionColumn = s.TemplateParameter.PrecisionColumn,
            .errorFlag = s.ErrorFlag,
            .entry = std::clamp<int>(s.CurrentErrorSource, 0, kTotal),
            .boldFonts = groups.settings.BoldFontsOption != 0};
}

UncertaintyPrecision::UncertaintyPrecision(const UncertaintyPrecisionParts& parts,
                                           const Services& services, QWidget* parent,
                                           ResultReceiver<DisplayPrecisionResult> receiver)
    : QDialog(parent),
      p_(parts),
      services_(services),
      view_(tableOf(parent)),
      receiver_(std::move(receiver)) {
    setObjectName(QStringLiteral("UncertaintyPrecision"));
    setWindowTitle(kTitle);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    pnlHeader = new QLabel(QStringLiteral("Set the Precision for the Selected Quantity"), this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAlignment(Qt::AlignCenter);
    pnlHeader->setWordWrap(true);
    pnlHeader->setFrameShape(QFrame::Panel);
    pnlHeader->setFrameShadow(QFrame::Raised);
    pnlHeader->setMargin(4);
    v->addWidget(pnlHeader);

    auto* row = new QHBoxLayout;
    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAlignment(Qt::AlignRight);
    txt->setMaximumWidth(60);
    SetWindowStyle(txt);
    row->addWidget(PanelWith(this, QStringLiteral("Pnl"), txt));
    spn_Precision = new QWidget(this);
    spn_Precision->setObjectName(QStringLiteral("spn_Precision"));
    auto* spin = new QVBoxLayout(spn_Precision);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spnUp = new QToolButton(spn_Precision);
    spnUp->setArrowType(Qt::UpArrow);
    spnDown = new QToolButton(spn_Precision);
    spnDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {spnUp, spnDown}) {
        b->setFixedSize(18, 12);
        b->setFocusPolicy(Qt::NoFocus);
        spin->addWidget(b);
    }
    row->addWidget(spn_Precision);
    pnl_Description = new QLabel(QStringLiteral("digits past the decimal"), this);
    pnl_Description->setObjectName(QStringLiteral("pnl_Description"));
    row->addWidget(pnl_Description, 1);
    v->addLayout(row);

    const char* const options[] = {" Apply to all error sources",
                                   " Apply to all confidence levels"};
    for (int i = 0; i < 2; ++i) {
        optApply[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
        optApply[i]->setObjectName(QStringLiteral("optApply(%1)").arg(i));
        v->addWidget(optApply[i]);
    }

    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"OK", "Cancel", "Apply"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        cmd[i]->setCursor(SharedResources::instance().customPointer());
        // The panels' normal and highlight colours (&HF0D2C8, &HFFE1DC).
        cmd[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: #c8d2f0; padding: 3px 12px; }"
                           "QPushButton:hover { background: #dce1ff; }"));
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        buttons->addWidget(cmd[i]);
    }
    v->addLayout(buttons);
    // Enter presses the focused button, and OK from the box.
    cmd[0]->setDefault(true);

    connect(spnUp, &QToolButton::clicked, this, [this] { spn_Precision_UpClick(); });
    connect(spnDown, &QToolButton::clicked, this, [this] { spn_Precision_DownClick(); });
    connect(txt, &QLineEdit::textChanged, this, [this] { txt_Change(); });
    txt->installEventFilter(this);
    Form_Load();
}

void UncertaintyPrecision::Form_Load() {
    SetControlsBold(this, p_.boldFonts);
    services_.fitting.fitToScreen(this);
    const int entry = p_.entry;
    pnlHeader->setText(headingFor(p_.errorSourceNames, entry));
    p_.errorFlag = false;

    // The main screen's active control: a text box's text, a label's
    // caption, otherwise the heading.
    QString shown = pnlHeader->text();
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        shown = box->text();
    else if (auto* label = qobject_cast<QLabel*>(QApplication::focusWidget()))
        shown = label->text();
    PrecisionDialogDigits = DecimalPlacesOf(shown);
    const QString& column = p_.precisionColumn;
    if (column == QLatin1String("Limits"))
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceLimitsPrecision;
    else if (column == QLatin1String("Confidence"))
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceConfidencePrecision;
    else
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceStdUncertaintyPrecision;

    TakePrecisionSnapshot();
    if (column == QLatin1String("Sigma")) {
        PrecisionDialogDigits = p_.mainTable.rows[entry].ErrorSourceStdUncertaintyDigits;
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceStdUncertaintyPrecision;
    } else if (column == QLatin1String("Limits")) {
        PrecisionDialogDigits = p_.mainTable.rows[entry].ErrorSourceLimitsDigits;
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceLimitsPrecision;
    } else if (column == QLatin1String("Confidence")) {
        PrecisionDialogDigits = p_.mainTable.rows[entry].ErrorSourceConfidenceDigits;
        PrecisionDialogPrecision = p_.mainTable.rows[entry].ErrorSourceConfidencePrecision;
    }
    FirstPaint = true;
    DigitsEdited = false;
    DigitsAtLoad = PrecisionDialogDigits;
    PrecisionSetAtLoad = p_.mainTable.rows[entry].ErrorSourcePrecisionSet;
    showDigits(PrecisionDialogDigits);
}

void UncertaintyPrecision::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FirstPaint)
        return;
    FirstPaint = false;
    DigitsEdited = false;
    showDigits(PrecisionDialogDigits);
    txt->setFocus();
    txt->selectAll();
}

void UncertaintyPrecision::showDigits(int digits) {
    const QSignalBlocker block(txt);
    txt->setText(QString::number(digits));
}

void UncertaintyPrecision::TakePrecisionSnapshot() {
    Snapshot& s = snapshot_;
    s.table = TakeErrorSourceSnapshot(p_.mainTable);
    for (int i = 0; i <= kTotal; ++i)
        s.precisionSet[i] = p_.mainTable.rows[i].ErrorSourcePrecisionSet ? -1 : 0;
    s.totalErrorLimits = p_.totalErrorLimits;
    s.totalConfidence = p_.mainTable.TotalConfidence;
    s.totalConfidenceFormat = p_.mainTable.TotalConfidenceFormat;
}

void UncertaintyPrecision::showEntry(int i, int col) {
    if (!view_)
        return;
    QString text;
    // The total keeps the precision as set; a source row shows two significant
    // digits, in the one form of its row.
    const ErrorSourceRow& row = p_.mainTable.rows[i];
    if (col == MainGrid::StdUncertaintyColumn)
        text = i == kTotal ? valueOrInfinite(row.ErrorSourceStdUncertainty,
                                             row.ErrorSourceStdUncertaintyFormat)
                           : rowUncertaintyCell(row);
    else if (col == MainGrid::ConfidenceColumn)
        text = i == kTotal ? valueOrInfinite(p_.mainTable.TotalConfidence,
                                             p_.mainTable.TotalConfidenceFormat)
                           : valueOrInfinite(p_.mainTable.rows[i].ErrorSourceConfidence,
                                             p_.mainTable.rows[i].ErrorSourceConfidenceFormat);
    else if (col == MainGrid::LimitsColumn)
        text = i == kTotal ? valueOrInfinite(p_.totalErrorLimits, row.ErrorSourceLimitsFormat)
                           : rowLimitsCell(row);
    else
        return;
    view_->setCellText(i + 1, col, text);
}

void UncertaintyPrecision::press() {
    if (receiver_)
        receiver_({});
}

void UncertaintyPrecision::ApplyPrecision() {
    const qint16 d = PrecisionDialogDigits;
    const qint16 p = PrecisionDialogPrecision;
    const QString F = DecimalFormat(d);
    const int i = p_.entry;
    const QString& column = p_.precisionColumn;
    if (optApply[0]->isChecked()) {
        for (int e = 0; e <= kTotal; ++e) {
            p_.mainTable.rows[e].ErrorSourcePrecisionSet = -1;
            p_.mainTable.rows[e].ErrorSourceStdUncertaintyDigits =
                p_.mainTable.rows[e].ErrorSourceLimitsDigits = d;
            p_.mainTable.rows[e].ErrorSourceStdUncertaintyFormat =
                p_.mainTable.rows[e].ErrorSourceLimitsFormat = F;
            p_.mainTable.rows[e].ErrorSourceLimitsPrecision =
                p_.mainTable.rows[e].ErrorSourceStdUncertaintyPrecision = p;
            showEntry(e, e == kTotal ? 3 : 5);
            showEntry(e, e == kTotal ? 5 : 3);
        }
        press();
    } else if (optApply[1]->isChecked()) {
        for (int e = 0; e < kTotal; ++e) {
            p_.mainTable.rows[e].ErrorSourceConfidenceDigits = d;
            p_.mainTable.rows[e].ErrorSourceConfidencePrecision = p;
            p_.mainTable.rows[e].ErrorSourceConfidenceFormat = F;
            showEntry(e, MainGrid::ConfidenceColumn);
        }
        p_.mainTable.TotalConfidenceFormat = F;
        showEntry(kTotal, MainGrid::ConfidenceColumn);
    } else if (column == QLatin1String("Sigma") || column == QLatin1String("Limits")) {
        const bool sigma = column == QLatin1String("Sigma");
        ErrorSourceRow& row = p_.mainTable.rows[i];
        qint16& digits = sigma ? row.ErrorSourceStdUncertaintyDigits : row.ErrorSourceLimitsDigits;
        QString& formats =
            sigma ? row.ErrorSourceStdUncertaintyFormat : row.ErrorSourceLimitsFormat;
        qint16& precision =
            sigma ? row.ErrorSourceStdUncertaintyPrecision : row.ErrorSourceLimitsPrecision;
        const int col = sigma ? MainGrid::StdUncertaintyColumn : MainGrid::LimitsColumn;
        digits = qint16(d);
        formats = F;
        if (i == kTotal) {
            p_.mainTable.rows[kTotal].ErrorSourcePrecisionSet = -1;
            showEntry(kTotal, col);
            // Only the total's standard uncertainty feeds the growth panel.
            if (sigma)
                press();
        } else {
            showEntry(i, col);
            precision = qint16(p);
            if (p_.mainTable.rows[kTotal].ErrorSourcePrecisionSet != -1)
                showEntry(kTotal, col);
        }
    } else if (column == QLatin1String("Confidence")) {
        p_.mainTable.rows[i].ErrorSourceConfidenceDigits = d;
        p_.mainTable.rows[i].ErrorSourceConfidencePrecision = p;
        p_.mainTable.rows[i].ErrorSourceConfidenceFormat = F;
        if (i == kTotal)
            p_.mainTable.TotalConfidenceFormat = F;
        showEntry(i, MainGrid::ConfidenceColumn);
    }
    ui().processEvents();
}

void UncertaintyPrecision::RestorePrecision() {
    const Snapshot& s = snapshot_;
    const ErrorSourceSnapshot& t = s.table;
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceStdUncertainty, t.stdUncertainty);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceLimits, t.limits);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat,
                           t.stdUncertaintyFormat);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceLimitsFormat, t.limitsFormat);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceConfidenceFormat, t.confidenceFormat);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits,
                           t.stdUncertaintyDigits);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceLimitsDigits, t.limitsDigits);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceConfidenceDigits, t.confidenceDigits);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyPrecision,
                           t.stdUncertaintyPrecision);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceLimitsPrecision, t.limitsPrecision);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourceConfidencePrecision, t.confidencePrecision);
    p_.mainTable.setColumn(&ErrorSourceRow::ErrorSourcePrecisionSet, s.precisionSet);
    p_.totalErrorLimits = s.totalErrorLimits;
    p_.mainTable.TotalConfidence = s.totalConfidence;
    p_.mainTable.TotalConfidenceFormat = s.totalConfidenceFormat;
    for (int e = 0; e <= kTotal; ++e) {
        showEntry(e, MainGrid::LimitsColumn);
        showEntry(e, MainGrid::StdUncertaintyColumn);
        showEntry(e, MainGrid::ConfidenceColumn);
    }
    press();
    ui().processEvents();
}

void UncertaintyPrecision::cmd_Click(int index) {
    switch (index) {
        case 0:
            ApplyPrecision();
            closing_ = true;
            accept();
            break;
        case 1:
            RestorePrecision();
            closing_ = true;
            reject();
            break;
        case 2:
            ApplyPrecision();
            break;
        default:
            break;
    }
}

void UncertaintyPrecision::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        RestorePrecision();
        closing_ = true;
    }
    event->accept();
}

void UncertaintyPrecision::spn_Precision_UpClick() {
    const long value = std::lround(TextNumber(txt->text()));
    if (value >= kMaxPrecisionDigits)
        return;
    DigitsEdited = true;
    p_.mainTable.rows[p_.entry].ErrorSourcePrecisionSet = -1;
    txt->setText(QString::number(value + 1));
}

void UncertaintyPrecision::spn_Precision_DownClick() {
    DigitsEdited = true;
    p_.mainTable.rows[p_.entry].ErrorSourcePrecisionSet = -1;
    const long value = std::lround(TextNumber(txt->text()));
    if (value > 0)
        txt->setText(QString::number(std::min<long>(value, kMaxPrecisionDigits + 1) - 1));
}

// The entry's precision counts as set once the typed count is another than
// the one the dialog opened with (txt_Change).
void UncertaintyPrecision::txt_KeyDown() {
    DigitsEdited = true;
}

void UncertaintyPrecision::txt_Change() {
    if (!DigitsEdited)
        return;
    DigitsEdited = false;
    const int digits = typedDigits(txt->text());
    if (digits == -2) {
        // Refused as every number box refuses a text that is not a number.
        MsgBox(TypedNumberRefusal(txt->text().trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        showDigits(PrecisionDialogDigits);
        txt->selectAll();
        return;
    }
    if (digits < 0) {
        // The box would take any number of digits; a count past the up-down
        // range is refused and the last good count comes back.
        MsgBox(QStringLiteral("The number of digits past the decimal must be a whole number "
                              "from 0 to %1.")
                   .arg(kMaxPrecisionDigits),
               MsgButtons::OK, MsgIcon::Exclamation, kTitle);
        showDigits(PrecisionDialogDigits);
        txt->selectAll();
        return;
    }
    PrecisionDialogDigits = static_cast<qint16>(digits);
    // Typed back to the count it opened with, the entry's precision is as it was.
    p_.mainTable.rows[p_.entry].ErrorSourcePrecisionSet =
        digits == DigitsAtLoad ? PrecisionSetAtLoad : qint16(-1);
}

bool UncertaintyPrecision::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt) {
        // Tab, the arrows and the like type nothing: leaving the box sets no precision.
        if (event->type() == QEvent::KeyPress && KeyEditsText(*static_cast<QKeyEvent*>(event)))
            txt_KeyDown();
        else if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txt, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void ShowUncertaintyPrecision(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent, ResultReceiver<DisplayPrecisionResult> receiver) {
    UncertaintyPrecision dialog(UncertaintyPrecision::partsOf(groups), services, parent,
                                std::move(receiver));
    dialog.exec();
}
