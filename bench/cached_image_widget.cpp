#include "cached_image_widget.h"

#include <QPainter>

CachedImageWidget::CachedImageWidget(const QImage &image, QWidget *parent)
    : QWidget(parent), image_(image)
{
    // See-through like the LED, so both skip the same background work.
    setAttribute(Qt::WA_NoSystemBackground);
    resize(image.size());
}

void CachedImageWidget::SetImage(const QImage &image)
{
    image_ = image;
    update();
}

void CachedImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}
