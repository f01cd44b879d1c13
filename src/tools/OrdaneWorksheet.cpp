// The Ordane worksheet: its seams, its controls and their layout.
#include "tools/OrdaneWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/EquationText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/GroupSeam.h"

namespace {

void runWorksheet(const StateGroups& groups, QWidget* parent) {
    // Whatever ends the window, only OK clears the flag.
    groups.session.ErrorFlag = true;
    OrdaneWorksheet w(groups, parent);
    if (w.exec() != QDialog::Accepted)
        groups.session.ErrorFlag = true;
}

GroupSeam<QWidget*>& seam() {
    static GroupSeam<QWidget*> s(runWorksheet);
    return s;
}

constexpr int kGridRows = 500;

QLabel* caption(const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

}  // namespace

void ShowOrdaneWorksheet(const StateGroups& groups, QWidget* parent) {
    seam().open(groups, parent);
}

std::function<void(QWidget*)> setOrdaneWorksheet(std::function<void(QWidget*)> worksheet) {
    return seam().replace(std::move(worksheet));
}

OrdaneWorksheet::OrdaneWorksheet(const StateGroups& groups, QWidget* parent)
    : SubWorksheetDialog(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    setObjectName(QStringLiteral("form_Ordane"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
    Form_Load();
}

OrdaneWorksheet::~OrdaneWorksheet() {
    // The controls go before the window does, and their focus with them.
    disconnect(focusConnection_);
}

void OrdaneWorksheet::buildWindow() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 0, 8, 8);
    root->setSpacing(2);
    buildMenus();
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(16, 16));
    tb->setFloatable(false);
    tb->setMovable(false);
    root->addWidget(tb);
    root->addSpacing(12);

    pnlHeader = new QLabel(QStringLiteral("Parameter Description"));
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    QFont bold = pnlHeader->font();
    bold.setBold(true);
    pnlHeader->setFont(bold);
    root->addWidget(pnlHeader);

    // The rows, top to bottom: item labels and boxes, parameter labels and
    // boxes, units labels with the limit options, the units with the
    // symmetric box, the two limit equations with Refresh and COMPUTE.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    root->addLayout(g);
    auto label = [](int index, const QString& text) {
        QLabel* l = caption(text);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(index));
        return l;
    };
    const QString itemLabels[] = {QStringLiteral("&Manufacturer"), QStringLiteral("Model Number"),
                                  QStringLiteral("Option"), QStringLiteral("Description")};
    for (int i = 0; i < 4; ++i) {
        txt_ItemText[size_t(i)] = new QLineEdit;
        txt_ItemText[size_t(i)]->setObjectName(QStringLiteral("txt_ItemText_%1").arg(i));
        txt_ItemText[size_t(i)]->installEventFilter(this);
        QLabel* l = label(i, itemLabels[i]);
        l->setBuddy(txt_ItemText[size_t(i)]);
        g->addWidget(l, 0, i);
        g->addWidget(txt_ItemText[size_t(i)], 1, i);
    }
    const QString paramLabels[] = {QStringLiteral("Parameter Name"), QStringLiteral("Qualifier 1"),
                                   QStringLiteral("Qualifier 2")};
    for (int i = 0; i < 3; ++i) {
        txt_ParamText[size_t(i)] = new QLineEdit;
        txt_ParamText[size_t(i)]->setObjectName(QStringLiteral("txt_ParamText_%1").arg(i));
        txt_ParamText[size_t(i)]->installEventFilter(this);
        QLabel* l = label(i + 4, paramLabels[i]);
        l->setBuddy(txt_ParamText[size_t(i)]);
        g->addWidget(l, 2, i);
        g->addWidget(txt_ParamText[size_t(i)], 3, i);
    }

    const char* comboNames[] = {"cbo_MeasArea", "cbo_NomUnits", "cbo_TolUnits"};
    const QString comboLabels[] = {QStringLiteral("Measurement Area"),
                                   QStringLiteral("Nominal Units"),
                                   QStringLiteral("Tolerance Units")};
    QComboBox** combos[] = {&cbo_MeasArea, &cbo_NomUnits, &cbo_TolUnits};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(comboNames[i]));
        c->setEditable(true);
        c->lineEdit()->setReadOnly(true);
        c->setMinimumContentsLength(10);
        c->installEventFilter(this);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        *combos[i] = c;
        if (i == 0)
            connect(c, &QComboBox::activated, this, [this](int index) { areaListSelected(index); });
        auto* drop = new QToolButton;
        drop->setObjectName(QStringLiteral("cmd_DropDown_%1").arg(i));
        drop->setArrowType(Qt::DownArrow);
        drop->setFocusPolicy(Qt::NoFocus);
        connect(drop, &QToolButton::clicked, this, [this, i] { cmd_DropDown_Click(i); });
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(c, 1);
        row->addWidget(drop);
        QLabel* l = label(i + 8, comboLabels[i]);
        l->setBuddy(c);
        g->addWidget(l, 4, i);
        g->addLayout(row, 5, i);
    }

    const QString texts[] = {QStringLiteral("&Two-Sided Limits"),
                             QStringLiteral("&Single-Sided Upper"),
                             QStringLiteral("Single-Si&ded Lower")};
    for (int i = 0; i < 3; ++i) {
        opt_Limits[size_t(i)] = new QRadioButton(texts[i]);
        opt_Limits[size_t(i)]->setObjectName(QStringLiteral("opt_Limits_%1").arg(i));
        connect(opt_Limits[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Limits_Click(i);
        });
    }
    chk_Symmetric = new QCheckBox(QStringLiteral("S&ymmetric"));
    chk_Symmetric->setObjectName(QStringLiteral("chk_Symmetric"));
    connect(chk_Symmetric, &QCheckBox::toggled, this, [this] { chk_Symmetric_Click(); });
    auto* options = new QGridLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->setVerticalSpacing(2);
    options->addWidget(opt_Limits[0], 0, 0);
    options->addWidget(opt_Limits[1], 0, 1);
    options->addWidget(chk_Symmetric, 1, 0);
    options->addWidget(opt_Limits[2], 1, 1);
    g->addLayout(options, 4, 3, 2, 1);

    auto makeBox = [this](const char* name, const char* copy, RichTextBox*& rtf) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(int(MaxEquationLength));
        e->installEventFilter(this);
        rtf = new RichTextBox(this);
        rtf->setObjectName(QString::fromLatin1(copy));
        rtf->hide();
        return e;
    };
    txt_UpperLimitEq = makeBox("txt_UpperLimitEq", "rtf_UpperLimitEq", rtf_UpperLimitEq);
    txt_LowerLimitEq = makeBox("txt_LowerLimitEq", "rtf_LowerLimitEq", rtf_LowerLimitEq);
    connect(txt_UpperLimitEq, &QLineEdit::textChanged, this,
            [this] { limitEquationChanged(true); });
    connect(txt_LowerLimitEq, &QLineEdit::textChanged, this,
            [this] { limitEquationChanged(false); });
    QLabel* upper = label(12, QStringLiteral("Upper Limit Equation"));
    upper->setBuddy(txt_UpperLimitEq);
    QLabel* lower = label(13, QStringLiteral("Lower Limit Equation"));
    lower->setBuddy(txt_LowerLimitEq);
    cmd_Refresh = new QPushButton(QStringLiteral("Refresh"));
    cmd_Refresh->setObjectName(QStringLiteral("cmd_Refresh"));
    cmd_Refresh->setAutoDefault(false);
    connect(cmd_Refresh, &QPushButton::clicked, this, [this] { cmd_Refresh_Click(); });
    cmd_Evaluate = new QPushButton(QStringLiteral("COMPUTE"));
    cmd_Evaluate->setObjectName(QStringLiteral("cmd_Evaluate"));
    cmd_Evaluate->setAutoDefault(false);
    connect(cmd_Evaluate, &QPushButton::clicked, this, [this] { cmd_Evaluate_Click(); });
    g->addWidget(upper, 6, 0);
    g->addWidget(txt_UpperLimitEq, 6, 1, 1, 2);
    g->addWidget(cmd_Refresh, 6, 3, Qt::AlignLeft);
    g->addWidget(lower, 7, 0);
    g->addWidget(txt_LowerLimitEq, 7, 1, 1, 2);
    g->addWidget(cmd_Evaluate, 7, 3, Qt::AlignLeft);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    // The equation section, then the variable grid, each the width of the window.
    txt_eqn = new RichTextBox;
    txt_eqn->setObjectName(QStringLiteral("txt_eqn"));
    txt_eqn->setMaximumLength(MaxEquationLength);
    txt_eqn->setLineWrapMode(QTextEdit::NoWrap);
    txt_eqn->setAcceptRichText(false);
    txt_eqn->setTabChangesFocus(false);
    txt_eqn->installEventFilter(this);
    connect(txt_eqn, &QTextEdit::textChanged, this, [this] {
        if (SuppressEquationEvents)
            return;
        if (ArrowKeyPressed)
            ArrowKeyPressed = false;
        else if (!FormattingEquation)
            EquationChanged = true;
    });
    auto* sectionHead = new QHBoxLayout;
    QLabel* eqn = caption(QStringLiteral("Equation Section"), txt_eqn);
    eqn->setObjectName(QStringLiteral("pnl_Eqn"));
    cmd_AddVariables = new QPushButton(QStringLiteral("Add Variables from Equation"));
    cmd_AddVariables->setObjectName(QStringLiteral("cmd_AddVariables"));
    cmd_AddVariables->setAutoDefault(false);
    connect(cmd_AddVariables, &QPushButton::clicked, this, [this] {
        if (txt_eqn->hasFocus())
            sectionLeft();
        gridCellClicked(1, 1);
        AddVariablesFromEquation();
    });
    sectionHead->addWidget(eqn);
    sectionHead->addStretch();
    sectionHead->addWidget(cmd_AddVariables);
    root->addSpacing(4);
    root->addLayout(sectionHead);
    root->addWidget(txt_eqn, 2);

    SS = new SpreadGrid;
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(4);
    SS->setMaxRows(kGridRows);
    SS->setColHeaderText(1, QStringLiteral("Variable"));
    SS->setColHeaderText(2, QStringLiteral("Description"));
    SS->setColHeaderText(3, QStringLiteral("Value"));
    SS->setColHeaderText(4, QStringLiteral("Units"));
    SS->setEnterMovesDown(true);
    SS->horizontalHeader()->setStretchLastSection(true);
    SS->verticalHeader()->setDefaultSectionSize(SS->fontMetrics().height() + 8);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->installEventFilter(this);
    connect(SS, &QTableWidget::itemChanged, this, [this] {
        if (!SuppressEquationEvents && !FormLoading)
            gridCellChanged();
    });
    connect(SS, &QTableWidget::cellClicked, this,
            [this](int row, int column) { gridCellClicked(row + 1, column + 1); });
    root->addSpacing(2);
    root->addWidget(new OrdaneGridFrame(SS), 3);
    root->addSpacing(8);
    root->addLayout(buildResults());

    // Takes the focus before OK and Cancel, so that the box being edited
    // commits its entry; parked outside the window.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setGeometry(-200, -200, 20, 20);
    txt_Focus->setFocusPolicy(Qt::ClickFocus);

    // The Edit items and the row buttons follow the grid and the section.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
            auto inGrid = [this](QWidget* w) { return w && (w == SS || SS->isAncestorOf(w)); };
            if (to == txt_eqn && from != txt_eqn)
                FocusEquation();
            if (inGrid(from) != inGrid(to) || (to == txt_eqn) != (from == txt_eqn))
                gridFocusChanged(inGrid(to), to == txt_eqn);
        });
    applyLayout();
    SetUpOrdaneToolbar();
}

QGridLayout* OrdaneWorksheet::buildResults() {
    // "RESULTS" over both rows, then the upper limit with the precision's
    // label and spinner, and the lower limit with the precision box.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    auto display = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(160);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    QLabel* results = caption(QStringLiteral("RESULTS"));
    results->setObjectName(QStringLiteral("pnl_Label_14"));
    results->setFrameShape(QFrame::StyledPanel);
    results->setAlignment(Qt::AlignCenter);
    pnl_UpperLimit = display("pnl_UpperLimit");
    pnl_LowerLimit = display("pnl_LowerLimit");
    QLabel* upper = caption(QStringLiteral("Upper Tolerance Limit:"));
    upper->setObjectName(QStringLiteral("pnl_LimitLabel_1"));
    QLabel* lower = caption(QStringLiteral("Lower Tolerance Limit:"));
    lower->setObjectName(QStringLiteral("pnl_LimitLabel_0"));
    g->addWidget(results, 0, 0, 2, 1);
    g->addWidget(upper, 0, 1);
    g->addWidget(pnl_UpperLimit, 0, 2);
    g->addWidget(lower, 1, 1);
    g->addWidget(pnl_LowerLimit, 1, 2);

    txt_Precision = new QLineEdit;
    txt_Precision->setObjectName(QStringLiteral("txt_Precision"));
    txt_Precision->setMaxLength(6);
    txt_Precision->installEventFilter(this);
    txt_Precision->setMaximumWidth(48);
    connect(txt_Precision, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Digits only, as the box's number style takes them.
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        if (digits != text)
            txt_Precision->setText(digits);
        session_.UserEdited = true;
    });
    QLabel* precision = caption(QStringLiteral("Desired &Precision"), txt_Precision);
    precision->setObjectName(QStringLiteral("pnl_Label_11"));
    // The up-down control: two small arrows, one above the other.
    auto* spin = new QWidget;
    spin->setObjectName(QStringLiteral("spn_Resolution"));
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    const int arrowHeight = std::max(txt_Precision->sizeHint().height() / 2, 8);
    for (bool up : {true, false}) {
        auto* b = new QToolButton;
        b->setObjectName(up ? QStringLiteral("spn_Resolution_Up")
                            : QStringLiteral("spn_Resolution_Down"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(18, arrowHeight);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        connect(b, &QToolButton::clicked, this, [this, up] {
            if (up)
                spn_Resolution_UpClick();
            else
                spn_Resolution_DownClick();
        });
        arrows->addWidget(b);
    }
    auto* p = new QHBoxLayout;
    p->setSpacing(0);
    p->addWidget(txt_Precision);
    p->addWidget(spin);
    p->addStretch();
    g->addWidget(precision, 0, 3);
    g->addLayout(p, 1, 3);

    lbl_EvaluationMessage = new QLabel;
    lbl_EvaluationMessage->setObjectName(QStringLiteral("lbl_EvaluationMessage"));
    lbl_EvaluationMessage->setWordWrap(true);
    lbl_EvaluationMessage->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    lbl_EvaluationMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lbl_EvaluationMessage, 0, 4, 2, 1);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(4, 3);
    return g;
}

bool OrdaneWorksheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txt_UpperLimitEq || watched == txt_LowerLimitEq) {
        auto* box = static_cast<QLineEdit*>(watched);
        const bool upper = watched == txt_UpperLimitEq;
        if (type == QEvent::FocusIn) {
            EquationsFormatted = false;
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (type == QEvent::FocusOut) {
            limitEquationLeft(upper);
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key >= Qt::Key_Left && key <= Qt::Key_Down)
                ArrowKeyPressed = true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                limitEquationLeft(upper);
                return true;
            }
        }
    } else if (watched == txt_eqn) {
        if (type == QEvent::FocusIn && !SuppressEquationEvents) {
            EquationsFormatted = false;
        } else if (type == QEvent::FocusOut) {
            sectionLeft();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key >= Qt::Key_Left && key <= Qt::Key_Down)
                ArrowKeyPressed = true;
            // New typed text is black.
            QTextCharFormat black;
            black.setForeground(Qt::black);
            txt_eqn->mergeCurrentCharFormat(black);
        }
    } else if (watched == txt_Precision) {
        if (type == QEvent::FocusOut) {
            txt_Precision_LostFocus();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txt_Precision_LostFocus();
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            QTimer::singleShot(0, txt_Precision, [this] { txt_Precision->selectAll(); });
        }
    } else if (watched == cbo_MeasArea || watched == cbo_NomUnits || watched == cbo_TolUnits) {
        auto* box = static_cast<QComboBox*>(watched);
        if (type == QEvent::FocusIn && !FormLoading) {
            if (box == cbo_MeasArea)
                AreaListIndex = box->currentIndex();
            QTimer::singleShot(0, box, [box] { box->lineEdit()->selectAll(); });
        } else if (box == cbo_MeasArea && type == QEvent::FocusOut) {
            cbo_MeasArea_LostFocus();
        } else if (box == cbo_MeasArea && type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cbo_MeasArea_LostFocus();
                return true;
            }
        }
    } else if (watched == SS && type == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            EquationChanged = true;
    } else if (type == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return SubWorksheetDialog::eventFilter(watched, event);
}

bool OrdaneWorksheet::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // The limits are evaluated each time the worksheet becomes active,
        // after the window has been drawn.
        if (!FormLoading && !evaluating_)
            QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return SubWorksheetDialog::event(event);
}

void OrdaneWorksheet::Form_Activate() {
    if (evaluating_ || ClosingFromMenu)
        return;
    cmd_Evaluate_Click(true);
    activated_ = true;
}
