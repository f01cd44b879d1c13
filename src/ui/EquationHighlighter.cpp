#include "ui/EquationHighlighter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/EquationFormatting.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// The document writes a line break as one character; the equation procedures as "\r\n".
QString documentTextAsEquation(const QTextDocument& doc) {
    QString text = doc.toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// Document positions for the equation's: each "\r" before a position drops out.
std::vector<int> documentPositions(const QString& equation) {
    std::vector<int> map(static_cast<size_t>(equation.size()) + 1);
    int pos = 0;
    for (qsizetype i = 0; i < equation.size(); ++i) {
        map[i] = pos;
        if (equation[i] != '\r')
            ++pos;
    }
    map[equation.size()] = pos;
    return map;
}

QColor colorOf(unsigned rgb) {
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

void FormatEquationText(QTextDocument* box, const QStringList& parameterNames) {
    if (!box)
        return;
    const QString text = FormatEquationContent(gSession, documentTextAsEquation(*box));
    if (text.isEmpty()) {
        box->setPlainText(QString());
        return;
    }
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setPlainText(plain);

    LoadEquationFont(gSettings);
    QTextCursor cursor(box);
    cursor.select(QTextCursor::Document);
    QTextCharFormat base;
    if (!EquationFontName.isEmpty()) {
        if (EquationFontSize > 0)
            base.setFontPointSize(EquationFontSize);
        base.setFontFamilies({EquationFontName});
        base.setFontWeight(EquationFontBold ? QFont::Bold : QFont::Normal);
        base.setFontItalic(EquationFontItalic);
    }
    base.setForeground(colorOf(EquationColor::Black));
    cursor.mergeCharFormat(base);

    const std::vector<int> map = documentPositions(text);
    for (const EquationColorRange& r :
         equationColorRanges(gSession, text, parameterNames, CurrentScreen)) {
        if (r.start < 0 || r.length <= 0 || r.start + r.length > text.size())
            continue;
        QTextCursor c(box);
        c.setPosition(map[r.start]);
        c.setPosition(map[r.start + r.length], QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(colorOf(r.color));
        c.mergeCharFormat(f);
    }
}

void FormatEquationText(QTextEdit* box, const QStringList& parameterNames) {
    if (!box)
        return;
    ui().processEvents();
    FormatEquationText(box->document(), parameterNames);
}
