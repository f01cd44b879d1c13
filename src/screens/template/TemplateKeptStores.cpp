/*
 * Takes a snapshot of the whole analysis plus a chosen set of session fields, and later writes
 * that snapshot back over both; session fields outside the set keep whatever they hold at the time
 * of the restore.
 */
#include "screens/template/TemplateKeptStores.h"

KeptTemplateStores KeepTemplateStores(const Analysis& analysis, const Session& session) {
    // The values are matched to the members of KeptTemplateStores by position, so their order must
    // follow its declaration. A field added here also needs its assignment in
    // RestoreTemplateStores, or it is kept but not put back.
    return KeptTemplateStores{analysis,
                              session.ParameterItem,
                              session.MTETestPoint,
                              session.MTETestPointFormat,
                              session.MTETestPointUnits,
                              session.MTETestPointPhysicalLimit,
                              session.MTETestPointPhysicalLimitFormat,
                              session.ParameterDegFreedomOption,
                              session.BiasOutdated,
                              session.ParameterIncludeBias,
                              session.ComponentUncertaintyType,
                              session.AnalysisChanged};
}

void RestoreTemplateStores(const KeptTemplateStores& k, Analysis& analysis, Session& session) {
    analysis = k.analysis;
    session.ParameterItem = k.items;
    session.MTETestPoint = k.testPoint;
    session.MTETestPointFormat = k.testPointFormat;
    session.MTETestPointUnits = k.testPointUnits;
    session.MTETestPointPhysicalLimit = k.testPointPhysicalLimit;
    session.MTETestPointPhysicalLimitFormat = k.testPointPhysicalLimitFormat;
    session.ParameterDegFreedomOption = k.degFreedomOption;
    session.BiasOutdated = k.biasOutdated;
    session.ParameterIncludeBias = k.includeBias;
    session.ComponentUncertaintyType = k.uncertaintyType;
    // The changed flag goes back with the data it describes: kept as false and set to true since,
    // it reads false again.
    session.AnalysisChanged = k.analysisChanged;
}
