#include "FileInterFace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"

std::string JoinFilePath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

void get_file_pathEx(const char* dir, const char* name, char* out) {
    if (!out) return;
    const std::string joined = JoinFilePath(dir ? dir : "", name ? name : "");
    memcpy(out, joined.c_str(), joined.size() + 1);
}

std::string CFileInterFace::GetXMLNodeValue(const char* file, const char* key, std::string defaultValue) {
    if (!file || !key) return defaultValue;
    const std::string full = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(file);
    return getStringForKey(full.c_str(), key, defaultValue);
}

std::string CFileInterFace::getStringForKey(const char* fullPath, const char* key,
                                            const std::string& defaultValue) {
    if (!fullPath || !key) return defaultValue;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLDocument* doc = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(fullPath, key, &root, &doc);
    std::string value = defaultValue;
    if (node && node->GetText()) value = node->GetText();
    delete doc;
    return value;
}

tinyxml2::XMLElement* CFileInterFace::getXMLNodeForKey(const char* fullPath, const char* key,
                                                       tinyxml2::XMLElement** root,
                                                       tinyxml2::XMLDocument** doc) {
    if (!root || !doc) return nullptr;
    *root = nullptr;
    *doc = new tinyxml2::XMLDocument();
    unsigned long size = 0;
    unsigned char* bytes =
        fullPath ? cocos2d::CCFileUtils::sharedFileUtils()->getFileData(fullPath, "rb", &size) : nullptr;
    bool parsed = false;
    if (bytes) {
        parsed = (*doc)->Parse((const char*)bytes, (size_t)size) == tinyxml2::XML_SUCCESS;
        if (!parsed) cocos2d::CCLog("xml file %s does not parse: %s", fullPath, (*doc)->ErrorStr());
        delete[] bytes;
    }
    *root = parsed ? (*doc)->RootElement() : nullptr;
    if (!*root) {
        (*doc)->Clear();
        (*doc)->InsertFirstChild((*doc)->NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
        *root = (*doc)->NewElement("version");
        (*doc)->InsertEndChild(*root);
        return nullptr;
    }
    if (!key) return nullptr;
    for (tinyxml2::XMLElement* child = (*root)->FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (strcmp(child->Name(), key) == 0) return child;
    return nullptr;
}

void CFileInterFace::SaveFile(const char* path, const char* text) {
    if (!path || !text) return;
    FILE* file = fopen(path, "wb");
    if (!file) {
        cocos2d::CCLog("cannot write %s: %s", path, strerror(errno));
        return;
    }
    const size_t length = strlen(text);
    if (fwrite(text, 1, length, file) != length) cocos2d::CCLog("short write of %s", path);
    fclose(file);
}

bool CFileInterFace::CreateFileDir(const char* path) {
    if (!path || !*path) return false;
    // The process's file-creation mask applies as it is.
    const int ret = mkdir(path, 0755);
    const int error = ret == 0 ? 0 : errno;
    cocos2d::CCLog("AssetsManager::createDirectory %s  ret = %d  errno = %d ", path, ret, error);
    if (ret == 0) return true;
    struct stat st;
    return error == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool CFileInterFace::IsSpecialFile(const char* name) {
    return name && (strcmp(name, ".") == 0 || strcmp(name, "..") == 0);
}

void CFileInterFace::DeleteFileEx(const char* path) {
    if (!path) return;
    struct stat st;
    if (lstat(path, &st) != 0) return;
    if (S_ISREG(st.st_mode)) {
        remove(path);
        cocos2d::CCLog("!!!remove file %s", path);
        return;
    }
    if (!S_ISDIR(st.st_mode)) return;
    DIR* dir = opendir(path);
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        if (!IsSpecialFile(entry->d_name)) names.push_back(entry->d_name);
    closedir(dir);
    for (const std::string& name : names) {
        const std::string joined = JoinFilePath(path, name);
        DeleteFileEx(joined.c_str());
        // Fails harmlessly for what was a file.
        const int ret = rmdir(joined.c_str());
        const int error = ret == 0 ? 0 : errno;
        struct stat after;
        if (lstat(joined.c_str(), &after) == 0 && S_ISDIR(after.st_mode))
            cocos2d::CCLog("remove dir %s ret %d errno %d", joined.c_str(), ret, error);
    }
}
