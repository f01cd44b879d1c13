/*
 * Rewrites the content of an equation box in its canonical layout, with font and colours. The
 * overloads on Session and Settings gather an EquationBoxFormat, and the one on QTextEdit passes
 * its document on, so that the work is done in the QTextDocument overload. There the text is laid
 * out first and coloured second, because the colour ranges are positions in the laid-out text.
 */
#include "ui/EquationHighlighter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "core/EquationFormatting.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"

namespace {

// The document writes a line break as one character; the equation procedures as "\r\n".
QString documentTextAsEquation(const QTextDocument& doc) {
    QString text = doc.toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Existing pairs are reduced to "\n" first; otherwise the next step would turn "\r\n" into
    // "\r\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QColor colorOf(unsigned rgb) {
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// The result refers to session.CurrentScreen without copying it, so it must not outlive the
// session.
EquationBoxFormat equationBoxFormatOf(const Session& session, Settings& settings) {
    return {.words = evaluatorWordsOf(session),
            .currentScreen = session.CurrentScreen,
            .font = equationFontOf(settings)};
}

void FormatEquationText(const EquationBoxFormat& format, QTextDocument* box,
                        const QStringList& parameterNames) {
    if (!box)
        return;
    const QString text = FormatEquationContent(format.words, documentTextAsEquation(*box));
    if (text.isEmpty()) {
        box->setPlainText(QString());
        return;
    }
    const EquationFontSettings& font = format.font;
    LoadEquationFont(font);
    QTextCharFormat base;
    // Without a font name the runs carry a colour and no font properties.
    if (!font.name.isEmpty()) {
        if (font.size > 0)
            base.setFontPointSize(font.size);
        base.setFontFamilies({font.name});
        base.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
        base.setFontItalic(font.italic);
    }

    // The colour of each character, later ranges over earlier ones; then the
    // text goes in run by run in one edit, so that the box is laid out once
    // and not once per name.
    std::vector<unsigned> colors(static_cast<size_t>(text.size()), EquationColor::Black);
    for (const EquationColorRange& r :
         equationColorRanges(format.words, text, parameterNames, format.currentScreen)) {
        // Ranges that are empty or reach outside the text are skipped, which keeps the fill inside
        // the vector.
        if (r.start < 0 || r.length <= 0 || r.start + r.length > text.size())
            continue;
        std::fill(colors.begin() + r.start, colors.begin() + r.start + r.length, r.color);
    }
    box->setPlainText(QString());
    QTextCursor cursor(box);
    cursor.beginEditBlock();
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && colors[size_t(end)] == colors[size_t(i)])
            ++end;
        QString run = text.mid(i, end - i);
        // The "\r" goes only now, since the colour positions count it; the "\n" left over starts a
        // new block.
        run.remove(QLatin1Char('\r'));
        QTextCharFormat f = base;
        f.setForeground(colorOf(colors[size_t(i)]));
        cursor.insertText(run, f);
        i = end;
    }
    cursor.endEditBlock();
}

void FormatEquationText(const EquationBoxFormat& format, QTextEdit* box,
                        const QStringList& parameterNames) {
    if (!box)
        return;
    // Pending events run before the document is read, so the box has to survive them.
    ui().processEvents();
    FormatEquationText(format, box->document(), parameterNames);
}

void FormatEquationText(Session& session, Settings& settings, QTextDocument* box,
                        const QStringList& parameterNames) {
    FormatEquationText(equationBoxFormatOf(session, settings), box, parameterNames);
}

void FormatEquationText(Session& session, Settings& settings, QTextEdit* box,
                        const QStringList& parameterNames) {
    FormatEquationText(equationBoxFormatOf(session, settings), box, parameterNames);
}
