#pragma once
// The System Model grid view's panels and controls as the tests reach them:
// by object name, as a user's script would.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemModelToolbarPanel.h"

template <class T>
T* Named(const QObject& form, const QString& name) {
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

inline SystemModelEquationPanels& EquationPanelsOf(const QObject& form) {
    return *Named<SystemModelEquationPanels>(form, QStringLiteral("EquationPanels"));
}

inline SystemModelDefinitionPanel& DefinitionPanelOf(const QObject& form) {
    return *Named<SystemModelDefinitionPanel>(form, QStringLiteral("DefinitionPanel"));
}
