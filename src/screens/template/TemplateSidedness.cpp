#include "screens/template/TemplateSidedness.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

void LoadSUSidedness(Analysis& analysis, Session& session, SavedSidedness& saved) {
    saved.twoSided = analysis.SUParameter.TwoSided;
    saved.singleSidedUpper = analysis.SUParameter.SingleSidedUpper;
    saved.singleSidedLower = analysis.SUParameter.SingleSidedLower;
    analysis.SUParameter.TwoSided = true;
    analysis.SUParameter.SingleSidedUpper = false;
    analysis.SUParameter.SingleSidedLower = false;
    session.SUBiasOutdated = true;
    session.SUPlotOutdated = true;
    saved.toleranceCategory = analysis.SUParameter.ToleranceCategory;
    session.TemplateParameter.CoverageFactorEntered = analysis.SUParameter.CoverageFactorEntered;
    session.TemplateParameter.AnalysisCategory = analysis.SUParameter.AnalysisCategory;
}

void LoadMTESidedness(Analysis& analysis, Session& session, SavedSidedness& saved) {
    const ParameterRecord& t = session.TemplateParameter;
    saved.twoSided = t.TwoSided;
    saved.singleSidedUpper = t.SingleSidedUpper;
    saved.singleSidedLower = t.SingleSidedLower;
    saved.toleranceCategory = t.ToleranceCategory;
    session.TemplateParameter.CoverageFactorEntered = analysis.MTEParameter.CoverageFactorEntered;
    session.TemplateParameter.AnalysisCategory = analysis.MTEParameter.AnalysisCategory;
    analysis.MTEParameter.TwoSided = true;
    analysis.MTEParameter.SingleSidedUpper = false;
    analysis.MTEParameter.SingleSidedLower = false;
    session.MTEBiasOutdated = true;
    session.MTEPlotOutdated = true;
}

namespace {
void putSidednessBack(Session& session, ParameterRecord& store, const SavedSidedness& saved) {
    for (ParameterRecord* r : {&store, &session.TemplateParameter}) {
        r->TwoSided = saved.twoSided;
        r->SingleSidedUpper = saved.singleSidedUpper;
        r->SingleSidedLower = saved.singleSidedLower;
        r->ToleranceCategory = saved.toleranceCategory;
        if (r == &store)
            store.CoverageFactorEntered = session.TemplateParameter.CoverageFactorEntered;
    }
}
}  // namespace

void StoreSUSidedness(Analysis& analysis, Session& session, const SavedSidedness& saved) {
    putSidednessBack(session, analysis.SUParameter, saved);
}

void StoreMTESidedness(Analysis& analysis, Session& session, const SavedSidedness& saved) {
    putSidednessBack(session, analysis.MTEParameter, saved);
}
