#pragma once
// Delimited text as spreadsheet programs write and read it: rows end in CR LF;
// a cell that holds the delimiter, a double quote or a line break is written
// in double quotes, a quote inside doubled. Reading takes a quote as opening a
// cell only at the start of the cell; a line end at the very end of the text
// makes no further row.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

QString toDelimitedText(const QList<QStringList>& rows, QChar delimiter);
QList<QStringList> parseDelimitedText(const QString& text, QChar delimiter);

// The same reading, one row at a time into take, which returns false to stop
// it; a cell longer than longestCell characters (0: no bound) stops it too,
// before the cell is read to its end.
enum class DelimitedScan { Whole, Stopped, CellTooLong, RowTooLong };
DelimitedScan scanDelimitedText(const QString& text, QChar delimiter,
                                const std::function<bool(const QStringList& row)>& take,
                                qsizetype longestCell = 0);

// The reading behind both: the text handed over in pieces of any size (a file
// read a block at a time), each row given to take as soon as its line ends.
class DelimitedReader {
public:
    DelimitedReader(QChar delimiter, std::function<bool(const QStringList& row)> take,
                    qsizetype longestCell = 0);
    // A row of more fields than this (0: no bound) stops the reading with
    // RowTooLong as its fields end, before the row is read to its end.
    void setMostFields(qsizetype fields) { mostFields_ = fields; }
    // False once take stopped the reading or a cell or a row was too long.
    bool feed(QStringView piece);
    // The end of the text: the last row when its line had no end.
    DelimitedScan finish();
    DelimitedScan status() const { return status_; }

private:
    bool endRow();
    bool tooLong() const { return longestCell_ > 0 && cell_.size() > longestCell_; }
    bool tooWide() const { return mostFields_ > 0 && row_.size() + 1 >= mostFields_; }

    QChar delimiter_;
    std::function<bool(const QStringList& row)> take_;
    qsizetype longestCell_;
    qsizetype mostFields_ = 0;
    DelimitedScan status_ = DelimitedScan::Whole;
    QStringList row_;
    QString cell_;
    bool atCellStart_ = true;
    bool rowOpen_ = false;
    bool inQuotes_ = false;
    bool quotePending_ = false;  // a quote inside quotes, closing unless another follows
    bool skipLineFeed_ = false;  // a CR ended the last row: a LF right after belongs to it
};
