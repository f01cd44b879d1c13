#pragma once
// The report set-up that the file keeps.
#include "model/analysis/StateTypes.h"

struct ReportCover {
    // Report cover defaults and naming options
    QString ReportTitle{};
    QString ReportSubmitter{};
    QString ReportSubmitterTitle{};
    QString ReportSubmitterOrg{};
    QString ReportApprover{};
    QString ReportApproverTitle{};
    QString ReportApproverOrg{};
    QString ReportOrganization{};
    QString ReportLocation{};
    // Report cover
    QString ReportSubmitterDate{};
    QString ReportApproverDate{};
    qint16 ShowReportTitle{0};
    qint16 ShowOrganization{0};
    qint16 ShowFileName{0};
    // Element 0 the submitter block, 1 the approver block
    IntegerPair ShowSignatures{};

    bool operator==(const ReportCover&) const = default;
};
