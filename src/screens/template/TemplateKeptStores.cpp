#include "screens/template/TemplateKeptStores.h"

KeptTemplateStores KeepTemplateStores(const Analysis& analysis, const Session& session) {
    return KeptTemplateStores{analysis,
                              session.SUItem,
                              session.MTEItem,
                              session.MTETestPoint,
                              session.MTETestPointFormat,
                              session.MTETestPointUnits,
                              session.MTETestPointPhysicalLimit,
                              session.MTETestPointPhysicalLimitFormat,
                              session.SUDegFreedomOption,
                              session.MTEDegFreedomOption,
                              session.SUBiasOutdated,
                              session.MTEBiasOutdated,
                              session.ParameterIncludeBias,
                              session.ComponentUncertaintyType,
                              session.AnalysisChanged};
}

void RestoreTemplateStores(const KeptTemplateStores& k, Analysis& analysis, Session& session) {
    analysis = k.analysis;
    session.SUItem = k.suItem;
    session.MTEItem = k.mteItem;
    session.MTETestPoint = k.testPoint;
    session.MTETestPointFormat = k.testPointFormat;
    session.MTETestPointUnits = k.testPointUnits;
    session.MTETestPointPhysicalLimit = k.testPointPhysicalLimit;
    session.MTETestPointPhysicalLimitFormat = k.testPointPhysicalLimitFormat;
    session.SUDegFreedomOption = k.suDegFreedomOption;
    session.MTEDegFreedomOption = k.mteDegFreedomOption;
    session.SUBiasOutdated = k.suBiasOutdated;
    session.MTEBiasOutdated = k.mteBiasOutdated;
    session.ParameterIncludeBias = k.includeBias;
    session.ComponentUncertaintyType = k.uncertaintyType;
    session.AnalysisChanged = k.analysisChanged;
}
