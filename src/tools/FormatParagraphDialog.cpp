/*
 * Runs one modal dialog that can format paragraphs, set tab stops, set up the page or resize a
 * picture. The constructor builds a panel for each of these jobs, then shows and loads the one
 * that the mode names. Values come from the rich-text target or from the page settings in p_, are
 * edited as text in inches or centimetres, and go back when OK reaches cmd_ParaExit_Click. An OK
 * handler that refuses an entry returns false and the dialog stays open. Tab stops can also be
 * written earlier by Apply, so the stops found at opening are kept for Cancel to put back.
 */
#include "tools/FormatParagraphDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "tools/FormatParagraphLogic.h"
#include "ui/DialogSetUp.h"

namespace {

// The hook lives in a function-local static and is returned by reference, so setPaperSizeSupport
// can assign it. It starts empty, and an empty std::function tests false, which sends
// printerSupports on to the real printer.
std::function<bool(int)>& paperSupportHook() {
    static std::function<bool(int)> hook;
    return hook;
}

// What the default printer offers; without a printer the report goes to a
// PDF file, which takes every size.
bool printerSupports(int code) {
    if (paperSupportHook())
        return paperSupportHook()(code);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return true;
    // Code 256 is the custom size. It depends on a capability of the printer and not on its list
    // of sizes, so it is answered before the mapping below, which would look it up as
    // QPageSize::Custom.
    if (code == 256)
        return printer.supportsCustomPageSizes();
    // A code without a line of its own falls through to QPageSize::Custom. Code 9, for example,
    // becomes A4 and is supported when one of the printer's sizes carries that id.
    const QPageSize::PageSizeId id = code == 1   ? QPageSize::Letter
                                     : code == 3 ? QPageSize::Tabloid
                                     : code == 5 ? QPageSize::Legal
                                     : code == 7 ? QPageSize::ExecutiveStandard
                                     : code == 8 ? QPageSize::A3
                                     : code == 9 ? QPageSize::A4
                                                 : QPageSize::Custom;
    for (const QPageSize& size : printer.supportedPageSizes())
        if (size.id() == id)
            return true;
    return false;
}

const QString kTitle = QStringLiteral("Format");

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
// then press one of them. With that off, Enter only finishes the entry and the dialog stays open.
QPushButton* exitButton(QWidget* parent, int index, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("cmd_ParaExit(%1)").arg(index));
    b->setAutoDefault(false);
    return b;
}

// The row has no parent yet; the caller must add it to a panel's layout, which then owns it. The
// buttons already belong to their panel.
QHBoxLayout* exitRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// The width limit is measured in the box's current font, with 16 pixels added for the frame and
// margins, so it grows with a larger font.
QLineEdit* numberBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 16);
    return e;
}

}  // namespace

// Replaces the answer for the rest of the run, not for one dialog. Passing an empty function hands
// the question back to the default printer.
void setPaperSizeSupport(std::function<bool(int code)> supported) {
    paperSupportHook() = std::move(supported);
}

// The setUp function holds session and settings by reference, so both must outlive the dialog that
// is given these parts.
FormatDialogParts form_Paragraph::partsOf(const QPointer<QObject>& target, Session& session,
                                          Settings& settings) {
    return {.mode = session.FormatDialogMode,
            .target = target,
            .pageOrientation = settings.PageOrientation,
            .paperSizeCode = settings.PaperSizeCode,
            .pageMargins = settings.PageMargins,
            .pageSetup = session.PageSetup,
            .setUp = [&session, &settings](QWidget* dialog) {
                setUpOptionDialog(session, settings, dialog);
            }};
}

// The order matters: the mode is settled first, the panels are built next, and only then are
// buttons connected and values loaded, because both need the widgets to exist. The set-up function
// runs last, on a dialog that already has its contents.
form_Paragraph::form_Paragraph(const FormatDialogParts& parts, QWidget* parent)
    : QDialog(parent), p_(parts) {
    setObjectName(QStringLiteral("form_Paragraph"));
    setModal(true);
    mode_ = p_.mode;
    // A target that is null or no RichTextBox leaves target_ null. The dialog still opens then,
    // and the load and apply methods check for it before they touch the document.
    target_ = qobject_cast<RichTextBox*>(p_.target.data());
    // A mode the dialog does not know shows the paragraph panel.
    if (mode_ != QLatin1String("Tabs") && mode_ != QLatin1String("PageSetup") &&
        mode_ != QLatin1String("PictureSize"))
        mode_ = QStringLiteral("Paragraph");
    setWindowTitle(mode_ == QLatin1String("PageSetup")     ? QStringLiteral("Page Setup")
                   : mode_ == QLatin1String("PictureSize") ? QStringLiteral("Format Picture")
                                                           : mode_);
    auto* layout = new QVBoxLayout(this);
    pnl_Paragraph = buildParagraphPanel();
    pnl_Tabs = buildTabsPanel();
    pnl_Setup = buildSetupPanel();
    pnl_FmtPicture = buildPicturePanel();
    // A hidden widget takes no room in a layout, so the one panel shown further down decides the
    // size of the dialog.
    for (QWidget* panel : {pnl_Paragraph, pnl_Tabs, pnl_Setup, pnl_FmtPicture}) {
        layout->addWidget(panel);
        panel->hide();
    }
    // Each panel fills two slots of cmd_ParaExit, so this loop is valid only after the four build
    // calls above; a slot still null could not be connected.
    for (int i = 0; i < 8; ++i)
        connect(cmd_ParaExit[i], &QPushButton::clicked, this, [this, i] { cmd_ParaExit_Click(i); });
    if (mode_ == QLatin1String("Paragraph")) {
        pnl_Paragraph->show();
        loadParagraph();
    } else if (mode_ == QLatin1String("Tabs")) {
        pnl_Tabs->show();
        loadTabs();
    } else if (mode_ == QLatin1String("PageSetup")) {
        pnl_Setup->show();
        loadSetup();
    } else {
        pnl_FmtPicture->show();
        LoadPictureSize();
    }
    // Keeps the window at the size its contents ask for, so the user cannot resize it and it
    // follows a panel whose contents grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (p_.setUp)
        p_.setUp(this);
}

// The QPointer is declared before the dialog and is therefore destroyed after it, so the parts can
// refer to it for as long as the dialog lives. The call returns when the dialog is closed.
void ShowFormatDialog(QObject* target, Session& session, Settings& settings, QWidget* parent) {
    const QPointer<QObject> on(target);
    form_Paragraph dialog(form_Paragraph::partsOf(on, session, settings), parent);
    dialog.exec();
}

// Tells the user why an entry is not accepted, then puts the cursor in the box at fault with its
// text selected, so that typing replaces it. The box may be null, in which case only the message
// appears. Callers must still return without applying anything.
void form_Paragraph::refuse(const QString& text, QWidget* box) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
    if (box) {
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
    }
}

// Cancel buttons do not pass through here, since cmd_ParaExit_Click ends with QDialog::done; that
// is why both places restore the tab stops.
void form_Paragraph::reject() {
    // The close box and Escape are the panel's Cancel.
    if (mode_ == QLatin1String("Tabs"))
        RestoreSavedTabs();
    QDialog::reject();
}

// Even indexes are OK buttons and odd ones Cancel, in pairs by panel: 0 and 1 paragraph, 2 and 3
// tabs, 4 and 5 page setup, 6 and 7 picture. Index 4 runs applySetup and closes as accepted; index
// 5 falls to the default, writes nothing and closes as rejected. Keep this pairing when adding a
// panel.
void form_Paragraph::cmd_ParaExit_Click(int index) {
    switch (index) {
        case 0:
            if (!applyParagraph())
                return;
            break;
        case 2:
            applyTabs();
            break;
        case 3:
            RestoreSavedTabs();
            break;
        case 4:
            if (!applySetup())
                return;
            break;
        case 6:
            if (!ResizeSelectedPicture())
                return;
            break;
        default:
            break;
    }
    // applyParagraph turns the hourglass on and leaves it to this line to turn it off.
    ui().setHourglass(false);
    QDialog::done(index % 2 == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// ---------------------------------------------------------------- Paragraph

QWidget* form_Paragraph::buildParagraphPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Paragraph"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* indents = new QGroupBox(QStringLiteral("Indentation"), panel);
    auto* grid = new QGridLayout(indents);
    const QStringList captions = {"&Left:", "&Right:", "&Hanging:"};
    for (int i = 0; i < 3; ++i) {
        txt_Indentation[i] = numberBox(indents, QStringLiteral("txt_Indentation(%1)").arg(i));
        auto* label = new QLabel(captions[i], indents);
        label->setBuddy(txt_Indentation[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txt_Indentation[i], i, 1);
    }
    // Nothing is connected to the unit buttons: the choice is read when OK is pressed, and
    // changing it leaves the numbers in the boxes alone. A 2 with "cm." ticked is taken as 2 cm.
    auto* units = new QButtonGroup(panel);
    const QStringList unitCaptions = {"in.", "cm."};
    for (int i = 0; i < 2; ++i) {
        opt_IndentUnits[i] = new QRadioButton(unitCaptions[i], indents);
        opt_IndentUnits[i]->setObjectName(QStringLiteral("opt_IndentUnits(%1)").arg(i));
        units->addButton(opt_IndentUnits[i]);
        grid->addWidget(opt_IndentUnits[i], i, 2);
    }
    v->addWidget(indents);
    auto* row = new QHBoxLayout;
    cbo_Alignment = new QComboBox(panel);
    cbo_Alignment->setObjectName(QStringLiteral("cbo_Alignment"));
    auto* label = new QLabel(QStringLiteral("&Alignment:"), panel);
    label->setBuddy(cbo_Alignment);
    row->addWidget(label);
    row->addWidget(cbo_Alignment, 1);
    v->addLayout(row);
    cmd_ParaExit[0] = exitButton(panel, 0, QStringLiteral("OK"));
    cmd_ParaExit[1] = exitButton(panel, 1, QStringLiteral("Cancel"));
    v->addLayout(exitRow(cmd_ParaExit[0], cmd_ParaExit[1]));
    return panel;
}

void form_Paragraph::loadParagraph() {
    // The order of the entries is the alignment code itself: 0 left, 1 right, 2 center.
    // applyParagraph passes the index straight to setSelAlignment, so the entries must not be
    // sorted or moved.
    cbo_Alignment->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    // The indents below are shown in inches, so the unit has to start there too.
    opt_IndentUnits[0]->setChecked(true);
    if (!target_)
        return;
    // Mixed alignments show no entry and stay as they are unless one is chosen.
    const std::optional<int> alignment = target_->SelAlignment();
    cbo_Alignment->setCurrentIndex(alignment && *alignment >= 0 && *alignment <= 2 ? *alignment
                                                                                   : -1);
    // The order here is that of the boxes and of indentMixed_: left, right, hanging. An empty
    // value means that the selected paragraphs differ; its box stays blank and is remembered as
    // mixed, so that a blank can later be told from a missing entry.
    const std::optional<int> values[3] = {target_->SelIndent(), target_->SelRightIndent(),
                                          target_->SelHangingIndent()};
    for (int i = 0; i < 3; ++i) {
        indentMixed_[i] = !values[i].has_value();
        txt_Indentation[i]->setText(values[i] ? twoDecimals(*values[i] / kTwipsPerInch)
                                              : QString());
    }
}

// Works in two passes: every box is read and checked before the first setter is called, so a
// refused entry leaves the document as it was. Returns true when the dialog may close, which
// includes having no target.
bool form_Paragraph::applyParagraph() {
    if (!target_)
        return true;
    const int unit = opt_IndentUnits[1]->isChecked() ? 1 : 0;
    // A value left empty means "do not touch this indent" and skips its setter at the end.
    std::optional<int> twips[3];
    for (int i = 0; i < 3; ++i) {
        const QString text = txt_Indentation[i]->text();
        if (indentMixed_[i] && text.trimmed().isEmpty())
            continue;  // the paragraphs keep their own
        const std::optional<double> n = dialogNumber(text);
        if (!n) {
            refuse(QStringLiteral("The indent \"%1\" is not a number.").arg(text.trimmed()),
                   txt_Indentation[i]);
            return false;
        }
        if (beyondAnyPage(*n, unit)) {
            refuse(QStringLiteral("The indent \"%1\" is larger than any page.").arg(text.trimmed()),
                   txt_Indentation[i]);
            return false;
        }
        twips[i] = indentTwips(*n, unit);
    }
    // Only left and right are checked here; the hanging indent at index 2 may be negative within
    // the limit tested next.
    for (int i : {0, 1}) {
        if (twips[i] && *twips[i] < 0) {
            refuse(QStringLiteral("An indent cannot be negative."), txt_Indentation[i]);
            return false;
        }
    }
    // A negative hanging indent moves the first line in; no line starts left of the margin.
    const std::optional<int> left = twips[0] ? twips[0] : target_->SelIndent();
    // With a left indent of 360 twips, a hanging indent of -720 gives -360 and is refused; with a
    // left indent of 720 it gives 0 and passes. When the left indents differ and none was typed,
    // there is no single value to test and the check is skipped.
    if (twips[2] && left && *left + *twips[2] < 0) {
        refuse(QStringLiteral("The hanging indent would put the lines left of the margin."),
               txt_Indentation[2]);
        return false;
    }
    ui().setHourglass(true);
    // Index -1 means that the alignments were mixed and none was chosen, so they are kept.
    if (cbo_Alignment->currentIndex() >= 0)
        target_->setSelAlignment(cbo_Alignment->currentIndex());
    if (twips[0])
        target_->setSelIndent(*twips[0]);
    if (twips[1])
        target_->setSelRightIndent(*twips[1]);
    if (twips[2])
        target_->setSelHangingIndent(*twips[2]);
    return true;
}

// ---------------------------------------------------------------- Tabs

QWidget* form_Paragraph::buildTabsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Tabs"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Tab stop &position:"), panel);
    txt_TabPosition = new QLineEdit(panel);
    txt_TabPosition->setObjectName(QStringLiteral("txt_TabPosition"));
    label->setBuddy(txt_TabPosition);
    Lst_Tabs = new QListWidget(panel);
    Lst_Tabs->setObjectName(QStringLiteral("Lst_Tabs"));
    Lst_Tabs->setMinimumHeight(Lst_Tabs->fontMetrics().height() * 6);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txt_TabPosition, 1, 0);
    grid->addWidget(Lst_Tabs, 2, 0, 4, 1);
    const QStringList actions = {"Set", "Clear"};
    for (int i = 0; i < 2; ++i) {
        cmd_TabAction[i] = new QPushButton(actions[i], panel);
        cmd_TabAction[i]->setObjectName(QStringLiteral("cmd_TabAction(%1)").arg(i));
        cmd_TabAction[i]->setAutoDefault(false);
        grid->addWidget(cmd_TabAction[i], 1 + i, 1);
        connect(cmd_TabAction[i], &QPushButton::clicked, this,
                [this, i] { cmd_TabAction_Click(i); });
    }
    cmd_ClearTabs = new QPushButton(QStringLiteral("Clear All"), panel);
    cmd_ClearTabs->setObjectName(QStringLiteral("cmd_ClearTabs"));
    cmd_ClearTabs->setAutoDefault(false);
    grid->addWidget(cmd_ClearTabs, 3, 1);
    connect(cmd_ClearTabs, &QPushButton::clicked, this, &form_Paragraph::cmd_ClearTabs_Click);
    cmd_Tabs_Apply = new QPushButton(QStringLiteral("Apply"), panel);
    cmd_Tabs_Apply->setObjectName(QStringLiteral("cmd_Tabs_Apply"));
    cmd_Tabs_Apply->setAutoDefault(false);
    grid->addWidget(cmd_Tabs_Apply, 4, 1);
    connect(cmd_Tabs_Apply, &QPushButton::clicked, this, &form_Paragraph::cmd_Tabs_Apply_Click);
    auto* units = new QGroupBox(QStringLiteral("Units"), panel);
    auto* unitRow = new QHBoxLayout(units);
    const QStringList unitCaptions = {"in.", "cm."};
    for (int i = 0; i < 2; ++i) {
        opt_TabUnits[i] = new QRadioButton(unitCaptions[i], units);
        opt_TabUnits[i]->setObjectName(QStringLiteral("opt_TabUnits(%1)").arg(i));
        unitRow->addWidget(opt_TabUnits[i]);
        // The clicked signal comes from the user and not from setChecked, so loadTabs can tick a
        // unit without starting a conversion.
        connect(opt_TabUnits[i], &QRadioButton::clicked, this,
                [this, i] { opt_TabUnits_Click(i); });
    }
    grid->addWidget(units, 0, 2, 2, 1);
    cmd_ParaExit[2] = exitButton(panel, 2, QStringLiteral("OK"));
    cmd_ParaExit[3] = exitButton(panel, 3, QStringLiteral("Cancel"));
    grid->addLayout(exitRow(cmd_ParaExit[2], cmd_ParaExit[3]), 6, 0, 1, 3);
    // The text is empty when the list has no current entry; the box then keeps what it holds.
    connect(Lst_Tabs, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            txt_TabPosition->setText(text);
    });
    connect(txt_TabPosition, &QLineEdit::editingFinished, this, [this] {
        // Only a typed position is shown in its form: a box left as it was
        // stays as it was.
        if (!txt_TabPosition->isModified())
            return;
        // setText also clears the modified flag, so a later loss of focus does not format the same
        // entry again. Text that is no number stays as typed until Set or Clear refuses it.
        if (const std::optional<double> n = dialogNumber(txt_TabPosition->text()))
            txt_TabPosition->setText(twoDecimals(*n));
    });
    return panel;
}

void form_Paragraph::loadTabs() {
    // tabUnit_ names the unit the listed numbers are in and has to agree with the ticked button;
    // both start at inches.
    tabUnit_ = 0;
    opt_TabUnits[0]->setChecked(true);
    if (target_)
        savedTabs_ = target_->SelTabs();  // nothing when the paragraphs' stops differ
    // When the stops differ, savedTabs_ stays empty and the list starts empty. The two cases
    // remain distinct: an empty savedTabs_ gives RestoreSavedTabs nothing to restore, while a
    // saved list of no stops is restored as such.
    Lst_Tabs->addItems(tabListOf(savedTabs_.value_or(QList<int>{})));
    txt_TabPosition->setText(Lst_Tabs->count() > 0 ? Lst_Tabs->item(0)->text() : QString());
}

// Index 0 is Set and 1 is Clear. Both first require a valid position in the box, and both change
// the list alone; the document follows on Apply or OK.
void form_Paragraph::cmd_TabAction_Click(int index) {
    const std::optional<double> n = dialogNumber(txt_TabPosition->text());
    if (!n) {
        refuse(QStringLiteral("The tab position \"%1\" is not a number.")
                   .arg(txt_TabPosition->text().trimmed()),
               txt_TabPosition);
        return;
    }
    if (*n < 0) {
        refuse(QStringLiteral("A tab position cannot be negative."), txt_TabPosition);
        return;
    }
    if (beyondAnyPage(*n, tabUnit_)) {
        refuse(QStringLiteral("The tab position \"%1\" is larger than any page.")
                   .arg(txt_TabPosition->text().trimmed()),
               txt_TabPosition);
        return;
    }
    // The entry is brought to its two-decimal form before the comparison, so that a position typed
    // as 1 or as 1.0 is recognised as the same stop and not listed twice.
    txt_TabPosition->setText(twoDecimals(*n));
    QStringList listed;
    for (int i = 0; i < Lst_Tabs->count(); ++i)
        listed << Lst_Tabs->item(i)->text();
    if (index == 0) {
        if (!isTabListed(listed, txt_TabPosition->text()))
            Lst_Tabs->addItem(txt_TabPosition->text());
    } else if (QListWidgetItem* item = Lst_Tabs->currentItem(); item && item->isSelected()) {
        // Clear removes the selected entry, not the one that matches the typed position. Deleting
        // a QListWidgetItem also takes it out of its list.
        delete item;
    }
    txt_TabPosition->setFocus();
}

// Changes the list and the box only. The box has to be emptied here because the list's own handler
// ignores empty texts.
void form_Paragraph::cmd_ClearTabs_Click() {
    Lst_Tabs->clear();
    txt_TabPosition->clear();
}

void form_Paragraph::opt_TabUnits_Click(int index) {
    // Clicking the unit already in use must do nothing: the numbers are in that unit, and a second
    // conversion would turn 2.54 cm into 6.45.
    if (index == tabUnit_)
        return;
    QStringList listed;
    for (int i = 0; i < Lst_Tabs->count(); ++i)
        listed << Lst_Tabs->item(i)->text();
    const QStringList converted = convertTabList(listed, index);
    // Relies on convertTabList giving back one text per entry in the same order. The entries are
    // rewritten in place, so the selection is kept.
    for (int i = 0; i < Lst_Tabs->count(); ++i)
        Lst_Tabs->item(i)->setText(converted[i]);
    // Set last, once the list really is in the new unit; later entries are checked against page
    // size in this unit.
    tabUnit_ = index;
}

// The listed stops are handed over as one complete list, not as changes to the old ones. The
// ticked button gives the unit, which opt_TabUnits_Click keeps in step with the numbers.
void form_Paragraph::applyTabs() {
    if (!target_)
        return;
    QStringList listed;
    for (int i = 0; i < Lst_Tabs->count(); ++i)
        listed << Lst_Tabs->item(i)->text();
    target_->setSelTabs(tabStopsOf(listed, opt_TabUnits[1]->isChecked() ? 1 : 0));
}

// Writes to the document while the dialog stays open. savedTabs_ is not updated, so Cancel still
// returns to the stops found at opening, even after several uses of Apply.
void form_Paragraph::cmd_Tabs_Apply_Click() {
    applyTabs();
}

void form_Paragraph::RestoreSavedTabs() {
    // Stops that differed between the paragraphs cannot be given back as one list.
    if (target_ && savedTabs_)
        target_->setSelTabs(*savedTabs_);
}

// ---------------------------------------------------------------- Page Setup

QWidget* form_Paragraph::buildSetupPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Setup"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), panel);
    auto* ov = new QVBoxLayout(orientation);
    const QStringList orientations = {"P&ortrait", "L&andscape"};
    for (int i = 0; i < 2; ++i) {
        opt_Orientation[i] = new QRadioButton(orientations[i], orientation);
        opt_Orientation[i]->setObjectName(QStringLiteral("opt_Orientation(%1)").arg(i));
        ov->addWidget(opt_Orientation[i]);
    }
    grid->addWidget(orientation, 0, 0);
    auto* margins = new QGroupBox(QStringLiteral("Margins"), panel);
    auto* mg = new QGridLayout(margins);
    // Left, right, top, bottom is also the order of pageMargins, which loadSetup and applySetup go
    // through by the same index.
    const QStringList captions = {"&Left:", "&Right:", "&Top:", "&Bottom:"};
    for (int i = 0; i < 4; ++i) {
        txt_Margin[i] = numberBox(margins, QStringLiteral("txt_Margin(%1)").arg(i));
        auto* label = new QLabel(captions[i], margins);
        label->setBuddy(txt_Margin[i]);
        mg->addWidget(label, i, 0);
        mg->addWidget(txt_Margin[i], i, 1);
    }
    auto* units = new QButtonGroup(panel);
    const QStringList unitCaptions = {"in.", "cm."};
    for (int i = 0; i < 2; ++i) {
        opt_MarginUnits[i] = new QRadioButton(unitCaptions[i], margins);
        opt_MarginUnits[i]->setObjectName(QStringLiteral("opt_MarginUnits(%1)").arg(i));
        units->addButton(opt_MarginUnits[i]);
        mg->addWidget(opt_MarginUnits[i], i, 2);
    }
    grid->addWidget(margins, 0, 1, 2, 1);
    auto* paper = new QGroupBox(QStringLiteral("Paper"), panel);
    auto* pg = new QGridLayout(paper);
    cbo_PaperSize = new QComboBox(paper);
    cbo_PaperSize->setObjectName(QStringLiteral("cbo_PaperSize"));
    auto* sizeLabel = new QLabel(QStringLiteral("Paper Si&ze:"), paper);
    sizeLabel->setBuddy(cbo_PaperSize);
    pg->addWidget(sizeLabel, 0, 0, 1, 2);
    pg->addWidget(cbo_PaperSize, 1, 0, 1, 2);
    lbl_CustomSize = new QLabel(QStringLiteral("Custom Size:"), paper);
    lbl_CustomSize->setObjectName(QStringLiteral("lbl_CustomSize"));
    pg->addWidget(lbl_CustomSize, 2, 0, 1, 2);
    const QStringList custom = {"&Width:", "Len&gth:"};
    for (int i = 0; i < 2; ++i) {
        txt_CustomSize[i] = new QLineEdit(paper);
        txt_CustomSize[i]->setObjectName(QStringLiteral("txt_CustomSize(%1)").arg(i));
        auto* label = new QLabel(custom[i], paper);
        label->setBuddy(txt_CustomSize[i]);
        pg->addWidget(label, 3 + i, 0);
        pg->addWidget(txt_CustomSize[i], 3 + i, 1);
    }
    grid->addWidget(paper, 1, 0);
    cmd_ParaExit[4] = exitButton(panel, 4, QStringLiteral("OK"));
    cmd_ParaExit[5] = exitButton(panel, 5, QStringLiteral("Cancel"));
    grid->addLayout(exitRow(cmd_ParaExit[4], cmd_ParaExit[5]), 2, 0, 1, 2);
    return panel;
}

// Fills the boxes from the page settings. Any orientation other than 1 counts as portrait and any
// margin unit other than 1 as inches, so an unexpected stored value still ticks a button.
void form_Paragraph::loadSetup() {
    opt_Orientation[p_.pageOrientation == 1 ? 1 : 0]->setChecked(true);
    const int unit = p_.pageSetup.marginUnits == 1 ? 1 : 0;
    opt_MarginUnits[unit]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        txt_Margin[i]->setText(marginText(p_.pageMargins[i], unit));
    // Codes below 1 are raised to 1, which printerSupports takes as Letter, before an entry is
    // looked up for them.
    p_.paperSizeCode = std::max(p_.paperSizeCode, 1);
    for (const PaperEntry& e :
         paperEntries(printerSupports, p_.pageSetup.customWidth, p_.pageSetup.customLength))
        cbo_PaperSize->addItem(e.text, e.code);
    // Without custom sizes on the printer the two size boxes cannot be typed in, and a grey base
    // colour makes that visible. They are still filled below with the stored texts.
    if (!printerSupports(256)) {
        lbl_CustomSize->setEnabled(false);
        for (QLineEdit* box : txt_CustomSize) {
            box->setEnabled(false);
            QPalette p = box->palette();
            p.setColor(QPalette::Base, QColor(230, 230, 230));
            box->setPalette(p);
        }
    }
    // The list is read back from the combo box itself, so the index that paperIndexFor finds is
    // valid for that box.
    QList<PaperEntry> entries;
    for (int i = 0; i < cbo_PaperSize->count(); ++i)
        entries << PaperEntry{cbo_PaperSize->itemData(i).toInt(), cbo_PaperSize->itemText(i)};
    cbo_PaperSize->setCurrentIndex(paperIndexFor(entries, p_.paperSizeCode));
    txt_CustomSize[0]->setText(p_.pageSetup.customWidth);
    txt_CustomSize[1]->setText(p_.pageSetup.customLength);
}

// Reads and checks the four margins into a local array before anything is stored. If the third one
// is refused, the orientation, the first two margins and the paper size all keep their earlier
// values.
bool form_Paragraph::applySetup() {
    const int unit = opt_MarginUnits[1]->isChecked() ? 1 : 0;
    int twips[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> n = dialogNumber(txt_Margin[i]->text());
        if (!n) {
            refuse(QStringLiteral("The margin \"%1\" is not a number.")
                       .arg(txt_Margin[i]->text().trimmed()),
                   txt_Margin[i]);
            return false;
        }
        if (*n < 0) {
            refuse(QStringLiteral("A margin cannot be negative."), txt_Margin[i]);
            return false;
        }
        if (beyondAnyPage(*n, unit)) {
            refuse(QStringLiteral("The margin \"%1\" is larger than any page.")
                       .arg(txt_Margin[i]->text().trimmed()),
                   txt_Margin[i]);
            return false;
        }
        twips[i] = marginTwips(*n, unit);
    }
    p_.pageOrientation = opt_Orientation[0]->isChecked() ? 0 : 1;
    PageMarginArray margins{};
    for (int i = 0; i < 4; ++i)
        margins[i] = twips[i];
    p_.pageMargins = margins;
    p_.pageSetup.marginUnits = unit;
    // With no entry selected, the earlier paper code stays in force.
    if (cbo_PaperSize->currentIndex() >= 0)
        p_.paperSizeCode = cbo_PaperSize->currentData().toInt();
    // The custom width and length are stored only with the custom size; choosing another paper
    // leaves the earlier texts in place for the next opening.
    if (p_.paperSizeCode == 256) {
        p_.pageSetup.customWidth = txt_CustomSize[0]->text().trimmed();
        p_.pageSetup.customLength = txt_CustomSize[1]->text().trimmed();
    }
    return true;
}

// ---------------------------------------------------------------- Format Picture

QWidget* form_Paragraph::buildPicturePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_FmtPicture"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* original = new QGroupBox(QStringLiteral("Original Size"), panel);
    auto* og = new QGridLayout(original);
    const QStringList plain = {"Height:", "Width:"};
    for (int i = 0; i < 2; ++i) {
        og->addWidget(new QLabel(plain[i], original), i, 0);
        Lbl_OriginalSize[i] = new QLabel(original);
        Lbl_OriginalSize[i]->setObjectName(QStringLiteral("Lbl_OriginalSize(%1)").arg(i));
        og->addWidget(Lbl_OriginalSize[i], i, 1);
    }
    v->addWidget(original);
    // Index 0 is height and 1 is width throughout the picture code: labels, boxes, reference_ and
    // scale_. The swap 1 - i used for the aspect lock depends on there being just these two.
    const QStringList captions = {"H&eight:", "Wi&dth:"};
    auto group = [&](const QString& title, QLineEdit** boxes, const QString& name) {
        auto* g = new QGroupBox(title, panel);
        auto* gg = new QGridLayout(g);
        for (int i = 0; i < 2; ++i) {
            boxes[i] = numberBox(g, QStringLiteral("%1(%2)").arg(name).arg(i));
            auto* label = new QLabel(captions[i], g);
            label->setBuddy(boxes[i]);
            gg->addWidget(label, i, 0);
            gg->addWidget(boxes[i], i, 1);
            // textEdited is sent for typing but not for setText, so the boxes that the dialog
            // fills itself never count as entries. The box is captured by value because the loop
            // variable is gone when the signal arrives.
            connect(boxes[i], &QLineEdit::textEdited, this, [this, box = boxes[i]] {
                edited_ = true;
                editedBox_ = box;
            });
        }
        v->addWidget(g);
    };
    group(QStringLiteral("Scale"), txt_Scale, QStringLiteral("txt_Scale"));
    group(QStringLiteral("Size"), txt_Size, QStringLiteral("txt_Size"));
    for (int i = 0; i < 2; ++i) {
        // editingFinished also comes when a box is merely left or Enter is pressed without a
        // change; the edited_ flag lets takeScale and takeSize ignore those.
        connect(txt_Scale[i], &QLineEdit::editingFinished, this,
                [this, i] { txt_Scale_LostFocus(i); });
        connect(txt_Size[i], &QLineEdit::editingFinished, this,
                [this, i] { txt_Size_LostFocus(i); });
    }
    auto* row = new QHBoxLayout;
    chk_AspectRatio = new QCheckBox(QStringLiteral("Lock &Aspect Ratio"), panel);
    chk_AspectRatio->setObjectName(QStringLiteral("chk_AspectRatio"));
    connect(chk_AspectRatio, &QCheckBox::clicked, this, &form_Paragraph::chk_AspectRatio_Click);
    cmd_ResetSize = new QPushButton(QStringLiteral("Reset"), panel);
    cmd_ResetSize->setObjectName(QStringLiteral("cmd_ResetSize"));
    cmd_ResetSize->setAutoDefault(false);
    connect(cmd_ResetSize, &QPushButton::clicked, this, &form_Paragraph::cmd_ResetSize_Click);
    row->addWidget(chk_AspectRatio);
    row->addStretch(1);
    row->addWidget(cmd_ResetSize);
    v->addLayout(row);
    cmd_ParaExit[6] = exitButton(panel, 6, QStringLiteral("OK"));
    cmd_ParaExit[7] = exitButton(panel, 7, QStringLiteral("Cancel"));
    v->addLayout(exitRow(cmd_ParaExit[6], cmd_ParaExit[7]));
    return panel;
}

// The percent sign becomes part of the box's text, so the text that takeScale later reads may
// still end in it.
void form_Paragraph::showScale(int i) {
    txt_Scale[i]->setText(wholeNumber(scale_[i]) + QStringLiteral(" %"));
}

void form_Paragraph::showSize(int i, double inches) {
    txt_Size[i]->setText(twoDecimals(inches) + QLatin1Char('"'));
}

void form_Paragraph::LoadPictureSize() {
    ui().setHourglass(true);
    // The size the picture shows at, from its goal size and scale: \picw and
    // \pich count its pixels, not its size on the page.
    const std::optional<RtfEmbedded> picture =
        target_ ? target_->SelPicture() : std::optional<RtfEmbedded>{};
    // Without a picture both references are 0; takeSize then refuses every size, since there is
    // nothing to measure it against.
    reference_[0] = picture ? pictureHeightInches(*picture) : 0;
    reference_[1] = picture ? pictureWidthInches(*picture) : 0;
    for (int i = 0; i < 2; ++i) {
        Lbl_OriginalSize[i]->setText(twoDecimals(reference_[i]) + QLatin1Char('"'));
        showSize(i, reference_[i]);
        scale_[i] = 100;
        showScale(i);
    }
    // The lock is set by hand because setChecked does not send the clicked signal that
    // chk_AspectRatio_Click waits for.
    aspectLock_ = true;
    chk_AspectRatio->setChecked(true);
    ui().setHourglass(false);
}

void form_Paragraph::txt_Scale_LostFocus(int i) {
    takeScale(i);
}

void form_Paragraph::txt_Size_LostFocus(int i) {
    takeSize(i);
}

// Accepts a typed scale and brings the size into line with it. For a picture 2 inches high and 3
// wide, a height scale of 50 gives 1 inch and, with the lock on, also sets the width to 50 % and
// 1.5 inches. Returns false when the entry was refused.
bool form_Paragraph::takeScale(int i) {
    if (!edited_)
        return true;
    // Cleared before any message is shown: the message box takes the focus, the text box may then
    // report editingFinished again, and a flag still set would process the entry a second time.
    edited_ = false;
    const std::optional<double> n = dialogNumber(txt_Scale[i]->text());
    if (!n || *n < 1 || *n > 10000) {
        // scale_ still holds the last accepted value, so this puts the box back before the user is
        // told.
        showScale(i);
        refuse(QStringLiteral("The scale must be a number from 1 to 10000 %."), txt_Scale[i]);
        return false;
    }
    scale_[i] = std::round(*n);
    showScale(i);
    showSize(i, scale_[i] / 100 * reference_[i]);
    if (aspectLock_) {
        const int o = 1 - i;
        scale_[o] = scale_[i];
        showScale(o);
        showSize(o, scale_[o] / 100 * reference_[o]);
    }
    return true;
}

bool form_Paragraph::takeSize(int i) {
    if (!edited_)
        return true;
    edited_ = false;
    const std::optional<double> n = dialogNumber(txt_Size[i]->text());
    // A ratio of 0 stands for no number or no reference size. It avoids a division by zero and
    // falls below the 1 % limit, so both cases are refused.
    const double ratio = n && reference_[i] > 0 ? *n / reference_[i] : 0;
    if (!n || ratio * 100 < 1 || ratio * 100 > 10000) {
        showSize(i, scale_[i] / 100 * reference_[i]);
        refuse(
            QStringLiteral("The size must be a number from 1 % to 10000 % of the original size."),
            txt_Size[i]);
        return false;
    }
    // The references stay those of the opening, so what OK writes is what the boxes show.
    scale_[i] = std::round(ratio * 100);
    showScale(i);
    // With references of 4 inches high and 2 wide, a typed height of 6 gives a ratio of 1.5: the
    // scales become 150 % and the width box shows 3 inches.
    if (aspectLock_) {
        const int o = 1 - i;
        scale_[o] = scale_[i];
        showScale(o);
        showSize(o, ratio * reference_[o]);
    }
    return true;
}

void form_Paragraph::chk_AspectRatio_Click() {
    // Ticking the box changes no numbers by itself; the other dimension follows at the next
    // accepted entry.
    aspectLock_ = chk_AspectRatio->isChecked();
}

void form_Paragraph::cmd_ResetSize_Click() {
    for (int i = 0; i < 2; ++i) {
        txt_Size[i]->setText(Lbl_OriginalSize[i]->text());
        scale_[i] = 100;
        showScale(i);
    }
    // Leaves no entry pending, so OK does not read the boxes again. Reading them could alter the
    // scale: a height of 0.104 inches shows as 0.10, which would come back as 96 %.
    edited_ = false;
}

// An entry still being typed when OK is pressed counts.
bool form_Paragraph::takePendingPictureEntry() {
    // The flag is already clear when the box lost the focus before OK, because its handler took
    // the entry then.
    if (!edited_)
        return true;
    for (int i = 0; i < 2; ++i) {
        // editedBox_ is the box typed in last, and it decides whether the number is a scale or a
        // size. A refusal is passed on to keep the dialog open.
        if (editedBox_ == txt_Scale[i])
            return takeScale(i);
        if (editedBox_ == txt_Size[i])
            return takeSize(i);
    }
    edited_ = false;
    return true;
}

// The pending entry is taken first because it may still change scale_. False is returned only when
// that entry is refused; having no target, no picture or nothing to change lets the dialog close.
bool form_Paragraph::ResizeSelectedPicture() {
    if (!takePendingPictureEntry())
        return false;
    if (!target_)
        return true;
    const std::optional<RtfEmbedded> picture = target_->SelPicture();
    // The exact comparison with 100 works because accepted scales are rounded to whole numbers.
    if (!picture || (scale_[0] == 100 && scale_[1] == 100))
        return true;  // nothing to change
    ui().setHourglass(true);
    const bool done = target_->setSelPicture(resizedPicture(*picture, scale_[0], scale_[1]));
    // Turned off before the message below, so that the user does not answer it under an hourglass.
    // After a failed resize the dialog still closes.
    ui().setHourglass(false);
    if (!done) {
        MsgBox(QStringLiteral("The picture could not be resized; it is as it was."), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("Resize Error"));
    }
    return true;
}
