// Nothing typed changes nothing. Over a rich analysis, each window the program
// opens is reached as a user reaches it (the path of commands from a screen of
// the main window) and put through what a user's trust rests on:
// - a pass: every entry box and grid cell entered and left with nothing typed
//   (by Tab, by a click elsewhere, by Enter), every box's own text retyped,
//   every choice set to another entry and back: the analysis, the bytes the
//   program writes of it and everything the window shows stay as they were
//   (a retyped box may show its own text anew, no other box may change);
// - Cancel after edits of every kind: the analysis is as before the window
//   opened;
// - OK with nothing edited: the analysis is as before the window opened;
// - a window opened from another walked window, its first box edited and
//   OK pressed, then Cancel of the window that opened it: the analysis is as
//   before that window opened.
// Each window and check is a case of its own, so that one failure names its
// window, box and action.
#include <gtest/gtest.h>

#include <QApplication>
#include <QActionGroup>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/NothingChangedWalk.h"
#include "document/AnalysisReader.h"
#include "support/CaseNames.h"
#include "support/FakeProgram.h"
#include "support/Fixtures.h"
#include "support/StartedProgram.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "ui/MainScreenPage.h"

namespace {

// A window and the commands that open it: "tab N" (a screen of the main
// window), then the object name of a button or the text of a menu command in
// the window the step before opened.
struct WalkedWindow {
    const char* name;
    const char* path;
};

const WalkedWindow kWalkedWindows[] = {
#include "app/WalkedWindows.inc"
};

// Differences the walk finds today, each a fault still to mend: a finding
// that starts with one of these stands as known.
const std::vector<const char*> kKnownFaults = {
#include "app/WalkKnownFaults.inc"
};

enum class Check { Pass, Cancel, Ok, SubOkThenCancel };

struct WalkCase {
    int window;
    Check check;
};

// Whether the window before the last step of w's path is walked too: then
// w is a window it opens, whose OK its Cancel must take back.
bool opensFromWalkedWindow(const WalkedWindow& w) {
    const QString path = QString::fromUtf8(w.path);
    const qsizetype cut = path.lastIndexOf(QStringLiteral(" / "));
    if (cut < 0 || path.count(QStringLiteral(" / ")) < 2)
        return false;
    const QString parent = path.left(cut);
    for (const WalkedWindow& o : kWalkedWindows) {
        if (QString::fromUtf8(o.path) == parent)
            return true;
    }
    return false;
}

std::vector<WalkCase> walkCases() {
    std::vector<WalkCase> cases;
    for (int w = 0; w < int(std::size(kWalkedWindows)); ++w) {
        for (Check c : {Check::Pass, Check::Cancel, Check::Ok})
            cases.push_back({w, c});
        if (opensFromWalkedWindow(kWalkedWindows[w]))
            cases.push_back({w, Check::SubOkThenCancel});
    }
    return cases;
}

const char* checkName(Check c) {
    switch (c) {
        case Check::Pass:
            return "Pass";
        case Check::Cancel:
            return "Cancel";
        case Check::Ok:
            return "Ok";
        case Check::SubOkThenCancel:
            return "OkThenParentCancel";
    }
    return "";
}

class NothingChangedWalkTest : public StartedProgramTest,
                               public ::testing::WithParamInterface<WalkCase> {
protected:
    void TearDown() override {
        stray_.stop();
        StartedProgramTest::TearDown();
    }

    // The program started on the rich analysis, the walk's calculator and
    // spreadsheet programs stand-ins.
    ToolbarForm* startOnRichAnalysis() {
        const QString program = writeRecordingProgram(scratch("programs"), "program");
        writeIni(
            QStringLiteral("[Preferred Calculator]\nPath=%1\n[Preferred Spreadsheet]\nPath=%1\n")
                .arg(program));
        ToolbarForm* form = start();
        if (!form)
            return nullptr;
        // Something to paste, as the walk of every window leaves behind.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        if (!ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")))
            return nullptr;
        return form;
    }

    walk::Moment moment(QWidget* window) const { return walk::momentOf(analysis, session, window); }

    // A difference found: said once, with where and how.
    void finding(const QString& what, const QStringList& changed) {
        const QString text = QStringLiteral("%1 (%2) | %3 | %4: %5")
                                 .arg(QString::fromLatin1(window_.name),
                                      QString::fromLatin1(window_.path),
                                      QString::fromLatin1(checkName(GetParam().check)), what,
                                      changed.join(QStringLiteral("; ")));
        for (const char* known : kKnownFaults) {
            if (text.startsWith(QString::fromUtf8(known))) {
                if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
                    fprintf(stderr, "KNOWN %s\n", qPrintable(text));
                return;
            }
        }
        ADD_FAILURE() << text.toStdString();
        if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
            fprintf(stderr, "FINDING %s\n", qPrintable(text));
    }

    // After an action: what changed since base, said as a finding, and the
    // moment of now the base of the next action. Prompts shown meanwhile are
    // a change too: nothing typed asks nothing.
    void compare(walk::Moment& base, QWidget* window, const QString& what, size_t prompts,
                 const QString& except = QString()) {
        QCoreApplication::processEvents();
        walk::Moment now = moment(target_ ? window : nullptr);
        QStringList changed = walk::changes(base, now, except);
        for (size_t k = prompts; k < ui_->prompts.size(); ++k)
            changed << QStringLiteral("asks \"%1\"").arg(ui_->prompts[k].text.left(80));
        if (!changed.isEmpty())
            finding(what, changed);
        base = std::move(now);
    }

    QSet<QWidget*> shownWindows() const {
        QSet<QWidget*> s;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->inherits("QMenu"))
                s.insert(w);
        }
        return s;
    }

    // The command of a step in window: a button by its name, else a menu
    // command by its text.
    static QObject* stepCommand(QWidget* window, const QString& step) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(step)) {
            if (walk::reachable(b, window))
                return b;
        }
        return walk::commandNamed(window, [&](const QString&, const QString& text) {
            return QString(text).remove(QLatin1Char('&')) == step;
        });
    }

    void closeWindow(QWidget* w) {
        ui_->answers.assign(3, MsgAnswer::No);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        ui_->answers.clear();
        QCoreApplication::processEvents();
    }

    // Follows the steps from i on out of window; at the window of the last
    // step, `at` runs on it, and once the command that opened it has
    // returned, `settled`. The base of the window's checks is taken just
    // before that command.
    bool follow(QWidget* window, const QStringList& steps, int i,
                const std::function<void(QWidget*)>& at, const std::function<void()>& settled) {
        if (i == steps.size()) {
            at(window);
            return true;
        }
        QObject* command = stepCommand(window, steps[i]);
        if (!command) {
            acted_ = true;
            ADD_FAILURE() << window_.name << ": step \"" << steps[i].toStdString()
                          << "\" not found in " << window->objectName().toStdString();
            return false;
        }
        const bool last = i + 1 == steps.size();
        // The base: before the window checked opens, or for a window's OK
        // taken back by its opener's Cancel, before the opener opens.
        const bool opener = GetParam().check == Check::SubOkThenCancel;
        if (opener ? i + 2 == steps.size() : last)
            beforeOpening_ = moment(nullptr);
        if (last)
            opener_ = window;
        const QSet<QWidget*> before = shownWindows();
        QPointer<QWidget> modal;
        bool modalSeen = false;  // the window may delete itself as it closes
        bool reached = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (modalSeen || !w || before.contains(w))
                return;
            // A question before the window (one that asks whether to go on)
            // is answered as the walk of every window answers it.
            if (last ? walk::windowName(w) != QLatin1String(window_.name)
                     : !stepCommand(w, steps[i + 1])) {
                closeWindow(w);
                return;
            }
            poll.stop();
            modal = w;
            modalSeen = true;
            chain_.insert(w);
            reached = follow(w, steps, i + 1, at, settled);
            if (modal && modal->isVisible())
                closeWindow(modal);
        });
        poll.start();
        walk::runCommand(command);
        QCoreApplication::processEvents();
        poll.stop();
        if (modalSeen) {
            if (last && reached)
                settled();
            return reached;
        }
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu") &&
                (!last || walk::windowName(w) == QLatin1String(window_.name)))
                opened = w;
        }
        if (!opened) {
            acted_ = true;
            ADD_FAILURE() << window_.name << ": \"" << steps[i].toStdString()
                          << "\" opened no window";
            return false;
        }
        chain_.insert(opened);
        reached = follow(opened, steps, i + 1, at, settled);
        if (last && reached)
            settled();
        return reached;
    }

    // Closes a window that comes up while a check runs and is not on the
    // walk's path: it is the check's business only through what it changes.
    void closeStrayWindows() {
        stray_.setInterval(20);
        QObject::connect(&stray_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if ((acting_ || acted_) && w && !chain_.contains(w) && !w->inherits("QMenu"))
                closeWindow(w);
        });
        stray_.start();
    }

    // The checks.
    void pass(QWidget* window);
    void editEverything(QWidget* window);
    void focusPass(QWidget* window, walk::Moment& base);
    void gridPass(QWidget* window, walk::Moment& base);
    void retype(QWidget* window, walk::Moment& base);
    size_t typeAsked(QLineEdit* line, const QString& text, size_t prompts);
    void choices(QWidget* window, walk::Moment& base);
    void enterPass(QWidget* window, walk::Moment& base);
    void subOk(QWidget* window);
    void cancelOpener(QString& said);
    QString subSaid_;

    WalkedWindow window_{};
    QPointer<QWidget> opener_;  // the window the last step was taken in
    walk::Moment beforeOpening_;
    QSet<QWidget*> chain_;
    QTimer stray_;
    bool acting_ = false;  // a check runs, not the way to its window
    bool acted_ = false;   // the check has run: what comes up now is closed
    QPointer<QWidget> target_;
    bool shown() const { return target_ && target_->isVisible(); }
};

// A key, and text, for the widget with the focus; none when a check has
// closed the window that had it.
void pressKey(Qt::Key key, const QString& text = {}) {
    if (QWidget* f = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(f, &press);
    }
    if (QWidget* f = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(f, &release);
    }
    QApplication::processEvents();
}

void typeKeys(const QString& text) {
    for (QChar c : text)
        pressKey(Qt::Key(c.toUpper().unicode()), QString(c));
}

QString describe(QWidget* w, QWidget* window) {
    return walk::widgetKey(w, window);
}

void NothingChangedWalkTest::focusPass(QWidget* window, walk::Moment& base) {
    QList<QPointer<QWidget>> boxes;
    for (QPointer<QWidget> b : walk::guarded(walk::entryBoxes(window)))
        boxes << b;
    for (int k = 0; k < boxes.size(); ++k) {
        for (const char* end : {"Tab", "a click elsewhere"}) {
            QWidget* box = boxes[k];
            if (!shown() || !box || !walk::reachable(box, window))
                break;
            const bool tab = end[0] == 'T';
            // Tab in a rich-text box types a tab.
            if (tab && qobject_cast<QTextEdit*>(box))
                continue;
            const size_t prompts = ui_->prompts.size();
            activate(window);
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (tab) {
                pressKey(Qt::Key_Tab);
            } else {
                QWidget* other = nullptr;
                for (int j = 1; j < boxes.size() && !other; ++j) {
                    QWidget* o = boxes[(k + j) % boxes.size()];
                    if (o && walk::reachable(o, window) && qobject_cast<QLineEdit*>(o))
                        other = o;
                }
                if (other)
                    userClick(other, QPoint(2, other->height() / 2));
                else
                    box->clearFocus();
            }
            if (!shown())
                return;
            compare(base, window,
                    QStringLiteral("%1 | focus in, out by %2").arg(describe(box, window), end),
                    prompts);
        }
    }
}

void NothingChangedWalkTest::gridPass(QWidget* window, walk::Moment& base) {
    for (QPointer<SpreadGrid> g : walk::guarded(walk::grids(window))) {
        QPointer<SpreadGrid> grid(g);
        const QList<QPoint> cells = walk::gridCells(g);
        for (int k = 0; k < cells.size(); ++k) {
            for (const char* end : {"Enter", "Tab", "a click on another cell"}) {
                if (!grid || !shown() || !walk::reachable(grid, window))
                    return;
                const QPoint cell = cells[k];
                const size_t prompts = ui_->prompts.size();
                activate(window);
                grid->setFocus(Qt::TabFocusReason);
                grid->SetActiveCell(cell.x(), cell.y());
                QCoreApplication::processEvents();
                pressKey(Qt::Key_F2);
                if (!grid)
                    return;
                if (end[0] == 'E') {
                    pressKey(Qt::Key_Return);
                } else if (end[0] == 'T') {
                    pressKey(Qt::Key_Tab);
                } else {
                    const QPoint other = cells[(k + 1) % cells.size()];
                    const QRect r =
                        grid->visualRect(grid->model()->index(other.y() - 1, other.x() - 1));
                    if (r.isValid() && grid->viewport()->rect().contains(r.center()))
                        userClick(grid->viewport(), r.center());
                    else
                        grid->setFocus(Qt::OtherFocusReason);
                }
                if (!shown())
                    return;
                compare(base, window,
                        QStringLiteral("%1[%2,%3] | F2, out by %4")
                            .arg(describe(grid, window))
                            .arg(cell.y())
                            .arg(cell.x())
                            .arg(QString::fromLatin1(end)),
                        prompts);
            }
        }
    }
}

// Types text into line and returns from which prompt on what was asked is a
// finding. A question (a box with a choice) that the first key raises before
// it reached the box cannot be about the text typed: it asks leave to begin an
// edit. Taken with its default answer, as every prompt here is, it is no
// change when the comparison finds nothing else; so are its repeats, the same
// question raised the same way by each further key. Anything else asked, a
// message with OK only, a question raised by what was typed or on leaving, is
// a finding.
size_t NothingChangedWalkTest::typeAsked(QLineEdit* line, const QString& text, size_t prompts) {
    QPointer<QLineEdit> box(line);
    const bool defaultAnswers = ui_->answers.empty();
    QString beforeKey;
    bool beforeEveryKey = true;
    ui_->duringMessage = [&] {
        if (!box || box->text() != beforeKey)
            beforeEveryKey = false;
    };
    bool firstKeyAsked = false;
    for (int i = 0; i < text.size(); ++i) {
        beforeKey = box ? box->text() : QString();
        const size_t n = ui_->prompts.size();
        pressKey(Qt::Key(text[i].toUpper().unicode()), QString(text[i]));
        if (i == 0)
            firstKeyAsked = ui_->prompts.size() > n;
    }
    ui_->duringMessage = nullptr;
    if (!firstKeyAsked || !beforeEveryKey || !defaultAnswers)
        return prompts;
    const RecordedPrompt& first = ui_->prompts[prompts];
    for (size_t k = prompts; k < ui_->prompts.size(); ++k) {
        const RecordedPrompt& p = ui_->prompts[k];
        if (p.kind != RecordedPrompt::Kind::Message || p.buttons == MsgButtons::OK ||
            p.title != first.title || p.text != first.text)
            return prompts;
    }
    if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
        fprintf(stderr, "ASKED before the edit began in %s: %s \"%s\"\n", window_.name,
                qPrintable(line->objectName()), qPrintable(first.text.left(80)));
    return ui_->prompts.size();
}

void NothingChangedWalkTest::retype(QWidget* window, walk::Moment& base) {
    for (QPointer<QWidget> b : walk::guarded(walk::entryBoxes(window))) {
        QPointer<QWidget> box(b);
        auto* line = qobject_cast<QLineEdit*>(b);
        if (!line || !shown() || !walk::reachable(b, window))
            continue;
        const QString text = line->text();
        if (text.isEmpty())
            continue;
        const size_t prompts = ui_->prompts.size();
        const QString key = describe(b, window);
        activate(window);
        line->setFocus(Qt::TabFocusReason);
        // What the box does on entering (a select-all of its own) comes first.
        QCoreApplication::processEvents();
        line->selectAll();
        const size_t asked = typeAsked(line, text, prompts);
        if (box)
            pressKey(Qt::Key_Tab);
        if (!shown())
            return;
        compare(base, window, QStringLiteral("%1 | its text \"%2\" retyped").arg(key, text),
                asked, key);
    }
}

void NothingChangedWalkTest::choices(QWidget* window, walk::Moment& base) {
    for (QPointer<QComboBox> c : walk::guarded(walk::comboBoxes(window))) {
        QPointer<QComboBox> combo(c);
        const int first = c->currentIndex();
        // No entry chosen is no entry a user can choose back.
        if (first < 0)
            continue;
        // The next entry, the one before and the last: a list of units
        // need not be tried whole.
        QList<int> others;
        for (int j : {first + 1, first - 1, c->count() - 1}) {
            if (j >= 0 && j < c->count() && j != first && !others.contains(j))
                others << j;
        }
        for (int j : others) {
            if (!combo || !shown() || !walk::reachable(combo, window))
                break;
            const size_t prompts = ui_->prompts.size();
            const QString what = QStringLiteral("%1 | \"%2\" chosen, then \"%3\" again")
                                     .arg(describe(combo, window), combo->itemText(j),
                                          combo->itemText(first));
            for (int index : {j, first}) {
                if (!combo)
                    break;
                combo->setCurrentIndex(index);
                emit combo->activated(index);
                emit combo->textActivated(combo->itemText(index));
                QCoreApplication::processEvents();
            }
            if (!shown())
                return;
            // A choice may ask; what counts is that the choice and back leave
            // the analysis as it was.
            compare(base, window, what, ui_->prompts.size());
            (void)prompts;
        }
    }
    for (QPointer<QAbstractButton> b : walk::guarded(walk::toggles(window))) {
        QPointer<QAbstractButton> button(b);
        if (!b || !shown() || !walk::reachable(b, window))
            continue;
        const QList<QAbstractButton*> group = walk::exclusiveWith(b);
        if (group.size() > 1) {
            // An option: chosen, then the one chosen before chosen again.
            if (b->isChecked())
                continue;
            QPointer<QAbstractButton> chosen;
            for (QAbstractButton* o : group) {
                if (o->isChecked())
                    chosen = o;
            }
            // An option the window no longer offers cannot be chosen back:
            // leaving it is an edit, not a choice and back.
            if (!chosen || !walk::reachable(chosen, window))
                continue;
            const QString what = QStringLiteral("%1 | chosen, then %2 again")
                                     .arg(describe(b, window), describe(chosen, window));
            b->click();
            QCoreApplication::processEvents();
            if (chosen && walk::reachable(chosen, window))
                chosen->click();
            if (!shown())
                return;
            compare(base, window, what, ui_->prompts.size());
        } else {
            const QString what = QStringLiteral("%1 | set and set back").arg(describe(b, window));
            // Buttons that exclude one another in code: the one that was
            // checked and is no longer is chosen again.
            QList<QPointer<QAbstractButton>> siblings;
            for (QAbstractButton* o : walk::toggles(window)) {
                if (o != b && o->parentWidget() == b->parentWidget() && o->isChecked())
                    siblings << o;
            }
            b->click();
            QCoreApplication::processEvents();
            QPointer<QAbstractButton> back = button;
            for (const QPointer<QAbstractButton>& o : siblings) {
                if (o && !o->isChecked())
                    back = o;
            }
            if (back && walk::reachable(back, window))
                back->click();
            if (!shown())
                return;
            compare(base, window, what, ui_->prompts.size());
        }
    }
    for (QPointer<QAction> a : walk::guarded(walk::checkableCommands(window))) {
        QPointer<QAction> action(a);
        if (!a || !shown() || !a->isEnabled())
            continue;
        const QString what =
            QStringLiteral("menu %1 | set and set back").arg(QString(a->text()).remove('&'));
        // The commands of one menu may exclude one another in code, not by a
        // group: the one that was checked and is no longer is chosen again.
        QList<QPointer<QAction>> siblings;
        for (QObject* o : a->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                for (QAction* s : menu->actions()) {
                    if (s != a && s->isCheckable() && s->isChecked())
                        siblings << s;
                }
            }
        }
        if (QActionGroup* g = a->actionGroup(); g && g->isExclusive() && a->isChecked())
            continue;
        a->trigger();
        QCoreApplication::processEvents();
        QPointer<QAction> back = action;
        for (const QPointer<QAction>& s : siblings) {
            if (s && !s->isChecked())
                back = s;
        }
        if (back && back->isEnabled())
            back->trigger();
        QCoreApplication::processEvents();
        if (!shown())
            return;
        compare(base, window, what, ui_->prompts.size());
    }
}

void NothingChangedWalkTest::enterPass(QWidget* window, walk::Moment& base) {
    for (QPointer<QWidget> b : walk::guarded(walk::entryBoxes(window))) {
        if (!shown())
            return;
        if (!walk::reachable(b, window) || !qobject_cast<QLineEdit*>(b))
            continue;
        const QString key = describe(b, window);
        const size_t prompts = ui_->prompts.size();
        activate(window);
        b->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Enter may press the window's default command: nothing is edited,
        // so whatever it does must change nothing either.
        pressKey(Qt::Key_Return);
        compare(base, window, QStringLiteral("%1 | focus in, Enter").arg(key), prompts);
        if (!shown())
            return;
    }
}

void NothingChangedWalkTest::pass(QWidget* window) {
    activate(window);
    if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE")) {
        qsizetype cells = 0;
        for (SpreadGrid* g : walk::grids(window))
            cells += walk::gridCells(g).size();
        fprintf(stderr, "COVERED %s: %lld boxes, %lld grid cells, %lld lists, %lld options and checks, %lld commands\n",
                window_.name, qlonglong(walk::entryBoxes(window).size()), qlonglong(cells),
                qlonglong(walk::comboBoxes(window).size()), qlonglong(walk::toggles(window).size()),
                qlonglong(walk::checkableCommands(window).size()));
    }
    walk::Moment base = moment(window);
    focusPass(window, base);
    gridPass(window, base);
    retype(window, base);
    choices(window, base);
    enterPass(window, base);
}

// A new value in every box, another entry in every list, every check box
// turned over: the edits Cancel must take back.
void NothingChangedWalkTest::editEverything(QWidget* window) {
    for (QPointer<QWidget> b : walk::guarded(walk::entryBoxes(window))) {
        auto* line = qobject_cast<QLineEdit*>(b);
        if (!line || !shown() || !walk::reachable(b, window))
            continue;
        bool number = false;
        const double value = line->text().toDouble(&number);
        const QString text =
            number ? QString::number(value == 0 ? 1.5 : value * 1.25) : line->text() + "x";
        activate(window);
        line->setFocus(Qt::TabFocusReason);
        // What the box does on entering (a select-all of its own) comes first.
        QCoreApplication::processEvents();
        line->selectAll();
        typeKeys(text);
        pressKey(Qt::Key_Tab);
    }
    for (QPointer<QComboBox> c : walk::guarded(walk::comboBoxes(window))) {
        if (!c || !shown() || !walk::reachable(c, window))
            continue;
        const int j = (c->currentIndex() + 1) % c->count();
        c->setCurrentIndex(j);
        emit c->activated(j);
        emit c->textActivated(c->itemText(j));
        QCoreApplication::processEvents();
    }
    for (QPointer<QAbstractButton> b : walk::guarded(walk::toggles(window))) {
        if (!b || !shown() || !walk::reachable(b, window))
            continue;
        if (walk::exclusiveWith(b).size() > 1 && b->isChecked())
            continue;
        b->click();
        QCoreApplication::processEvents();
    }
}

// The window's first box given another value, then its OK.
void NothingChangedWalkTest::subOk(QWidget* window) {
    subSaid_.clear();
    QLineEdit* line = nullptr;
    for (QWidget* b : walk::entryBoxes(window)) {
        if ((line = qobject_cast<QLineEdit*>(b)))
            break;
    }
    QObject* ok = walk::commandNamed(window, walk::namesOk);
    if (!line || !ok) {
        subSaid_ = line ? QStringLiteral("no OK") : QStringLiteral("no box to type into");
        return;
    }
    bool number = false;
    const double value = line->text().toDouble(&number);
    activate(window);
    line->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    line->selectAll();
    typeKeys(number ? QString::number(value == 0 ? 1.5 : value * 1.25) : line->text() + "x");
    pressKey(Qt::Key_Tab);
    if (!shown())
        return;
    walk::runCommand(ok);
    QCoreApplication::processEvents();
}

void NothingChangedWalkTest::cancelOpener(QString& said) {
    if (!subSaid_.isEmpty()) {
        said = subSaid_;
        return;
    }
    if (!opener_ || !opener_->isVisible()) {
        said = QStringLiteral("the opener closed with the OK");
        return;
    }
    QObject* cancel = walk::commandNamed(opener_, walk::namesCancel);
    if (!cancel) {
        said = QStringLiteral("the opener has no Cancel");
        return;
    }
    ui_->answers.assign(3, MsgAnswer::No);
    walk::runCommand(cancel);
    QCoreApplication::processEvents();
    ui_->answers.clear();
}

TEST_P(NothingChangedWalkTest, ChangesNothing) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
    window_ = kWalkedWindows[GetParam().window];
    const Check check = GetParam().check;
    ToolbarForm* form = startOnRichAnalysis();
    ASSERT_NE(form, nullptr);
    const QStringList steps = QString::fromUtf8(window_.path).split(QStringLiteral(" / "));
    bool tabOk = false;
    const int tab = steps.first().mid(4).toInt(&tabOk);
    ASSERT_TRUE(steps.first().startsWith(QLatin1String("tab ")) && tabOk) << window_.path;
    chain_.insert(form);
    closeStrayWindows();
    // A window that never lets go is closed with all those before it, so
    // that the case fails instead of waiting for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << window_.name << ": the walk was held up for 100 s";
        acted_ = true;
        acting_ = false;
        chain_ = {form};
    });
    watchdog.start(100000);
    form->selectTab(tab);
    QCoreApplication::processEvents();
    QWidget* page = form->host->currentPage();
    ASSERT_NE(page, nullptr);
    QString said;
    bool acted = false;
    const auto at = [&](QWidget* window) {
        acted = true;
        acting_ = true;
        target_ = window;
        const auto done = qScopeGuard([this] {
            acting_ = false;
            acted_ = true;
        });
        if (check == Check::Pass) {
            pass(window);
            return;
        }
        if (check == Check::SubOkThenCancel) {
            subOk(window);
            return;
        }
        if (check == Check::Cancel)
            editEverything(window);
        QObject* command = check == Check::Cancel ? walk::commandNamed(window, walk::namesCancel)
                                                  : walk::commandNamed(window, walk::namesOk);
        if (!command) {
            said = QStringLiteral("no command to press");
            return;
        }
        const size_t prompts = ui_->prompts.size();
        if (check == Check::Cancel)
            ui_->answers.assign(3, MsgAnswer::No);
        walk::runCommand(command);
        QCoreApplication::processEvents();
        ui_->answers.clear();
        if (check == Check::Ok) {
            for (size_t k = prompts; k < ui_->prompts.size(); ++k)
                said += QStringLiteral(" asks \"%1\"").arg(ui_->prompts[k].text.left(80));
        }
    };
    const auto settled = [&] {
        if (check == Check::SubOkThenCancel) {
            // The window OK'd has closed: its opener is cancelled.
            if (said.isEmpty())
                cancelOpener(said);
            return;
        }
        if (check == Check::Pass || said == QLatin1String("no command to press"))
            return;
        QCoreApplication::processEvents();
        const walk::Moment after = moment(nullptr);
        QStringList changed = walk::changes(beforeOpening_, after);
        if (!changed.isEmpty())
            finding(QStringLiteral("%1 | %2")
                        .arg(check == Check::Cancel ? QStringLiteral("edited, then Cancel")
                                                    : QStringLiteral("opened, then OK"))
                        .arg(said),
                    changed);
    };
    if (steps.size() == 1) {
        // A screen of the main window: its pass only.
        if (check != Check::Pass)
            GTEST_SKIP() << "a screen of the main window has no OK or Cancel of its own";
        at(page);
    } else {
        follow(page, steps, 1, at, settled);
    }
    if (check == Check::SubOkThenCancel && said.isEmpty()) {
        // Once every window has closed and its opener has taken what it does
        // on a Cancel.
        QCoreApplication::processEvents();
        const QStringList changed = walk::changes(beforeOpening_, moment(nullptr));
        if (!changed.isEmpty())
            finding(QStringLiteral("first box edited, OK, then Cancel of its opener | "), changed);
    }
    if (check == Check::SubOkThenCancel && !said.isEmpty())
        GTEST_SKIP() << window_.name << ": " << said.toStdString();
    EXPECT_TRUE(acted) << window_.name << " not reached by " << window_.path;
    if (said == QLatin1String("no command to press"))
        GTEST_SKIP() << window_.name << " has no " << (check == Check::Cancel ? "Cancel" : "OK");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, NothingChangedWalkTest, ::testing::ValuesIn(walkCases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             const WalkedWindow& w = kWalkedWindows[info.param.window];
                             return caseName(std::string(w.name) + " " + w.path) + "_" +
                                    checkName(info.param.check);
                         });

}  // namespace

namespace {

class ScreensShownTest : public StartedProgramTest {};

// Every screen of the main window shown, one after the other, on an analysis
// the program was started on: what the opening made of the file stays.
TEST_F(ScreensShownTest, EveryScreenShownAfterAnOpeningChangesNothing) {
    ToolbarForm* form =
        start(QLatin1Char('"') + fixturePath("/analysis_rich.vlm") + QLatin1Char('"'));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(session.AnalysisFileName, QStringLiteral("analysis_rich.vlm"));
    walk::Moment base = walk::momentOf(analysis, session, nullptr);
    for (int tab = 0; tab < form->IndexTab->count() - 1; ++tab) {
        form->selectTab(tab);
        QCoreApplication::processEvents();
        const walk::Moment now = walk::momentOf(analysis, session, nullptr);
        const QStringList changed = walk::changes(base, now);
        EXPECT_TRUE(changed.isEmpty()) << "tab " << tab << " shown: "
                                       << changed.join(QStringLiteral("; ")).toStdString();
        base = now;
    }
}

}  // namespace
