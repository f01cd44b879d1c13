#pragma once
// A grid over the rows of a table model (fetched in full, so that no
// statement holds the file between user actions): columns named by their
// field, with captions, display formats and visibility; a frozen left split
// as a second view over the same model, sharing the selection and the
// vertical scrolling; the current row; and a writer of the layout in our own
// ".grx" text format.
#include <QByteArray>
#include <QIdentityProxyModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTableView;

struct GridColumn {
    QString field;    // the model's column, by its header text
    QString caption;  // empty: the field name
    QString format;   // "Yes/No", or empty for the value as it is
};

// The captions and display formats of the columns, over any table model.
class DataGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    void setColumns(const QList<GridColumn>& columns);
    // The field of a column of the model, "" when out of range.
    QString fieldAt(int column) const;
    // The column that shows the field, -1 when there is none.
    int columnOf(const QString& field) const;
    const GridColumn* columnFor(const QString& field) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<GridColumn> columns_;
};

// "Yes" for a true value (-1, "YES", ...), "No" for a false one, "" for none.
QString yesNoText(const QVariant& value);

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const;
    DataGridModel* gridModel() const { return proxy_; }

    // The columns shown, in this order; a field of the model that is not
    // listed is hidden. Kept across every refill of the model.
    void setColumns(const QList<GridColumn>& columns);
    void setColumnVisible(const QString& field, bool visible);
    bool isColumnVisible(const QString& field) const;
    // The captions of the columns that show, left split first, in order.
    QStringList visibleCaptions() const;

    // The left split shows only these fields, the right split the others.
    void setFrozenFields(const QStringList& fields);
    const QStringList& frozenFields() const { return frozen_; }
    int frozenWidth() const;
    void setFrozenWidth(int width);
    // The left split no wider than 90 % of the grid; never wider than now.
    void limitFrozenWidth();
    // Cells of existing rows may be edited (double click, F2 or typing);
    // the model writes them. Off until set.
    void setEditable(bool on);
    // Row headers of the left split (record selectors).
    void setRecordSelectors(bool on);

    QTableView* frozenView() const { return frozenView_; }
    QTableView* mainView() const { return mainView_; }

    int recordCount() const;
    // -1 when there is none. Moving by program raises no currentRowChanged.
    int currentRow() const;
    void setCurrentRow(int row);

    // The layout: columns with captions, order, widths, visibility and split,
    // and the splits' widths, under the layout name.
    QByteArray layoutText(const QString& name) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Writes it atomically; false (the file as it was) when it cannot.
    bool saveLayout(const QString& path, const QString& name) const;

signals:
    // The user moved to another row.
    void currentRowChanged(int row, int previous);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumns();
    void fitFrozenWidth();

    DataGridModel* proxy_;
    QTableView* frozenView_;
    QTableView* mainView_;
    QList<GridColumn> columns_;
    QStringList hidden_;
    QStringList frozen_;
    int frozenWidth_ = -1;  // -1: as wide as its columns
    bool moving_ = false;
    bool columnsSized_ = false;
};
