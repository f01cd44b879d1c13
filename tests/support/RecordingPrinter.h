#pragma once
// A printer dialog answered with a number of copies, for the reports that
// are built anew for every copy: each copy's text is kept.
#include <QStringList>

#include "platform/ui/PrintPreview.h"

class RecordingPrinter final : public ReportPrinter {
public:
    RecordingPrinter(int copies, QStringList& docs) : copies_(copies), docs_(docs) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& d) override {
        docs_ << d.plainText();
        return true;
    }

private:
    int copies_;
    QStringList& docs_;
};
