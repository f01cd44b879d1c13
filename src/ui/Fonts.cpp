/*
 * Scales a window's controls and rewrites their fonts to suit the screen. The form-wide functions
 * first take a snapshot of the controls with their fonts and kinds, and work out each new font
 * from that copy. FitFormToScreen and ScaleFormToScreen share one walk, scaleControls, and differ
 * in their factors, their rounding and the lambda that sizes the font. The overloads that take a
 * Session or Settings only pick out the values and pass them on.
 */
#include "ui/Fonts.h"

#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "ui/WindowHelpers.h"

namespace {

const char* const kKindProperty = "velmoranControlKind";
const QString kDesignFont = QStringLiteral("MS Sans Serif");
const QString kArial = QStringLiteral("Arial");

struct Control {
    QWidget* widget;
    QFont font;  // as it was before the walk changed anything
    ControlKind kind;
};

std::vector<Control> snapshot(QWidget* form) {
    std::vector<Control> out;
    for (QWidget* w : formControls(form))
        out.push_back({w, w->font(), controlKind(w)});
    return out;
}

// Sizes of 16-bit twips, in pixels.
int clampPixels(double value, int twipsPerPixel) {
    // Keeps a pixel value small enough that its twips fit 16 bits: at 15 twips per pixel the limit
    // is 2184.47, so the cast gives at most 2184, which is 32760 twips. The max avoids a division
    // by zero.
    const double limit = 32767.0 / std::max(1, twipsPerPixel);
    return static_cast<int>(std::clamp(value, -limit - 1, limit));
}

// Qt reports a point size of -1 for a font set in pixels, so the result is in points or pixels
// depending on the font. setFontSize makes the same test, so a size read here and written back
// there keeps its unit.
double fontSize(const QFont& f) {
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
}

void setFontSize(QFont& f, double size) {
    // A size of zero or less leaves the font as it was, since Qt accepts only positive sizes.
    if (size <= 0)
        return;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(size);
    else
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
}

void replaceDesignFont(QFont& f) {
    // family() is the family the font asks for, not the one the system put in its place, so the
    // test works even where the design font is not installed.
    if (f.family() == kDesignFont)
        f.setFamily(kArial);
}

// The height is a fixed 20 pixels whatever the scale, and buttons nested deeper in the toolbar get
// it too.
void fitToolbar(QWidget* w) {
    for (QToolButton* b : w->findChildren<QToolButton*>())
        b->setFixedHeight(20);
}

bool placedByPosition(const QWidget* w) {
    return w->parentWidget() && !w->parentWidget()->layout() && !w->isWindow();
}

// Scales a control's place and size; rounding is to the nearest, halves to even.
void scaleGeometry(const ScreenFit& screen, QWidget* w, double fx, double fy, bool truncateSize) {
    if (!placedByPosition(w))
        return;
    const QRect g = w->geometry();
    // Sizes are cut or rounded as the caller asks: 30 pixels at 1.25 is 37.5, which becomes 37
    // when truncated and 38 when rounded.
    auto size = [truncateSize](double v) { return truncateSize ? std::floor(v) : std::rint(v); };
    const double width = size(fx * g.width());
    const double height = size(fy * g.height());
    // A control keeps its old extent when scaling would bring it to nothing: a width of 1 at 0.4
    // rounds to 0 and so stays 1.
    const int newWidth = width > 0 ? clampPixels(width, screen.twipsPerPixelX) : g.width();
    const int newHeight = height > 0 ? clampPixels(height, screen.twipsPerPixelY) : g.height();
    // The position is rounded to the nearest pixel even when the size is truncated.
    w->setGeometry(clampPixels(std::rint(fx * g.x()), screen.twipsPerPixelX),
                   clampPixels(std::rint(fy * g.y()), screen.twipsPerPixelY), newWidth, newHeight);
}

void scaleLineWidth(QWidget* w, double fx) {
    // Only frames have a line width; for other widgets the cast gives null and nothing happens.
    if (auto* frame = qobject_cast<QFrame*>(w))
        frame->setLineWidth(static_cast<int>(std::rint(fx * frame->lineWidth())));
}

// Toolbars fit their buttons; every other control has its design font
// replaced and its geometry scaled, then takes the font sizeFont makes.
template <class SizeFont>
void scaleControls(const ScreenFit& screen, const std::vector<Control>& controls, double fx,
                   double fy, bool truncateSize, SizeFont sizeFont) {
    for (const Control& c : controls) {
        if (c.kind == ControlKind::Toolbar) {
            fitToolbar(c.widget);
            continue;
        }
        // Starts from the snapshot's font, because a parent handled earlier in this loop may
        // already have passed its new font down to the widget.
        QFont f = c.font;
        replaceDesignFont(f);
        scaleGeometry(screen, c.widget, fx, fy, truncateSize);
        // sizeFont gets the font with its family already replaced and changes it in place; it may
        // also change the widget itself, as it does for line widths.
        sizeFont(c, f);
        c.widget->setFont(f);
    }
}

}  // namespace

void setControlKind(QWidget* control, ControlKind kind) {
    if (control)
        control->setProperty(kKindProperty, static_cast<int>(kind));
}

ControlKind controlKind(const QWidget* w) {
    // A kind set by setControlKind wins over everything the widget's class would suggest.
    const QVariant v = w->property(kKindProperty);
    if (v.isValid())
        return static_cast<ControlKind>(v.toInt());
    if (qobject_cast<const QToolBar*>(w))
        return ControlKind::Toolbar;
    if (qobject_cast<const QTextBrowser*>(w))
        return ControlKind::HyperText;
    if (qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w))
        return ControlKind::IndexTab;
    // Compares the exact class because labels, text browsers and many other widgets derive from
    // QFrame; a qobject_cast would make panels of them.
    if (w->metaObject() == &QFrame::staticMetaObject) {
        const auto* f = static_cast<const QFrame*>(w);
        if (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
            return ControlKind::Line;
        return ControlKind::Panel;
    }
    return ControlKind::Other;
}

QSize sizeWithinScreen(const QWidget* form, QSize wanted, QSize atLeast) {
    const QScreen* screen = form ? form->screen() : nullptr;
    if (!screen)
        return wanted;
    const QRect room = screen->availableGeometry();
    QSize frame = form->frameGeometry().size() - form->geometry().size();
    // Before it is first shown a window has no frame yet: its title bar still counts.
    if (!form->isVisible() && frame.isNull())
        frame = QSize(0, form->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // With 1080 pixels of room, a frame of 30 and 800 as the least height, a wanted 1200 becomes
    // 1050. The least size only raises the limit: a wanted size below it is returned unchanged.
    return {std::min(wanted.width(), std::max(atLeast.width(), room.width() - frame.width())),
            std::min(wanted.height(), std::max(atLeast.height(), room.height() - frame.height()))};
}

void FitFormToScreen(const Session& session, QWidget* form) {
    FitFormToScreen(screenFitOf(session), form);
}

void FitFormToScreen(const ScreenFit& screen, QWidget* form) {
    if (!form)
        return;
    const bool maximized = form->isMaximized();
    const double fx = maximized ? screen.scaleX : std::min(screen.scaleX, 1.2);
    const double fy = maximized ? screen.scaleY : std::min(screen.scaleY, 1.2);
    const std::vector<Control> controls = snapshot(form);
    // Passing the present size as the least means a small screen cannot push the window below it,
    // while a factor under 1 still shrinks it: 800 at 0.8 gives 640.
    const QSize size = sizeWithinScreen(form,
                                        {static_cast<int>(std::rint(form->width() * fx)),
                                         static_cast<int>(std::rint(form->height() * fy))},
                                        form->size());
    if (size.width() > 0 && size.height() > 0)
        form->resize(size);
    scaleControls(screen, controls, fx, fy, false, [fx, fy](const Control& c, QFont& f) {
        switch (c.kind) {
            case ControlKind::Panel:
            case ControlKind::Command:
            case ControlKind::HyperText:
            case ControlKind::IndexTab:
            case ControlKind::Chart:
                setFontSize(f, fontSize(f) * fy);
                break;
            // A line's font keeps its size here; only its thickness follows the width factor.
            case ControlKind::Line:
                scaleLineWidth(c.widget, fx);
                break;
            default:
                // When the width shrinks, these controls lose bold and keep their font size;
                // otherwise the size follows the height factor.
                if (fx < 1)
                    f.setBold(false);
                else
                    setFontSize(f, fontSize(f) * fy);
                break;
        }
    });
}

ScreenFit screenFitOf(const Session& session) {
    // Designated initializers must stay in the order in which ScreenFit declares its members.
    return {.scaleX = session.ScreenScaleX,
            .scaleY = session.ScreenScaleY,
            .twipsPerPixelX = session.TwipsPerPixelX,
            .twipsPerPixelY = session.TwipsPerPixelY,
            .smallFonts = session.SmallFontsFlag};
}

void ScaleFormToScreen(const Session& session, QWidget* form) {
    ScaleFormToScreen(screenFitOf(session), form);
}

void ScaleFormToScreen(const ScreenFit& screen, QWidget* form) {
    if (!form)
        return;
    // The factors are used without the 1.2 cap that FitFormToScreen sets for a window that is not
    // maximized.
    const double fx = screen.scaleX;
    const double fy = screen.scaleY;
    const std::vector<Control> controls = snapshot(form);
    scaleControls(screen, controls, fx, fy, true, [&screen, fx, fy](const Control& c, QFont& f) {
        // A control has one font here, so it is scaled once.
        switch (c.kind) {
            case ControlKind::Line:
                scaleLineWidth(c.widget, fx);
                setFontSize(f, fontSize(f) * fy);
                break;
            case ControlKind::HyperText:
            case ControlKind::IndexTab:
                setFontSize(f, fontSize(f) * fy);
                break;
            default: {
                // The size is cut to a whole number and then raised to at least 7: 8.25 at 0.8 is
                // 6.6, cut to 6, set to 7. A result of 0 leaves the size alone.
                const double s = std::floor(fy * fontSize(f));
                if (s > 0)
                    setFontSize(f, std::max(s, 7.0));
                if (fx < 1)
                    f.setBold(false);
                break;
            }
        }
        // Runs after the switch, so it enlarges the size already scaled: a 7 point font ends at
        // 8.4.
        if (screen.smallFonts)
            setFontSize(f, fontSize(f) * 1.2);
    });
}

void AdaptFormFonts(const Session& session, QWidget* form) {
    AdaptFormFonts(session.ScreenScaleY, form);
}

void AdaptFormFonts(double screenScaleY, QWidget* form) {
    if (!form)
        return;
    for (const Control& c : snapshot(form)) {
        // Controls in another family are skipped altogether, so even on a short screen they keep
        // their size and weight.
        if (c.font.family() != kDesignFont)
            continue;
        QFont f = c.font;
        f.setFamily(kArial);
        if (screenScaleY < 0.85) {
            f.setBold(false);
            // At 0.8 a size of 12 gives 9.6 and becomes 9, while 9 gives 7.2 and is held at 8.
            setFontSize(f, std::max(8.0, std::floor(screenScaleY * fontSize(f))));
        }
        c.widget->setFont(f);
    }
}

void SetArialFonts(Settings& settings) {
    SetArialFonts(settings.DefaultReportFonts);
}

void SetArialFonts(ReportFontTable& defaultFonts) {
    // A row's place is its index in the table, and the loop below counts to the same five, so a
    // new row needs both changed.
    const struct {
        bool bold;
        double size;
    } rows[] = {{true, 14}, {true, 12}, {false, 9}, {true, 10}, {false, 9}};
    for (int i = 0; i < 5; ++i)
        defaultFonts[i] = ReportFont{kArial, rows[i].bold, false, rows[i].size};
}

void SetControlsBold(QWidget* form, bool bold) {
    if (!form)
        return;
    // There is no test of the kind here, so toolbars are set as well.
    for (const Control& c : snapshot(form)) {
        QFont f = c.font;
        f.setBold(bold);
        c.widget->setFont(f);
    }
}
