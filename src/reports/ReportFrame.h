#pragma once
// What every report writer shares: the font kinds, the page frame (header,
// title block, footer, date line), a table that continues over pages, and
// centred text on a drawing surface.
#include <QList>
#include <QString>
#include "model/analysis/StateGroups.h"

class QPainter;
class ReportDocument;
struct ParameterRecord;

// Sets the document's font for a kind: 1 report title, 2 subheadings, 3 side
// headings, 4 labels and table headings, 5 text and table rows (from
// ReportFonts), 6 the labels font at 8 points, 7 and 8 the text font at 8 and
// 7 points. A kind outside 1 to 8, or a font the font database cannot give,
// is told to the user and sets ErrorFlag; false then.
bool SetReportFont(Session& session, const Settings& settings, ReportDocument& doc, int kind);
// Gives the document's simple adders the fonts of the eight kinds, quietly.
void UseReportFonts(const Settings& settings, ReportDocument& doc);

// How a writer's frame differs from the usual one.
struct ReportFrameOptions {
    int lineSpacing = 0;           // percent; 0 leaves it
    bool titleFontAlways = false;  // kind 1 is set before the title test
    bool titleBlock = true;        // false: the writer prints its own title
    bool dateBeforeAlign = false;  // the date line before the alignment is set
    bool dateLine = true;          // false: the writer prints the date line itself
};

// The page frame: header "Uncertainty Analysis Report||" + title, the title
// block (ReportTitle when not blank and ShowReportTitle is set), the footer
// "|Page %d|" and the date line. False when the title font could not be set:
// the writer then ends with nothing of its report written.
bool PrintReportFrame(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc, const QString& reportTitle,
                      const ReportFrameOptions& options = {});

// A parameter's identification block: word + " Data:" in headingKind, then
// its name and two qualifiers in the text font and an empty line. False when
// one of the two fonts could not be set.
bool PrintParameterData(Session& session, const Settings& settings, ReportDocument& doc,
                        int headingKind, const QString& word, const ParameterRecord& parameter);

// A system module's identification lines: the system's and the module's
// names, the module's number and an empty line.
QString moduleIdentificationText(const Analysis& analysis, int module);

// The first column's heading of a table of named rows, on its second line:
// the rows' word and " Description" when descriptions are shown, else " Name".
QString nameColumnHeading(const QString& word, bool descriptions);

// The correlated pairs a report's total holds, one "first and second:  rho"
// line each, under the heading "Correlation Coefficients:"; nothing without
// pairs. The coefficient shows as entered (its shortest exact form).
struct CorrelatedPair {
    QString first, second;
    double coefficient = 0.0;
};
void PrintCorrelationCoefficients(Session& session, const Settings& settings, ReportDocument& doc,
                                  const QList<CorrelatedPair>& pairs);

// A table's heading in the subheadings font, then no borders for the table.
void PrintTableHeading(Session& session, const Settings& settings, ReportDocument& doc,
                       const QString& heading);

// The opening of a report on both parameters: the frame, the subject's and the
// measuring parameter's data, and the "Analysis Results:" heading over a table
// without borders. False as PrintReportFrame.
bool PrintBothParametersOpening(const Analysis& analysis, Session& session,
                                const Settings& settings, ReportDocument& doc,
                                const QString& reportTitle);

// Prints text centred on x, the given number of text lines below y, in the
// painter's units and font.
void PrintCenteredText(QPainter& target, const QString& text, double x, double y, int lines);
void PrintCenteredText(ReportDocument& target, const QString& text, double x, double y, int lines);

// A text typed by the analyst as one table cell: the characters that end a
// cell or a row in a table string become their look-alikes, and every line
// break is a line feed, so the cell keeps all of its text in its place.
QString tableCellText(const QString& text);

// A table format ("<2880|^2160;") whose columns are narrowed in proportion
// when together they are wider than the space between the margins, so that
// no column runs off the paper; a format that fits is given back unchanged.
QString fittedTableFormat(const ReportDocument& doc, const QString& format);

// True when the table string, written at the document's position, would not
// fit on the current page and start the next one; the document is left as it
// is. A writer that repeats a heading above such a row starts the page first.
bool TableStartsNewPage(const ReportDocument& doc, const QString& table);

// A table whose body rows may run over pages: before each row it looks at the
// page, and on a new page it writes the continuation heading (kind 2), the
// header row again (kind 4) and then the row (kind 5).
class ContinuedTable {
public:
    // The font kinds of the first header row, of the header on later pages
    // and of the body rows.
    struct Kinds {
        int header = 4;
        int continuedHeader = 4;
        int row = 5;
    };
    // format: "<720|>1440;"; header: the header row's cells ("No.|Value");
    // continuation: the heading on later pages ("Analysis Results: (cont.)");
    // startPage: the page the writer started on.
    ContinuedTable(ReportDocument& doc, QString format, QString header, QString continuation,
                   int startPage);
    ContinuedTable(ReportDocument& doc, QString format, QString header, QString continuation,
                   int startPage, Kinds kinds);
    // The header row in the header kind.
    void printHeader(Session& session, const Settings& settings);
    // The continuation heading and the header again when the document has
    // moved to a later page since the last heading; true when written.
    bool checkPage(Session& session, const Settings& settings);
    // One body row ("1|2.5") in the row kind, after checkPage.
    void printRow(Session& session, const Settings& settings, const QString& row);
    // The page of the last heading.
    int lastPage() const { return lastPage_; }

private:
    void header(Session& session, const Settings& settings, int kind);
    ReportDocument& doc_;
    QString format_, header_, continuation_;
    int lastPage_;
    Kinds kinds_;
};
