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
QString degreesOfFreedomCell() {
    QString text = TotalRowDisplay.degreesOfFreedomText;
    text.replace(QChar(0x221E), QChar(165));
    return text;
}

QString truth(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

QString tresvikFileText() {
    Analysis& analysis = gAnalysis;
    const TotalRowCells& cells = TotalRowDisplay;
    const ParameterRecord& su = analysis.SUParameter;
    const ParameterRecord& mte = analysis.MTEParameter;
    const double factor = su.ToleranceUnitFactor == 0.0 ? 1.0 : su.ToleranceUnitFactor;
    const QString F = DecimalFormat(ControlDecimalPlaces(cells.stdUncertaintyText) +
                                    static_cast<int>(su.UnitsDigits));
    const QString nominal = formatNumber(su.NominalValue, su.NominalValueFormat);
    const QString mean = cells.computedMeanText.trimmed();

    ItemWriter out;
    const auto text = [&out](const QString& t) { out.lineString(t); };
    text(formatNumber(analysis.ErrorSourceStdUncertainty[12] / factor, F));
    text(degreesOfFreedomCell());
    text(formatNumber(SmpcBiasEstimate[2], F));
    text(formatNumber(SmpcBiasEstimate[1], F));
    text(formatNumber(SmpcInTolerance[2], F));
    text(formatNumber(SmpcInTolerance[1], F));
    text(SUItem.ModelNumber);
    text(SUItem.SerialNumber);
    text(MTEItem.ModelNumber);
    text(MTEItem.SerialNumber);
    text(nominal);
    text(su.NominalUnits);
    text(formatNumber(factor, QString()));
    text(su.ParameterName);
    text(analysis.MeasurementArea);
    text(mean.isEmpty() ? nominal : mean);
    out.lineDouble(SmpcBiasLimits[1]);
    text(formatNumber(SUBiasStdUncertainty, QString()));
    text(formatNumber(MTEBiasStdUncertainty, QString()));
    text(truth(su.BiasDataMode));
    text(formatNumber(su.SampleSize, su.SampleSizeFormat));
    text(formatNumber(su.BiasOffset, su.BiasOffsetFormat));
    text(truth(mte.BiasDataMode));
    text(formatNumber(mte.SampleSize, QString()));
    text(formatNumber(mte.BiasOffset, mte.BiasOffsetFormat));
    text(formatNumber(ControlNumber(cells.errorLimitsText), F));
    text(formatNumber(analysis.TotalConfidence, analysis.TotalConfidenceFormat));
    text(su.Qualifier1);
    text(su.Qualifier2);
    return out.text();
}

bool WriteTresvikFile(FileFailure* failure) {
    if (TresvikProgramFolder.trimmed().isEmpty())
        TresvikProgramFolder = HomeFolder + QStringLiteral("/Tresvik");
    SpcHandoffFile = TresvikProgramFolder + QLatin1Char('/') + kFileName;
    QString text;
    try {
        text = tresvikFileText();
    } catch (const ItemWriteError& e) {
        if (failure)
            *failure = {0, QString::fromLocal8Bit(e.what()), SpcHandoffFile};
        return false;
    }
    return saveFileAtomically(SpcHandoffFile, encodeWindows1252(text), failure);
}

void deleteSpcHandoffFile() {
    const QFileInfo info(SpcHandoffFile);
    if (info.fileName() == kFileName && info.isFile())
        QFile::remove(SpcHandoffFile);
}
