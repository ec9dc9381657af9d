#pragma once

#include <QImage>
#include <QWidget>

// The floor any widget pays to show a lamp: a see-through widget whose paint event draws one
// cached premultiplied image, and whose "toggle" only swaps which image it holds.
class CachedImageWidget : public QWidget {
public:
    CachedImageWidget(const QImage &image, QWidget *parent = nullptr);

    void SetImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};
