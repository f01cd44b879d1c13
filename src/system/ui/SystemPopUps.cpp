#include "system/ui/SystemPopUps.h"

#include "system/ui/SystemPopUpsWindow.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& diagram() {
    static WindowSeam<QWidget*> s(
        [](QWidget* opener) { showObjectPopUp(systemDiagramPopUpKind(), opener); });
    return s;
}

WindowSeam<QWidget*>& equation() {
    static WindowSeam<QWidget*> s(
        [](QWidget* opener) { showObjectPopUp(systemEquationPopUpKind(), opener); });
    return s;
}

WindowSeam<QWidget*>& errorEquation() {
    static WindowSeam<QWidget*> s(
        [](QWidget* opener) { showObjectPopUp(errorEquationPopUpKind(), opener); });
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

void UnloadObjectPopUps() {
    for (const ObjectPopUpKind* kind :
         {&systemDiagramPopUpKind(), &systemEquationPopUpKind(), &errorEquationPopUpKind()}) {
        if (ObjectPopUp* w = openObjectPopUp(*kind))
            w->unload();
    }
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
