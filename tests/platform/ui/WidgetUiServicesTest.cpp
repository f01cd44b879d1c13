// The widget services as the user meets them: the message box's size and the
// folder a file dialog opens in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "platform/ui/WidgetUiServices.h"
#include "support/Screenshots.h"

namespace {

// Runs action on the modal window as soon as its event loop runs, then
// closes it.
template <class T>
void whenShown(std::function<void(T*)> action) {
    QTimer::singleShot(0, [action] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        action(w);
        w->reject();
    });
}

TEST(WidgetUiServicesTest, AMessageBoxLeavesItsTitleRoomOnTheTitleBar) {
    struct Case {
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"Illegal Entry", "abc\nis not a valid entry.\nPlease Try Again."},
        {"Undefined Relative Unit", "Please select another unit."},
        {"Velmo3", "OK"},
    };
    WidgetUiServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int width = 0;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            saveScreenshot(box->grab().toImage(),
                           QStringLiteral("message_%1.png").arg(c.title).replace(' ', '_'));
        });
        services.messageBox({QString::fromLatin1(c.text), QString::fromLatin1(c.title),
                             MsgButtons::OK, MsgIcon::Information});
        // A title bar holds the window's icon and up to three buttons, each
        // about as wide as the bar is high, beside the title in a bold font.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QFontMetrics fm(font);
        const int bar = fm.height() + 8;
        EXPECT_GE(width, fm.horizontalAdvance(QString::fromLatin1(c.title)) + 4 * bar);
    }
}

TEST(WidgetUiServicesTest, AQuestionIsAnsweredByTheFirstLetterOfItsButton) {
    // Each answer differs from what closing the box would give.
    struct Case {
        MsgButtons buttons;
        char key;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {MsgButtons::YesNoCancel, 'N', MsgAnswer::No},
        {MsgButtons::YesNoCancel, 'Y', MsgAnswer::Yes},
        {MsgButtons::YesNo, 'N', MsgAnswer::No},
        {MsgButtons::RetryCancel, 'R', MsgAnswer::Retry},
    };
    WidgetUiServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, QString(QChar(c.key).toLower()));
            QApplication::sendEvent(box, &key);
        });
        // A box the key left open is closed all the same, so the test ends;
        // the timer ends with the case, or it would close a later test's box.
        QTimer closeLeftOpen;
        closeLeftOpen.setSingleShot(true);
        QObject::connect(&closeLeftOpen, &QTimer::timeout, [] {
            if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                open->reject();
        });
        closeLeftOpen.start(3000);
        EXPECT_EQ(
            services.messageBox({QStringLiteral("Do you want to retain changes?"),
                                 QStringLiteral("Changes Made"), c.buttons, MsgIcon::Question}),
            c.answer);
    }
}

TEST(WidgetUiServicesTest, FileDialogsNeverStartInTheWorkingFolder) {
    QTemporaryDir open, named, fallback;
    const QString working = QDir::currentPath();
    struct Case {
        QString folder, fileName, expected;
    };
    const Case cases[] = {
        {open.path(), QString(), open.path()},
        {QString(), named.filePath("reference.mdb"), named.path()},
        {QString(), QStringLiteral("*.brv"), fallback.path()},
        {open.filePath("gone"), QString(), fallback.path()},
    };
    setFileDialogFallbackFolder([&] { return fallback.path(); });
    WidgetUiServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString() + " " + c.fileName.toStdString());
        QString started;
        whenShown<QFileDialog>(
            [&](QFileDialog* d) { started = QDir(d->directory()).absolutePath(); });
        FileDialogRequest r;
        r.title = QStringLiteral("Open Analysis File");
        r.filter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
        r.folder = c.folder;
        r.fileName = c.fileName;
        EXPECT_FALSE(services.openFileName(r).has_value());
        EXPECT_EQ(started, QDir(c.expected).absolutePath());
        EXPECT_NE(started, working);
    }
    // Without a fallback the user's home folder, still not the working folder.
    setFileDialogFallbackFolder({});
    FileDialogRequest r;
    EXPECT_EQ(fileDialogStartFolder(r), QDir::homePath());
}

// Types text into the dialog's name box and presses its Save or Open button.
void whenShownType(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        auto* box = d->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                b->click();
        if (d->isVisible())
            d->reject();
    });
}

// Double quotes are part of a Linux file name: the name typed is the file
// chosen, in the folder typed, by every kind of file dialog.
TEST(WidgetUiServicesTest, AFileNameWithQuotesIsTakenAsTyped) {
    QTemporaryDir start, other;
    const QString name = QStringLiteral("Kalibrierung \"100 mV\" Pruefung.vlm");
    QFile existing(other.filePath(name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    WidgetUiServices services;
    FileDialogRequest r;
    r.title = QStringLiteral("Save Analysis As");
    r.filter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
    r.folder = start.path();
    struct Case {
        QString typed, expected;
    };
    const Case cases[] = {{other.filePath(name), other.filePath(name)},
                          {name, QDir(start.path()).filePath(name)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        whenShownType(c.typed);
        EXPECT_EQ(services.saveFileName(r).value_or("(none)").toStdString(),
                  c.expected.toStdString());
        int filter = 0;
        whenShownType(c.typed);
        EXPECT_EQ(services.saveFileName(r, filter).value_or("(none)").toStdString(),
                  c.expected.toStdString());
        EXPECT_EQ(filter, 1);
    }
    whenShownType(other.filePath(name));
    EXPECT_EQ(services.openFileName(r).value_or("(none)").toStdString(),
              other.filePath(name).toStdString());
    // A name that is not there is not opened.
    r.mustExist = true;
    // Should the dialog tell it in a box, the box is answered; the timer ends
    // with the test, or it would answer a later test's box.
    QTimer answerBox;
    answerBox.setSingleShot(true);
    QObject::connect(&answerBox, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerBox.start(50);
    whenShownType(QDir(start.path()).filePath(name));
    EXPECT_FALSE(services.openFileName(r).has_value());
}

TEST(WidgetUiServicesTest, AFileDialogShowsTheDetailColumnsWhole) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("analysis_three_modules.vlm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200000, 'x'));
    file.close();
    // The screen's own font is larger than the offscreen one; the dialog's
    // default column widths do not follow it.
    const QFont font = QApplication::font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 1.4);
    QApplication::setFont(large);
    WidgetUiServices services;
    bool checked = false;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        QTreeView* view = d->findChild<QTreeView*>();
        ASSERT_NE(view, nullptr);
        d->setViewMode(QFileDialog::Detail);
        // The folder is read in the background.
        QElapsedTimer clock;
        clock.start();
        while (view->model()->rowCount(view->rootIndex()) == 0 && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        ASSERT_GT(view->model()->rowCount(view->rootIndex()), 0);
        const QRect screen = d->screen()->availableGeometry();
        EXPECT_LE(d->width(), screen.width());
        EXPECT_LE(d->height(), screen.height());
        // Size, type and date, each with room for the margins a cell's text keeps.
        const int margins =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QHeaderView* header = view->header();
        const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
        for (int c = 1; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString text = row.siblingAtColumn(c).data().toString();
            SCOPED_TRACE(text.toStdString());
            EXPECT_GE(header->sectionSize(c),
                      view->fontMetrics().horizontalAdvance(text) + margins);
        }
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        checked = true;
    });
    FileDialogRequest r;
    r.title = QStringLiteral("Open Analysis File");
    r.filter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
    r.folder = folder.path();
    EXPECT_FALSE(services.openFileName(r).has_value());
    QApplication::setFont(font);
    EXPECT_TRUE(checked);
}

// Help runs the box's help and leaves the question up for its answer.
TEST(WidgetUiServicesTest, AQuestionsHelpButtonKeepsTheQuestionOpen) {
    WidgetUiServices services;
    int helped = 0;
    bool openAfterHelp = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* help = box->findChild<QPushButton*>(QStringLiteral("cmd_Help"));
        ASSERT_NE(help, nullptr);
        help->click();
        QApplication::processEvents();
        openAfterHelp = box->isVisible() && box->clickedButton() == nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("No"))
                b->click();
    });
    MessageRequest r{QStringLiteral("Delete?"), QStringLiteral("Warning"), MsgButtons::YesNo,
                     MsgIcon::Information, 0};
    r.help = [&] { ++helped; };
    EXPECT_EQ(services.messageBox(r), MsgAnswer::No);
    EXPECT_EQ(helped, 1);
    EXPECT_TRUE(openAfterHelp);
}

}  // namespace

TEST(WidgetUiServicesTest, TheFontDialogStartsOnTheFamilyShownForAMissingOne) {
    struct Case {
        const char* name;
        bool bold, italic;
        const char* pick;  // a family chosen in the dialog, or none
        const char* result;
    };
    const Case cases[] = {
        {"Arial", true, false, nullptr, "Arial"},
        {"Arial", false, true, nullptr, "Arial"},
        {"Arial", true, false, "DejaVu Serif", "DejaVu Serif"},
        {"DejaVu Sans", false, false, nullptr, "DejaVu Sans"},
    };
    WidgetUiServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pick ? std::string(" to ") + c.pick : ""));
        QFont shown;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shown = d->currentFont();
            if (c.pick) {
                QFont other(QString::fromLatin1(c.pick), 14);
                other.setBold(c.bold);
                d->setCurrentFont(other);
            }
            d->accept();
        });
        const std::optional<FontChoice> chosen =
            services.chooseFont({"Report Title", QString::fromLatin1(c.name), 14, c.italic, c.bold});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(shown.family(), QFontInfo(QFont(QString::fromLatin1(c.name))).family());
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(shown.italic(), c.italic);
        EXPECT_EQ(chosen->name, QString::fromLatin1(c.result));
        EXPECT_EQ(chosen->bold, c.bold);
        EXPECT_EQ(chosen->italic, c.italic);
        EXPECT_EQ(chosen->size, 14);
    }
}

// Qt's own shortcut dispatch for a key press, as the window system delivers
// it to the object that has the focus.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

// After a dialog closes, saved or cancelled, the window's keys work again at
// once: the focus is back on the widget that had it.
TEST(WidgetUiServicesTest, AfterADialogTheWindowsShortcutsWorkAtOnce) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    QAction print(&window);
    print.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    window.addAction(&print);
    int printed = 0;
    QObject::connect(&print, &QAction::triggered, [&printed] { ++printed; });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    second->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), second);

    QTemporaryDir dir;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Analysis File");
    request.filter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
    request.folder = dir.path();
    WidgetUiServices services;
    const struct {
        const char* name;
        std::function<void()> run;
    } dialogs[] = {
        {"open cancelled",
         [&] {
             whenShown<QFileDialog>([](QFileDialog*) {});
             services.openFileName(request);
         }},
        {"save as saved",
         [&] {
             QTimer::singleShot(0, [&dir] {
                 auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->selectFile(dir.filePath(QStringLiteral("saved.vlm")));
                 static_cast<QDialog*>(d)->accept();
             });
             services.saveFileName(request);
         }},
        {"message",
         [&] {
             whenShown<QMessageBox>([](QMessageBox*) {});
             MessageRequest m;
             m.title = QStringLiteral("Save Analysis Results");
             m.text = QStringLiteral("Save changes?");
             m.buttons = MsgButtons::YesNo;
             services.messageBox(m);
         }},
        {"a window's own dialog",
         [&] {
             QDialog own(&window);
             QTimer::singleShot(0, &own, &QDialog::reject);
             own.exec();
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.run();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), second);
        QObject* target = QGuiApplication::focusObject();
        ASSERT_NE(target, nullptr);
        const int before = printed;
        qt_sendShortcutOverrideEvent(target, 0, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printed, before + 1);
    }
    Q_UNUSED(first);
}
