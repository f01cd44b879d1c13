/*
 * Makes a parameter's record two-sided for a plot and puts its own sidedness back afterwards. A
 * Load function notes the three side flags and the tolerance category in the caller's
 * SavedSidedness, then overwrites the flags and marks that side's bias and plot as outdated. The
 * Store function for the same side must get that same SavedSidedness, since a fresh one would
 * clear all three flags.
 */
#include "screens/template/TemplateSidedness.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

void LoadSUSidedness(Analysis& analysis, Session& session, SavedSidedness& saved) {
    // Noted before the assignments below, which would otherwise leave only the two-sided state to
    // note.
    saved.twoSided = analysis.records.SUParameter.TwoSided;
    saved.singleSidedUpper = analysis.records.SUParameter.SingleSidedUpper;
    saved.singleSidedLower = analysis.records.SUParameter.SingleSidedLower;
    analysis.records.SUParameter.TwoSided = true;
    analysis.records.SUParameter.SingleSidedUpper = false;
    analysis.records.SUParameter.SingleSidedLower = false;
    session.BiasOutdated[ParameterSide::Subject] = true;
    session.PlotOutdated[ParameterSide::Subject] = true;
    saved.toleranceCategory = analysis.records.SUParameter.ToleranceCategory;
    session.TemplateParameter.CoverageFactorEntered =
        analysis.records.SUParameter.CoverageFactorEntered;
    session.TemplateParameter.AnalysisCategory = analysis.records.SUParameter.AnalysisCategory;
}

void LoadMTESidedness(Analysis& analysis, Session& session, SavedSidedness& saved) {
    const ParameterRecord& t = session.TemplateParameter;
    saved.twoSided = t.TwoSided;
    saved.singleSidedUpper = t.SingleSidedUpper;
    saved.singleSidedLower = t.SingleSidedLower;
    saved.toleranceCategory = t.ToleranceCategory;
    session.TemplateParameter.CoverageFactorEntered =
        analysis.records.MTEParameter.CoverageFactorEntered;
    session.TemplateParameter.AnalysisCategory = analysis.records.MTEParameter.AnalysisCategory;
    analysis.records.MTEParameter.TwoSided = true;
    analysis.records.MTEParameter.SingleSidedUpper = false;
    analysis.records.MTEParameter.SingleSidedLower = false;
    session.BiasOutdated[ParameterSide::Measuring] = true;
    session.PlotOutdated[ParameterSide::Measuring] = true;
}

namespace {
// Writes the noted values to the side's record and to the template's parameter, so the two agree
// again.
void putSidednessBack(Session& session, ParameterRecord& store, const SavedSidedness& saved) {
    for (ParameterRecord* r : {&store, &session.TemplateParameter}) {
        r->TwoSided = saved.twoSided;
        r->SingleSidedUpper = saved.singleSidedUpper;
        r->SingleSidedLower = saved.singleSidedLower;
        r->ToleranceCategory = saved.toleranceCategory;
        // The coverage factor's flag isn't part of what was noted: Load took it from the record to
        // the template, and here the template's present value goes back.
        if (r == &store)
            store.CoverageFactorEntered = session.TemplateParameter.CoverageFactorEntered;
    }
}
}  // namespace

void StoreSUSidedness(Analysis& analysis, Session& session, const SavedSidedness& saved) {
    putSidednessBack(session, analysis.records.SUParameter, saved);
}

void StoreMTESidedness(Analysis& analysis, Session& session, const SavedSidedness& saved) {
    putSidednessBack(session, analysis.records.MTEParameter, saved);
}
