#pragma once
// What the data import screen remembers per target (sampled values, items,
// parameters, units) from one OK to its next opening, until the program ends
// or the analysis is reset. A password is kept only for the connection it was
// typed for: it is never remembered here.
#include <QString>
#include <QStringList>
#include <array>

struct ImportSettingsRecord {
    QString ProfileName;
    QString DataType;  // the caption of the source type
    QString SourceFile;
    QString DataSource;
    QString UserName;
    QString OtherDelimiter;
    int DelimiterIndex = 0;  // 0 none, 1 Tab, 2 Semicolon, 3 Comma, 4 Space, 5 Other
    int HeadersValue = 0;    // the header check box: 0 or 1
};

enum class ImportTargetKind { None = -1, Values = 0, Items = 1, Parameters = 2, Units = 3 };

struct ImportSettingsStore {
    std::array<ImportSettingsRecord, 4> ImportSettings;
    // Per target, the External Field text of the cross reference's rows from 1.
    std::array<QStringList, 4> ImportCrossReference;
};
