// The source side of the import screen: the target's fields, the source
// types, connecting, the cross reference and the grid's sort and find.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/ImportScratch.h"
#include "data/ImportSourceTypes.h"
#include "data/ImportSources.h"
#include "data/ImportTableModel.h"
#include "data/InstrumentDatabase.h"
#include "data/SourceFiles.h"
#include "data/ui/DataImport.h"
#include "data/ui/DataImportWindow.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/OdbcSources.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// The name of the field being dragged travels under this format. eventFilter sets it when a drag
// starts in the External Fields grid and looks for it again when the drag reaches the cross
// reference, so plain text dragged in from elsewhere is not taken as a field.
const QString kFieldMime = QStringLiteral("application/x-velmoran-import-field");

// Names the internal fields for a data entry layout: two for Data and Mixed, three for Cells, four
// for Means, none for any other layout. The order matters, because the remembered cross reference
// is matched to these names by position; with the names reordered, an old assignment would land
// beside another field.
QStringList sampleFields(const QString& layout) {
    if (layout == QLatin1String("Data") || layout == QLatin1String("Mixed"))
        return {QStringLiteral("Measured Value"), QStringLiteral("Deviation from Nominal")};
    if (layout == QLatin1String("Cells"))
        return {QStringLiteral("Sampled Value"), QStringLiteral("Mean Deviation"),
                QStringLiteral("Number Sampled")};
    if (layout == QLatin1String("Means"))
        return {QStringLiteral("Mean Value"), QStringLiteral("Mean Deviation"),
                QStringLiteral("Sample Size"), QStringLiteral("Standard Deviation")};
    return {};
}

}  // namespace

// --- the target -------------------------------------------------------------

void Data_Import::chooseTarget() {
    // The kind is set before the matching prepare step runs, because fillCrossReference uses it to
    // pick the remembered assignments. A screen that is none of the four gives None, which leaves
    // the cross reference unfilled and makes cmd_Import_Click return at once.
    ImportTarget_ = p_.currentScreen;
    if (ImportTarget_ == Screen::DataEntryTemplate) {
        targetKind_ = ImportTargetKind::Values;
        FillDataColumnChoices();
    } else if (ImportTarget_ == Screen::ItemDataUpdate) {
        targetKind_ = ImportTargetKind::Items;
        PrepareItemImport();
    } else if (ImportTarget_ == Screen::ParameterDataUpdate) {
        targetKind_ = ImportTargetKind::Parameters;
        PrepareParameterImport();
    } else if (ImportTarget_ == Screen::UpdateMeasurementUnits) {
        targetKind_ = ImportTargetKind::Units;
        // This step can end the whole screen: without a units database it sets AbortFlag_, which
        // Form_Load turns into a false result.
        CheckUnitsDatabase();
    } else {
        targetKind_ = ImportTargetKind::None;
    }
    // Has to follow the choice above, since the Overwrite box is shown or hidden by the target
    // kind.
    ShowImportProgress(false);
    if (targetKind_ != ImportTargetKind::None)
        Settings_ = p_.remembered.ImportSettings[static_cast<int>(targetKind_)];
}

// Fills the grid with one row per internal field: the name in column 1, locked, and the external
// field assigned last time in column 2. The shown list gives the row count and captions; fields
// serves only for its length, which limits the remembered list. Callers pass lists of equal
// length.
void Data_Import::fillCrossReference(const QStringList& fields, const QStringList& shown) {
    QStringList& remembered = p_.remembered.ImportCrossReference[static_cast<int>(targetKind_)];
    // The remembered list is held by reference, so cutting it here changes what is remembered.
    // With 12 fields and 14 remembered entries, the last two go. For the Values target the list
    // keeps its length, whatever the layout.
    if (targetKind_ != ImportTargetKind::Values) {
        while (remembered.size() > fields.size())
            remembered.removeLast();
    }
    ss_FieldsXref->clearContents();
    // An empty list still leaves one blank row, so the grid never shrinks to nothing. Rows count
    // from 1 and the lists from 0, hence r - 1 below; rows beyond the end of the remembered list
    // get an empty external field.
    ss_FieldsXref->setMaxRows(std::max<int>(int(shown.size()), 1));
    for (int r = 1; r <= ss_FieldsXref->MaxRows(); ++r) {
        ss_FieldsXref->setCellText(r, 1, r <= shown.size() ? shown[r - 1] : QString());
        ss_FieldsXref->setCellLocked(r, 1, true);
        ss_FieldsXref->setCellText(r, 2, r <= remembered.size() ? remembered[r - 1] : QString());
    }
}

void Data_Import::FillDataColumnChoices() {
    QStringList fields = sampleFields(p_.dataEntryLayout);
    // Blank names fill the list up to four rows: the Cells layout shows its three fields and one
    // empty row, an unknown layout four empty rows.
    while (fields.size() < 4)
        fields << QString();
    fillCrossReference(fields, fields);
}

void Data_Import::PrepareItemImport() {
    OpenDefaultInstrumentDatabase(p_.instrumentDatabasePath);
    DatabaseConnection db(p_.instrumentDatabasePath, DatabaseConnection::Mode::ReadOnly);
    QStringList fields = db.isOpen() ? db.fieldNames(QStringLiteral("Instruments")) : QStringList();
    // The first column of the table is not offered as a target. An empty list, from a database
    // that did not open or a table that gave no fields, is reported in the status bar only; the
    // screen stays usable and the grid gets its one blank row.
    if (!fields.isEmpty())
        fields.removeFirst();
    else
        setStatus(
            QStringLiteral("The instrument database could not be opened: no item fields "
                           "are listed."));
    fillCrossReference(fields, fields);
}

// Lists the columns of a table from the third on. Five columns give three fields; exactly two give
// an empty list without a message; fewer than two, including a database that did not open, show
// the failure text in the status bar.
QStringList Data_Import::targetFields(const QString& path, const QString& table,
                                      const QString& failure) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    const QStringList fields = db.isOpen() ? db.fieldNames(table) : QStringList();
    if (fields.size() >= 2)
        return fields.mid(2);
    setStatus(failure);
    return {};
}

void Data_Import::PrepareParameterImport() {
    OpenDefaultInstrumentDatabase(p_.instrumentDatabasePath);
    const QStringList fields =
        targetFields(p_.instrumentDatabasePath, QStringLiteral("Parameters"),
                     QStringLiteral("The instrument database could not be opened: no parameter "
                                    "fields are listed."));
    // The rows show the caption from parameterImportTarget instead of the column name. One caption
    // is added per field, in the same order, so row r still stands for fields[r - 1].
    QStringList shown;
    for (const QString& f : fields)
        shown << parameterImportTarget(f);
    fillCrossReference(fields, shown);
}

// Reads the path from the profile, with the current path as the default, before it lists the unit
// fields. A blank path or one that is no file sets AbortFlag_ and leaves the cross reference
// unfilled: Form_Load then returns false, and Form_Activate closes the window if it is shown all
// the same.
void Data_Import::CheckUnitsDatabase() {
    p_.unitsDatabasePath =
        GetProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                         p_.unitsDatabasePath, 256);
    const QFileInfo file(p_.unitsDatabasePath);
    if (p_.unitsDatabasePath.trimmed().isEmpty() || !file.isFile()) {
        MsgBox(file.fileName() + QStringLiteral(" does not exist.  No import is possible."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Import Aborted"));
        ui().setHourglass(false);
        AbortFlag_ = true;
        return;
    }
    const QStringList fields = targetFields(
        p_.unitsDatabasePath, QStringLiteral("Units"),
        QStringLiteral("The units database could not be opened: no unit fields are listed."));
    fillCrossReference(fields, fields);
}

// Puts Settings_ into the boxes. The source type has to come before the file and data source,
// because DataTypeChosen empties both boxes when the type changes. The password is not among the
// restored settings, so its box starts empty.
void Data_Import::restoreSettings() {
    txt_ProfileName->setText(Settings_.ProfileName);
    // Without a profile name the automatic connect on opening gives no message about a missing
    // data source. Form_Activate ends this quiet state after that first attempt.
    QuietConnect_ = Settings_.ProfileName.trimmed().isEmpty();
    int type = importSourceTypeIndex(Settings_.DataType);
    // An unknown or empty type name falls back to the first type in the list. Setting the index
    // from code does not emit activated, so DataTypeChosen is called by hand below.
    if (type < 0)
        type = 0;
    cbo_DataType->setCurrentIndex(type);
    DataTypeChosen(type);
    txt_SourceFile->setText(Settings_.SourceFile);
    txt_DataSource->setText(Settings_.DataSource);
    txt_UserName->setText(Settings_.UserName);
    txt_Password->clear();
    chk_Headers->setChecked(Settings_.HeadersValue != 0);
    txt_Other->setText(Settings_.OtherDelimiter);
    // The buttons are numbered from 1 to 5. A stored 0 is what chosenDelimiter gives when none was
    // checked, and it leaves the buttons as they are.
    if (Settings_.DelimiterIndex >= 1 && Settings_.DelimiterIndex <= 5)
        opt_Delimiters[Settings_.DelimiterIndex]->setChecked(true);
}

// --- the source types -------------------------------------------------------

void Data_Import::DataTypeChosen(int index) {
    cbo_DataSource->clear();
    pnl_DataSource->setCurrentWidget(txt_DataSource);
    // Choosing the same type again keeps the file, source and login entries. Form_Load sets
    // LastDataType_ to -1 so that the first real choice gets past this line.
    if (index == LastDataType_)
        return;
    Lbl_ConnectString->clear();
    txt_SourceFile->clear();
    txt_DataSource->clear();
    frm_Delimiters->setEnabled(false);
    for (int i = 1; i <= 5; ++i)
        opt_Delimiters[i]->setEnabled(false);
    txt_Other->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(txt_DataSource), static_cast<QWidget*>(Lbl_DataSource),
                       static_cast<QWidget*>(chk_Headers), static_cast<QWidget*>(Lbl_Headers),
                       static_cast<QWidget*>(txt_UserName), static_cast<QWidget*>(Lbl_UserName),
                       static_cast<QWidget*>(txt_Password), static_cast<QWidget*>(Lbl_Password)})
        w->setEnabled(false);
    LastDataType_ = index;
    cmd_Browse->setEnabled(true);
    Label5->setText(QStringLiteral("Source File"));
    pnl_SourceFile->setCurrentWidget(txt_SourceFile);
    BrowseExtension_ = QStringLiteral("*");

    // Everything optional has been switched off by now, so the lines below only need to switch on
    // what this type uses. An index without a type stops here with the plain file box and the
    // browse extension "*".
    const ImportSourceType* type = importSourceType(index);
    if (!type)
        return;
    Lbl_ConnectString->setText(QString::fromLatin1(type->connectPrefix));
    // An ODBC source leaves the link name of the previous type in place; ConnectImportSource uses
    // a fixed name for ODBC instead.
    if (type->kind != ImportSourceKind::Odbc)
        TypeLinkName_ = QString::fromLatin1(type->linkName);
    BrowseExtension_ = QString::fromLatin1(type->browseExtension);
    txt_DataSource->setEnabled(type->dataSourceBox);
    Lbl_DataSource->setEnabled(type->dataSourceBox);
    for (QWidget* w : {static_cast<QWidget*>(txt_UserName), static_cast<QWidget*>(Lbl_UserName),
                       static_cast<QWidget*>(txt_Password), static_cast<QWidget*>(Lbl_Password)})
        w->setEnabled(type->login);
    if (type->textOptions) {
        frm_Delimiters->setEnabled(true);
        for (int i = 1; i <= 5; ++i)
            opt_Delimiters[i]->setEnabled(true);
        txt_Other->setEnabled(true);
        chk_Headers->setEnabled(true);
        Lbl_Headers->setEnabled(true);
    }
    // The list only replaces the text box on screen. The chosen table is copied into
    // txt_DataSource by the handler in wireGrid, and connecting reads that box for every type.
    if (type->kind == ImportSourceKind::Access)
        pnl_DataSource->setCurrentWidget(cbo_DataSource);
    if (type->kind == ImportSourceKind::Odbc) {
        Label5->setText(QStringLiteral("Data Source Name (DSN)"));
        pnl_SourceFile->setCurrentWidget(cbo_DSN);
        cmd_Browse->setEnabled(false);
        Lbl_ConnectString->setText(odbcConnectText(cbo_DSN->currentText()));
    }
}

// The text box belongs to the fifth button, Other, and is open only while that one is checked.
void Data_Import::updateDelimiterBox() {
    txt_Other->setEnabled(opt_Delimiters[5]->isChecked());
}

// Gives the number of the checked button, or 0 when none is checked. The same number is stored in
// the settings and passed to textSourceDelimiter.
int Data_Import::chosenDelimiter() const {
    for (int i = 1; i <= 5; ++i) {
        if (opt_Delimiters[i]->isChecked())
            return i;
    }
    return 0;
}

void Data_Import::FillDsnList() {
    cbo_DSN->clear();
    // The loop has no count to go by: it asks for index 0, 1, 2 and so on until an empty name
    // marks the end of the sources.
    for (qint32 i = 0;; ++i) {
        const QString name = ListOdbcDataSources(i);
        if (name.isEmpty())
            break;
        cbo_DSN->addItem(name);
    }
}

std::optional<Refusal> Data_Import::FillDataSourceList() {
    cbo_DataSource->clear();
    // Only an Access file lists its tables; a file that cannot be listed
    // leaves the list empty, and the refusal says why.
    const ImportSourceType* type = importSourceType(cbo_DataType->currentIndex());
    if (!type || type->kind != ImportSourceKind::Access)
        return std::nullopt;
    QStringList tables;
    const ImportReadResult listed =
        listAccessSourceTables(txt_SourceFile->text().trimmed(), tables);
    if (!listed.read())
        return listed.refusal;
    cbo_DataSource->addItems(tables);
    return std::nullopt;
}

void Data_Import::cmd_Browse_Click() {
    if (reading_ || importing_)
        return;
    // The filter follows LastDataType_, the type the boxes were last set up for.
    const BrowseFilter filter = importBrowseFilter(LastDataType_);
    FileDialogRequest request;
    request.title = QStringLiteral("Designate File for Import");
    request.filter = filter.caption + QLatin1Char('|') + filter.pattern;
    request.mustExist = true;
    const std::optional<QString> path = ui().openFileName(request);
    if (!path)
        return;
    // The path goes into the box with a blank in front, so whoever reads the box to open the file
    // must trim it, as FillDataSourceList and ConnectImportSource do. Setting the text moves no
    // focus, so the table list is refreshed here directly.
    txt_SourceFile->setText(QLatin1Char(' ') + *path);
    if (const std::optional<Refusal> why = FillDataSourceList())
        MsgBox(why->text, MsgButtons::OK, why->icon, why->title);
}

// --- connecting -------------------------------------------------------------

bool Data_Import::DataSourceReady() {
    // Besides answering, this sets the data source label and box to enabled or disabled for the
    // current type. A type that needs no name is ready at once, and so is a missing type;
    // ConnectImportSource returns early for that one.
    const ImportSourceType* type = importSourceType(cbo_DataType->currentIndex());
    const bool needsName = type && type->dataSourceBox;
    Lbl_DataSource->setEnabled(needsName);
    txt_DataSource->setEnabled(needsName);
    return !needsName || !txt_DataSource->text().trimmed().isEmpty();
}

// Connects the source and brings the window into line with the result. ConnectImportSource returns
// nothing, so success is judged by the rows in the model: with rows, the grid, the external field
// names and the Field Definitions tab appear; without, the grid is hidden and the tab closed.
void Data_Import::cmd_Connect_Click() {
    if (reading_ || importing_)
        return;
    if (DataSourceReady()) {
        ConnectImportSource();
    } else {
        if (!QuietConnect_) {
            // An Access file without tables to choose says why it has none.
            const ImportSourceType* type = importSourceType(cbo_DataType->currentIndex());
            std::optional<Refusal> why;
            if (type && type->kind == ImportSourceKind::Access &&
                QFileInfo(txt_SourceFile->text().trimmed()).isFile() &&
                cbo_DataSource->count() == 0)
                why = FillDataSourceList();
            if (why)
                MsgBox(why->text, MsgButtons::OK, why->icon, why->title);
            else
                MsgBox(
                    QStringLiteral("You need to provide a table, worksheet or other data source."),
                    MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing Source"));
            txt_DataSource->setFocus();
        }
        // The rows of an earlier connection go as well, so nothing read under other entries can be
        // imported while the data source is blank.
        dropSourceRows();
        HideDataGrid();
        tab_Import->setTabEnabled(1, false);
        ss_ExternalFields->clearContents();
        ss_ExternalFields->setMaxRows(0);
        return;
    }
    ss_ExternalFields->clearContents();
    ss_ExternalFields->setMaxRows(0);
    if (model_->rowCount() < 1) {
        tab_Import->setTabEnabled(1, false);
        HideDataGrid();
    } else {
        ShowDataGrid();
        fillExternalFields();
        tab_Import->setTabEnabled(1, true);
    }
}

// Lists the column headings of the connected source, one per row, as the names that can be
// dragged. Column 0 of the model becomes row 1 of the grid.
void Data_Import::fillExternalFields() {
    const int columns = model_->columnCount();
    ss_ExternalFields->setMaxRows(columns);
    for (int c = 0; c < columns; ++c)
        ss_ExternalFields->setCellText(c + 1, 1, model_->headerData(c, Qt::Horizontal).toString());
}

// Checks the entries, reads the source into the scratch table through the reader for its kind, and
// reloads the model from it. While it reads, events are processed, so the user can cancel; a
// failed or cancelled read leaves no rows behind.
void Data_Import::ConnectImportSource() {
    const int typeIndex = cbo_DataType->currentIndex();
    const ImportSourceType* type = importSourceType(typeIndex);
    if (!type)
        return;
    const bool odbc = type->kind == ImportSourceKind::Odbc;
    const QString path = txt_SourceFile->text().trimmed();
    if (!odbc && path.isEmpty())
        return;
    const bool textFile = type->kind == ImportSourceKind::Text;
    AbortFlag_ = false;
    TextSourceOptions text;
    if (textFile) {
        text.delimiter = textSourceDelimiter(chosenDelimiter(), txt_Other->text());
        text.headers = chk_Headers->isChecked();
        // A null character means that no usable delimiter was chosen. The rows of an earlier
        // source are dropped here too, so the caller finds an empty model and hides the grid.
        if (text.delimiter.isNull()) {
            MsgBox(QStringLiteral("Please select or enter a text delimiter."), MsgButtons::OK,
                   MsgIcon::Exclamation, QStringLiteral("Missing Delimiter"));
            AbortFlag_ = true;
            dropSourceRows();
            return;
        }
    }
    const QString dsn = cbo_DSN->currentText().trimmed();
    const QString source = odbc ? dsn : path;
    setStatus(odbc ? QStringLiteral("Capturing data from DSN ") + dsn + QLatin1Char('.')
                   : QStringLiteral("Capturing data from ") + path + QLatin1Char('.'));
    ui().setHourglass(true);
    // Must be set before the reader starts. The progress callback lets clicks through, and this
    // flag makes Browse, Connect, Sort, Import and the File menu return at once, while Cancel is
    // taken as a wish to stop the reading.
    reading_ = true;
    readCancelled_ = false;
    // The reader calls this as it goes. Processing events is what lets a Cancel click arrive and
    // set readCancelled_; the false returned after that asks the reader to stop.
    const ImportProgress progress = [this](qint64) {
        ui().processEvents();
        return !readCancelled_;
    };
    const QString linkName = odbc ? QStringLiteral("ODBCTable") : TypeLinkName_;
    ImportReadResult result;
    if (odbc) {
        result = readOdbcSource(*scratch_,
                                {dsn, txt_UserName->text().trimmed(),
                                 txt_Password->text().trimmed(), txt_DataSource->text().trimmed()},
                                linkName, progress);
    } else if (textFile) {
        result = readTextSource(*scratch_, path, text, linkName, progress);
    } else {
        ImportEntries entries;
        entries.typeIndex = typeIndex;
        entries.sourceFile = path;
        entries.dataSource = txt_DataSource->text();
        result = readFileSource(*scratch_, type->kind, path, importConnection(entries).sourceTable,
                                linkName, progress);
    }
    // Cleared before any message box below, so that the window no longer treats a click on Cancel
    // as one meant for the reading.
    reading_ = false;
    ui().setHourglass(false);
    if (!result.read()) {
        // The rows of the source connected before are not this source's:
        // nothing stays to be imported under its name.
        dropSourceRows();
        if (result.outcome == ImportReadResult::Outcome::Cancelled) {
            setStatus(QStringLiteral("Reading ") + source + QStringLiteral(" was cancelled."));
            return;
        }
        setStatus(QString());
        MsgBox(result.refusal.text, MsgButtons::OK, result.refusal.icon, result.refusal.title);
        return;
    }
    // The order counts from here on: the model has to take up the new rows before they are
    // filtered, and the filter has to run before the status text reports the row count.
    model_->reload();
    // False for text and HTML sources, true for all the others.
    PlainNumbers_ = !textFile && type->kind != ImportSourceKind::Html;
    LinkedTableName_ = scratch_->table().name;
    SelectedFromRow_ = SelectedToRow_ = 0;
    applyParameterFilter();
    setStatus(capturedStatus(model_->rowCount(), static_cast<int>(targetKind_), source));
    if (result.notice)
        MsgBox(result.notice->text, MsgButtons::OK, result.notice->icon, result.notice->title);
}

// Empties the scratch table first and reloads the model after it, so the grid does not go on
// showing rows that are gone. The empty table name also makes the Sort menu do nothing.
void Data_Import::dropSourceRows() {
    scratch_->clear();
    model_->reload();
    LinkedTableName_.clear();
    SelectedFromRow_ = SelectedToRow_ = 0;
}

// For a parameter import, narrows the rows to those of the item being transferred, matched on
// manufacturer, model and serial number. This needs all three headings spelled exactly so; if one
// is absent, no filter is set and all rows stay.
void Data_Import::applyParameterFilter() {
    if (targetKind_ != ImportTargetKind::Parameters)
        return;
    const QStringList& headings = scratch_->table().headings;
    const int m = int(headings.indexOf(QStringLiteral("Manufacturer")));
    const int n = int(headings.indexOf(QStringLiteral("Model Number")));
    const int s = int(headings.indexOf(QStringLiteral("Serial Number")));
    if (m < 0 || n < 0 || s < 0)
        return;
    const ItemRecord& item = p_.transferItem;
    if (model_->setFilter(
            {{m, item.Manufacturer}, {n, item.ModelNumber}, {s, item.SerialNumber}}) == 0)
        MsgBox(
            QStringLiteral("No parameters could be found in the database for the selected item."),
            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Import Failed"));
}

void Data_Import::ShowDataGrid() {
    ss_Data->show();
    // Only ever makes the window taller: one the user has already stretched beyond FullHeight_
    // keeps its size.
    if (FullHeight_ > height())
        resize(width(), FullHeight_);
}

void Data_Import::HideDataGrid() {
    // The height is noted before the grid goes, so that ShowDataGrid can bring it back. The layout
    // is then activated so that the minimum height is worked out without the grid; a window not
    // yet on screen is not resized.
    if (ss_Data->isVisible() && height() > FullHeight_)
        FullHeight_ = height();
    ss_Data->hide();
    if (isVisible()) {
        layout()->activate();
        resize(width(), minimumSizeHint().height());
    }
}

// --- the grid ---------------------------------------------------------------

int Data_Import::activeColumn() const {
    // Without a current cell, sort and find work on the first column.
    const QModelIndex current = ss_Data->currentIndex();
    return current.isValid() ? current.column() : 0;
}

void Data_Import::mnu_Sort_Option_Click(int index) {
    if (reading_ || importing_ || LinkedTableName_.isEmpty())
        return;
    const int column = activeColumn();
    model_->sortByColumn(column, index == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The current cell goes to the top row in the same column, so a second sort or a search stays
    // in that column.
    ss_Data->setCurrentIndex(model_->index(0, column));
}

// Connects the grid, the find box and the source boxes. It must run after the grid has its model,
// because setModel gives the view a new selection model and the connection to currentChanged would
// be left on the old one.
void Data_Import::wireGrid() {
    connect(ss_Data, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const QString row = QString::number(i.row() + 1);
        setStatus(QStringLiteral("Import from row ") + row + QStringLiteral(" to row ") + row);
    });
    connect(
        ss_Data->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& now, const QModelIndex&) {
            if (!now.isValid()) {
                setStatus(QString());
                return;
            }
            const QString row = QString::number(now.row() + 1);
            setStatus(QStringLiteral("Import from row ") + row + QStringLiteral(" to row ") + row);
        });
    auto scrolled = [this] {
        // The row at the top edge of the view, or -1 when the grid shows none. With row index 19
        // at the top, the status names row 20.
        const int top = ss_Data->rowAt(0);
        if (top < 0)
            return;
        const QString row = QString::number(top + 1);
        setStatus(QStringLiteral("Import from row ") + row + QStringLiteral(" to row ") + row);
    };
    connect(ss_Data->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(ss_Data->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    ss_Data->viewport()->installEventFilter(this);
    // Searches as the user types, in the active column. When nothing matches, the current cell
    // stays where it was.
    connect(txt_Find, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (reading_ || model_->rowCount() < 1)
            return;
        const int column = activeColumn();
        const int row = model_->findPrefix(column, text);
        if (row < 0)
            return;
        const QModelIndex at = model_->index(row, column);
        ss_Data->scrollTo(at);
        ss_Data->setCurrentIndex(at);
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // and restoring the list does not run this.
    connect(cbo_DataType, &QComboBox::activated, this, [this](int i) { DataTypeChosen(i); });
    cbo_DataType->installEventFilter(this);
    connect(cbo_DSN, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        const ImportSourceType* type = importSourceType(LastDataType_);
        if (type && type->kind == ImportSourceKind::Odbc)
            Lbl_ConnectString->setText(odbcConnectText(name));
    });
    connect(cbo_DataSource, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            txt_DataSource->setText(cbo_DataSource->itemText(i));
    });
    txt_SourceFile->installEventFilter(this);
    for (QLineEdit* box : {txt_ProfileName, txt_DataSource, txt_UserName, txt_Password})
        box->installEventFilter(this);
}

// Turns the selected cells into the row range kept for the import. The Values target has no such
// range. Cells on row indexes 4 to 7 give 5 to 8, because the kept rows count from 1; with nothing
// selected the old range stays.
void Data_Import::markSelectedBlock() {
    if (targetKind_ != ImportTargetKind::Items && targetKind_ != ImportTargetKind::Parameters &&
        targetKind_ != ImportTargetKind::Units)
        return;
    const QModelIndexList rows = ss_Data->selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return;
    // There is one index per selected cell, in no order to rely on, so the lowest and highest row
    // are searched for. The grid allows only contiguous selections, so these two describe the
    // whole block.
    int first = rows.front().row();
    int last = first;
    for (const QModelIndex& i : rows) {
        first = std::min(first, i.row());
        last = std::max(last, i.row());
    }
    SelectedFromRow_ = first + 1;
    SelectedToRow_ = last + 1;
    setStatus(QStringLiteral("Import from Row ") + QString::number(SelectedFromRow_) +
              QStringLiteral(" to ") + QString::number(SelectedToRow_));
}

// --- the cross reference ----------------------------------------------------

bool Data_Import::dropFieldAt(const QPoint& viewportPos, const QString& field) {
    // Both calls count from 0 and give -1 outside the cells, while setCellText counts from 1. A
    // drop on row index 2 therefore writes to row 3, column 2, replacing the field assigned there
    // before.
    const int column = ss_FieldsXref->columnAt(viewportPos.x());
    const int row = ss_FieldsXref->rowAt(viewportPos.y());
    // Only the External Field column (the second) takes a drop.
    if (column != 1 || row < 0 || field.isEmpty())
        return false;
    ss_FieldsXref->setCellText(row + 1, 2, field);
    return true;
}

// Handles the mouse, focus and drag events of several child widgets in one place. Returning true
// keeps the event from the widget, as for the drags; returning false lets the widget do its own
// work afterwards, as for focus changes and mouse releases in the data grid.
bool Data_Import::eventFilter(QObject* watched, QEvent* event) {
    // Events come while the window is still being built.
    if (!ss_Data || !ss_FieldsXref || !ss_ExternalFields)
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == Lbl_Headers && type == QEvent::MouseButtonRelease && Lbl_Headers->isEnabled()) {
        chk_Headers->setChecked(!chk_Headers->isChecked());
        return true;
    }
    if (watched == cbo_DataType && type == QEvent::KeyPress &&
        cbo_DataType->currentIndex() == LastDataType_) {
        DataTypeChosen(LastDataType_);
        return false;
    }
    if (type == QEvent::FocusIn && (watched == txt_ProfileName || watched == txt_DataSource ||
                                    watched == txt_UserName || watched == txt_Password)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection waits until the current event is done, because the mouse press that gave
        // the focus would otherwise place the cursor and undo it. With the box as context, the
        // call is dropped if the box is gone by then.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    if (watched == txt_SourceFile) {
        if (type == QEvent::FocusIn) {
            SourceFileOnEntry_ = txt_SourceFile->text();
            txt_SourceFile->selectAll();
        } else if (type == QEvent::FocusOut) {
            // Leaving the box lists the tables again only for an Access file whose path has
            // changed since the focus came in. A refusal is not shown here; Connect asks again and
            // shows it when the list is empty.
            const ImportSourceType* t = importSourceType(LastDataType_);
            if (t && t->kind == ImportSourceKind::Access &&
                txt_SourceFile->text() != SourceFileOnEntry_)
                FillDataSourceList();
        }
        return false;
    }
    if (watched == ss_Data->viewport() && type == QEvent::MouseButtonRelease) {
        markSelectedBlock();
        return false;
    }
    if (watched == ss_ExternalFields->viewport() && type == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = ss_ExternalFields->rowAt(press->position().toPoint().y());
        const QString field = row >= 0 ? ss_ExternalFields->cellText(row + 1, 1) : QString();
        if (field.isEmpty())
            return false;
        // The drag takes ownership of the data, and Qt deletes the drag itself, so neither is
        // deleted here. exec does not return until the field is dropped or the drag is given up.
        auto* drag = new QDrag(ss_ExternalFields);
        auto* mime = new QMimeData;
        mime->setData(kFieldMime, field.toUtf8());
        mime->setText(field);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return true;
    }
    if (watched == ss_FieldsXref->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            // The cast holds for both events, since QDragEnterEvent derives from QDragMoveEvent.
            auto* e = static_cast<QDragMoveEvent*>(event);
            const bool takes = e->mimeData()->hasFormat(kFieldMime) &&
                               ss_FieldsXref->columnAt(e->position().toPoint().x()) == 1;
            if (takes)
                e->acceptProposedAction();
            else if (type == QEvent::DragMove)
                e->ignore();
            else
                e->acceptProposedAction();  // to see the moves that follow
            return true;
        }
        if (type == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(kFieldMime)) {
                dropFieldAt(e->position().toPoint(),
                            QString::fromUtf8(e->mimeData()->data(kFieldMime)));
                e->acceptProposedAction();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
