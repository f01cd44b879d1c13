#pragma once
// The printing of the rich-text tools' one document.
class ReportDocument;
class ReportPrinter;

// Prints the document once for each copy the printer dialog chose; a copy the
// printer refuses ends the printing, as the next would fail alike.
void printDocumentCopies(ReportPrinter& printer, const ReportDocument& document);
