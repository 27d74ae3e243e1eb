// The resource index of one root: what each image looks like before it is decoded, the frames of
// each sprite sheet, and the versions at which downloaded files and map tiles were fetched. Four
// tab-separated text files per root, loaded in the background and written back when changed.
// Every list is keyed by the 31-bit path key of a path and, within one key, by the path itself,
// so two paths that hash alike stay two entries.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The key of a path: a 31-bit hash of its bytes exactly as written (case-sensitive, no
// normalisation); the empty text gives 0.
unsigned int GetPathKey(const std::string& path);
unsigned int GetPathKey(const char* path);

// The key of a list entry: the path key first (the order of the files), then the path.
struct PathKeyName {
    unsigned int nKey = 0;
    std::string strName;

    PathKeyName() = default;
    explicit PathKeyName(const std::string& name) : nKey(GetPathKey(name)), strName(name) {}
    bool operator<(const PathKeyName& other) const {
        return nKey != other.nKey ? nKey < other.nKey : strName < other.strName;
    }
    bool operator==(const PathKeyName& other) const { return nKey == other.nKey && strName == other.strName; }
};

template <class T>
using PathKeyMap = std::map<PathKeyName, T>;

struct ImageParam {
    std::string strDir;   // root of the index the record came from (empty when read from a file)
    std::string strName;  // path relative to the root; the key source
    bool bHasAlpha = false;
    bool bPremultipliedAlpha = false;
    short nWidth = 0;
    short nHeight = 0;
    short nBitDepth = 8;
    char szTag[17] = {0};
    bool bFullColor = false;

    // Full colour for UI pictures: "ArtRes/UI/", or "ArtRes/uibulk/" outside "ArtRes/uibulk/icon".
    void SetDefaultPixel();
};

struct PlistItem {
    float fX = 0, fY = 0, fWidth = 0, fHeight = 0;
    float fOffsetX = 0, fOffsetY = 0;
    int nOriginalWidth = 0, nOriginalHeight = 0;
};

struct PlistParam {
    std::string strPlist;    // the sheet's description path; the key source
    std::string strTexture;  // its image
    std::string strDir;
    std::map<std::string, PlistItem> mapFrame;
};

// A downloadable resource file (ResImageParam) or map folder / map tile (MapResImageParam).
struct ResImageParam {
    std::string strName;
    int nCheck = 0;     // 1: takes part in update checks (server lists only)
    int nVersion = 0;   // -1 on the server: never updated
};
typedef ResImageParam MapResImageParam;

// Splits a tab-separated record file. Each record has `fields` fields, the last ended by a line
// feed (or by the end of the data when lastAtEnd). A record that lacks a field or its line feed
// ends the parse; onPartial (when given) still sees what that cut record had read.
void ParseIndexRecords(const char* data, size_t size, int fields, bool lastAtEnd,
                       const std::function<void(const std::vector<std::string>&)>& onRecord,
                       const std::function<void(const std::vector<std::string>&)>& onPartial = nullptr);
// A decimal field as atoi/atof read it: a text that is not a number gives 0.
int IndexInt(const std::string& field);
float IndexFloat(const std::string& field);

class CImageAndPlistInfo {
public:
    CImageAndPlistInfo();
    // Waits for its loaders.
    ~CImageAndPlistInfo();

    // Gives the index its root (ending with "/") and restarts the four loads; any thread.
    void SetDir(const std::string& dir);
    // The root, or "NULL" while unused.
    std::string GetDir() const;
    bool IsUsed() const { return GetDir() != "NULL"; }

    // Back to unused: no root, empty lists, nothing loaded (tests).
    void Reset();

    // Starts one loader thread per list, each emptying and refilling its list.
    void LoadFromFile();
    static void LoadImageInfo(CImageAndPlistInfo* info);
    static void LoadPlistInfo(CImageAndPlistInfo* info);
    static void LoadResInfo(CImageAndPlistInfo* info);
    static void LoadMapResInfo(CImageAndPlistInfo* info);

    bool IsImageLoaded() const { return m_bImageLoaded.load(std::memory_order_acquire); }
    bool IsPlistLoaded() const { return m_bPlistLoaded.load(std::memory_order_acquire); }
    bool IsResLoaded() const { return m_bResLoaded.load(std::memory_order_acquire); }
    bool IsMapResLoaded() const { return m_bMapResLoaded.load(std::memory_order_acquire); }
    bool IsAllLoaded() const { return IsImageLoaded() && IsPlistLoaded() && IsResLoaded() && IsMapResLoaded(); }
    // Blocks until that list has finished loading (a list never started counts as loaded).
    void WaitImageLoaded();
    void WaitPlistLoaded();
    void WaitResLoaded();
    void WaitMapResLoaded();

    // Lookups: false while the list loads or when the path has no entry.
    bool GetImageImfo(const std::string& path, ImageParam& out);
    // The stored sheet (valid until the sheet index loads again), or null.
    PlistParam* GetPlistParam(const std::string& path);
    bool GetResVersion(const std::string& path, ResImageParam& out);
    bool GetMapResVersion(const std::string& path, MapResImageParam& out);

    // Changes; the caller has waited for the list to load.
    void SetImageParam(const ImageParam& param);
    void SetPlistParam(const PlistParam& param);
    void SetResVersion(const std::string& path, int version);
    void SetMapResVersion(const std::string& path, int version);

    // Whether the file must be downloaded: the resource and map-tile decisions on this index's
    // version lists against the server's lists.
    bool CheckUpdateResParam(const std::string& path, const PathKeyMap<ResImageParam>& server);
    bool CheckUpdateMapResParam(const std::string& path, const PathKeyMap<MapResImageParam>& serverMaps);

    // Writes each changed, non-empty list to its file under the root.
    void SaveToFile();
    int SaveImageFile();
    int SavePlistFile();
    int SaveResFile();
    int SaveMapResFile();

    // Copies for callers that walk a whole list (tests, the completion check).
    PathKeyMap<ResImageParam> ResVersions();
    size_t ImageCount();
    size_t PlistCount();

    static const char* const kImageFile;
    static const char* const kPlistFile;
    static const char* const kResFile;
    static const char* const kMapResFile;

private:
    CImageAndPlistInfo(const CImageAndPlistInfo&) = delete;
    CImageAndPlistInfo& operator=(const CImageAndPlistInfo&) = delete;

    void JoinLoaders();
    // With m_restartLock held and the old loaders joined.
    void StartLoaders();
    void WaitFlag(const std::atomic<bool>& flag);
    // Reads root + name in binary through the thread-safe lookup; empty when missing.
    std::vector<char> ReadListFile(const char* name);
    void Publish(std::atomic<bool>& flag);
    bool WriteListFile(const char* name, const std::string& text);

    PathKeyMap<ImageParam> m_mapImage;
    PathKeyMap<PlistParam> m_mapPlist;
    PathKeyMap<ResImageParam> m_mapResVersion;
    PathKeyMap<MapResImageParam> m_mapMapResVersion;

    // Once changed, a list is written at every save.
    bool m_bResChanged = false, m_bMapResChanged = false, m_bPlistChanged = false, m_bImageChanged = false;
    std::atomic<bool> m_bResLoaded{false}, m_bMapResLoaded{false}, m_bPlistLoaded{false}, m_bImageLoaded{false};
    std::string m_strDir = "NULL";

    // Guards the lists, the root and the changed flags; loaders fill a list of their own and
    // swap it in under it, then publish the loaded flag.
    mutable std::mutex m_lock;
    std::condition_variable m_loadedCond;
    // Serialises restarts, so two threads never start loaders for one index at once.
    std::mutex m_restartLock;
    std::vector<std::thread> m_loaders;
};
