// A laboratory's list of 20 instruments, 10 fields each, imported through the
// import screen from each file form it comes in (comma-delimited text, an
// Excel 97 workbook, a Lotus 1-2-3 worksheet and an HTML page, all made by
// tests/fixtures/make_instrument_list.py), under the C and the German regional
// settings. Every stored field is compared with the list as the laboratory
// typed it, written out again here.
#include <string_view>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <clocale>
#include <cstring>
#include <string>

#include "DataImportFixture.h"
#include "app/Startup.h"
#include "data/ImportTableModel.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/ServicesUnderTest.h"
#include "support/TestSeparators.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

// Test failures print a value as its type and text, so a number stored where text was expected
// shows up even when both read the same. It stands outside the unnamed namespace because
// GoogleTest finds it by the argument's own namespace, and QVariant's is the global one.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? "Null" : v.typeName()) << ":" << v.toString().toStdString();
}
// Lets a failed check on the list of prompts show what the user would have read, title first.
inline void PrintTo(const RecordedPrompt& p, std::ostream* os) {
    *os << p.title.toStdString() << ": " << p.text.toStdString();
}

namespace {

// One row as it should stand in the database after import. The test matches rows by position, so
// the order in kList has to be the order of the rows in the fixture files. The texts are UTF-8.
struct Instrument {
    const char* control;
    const char* manufacturer;
    const char* model;
    // Commas, quotes, decimals and signs outside ASCII are there on purpose: "Multimeter
    // 6½-stellig, Eingang "Front"" has to come through comma-delimited text as one field.
    const char* description;
    // Text, even where it is all digits: a detour through a number would turn "0012345" into
    // 12345.
    const char* serial;
    const char* location;
    // Also text, though "1.12" looks like a number and would be read as 112 if "." were taken for
    // a grouping sign. It is empty for KAL-0007, where a stored Null passes as well as an empty
    // string.
    const char* room;
    double interval;
    const char* units;
    const char* revised;  // as stored, year-month-day; nullptr for none
};

// The list, read off the laboratory's own sheet.
const Instrument kList[20] = {
    {"KAL-0001", "Fluke", "8846A", "Digital multimeter, 6.5 digit", "3485012", "Prüflabor Süd",
     "1.12", 12, "Months", "2025-01-04"},
    {"KAL-0002", "Keysight", "34465A", "Multimeter, 6½ digit", "MY57210934", "Prüflabor Süd",
     "1.12", 12, "Months", "2024-11-13"},
    {"KAL-0003", "Rohde & Schwarz", "NRP18S", "Power sensor, 10 MHz to 18 GHz", "101876",
     "HF-Labor", "2.05", 24, "Months", "2024-02-29"},
    {"KAL-0004", "Mahr", "Millimar C1216", "Längenmessgerät, ±0.2 µm", "4401267", "Längenmessraum",
     "0.3", 1, "Years", "2023-12-31"},
    {"KAL-0005", "Hottinger Brüel & Kjær", "QuantumX MX840B", "Messverstärker, 8 Kanäle", "9C1F0A2",
     "Kraftlabor", "3.14", 2, "Years", "2025-03-01"},
    {"KAL-0006", "Testo", "735", "Prüfgerät für Thermoelemente, ±0.05 °C", "41287733",
     "Temperaturlabor", "0.3", 6, "Months", "2025-06-30"},
    {"KAL-0007", "Norbar", "TruCheck 2", "Prüfgerät für Drehmomentschlüssel, 1.5 - 60 N·m",
     "0012345", "Werkstatt, Halle 3", "", 12, "Months", "2024-07-15"},
    {"KAL-0008", "Mitutoyo", "103-137", "Bügelmessschraube 0-25 mm, 0.001 mm", "72819",
     "Längenmessraum", "0.3", 12, "Months", "2024-01-02"},
    {"KAL-0009", "Sartorius", "Cubis II MCA2.7S", "Waage, 2.1 g / 0.1 µg", "37105512",
     "Massenlabor", "1.05", 1, "Years", "2024-12-12"},
    {"KAL-0010", "Beamex", "MC6", "Kalibrator, 25 mA, 0.01 %", "120933", "Drucklabor", "2.11", 24,
     "Months", "2023-10-10"},
    {"KAL-0011", "Keithley", "2000", "Multimeter 6½-stellig, Eingang \"Front\"", "1234567",
     "Prüflabor Süd", "1.12", 12, "Months", "2025-02-03"},
    {"KAL-0012", "Fluke", "5522A", "Multiproduct calibrator, 1000 V", "2976003", "Prüflabor Süd",
     "1.13", 12, "Months", "2024-05-06"},
    {"KAL-0013", "GMH", "3710", "Präzisionsthermometer Pt100, 0.01 °C", "23-0417",
     "Temperaturlabor", "0.3", 2, "Years", "2024-08-09"},
    {"KAL-0014", "Druck", "DPI 620 Genii", "Druckkalibrator, 0 bar bis 20 bar", "123456789012345",
     "Drucklabor", "2.11", 1, "Years", nullptr},
    {"KAL-0015", "Kern", "M1 500 g", "Gewichtssatz, Klasse M1 (1 mg - 500 g)", "K-99",
     "Massenlabor", "1.05", 36, "Months", "2022-09-01"},
    {"KAL-0016", "Anton Paar", "DMA 4500 M", "Dichtemessgerät, 0.00001 g/cm³", "81455672",
     "Chemielabor", "4.2", 12, "Months", "2025-04-11"},
    {"KAL-0017", "Tektronix", "MSO64", "Oszilloskop, 4 Kanäle, 2.5 GHz", "C049817", "HF-Labor",
     "2.05", 2, "Years", "2024-10-01"},
    {"KAL-0018", "Zeiss", "O-INSPECT 322", "Koordinatenmessgerät; Antastung ±(1.9 + L/250) µm",
     "6212", "Außenstelle Köln", "0.1", 1, "Years", "2025-01-31"},
    {"KAL-0019", "Ahlborn", "ALMEMO 2590", "Datenlogger, 4 Eingänge", "H2590-0815",
     "Klimakammer <B>", "5.01", 6, "Months", "2024-03-25"},
    {"KAL-0020", "Greisinger", "GMH 3111", "Prüfgerät, Leitfähigkeit 0.1 µS/cm", "19283",
     "Chemielabor", "4.2", 18, "Months", "2023-06-07"},
};

// The list's headings, each with the field it goes to.
const std::pair<const char*, const char*> kAssigned[10] = {
    {"Control Number", "Control No."},
    {"Manufacturer", "Manufacturer"},
    {"Model Number", "Model"},
    {"Description", "Description"},
    {"Serial Number", "Serial No."},
    {"Location", "Location"},
    {"Room", "Room"},
    {"Recall Interval", "Interval"},
    {"Recall Interval Units", "Interval Units"},
    {"Revision Date", "Last Calibrated"},
};

// The process under a locale as the program starts in it: the C library's,
// Qt's, the environment that the sheet reader inherits, and the separators
// and the date order that the start-up takes from it.
class RegionalSettings {
public:
    // Takes the old values first, then switches the process over. The Settings object is changed
    // in place and kept by reference, so it has to outlive this one.
    RegionalSettings(const char* name, Settings& settings) : settings_(settings) {
        // The order is decimal separator, thousands separator, date format; the destructor picks
        // them out by index.
        saved_ = {settings.DecimalSeparator, settings.ThousandsSeparator,
                  settings.DateFormatString};
        qputenv("LC_ALL", name);
        qputenv("LANG", name);
        // setlocale gives nullptr if the system lacks the locale, and the C library then stays in
        // its former one. A constructor can't use the ASSERT macros, so the outcome is kept for
        // the test to check through ok().
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
        // Cuts the encoding off the name: "de_DE.UTF-8" becomes "de_DE" and "C.UTF-8" becomes "C".
        // This has to come before the detection below, since QLocale() without arguments takes the
        // default set here.
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
        const Separators s = detectSeparators(QLocale());
        settings.DecimalSeparator = s.decimal;
        settings.ThousandsSeparator = s.thousands;
        // Called once both separators are in the settings, and again in the destructor, so that
        // number parsing follows each change.
        useNumberSeparatorsOf(settings);
        settings.DateFormatString = detectDateFormat(QLocale());
    }
    // Runs on a failed ASSERT too, so one test's locale doesn't leak into the next. The locale
    // goes to C.UTF-8 whatever it was before; the three settings go back to their saved values.
    ~RegionalSettings() {
        qputenv("LC_ALL", "C.UTF-8");
        qputenv("LANG", "C.UTF-8");
        std::setlocale(LC_ALL, "C.UTF-8");
        QLocale::setDefault(QLocale::c());
        settings_.DecimalSeparator = saved_[0];
        settings_.ThousandsSeparator = saved_[1];
        useNumberSeparatorsOf(settings_);
        settings_.DateFormatString = saved_[2];
    }
    bool ok() const { return ok_; }

private:
    Settings& settings_;
    QStringList saved_;
    bool ok_ = false;
};

class InstrumentListImportTest : public DataImportScreenTest {
protected:
    // Picks the source field for one target, as the user would in the cross-reference grid: rows
    // count from 1, column 1 holds the target and column 2 the field. The whole name has to match,
    // which keeps "Recall Interval" apart from "Recall Interval Units". A missing target is
    // reported as a failure, but the test goes on.
    static void assign(Data_Import& w, const QString& target, const QString& field) {
        for (int r = 1; r <= w.ss_FieldsXref->MaxRows(); ++r) {
            if (w.ss_FieldsXref->cellText(r, 1) == target) {
                w.ss_FieldsXref->setCellText(r, 2, field);
                return;
            }
        }
        ADD_FAILURE() << "no target " << target.toStdString();
    }
};

TEST_F(InstrumentListImportTest, EveryFieldOfEachFormIsStoredAsTheListHoldsIt) {
    struct Form {
        const char* file;
        // The same number goes to the combo box and to DataTypeChosen, and it decides below
        // whether a delimiter or a table name is filled in.
        int type;           // in the screen's type list
        const char* table;  // the worksheet or page table
    };
    const Form forms[] = {
        {"instruments.csv", 9, ""},
        {"instruments.xls", 4, "Instruments"},
        {"instruments.wk1", 5, ""},
        {"instruments.html", 8, "Instruments"},
    };
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(form.file) + " under " + locale);
            // Each of the eight passes starts from empty tables; rows left from the pass before
            // would spoil the count of 20 and the match by position.
            ASSERT_TRUE(runFixtureStatements(
                instruments_, {"DELETE FROM Parameters", "DELETE FROM Instruments"}));
            // Set up before the screen is opened, so that the screen works under these settings
            // from the start.
            RegionalSettings regional(locale, settings);
            ASSERT_TRUE(regional.ok());
            // Prompts pile up in the recorder across passes, and the checks below count those of
            // this pass.
            ui_->prompts.clear();
            Data_Import& w = open(Screen::ItemDataUpdate, false);
            w.cbo_DataType->setCurrentIndex(form.type);
            w.DataTypeChosen(form.type);
            w.txt_SourceFile->setText(fixturePath("/import/") + form.file);
            if (form.type == 9) {
                w.opt_Delimiters[3]->setChecked(true);  // Comma
                w.chk_Headers->setChecked(true);
            } else {
                w.txt_DataSource->setText(QLatin1String(form.table));
            }
            w.cmd_Connect_Click();
            // Stops here on any prompt, because the count after the import is meant to cover the
            // import's own prompts.
            ASSERT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
            // The heading line is not among the rows: it supplies the field names assigned next.
            ASSERT_EQ(w.dataModel()->rowCount(), 20);
            for (const auto& [target, heading] : kAssigned)
                assign(w, QLatin1String(target), QString::fromUtf8(heading));
            w.cmd_Import_Click();
            // The C locale writes dates with the month's name: a date in digits
            // is read in the program's order, and the user is told which.
            const bool digitDates = form.type == 9 || form.type == 8;
            if (std::string_view(locale) == "C.UTF-8" && digitDates) {
                // One prompt stands for all 19 dates of the list, KAL-0014 having none. The ASSERT
                // also guards the index 0 below.
                ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
                EXPECT_EQ(ui_->prompts[0].text,
                          QStringLiteral("Row 1, field \"Last Calibrated\": \"04.01.2025\" is a "
                                         "date in digits, and the regional settings give no "
                                         "order for such dates: it is read as day, month, year "
                                         "(2025-01-04), and so are the others."));
            } else {
                EXPECT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
            }
            EXPECT_EQ(w.statusText(), QStringLiteral("  20 items have been imported."));

            // The columns come in the order of kAssigned and of texts below, and sorting by item
            // index gives the order of import, so stored[r] belongs to kList[r].
            const QList<QVariantList> stored = fixtureRows(
                instruments_,
                "SELECT [Control Number], Manufacturer, [Model Number], Description, "
                "[Serial Number], Location, Room, [Recall Interval], [Recall Interval Units], "
                "[Revision Date] FROM Instruments ORDER BY [Item Index]");
            ASSERT_EQ(stored.size(), 20);
            for (int r = 0; r < 20; ++r) {
                const Instrument& i = kList[r];
                // The two nullptr entries hold the places of the interval and the date, which have
                // branches of their own at 7 and 9. If a column moves, the query, kAssigned, this
                // array and those two numbers have to move together.
                const char* texts[10] = {i.control, i.manufacturer, i.model, i.description,
                                         i.serial,  i.location,     i.room,  nullptr,
                                         i.units,   nullptr};
                for (int f = 0; f < 10; ++f) {
                    SCOPED_TRACE(std::string("row ") + std::to_string(r + 1) + ", " +
                                 kAssigned[f].first);
                    const QVariant& v = stored[r][f];
                    if (f == 7) {
                        // Exact comparison is fine here, as the intervals are whole numbers.
                        EXPECT_EQ(v.toDouble(), i.interval);
                    } else if (f == 9) {
                        // Checked apart from the text, because a Null also reads as an empty
                        // string and the next line couldn't tell the two apart.
                        EXPECT_EQ(v.isNull(), i.revised == nullptr);
                        EXPECT_EQ(v.toString().toStdString(), i.revised ? i.revised : "");
                    } else {
                        EXPECT_EQ(v.toString().toStdString(), texts[f]);
                    }
                }
            }
            // Closes the screen while this pass's settings still hold; regional puts the old ones
            // back at the end of the loop body. The reference w must not be used after this.
            screen_.reset();
        }
    }
}

}  // namespace

namespace {

// A Lotus 1-2-3 release 2 worksheet of labels and numbers, record by record.
QByteArray lotusRecord(quint16 kind, const QByteArray& data) {
    // A record is its kind, the length of its data, then the data. Both numbers take two bytes,
    // low byte first: a number cell, kind 0x0E with 13 bytes of data, starts 0E 00 0D 00. The data
    // has to be shorter than 65536 bytes for its length to fit.
    QByteArray r;
    for (quint16 v : {kind, quint16(data.size())})
        r += char(v & 0xFF), r += char(v >> 8);
    return r + data;
}
QByteArray lotusCell(quint16 kind, quint16 column, quint16 row, const QByteArray& value) {
    // Five bytes go before the value: FF, then column and row, in that order and counted from 0.
    // The cell in the second column of the second row starts FF 01 00 01 00.
    QByteArray p(1, char(0xFF));
    for (quint16 v : {column, row})
        p += char(v & 0xFF), p += char(v >> 8);
    return lotusRecord(kind, p + value);
}
QByteArray lotusSheet(const QList<QList<QVariant>>& rows) {
    QByteArray cells;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            // The variant's type picks the kind of record, so a number has to be written as 1.0 in
            // the rows: a plain 1 is an int and would end up as a label.
            if (v.typeId() == QMetaType::Double) {
                QByteArray bytes(8, '\0');
                const double d = v.toDouble();
                // Copies the double's eight bytes as they lie in memory, which gives the sheet's
                // low-byte-first order on a little-endian machine.
                std::memcpy(bytes.data(), &d, 8);
                cells += lotusCell(0x0E, quint16(c), quint16(r), bytes);
            } else {
                // A label is an apostrophe, the text and a closing zero byte: "DCV" takes five
                // bytes after the cell's own five.
                cells += lotusCell(0x0F, quint16(c), quint16(r), '\'' + v.toByteArray() + '\0');
            }
        }
    }
    // The length 2 is given outright, so the opening record holds just these two bytes. The
    // closing record has no data.
    return lotusRecord(0x00, QByteArray("\x06\x04", 2)) + cells + lotusRecord(0x01, {});
}

// Three parameters' accuracies, with decimals that "." would group.
QString accuracies(const QString& path) {
    // EXPECT and not ASSERT, because the function returns a value. The file is closed when f goes
    // out of scope, so its contents are on disk before the caller imports it.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Three decimals are what makes 1.234 and 19.999 look like grouped thousands, 1234 and 19999;
    // 0.5 has no such reading. The resolutions are whole numbers written as doubles, so that they
    // too become number cells.
    f.write(lotusSheet({{"Parameter", "Accuracy", "Resolution"},
                        {"DCV", 1.234, 1.0},
                        {"ACV", 19.999, 2.0},
                        {"Ohms", 0.5, 3.0}}));
    return path;
}

}  // namespace

// A sheet's numbers arrive as the reader writes them, "." before the
// decimals: under German settings, where "." also groups thousands, an
// accuracy of 1.234 stays 1.234 and is not read as 1234.
TEST_F(InstrumentListImportTest, SheetNumbersKeepTheirDecimalsUnderGermanSettings) {
    const QString path = accuracies(scratch(QStringLiteral("accuracies.wk1")));
    RegionalSettings regional("de_DE.UTF-8", settings);
    ASSERT_TRUE(regional.ok());
    // The item that receives the parameters, chosen before the screen opens; the query at the end
    // reads the parameters of the same item.
    session.TransferItem.ItemIndex = 3;
    session.TransferItem.Manufacturer = QStringLiteral("Keysight");
    session.TransferItem.ModelNumber = QStringLiteral("34401A");
    Data_Import& w = open(Screen::ParameterDataUpdate, false);
    w.cbo_DataType->setCurrentIndex(5);
    w.DataTypeChosen(5);
    w.txt_SourceFile->setText(path);
    w.cmd_Connect_Click();
    ASSERT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
    assign(w, QStringLiteral("Parameter Name"), QStringLiteral("Parameter"));
    assign(w, QStringLiteral("Upper Fixed"), QStringLiteral("Accuracy"));
    assign(w, QStringLiteral("Spec Option"), QStringLiteral("Resolution"));
    w.cmd_Import_Click();
    EXPECT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
    // The item has to hold exactly these three parameters, in the order of the sheet. The target
    // called "Upper Fixed" on the screen is the column Upper Fixed Offset in the table.
    EXPECT_EQ(fixtureRows(instruments_,
                          "SELECT [Parameter Name], [Upper Fixed Offset], [Spec Option] FROM "
                          "Parameters WHERE [Item Index] = 3 ORDER BY [Parameter Index]"),
              (QList<QVariantList>{{"DCV", 1.234, 1}, {"ACV", 19.999, 2}, {"Ohms", 0.5, 3}}));
}

// The same for sampled values: they go into the data entry worksheet in the
// form its regional reading takes.
TEST_F(InstrumentListImportTest, SampledValuesFromASheetKeepTheirDecimalsUnderGermanSettings) {
    const QString path = accuracies(scratch(QStringLiteral("accuracies.wk1")));
    RegionalSettings regional("de_DE.UTF-8", settings);
    ASSERT_TRUE(regional.ok());
    // Built after the German settings are in force and declared after regional, so it is also
    // destroyed before they are undone.
    DataEntryTemplate worksheet(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
    worksheet.Form_Load();
    auto* grid = worksheet.findChild<SpreadGrid*>(QStringLiteral("SS"));
    ASSERT_TRUE(grid);
    layout_ = QStringLiteral("Data");
    // The screen is given the worksheet's address and writes the imported values into its grid.
    Data_Import& w = open(Screen::DataEntryTemplate, false, &worksheet);
    w.cbo_DataType->setCurrentIndex(5);
    w.DataTypeChosen(5);
    w.txt_SourceFile->setText(path);
    w.cmd_Connect_Click();
    ASSERT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
    assign(w, QStringLiteral("Deviation from Nominal"), QStringLiteral("Accuracy"));
    w.cmd_Import_Click();
    EXPECT_EQ(w.statusText(), QStringLiteral("  3 sampled values have been imported."));
    // The accuracies in sheet order; they should fill column 2 of the grid from row 1 on.
    const double values[] = {1.234, 19.999, 0.5};
    // Reads each cell back as a number while the German settings still hold, so the check is on
    // the value and not on how the cell spells it.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(TextNumber(grid->cellText(r, 2)), values[r - 1])
            << grid->cellText(r, 2).toStdString();
    screen_.reset();  // before the worksheet that holds it
}
