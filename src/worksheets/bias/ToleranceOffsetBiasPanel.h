#pragma once
// The bias worksheet's parameter bias: the bias box and whether the bias is
// included. Including it fits the distribution to the bias; the entry of a
// bias is the window's to take, as it moves the tails.
#include <QGroupBox>
#include <functional>
#include <optional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/bias/ToleranceOffsetPanel.h"

class ToleranceOffsetBiasPanel final : public ToleranceOffsetPanel {
    Q_OBJECT
public:
    ToleranceOffsetBiasPanel(const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state,
                             BiasSheetEditing& editing, Queries queries, QWidget* parent);

    QString biasText() const;
    void setBiasText(const QString& text);
    void clearBias();
    bool includeBias() const;
    void setIncludeChecked(bool on);
    // Checks or clears the include box as a click would.
    void setIncludeBias(bool on);
    void setIncludeEnabled(bool on);
    void setEntryEnabled(bool on);
    // A toleranced parameter has a bias; bias data has none.
    void enableBiasOffset();
    void disableBiasOffset();
    // A bias remembered for a sidedness put back.
    void restoreBias(qint16 entryFlag, double bias, const QString& format, bool include);
    // The bias a fit of the tails gave, shown, stored and included.
    void applyParameterBias();
    // The box being edited taken before a command goes on; false when the
    // box is not the panel's.
    bool commitEntry(QLineEdit* box);
    // The box left with the text it showed: typing it marked the bias as the
    // user's; that mark goes back to what it was at the focus.
    void dropEntry(QLineEdit* box);

signals:
    // A typed bias is to be taken; a fit gave a bias to show; the include
    // box changed what is computed and drawn.
    void biasCommitted();
    void biasFitted(double bias);
    void recomputeNeeded();
    void redrawNeeded();
    void infoClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void includeBiasClicked();
    int parameterSlot() const;

    QCheckBox* chk_IncludeBias = nullptr;
    QLineEdit* ParameterBiasBox = nullptr;
    qint16 entryFlagAtFocus_ = 0;
    // The tails' entered mark around the last click of the include box: a
    // click back right after it gives the mark back as it was.
    struct IncludeToggle {
        bool included = false;  // what the click chose
        bool markBefore = false, markAfter = false;
    };
    std::optional<IncludeToggle> lastToggle_;
};
