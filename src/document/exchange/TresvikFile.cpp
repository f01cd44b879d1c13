/*
 * Writes the results as unlabelled lines that are told apart by position. WriteTresvikFile settles
 * the folder, records the path in SpcHandoffFile, builds the complete text with tresvikFileText
 * and only then replaces the file. deleteSpcHandoffFile later relies on that recorded path.
 */
#include "document/exchange/TresvikFile.h"

#include <QFile>
#include <QFileInfo>

#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kFileName = QStringLiteral("SPCTEMP");

// The infinity sign as the symbol font draws it: the character 165.
QString degreesOfFreedomCell(const TotalRowCells& total) {
    QString text = total.degreesOfFreedomText;
    // The infinity sign has no code in windows-1252, in which the file is saved, while 165 has
    // one.
    text.replace(QChar(0x221E), QChar(165));
    return text;
}

QString truth(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

QString tresvikFileText(const Analysis& analysis, const Session& session,
                        const TotalRowCells& cells) {
    const ParameterRecord& su = analysis.records.SUParameter;
    const ParameterRecord& mte = analysis.records.MTEParameter;
    // Divides the total below, so 0 must not get through; the replaced value is also what the
    // factor's own line carries.
    const double factor = su.ToleranceUnitFactor == 0.0 ? 1.0 : su.ToleranceUnitFactor;
    // Decimals shown in the total's cell plus the unit digits: 3 and 2 give 5.
    const QString F = DecimalFormat(ControlDecimalPlaces(cells.stdUncertaintyText) +
                                    static_cast<int>(su.UnitsDigits));
    const QString nominal = formatNumber(su.NominalValue, su.NominalValueFormat);
    const QString mean = cells.computedMeanText.trimmed();

    ItemWriter out;
    // No error is caught here, unlike in line() of the link file: one item that cannot be written
    // ends the whole text.
    const auto text = [&out](const QString& t) { out.lineString(t); };
    text(formatNumber(analysis.mainTable.rows[12].ErrorSourceStdUncertainty / factor, F));
    text(degreesOfFreedomCell(cells));
    // Index 2 goes before index 1, in this pair and in the next.
    text(formatNumber(session.SmpcBiasEstimate[2], F));
    text(formatNumber(session.SmpcBiasEstimate[1], F));
    text(formatNumber(session.SmpcInTolerance[2], F));
    text(formatNumber(session.SmpcInTolerance[1], F));
    text(session.ParameterItem[ParameterSide::Subject].ModelNumber);
    text(session.ParameterItem[ParameterSide::Subject].SerialNumber);
    text(session.ParameterItem[ParameterSide::Measuring].ModelNumber);
    text(session.ParameterItem[ParameterSide::Measuring].SerialNumber);
    text(nominal);
    text(su.NominalUnits);
    text(formatNumber(factor, QString()));
    text(su.ParameterName);
    text(analysis.records.MeasurementArea);
    // Without a computed mean the nominal value takes this line, which keeps the later items in
    // place.
    text(mean.isEmpty() ? nominal : mean);
    out.lineDouble(session.SmpcBiasLimits[1]);
    text(formatNumber(session.BiasStdUncertainty[ParameterSide::Subject], QString()));
    text(formatNumber(session.BiasStdUncertainty[ParameterSide::Measuring], QString()));
    text(truth(su.BiasDataMode));
    text(formatNumber(su.SampleSize, su.SampleSizeFormat));
    text(formatNumber(su.BiasOffset, su.BiasOffsetFormat));
    text(truth(mte.BiasDataMode));
    text(formatNumber(mte.SampleSize, QString()));
    text(formatNumber(mte.BiasOffset, mte.BiasOffsetFormat));
    // Read back from the cell as shown, so the viewer gets the displayed limits.
    text(formatNumber(ControlNumber(cells.errorLimitsText), F));
    text(
        formatNumber(analysis.mainTable.TotalConfidence, analysis.mainTable.TotalConfidenceFormat));
    text(su.Qualifier1);
    text(su.Qualifier2);
    return out.text();
}

bool WriteTresvikFile(const Analysis& analysis, Session& session, Settings& settings,
                      const TotalRowCells& total, FileFailure* failure) {
    if (settings.TresvikProgramFolder.trimmed().isEmpty())
        settings.TresvikProgramFolder = settings.HomeFolder + QStringLiteral("/Tresvik");
    // Recorded before anything can fail, because the failure report names this path.
    session.SpcHandoffFile = settings.TresvikProgramFolder + QLatin1Char('/') + kFileName;
    QString text;
    try {
        // The text is complete before the file is touched, so an error here leaves the previous
        // file alone.
        text = tresvikFileText(analysis, session, total);
    } catch (const ItemWriteError& e) {
        if (failure)
            *failure = {0, QString::fromLocal8Bit(e.what()), session.SpcHandoffFile};
        return false;
    }
    return saveFileAtomically(session.SpcHandoffFile, encodeWindows1252(text), failure);
}

// The name is compared exactly, so an empty path or one to another file deletes nothing; isFile
// spares a folder of that name.
void deleteSpcHandoffFile(Session& session) {
    const QFileInfo info(session.SpcHandoffFile);
    if (info.fileName() == kFileName && info.isFile())
        QFile::remove(session.SpcHandoffFile);
}
