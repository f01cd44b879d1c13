// The Ordane worksheet: its seams, its controls and their layout.
#include "tools/OrdaneWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/EquationText.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/WindowSeam.h"

namespace {

void runWorksheet(QWidget* parent) {
    // Whatever ends the window, only OK clears the flag.
    ErrorFlag = true;
    OrdaneWorksheet w(parent);
    if (w.exec() != QDialog::Accepted)
        ErrorFlag = true;
}

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s(runWorksheet);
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

void ShowOrdaneWorksheet(QWidget* parent) {
    seam().open(parent);
}

std::function<void(QWidget*)> setOrdaneWorksheet(std::function<void(QWidget*)> worksheet) {
    return seam().replace(std::move(worksheet));
}

OrdaneWorksheet::OrdaneWorksheet(QWidget* parent) : SubWorksheetDialog(parent) {
    setObjectName(QStringLiteral("form_Ordane"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
    Form_Load();
}

OrdaneWorksheet::~OrdaneWorksheet() = default;

void OrdaneWorksheet::buildWindow() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 8);
    buildMenus();
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(16, 16));
    tb->setFloatable(false);
    tb->setMovable(false);
    root->addWidget(tb);

    pnlHeader = new QLabel(QStringLiteral("Parameter Description"));
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    QFont bold = pnlHeader->font();
    bold.setBold(true);
    pnlHeader->setFont(bold);
    root->addWidget(pnlHeader);
    root->addWidget(buildIdentification());

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildLimits(), 3);
    middle->addWidget(buildResults(), 2);
    root->addLayout(middle);
    root->addWidget(buildSection(), 1);

    // Takes the focus before OK and Cancel, so that the box being edited
    // commits its entry; parked outside the window.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setGeometry(-200, -200, 20, 20);
    txt_Focus->setFocusPolicy(Qt::ClickFocus);

    // The Edit items and the row buttons follow the grid and the section.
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

QWidget* OrdaneWorksheet::buildIdentification() {
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const QString itemLabels[] = {QStringLiteral("&Manufacturer"), QStringLiteral("Model Number"),
                                  QStringLiteral("Option"), QStringLiteral("Description")};
    const QString paramLabels[] = {QStringLiteral("Parameter Name"), QStringLiteral("Qualifier 1"),
                                   QStringLiteral("Qualifier 2")};
    for (int i = 0; i < 4; ++i) {
        txt_ItemText[size_t(i)] = new QLineEdit;
        txt_ItemText[size_t(i)]->setObjectName(QStringLiteral("txt_ItemText_%1").arg(i));
        txt_ItemText[size_t(i)]->installEventFilter(this);
        QLabel* l = caption(itemLabels[i], txt_ItemText[size_t(i)]);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(i));
        g->addWidget(l, i, 0);
        g->addWidget(txt_ItemText[size_t(i)], i, 1);
    }
    for (int i = 0; i < 3; ++i) {
        txt_ParamText[size_t(i)] = new QLineEdit;
        txt_ParamText[size_t(i)]->setObjectName(QStringLiteral("txt_ParamText_%1").arg(i));
        txt_ParamText[size_t(i)]->installEventFilter(this);
        QLabel* l = caption(paramLabels[i], txt_ParamText[size_t(i)]);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(i + 4));
        g->addWidget(l, i, 2);
        g->addWidget(txt_ParamText[size_t(i)], i, 3);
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
        QLabel* l = caption(comboLabels[i]);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(i + 8));
        g->addWidget(l, i, 4);
        g->addLayout(row, i, 5);
    }
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 3);
    g->setColumnStretch(5, 2);
    return box;
}

QWidget* OrdaneWorksheet::buildLimits() {
    auto* box = new QGroupBox(QStringLiteral("Limit Equations"));
    box->setObjectName(QStringLiteral("fra_Limits"));
    auto* v = new QVBoxLayout(box);
    auto* options = new QHBoxLayout;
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
        options->addWidget(opt_Limits[size_t(i)]);
    }
    chk_Symmetric = new QCheckBox(QStringLiteral("S&ymmetric"));
    chk_Symmetric->setObjectName(QStringLiteral("chk_Symmetric"));
    connect(chk_Symmetric, &QCheckBox::toggled, this, [this] { chk_Symmetric_Click(); });
    options->addWidget(chk_Symmetric);
    options->addStretch();
    v->addLayout(options);

    auto* g = new QGridLayout;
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
    QLabel* upper = caption(QStringLiteral("Upper Limit Equation"), txt_UpperLimitEq);
    upper->setObjectName(QStringLiteral("pnl_Label_12"));
    QLabel* lower = caption(QStringLiteral("Lower Limit Equation"), txt_LowerLimitEq);
    lower->setObjectName(QStringLiteral("pnl_Label_13"));
    g->addWidget(upper, 0, 0);
    g->addWidget(txt_UpperLimitEq, 0, 1);
    g->addWidget(lower, 1, 0);
    g->addWidget(txt_LowerLimitEq, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    auto* buttons = new QHBoxLayout;
    cmd_Refresh = new QPushButton(QStringLiteral("Refresh"));
    cmd_Refresh->setObjectName(QStringLiteral("cmd_Refresh"));
    cmd_Refresh->setAutoDefault(false);
    connect(cmd_Refresh, &QPushButton::clicked, this, [this] { cmd_Refresh_Click(); });
    cmd_Evaluate = new QPushButton(QStringLiteral("COMPUTE"));
    cmd_Evaluate->setObjectName(QStringLiteral("cmd_Evaluate"));
    cmd_Evaluate->setAutoDefault(false);
    connect(cmd_Evaluate, &QPushButton::clicked, this, [this] { cmd_Evaluate_Click(); });
    buttons->addStretch();
    buttons->addWidget(cmd_Refresh);
    buttons->addWidget(cmd_Evaluate);
    v->addLayout(buttons);
    return box;
}

QWidget* OrdaneWorksheet::buildResults() {
    auto* box = new QGroupBox(QStringLiteral("RESULTS"));
    box->setObjectName(QStringLiteral("pnl_Label_14"));
    auto* g = new QGridLayout(box);
    auto display = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(140);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    pnl_UpperLimit = display("pnl_UpperLimit");
    pnl_LowerLimit = display("pnl_LowerLimit");
    QLabel* upper = caption(QStringLiteral("Upper Tolerance Limit:"));
    upper->setObjectName(QStringLiteral("pnl_LimitLabel_1"));
    QLabel* lower = caption(QStringLiteral("Lower Tolerance Limit:"));
    lower->setObjectName(QStringLiteral("pnl_LimitLabel_0"));
    g->addWidget(upper, 0, 0);
    g->addWidget(pnl_UpperLimit, 0, 1, 1, 2);
    g->addWidget(lower, 1, 0);
    g->addWidget(pnl_LowerLimit, 1, 1, 1, 2);

    txt_Precision = new QLineEdit;
    txt_Precision->setObjectName(QStringLiteral("txt_Precision"));
    txt_Precision->setMaxLength(6);
    txt_Precision->installEventFilter(this);
    txt_Precision->setMaximumWidth(48);
    txt_Precision->setInputMask(QString());
    txt_Precision->setValidator(nullptr);
    connect(txt_Precision, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Digits only, as the box's number style takes them.
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        if (digits != text)
            txt_Precision->setText(digits);
        UserEdited = true;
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
    g->addWidget(precision, 2, 0);
    g->addLayout(p, 2, 1, 1, 2);

    lbl_EvaluationMessage = new QLabel;
    lbl_EvaluationMessage->setObjectName(QStringLiteral("lbl_EvaluationMessage"));
    lbl_EvaluationMessage->setWordWrap(true);
    lbl_EvaluationMessage->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    lbl_EvaluationMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lbl_EvaluationMessage, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    return box;
}

QWidget* OrdaneWorksheet::buildSection() {
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("spl_Section"));
    split->setChildrenCollapsible(false);

    auto* left = new QWidget;
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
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
    QLabel* l = caption(QStringLiteral("Equation Section"), txt_eqn);
    l->setObjectName(QStringLiteral("pnl_Eqn"));
    lv->addWidget(l);
    lv->addWidget(txt_eqn, 1);
    split->addWidget(left);

    auto* right = new QWidget;
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    QLabel* vars = caption(QStringLiteral("Variables"));
    vars->setObjectName(QStringLiteral("lbl_Variables"));
    cmd_AddVariables = new QPushButton(QStringLiteral("Add Variables from Equation"));
    cmd_AddVariables->setObjectName(QStringLiteral("cmd_AddVariables"));
    cmd_AddVariables->setAutoDefault(false);
    connect(cmd_AddVariables, &QPushButton::clicked, this, [this] {
        if (txt_eqn->hasFocus())
            sectionLeft();
        gridCellClicked(1, 1);
        AddVariablesFromEquation();
    });
    head->addWidget(vars);
    head->addStretch();
    head->addWidget(cmd_AddVariables);
    rv->addLayout(head);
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
    rv->addWidget(new OrdaneGridFrame(SS), 1);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setMinimumHeight(260);
    return split;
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
