#include "data/ImportProfile.h"

#include "document/records/RecordForms.h"
#include "platform/ItemNotation.h"

QByteArray writeImportProfile(const ImportProfile& p) {
    ItemWriter out;
    out.putString(QLatin1String(kImportProfileMagic)).putSingle(1.2f).endLine();
    WriteCountedString(p.name, out);
    out.lineString(p.dataType);
    WriteCountedString(p.connectPrefix, out);
    WriteCountedString(p.sourceFile, out);
    WriteCountedString(p.dataSource, out);
    out.lineString(p.dataSourceName.value_or(QString()));
    out.lineString(p.otherDelimiter);
    for (bool on : p.delimiters)
        out.lineBoolean(on);
    out.lineInteger(static_cast<qint16>(p.headers));
    out.lineInteger(static_cast<qint16>(p.externalFields.size()));
    for (const QString& f : p.externalFields)
        out.lineString(f);
    return out.bytes();
}

ImportProfileRead readImportProfile(const QByteArray& bytes) {
    ImportProfileRead out;
    ItemReader in(bytes);
    float version = 0.0f;
    try {
        if (in.readString() != QLatin1String(kImportProfileMagic)) {
            out.outcome = ImportProfileRead::Outcome::NotAProfile;
            return out;
        }
        version = in.readSingle();
    } catch (const ItemReadError&) {
        out.outcome = ImportProfileRead::Outcome::NotAProfile;
        return out;
    }
    ImportProfile& p = out.profile;
    auto reached = [&](ImportProfileItem item) { out.reached = item; };
    try {
        p.name = ReadCountedString(in);
        reached(ImportProfileItem::Name);
        p.dataType = in.readString();
        reached(ImportProfileItem::DataType);
        p.connectPrefix = ReadCountedString(in);
        reached(ImportProfileItem::ConnectPrefix);
        p.sourceFile = ReadCountedString(in);
        reached(ImportProfileItem::SourceFile);
        p.dataSource = ReadCountedString(in);
        reached(ImportProfileItem::DataSource);
        if (version > 1.0f && version < 1.2f) {
            const QString user = in.readString();
            p.password = in.readString();
            p.userName = user;
        }
        reached(ImportProfileItem::Login);
        if (version > 1.0f)
            p.dataSourceName = in.readString();
        reached(ImportProfileItem::DataSourceName);
        p.otherDelimiter = in.readString();
        reached(ImportProfileItem::OtherDelimiter);
        std::array<bool, 5> options{};
        for (bool& on : options)
            on = in.readBoolean();
        p.delimiters = options;
        reached(ImportProfileItem::Delimiters);
        p.headers = in.readInteger();
        reached(ImportProfileItem::Headers);
        const qint16 n = in.readInteger();
        reached(ImportProfileItem::FieldCount);
        for (int i = 0; i < n; ++i)
            p.externalFields << in.readString();
        reached(ImportProfileItem::Everything);
    } catch (const ItemReadError& e) {
        if (e.number == ItemReader::kPastEnd) {
            out.outcome = ImportProfileRead::Outcome::Truncated;
        } else {
            out.outcome = ImportProfileRead::Outcome::Failed;
            out.error = e.description;
        }
    }
    return out;
}
