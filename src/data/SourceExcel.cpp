// Excel workbooks up to the 97 format, read through libfreexl, which opens
// the file for reading only and never runs a macro. Run in the sheet
// reader's process (SourceSheetReader.cpp).
#include <freexl.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "data/SourceFiles.h"

namespace {

class Workbook {
public:
    // infoOnly: the names and sizes of the sheets, no cell taken into memory.
    Workbook(const QString& path, bool infoOnly) {
        const QByteArray local = QFile::encodeName(path);
        status_ = infoOnly ? freexl_open_info(local.constData(), &handle_)
                           : freexl_open(local.constData(), &handle_);
    }
    ~Workbook() {
        if (handle_)
            freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool open() const { return status_ == FREEXL_OK && handle_; }
    int status() const { return status_; }
    const void* handle() const { return handle_; }

    bool protectedByPassword() const {
        unsigned int state = 0;
        return freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &state) == FREEXL_OK &&
               state == FREEXL_BIFF_OBFUSCATED;
    }

    // The most cells a sheet claims, and the cells all claim together; the
    // library takes memory for all of them when it opens the workbook.
    quint64 largestSheet() const {
        quint64 most = 0;
        forEachSheetSize([&](quint64 cells) { most = std::max(most, cells); });
        return most;
    }
    quint64 claimedCells() const {
        quint64 total = 0;
        forEachSheetSize([&](quint64 cells) { total += cells; });
        return total;
    }

    QStringList sheets() const {
        QStringList names;
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            return names;
        for (unsigned int k = 0; k < count && k < 0xFFFF; ++k) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(k), &name) ==
                FREEXL_OK)
                names << QString::fromUtf8(name ? name : "");
        }
        return names;
    }

private:
    template <class F>
    void forEachSheetSize(F&& f) const {
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            return;
        for (unsigned int k = 0; k < count && k < 0xFFFF; ++k) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(k)) ==
                    FREEXL_OK &&
                freexl_worksheet_dimensions(handle_, &rows, &columns) == FREEXL_OK)
                f(quint64(rows) * columns);
        }
    }

    const void* handle_ = nullptr;
    int status_ = FREEXL_OK;
};

QString cellText(const FreeXL_CellValue& v) {
    switch (v.type) {
        case FREEXL_CELL_INT:
            return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return sheetNumberText(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
        default:
            return {};
    }
}

// A workbook of the 97 format is a compound file; the older formats start
// with a BIFF beginning-of-file record.
bool looksLikeWorkbook(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    if (head == QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return true;
    return head.size() >= 4 && head[0] == '\x09' &&
           (head[1] == '\x00' || head[1] == '\x02' || head[1] == '\x04' || head[1] == '\x08');
}

SourceReadResult openFailure(const QString& path, const Workbook& book) {
    const int status = book.status();
    using E = SourceReadResult::Error;
    if (!QFileInfo(path).isFile())
        return {E::FileMissing, path};
    if (!looksLikeWorkbook(path))
        return {E::NotThisType, QStringLiteral("The file is not an Excel workbook.")};
    switch (status) {
        case FREEXL_INSUFFICIENT_MEMORY:
            return {E::Damaged, QStringLiteral("There is not enough memory to read the workbook.")};
        case FREEXL_FILE_NOT_FOUND:
            return {E::FileMissing, path};
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_BIFF_INVALID_BOF:
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return {E::NotThisType, QStringLiteral("The file is not an Excel workbook.")};
        default:
            return {E::Damaged, QStringLiteral("The workbook cannot be read to its end.")};
    }
}

// Why an opened workbook cannot be read; ok when it can.
SourceReadResult readable(const QString& path, const Workbook& book) {
    if (!book.open())
        return openFailure(path, book);
    if (book.protectedByPassword())
        return {SourceReadResult::Error::Damaged,
                QStringLiteral("The workbook is protected by a password.")};
    return {};
}

// Sizes are held against the file before the cells take memory; what passes
// fits in the reader's memory bound, whatever memory the process happens to
// be given. Listing takes memory for every claimed cell too.
SourceReadResult claimFits(quint64 cells, quint64 most, const char* claim) {
    if (cells <= most)
        return {};
    return {SourceReadResult::Error::Damaged,
            QStringLiteral("%1 %2 cells, more than the file can hold.")
                .arg(QLatin1String(claim))
                .arg(cells)};
}

SourceReadResult sheetsFitTheFile(const QString& path, const Workbook& info) {
    return claimFits(info.largestSheet(), mostSheetCellsFor(QFileInfo(path).size()),
                     "A worksheet claims");
}

SourceReadResult sheetsFitTheList(const QString& path, const Workbook& info) {
    return claimFits(info.claimedCells(), mostListedCellsFor(QFileInfo(path).size()),
                     "The worksheets claim");
}

}  // namespace

SourceReadResult listExcelSheetsHere(const QString& path, QStringList& sheets) {
    sheets.clear();
    const Workbook book(path, true);
    if (SourceReadResult r = readable(path, book); !r.ok())
        return r;
    if (SourceReadResult r = sheetsFitTheList(path, book); !r.ok())
        return r;
    sheets = book.sheets();
    return {};
}

SourceReadResult readExcelSheetHere(const QString& path, const QString& sourceTable,
                                    const SourceRowSink& sink) {
    using E = SourceReadResult::Error;
    {
        const Workbook info(path, true);
        if (SourceReadResult r = readable(path, info); !r.ok())
            return r;
        if (SourceReadResult r = sheetsFitTheFile(path, info); !r.ok())
            return r;
    }
    const Workbook book(path, false);
    if (SourceReadResult r = readable(path, book); !r.ok())
        return r;
    const QStringList sheets = book.sheets();
    int index = -1;
    const QString wanted = sourceTable.trimmed();
    if (wanted.endsWith(QStringLiteral("#xls"), Qt::CaseInsensitive)) {
        // The 3.0 and 4.0 formats hold one sheet, named by the file.
        const QString base = wanted.chopped(4);
        if (base.compare(QFileInfo(path).completeBaseName(), Qt::CaseInsensitive) == 0 &&
            !sheets.isEmpty())
            index = 0;
    } else if (wanted.endsWith(u'$')) {
        index = static_cast<int>(sheets.indexOf(wanted.chopped(1)));
        if (index < 0) {
            for (int k = 0; k < sheets.size(); ++k) {
                if (sheets[k].compare(wanted.chopped(1), Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
        }
    }
    if (index < 0)
        return {E::TableMissing, sourceTable};
    if (freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(index)) !=
        FREEXL_OK)
        return {E::Damaged, QStringLiteral("The worksheet cannot be read.")};
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK)
        return {E::Damaged, QStringLiteral("The worksheet cannot be read.")};

    const auto rowCells = [&](unsigned int r, QStringList& out) {
        out.clear();
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            out << (freexl_get_cell_value(book.handle(), r, c, &v) == FREEXL_OK ? cellText(v)
                                                                                : QString());
        }
    };
    QStringList cells;
    if (rows > 0)
        rowCells(0, cells);
    if (!sink.headings(headingsOfFirstRow(cells, columns)))
        return {E::Stopped, {}};
    for (unsigned int r = 1; r < rows; ++r) {
        rowCells(r, cells);
        if (!sink.row(cells))
            return {E::Stopped, {}};
    }
    return {};
}
