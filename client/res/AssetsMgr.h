// The asset manager: what the client knows of each image and sprite sheet before decoding it,
// which files still have to be downloaded, and the hand-over of decoded images to the textures
// that wait for them.
// Least version for the caches and the image loader: one in-memory index (filled through
// addImageInfo and CreateOReplacePlistParam), no index files, no download ever needed; the
// hand-over of decoded images and the download callbacks are complete.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>

#include "CallBackFunctionMgr.h"
#include "ImageAndPlistInfo.h"

namespace cocos2d {
class CCImage;
}

class CAssetsMgr {
public:
    // The manager, created on first use.
    static CAssetsMgr* GetMe();
    virtual ~CAssetsMgr();

    void Init() {}
    void CheckSimpleMode() {}
    // Per frame, before the callback queue: hands decoded images to their textures.
    void Tick(float dt);
    bool IsCanEnterGame() { return true; }
    // 1 when the file has to be downloaded before use.
    int CheckUpdateResParam(const char*) { return 0; }
    int CheckUpdateMapResParam(const char*) { return 0; }

    // The index entry of an image; false when the path is null or not indexed.
    bool GetImageImfo(const char* path, ImageParam& out);
    // The stored sheet of that description path (valid until it is replaced); false when none.
    bool GetPlistParam(const char* name, PlistParam*& out);
    // Records an image's size and alpha kind (bit depth 8, full colour by folder).
    void addImageInfo(ImageParam& param);
    // Stores a copy of the sheet under its description path, replacing any entry.
    void CreateOReplacePlistParam(const std::string& dir, PlistParam& param);

    // Main thread: a decoded image for path; the manager takes over the image's reference.
    void pushImage(cocos2d::CCImage* image, const std::string& path);
    // Main thread: remembers who waits for a download of path (each key with the value 2); the
    // first request's callback stays.
    void AddDownLoadInfo(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key, long long value);
    // A download of path was registered at most 10 s ago.
    bool IsInDownLoadMap(const char* path);
    // Takes out the record of path (an empty record when none).
    CallBackInfo GetDownLoadCallBackInfo(const char* path);

    size_t PendingImages() const { return m_listPushImage.size(); }

    // Budget of the image pass: at least kMinPerFrame images, then more while under kBudgetMs.
    static const int kMinPerFrame = 10;
    static const long long kBudgetMs = 50;
    static const long long kDownLoadRetryMs = 10000;

    // Resource checking is on (downloads may be needed).
    bool m_bCheckUpdate = true;
    // The player allows downloads while playing.
    bool m_bDownLoadEnable = true;

private:
    CAssetsMgr() = default;

    std::map<unsigned int, ImageParam> m_mapImage;
    std::map<unsigned int, PlistParam> m_mapPlist;
    std::list<std::pair<std::string, cocos2d::CCImage*>> m_listPushImage;
    std::map<std::string, CallBackInfo> m_mapDownLoadCallBack;
};
