#include "tools/RichTextPrinting.h"

#include "platform/ui/PrintPreview.h"

void printDocumentCopies(ReportPrinter& printer, const ReportDocument& document) {
    for (int copy = 0; copy < printer.copies(); ++copy)
        if (!printer.printCopy(document))
            break;
}
