#pragma once

#include "ledcontrolquick_global.h"

#include <QImage>
#include <QObject>

#include <list>
#include <unordered_map>

class QQuickWindow;
class QSGTexture;

namespace LedControl {

// One texture per look and window, shared by every Led item of that window that shows the look:
// a panel of identical LEDs uploads its lamp once. A look is known by its image's cache key: the
// look store hands every item that shows a look the same image. A texture lives while an item
// shows its look (or holds it as its other state's), and, once none does, among a few recently
// released, bounded in bytes; older ones are freed. Lives as a child of its window (created on
// the GUI thread); textures are made, handed out and freed on the scene graph's thread only, and
// all are dropped when the window's scene graph is invalidated.
class LEDCONTROLQUICK_AUTOTEST_EXPORT LedTextureCache : public QObject {
    Q_OBJECT

public:
    // The window's cache, created on first use. GUI thread.
    static LedTextureCache *For(QQuickWindow *window);
    // The window's cache, or null when no Led has been shown in it.
    static LedTextureCache *Find(const QQuickWindow *window);

    // The texture of `image` (a look's premultiplied pixels), made if the window has none for it
    // yet; each Acquire is paired with one Release of the same key.
    QSGTexture *Acquire(const QImage &image);
    void Release(qint64 key, const QSGTexture *texture);

    // Textures held now (in use or kept for reuse), and textures made since the window was
    // created: what the tests watch to see looks shared and not uploaded again.
    int TextureCount() const { return int(textures_.size()); }
    int Uploads() const { return uploads_; }

    // Bytes of pixels of the textures no item uses, kept so that showing a look again soon
    // uploads nothing: 455 textures of 24 x 24, four of 256 x 256.
    static constexpr qsizetype RecentBytes = qsizetype(1) << 20;

    ~LedTextureCache() override;

private:
    explicit LedTextureCache(QQuickWindow *window);
    void DropAll();
    void Drop(qint64 key);

    struct Entry {
        QSGTexture *texture = nullptr;
        int users = 0;
        qsizetype bytes = 0;
    };
    QQuickWindow *window_;
    std::unordered_map<qint64, Entry> textures_;
    std::list<qint64> unused_;  // released looks, oldest first
    qsizetype unusedBytes_ = 0;
    int uploads_ = 0;
};

} // namespace LedControl
