#pragma once
// The parameter template's report: the item identification and the item and
// parameter data of the template copy.
class ReportDocument;

// The item identification section of the template's item.
void PrintItemIdentification(ReportDocument& document);
// The template's parameter section: identification, specification, the
// in-tolerance probability and the bias uncertainty.
void PrintTemplateReport(ReportDocument& document);
