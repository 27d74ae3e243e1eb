// File-system helpers beyond the engine's file utilities, and the reader of small key/value XML
// files such as the client configuration "config_varnel.xml" (each setting a child element of the
// root, named by its key, its text the value).
#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class CFileInterFace {
public:
    // The value of key in the XML file (found through the engine's path lookup; main thread), or
    // defaultValue when the file, the key or its text is missing.
    static std::string GetXMLNodeValue(const char* file, const char* key, std::string defaultValue);
    // The same for a full path.
    static std::string getStringForKey(const char* fullPath, const char* key,
                                       const std::string& defaultValue);
    // Parses the file into a new *doc (the caller deletes it) and sets *root; the first child of
    // the root named key, or null. A file that cannot be read or has no root gets a declaration
    // and a new root "version".
    static tinyxml2::XMLElement* getXMLNodeForKey(const char* fullPath, const char* key,
                                                  tinyxml2::XMLElement** root, tinyxml2::XMLDocument** doc);
    // Replaces the file with the text; nothing when either is null or the file cannot be opened.
    static void SaveFile(const char* path, const char* text);
    // Creates the directory (mode 0755); true when it exists afterwards.
    static bool CreateFileDir(const char* path);
    // Removes a regular file, or empties a directory recursively (keeping it); symbolic links
    // are not followed.
    static void DeleteFileEx(const char* path);
    // "." and "..".
    static bool IsSpecialFile(const char* name);
};

// dir and name joined with one "/". out must hold both and the separator.
void get_file_pathEx(const char* dir, const char* name, char* out);
std::string JoinFilePath(const std::string& dir, const std::string& name);
