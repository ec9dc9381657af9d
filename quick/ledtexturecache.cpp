#include "ledtexturecache.h"

#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>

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

QSGTexture *LedTextureCache::Acquire(const TLedLook &look, const QImage &image)
{
    auto found = textures_.find(look);
    if (found == textures_.end()) {
        QSGTexture *texture = window_->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel);
        if (!texture)
            return nullptr;
        ++uploads_;
        found = textures_.emplace(look, Entry{texture, 0}).first;
    }
    if (found->second.users++ == 0)
        unused_.remove(look);
    return found->second.texture;
}

void LedTextureCache::Release(const TLedLook &look, const QSGTexture *texture)
{
    // A texture not held here went with an earlier scene graph.
    const auto found = textures_.find(look);
    if (found == textures_.end() || found->second.texture != texture || --found->second.users > 0)
        return;
    unused_.push_back(look);
    if (int(unused_.size()) <= KeptUnused)
        return;
    const auto oldest = textures_.find(unused_.front());
    delete oldest->second.texture;
    textures_.erase(oldest);
    unused_.pop_front();
}

void LedTextureCache::DropAll()
{
    for (auto &[look, entry] : textures_)
        delete entry.texture;
    textures_.clear();
    unused_.clear();
}

LedTextureCache::~LedTextureCache()
{
    DropAll();
}

} // namespace LedControl
