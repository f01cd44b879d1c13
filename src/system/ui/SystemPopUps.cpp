#include "system/ui/SystemPopUps.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

void notice(QWidget*) {
    MsgBox(QStringLiteral("The System Model pop-ups are not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Velmoran"));
}

WindowSeam<QWidget*>& diagram() {
    static WindowSeam<QWidget*> s(notice);
    return s;
}

WindowSeam<QWidget*>& equation() {
    static WindowSeam<QWidget*> s(notice);
    return s;
}

WindowSeam<QWidget*>& errorEquation() {
    static WindowSeam<QWidget*> s(notice);
    return s;
}

}  // namespace

void ShowSystemDiagramPopUp(QWidget* opener) {
    diagram().open(opener);
}

void ShowSystemEquationPopUp(QWidget* opener) {
    equation().open(opener);
}

void ShowErrorEquationPopUp(QWidget* opener) {
    errorEquation().open(opener);
}

std::function<void(QWidget*)> setSystemDiagramPopUp(std::function<void(QWidget*)> popUp) {
    return diagram().replace(std::move(popUp));
}

std::function<void(QWidget*)> setSystemEquationPopUp(std::function<void(QWidget*)> popUp) {
    return equation().replace(std::move(popUp));
}

std::function<void(QWidget*)> setErrorEquationPopUp(std::function<void(QWidget*)> popUp) {
    return errorEquation().replace(std::move(popUp));
}
