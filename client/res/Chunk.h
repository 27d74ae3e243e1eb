// A resource chunk: a numbered folder in the writable area into which patch zips are unpacked
// and which is searched before the application's own files, the server folder its patches lie
// in, the patch URLs, and the chunk's local version file (the last patch applied).
#pragma once

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct strChunk {
    int nChunk = 1;                       // written with three digits: "chunk_001"
    std::string strVersionLabel;          // the server folder of the chunk's patches
    std::vector<std::string> vecPatches;  // patch names, oldest first, without ".zip"

    // "chunk_NNN_subversion".
    std::string getSubVersionLabel() const;
    // Update base URL + "chunk_NNN/" + version label + "/" + patch i + ".zip"; empty outside the list.
    std::string getSubVersionURL(int i) const;
    // Writable path + "chunk_NNN/".
    std::string getLocalSavePath() const;
    // Creates the folder, puts it first in the search paths and has its resource index read.
    bool createDownloadedDir();

    // The version file (writable copy, else the shipped ones) loaded into doc; the element key
    // below the root, or null. A missing or rootless file gives a new root "version".
    tinyxml2::XMLElement* getXMLNodeForKey(const char* key, tinyxml2::XMLElement*& root,
                                           tinyxml2::XMLDocument& doc) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue) const;
    // Sets the element and saves the writable copy at once.
    void setStringForKey(const char* key, const char* value) const;
    std::string getSubVersionLocalSave() const;
    void setSubVersionLocalSave(const std::string& value) const;
    void flush() const {}

    // The local version file.
    std::string getLocalVersionFile() const;
};

// Appends to parts the maximal runs of text free of every delimiter character; no empty runs.
void splitString(const std::string& text, const std::string& delimiters, std::vector<std::string>& parts);
