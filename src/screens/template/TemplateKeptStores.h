#pragma once
// The analysis as the template found it, or as its last file command left
// it. A leave that the commit refuses puts it back: the template keeps what
// was typed, and nothing refused reaches the analysis.
#include <type_traits>

#include "model/Records.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

struct KeptTemplateStores {
    template <class T>
    using Held = std::remove_cvref_t<T>;
    Analysis analysis;
    Held<decltype(Session::ParameterItem)> items;
    Held<decltype(Session::MTETestPoint)> testPoint{};
    Held<decltype(Session::MTETestPointFormat)> testPointFormat;
    Held<decltype(Session::MTETestPointUnits)> testPointUnits;
    Held<decltype(Session::MTETestPointPhysicalLimit)> testPointPhysicalLimit{};
    Held<decltype(Session::MTETestPointPhysicalLimitFormat)> testPointPhysicalLimitFormat;
    Held<decltype(Session::ParameterDegFreedomOption)> degFreedomOption{};
    Held<decltype(Session::BiasOutdated)> biasOutdated{};
    Held<decltype(Session::ParameterIncludeBias)> includeBias{};
    Held<decltype(Session::ComponentUncertaintyType)> uncertaintyType{};
    bool analysisChanged = false;
};

KeptTemplateStores KeepTemplateStores(const Analysis& analysis, const Session& session);
void RestoreTemplateStores(const KeptTemplateStores& kept, Analysis& analysis, Session& session);
