/*
 * Turns a picture key into an icon, a pixmap or a number. The key list decides which keys count:
 * toolbarPixmap refuses a key outside it, and toolbarImageIndex numbers keys by their place in it.
 * An icon is put together from pixmaps of four sizes, each drawn afresh through drawPicture, and
 * is then kept in a cache for later calls. A disabled key has no drawing step of its own here; its
 * enabled picture is rendered and then greyed.
 */
#include "platform/ui/ToolbarImages.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include "platform/ui/ToolbarDrawing.h"

namespace {

// The disabled pictures are their enabled ones, greyed.
const QHash<QString, QString>& disabledOf() {
    // Each left-hand key must also stand, spelled the same, in toolbarImageKeys, or toolbarPixmap
    // rejects it before looking here.
    static const QHash<QString, QString> map{
        {QStringLiteral("insertRowDisabled"), QStringLiteral("insertRow")},
        {QStringLiteral("deleteRowDisabled"), QStringLiteral("deleteRow")},
        {QStringLiteral("cancelDisabled"), QStringLiteral("cancel")},
        {QStringLiteral("newModuleDisabled"), QStringLiteral("newModule")},
        {QStringLiteral("opnModuleDisabled"), QStringLiteral("openModule")},
        {QStringLiteral("saveModuleDisabled"), QStringLiteral("saveModule")},
        {QStringLiteral("saveModuleAsDisabled"), QStringLiteral("saveModuleAs")},
    };
    return map;
}

QImage render(const QString& key, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Dividing by 32.0 keeps the fraction: size 48 scales by 1.5, and size 16 by 0.5, where
    // whole-number division would give 0.
    p.scale(size / 32.0, size / 32.0);
    const bool drawn = toolbar::drawPicture(p, key);
    p.end();
    // A null image, unlike a transparent one, lets callers tell that the key has no drawing.
    return drawn ? image : QImage();
}

QImage greyed(const QImage& source) {
    // Leaves the premultiplied format, in which no colour channel may exceed alpha; the grey
    // written below often would. A null source stays null and skips the loops.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes brightness into 150 to 240: black gives 150, white 240. Alpha drops to
            // three quarters, 255 to 191, and clear pixels stay clear.
            const int g = 150 + qGray(row[x]) * 90 / 255;
            row[x] = qRgba(g, g, g, qAlpha(row[x]) * 3 / 4);
        }
    }
    return image;
}

}  // namespace

const QStringList& toolbarImageKeys() {
    // The order fixes the numbers from toolbarImageIndex, so a key inserted midway shifts all
    // later ones. Each piece but the last ends in a blank, without which two keys would merge.
    static const QStringList keys =
        QStringLiteral(
            "exit new open save saveAs getSU getMTE print run spreadsheet calculator "
            "calculatorL import cut copy paste delete units notes configuration view "
            "precision reliability biasRef plotSU plotMTE plotError correlations pareto smpc "
            "tresvik help blankZeros return find bold italic underline fontColor subscript "
            "superscript eqnEd left center right bullets preview paragraph tabs picture item "
            "parameter menu function insertRow deleteRow insertRowDisabled deleteRowDisabled "
            "gainsLosses digital compute worksheet autocalc coeffEqn sysDiagram sysEqn "
            "sysErrEqn OK cancel cancelDisabled undo sourceSigma functions openApp "
            "autosizeDiagram autosizeWindow zoomIn zoomOut resetImage onTop notOnTop "
            "degreesFreedom sampleSize nSize normal histogram clearRow scratchPad "
            "addVariables font logo newBlue openBlue saveBlue saveAsBlue previewBlue "
            "copyBlue pasteBlue cutBlue deleteRed add clear update sort enterCurrent select "
            "copyPlot nomenclature addUnit deleteUnit updateUnit addMeasArea deleteMeasArea "
            "updateMeasArea newModule openModule saveModule saveModuleAs newModuleDisabled "
            "opnModuleDisabled saveModuleDisabled saveModuleAsDisabled")
            .split(QLatin1Char(' '));
    return keys;
}

int toolbarImageIndex(const QString& key) {
    // indexOf gives -1 for an unknown key, so 0 means none and "exit" is 1.
    return static_cast<int>(toolbarImageKeys().indexOf(key)) + 1;
}

QPixmap toolbarPixmap(const QString& key, int size) {
    if (size <= 0 || !toolbarImageKeys().contains(key))
        return {};
    const QString base = disabledOf().value(key);
    if (!base.isEmpty())
        return QPixmap::fromImage(greyed(render(base, size)));
    return QPixmap::fromImage(render(key, size));
}

QIcon toolbarImage(const QString& key) {
    static QHash<QString, QIcon> cache;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap pixmap = toolbarPixmap(key, size);
        // One missing size drops the whole icon, and nothing is cached, so the next call tries
        // again.
        if (pixmap.isNull())
            return {};
        icon.addPixmap(pixmap);
    }
    cache.insert(key, icon);
    return icon;
}
