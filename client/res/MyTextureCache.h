// The game's texture cache, put in place of the engine's through its factory. A texture is made
// at once with its final size from the asset index and drawn transparent until a loader thread
// has decoded its pixels; files not on the device are downloaded on demand; below a free-memory
// floor memory-checked art is refused and the requester called back. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>

#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "ImageAndPlistInfo.h"

// A texture that can exist before its pixels: drawn with the shared transparent placeholder
// until replaceTexture gives it the decoded image.
class CMyTexture2D : public cocos2d::CCTexture2D {
public:
    CMyTexture2D();
    ~CMyTexture2D() override;

    // No pixels yet: the index's size, premultiplied flag and pixel format (RGB565 without alpha,
    // RGBA8888 for full colour, else the engine's default alpha format).
    bool initWithMyImageParam(ImageParam& param);
    // Takes the decoded pixels (null: nothing).
    void replaceTexture(cocos2d::CCImage* image);
    // The own pixels once loaded, the placeholder before.
    SDL_Texture* getSDLTexture() override;

    bool m_bLoaded = false;

    // The plain placeholder texture drawn for every texture still waiting (owned by the cache).
    static cocos2d::CCTexture2D* m_TempName;
};

// Live CMyTexture2D objects.
extern std::atomic<int> g_texturecount;

// The class of the cache's transparent placeholder.
class CAlpaTexture2D : public CMyTexture2D {};

class CMyTextureCache : public cocos2d::CCTextureCache {
public:
    CMyTextureCache();
    ~CMyTextureCache() override;

    using cocos2d::CCTextureCache::addImage;
    // Keyed by path exactly as given. The texture (maybe still without pixels), the placeholder
    // (empty path, unsupported format, undecodable file), or null (file missing, memory short,
    // download needed: a requester with a callback hears of it next frame).
    cocos2d::CCTexture2D* addImage(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key,
                                   long long value) override;
    // The cached texture, else the placeholder; null only for a null path.
    cocos2d::CCTexture2D* textureForKey(const char* path) override;
    // The cached texture or null.
    cocos2d::CCTexture2D* textureForKeyEx(const char* path) override;
    void removeTextureForKey(const char* path) override;

    // False for the folders that load whatever the free memory (UI, icons, NPCs, monsters, ...).
    static bool IsPathCheckMemory(const char* path);
    // Whether memory-checked art may load now; need 9999999 always may. Shows the low-memory
    // notice once per low-memory episode.
    bool IsCanNewMemory(int need);

    cocos2d::CCTexture2D* GetAlphaTexture() { return m_pAlphaTexture; }

    // Free memory in bytes (the platform's query; tests put their own in place, null restores).
    typedef std::uint64_t (*FreeMemoryFunc)();
    static void SetFreeMemoryQuery(FreeMemoryFunc query);
    static std::uint64_t FreeMemory();

    CAlpaTexture2D* m_pAlphaTexture = nullptr;
    bool m_bMemWarnShown = false;
    // Free-memory floor of memory-checked art, in MB (the login procedure sets it).
    static int s_nMemoryLimit;
    // Decode on loader threads (set when the character enters a town).
    static bool m_isAsyncLoad;

    // Map tiles are refused at or below this much free memory.
    static const std::uint64_t kMapTileMemoryFloor = 20971520;
    // Key that bypasses the memory check.
    static const int kNoMemoryCheck = 9999999;
    // Client notice shown when memory runs short.
    static const int kLowMemoryNotice = 237;

private:
    cocos2d::CCTexture2D* LoadSync(const char* path);
    cocos2d::CCTexture2D* AddMapTile(const char* path, const cocos2d::SEL_CallFuncNLL& callback,
                                     long long key, long long value);
    CMyTexture2D* CacheNew(const char* path, ImageParam& param);
};

class CMyTextureCacheFactory : public cocos2d::CCTextureCacheFactory {
public:
    // Registers itself.
    CMyTextureCacheFactory();
    cocos2d::CCTextureCache* getTextureCache() override;
};
