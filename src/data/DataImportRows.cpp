#include "data/DataImportRows.h"

#include <QLocale>
#include <cmath>

#include "data/DatabaseConnection.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::optional<qint16> wholeInRange(double value) {
    const double r = std::nearbyint(value);  // the default rounding: a half to even
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(r);
}

}  // namespace

int ImportSourceRows::columnOf(const QString& name) const {
    if (name.isEmpty())
        return -1;
    return int(headings.indexOf(name));
}

QString importedCountText(int count, const QString& one, const QString& many) {
    if (count == 1)
        return QStringLiteral("  One ") + one + QStringLiteral(" has been imported.");
    return QStringLiteral("  ") + QString::number(count) + QLatin1Char(' ') + many +
           QStringLiteral(" have been imported.");
}

double importNumber(const QString& text) {
    return TextNumber(text);
}

std::optional<double> importFieldNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<double> v = numericValue(t))
        return v;
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = plain.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double importFieldValue(const QString& text, ImportFieldKind kind) {
    const double v = importFieldNumber(text).value_or(0.0);
    switch (kind) {
        case ImportFieldKind::Number:
            return v;
        case ImportFieldKind::WholeNumber:
            return std::nearbyint(v);
        case ImportFieldKind::SmallWholeNumber:
            return wholeInRange(v).value_or(0);
    }
    return v;
}

bool importFieldsReadable(const ImportSourceRows& source, const ImportRun& run,
                          const QList<ImportFieldCheck>& checks,
                          const std::function<bool(int row)>& imported) {
    for (int r = run.first; r <= run.last; ++r) {
        if (checks.isEmpty() || (imported && !imported(r)))
            continue;
        for (const ImportFieldCheck& c : checks) {
            const QString text = source.cell(r, c.column).trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<double> v = importFieldNumber(text);
            QString why;
            if (!v) {
                const QString dec = decimalSeparatorInUse();
                why = QStringLiteral("is not a number.") + kCrLf + kCrLf +
                      QStringLiteral("A number is read from the whole field, with \"") + dec +
                      QStringLiteral("\" as its decimal separator as the regional settings "
                                     "give it") +
                      (dec == QLatin1String(".") ? QStringLiteral(".")
                                                 : QStringLiteral(", or with \".\" as files "
                                                                  "write it."));
            } else if (c.kind == ImportFieldKind::SmallWholeNumber && !wholeInRange(*v)) {
                why = QStringLiteral("is not a whole number from -32768 to 32767.");
            }
            if (why.isEmpty())
                continue;
            MsgBox(QStringLiteral("Row %1, field \"%2\": \"%3\" ")
                           .arg(r)
                           .arg(source.headings.value(c.column), text) +
                       why + kCrLf + kCrLf + QStringLiteral("Nothing was imported."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
            return false;
        }
    }
    return true;
}

bool importYesNo(const QString& text, bool* recognised) {
    QString t = text.toLower();
    t.remove(QLatin1Char(' '));
    static const char* const yes[] = {"yes", "y", "true", "-1", "1"};
    static const char* const no[] = {"no", "n", "false", "0", ""};
    for (const char* w : yes) {
        if (t == QLatin1String(w))
            return true;
    }
    bool known = false;
    for (const char* w : no)
        known = known || t == QLatin1String(w);
    if (recognised)
        *recognised = known;
    return false;
}

bool YesNoWarning::read(const QString& text, const QString& column) {
    bool known = true;
    const bool value = importYesNo(text, &known);
    if (!known && !told_) {
        told_ = true;
        MsgBox(QStringLiteral("The column \"") + column + QStringLiteral("\" holds \"") + text +
                   QStringLiteral("\", which is neither a yes nor a no.") + kCrLf +
                   QStringLiteral("Texts other than Yes, No, True, False, -1, 1 and 0 are "
                                  "imported as No."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
    }
    return value;
}

QDate importDate(const QString& text, const ImportRun& run, int row) {
    if (text.trimmed().isEmpty())
        return run.today;
    if (const std::optional<QDate> d = readDate(text.trimmed(), run.dateFormat))
        return *d;
    MsgBox(QStringLiteral("Type mismatch") + kCrLf + QStringLiteral("\"") + text +
               QStringLiteral("\" in record ") + QString::number(row) +
               QStringLiteral(" is no date; the current date is stored."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Invalid Date"));
    return run.today;
}

QString assignedSource(const ImportAssignments& assignments, const QString& target) {
    QString source;
    for (const auto& [t, s] : assignments) {
        if (t == target)
            source = s;
    }
    return source;
}

QList<int> feedingColumns(const ImportSourceRows& source, const ImportAssignments& assignments,
                          const QStringList& targets) {
    QStringList fields;
    for (const QString& t : targets)
        fields << assignedSource(assignments, t);
    QList<int> columns(targets.size(), -1);
    for (int c = 0; c < source.headings.size(); ++c) {
        const QString& heading = source.headings[c];
        if (heading.isEmpty())
            continue;
        const qsizetype t = fields.indexOf(heading);
        if (t >= 0)
            columns[t] = c;
    }
    return columns;
}

bool importTargetOpen(const DatabaseConnection& db, const QString& what, const QString& path) {
    if (db.isOpen())
        return true;
    MsgBox(what + QLatin1Char(' ') + path + QStringLiteral(" could not be opened for the import:") +
               kCrLf + db.status().description + kCrLf + QStringLiteral("Nothing was imported."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
    return false;
}

bool askContinueWithout(const QString& text) {
    return MsgBox(text, MsgButtons::OKCancel, MsgIcon::Question,
                  QStringLiteral("Missing Fields")) != MsgAnswer::Cancel;
}

namespace {

void tellImportWriteFailure(const QString& failure, int kept) {
    const QString keptText = kept == 1 ? QStringLiteral("The one record imported before it stays.")
                                       : QStringLiteral("The ") + QString::number(kept) +
                                             QStringLiteral(" records imported before it stay.");
    MsgBox(failure + kCrLf + kCrLf +
               QStringLiteral("Nothing of that record was written, and the import stopped "
                              "there.  ") +
               keptText,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
}

// The run's rows made to last; false, told, when none of them could be.
bool keepRun(const std::function<QString()>& keep, const ImportLoopRules& rules,
             const QString& failure, ImportRunResult& out) {
    if (!keep)
        return true;
    const QString why = keep();
    if (why.isEmpty())
        return true;
    const QString count = out.count == 0   ? QStringLiteral("The import")
                          : out.count == 1 ? QStringLiteral("The one record imported")
                                           : QStringLiteral("The ") + QString::number(out.count) +
                                                 QStringLiteral(" records imported");
    MsgBox((failure.isEmpty() ? QString() : failure + kCrLf + kCrLf) + count +
               QStringLiteral(" could not be kept:") + kCrLf + why + kCrLf + kCrLf +
               QStringLiteral("The database is as it was before the import; nothing was "
                              "imported."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
    out.count = 0;
    out.failed = true;
    out.summary = true;
    out.status = importedCountText(0, rules.one, rules.many);
    return false;
}

}  // namespace

ImportRunResult runImportRows(
    const ImportRun& run, const ImportLoopRules& rules,
    const std::function<ImportRowOutcome(int row, QString& failure)>& handle,
    const std::function<QString()>& keep) {
    ImportRunResult out;
    const int span = run.last - run.first + 1;
    for (int r = run.first; r <= run.last; ++r) {
        if (run.progress)
            run.progress(int(std::lround((r - run.first + 1) * 100.0 / span)));
        QString failure;
        switch (handle(r, failure)) {
            case ImportRowOutcome::Counted:
                ++out.count;
                break;
            case ImportRowOutcome::Uncounted:
            case ImportRowOutcome::Skipped:
                break;
            case ImportRowOutcome::MissingFieldsCancel:
                if (!keepRun(keep, rules, QString(), out))
                    return out;
                MsgBox(QStringLiteral("Import Cancelled"), MsgButtons::OK, MsgIcon::Critical,
                       QStringLiteral("Data Import"));
                return out;
            case ImportRowOutcome::StopQuiet:
                if (!keepRun(keep, rules, QString(), out))
                    return out;
                if (rules.quietStopSummarises && out.count > 0)
                    out.status = importedCountText(out.count, rules.one, rules.many);
                out.summary = !out.status.isEmpty();
                return out;
            case ImportRowOutcome::Failed:
                if (!keepRun(keep, rules, failure, out))
                    return out;
                tellImportWriteFailure(failure, out.count);
                out.failed = true;
                out.summary = true;
                out.status = importedCountText(out.count, rules.one, rules.many);
                return out;
        }
        if (run.cancelRequested && run.cancelRequested()) {
            if (!keepRun(keep, rules, QString(), out))
                return out;
            MsgBox(QStringLiteral("Import Cancelled"), MsgButtons::OK, MsgIcon::Critical,
                   rules.cancelTitle);
            out.cancelled = true;
            out.summary = true;
            out.status = importedCountText(out.count, rules.one, rules.many);
            return out;
        }
    }
    if (!keepRun(keep, rules, QString(), out))
        return out;
    out.summary = true;
    out.status = importedCountText(out.count, rules.one, rules.many);
    return out;
}
