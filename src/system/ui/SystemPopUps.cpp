#include "system/ui/SystemPopUps.h"

#include "system/ui/SystemPopUpsWindow.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*, const MainScreenGroups&>& diagram() {
    static WindowSeam<QWidget*, const MainScreenGroups&> s(
        [](QWidget* opener, const MainScreenGroups& groups) {
            showObjectPopUp(systemDiagramPopUpKind(), opener, groups);
        });
    return s;
}

WindowSeam<QWidget*, const MainScreenGroups&>& equation() {
    static WindowSeam<QWidget*, const MainScreenGroups&> s(
        [](QWidget* opener, const MainScreenGroups& groups) {
            showObjectPopUp(systemEquationPopUpKind(), opener, groups);
        });
    return s;
}

WindowSeam<QWidget*, const MainScreenGroups&>& errorEquation() {
    static WindowSeam<QWidget*, const MainScreenGroups&> s(
        [](QWidget* opener, const MainScreenGroups& groups) {
            showObjectPopUp(errorEquationPopUpKind(), opener, groups);
        });
    return s;
}

}  // namespace

void ShowSystemDiagramPopUp(QWidget* opener, const MainScreenGroups& groups) {
    diagram().open(opener, groups);
}

void ShowSystemEquationPopUp(QWidget* opener, const MainScreenGroups& groups) {
    equation().open(opener, groups);
}

void ShowErrorEquationPopUp(QWidget* opener, const MainScreenGroups& groups) {
    errorEquation().open(opener, groups);
}

void UnloadObjectPopUps() {
    for (const ObjectPopUpKind* kind :
         {&systemDiagramPopUpKind(), &systemEquationPopUpKind(), &errorEquationPopUpKind()}) {
        if (ObjectPopUp* w = openObjectPopUp(*kind))
            w->unload();
    }
}

PopUpOpening setSystemDiagramPopUp(PopUpOpening popUp) {
    return diagram().replace(std::move(popUp));
}

PopUpOpening setSystemEquationPopUp(PopUpOpening popUp) {
    return equation().replace(std::move(popUp));
}

PopUpOpening setErrorEquationPopUp(PopUpOpening popUp) {
    return errorEquation().replace(std::move(popUp));
}
