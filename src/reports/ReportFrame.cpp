/*
 * Holds the building blocks the report writers share: fonts by kind, the opening frame,
 * identification blocks, centred text and tables that continue over pages. Font choices start in
 * the settings, pass through kindFont and reach the document through SetReportFont, which most of
 * the printing helpers call before writing. Failure is reported by a false result, and
 * SetReportFont also shows a message and sets the session's ErrorFlag. ContinuedTable remembers
 * the last page it wrote a heading for and compares it with the document's page before each row.
 */
#include "reports/ReportFrame.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cmath>

#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"

namespace {

// The font of a kind as ReportFonts gives it; false for a kind outside 1 to 8.
bool kindFont(const Settings& settings, int kind, ReportDocument::FontChoice& choice) {
    const auto from = [&choice](const ReportFont& f, double size) {
        // A name never read is the default family, as the settings reader gives it.
        choice.name = f.name.trimmed().isEmpty() ? QStringLiteral("Arial") : f.name;
        choice.bold = f.bold;
        choice.italic = f.italic;
        choice.size = size;
    };
    // Sizes never read (or not positive) are the reader's defaults.
    static constexpr double kDefaultSizes[] = {14, 12, 9, 10, 9};
    // Kinds 1 to 5 have their own settings entry, at index kind - 1. Kinds 6 to 8 borrow name and
    // style from kinds 4 and 5 but fix the size, so kind 8 is kind 5's font at 7 points whatever
    // size the user chose.
    if (kind >= 1 && kind <= 5)
        from(settings.ReportFonts[kind - 1], settings.ReportFonts[kind - 1].size > 0
                                                 ? settings.ReportFonts[kind - 1].size
                                                 : kDefaultSizes[kind - 1]);
    else if (kind == 6)
        from(settings.ReportFonts[3], 8);
    else if (kind == 7)
        from(settings.ReportFonts[4], 8);
    else if (kind == 8)
        from(settings.ReportFonts[4], 7);
    else
        return false;
    return true;
}

}  // namespace

// Selects the font of a kind and records it in the document as that kind's font. ErrorFlag is
// cleared on entry, so a successful call also wipes an error set earlier; read the flag before
// calling again.
bool SetReportFont(Session& session, const Settings& settings, ReportDocument& doc, int kind) {
    session.ErrorFlag = false;
    ReportDocument::FontChoice choice = doc.Font();
    bool ok = kindFont(settings, kind, choice);
    if (ok) {
        // Every setting is made, also when one of them cannot be.
        const QString family = reportFontFamily(choice.name);
        if (family.isEmpty())
            ok = false;
        else
            doc.setFontName(choice.name);
        doc.setFontBold(choice.bold);
        doc.setFontItalic(choice.italic);
        if (choice.size > 0)
            doc.setFontSize(choice.size);
        else
            ok = false;
        // A kind is recorded only when the whole choice could be made; after a refusal the
        // document keeps its former font for that kind.
        if (ok)
            doc.setKindFont(kind, choice);
    }
    if (!ok) {
        MsgBox(QStringLiteral("Please select a complete set of fonts for reports.\n\n"
                              "To view font options, select Font Options from the Report "
                              "Options menu."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No Report Font"));
        session.ErrorFlag = true;
    }
    return ok;
}

// Loads all eight kinds without looking up the families, so unlike SetReportFont it shows no
// message. It ends on kind 5, the kind the writers use for body text.
void UseReportFonts(const Settings& settings, ReportDocument& doc) {
    for (int kind = 1; kind <= 8; ++kind) {
        ReportDocument::FontChoice choice = doc.kindFont(kind);
        if (kindFont(settings, kind, choice) && choice.size > 0)
            doc.setKindFont(kind, choice);
    }
    doc.useKind(5);
}

bool PrintReportFrame(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc, const QString& reportTitle,
                      const ReportFrameOptions& options) {
    if (options.lineSpacing > 0)
        doc.setLineSpacing(options.lineSpacing);
    doc.setPageBorder(2);
    doc.setHdrFontSize(9);
    doc.setHdrFontBold(true);
    doc.setHdrFontName(settings.ReportFonts[1].name.trimmed().isEmpty()
                           ? QStringLiteral("Arial")
                           : settings.ReportFonts[1].name);
    doc.setHeader(QStringLiteral("Uncertainty Analysis Report||") + reportTitle);
    // With titleFontAlways the title font is tested even when no title will print; otherwise only
    // a title that is to be shown can make the frame fail.
    if (options.titleFontAlways && !SetReportFont(session, settings, doc, 1)) {
        session.ErrorFlag = false;
        return false;
    }
    if (options.titleBlock && !analysis.report.ReportTitle.trimmed().isEmpty() &&
        analysis.report.ShowReportTitle) {
        if (!options.titleFontAlways && !SetReportFont(session, settings, doc, 1)) {
            // The user has already seen the message, so the flag is cleared and the caller learns
            // of the failure from the result alone.
            session.ErrorFlag = false;
            return false;
        }
        doc.Text(analysis.report.ReportTitle + QLatin1Char('\n'));
    }
    SetReportFont(session, settings, doc, 5);
    doc.setFooter(QStringLiteral("|Page %d|"));
    SetReportFont(session, settings, doc, 5);
    const QString date =
        formatDate(QDate::currentDate(), settings.DateFormatString) + QStringLiteral("\n\n");
    // The date is written at one of two points: before the alignment is reset, where it takes the
    // alignment still in force, or after it.
    if (options.dateLine && options.dateBeforeAlign)
        doc.Text(date);
    doc.setTextAlign(0);
    if (options.dateLine && !options.dateBeforeAlign)
        doc.Text(date);
    return true;
}

bool PrintParameterData(Session& session, const Settings& settings, ReportDocument& doc,
                        int headingKind, const QString& word, const ParameterRecord& p) {
    // Each font is secured before its text, so a refused heading font prints nothing, while a
    // refused body font leaves the heading standing alone.
    if (!SetReportFont(session, settings, doc, headingKind))
        return false;
    doc.Text(word + QStringLiteral(" Data:\n"));
    if (!SetReportFont(session, settings, doc, 5))
        return false;
    doc.Text(QStringLiteral("Parameter Name:  ") + p.ParameterName +
             QStringLiteral("\nQualifier 1:  ") + p.Qualifier1 +
             QStringLiteral("\nQualifier 2:  ") + p.Qualifier2 + QStringLiteral("\n\n"));
    return true;
}

// The module number serves both as printed number and as direct index into ModuleName, so it must
// lie within that table.
QString moduleIdentificationText(const Analysis& analysis, int module) {
    return QStringLiteral("System Name:  ") + analysis.system.SystemName +
           QStringLiteral("\nModule Name:  ") +
           analysis.system.SystemModuleTable.ModuleName[std::size_t(module)] +
           QStringLiteral("\nModule Number:  ") + QString::number(module) + QStringLiteral("\n\n");
}

QString nameColumnHeading(const QString& word, bool descriptions) {
    // The leading line break puts the words on the second line of the heading cell.
    return QStringLiteral("\n") + word +
           (descriptions ? QStringLiteral(" Description") : QStringLiteral(" Name"));
}

void PrintCorrelationCoefficients(Session& session, const Settings& settings, ReportDocument& doc,
                                  const QList<CorrelatedPair>& pairs) {
    // Returning here keeps the heading from standing over an empty list.
    if (pairs.isEmpty())
        return;
    QStringList lines;
    for (const CorrelatedPair& p : pairs)
        lines << p.first + QStringLiteral(" and ") + p.second + QStringLiteral(":  ") +
                     formatNumber(p.coefficient, ShortestFormat(p.coefficient, 1e-9));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Correlation Coefficients:\n"));
    SetReportFont(session, settings, doc, 5);
    doc.Text(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n"));
}

void PrintTableHeading(Session& session, const Settings& settings, ReportDocument& doc,
                       const QString& heading) {
    SetReportFont(session, settings, doc, 2);
    // The heading must bring its own line ends. The border setting stays in force for the tables
    // that follow.
    doc.Text(heading);
    doc.setTableBorder(0);
}

// Only the frame decides the result: false means that neither parameter block nor the results
// heading was written. The subject parameter comes before the measuring one.
bool PrintBothParametersOpening(const Analysis& analysis, Session& session,
                                const Settings& settings, ReportDocument& doc,
                                const QString& reportTitle) {
    if (!PrintReportFrame(analysis, session, settings, doc, reportTitle))
        return false;
    PrintParameterData(session, settings, doc, 3, settings.ReportNomenclature[9],
                       analysis.records.SUParameter);
    PrintParameterData(session, settings, doc, 3, settings.ReportNomenclature[3],
                       analysis.records.MTEParameter);

    PrintTableHeading(session, settings, doc, QStringLiteral("Analysis Results:\n\n"));
    return true;
}

void PrintCenteredText(QPainter& target, const QString& text, double x, double y, int lines) {
    const QFontMetricsF fm(target.font(), target.device());
    const double left = x - fm.horizontalAdvance(text) / 2;
    const double top = y + lines * fm.height();
    // drawText takes the baseline, so the ascent is added to the top.
    target.drawText(QPointF(left, top + fm.ascent()), text);
}

void PrintCenteredText(ReportDocument& target, const QString& text, double x, double y, int lines) {
    // CurrentX must be the text's left edge, so alignment is 0 while writing; the caller's
    // alignment is put back afterwards.
    const int align = target.TextAlign();
    target.setTextAlign(0);
    target.setCurrentX(x - target.TextWidth(text) / 2);
    target.setCurrentY(y + lines * target.TextHeight(QString()));
    target.Text(text);
    target.setTextAlign(align);
}

// Shrinks the columns in proportion when they are wider than the space between the margins. With
// 9900 available, "<3000|<1440|<9060;" totals 13500 and becomes "<2200|<1056|<6644;". A format
// that fits is returned unchanged.
QString fittedTableFormat(const ReportDocument& doc, const QString& format) {
    QString columns = format.trimmed();
    if (columns.endsWith(QLatin1Char(';')))
        columns.chop(1);
    QStringList parts = columns.split(QLatin1Char('|'));
    QList<double> widths;
    double total = 0;
    for (const QString& part : parts) {
        const QString number =
            !part.isEmpty() && QStringLiteral("<^>").contains(part.front()) ? part.mid(1) : part;
        bool ok = false;
        const double w = number.toDouble(&ok);
        // One part that is not a positive width, an empty one included, returns the format
        // untouched. The loop below can therefore call front() on each part.
        if (!ok || w <= 0)
            return format;
        widths << w;
        total += w;
    }
    const double available = doc.PageWidth() - doc.MarginLeft() - doc.MarginRight();
    if (total <= available)
        return format;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString align =
            QStringLiteral("<^>").contains(parts[i].front()) ? parts[i].left(1) : QString();
        // Rounding down keeps the new total from exceeding the available width.
        parts[i] = align + QString::number(std::floor(widths[i] * available / total));
    }
    return parts.join(QLatin1Char('|')) + QLatin1Char(';');
}

QString tableCellText(const QString& text) {
    QString cell = text;
    // Pairs go first; otherwise the next replacement would turn each "\r\n" into two line breaks.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cell.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A bar ends a column and a semicolon a row in table text, so both become look-alike
    // characters that do not split the cell.
    cell.replace(QLatin1Char('|'), QChar(0x2223));
    cell.replace(QLatin1Char(';'), QChar(0x037E));
    return cell;
}

bool TableStartsNewPage(const ReportDocument& doc, const QString& table) {
    // The table is tried on a copy, without the handler, so that no continued headings are printed
    // and no font message can appear during the trial.
    ReportDocument probe = doc;
    probe.setNewPageHandler({});
    const int page = probe.CurrentPage();
    probe.Table(table);
    return probe.CurrentPage() > page;
}

ContinuedTable::ContinuedTable(ReportDocument& doc, QString format, QString header,
                               QString continuation, int startPage)
    : ContinuedTable(doc, std::move(format), std::move(header), std::move(continuation), startPage,
                     Kinds{}) {}

ContinuedTable::ContinuedTable(ReportDocument& doc, QString format, QString header,
                               QString continuation, int startPage, Kinds kinds)
    : doc_(doc),
      format_(std::move(format)),
      header_(std::move(header)),
      continuation_(std::move(continuation)),
      lastPage_(startPage),
      kinds_(kinds) {
    // Header and rows are appended straight to the format, so it must end in a semicolon.
    if (!format_.endsWith(QLatin1Char(';')))
        format_ += QLatin1Char(';');
}

void ContinuedTable::header(Session& session, const Settings& settings, int kind) {
    SetReportFont(session, settings, doc_, kind);
    doc_.Table(format_ + header_ + QLatin1Char(';'));
    // Leaves the row font selected; printRow relies on this and sets none itself.
    SetReportFont(session, settings, doc_, kinds_.row);
}

void ContinuedTable::printHeader(Session& session, const Settings& settings) {
    header(session, settings, kinds_.header);
}

bool ContinuedTable::checkPage(Session& session, const Settings& settings) {
    // Writes the continuation text and the header again once the document has passed the last page
    // noted, and tells the caller whether it did.
    if (doc_.CurrentPage() <= lastPage_)
        return false;
    SetReportFont(session, settings, doc_, 2);
    doc_.setTextAlign(0);
    doc_.Text(continuation_ + QLatin1Char('\n'));
    header(session, settings, kinds_.continuedHeader);
    // Read after the header is written, so a page break caused by the heading itself is not taken
    // for a new one at the next row.
    lastPage_ = doc_.CurrentPage();
    return true;
}

void ContinuedTable::printRow(Session& session, const Settings& settings, const QString& row) {
    // The check must come before the row, so that the repeated header stands above it.
    checkPage(session, settings);
    doc_.Table(format_ + row + QLatin1Char(';'));
}
