/*
 * Builds a column of numbered step rows and framed command panels that behave as buttons. Each row
 * or panel turns mouse events into signals and repaints itself from its own stored state. The
 * column creates them, forwards step clicks as stepClicked and lists them in steps_ and commands_,
 * which it walks to put out highlights. On entry a widget emits hovered before it lights itself,
 * so the column first rests the others and one highlight remains. Steps can be disabled, which
 * changes their mark, pointer and response to clicks.
 */
#include "ui/ProcedureStepColumn.h"

#include "platform/ui/ToolbarImages.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

namespace {

// The size of each mark pixmap and of the label that shows it; the points in redCheck are fixed
// for this size.
constexpr int kMarkWidth = 22;
constexpr int kMarkHeight = 20;

// A left-button release inside the widget: a click.
bool isClick(const QWidget* w, const QMouseEvent* event) {
    // The widget that took the press also gets the release when the pointer has moved off it, so
    // the position is tested: dragging out before letting go cancels the click.
    return event->button() == Qt::LeftButton && w->rect().contains(event->position().toPoint());
}

QString indexed(const QString& name, int i) {
    return QStringLiteral("%1(%2)").arg(name).arg(i);
}

void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without this a child widget shows its parent's background, whatever its own Window colour.
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& c) {
    // An invalid colour means none was chosen, and the palette stays as it is.
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A white cross or check mark on a square of the given colour.
QPixmap squareMark(const QColor& square, bool check, int height) {
    QPixmap pm(kMarkWidth, kMarkHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the square vertically, with half pixels for the outline. Height 20 gives a top of
    // 0.5 and a bottom of 19.5; height 19 gives 1 and 19.
    const QRectF r(1, (kMarkHeight - height) / 2.0 + 0.5, kMarkWidth - 2, height - 1);
    p.setPen(QPen(square.darker(140), 1));
    p.setBrush(square);
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = r.center();
    if (check) {
        p.drawPolyline(QPolygonF({c + QPointF(-5, 0), c + QPointF(-1.5, 4), c + QPointF(5, -4.5)}));
    } else {
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    }
    return pm;
}

QPixmap redCheck() {
    QPixmap pm(kMarkWidth, kMarkHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 10), QPointF(8, 15), QPointF(19, 5)}));
    return pm;
}

}  // namespace

// The state's number is the array index, so StepState must run from 0 to 2 in this order: cross on
// red, check on teal, red check. The pictures are made on the first call because a QPixmap needs
// the running GUI application.
QPixmap stepStatePicture(StepState state) {
    static const std::array<QPixmap, 3> pictures{squareMark(QColor(200, 30, 30), false, 20),
                                                 squareMark(QColor(0, 128, 128), true, 19),
                                                 redCheck()};
    return pictures[std::size_t(state)];
}

QPixmap disabledStepPicture() {
    static const QPixmap picture = squareMark(QColor(150, 150, 150), false, 20);
    return picture;
}

// Returns a paler copy; painting on it detaches it from the caller's pixmap, which keeps its look.
// A null picture comes back null, as nothing can be painted on it.
QPixmap litPicture(const QPixmap& picture) {
    QPixmap lit = picture;
    if (lit.isNull())
        return lit;
    QPainter p(&lit);
    // This mode keeps the picture's own transparency, so only its drawn parts turn paler. At alpha
    // 110 a black pixel becomes grey 110, and white stays white.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(lit.rect(), QColor(255, 255, 255, 110));
    return lit;
}

// ---- a step ----

ProcedureStep::ProcedureStep(int index, const QString& caption, QWidget* parent,
                             const QString& name, const QString& labelName)
    : QFrame(parent), index_(index) {
    setObjectName(indexed(name, index));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(6);
    mark_ = new QLabel(this);
    mark_->setFixedSize(kMarkWidth, kMarkHeight);
    label_ = new QLabel(this);
    label_->setObjectName(indexed(labelName, index));
    h->addWidget(mark_, 0, Qt::AlignVCenter);
    h->addWidget(label_, 1);
    // These calls use mark_ and label_, so they must follow the creation of both.
    setCaption(caption);
    showMark();
    paintBackground();
    showPointer();
}

void ProcedureStep::setHandPointer(bool on) {
    handPointer_ = on;
    showPointer();
}

// The hand shows only on an enabled step. Otherwise the label drops its own cursor and takes the
// arrow from the step around it.
void ProcedureStep::showPointer() {
    if (handPointer_ && isEnabled()) {
        setCursor(Qt::PointingHandCursor);
        label_->setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
        label_->unsetCursor();
    }
}

void ProcedureStep::setCaption(const QString& caption) {
    // Keeps the caption as given; only the label's text is stripped. "A\r\nB" is shown as the two
    // lines A and B.
    caption_ = caption;
    QString shown = caption;
    // A carriage return would show as a line of its own.
    shown.remove(QLatin1Char('\r'));
    label_->setText(shown);
}

void ProcedureStep::setState(StepState state) {
    state_ = state;
    showMark();
}

// The picture and the "mark" property change together, the property being -1 while disabled.
// state_ is not touched by disabling, so the mark returns when the step is enabled again.
void ProcedureStep::showMark() {
    mark_->setPixmap(isEnabled() ? stepStatePicture(state_) : disabledStepPicture());
    setProperty("mark", isEnabled() ? int(state_) : -1);
}

void ProcedureStep::setColours(const QColor& resting, const QColor& hover) {
    resting_ = resting;
    hover_ = hover;
    paintBackground();
}

void ProcedureStep::setHighlighted(bool on) {
    // A disabled step never lights, even when asked to.
    highlighted_ = on && isEnabled();
    paintBackground();
}

void ProcedureStep::setHoverTextColour(const QColor& colour) {
    hoverText_ = colour;
    paintBackground();
}

void ProcedureStep::paintBackground() {
    fill(this, highlighted_ ? hover_ : resting_);
    // Without a hover text colour the label's palette is left alone. With one, the resting colour
    // must be written back too, since the label's own entry hides the step's; it is read from the
    // step's palette.
    if (hoverText_.isValid()) {
        QPalette p = label_->palette();
        p.setColor(QPalette::WindowText,
                   highlighted_ ? hoverText_ : palette().color(QPalette::WindowText));
        label_->setPalette(p);
    }
}

void ProcedureStep::click() {
    if (!isEnabled())
        return;
    // Cleared before the signal, so handlers find the step already at rest.
    setHighlighted(false);
    emit clicked(index_);
}

void ProcedureStep::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event)) {
        click();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ProcedureStep::enterEvent(QEnterEvent* event) {
    if (isEnabled()) {
        // Must come before the highlight: the column answers by putting out the other steps and
        // the commands.
        emit hovered(index_);
        setHighlighted(true);
    }
    QFrame::enterEvent(event);
}

void ProcedureStep::leaveEvent(QEvent* event) {
    setHighlighted(false);
    QFrame::leaveEvent(event);
}

void ProcedureStep::changeEvent(QEvent* event) {
    // Also arrives when a parent is enabled or disabled, so mark, background and pointer follow
    // however the change came about.
    if (event->type() == QEvent::EnabledChange) {
        // The flag is set directly because the repaint follows below.
        if (!isEnabled())
            highlighted_ = false;
        showMark();
        paintBackground();
        showPointer();
    }
    QFrame::changeEvent(event);
}

// ---- a command panel ----

ProcedureCommand::ProcedureCommand(const QString& name, const QString& caption,
                                   const QPixmap& picture, QWidget* parent)
    : QFrame(parent), caption_(caption), resting_(picture), hoverPicture_(picture) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(6);
    picture_ = new QLabel(this);
    picture_->setPixmap(picture);
    text_ = new QLabel(caption.trimmed(), this);
    QFont f = text_->font();
    f.setBold(true);
    text_->setFont(f);
    h->addWidget(picture_, 0, Qt::AlignVCenter);
    h->addWidget(text_, 1, Qt::AlignVCenter);
    paintBackground();
}

void ProcedureCommand::setHighlighted(bool on) {
    highlighted_ = on;
    paintBackground();
}

void ProcedureCommand::setColours(const QColor& resting, const QColor& hover, const QColor& text,
                                  const QColor& hoverText) {
    restingColour_ = resting;
    hoverColour_ = hover;
    textColour_ = text;
    hoverTextColour_ = hoverText;
    paintBackground();
}

// Until this is called the hover picture is the resting one, so hovering changes only the colours.
void ProcedureCommand::setHoverPicture(const QPixmap& picture) {
    hoverPicture_ = picture;
    paintBackground();
}

QPixmap ProcedureCommand::picture() const {
    return picture_->pixmap();
}

void ProcedureCommand::paintBackground() {
    const QColor c = highlighted_ ? hoverColour_ : restingColour_;
    fill(this, c);
    setTextColour(text_, highlighted_ ? hoverTextColour_ : textColour_);
    const QPixmap& shown = highlighted_ ? hoverPicture_ : resting_;
    // Equal cache keys mean the same pixmap, and the label is then not set again.
    if (picture_->pixmap().cacheKey() != shown.cacheKey())
        picture_->setPixmap(shown);
    // The framing rectangle is filled alike.
    if (QWidget* frame = parentWidget(); frame && frame->property("commandFrame").toBool())
        fill(frame, c);
}

void ProcedureCommand::click() {
    // The panel is used again after the signal, so a handler must not delete it directly.
    emit clicked();
    // After the command the panel rests again.
    setHighlighted(false);
}

void ProcedureCommand::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event)) {
        click();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ProcedureCommand::enterEvent(QEnterEvent* event) {
    // Sent first so that the column rests every other panel and step before this one lights.
    emit hovered();
    setHighlighted(true);
    QFrame::enterEvent(event);
}

void ProcedureCommand::leaveEvent(QEvent* event) {
    setHighlighted(false);
    QFrame::leaveEvent(event);
}

// ---- the column ----

ProcedureStepColumn::ProcedureStepColumn(QWidget* parent, const StepColumnColours& colours)
    : QWidget(parent), colours_(colours), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(3);
}

QLabel* ProcedureStepColumn::addHeader(const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setMargin(2);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    fill(l, colours_.header);
    setTextColour(l, colours_.headerText);
    layout_->addWidget(l);
    return l;
}

ProcedureStep* ProcedureStepColumn::addStep(const QString& caption) {
    return addNumberedStep(stepCount(), caption);
}

// The number is the caller's and should be unique: step() returns the first match, so a second
// step with the same number could not be reached through setState or setStepEnabled.
ProcedureStep* ProcedureStepColumn::addNumberedStep(int index, const QString& caption) {
    auto* s = new ProcedureStep(index, caption, this);
    s->setColours(colours_.stepResting, colours_.stepHover);
    connect(s, &ProcedureStep::clicked, this, &ProcedureStepColumn::stepClicked);
    // The sender is left out by its number; it lights itself once this returns.
    connect(s, &ProcedureStep::hovered, this, [this](int i) {
        for (ProcedureStep* other : steps_)
            if (other->index() != i)
                other->setHighlighted(false);
        for (ProcedureCommand* c : commands_)
            c->setHighlighted(false);
    });
    steps_.push_back(s);
    layout_->addWidget(s);
    return s;
}

ProcedureCommand* ProcedureStepColumn::addCommand(const QString& frameName, const QString& name,
                                                  const QString& caption, const QPixmap& picture,
                                                  QFrame** frame, const QPixmap& hoverPicture) {
    auto* shape = new QFrame(this);
    shape->setObjectName(frameName);
    shape->setFrameShape(QFrame::Box);
    // Marks the frame for the command's paintBackground, which fills its parent only when this
    // property is true.
    shape->setProperty("commandFrame", true);
    auto* v = new QVBoxLayout(shape);
    v->setContentsMargins(4, 4, 4, 4);
    auto* c = new ProcedureCommand(name, caption, picture, shape);
    c->setColours(colours_.header, colours_.commandHover, colours_.commandText,
                  colours_.commandHoverText);
    // A null hover picture must not be passed on, or the picture would vanish under the pointer.
    if (!hoverPicture.isNull())
        c->setHoverPicture(hoverPicture);
    v->addWidget(c);
    connect(c, &ProcedureCommand::hovered, this, [this, c] {
        for (ProcedureCommand* other : commands_)
            if (other != c)
                other->setHighlighted(false);
        for (ProcedureStep* s : steps_)
            s->setHighlighted(false);
    });
    commands_.push_back(c);
    // Stretch 1 gives command frames the spare height in equal shares, while steps are added
    // without stretch.
    layout_->addWidget(shape, 1);
    if (frame)
        *frame = shape;
    return c;
}

NotesAndPrintCommands ProcedureStepColumn::addNotesAndPrint(const NotesAndPrintLook& look,
                                                            std::function<void()> onNotes,
                                                            std::function<void()> onPrint) {
    // A picture from the look wins; otherwise the toolbar image of that key is used.
    const auto picture = [](const QPixmap& given, const char* key) {
        return given.isNull() ? toolbarPixmap(QString::fromLatin1(key), 24) : given;
    };
    const QPixmap notes = picture(look.notes, "notes");
    const QPixmap print = picture(look.print, "print");
    // Chooses the given hover picture, else a lit copy of the resting one if the look asks for it,
    // else a null pixmap, which makes addCommand keep the resting picture.
    const auto hover = [&look](const QPixmap& given, const QPixmap& resting) {
        return !given.isNull() ? given : look.lit ? litPicture(resting) : QPixmap();
    };
    NotesAndPrintCommands out;
    out.notes =
        addCommand(QStringLiteral("shp_Notes"), QStringLiteral("cmd_Notes"), look.notesCaption,
                   notes, &out.notesFrame, hover(look.notesHover, notes));
    out.print =
        addCommand(QStringLiteral("shp_Print"), QStringLiteral("cmd_Print"), look.printCaption,
                   print, &out.printFrame, hover(look.printHover, print));
    // An empty callback is not connected; the caller can still connect to clicked on the returned
    // command.
    if (onNotes)
        connect(out.notes, &ProcedureCommand::clicked, this, std::move(onNotes));
    if (onPrint)
        connect(out.print, &ProcedureCommand::clicked, this, std::move(onPrint));
    return out;
}

// Searches by number, not position, so gaps are allowed: with steps 0 and 2, step(1) is null and
// step(2) is the second row.
ProcedureStep* ProcedureStepColumn::step(int index) const {
    for (ProcedureStep* s : steps_)
        if (s->index() == index)
            return s;
    return nullptr;
}

// A number without a step is ignored, here and in setStepEnabled.
void ProcedureStepColumn::setState(int index, StepState state) {
    if (ProcedureStep* s = step(index))
        s->setState(state);
}

void ProcedureStepColumn::setStepEnabled(int index, bool enabled) {
    if (ProcedureStep* s = step(index))
        s->setEnabled(enabled);
}

// Rests everything, even a panel still under the pointer, which lights again at the next enter
// event.
void ProcedureStepColumn::clearHighlights() {
    for (ProcedureStep* s : steps_)
        s->setHighlighted(false);
    for (ProcedureCommand* c : commands_)
        c->setHighlighted(false);
}
