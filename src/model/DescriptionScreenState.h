#pragma once
// What the analysis description screen keeps while the program runs: the
// screen's window is built anew at every visit, its state is not.
#include <QString>

struct DescriptionScreenState {
    // From the window's building until it is first shown: changes of the
    // text are not the user's.
    bool FirstActivation = false;
    // The text changed since the screen took it from AnalysisDescription.
    bool DescriptionEdited = false;
    // The text differs from its description document.
    bool DescriptionFileChanged = false;
    // Set while a document is loaded into the text.
    bool LoadingDescriptionFile = false;
    // The open document ("" or "(Untitled)" when none) and its file name.
    QString DescriptionFilePath;
    QString DescriptionFileTitle;
    // DescriptionFileChanged while the window is not built.
    bool KeptDescriptionFileChanged = false;
    // Set by the Exit command while it commits the text.
    bool ExitInProgress = false;
    // The format toolbar shows the selection; cleared by each user action in the text.
    bool FormatToolbarSynced = false;
    // Set while the format toolbar is refreshed or the picture size dialog is open.
    bool ToolbarBusy = false;
    // A key other than Enter was typed into the font name since a name was applied.
    bool FontNameTyped = false;
    int SavedSelStart = 0;
    int SavedSelLength = 0;

    bool operator==(const DescriptionScreenState&) const = default;
};
