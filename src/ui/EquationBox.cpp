/*
 * Lets the user make or change an equation and returns it as an embedded picture. EquationBox sets
 * its text anew on every change and allows OK only while that gives a picture; EditEquation runs
 * the box and has equationPictureOf set the accepted source again, this time with its size and
 * source attached. NewEquation opens the same box when no program is named. Otherwise it runs the
 * program on a temporary picture file, waits for it to end and reads the file back, asking after a
 * failure whether to try again.
 */
#include "ui/EquationBox.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ExternalPrograms.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "ui/EquationTypesetting.h"

namespace {

const QString kHint = QStringLiteral(
    "Type the equation as the program's equations are written: names are set in italics, "
    "a_b sets b below a, ^ raises, / sets a fraction, Sqr( ) a root and Abs( ) bars.");

}  // namespace

// A size of zero or less becomes 12, the same fallback equationPictureOf uses, so the preview and
// the inserted picture are set at one size.
EquationBox::EquationBox(const QString& source, double points, QWidget* parent)
    : QDialog(parent), points_(points > 0 ? points : 12.0) {
    setObjectName(QStringLiteral("EquationBox"));
    setWindowTitle(source.isEmpty() ? QStringLiteral("Insert Equation")
                                    : QStringLiteral("Edit Equation"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("&Equation:"), this);
    txt_Equation = new QPlainTextEdit(this);
    txt_Equation->setObjectName(QStringLiteral("txt_Equation"));
    // Tab moves on to the next control instead of typing a tab into the equation.
    txt_Equation->setTabChangesFocus(true);
    txt_Equation->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txt_Equation->setMinimumWidth(txt_Equation->fontMetrics().averageCharWidth() * 60);
    txt_Equation->setFixedHeight(txt_Equation->fontMetrics().lineSpacing() * 4 + 12);
    // The & in the label's text takes effect through the buddy: the shortcut puts the focus in the
    // equation field.
    label->setBuddy(txt_Equation);

    auto* hint = new QLabel(kHint, this);
    hint->setObjectName(QStringLiteral("lbl_Hint"));
    hint->setWordWrap(true);

    pic_Equation = new QLabel(this);
    pic_Equation->setObjectName(QStringLiteral("pic_Equation"));
    pic_Equation->setAlignment(Qt::AlignCenter);
    // Without this the label does not paint its own background, and the white set below would not
    // show behind the formula.
    pic_Equation->setAutoFillBackground(true);
    QPalette white = pic_Equation->palette();
    white.setColor(QPalette::Window, Qt::white);
    pic_Equation->setPalette(white);
    preview_ = new QScrollArea(this);
    preview_->setObjectName(QStringLiteral("pnl_Preview"));
    preview_->setWidget(pic_Equation);
    // The label grows with the scroll area, which keeps a small formula centred.
    preview_->setWidgetResizable(true);
    preview_->setPalette(white);
    preview_->setMinimumHeight(fontMetrics().lineSpacing() * 12);

    lbl_Message = new QLabel(this);
    lbl_Message->setObjectName(QStringLiteral("lbl_Message"));
    lbl_Message->setWordWrap(true);
    QPalette red = lbl_Message->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    lbl_Message->setPalette(red);

    auto* buttons = new QDialogButtonBox(this);
    cmd_OK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmd_OK->setObjectName(QStringLiteral("cmd_OK"));
    cmd_Cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The same condition that enables cmd_OK, tested again here so that the box cannot close
        // as accepted without a picture.
        if (!picture_.isNull())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txt_Equation);
    layout->addWidget(hint);
    layout->addWidget(preview_, 1);
    layout->addWidget(lbl_Message);
    layout->addWidget(buttons);

    // Connected after the widgets are made, because the handler writes to the message, the picture
    // label and the OK button.
    connect(txt_Equation, &QPlainTextEdit::textChanged, this, [this] { txt_Equation_Change(); });
    txt_Equation->setPlainText(source);
    txt_Equation->moveCursor(QTextCursor::End);
    // Called directly as well, so the button and the message are right from the start whether or
    // not setPlainText reported a change, as with an empty source.
    txt_Equation_Change();
    txt_Equation->setFocus();
}

QString EquationBox::source() const {
    return txt_Equation->toPlainText();
}

// Keeps picture_, the message, the preview and the OK button in step with the text. They are
// settled together here, so other code can take a null picture_ to mean that OK is disabled.
void EquationBox::txt_Equation_Change() {
    const QString text = source();
    const TypesetEquation set = typesetEquation(text);
    // picture_ can be null in two ways: the text could not be set, or it was set but no picture
    // came of it. The messages below tell these apart by testing set.ok() first.
    picture_ = set.ok() ? equationPicture(text, equationPictureFont(points_)) : QImage();
    QString message;
    if (text.trimmed().isEmpty())
        message.clear();  // nothing typed yet is no fault
    else if (!set.ok())
        message = set.error;
    else if (picture_.isNull())
        message = QStringLiteral("The equation is too large to be set as one picture.");
    lbl_Message->setText(message);
    cmd_OK->setEnabled(!picture_.isNull());
    if (picture_.isNull()) {
        // Takes the former formula off the preview, so that it does not stand beside a message
        // about the new text.
        pic_Equation->setPixmap(QPixmap());
        return;
    }
    // Shown half as large again as in the text, so that it reads while typed.
    QPixmap shown = QPixmap::fromImage(picture_);
    // A lower ratio makes the same pixels cover more of the screen: 300 pixels at ratio 3 are 100
    // wide in the text, and at ratio 2 they show 150 wide. Only this copy is changed; picture_
    // keeps its ratio.
    shown.setDevicePixelRatio(picture_.devicePixelRatio() / 1.5);
    pic_Equation->setPixmap(shown);
}

std::optional<RtfEmbedded> equationPictureOf(const QString& source, double points) {
    const QImage image = equationPicture(source, equationPictureFont(points > 0 ? points : 12.0));
    if (image.isNull())
        return std::nullopt;
    std::optional<RtfEmbedded> picture = pictureFromImage(image);
    if (!picture)
        return std::nullopt;
    // It takes the size of its text; its pixels are finer than the screen's.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // Dividing by the ratio gives the size in the text before the change to twips: 300 pixels at
    // ratio 3 count as 100, so the goal is 100 * kTwipsPerPixel.
    picture->goalWidth = int(std::lround(image.width() / ratio * kTwipsPerPixel));
    picture->goalHeight = int(std::lround(image.height() / ratio * kTwipsPerPixel));
    picture->equation = source;
    return picture;
}

std::optional<RtfEmbedded> EditEquation(QWidget* parent, const QString& source, double points) {
    // A wait cursor set by the caller would otherwise stay on while the user types in the box.
    ui().setHourglass(false);
    EquationBox box(source, points, parent);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // The result can still be empty after OK, when the picture cannot be made into an embedded
    // one.
    return equationPictureOf(box.source(), points);
}

namespace {

// The file the program is handed: a blank picture it can open and draw on.
QByteArray blankPicture() {
    QImage image(320, 96, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Picture ends NewEquation with a result and Unchanged ends it silently. Failed goes with a filled
// why and leads to the question about another try.
enum class ProgramRun { Picture, Unchanged, Failed };

// Runs the program on a picture file and waits, in a window the user can
// cancel, until it ends.
// why: on failure, what went wrong, naming the program.
ProgramRun runEquationProgram(QWidget* parent, const QString& program,
                              std::optional<RtfEmbedded>& picture, QString& why) {
    const QString file = resolveProgram(program);
    if (file.isEmpty()) {
        // The texts put in why carry no full stop, because NewEquation adds one together with its
        // question.
        why = QStringLiteral("An Equation Editor that can link to Velmoran was not located: ") +
              programProblem(program);
        return ProgramRun::Failed;
    }
    // The folder is deleted with this object when the function returns, so the picture has to be
    // in memory by then. Being declared before process, it also outlives it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        why = QStringLiteral("No working file could be made for \"%1\"").arg(file);
        return ProgramRun::Failed;
    }
    const QString path = folder.filePath(QStringLiteral("Equation.png"));
    const QByteArray blank = blankPicture();
    {
        // The inner block closes the file before the program starts, so the blank picture is fully
        // written when the program opens it.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(blank) != blank.size()) {
            why = QStringLiteral("The working file %1 could not be written").arg(path);
            return ProgramRun::Failed;
        }
    }
    QProcess process;
    process.setProgram(file);
    // Passed as a list, the path stays one argument even with blanks in it.
    process.setArguments({path});
    process.setWorkingDirectory(QFileInfo(file).absolutePath());
    // The program's output goes straight to this process's own streams, so nothing has to be read
    // from it here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(10000)) {
        why = QStringLiteral("The Equation Editor \"%1\" could not be started (%2)")
                  .arg(file, process.errorString());
        return ProgramRun::Failed;
    }

    const QString name = QFileInfo(file).fileName();
    QDialog waiting(parent);
    waiting.setObjectName(QStringLiteral("EquationProgramWait"));
    waiting.setWindowTitle(QStringLiteral("Insert Equation"));
    auto* text = new QLabel(
        QStringLiteral("Make the equation in %1, save it to the picture it opened and close %1: "
                       "the picture then goes into the text.\n\nCancel closes %1 and inserts "
                       "nothing.")
            .arg(name),
        &waiting);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &waiting);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &waiting, &QDialog::reject);
    auto* layout = new QVBoxLayout(&waiting);
    layout->addWidget(text);
    layout->addWidget(buttons);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&waiting, &QDialog::rejected, &loop, &QEventLoop::quit);
    // A program that has already ended will not send finished again, and the loop would then wait
    // for the user's Cancel. Hence the test before entering it.
    if (process.state() != QProcess::NotRunning) {
        // open() shows the window modally but returns at once; the waiting is done by loop, which
        // either the program's end or Cancel stops.
        waiting.open();
        loop.exec();
    }
    waiting.hide();
    // Both signals stop the loop in the same way, so the process state tells which one came: still
    // running means Cancel.
    if (process.state() != QProcess::NotRunning) {
        // Cancelled while the program runs.
        process.terminate();
        // The program gets three seconds to close on request before it is killed. The last wait
        // lets it be gone before its working folder is removed.
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
        return ProgramRun::Unchanged;
    }
    const QString noPicture =
        QStringLiteral("The Equation Editor \"%1\" ran, but left no picture in the file it was "
                       "handed")
            .arg(file);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        why = noPicture;
        return ProgramRun::Failed;
    }
    // One byte more than the limit is asked for, so a file that is too large shows itself without
    // being read whole.
    const QByteArray bytes = in.read(kRtfMaxPictureBytes + 1);
    // A byte-for-byte match means the program saved nothing, which ends the command like Cancel.
    // The file's content decides the outcome; the exit code is not looked at.
    if (bytes == blank)
        return ProgramRun::Unchanged;
    if (bytes.size() > kRtfMaxPictureBytes) {
        why = QStringLiteral("The Equation Editor \"%1\" left a picture larger than a text can "
                             "hold")
                  .arg(file);
        return ProgramRun::Failed;
    }
    picture = pictureFromBytes(bytes);
    if (!picture)
        why = noPicture;
    return picture ? ProgramRun::Picture : ProgramRun::Failed;
}

}  // namespace

std::optional<RtfEmbedded> NewEquation(QWidget* parent, const QString& program, double points) {
    if (program.trimmed().isEmpty())
        return EditEquation(parent, QString(), points);
    for (;;) {
        ui().setHourglass(false);
        // Made anew for each try, so nothing of a failed run carries over into the next.
        std::optional<RtfEmbedded> picture;
        QString why;
        switch (runEquationProgram(parent, program, picture, why)) {
            case ProgramRun::Picture:
                return picture;
            case ProgramRun::Unchanged:
                return std::nullopt;
            case ProgramRun::Failed:
                // Leaves the switch but not the loop, and so reaches the question below. The other
                // two cases return.
                break;
        }
        // No is the default: Enter, or a box nobody answers, ends the retries.
        if (MsgBox(why + QStringLiteral(".  Do you want to try again?"),
                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Equation Editor Problem"),
                   1) != MsgAnswer::Yes)
            return std::nullopt;
    }
}
