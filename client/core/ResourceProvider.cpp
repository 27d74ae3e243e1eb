#include "ResourceProvider.h"

#include <string>

#include "CCCommon.h"
#include "CCFileUtils.h"

KL_IMPLEMENT_DYNAMIC(CResourceProvider, &tNode::m_classtNode)

std::string CResourceProvider::MakePath(const char* fileName, const char* folder) {
    std::string path = folder ? folder : "";
    path += "/";
    path += fileName ? fileName : "";
    return path;
}

unsigned int CResourceProvider::loadResource(const char* fileName, char*& buffer, const char* folder,
                                             bool onMainThread) {
    if (!fileName || !*fileName) return 0;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = MakePath(fileName, folder);
    const std::string full =
        onMainThread ? files->fullPathForFilename(path.c_str()) : files->fullPathForFilenameThread(path.c_str());
    unsigned long size = 0;
    buffer = reinterpret_cast<char*>(files->getFileData(full.c_str(), "rb", &size));
    cocos2d::CCLog("********%s**************", full.c_str());
    if (!buffer) return 0;
    return (unsigned int)size;
}

bool CResourceProvider::unloadResource(char*& buffer, unsigned long) {
    if (buffer) {
        delete[] reinterpret_cast<unsigned char*>(buffer);
        buffer = nullptr;
    }
    return true;
}
