#pragma once
// The hand-off file "BRTemp" that Brevant writes into its home folder, read
// whole into plain data before anything of the analysis changes. Two layouts:
// the current one begins with the Boolean true and a version, the older one
// with the first of Brevant's row texts.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

class ItemReader;

struct SiblingRowTexts {
    QString limits, confidence, stdUncertainty, degFreedom;
    qint16 include = 0;
};

struct SiblingSample {
    double count = 0.0;  // as the file gives it
    qint16 useMean = 0;
    QStringList measured, deviations;  // entries 1 to the count, from index 0
};

struct BrevantHandoff {
    bool current = true;
    std::array<SiblingRowTexts, 9> rows;  // Brevant's rows 0 to 8
    std::optional<QString> userLabel;
    std::array<SiblingSample, 3> samples;  // 1 measuring, 2 subject parameter
    QString measurementArea;
    std::array<double, 3> mean{}, stdUncertainty{}, tStatistic{};
    double nominalValue = 0.0;
    QString nominalFormat, nominalUnits, mteOffsetUnits, suOffsetUnits;
    double mteToleranceFactor = 0.0, suToleranceFactor = 0.0;
    std::array<QString, 8> limitTexts;  // t1 to t7
    qint16 twoSided = 0, singleSidedLower = 0, singleSidedUpper = 0, linkFlag = 0,
           physicalLimitEntered = 0;
    std::array<QString, 6> suIdentification, mteIdentification;
    std::optional<qint16> suUnitsDigits;
    qint16 mteUnitsDigits = 0;
    qint32 symmetryCode = 0;
    // The optional tail; a block that cannot be read is absent.
    std::optional<qint32> biasDataCode;
    std::optional<double> sampleSize;
    std::optional<std::pair<double, QString>> biasUncertainty, errorLimits, coverageFactor;
    std::optional<qint16> stdUncertaintyEntered;
    std::optional<bool> coverageFactorEntered;
};

// What the first item says: true for the current layout; false for the older
// one (a first item that is not a Boolean, or false). Throws ItemReadError on
// an empty file.
bool isCurrentHandoff(const QString& text);

// Reads a whole file of either layout; throws ItemReadError when a required
// item is missing or of the wrong type.
BrevantHandoff readCurrentHandoff(const QString& text);
BrevantHandoff readObsoleteHandoff(const QString& text);
