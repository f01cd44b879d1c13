#include "core/MainTableCommand.h"

#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "model/State.h"

namespace {

MainScreenCommandHandler& commandHandler() {
    static MainScreenCommandHandler handler;
    return handler;
}

}  // namespace

void PressMainScreenCommand(int code) {
    FormControlCommand = code;
    if (commandHandler())
        commandHandler()(code);
    else
        RecomputeMainTableRow(code);
}

MainScreenCommandHandler setMainScreenCommandHandler(MainScreenCommandHandler handler) {
    MainScreenCommandHandler old = std::move(commandHandler());
    commandHandler() = std::move(handler);
    return old;
}

void RecomputeMainTableRow(int code) {
    FormControlCommand = code;
    if (code == 0 || code == 1) {
        const QString before = CurrentParameterKind;
        CurrentParameterKind = code == 0 ? QStringLiteral("SU") : QStringLiteral("MTE");
        (code == 0 ? SUBiasOutdated : MTEBiasOutdated) = true;
        ComputeParameterBias();
        CurrentParameterKind = before;
    }
    ComputeCombinedUncertainty();
}
