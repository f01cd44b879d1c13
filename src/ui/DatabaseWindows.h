#pragma once
// The instrument and units databases' windows, and what their selections
// hand back to the analysis.
#include <QString>
#include <functional>
#include <optional>

struct InstrumentBrowserResult;
struct ItemRecord;
struct ParameterRecord;
class RecordSet;
enum class ParameterSelectOutcome;
enum class ParameterSide;
class QWidget;

// The area and unit the units editor opens on, and those selected when it
// closes.
struct UnitsSelection {
    QString area;
    QString units;
    friend bool operator==(const UnitsSelection&, const UnitsSelection&) = default;
};

class DatabaseWindows {
public:
    virtual ~DatabaseWindows();

    // The instrument database for the side, modal over parent, for an opener
    // that reads nothing of the records it works on. True when a Select
    // closed it.
    virtual bool browseInstrumentDatabase(ParameterSide side, QWidget* parent) = 0;
    // The same on item and parameter (the opener's), which it opens at and
    // where a parameter chosen there lands.
    virtual bool browseInstrumentDatabase(ParameterSide side, ItemRecord& item,
                                          ParameterRecord& parameter, QWidget* parent) = 0;
    // The instrument database for the side, modal over parent; what it
    // reports goes to onReport, which reads the exported row.
    virtual void browseInstrumentItems(
        ParameterSide side, QWidget* parent,
        const std::function<void(const InstrumentBrowserResult&)>& onReport) = 0;
    // The same on item and parameter (the opener's), which onReport reads.
    virtual void browseInstrumentItems(
        ParameterSide side, ItemRecord& item, ParameterRecord& parameter, QWidget* parent,
        const std::function<void(const InstrumentBrowserResult&)>& onReport) = 0;
    // The item worksheet's Select: the current item of items, with the
    // parameter chosen for it or a cleared one, into item and parameter (the
    // worksheet's) and the side. False, and nothing taken, when items has no
    // current row or it could not be read (told).
    virtual bool selectInstrumentItem(ParameterSide side, const RecordSet& items, ItemRecord& item,
                                      ParameterRecord& parameter) = 0;
    // The parameter update worksheet for the side, modal over opener, on item
    // and parameter, which it edits in place.
    virtual void editItemParameters(ParameterSide side, ItemRecord& item,
                                    ParameterRecord& parameter, QWidget* opener) = 0;
    // The data import, modal over opener, into what CurrentScreen names; a
    // parameter import takes the parameters of item.
    virtual void importInstrumentData(const ItemRecord& item, QWidget* opener) = 0;
    // The parameter update worksheet's Select: the current row of parameters,
    // with the reference-standard box and the resolution increment's format,
    // into parameter (the worksheet's, of item) and the side of the
    // template that opened the worksheet.
    virtual ParameterSelectOutcome selectInstrumentParameter(
        ParameterSide side, const RecordSet& parameters, bool referenceStandard,
        const QString& resolutionIncrementFormat, ItemRecord& item, ParameterRecord& parameter) = 0;
    // The units database editor, modal over opener, opened on area and units:
    // the selection it closed on when the database was changed, none when it
    // was not (or the editor never opened).
    virtual std::optional<UnitsSelection> editUnitsDatabase(const QString& area,
                                                         const QString& units,
                                                         QWidget* opener) = 0;
    // The data import into the units database, modal over opener; true when
    // it imported.
    virtual bool importUnits(QWidget* opener) = 0;
};
