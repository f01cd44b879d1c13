#include "data/ModuleLibraryFields.h"

#include "data/ModuleLibraryDatabase.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

constexpr int kSlots = 14;

bool inSlots(int m) {
    return m >= 0 && m < kSlots;
}

QString& libraryText(Analysis& a, int k, int m) {
    QStringList& list = a.system.ModuleLibraryData[std::size_t(k)];
    while (list.size() < kSlots)
        list.append(QString());
    return list[m];
}

QString rowText(const TextTable2& t, int m, int i) {
    return t.contains(m, i) ? t.at(m, i) : QString();
}

void setRowText(TextTable2& t, int m, int i, const QString& v) {
    if (t.contains(m, i))
        t.at(m, i) = v;
}

void setRowText(SystemChain& chain, QString ParameterRow::*member, int m, int i, const QString& v) {
    if (SystemChain::hasRow(m, i))
        chain[std::size_t(m)].row(i).*member = v;
}

// The module data that a working copy and the snapshot share.
void copyIdentity(const Analysis& a, const Session& s, int m, ModuleFields& f) {
    f.Name = a.system.SystemModuleTable.ModuleName[m];
    if (m > 0) {
        f.InputArea = a.system[m - 1].ModuleOutputParameter;
        f.InputUnits = a.system[m - 1].ModuleOutputUnits;
        f.InputToleranceUnits = a.system[m - 1].ModuleUncertaintyUnits;
    }
    f.OutputArea = a.system[m].ModuleOutputParameter;
    f.OutputUnits = a.system[m].ModuleOutputUnits;
    f.OutputToleranceUnits = a.system[m].ModuleUncertaintyUnits;
    f.FileName = s.ModuleFileName[m];
    f.FileFolder = s.ModuleFileFolder[m];
    f.FilePath = s.ModuleFilePath[m];
    for (int k = 0; k < 10; ++k)
        f.Library[std::size_t(k)] = moduleLibraryText(a, k, m);
    for (int i = 1; i <= kLibraryRows; ++i) {
        f.RowLabel[std::size_t(i)] = a.system.rowValue(m, i, &ParameterRow::ModuleParameterLabel);
        f.RowName[std::size_t(i)] = a.system.rowValue(m, i, &ParameterRow::ModuleParameterName);
        f.RowDescription[std::size_t(i)] = rowText(a.notes.ModuleParameterDescription, m, i);
    }
}

void setInput(Analysis& a, Session& s, int m, const ModuleFields& f) {
    if (m < 1)
        return;
    QString& area = a.system[m - 1].ModuleOutputParameter;
    QString& units = a.system[m - 1].ModuleOutputUnits;
    QString& tolerance = a.system[m - 1].ModuleUncertaintyUnits;
    if (area != f.InputArea || units != f.InputUnits || tolerance != f.InputToleranceUnits)
        s.ModuleChanged[m - 1] = true;
    area = f.InputArea;
    units = f.InputUnits;
    tolerance = f.InputToleranceUnits;
}

void setOutputAndLibrary(Analysis& a, int m, const ModuleFields& f) {
    a.system.SystemModuleTable.ModuleName[m] = f.Name;
    a.system[m].ModuleOutputParameter = f.OutputArea;
    a.system[m].ModuleOutputUnits = f.OutputUnits;
    a.system[m].ModuleUncertaintyUnits = f.OutputToleranceUnits;
    for (int k = 0; k < 10; ++k) {
        if (k != kLibUsedBy)
            libraryText(a, k, m) = f.Library[std::size_t(k)];
    }
}

}  // namespace

QString moduleLibraryText(const Analysis& analysis, int k, int m) {
    if (k < 0 || k >= 10)
        return {};
    const QStringList& list = analysis.system.ModuleLibraryData[std::size_t(k)];
    return m >= 0 && m < list.size() ? list[m] : QString();
}

ModuleFields LoadModuleFields(const Analysis& analysis, const Session& session, int m) {
    ModuleFields f;
    if (inSlots(m))
        copyIdentity(analysis, session, m, f);
    return f;
}

ModuleSnapshot TakeModuleSnapshot(const Analysis& analysis, const Session& session, int m) {
    ModuleSnapshot s;
    if (!inSlots(m))
        return s;
    copyIdentity(analysis, session, m, s.fields);
    s.SystemName = analysis.system.SystemName;
    s.changed = session.ModuleChanged[m];
    s.inputChanged = m > 0 && session.ModuleChanged[m - 1];
    return s;
}

void RestoreModuleSnapshot(Analysis& analysis, Session& session, int m,
                           const ModuleSnapshot& snapshot) {
    if (!inSlots(m))
        return;
    const ModuleFields& f = snapshot.fields;
    setOutputAndLibrary(analysis, m, f);
    setInput(analysis, session, m, f);
    session.ModuleFilePath[m] = f.FilePath;
    session.ModuleFileName[m] = f.FileName;
    session.ModuleFileFolder[m] = f.FileFolder;
    for (int i = 1; i <= kLibraryRows; ++i) {
        setRowText(analysis.system, &ParameterRow::ModuleParameterLabel, m, i,
                   f.RowLabel[std::size_t(i)]);
        setRowText(analysis.system, &ParameterRow::ModuleParameterName, m, i,
                   f.RowName[std::size_t(i)]);
        setRowText(analysis.notes.ModuleParameterDescription, m, i,
                   f.RowDescription[std::size_t(i)]);
    }
    analysis.system.SystemName = snapshot.SystemName;
    session.ModuleChanged[m] = snapshot.changed;
    if (m > 0)
        session.ModuleChanged[m - 1] = snapshot.inputChanged;
}

void StoreModuleFields(Analysis& analysis, Session& session, int m, const ModuleFields& entries,
                       const QList<LibraryParameterRow>& rows) {
    if (!inSlots(m))
        return;
    setOutputAndLibrary(analysis, m, entries);
    setInput(analysis, session, m, entries);
    const QString folder = entries.FileFolder.trimmed();
    const QString path = JoinPath(folder, entries.FileName);
    session.ModuleFileName[m] = entries.FileName;
    session.ModuleFileFolder[m] = folder;
    session.ModuleFilePath[m] = path.isEmpty() ? QStringLiteral("(Untitled)") : path;
    const int n = std::min<int>(int(rows.size()), kLibraryRows);
    for (int i = 1; i <= n; ++i) {
        setRowText(analysis.system, &ParameterRow::ModuleParameterName, m, i, rows[i - 1].name);
        setRowText(analysis.notes.ModuleParameterDescription, m, i, rows[i - 1].description);
    }
}

bool DetectModuleChanges(const Analysis& analysis, const Session& session, int m,
                         const ModuleFields& copy) {
    if (!inSlots(m))
        return false;
    ModuleFields now;
    copyIdentity(analysis, session, m, now);
    // Used By is shown but belongs to no module.
    now.Library[kLibUsedBy] = copy.Library[kLibUsedBy];
    return !(now == copy);
}
