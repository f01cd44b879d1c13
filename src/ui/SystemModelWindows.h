#pragma once
// The System Model's object pop-ups and the worksheets of its digital
// sampling rows.
class QWidget;

// The System Model's object pop-ups.
enum class SystemPopUp { Diagram, Equations, ErrorEquations };

class SystemModelWindows {
public:
    virtual ~SystemModelWindows();

    // A System Model pop-up beside (or, from a modal window, over) opener.
    virtual void showSystemPopUp(SystemPopUp which, QWidget* opener) = 0;
    // The worksheet of a digital sampling row (1 the signal characteristics,
    // 4 the impulse response, 5 the noise, 6 the sensor), modal over parent on
    // the slot CurrentModule; true when it closed by OK.
    virtual bool editSamplingRow(int row, QWidget* parent) = 0;
};
