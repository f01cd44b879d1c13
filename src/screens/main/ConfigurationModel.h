#pragma once
// The modal dialog "Measurement Configuration Options": four configuration
// models, each with a picture, a title, a description and a check button. OK
// writes the chosen configuration (MeasurementConfiguration.h); the dialog
// changes nothing on the main screen.
#include <QDialog>
#include <array>
#include <memory>

#include "screens/main/MeasurementConfiguration.h"
#include "ui/WorksheetServices.h"

class QFrame;
class QLabel;
class QToolButton;

class ConfigurationModel final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : fitting(all.fitting) {}
    };

    // The host lays the dialog out as every dialog of the program.
    ConfigurationModel(const ConfigurationParts& parts, const Services& services,
                       QWidget* parent = nullptr);

    void Form_Load();
    void OptionButton_Click(int index);
    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    // The option whose button is checked, or -1.
    int checkedOption() const;

    std::array<QFrame*, 4> pnl_Model{};
    std::array<QLabel*, 4> pic_Model{};
    std::array<QFrame*, 4> pnl_Description{};
    std::array<QLabel*, 4> pnl_ModelLabel{};
    std::array<QLabel*, 4> Lbl_Description{};
    std::array<QToolButton*, 4> OptionButton{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setChecked(int index, bool on);
    void colourTitles(int selected);
    void okPath();
    bool cancelPath();  // false when the dialog stays open

    ConfigurationParts p_;
    Services services_;
    QString atLoad_;
    bool loading_ = false;
    bool closing_ = false;
};
