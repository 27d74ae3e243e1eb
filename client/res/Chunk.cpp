#include "Chunk.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

#include "AssetsMgr.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "GamePro_Assets.h"
#include "ResPath.h"

static std::string ChunkNumber(int chunk) {
    char text[16];
    snprintf(text, sizeof(text), "%03d", chunk);
    return text;
}

std::string strChunk::getSubVersionLabel() const { return "chunk_" + ChunkNumber(nChunk) + "_subversion"; }

std::string strChunk::getSubVersionURL(int i) const {
    if (i < 0 || i >= (int)vecPatches.size()) return std::string();
    return CGamePro_Assets::m_ResourseURL + "chunk_" + ChunkNumber(nChunk) + "/" + EscapeUrlPath(strVersionLabel) +
           "/" + EscapeUrlPath(vecPatches[(size_t)i]) + ".zip";
}

std::string strChunk::getLocalSavePath() const {
    return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + "chunk_" + ChunkNumber(nChunk) + "/";
}

std::string strChunk::getLocalVersionFile() const { return getLocalSavePath() + "version.txt"; }

bool strChunk::createDownloadedDir() {
    const std::string dir = getLocalSavePath();
    if (!CreateDirTree(dir)) cocos2d::CCLog("cannot create %s", dir.c_str());
    cocos2d::CCFileUtils::sharedFileUtils()->InsertSearchPath(dir);
    CAssetsMgr::GetMe()->InitImageAndPlistInfo(dir);
    return true;
}

static bool ReadFile(const std::string& path, std::string& text) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) {
        cocos2d::CCLog("not find the %s", path.c_str());
        return false;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, n);
    fclose(file);
    return true;
}

tinyxml2::XMLElement* strChunk::getXMLNodeForKey(const char* key, tinyxml2::XMLElement*& root,
                                                 tinyxml2::XMLDocument& doc) const {
    root = nullptr;
    if (!key) return nullptr;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string tries[] = {getLocalVersionFile(), files->getWritablePath() + "Resources/version.txt",
                                 files->getDefaultResourceRootPath() + "version.txt"};
    std::string text;
    bool read = false;
    for (const std::string& path : tries) {
        if (ReadFile(path, text)) {
            read = true;
            break;
        }
    }
    if (read && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) root = doc.RootElement();
    if (!root) {
        doc.Clear();
        doc.InsertFirstChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
        root = doc.NewElement("version");
        doc.InsertEndChild(root);
        return nullptr;
    }
    for (tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        if (strcmp(child->Name(), key) == 0) return child;
    return nullptr;
}

std::string strChunk::getStringForKey(const char* key, const std::string& defaultValue) const {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(key, root, doc);
    if (node && node->GetText()) return node->GetText();
    return defaultValue;
}

void strChunk::setStringForKey(const char* key, const char* value) const {
    if (!key || !value) return;
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(key, root, doc);
    if (node) {
        node->SetText(value);
    } else if (root) {
        tinyxml2::XMLElement* added = doc.NewElement(key);
        added->SetText(value);
        root->InsertEndChild(added);
    }
    const std::string path = getLocalVersionFile();
    if (doc.SaveFile(path.c_str()) != tinyxml2::XML_SUCCESS) cocos2d::CCLog("cannot write %s", path.c_str());
}

std::string strChunk::getSubVersionLocalSave() const { return getStringForKey(getSubVersionLabel().c_str(), ""); }

void strChunk::setSubVersionLocalSave(const std::string& value) const {
    setStringForKey(getSubVersionLabel().c_str(), value.c_str());
}

void splitString(const std::string& text, const std::string& delimiters, std::vector<std::string>& parts) {
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
}
