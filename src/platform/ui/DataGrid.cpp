/*
 * Shows one table model in two side-by-side views, a frozen left split and a main one, which share
 * a proxy, a selection model and their vertical scroll position. Both views hold every column, and
 * applyColumns hides each in at least one of them. The setters for columns, visibility and frozen
 * fields store field names and then call applyColumns, which works out order and visibility again
 * from those lists; a reset or new layout of the proxy runs it too. fitFrozenWidth then divides
 * the width between the views.
 */
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <cmath>

#include "platform/TextFile.h"

namespace {

const QString kYesNo = QStringLiteral("Yes/No");

// Reads the header of the source model itself, because the proxy's own headerData gives captions.
QString sourceField(const QAbstractItemModel* model, int column) {
    return model ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
}

bool sameField(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Cells are edited as the text they show, whatever the field's type: the
// model reads the text by its field (a number, Yes or No, a date). A spin box
// would round a number to two decimals and show a flag as -1. An edit that
// the model refuses (it has told why) opens again with the text typed, so
// that the user corrects it instead of typing it anew.
class RetypeRefusedEdit : public QStyledItemDelegate {
public:
    explicit RetypeRefusedEdit(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        if (refused_.isValid() && QModelIndex(refused_) == index) {
            line->setText(refusedText_);
            // The refused text is put back once only; a later opening of the cell shows the
            // model's value again.
            refused_ = QPersistentModelIndex();
        } else {
            line->setText(index.data(Qt::DisplayRole).toString());
        }
        line->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const QString typed = line->text();
        // Opened and left as it showed: nothing to write.
        if (typed == index.data(Qt::DisplayRole).toString() ||
            model->setData(index, typed, Qt::EditRole))
            return;
        // Only a refusal gets here. The text is stored before the edit is queued, since view->edit
        // leads back to setEditorData, which looks for it.
        refused_ = QPersistentModelIndex(index);
        refusedText_ = typed;
        // The lambda captures copies instead of this. The view as context object cancels the call
        // if it is destroyed first, and the persistent index turns invalid if the row goes.
        QAbstractItemView* view = view_;
        const QPersistentModelIndex at(index);
        // Once the editor that ended has gone.
        QTimer::singleShot(0, view, [view, at] {
            if (at.isValid())
                view->edit(at);
        });
    }

private:
    // The view that a refused cell is reopened in, so each split needs a delegate of its own.
    QAbstractItemView* view_;
    // Mutable because Qt declares setEditorData and setModelData const. Persistent, so that it
    // follows the cell when rows are inserted or removed.
    mutable QPersistentModelIndex refused_;
    mutable QString refusedText_;
};

}  // namespace

// Text is matched as a word first and as a number second: " TRUE " and "-1" give Yes, "0" gives
// No, and "maybe" comes back trimmed but otherwise unchanged.
QString yesNoText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        if (sameField(t, QStringLiteral("yes")) || sameField(t, QStringLiteral("true")))
            return QStringLiteral("Yes");
        if (sameField(t, QStringLiteral("no")) || sameField(t, QStringLiteral("false")))
            return QStringLiteral("No");
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? (v != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No")) : t;
    }
    // Booleans and numbers go by their number, so true counts as 1.0 and shows Yes. A type without
    // one, such as a date, keeps its own text.
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return v != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

void DataGridModel::setColumns(const QList<GridColumn>& columns) {
    columns_ = columns;
    // Without columns the range would run from 0 to -1, which names no section.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString DataGridModel::fieldAt(int column) const {
    return sourceField(sourceModel(), column);
}

// Ignores case and outer spaces and takes the first match, so of two columns with the same header
// only the first can be found by name.
int DataGridModel::columnOf(const QString& field) const {
    for (int c = 0; c < columnCount(); ++c) {
        if (sameField(fieldAt(c).trimmed(), field.trimmed()))
            return c;
    }
    return -1;
}

// The pointer leads into columns_ and holds only until the next setColumns; use it at once.
const GridColumn* DataGridModel::columnFor(const QString& field) const {
    for (const GridColumn& c : columns_) {
        if (sameField(c.field, field))
            return &c;
    }
    return nullptr;
}

// Only the display text changes. EditRole and the other roles pass the source's value through.
QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    const QVariant v = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || !index.isValid())
        return v;
    if (const GridColumn* c = columnFor(fieldAt(index.column())); c && c->format == kYesNo)
        return yesNoText(v);
    return v;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString field = fieldAt(section);
        if (const GridColumn* c = columnFor(field); c && !c->caption.isEmpty())
            return c->caption;
        return field;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent),
      proxy_(new DataGridModel(this)),
      frozenView_(new QTableView(this)),
      mainView_(new QTableView(this)) {
    for (QTableView* v : {frozenView_, mainView_}) {
        v->setModel(proxy_);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Rows have the same fixed height in both views, so that the two splits stay level and
        // equal scroll values show equal rows.
        v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->setWordWrap(false);
        // A selected row would turn every caption bold and past its column's width.
        v->horizontalHeader()->setHighlightSections(false);
    }
    // Must follow the loop above: a view accepts a selection model only if it works on the view's
    // own model.
    frozenView_->setSelectionModel(mainView_->selectionModel());
    frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView_->horizontalHeader()->setStretchLastSection(true);
    mainView_->verticalHeader()->hide();
    // The two connections do not chase each other, because setValue with the value already set
    // emits no valueChanged.
    connect(frozenView_->verticalScrollBar(), &QScrollBar::valueChanged,
            mainView_->verticalScrollBar(), &QScrollBar::setValue);
    connect(mainView_->verticalScrollBar(), &QScrollBar::valueChanged,
            frozenView_->verticalScrollBar(), &QScrollBar::setValue);
    connect(mainView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (!moving_)
                    emit currentRowChanged(now.isValid() ? now.row() : -1,
                                           before.isValid() ? before.row() : -1);
            });
    // Connected after the views were given the proxy. Qt calls slots in the order of connection,
    // so both headers have dealt with the change before applyColumns moves and hides their
    // sections.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &DataGrid::applyColumns);
}

void DataGrid::setModel(QAbstractItemModel* model) {
    proxy_->setSourceModel(model);
    applyColumns();
}

QAbstractItemModel* DataGrid::sourceModel() const {
    return proxy_->sourceModel();
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    columns_ = columns;
    // New columns are sized to their captions again, which drops the widths the user had set.
    columnsSized_ = false;
    proxy_->setColumns(columns);
    applyColumns();
}

void DataGrid::setColumnVisible(const QString& field, bool visible) {
    // Removing first keeps the list free of duplicates when a field is hidden twice, in whatever
    // case it is written.
    hidden_.removeIf([&](const QString& f) { return sameField(f, field); });
    if (!visible)
        hidden_ << field;
    applyColumns();
}

// Asks the one view that may show the field. A field that the model lacks counts as not visible.
bool DataGrid::isColumnVisible(const QString& field) const {
    const int c = proxy_->columnOf(field);
    if (c < 0)
        return false;
    const bool frozen = frozen_.contains(field, Qt::CaseInsensitive);
    return !(frozen ? frozenView_ : mainView_)->isColumnHidden(c);
}

QStringList DataGrid::visibleCaptions() const {
    QStringList out;
    for (QTableView* v : {frozenView_, mainView_}) {
        const QHeaderView* h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            if (!v->isColumnHidden(c))
                out << proxy_->headerData(c, Qt::Horizontal).toString();
        }
    }
    return out;
}

void DataGrid::setFrozenFields(const QStringList& fields) {
    frozen_ = fields;
    applyColumns();
}

void DataGrid::applyColumns() {
    const int count = proxy_->columnCount();
    // The listed fields first, in their order; the rest follow, hidden.
    int visual = 0;
    for (const GridColumn& column : columns_) {
        // A field that the model lacks takes no position. With model columns A, B, C and the list
        // C, X, A, the header becomes C, A, B: C moves from 2 to 0, X is skipped, and A already
        // stands at 1.
        const int c = proxy_->columnOf(column.field);
        if (c < 0)
            continue;
        for (QTableView* v : {frozenView_, mainView_}) {
            QHeaderView* h = v->horizontalHeader();
            if (h->visualIndex(c) != visual)
                h->moveSection(h->visualIndex(c), visual);
        }
        ++visual;
    }
    for (int c = 0; c < count; ++c) {
        const QString field = proxy_->fieldAt(c);
        // Without a list every column counts as listed, so a grid that never got setColumns shows
        // the whole model.
        const bool listed = columns_.isEmpty() || proxy_->columnFor(field) != nullptr;
        const bool shown = listed && !hidden_.contains(field, Qt::CaseInsensitive);
        const bool frozen = frozen_.contains(field, Qt::CaseInsensitive);
        frozenView_->setColumnHidden(c, !(shown && frozen));
        mainView_->setColumnHidden(c, !(shown && !frozen));
    }
    // Wide enough for its caption, once; the user's widths stay after that.
    if (!columnsSized_ && count > 0) {
        // Set only once there are columns, so a list given before the model is still sized when
        // the model arrives.
        columnsSized_ = true;
        for (QTableView* v : {frozenView_, mainView_}) {
            const QFontMetrics metrics(v->horizontalHeader()->font());
            for (int c = 0; c < count; ++c) {
                const QString caption = proxy_->headerData(c, Qt::Horizontal).toString();
                // A caption 100 pixels wide gives 116, one of 30 the minimum of 64. Both views are
                // sized, so that a column later moved to the other split has a fitting width
                // there.
                v->setColumnWidth(c, std::max(metrics.horizontalAdvance(caption) + 16, 64));
            }
        }
    }
    frozenView_->setVisible(!frozen_.isEmpty());
    // Comes last, since an automatic width adds up the columns just shown and sized.
    fitFrozenWidth();
}

// The width on screen; frozenWidth_ holds the wanted width, which fitFrozenWidth may cut down.
int DataGrid::frozenWidth() const {
    return frozen_.isEmpty() ? 0 : frozenView_->width();
}

void DataGrid::setFrozenWidth(int width) {
    // A negative width becomes 0, because a negative frozenWidth_ means automatic.
    frozenWidth_ = std::max(width, 0);
    fitFrozenWidth();
}

void DataGrid::fitFrozenWidth() {
    int width = 0;
    if (!frozen_.isEmpty()) {
        width = frozenWidth_;
        // With a frame of 1, no row headers and columns of 100 and 64, the sum is 2 + 164 = 166;
        // in a grid 400 wide the main view gets the other 234.
        if (width < 0) {
            // As wide as its columns and row headers.
            width = frozenView_->frameWidth() * 2 +
                    (frozenView_->verticalHeader()->isVisible()
                         ? frozenView_->verticalHeader()->sizeHint().width()
                         : 0);
            for (int c = 0; c < proxy_->columnCount(); ++c) {
                if (!frozenView_->isColumnHidden(c))
                    width += frozenView_->columnWidth(c);
            }
        }
    }
    // The two splits side by side; the left one never takes the whole grid.
    width = std::min(width, std::max(this->width() - 1, 0));
    frozenView_->setGeometry(0, 0, width, height());
    mainView_->setGeometry(width, 0, this->width() - width, height());
}

void DataGrid::limitFrozenWidth() {
    if (frozen_.isEmpty() || width() <= 0)
        return;
    // A grid 333 wide gives 299. Storing the limit ends an automatic width, and the split does not
    // widen again when the grid grows.
    const int limit = static_cast<int>(std::floor(0.9 * width()));
    if (frozenView_->width() > limit)
        frozenWidth_ = limit;
    fitFrozenWidth();
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    limitFrozenWidth();
    // limitFrozenWidth returns early without frozen fields, and the main view must still be given
    // the whole area.
    fitFrozenWidth();
}

QSize DataGrid::sizeHint() const {
    return {400, 200};
}

QSize DataGrid::minimumSizeHint() const {
    return {80, 60};
}

void DataGrid::setEditable(bool on) {
    for (QTableView* v : {frozenView_, mainView_}) {
        // A dynamic_cast, as the delegate class has no Q_OBJECT. The delegate stays when editing
        // is switched off; the triggers alone decide then. The view is its parent and deletes it,
        // since setItemDelegate takes no ownership.
        if (on && !dynamic_cast<RetypeRefusedEdit*>(v->itemDelegate()))
            v->setItemDelegate(new RetypeRefusedEdit(v));
    }
    for (QTableView* v : {frozenView_, mainView_})
        v->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setRecordSelectors(bool on) {
    // These headers belong to the frozen view, so they show only while there are frozen fields.
    frozenView_->verticalHeader()->setVisible(on);
    fitFrozenWidth();
}

int DataGrid::recordCount() const {
    return proxy_->rowCount();
}

int DataGrid::currentRow() const {
    const QModelIndex i = mainView_->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setCurrentRow(int row) {
    // Covers both branches, since clearing and setting the index can each make the selection model
    // report a new row.
    moving_ = true;
    QItemSelectionModel* s = mainView_->selectionModel();
    if (row < 0 || row >= recordCount()) {
        s->clear();
    } else {
        // The first column that shows, so that the view scrolls to the row only.
        int column = 0;
        // If the main view shows no column, because all are frozen or hidden, column 0 serves.
        for (int c = 0; c < proxy_->columnCount(); ++c) {
            if (!mainView_->isColumnHidden(c)) {
                column = c;
                break;
            }
        }
        const QModelIndex i = proxy_->index(row, column);
        s->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        mainView_->scrollTo(i);
    }
    moving_ = false;
}

QByteArray DataGrid::layoutText(const QString& name) const {
    QString text;
    QTextStream out(&text);
    out << "VELMORAN GRID LAYOUT\t1\n";
    out << "Layout\t" << name << '\n';
    out << "Split\t0\t" << (frozen_.isEmpty() ? 0 : frozenView_->width()) << '\n';
    out << "Split\t1\t" << mainView_->width() << '\n';
    // Column: field, caption, split, position in the split, width, visible.
    for (int split = 0; split < 2; ++split) {
        const QTableView* v = split == 0 ? frozenView_ : mainView_;
        const QHeaderView* h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            const QString field = proxy_->fieldAt(c);
            // Both headers hold every column, so each is written only from the split it belongs
            // to. The position counts all sections: with A, B, C and B frozen, B gets 1 in split
            // 0, and A and C get 0 and 2 in split 1.
            const bool frozen = frozen_.contains(field, Qt::CaseInsensitive);
            if (frozen != (split == 0))
                continue;
            out << "Column\t" << field << '\t' << proxy_->headerData(c, Qt::Horizontal).toString()
                << '\t' << split << '\t' << visual << '\t' << v->columnWidth(c) << '\t'
                << (v->isColumnHidden(c) ? 0 : 1) << '\n';
        }
    }
    out.flush();
    return text.toUtf8();
}

bool DataGrid::saveLayout(const QString& path, const QString& name) const {
    return saveFileAtomically(path, layoutText(name));
}
