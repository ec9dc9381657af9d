/*
 * Keeps one window's textures, keyed by image cache key and counted by user. Acquire() finds or
 * uploads a texture and adds a user; Release() takes one away and, after the last, frees the
 * texture or queues it for reuse. Map, queue and byte total change together: between calls, a look
 * is queued exactly while its entry has no users.
 */
#include "ledtexturecache_p.h"

#include <QQuickWindow>
#include <QSGTexture>

namespace LedControl {

LedTextureCache::LedTextureCache(QQuickWindow *window)
    : QObject(window)
    , window_(window)
{
    // Emitted on the scene graph's thread before its resources go: textures go with them.
    connect(window, &QQuickWindow::sceneGraphInvalidated, this, &LedTextureCache::DropAll,
            Qt::DirectConnection);
}

LedTextureCache *LedTextureCache::For(QQuickWindow *window)
{
    if (LedTextureCache *cache = Find(window))
        return cache;
    return new LedTextureCache(window);
}

LedTextureCache *LedTextureCache::Find(const QQuickWindow *window)
{
    return window ? window->findChild<LedTextureCache *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QSGTexture *LedTextureCache::Acquire(const QImage &image)
{
    const qint64 look = image.cacheKey();
    auto found = textures_.find(look);
    if (found == textures_.end()) {
        // A failed upload leaves no entry behind, so the caller has nothing to release.
        QSGTexture *texture = window_->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel);
        if (!texture)
            return nullptr;
        ++uploads_;
        found = textures_.emplace(look, Entry{texture, 0, image.sizeInBytes()}).first;
    } else if (found->second.users == 0) {
        // Kept for reuse until now.
        unused_.remove(look);
        unusedBytes_ -= found->second.bytes;
    }
    ++found->second.users;
    return found->second.texture;
}

void LedTextureCache::Release(qint64 look, const QSGTexture *texture)
{
    // A texture not held here went with an earlier scene graph.
    const auto found = textures_.find(look);
    // The count goes down only after both other tests pass, so a pointer other than the held one
    // takes no user away.
    if (found == textures_.end() || found->second.texture != texture || --found->second.users > 0)
        return;
    const qsizetype bytes = found->second.bytes;
    if (bytes > RecentBytes) {
        Drop(look);
        return;
    }
    // The longest unused go first. At four bytes a pixel, four queued 256 x 256 textures fill the
    // 1048576 bytes; a fifth frees one, leaving 786432, then adds its own 262144.
    while (unusedBytes_ + bytes > RecentBytes) {
        unusedBytes_ -= textures_.at(unused_.front()).bytes;
        Drop(unused_.front());
        unused_.pop_front();
    }
    unused_.push_back(look);
    unusedBytes_ += bytes;
}

void LedTextureCache::Drop(qint64 look)
{
    const auto found = textures_.find(look);
    delete found->second.texture;
    textures_.erase(found);
}

void LedTextureCache::DropAll()
{
    for (auto &[look, entry] : textures_)
        delete entry.texture;
    textures_.clear();
    unused_.clear();
    unusedBytes_ = 0;
}

LedTextureCache::~LedTextureCache()
{
    DropAll();
}

} // namespace LedControl
