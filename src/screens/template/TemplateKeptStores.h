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
    ItemRecord suItem, mteItem;
    Held<decltype(Session::MTETestPoint)> testPoint{};
    Held<decltype(Session::MTETestPointFormat)> testPointFormat;
    Held<decltype(Session::MTETestPointUnits)> testPointUnits;
    Held<decltype(Session::MTETestPointPhysicalLimit)> testPointPhysicalLimit{};
    Held<decltype(Session::MTETestPointPhysicalLimitFormat)> testPointPhysicalLimitFormat;
    Held<decltype(Session::SUDegFreedomOption)> suDegFreedomOption{};
    Held<decltype(Session::MTEDegFreedomOption)> mteDegFreedomOption{};
    Held<decltype(Session::SUBiasOutdated)> suBiasOutdated{};
    Held<decltype(Session::MTEBiasOutdated)> mteBiasOutdated{};
    Held<decltype(Session::ParameterIncludeBias)> includeBias{};
    Held<decltype(Session::ComponentUncertaintyType)> uncertaintyType{};
    bool analysisChanged = false;
};

KeptTemplateStores KeepTemplateStores(const Analysis& analysis, const Session& session);
void RestoreTemplateStores(const KeptTemplateStores& kept, Analysis& analysis, Session& session);
