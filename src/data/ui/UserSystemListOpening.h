#pragma once
// How other windows open the equipment used list, without its window class.
#include <functional>
#include <optional>

#include "model/analysis/StateTypes.h"

struct WorksheetServices;

struct Analysis;
struct Session;
struct Settings;
class QWidget;

// An opening of the list over a window: the row Select took, nothing when
// the list closed otherwise.
using EquipmentListOpener = std::function<std::optional<EquipmentRowCells>(QWidget*)>;

// Shows the list modally over the opener, with the memory of the program run.
std::optional<EquipmentRowCells> ShowUserSystemList(Analysis& analysis, Session& session,
                                                    Settings& settings,
                                                    const WorksheetServices& services,
                                                    QWidget* opener);
// Replaces the list's opening (tests) and returns the one it replaced; an
// empty function brings the window back.
EquipmentListOpener setUserSystemList(EquipmentListOpener list);
