/*
 * Makes icons that draw their lamp only when asked: the public functions check the shape and the
 * look, then hand QIcon an engine that remembers the look and three drawing options. Whether Qt
 * asks for a pixmap or has the engine paint, the request becomes a size in device pixels and ends
 * in Lamp(), which takes the image from the look store and turns it into a pixmap. The icon's on
 * or off state changes nothing.
 */
#include "ledicon.h"

#include "ledicon_p.h"
#include "ledlookimage.h"
#include "ledrules_p.h"

#include <QApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace LedControl {

bool QtPassesLogicalIconSizes()
{
    // Asked once and kept: the Qt loaded cannot change while the process runs.
    static const bool logical = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return logical;
}

QSize IconDeviceSize(QSize size, qreal scale, bool logicalSizes)
{
    // A 16 x 16 request at scale 2 becomes 32 x 32 when sizes are logical; otherwise it arrives as
    // 32 x 32, and scaling it again would give 64 x 64.
    return logicalSizes ? LedRules::DeviceSize(QSizeF(size), scale) : size;
}

namespace {

// Renders the lamp at each size Qt asks for, through the look store: nothing is kept here, so
// an icon costs nothing until shown and the store's sharing and recent set do the rest.
class LedIconEngine : public QIconEngine {
public:
    LedIconEngine(const LedLook &look, TbgraLedType shape, bool bright, bool reflection)
        : look_(look)
        , shape_(shape)
        , bright_(bright)
        , reflection_(reflection)
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return Lamp(IconDeviceSize(size, scale, QtPassesLogicalIconSizes()), mode, scale);
    }

    // The lamp at `device` pixels, shown at `ratio`.
    QPixmap Lamp(QSize device, QIcon::Mode mode, qreal ratio)
    {
        const QImage image = LedLookImage::Get(device, shape_, look_, bright_, reflection_).Image();
        // A null image gives a null pixmap, which paint() skips.
        if (image.isNull())
            return QPixmap();
        QPixmap pixmap = QPixmap::fromImage(image);
        if (mode == QIcon::Disabled)
            pixmap = Disabled(pixmap);
        // Set last, since the disabled form is a new pixmap: 32 x 32 pixels at ratio 2 then cover
        // 16 x 16 logical ones.
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = Lamp(LedRules::DeviceSize(QSizeF(rect.size()), ratio), mode, ratio);
        if (!pixmap.isNull())
            painter->drawPixmap(rect.topLeft(), pixmap);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Drawn at any size; these are what platforms that pick from a list (a tray) choose among.
        return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QString key() const override { return QStringLiteral("LedIconEngine"); }
    QIconEngine *clone() const override { return new LedIconEngine(*this); }
    bool isNull() override { return false; }

private:
    static QPixmap Disabled(const QPixmap &pixmap)
    {
        // QApplication::style() needs a QApplication; a program with only a QGuiApplication takes
        // the path below.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        // No style without a QApplication: grey, at half opacity.
        QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < grey.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const int gray = qGray(row[x]);
                // Premultiplied colours may not exceed their alpha, so both are halved: an opaque
                // grey of 200 becomes 100 at alpha 127.
                row[x] = qRgba(gray / 2, gray / 2, gray / 2, qAlpha(row[x]) / 2);
            }
        }
        return QPixmap::fromImage(grey);
    }

    LedLook look_;
    TbgraLedType shape_;
    bool bright_;
    bool reflection_;
};

} // namespace

QIcon LedIcon(const LedLook &look, TbgraLedType shape, bool bright, bool reflection)
{
    QString problem = LedRules::ShapeProblem(shape);
    // The shape is checked first, so a bad shape hides any problem of the look.
    if (problem.isEmpty())
        problem = look.Check();
    if (!problem.isEmpty()) {
        qWarning("LedIcon: %s: refused", qPrintable(problem));
        return QIcon();
    }
    // The icon takes ownership of the engine.
    return QIcon(new LedIconEngine(look, shape, bright, reflection));
}

QIcon LedIcon(const QColor &color, bool active, TbgraLedType shape, bool bright, bool reflection)
{
    return LedIcon(LedLook(color, active), shape, bright, reflection);
}

} // namespace LedControl
