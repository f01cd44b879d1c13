#pragma once
// The System Model window's small help buttons beside its sections'
// captions, each showing the help topic of its section.
#include <QObject>

class QWidget;

class SystemModelHelpButtons final : public QObject {
    Q_OBJECT
public:
    // The buttons go beside the captions under `window`, in their places
    // of the layouts that hold them.
    explicit SystemModelHelpButtons(QWidget* window);

    // The help topic of button `index`, 0 to 8.
    void tempBtn_Click(int index);
};
